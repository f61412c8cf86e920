#pragma once

#include "engine/ArchiveTypes.h"
#include "i18n/TranslatableForm.h"

#include <QDialog>
#include <QLabel>

#include <cstdint>
#include <memory>

namespace Ui {
class Configuration;
}

// The settings the configuration dialog edits for the main window, in the archive component's
// units (sizes in bytes).
struct TConfigurationValues {
    bool Crypt = false;
    bool Compress = true;
    bool Solid = false;
    bool ReadOnly = false;
    bool WriteSFXCode = false;
    bool ShowEmptyFolders = false;
    std::int32_t BlockSize = 0;
    std::int32_t ReserveSpace = 0;
    TCompressionLevel CompressionLevel = TCompressionLevel::clMaximum;
    TLanguage Language = TLanguage::lgEnglish;
    bool ShowTreeView = true;
    int Format = 2; // of the archives created from now on: 1 (for older readers) or 2
    TCodec Codec = TCodec::cdZstd; // of the format-2 archives created from now on
};

// The configuration dialog: disk spanning, how new archives are created and the options of
// the main window.
//
//     Configuration->SetValues(current);
//     Configuration->SetSpanningEnabled(!openedAsSolid);
//     if (Configuration->exec() == QDialog::Accepted) {
//         current = Configuration->Values();
//         archiver.MaxSegmentSize = Configuration->MaxSegmentSize();
//     }
//
// The disk-spanning page is not set by the caller: the dialog remembers it itself, OK makes
// the shown values the remembered ones and any other closing brings the remembered ones back.
class TConfiguration : public TTranslatableForm<QDialog> {
    Q_OBJECT

public:
    // The segment sizes of the two fixed choices, in bytes.
    static constexpr std::int32_t k720KbSegment = 727040;
    static constexpr std::int32_t k144MbSegment = 1433600;

    explicit TConfiguration(QWidget* parent = nullptr);
    ~TConfiguration() override;

    // Fills every control but the disk-spanning ones.
    void SetValues(const TConfigurationValues& values);
    // The values shown; a block size or reserved space that is not a positive number keeps
    // the value last set.
    TConfigurationValues Values() const;
    // The disk-spanning controls cannot be used while the open archive is read as solid.
    void SetSpanningEnabled(bool enabled);
    // The chosen segment size in bytes; 0 for no segments.
    std::int32_t MaxSegmentSize() const;
    // Makes a segment size (as MaxSegmentSize gives it) the remembered and shown one, as the
    // settings of an earlier run bring it back.
    void SetMaxSegmentSize(std::int32_t bytes);

protected:
    void LanguageChanged() override;
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void ShowRememberedSpanning();
    void AddFormat1Warning();

    std::unique_ptr<Ui::Configuration> ui;
    QLabel* lFormat1Warning = nullptr;
    TConfigurationValues setValues_;
    bool rememberedSplit_ = false;
    int rememberedSize_ = 0;
    int rememberedItem_ = 1;
};
