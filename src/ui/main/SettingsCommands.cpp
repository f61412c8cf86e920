// The commands that open one segment, show the archive's information, change the settings of
// the component and of the window, make a self-extracting program, set the comment, edit the
// add filters, and open the last-output, about and preferences windows and the web site.
#include "ui/main/MainWindow.h"

#include "engine/StoredNames.h"
#include "i18n/Accelerators.h"
#include "i18n/Language.h"
#include "i18n/TranslationTable.h"
#include "sfx/SFXGenerator.h"
#include "ui/dialogs/About.h"
#include "ui/dialogs/ArchComment.h"
#include "ui/dialogs/Configuration.h"
#include "ui/dialogs/Filters.h"
#include "ui/dialogs/Information.h"
#include "ui/dialogs/LastOutput.h"
#include "ui/dialogs/Preferences.h"
#include "ui/dialogs/SFXConfig.h"
#include "ui/main/ErrorReport.h"
#include "ui/main/ProgramValues.h"
#include "ui/main/UiText.h"
#include "ui_MainWindow.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QPushButton>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace {

// SetArchiveComment1Click looks for exactly this text, so changing it would leave the mark unfound
// in comments that are already stored.
const std::string kCommentEnd = "<SFXCommentEnd>";
// "Self-extracting archive made: %s", shown when Make .EXE succeeded.
constexpr int kSFXMade = 2308;

// 100 less the stored share of the original size, rounded half to even, never below 0.
int CompressionRatio(const TArchiveInfo& totals) {
    if (totals.Size == 0) return 0;
    const double stored = std::nearbyint(totals.CompressedSize / totals.Size * 100);
    return std::max(0, 100 - static_cast<int>(stored));
}

// Format, cipher and key derivation of the open archive, as the information dialog shows them.
void DescribeProtection(const TArchiveHeader& header, TArchiveFacts& facts) {
    constexpr int kNarrowFormat = 2324, kWideFormat = 2325, kWholeArchive = 2326,
                  kFilesAddedEncrypted = 2327, kNoCipher = 2328, kArgon2id = 2329, kNoKdf = 2330;
    const bool wide = header.Wide();
    facts.Format = GetTranslation(wide ? kWideFormat : kNarrowFormat);
    // The cipher's name follows from the format alone; the cases below only decide the sentence it
    // is put into, or leave it out.
    const QString cipher = wide ? QStringLiteral("XChaCha20-Poly1305") : QStringLiteral("Blowfish");
    // The order matters: an archive with afCrypted is described as encrypted whole, whatever its
    // format. Keys.Cipher is consulted only for the wide format, so a narrow archive without the
    // flag always reaches the last case.
    if (header.Has(afCrypted))
        facts.Cipher = FormatText(GetTranslation(kWholeArchive), {cipher});
    else if (wide && header.Keys.Cipher == kCipherNone)
        facts.Cipher = GetTranslation(kNoCipher);
    else
        facts.Cipher = FormatText(GetTranslation(kFilesAddedEncrypted), {cipher});
    // A narrow archive gets the kNoKdf text without a look at Keys.Kdf. KdfMemory is divided for
    // display: 65536 is shown as 64.
    facts.KeyDerivation = wide && header.Keys.Kdf == kKdfArgon2id
                              ? FormatText(GetTranslation(kArgon2id),
                                           {header.Keys.KdfMemory / 1024, header.Keys.KdfTime})
                              : GetTranslation(kNoKdf);
}

} // namespace

// Every handler bound here begins with RefuseWhenBusy() and returns at once when that gives true.
// A new command needs the same first step, or it could start in the middle of a running operation.
void TMain::ConnectSettingsCommands() {
    Bind(ui->Opensegment1, &TMain::Opensegment1Click);
    Bind(ui->Information1, &TMain::Information1Click);
    Bind(ui->MakeEXEfile1, &TMain::MakeEXEfile1Click);
    Bind(ui->SetArchiveComment1, &TMain::SetArchiveComment1Click);
    Bind(ui->Configuration1, &TMain::Configuration1Click);
    Bind(ui->SFXConfiguration1, &TMain::SFXConfiguration1Click);
    Bind(ui->Filters1, &TMain::Filters1Click);
    Bind(ui->ViewlastOutput1, &TMain::ViewlastOutput1Click);
    Bind(ui->tbAbout, &TMain::tbAboutClick);
    // The Help menu's About item shows the same window.
    Bind(ui->About1, &TMain::tbAboutClick);
    Bind(ui->ToolButton5, &TMain::ToolButton5Click);
    Bind(ui->ToolButton4, &TMain::ToolButton4Click);
}

void TMain::Opensegment1Click() {
    if (RefuseWhenBusy()) return;
    const QString name = AskArchiveName(TArchiveNameDialog::OpenSegment);
    if (name.isEmpty()) return;
    // The folder is remembered even when the chosen segment turns out to be the one already open.
    LastArchiveFolder = QFileInfo(name).absolutePath();
    // The same name is opened again only if the archive is not active; otherwise there is nothing
    // to do.
    if (name.toStdString() != Archiver1.FileName() || !Archiver1.Active())
        OpenArchiveFile(name, true);
}

void TMain::Information1Click() {
    if (RefuseWhenBusy() || !Archiver1.Active()) return;
    // With oOpenSingleSegment set, the entry count and the ratio cover just the opened segment,
    // not the whole archive. This is a reference into Header, so it must not be used after Header
    // changes.
    const TArchiveInfo& totals = Archiver1.Options().Contains(TOption::oOpenSingleSegment)
                                     ? Archiver1.Header.SegmentInfo
                                     : Archiver1.Header.ArchiveInfo;
    const QFileInfo file(QString::fromStdString(Archiver1.FileName()));
    TArchiveFacts facts;
    facts.ReadAsSolid = Archiver1.ReadAsSolid();
    // While a solid archive is read, FileName names its unpacked inner archive.
    facts.FileName = QString::fromStdString(facts.ReadAsSolid ? Archiver1.SolidFileName()
                                                              : Archiver1.FileName());
    facts.FileSize = file.size();
    facts.EntryCount = totals.FileCount;
    facts.CompressionRatio = CompressionRatio(totals);
    facts.Date = file.lastModified();
    facts.Segmented = Archiver1.IsSegmented();
    DescribeProtection(Archiver1.Header, facts);
    windows_.Information->ShowArchive(Archiver1.Header, facts);
    ExecDialog(*windows_.Information);
}

// The self-extractor settings dialog, captioned for its use.
int TMain::ExecSFXConfig(int captionId, int okId) {
    TSFXConfig& dialog = *windows_.SFXConfig;
    // One dialog serves both MakeEXEfile1Click and SFXConfiguration1Click, so title and button
    // text are set on each call; otherwise those of the previous use would remain.
    dialog.setWindowTitle(WithoutAccelerators(GetTranslation(captionId)));
    // The button is found by its object name. If the form renames it, the lookup gives null and
    // the old caption stays, without an error.
    if (auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("btnOk")))
        ok->setText(GetTranslation(okId));
    return ExecDialog(dialog);
}

void TMain::MakeEXEfile1Click() {
    if (RefuseWhenBusy()) return;
    if (ExecSFXConfig(733, 734) != QDialog::Accepted) return;
    bool made = true;
    // There are three outcomes. If MakeSFX throws, the assignment never happens: `made` stays true
    // and `reported` becomes true, as the error has already been shown. If it returns false,
    // `reported` is false and message 735 is shown below. Only true without an exception reaches
    // the status text.
    const bool reported = !RunReportingErrors([&] { made = Archiver1.MakeSFX(); });
    if (!made && !reported)
        ShowMessageBox(GetTranslation(735).toStdString(), TMsgKind::mkError, {TMsgButton::mbOK});
    if (!made || reported) return;
    // While a solid archive is read, FileName names its unpacked inner archive.
    const QFileInfo archive(QString::fromStdString(
        Archiver1.ReadAsSolid() ? Archiver1.SolidFileName() : Archiver1.FileName()));
    // completeBaseName drops only the last suffix, so "photos.old.abc" is announced as
    // "photos.old.exe".
    SetStatusText(FormatText(GetTranslation(kSFXMade),
                             {archive.completeBaseName() + QStringLiteral(".exe")}));
}

// The dialog's answer is ignored: unlike MakeEXEfile1Click, nothing is made after OK.
void TMain::SFXConfiguration1Click() {
    if (RefuseWhenBusy()) return;
    ExecSFXConfig(732, 2);
}

// The self-extractor's part of a comment, up to its end mark, stays in front of the user's.
void TMain::SetArchiveComment1Click() {
    if (RefuseWhenBusy()) return;
    const std::string& comment = Archiver1.Header.Comment;
    const std::size_t mark = comment.find(kCommentEnd);
    const bool sfxPart = mark != std::string::npos;
    // For the comment "X<SFXCommentEnd>Hi" the mark is found at 1 and is 15 characters long, so
    // userStart is 16: the dialog shows "Hi", and "X<SFXCommentEnd>" is put back in front when
    // saving. The user never sees or edits that front part.
    const std::size_t userStart = sfxPart ? mark + kCommentEnd.size() : 0;
    TArchComment& dialog = *windows_.ArchComment;
    dialog.SetCommentText(sfxPart ? QString::fromStdString(comment.substr(userStart))
                                  : LastCommentText);
    dialog.setWindowTitle(WithoutAccelerators(GetTranslation(736)));
    dialog.SetCancelVisible(true);
    if (ExecDialog(dialog) != QDialog::Accepted) return;
    // Stored before the archive is written, so the typed text is not lost when writing fails.
    LastCommentText = dialog.CommentText();
    // substr makes a copy, which is needed because `comment` refers to the header's own string and
    // SetArchiveComment may change that.
    const std::string kept = sfxPart ? comment.substr(0, userStart) : std::string();
    RunReportingErrors([&] { Archiver1.SetArchiveComment(kept + LastCommentText.toStdString()); });
}

void TMain::Configuration1Click() {
    if (RefuseWhenBusy()) return;
    TConfiguration& dialog = *windows_.Configuration;
    dialog.SetValues(CurrentConfiguration());
    // Spanning is switched off only while an open archive is read as solid; with no archive open
    // it stays available.
    dialog.SetSpanningEnabled(!(Archiver1.Active() && Archiver1.ReadAsSolid()));
    if (ExecDialog(dialog) != QDialog::Accepted) return;
    // The segment size travels apart from the other values, since CurrentConfiguration does not
    // fill it in. Cancel has returned above, so it neither applies nor saves anything.
    ApplyConfiguration(dialog.Values(), dialog.MaxSegmentSize());
    SaveSettingsReporting();
}

// Mirrors ApplyConfiguration. A new setting must be added to both: if it were missing here, the
// dialog would open with a default, and OK would write that default over the setting in force.
TConfigurationValues TMain::CurrentConfiguration() const {
    using enum TOption;
    const TOptions options = Archiver1.Options();
    TConfigurationValues values;
    values.Crypt = options.Contains(oCrypt);
    values.Compress = options.Contains(oCompress);
    values.Solid = options.Contains(oCreateSolidArchives);
    values.ShowEmptyFolders = options.Contains(oShowEmptyFolders);
    values.ReadOnly = options.Contains(oCreateReadOnly);
    values.WriteSFXCode = options.Contains(oWriteSFXCode);
    values.BlockSize = Archiver1.BlockSize();
    values.ReserveSpace = Archiver1.ReserveSpace;
    values.Language = Archiver1.Language();
    values.ShowTreeView = TreeShown;
    values.CompressionLevel = Archiver1.CompressionLevel();
    values.Format = Archiver1.ArchiveFormat();
    values.Codec = Archiver1.Codec();
    return values;
}

void TMain::ApplyConfiguration(const TConfigurationValues& values, std::int32_t maxSegmentSize) {
    using enum TOption;
    Archiver1.SetBlockSize(values.BlockSize);
    Archiver1.ReserveSpace = values.ReserveSpace;
    Archiver1.SetMaxSegmentSize(maxSegmentSize);
    // Built on the current options, so those the dialog does not offer, such as
    // oOpenSingleSegment, keep their state. All six changes reach the component in one call.
    Archiver1.SetOptions(Archiver1.Options()
                             .Set(oCrypt, values.Crypt)
                             .Set(oCompress, values.Compress)
                             .Set(oCreateSolidArchives, values.Solid)
                             .Set(oShowEmptyFolders, values.ShowEmptyFolders)
                             .Set(oCreateReadOnly, values.ReadOnly)
                             .Set(oWriteSFXCode, values.WriteSFXCode));
    Archiver1.SetCompressionLevel(values.CompressionLevel);
    Archiver1.SetArchiveFormat(values.Format);
    Archiver1.SetCodec(values.Codec);
    // Compared first, so that confirming the dialog without a new language does not redo the texts
    // of the whole interface.
    if (values.Language != Archiver1.Language()) {
        // The engine's messages and the whole interface at once. The self-extractor keeps
        // its own language: only its configuration dialog changes it.
        Archiver1.SetLanguage(values.Language);
        ApplyLanguage(values.Language);
    }
    if (values.ShowTreeView != TreeShown) SetTreeVisible(values.ShowTreeView);
}

void TMain::Filters1Click() {
    if (RefuseWhenBusy()) return;
    TFilters& dialog = *windows_.Filters;
    // The cast checks nothing, so FilterKind must already hold one of the dialog's kinds.
    dialog.SetKind(static_cast<TFilters::TFilterKind>(FilterKind));
    dialog.SetMasks(FilterMasks);
    if (ExecDialog(dialog) != QDialog::Accepted) return;
    // Kind and masks are handed over together, and only after OK; Cancel leaves the filters in
    // force as they were.
    SetAddFilters(dialog.Kind(), dialog.Masks());
    SaveSettingsReporting();
}

void TMain::ViewlastOutput1Click() {
    if (RefuseWhenBusy()) return;
    ExecDialog(*windows_.LastOutput);
}

// Every click makes another window; each deletes itself when closed.
void TMain::tbAboutClick() {
    if (RefuseWhenBusy()) return;
    (new TAbout(this))->show();
}

void TMain::ToolButton5Click() {
    if (RefuseWhenBusy()) return;
    // This window is shown without blocking, so the handler returns while it is still open, and
    // its result arrives later through AddressChanged.
    auto* preferences = new TPreferences(this);
    preferences->SetAddress(WebSiteAddress);
    preferences->SetPreferencesFile(MarkerFilePath(QStringLiteral("pref")));
    // Updating the shared address here lets ToolButton4Click open the new one at once, without a
    // restart. With `this` as context, Qt drops the connection when the main window is destroyed.
    connect(preferences, &TPreferences::AddressChanged, this, [this](const QString& address) {
        WebSiteAddress = address;
        ui->ToolButton4->setToolTip(WebSiteAddress);
    });
    preferences->show();
}

void TMain::ToolButton4Click() {
    if (RefuseWhenBusy()) return;
    // The default replaces the empty address for the rest of the run, so a preferences window
    // opened afterwards shows it too.
    if (WebSiteAddress.isEmpty()) WebSiteAddress = kDefaultWebSiteAddress;
    // fromUserInput also accepts an address typed without a scheme and adds one.
    QDesktopServices::openUrl(QUrl::fromUserInput(WebSiteAddress));
}
