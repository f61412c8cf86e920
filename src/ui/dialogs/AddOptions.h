#pragma once

#include "engine/ArchiveTypes.h"

#include <QLabel>
#include <QWidget>

#include <memory>

namespace Ui {
class AddOptions;
}

// The settings an add dialog shows and collects. The main window copies the archive
// component's settings in before a showing and copies them back after OK.
struct TAddSettings {
    bool RecurseFolders = false;                                       // cbRecurse
    bool IncludeStartingDirectory = false;                             // cbIncludeCurrent
    bool StoreEmptyFolders = false;                                    // cbEmptyFolders
    bool EncryptFiles = false;                                         // cbCryptFiles
    TPathStorage PathStorage = TPathStorage::psNone;                   // cbPathStorage
    TCompressionLevel CompressionLevel = TCompressionLevel::clMaximum; // cbComprLevel
    bool AddToCurrentFolder = false;                                   // cbAddToCurrentFolder
    bool FilterOnAdd = false;                                          // cbFilterExtension
};

// Which settings the user may change at a showing.
struct TAddAvailability {
    bool EncryptFiles = true;       // false once the archive is encrypted as a whole
    bool CompressionLevel = true;   // false unless the archive is compressed
    bool AddToCurrentFolder = true; // shown only while the main window shows its folder tree
    int Format = 1;                 // the archive format the add writes: it names the cipher
};

// The option controls of an add operation, the same on the add and add-dropped-files
// dialogs; the controls keep their state between showings. The cipher list cmbCryptoType
// is shown while "ENCRYPT FILES" is ticked and names the one cipher the archive's format
// encrypts with; nothing reads it. cbFilterExtension is never visible, so FilterOnAdd goes
// back as it came.
class TAddOptions : public QWidget {
    Q_OBJECT

public:
    explicit TAddOptions(QWidget* parent = nullptr);
    ~TAddOptions() override;

    void Load(const TAddSettings& settings, const TAddAvailability& availability);
    // The settings the controls hold. A list without a selection (after a language
    // switch) gives the value of the last Load.
    TAddSettings Settings() const;

    // Each showing of the dialog starts with the cipher list hidden, whatever the state of
    // "ENCRYPT FILES".
    void HideCipherList();
    // After a language switch: the item lists in the new language, none selected (the next
    // Load selects them again).
    void RefillItemLists();
    // The add filters in force, under the options: files they leave out are not added, so
    // they are never on without a sign. An empty text hides the line.
    void ShowActiveFilters(const QString& text);
    // The lists as wide as their longest item, measured as the dialog shows them: the
    // layout of a hidden dialog keeps the widths of the language it was last shown in.
    void FitItemLists();

private:
    std::unique_ptr<Ui::AddOptions> ui;
    QLabel* lFilters;
    TAddSettings FLoaded;
};
