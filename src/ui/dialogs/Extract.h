#pragma once

#include "engine/ArchiveTypes.h"
#include "i18n/TranslatableForm.h"

#include <QDialog>

#include <memory>

namespace Ui {
class Extract;
}

// Which entries the extract dialog takes; the ordinal is the item index of rgFiles.
enum class TExtractFiles {
    efSelected, // the entries selected in the contents list
    efAll,
    efMatching // the entries whose file name matches Mask()
};

// The extract dialog: the destination folder, which entries, whether stored folder names
// are restored and what to do with existing files. The main window sets the choices before
// a showing and reads them after OK; the destination and the mask keep what the previous
// showing left in them. OK is refused while efMatching is chosen with an empty mask.
class TExtract : public TTranslatableForm<QDialog> {
    Q_OBJECT

public:
    explicit TExtract(QWidget* parent = nullptr);
    ~TExtract() override;

    void SetRestoreAction(TRestoreAction action);
    // Without a selection in the list (after a language switch): the last one set.
    TRestoreAction RestoreAction() const;
    void SetRestorePath(bool restore);
    bool RestorePath() const;
    void SetFiles(TExtractFiles files);
    TExtractFiles Files() const;
    // The text of edFiles.
    QString Mask() const;
    // The text of edExtractPath: the folder list's current folder, or what the user typed
    // since; at first the process's current folder. It need not exist yet.
    QString ExtractPath() const;

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void LanguageChanged() override;

private:
    void SpeedButton1Click();

    std::unique_ptr<Ui::Extract> ui;
    TRestoreAction FRestoreAction = TRestoreAction::raOverwrite;
};
