// The settings that outlive a run: the language, the configuration, the add filters, and
// the window's size, columns and font. They are kept in the user's configuration folder
// and written to a new file that then replaces the old one, so that a stop or a full disk
// at any moment leaves either the old settings or the new ones.
#include "ui/main/MainWindow.h"

#include "engine/Prompt.h"
#include "i18n/TranslationTable.h"
#include "ui/dialogs/Configuration.h"
#include "ui/main/ProgramValues.h"
#include "ui/main/UiText.h"
#include "ui_MainWindow.h"

#include <QFile>
#include <QHeaderView>
#include <QSaveFile>
#include <QSettings>
#include <QTemporaryDir>

#include <memory>

namespace {

// The settings as they are now, or (given a path) those to be written there.
std::unique_ptr<QSettings> OpenSettings(const QString& path = SettingsFilePath()) {
    return std::make_unique<QSettings>(path, QSettings::IniFormat);
}

// Writes the settings made in `draft` to the settings file through a new file renamed over
// the old one. QSaveFile alone is not enough: its commit() renames even when flushing the
// last bytes failed (a full disk), so the bytes are flushed and checked first.
bool ReplaceSettingsFile(const QString& draft) {
    QFile made(draft);
    if (!made.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = made.readAll();
    QSaveFile file(SettingsFilePath());
    const bool written =
        file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
    if (!written) file.cancelWriting();
    return file.commit() && written;
}

template <class TEnum>
TEnum EnumValue(const QSettings& settings, const QString& key, TEnum fallback, int count) {
    bool ok = false;
    const int value = settings.value(key).toInt(&ok);
    return ok && value >= 0 && value < count ? static_cast<TEnum>(value) : fallback;
}

} // namespace

void TMain::LoadSettings() {
    const std::unique_ptr<QSettings> settings = OpenSettings();
    // The first start speaks the language of the desktop.
    Archiver1.SetLanguage(EnumValue(*settings, QStringLiteral("Interface/Language"),
                                    TLanguage::lgAutomatic, kLanguageCount));

    TConfigurationValues values = CurrentConfiguration();
    settings->beginGroup(QStringLiteral("Archive"));
    const auto flag = [&](const char* key, bool fallback) {
        return settings->value(QLatin1String(key), fallback).toBool();
    };
    values.Crypt = flag("Crypt", values.Crypt);
    values.Compress = flag("Compress", values.Compress);
    values.Solid = flag("Solid", values.Solid);
    values.ShowEmptyFolders = flag("ShowEmptyFolders", values.ShowEmptyFolders);
    values.ReadOnly = flag("ReadOnly", values.ReadOnly);
    values.WriteSFXCode = flag("WriteSFXCode", values.WriteSFXCode);
    const auto positive = [&](const char* key, std::int32_t fallback) {
        const qint64 value = settings->value(QLatin1String(key), fallback).toLongLong();
        return value > 0 && value <= INT32_MAX ? static_cast<std::int32_t>(value) : fallback;
    };
    values.BlockSize = positive("BlockSize", values.BlockSize);
    values.ReserveSpace = positive("ReserveSpace", values.ReserveSpace);
    values.CompressionLevel =
        EnumValue(*settings, QStringLiteral("CompressionLevel"), values.CompressionLevel, 5);
    values.Format = settings->value(QStringLiteral("Format"), values.Format).toInt() == 2 ? 2 : 1;
    // Anything but deflate's number is zstd, the default.
    values.Codec = settings->value(QStringLiteral("Codec"), 1).toInt() == 0 ? TCodec::cdDeflate
                                                                            : TCodec::cdZstd;
    const std::int32_t segment = std::max(0, positive("MaxSegmentSize", 0));
    settings->endGroup();
    values.ShowTreeView = settings->value(QStringLiteral("Window/ShowTreeView"), true).toBool();
    ApplyConfiguration(values, segment);

    settings->beginGroup(QStringLiteral("Filters"));
    FilterOnAdd = settings->value(QStringLiteral("OnAdd"), FilterOnAdd).toBool();
    SetAddFilters(settings->value(QStringLiteral("Kind"), FilterKind).toInt() == 0 ? 0 : 1,
                  settings->value(QStringLiteral("Masks"), FilterMasks).toStringList());
    settings->endGroup();

    settings->beginGroup(QStringLiteral("Window"));
    QFont font;
    if (settings->contains(QStringLiteral("Font")) &&
        font.fromString(settings->value(QStringLiteral("Font")).toString())) {
        ui->lbFiles->setFont(font);
        ui->tvDirectory->setFont(font);
    }
    restoreGeometry(settings->value(QStringLiteral("Geometry")).toByteArray());
    ui->Splitter1->restoreState(settings->value(QStringLiteral("Splitter")).toByteArray());
    ui->lbFiles->header()->restoreState(settings->value(QStringLiteral("Columns")).toByteArray());
    // Sorting is the window's, not the stored columns'.
    ui->lbFiles->header()->setSortIndicatorShown(SortColumn >= 0);
    settings->endGroup();
    SizeColumnsToFont();
}

bool TMain::SaveSettings() {
    // Made in a private folder first; only a complete file replaces the user's settings.
    const QTemporaryDir draftFolder;
    if (!draftFolder.isValid()) return false;
    const QString draft = draftFolder.filePath(QStringLiteral("quenvar.conf"));
    const std::unique_ptr<QSettings> settings = OpenSettings(draft);
    settings->setValue(QStringLiteral("Interface/Language"),
                       static_cast<int>(Archiver1.Language()));
    const TConfigurationValues values = CurrentConfiguration();
    settings->beginGroup(QStringLiteral("Archive"));
    settings->setValue(QStringLiteral("Crypt"), values.Crypt);
    settings->setValue(QStringLiteral("Compress"), values.Compress);
    settings->setValue(QStringLiteral("Solid"), values.Solid);
    settings->setValue(QStringLiteral("ShowEmptyFolders"), values.ShowEmptyFolders);
    settings->setValue(QStringLiteral("ReadOnly"), values.ReadOnly);
    settings->setValue(QStringLiteral("WriteSFXCode"), values.WriteSFXCode);
    settings->setValue(QStringLiteral("BlockSize"), values.BlockSize);
    settings->setValue(QStringLiteral("ReserveSpace"), values.ReserveSpace);
    settings->setValue(QStringLiteral("CompressionLevel"),
                       static_cast<int>(values.CompressionLevel));
    settings->setValue(QStringLiteral("Format"), values.Format);
    settings->setValue(QStringLiteral("Codec"), static_cast<int>(values.Codec));
    settings->setValue(QStringLiteral("MaxSegmentSize"), Archiver1.MaxSegmentSize());
    settings->endGroup();

    settings->beginGroup(QStringLiteral("Filters"));
    settings->setValue(QStringLiteral("OnAdd"), FilterOnAdd);
    settings->setValue(QStringLiteral("Kind"), FilterKind);
    settings->setValue(QStringLiteral("Masks"), FilterMasks);
    settings->endGroup();

    settings->beginGroup(QStringLiteral("Window"));
    settings->setValue(QStringLiteral("ShowTreeView"), TreeShown);
    settings->setValue(QStringLiteral("Font"), ui->lbFiles->font().toString());
    settings->setValue(QStringLiteral("Geometry"), saveGeometry());
    settings->setValue(QStringLiteral("Splitter"), ui->Splitter1->saveState());
    settings->setValue(QStringLiteral("Columns"), ui->lbFiles->header()->saveState());
    settings->endGroup();
    settings->sync();
    return settings->status() == QSettings::NoError && ReplaceSettingsFile(draft);
}

void TMain::SaveSettingsReporting() {
    if (SaveSettings()) return;
    ShowMessageBox(FormatText(GetTranslation(829), {SettingsFilePath()}).toStdString(),
                   TMsgKind::mkError, {TMsgButton::mbOK});
}
