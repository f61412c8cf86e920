// The life of the main window: creation, first showing, resizing, closing, and the
// status bar texts that every other part writes through.
#include "ui/main/MainWindow.h"

#include "engine/Prompt.h"
#include "i18n/Accelerators.h"
#include "i18n/Language.h"
#include "i18n/TranslationTable.h"
#include "sfx/SFXGenerator.h"
#include "ui/dialogs/Help.h"
#include "ui/dialogs/Timing.h"
#include "ui/main/ErrorReport.h"
#include "ui/main/FileListModel.h"
#include "ui/main/FileTypeRegistration.h"
#include "ui/main/ImageLists.h"
#include "ui/main/NameColumnFill.h"
#include "ui/main/ProgramValues.h"
#include "ui/main/StatusBar.h"
#include "ui/main/UiText.h"
#include "ui_MainWindow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeySequence>
#include <QMenuBar>
#include <QScreen>
#include <QSet>
#include <QStatusTipEvent>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>

namespace {

const QString kApplicationTitle = QStringLiteral("Velmora File Encryption");
const QColor kSkyBlue(0x87, 0xCE, 0xEB);
// Shows every column at once and fits a screen of 800 x 600.
constexpr QSize kStartSize(760, 520);
constexpr int kTimerInterval = 300;

// The long part of a hint "short|long"; the whole hint when it has no "|".
QString GetLongHint(const QString& hint) {
    const qsizetype bar = hint.indexOf(u'|');
    return bar < 0 ? hint : hint.mid(bar + 1);
}

// False when the file cannot be read.
bool ReadFirstLines(const QString& path, int count, QStringList& lines) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
    while (lines.size() < count && !file.atEnd())
        lines << QString::fromUtf8(file.readLine()).trimmed();
    return true;
}

} // namespace

TMain::TMain(QWidget* parent)
    : TTranslatableForm(parent), SFXGenerator1(std::make_unique<TSFXGenerator>()),
      ui(std::make_unique<Ui::Main>()) {
    ui->setupUi(this);
    FormCreate();
}

TMain::~TMain() {
    FormDestroy();
}

void TMain::FormCreate() {
    AddToCurrentFolder = true;
    SortAscending = true;
    ui->PanelProgress->hide();
    InitialTitle = kApplicationTitle;
    InitialCaption = windowTitle();
    // Design values are "#id:text"; these two ids have no English text.
    SortItemCaptions = {ui->Segment1->text().section(u':', 1), ui->Path1->text().section(u':', 1)};

    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, kSkyBlue);
    setPalette(palette);
    setWindowIcon(ApplicationIcon());
    for (auto [button, image] : {std::pair{ui->ToolButton1, 7},
                                 {ui->ToolButton2, 8},
                                 {ui->tbAdd, 10},
                                 {ui->tbDelete, 9},
                                 {ui->tbExtract, 14},
                                 {ui->ToolButton5, 11},
                                 {ui->ToolButton4, 12},
                                 {ui->tbView, 5},
                                 {ui->tbAbout, 13}})
        button->setIcon(ImageList1(image));
    ui->ToolButton4->setToolTip(WebSiteAddress);

    Images = ImageList2();
    SetupContentsList();
    SetupFolderTree();
    SetupColumns();
    SizeColumnsToFont();
    ApplyArchiverSettings();
    AssignArchiverEvents();
    ConnectControls();
    ui->StatusBar1->SetPanelText(0, QStringLiteral("Selected 0 files, 0 bytes"));
    ui->StatusBar1->SetPanelText(1, QStringLiteral("Total 0 files, 0KB"));
    Archiver1AfterClose();

    ProgramDir = QCoreApplication::applicationDirPath();
    RegisterfileType(ArchiveFileType(ProgramDir + QStringLiteral("/quenvar")), true);
    // Drawn inside the main window's client area, hidden until an operation shows it.
    TimingWindow = new TTiming(this);
    TimingWindow->hide();
    IconCache.clear();
    TempFiles.clear();
    SortColumn = -1;
    TreeShown = true;
    HScrollBar = ui->lbFiles->horizontalScrollBar();
    FilterOnAdd = true;
    FilterKind = 1;
    FilterMasks.clear();
    ui->tbAbout->setEnabled(true);

    Timer1 = new QTimer(this);
    Timer1->setInterval(kTimerInterval);
    connect(Timer1, &QTimer::timeout, this, &TMain::Timer1Timer);

    // The status panel is as high as a line of the font that is really used.
    ui->StatusPanel->setFixedHeight(
        std::max(ui->StatusPanel->minimumHeight(), ui->StatusBar1->fontMetrics().height() + 6));
    // Resizable, the list and the tree taking the room; it starts large enough for every
    // column, in the middle of the screen, until the settings bring back the user's size.
    ui->Splitter1->setStretchFactor(0, 0);
    ui->Splitter1->setStretchFactor(1, 1);
    new TNameColumnFill(ui->lbFiles->header());
    SetupListFilter();
    resize(kStartSize.expandedTo(minimumSizeHint()));
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    LoadSettings();
}

void TMain::ApplyArchiverSettings() {
    using enum TOption;
    Archiver1.SetBlockSize(65536);
    Archiver1.SetErrorAction(TErrorAction::eaAsk);
    Archiver1.SetFilter("*.zyk");
    Archiver1.SetLanguage(TLanguage::lgEnglish);
    Archiver1.SetRestoreAction(TRestoreAction::raAsk);
    SFXGenerator1->SetLanguage(TLanguage::lgEnglish);
    Archiver1.SetSFXGenerator(SFXGenerator1.get());
    Archiver1.SetAddMode(TAddMode::amAdd);
    Archiver1.SetCompressionLevel(TCompressionLevel::clNormal);
    Archiver1.SetMaxSegmentSize(0);
    Archiver1.SetMinFreeSpace(1048576);
    Archiver1.SetPathStorage(TPathStorage::psRelative);
    // Format 1 encrypts with a key that is neither salted nor stretched: new archives are
    // format 2 unless the user chooses format 1 for older readers.
    Archiver1.SetArchiveFormat(kWideVersion);
    // The window shows an archive for as long as the user likes: other programs
    // may read and change it between two operations.
    Archiver1.SetLockBetweenOperations(false);
    Archiver1.SetOptions({oStoreEmptyFolders, oCompress, oEraseNewDisk, oConfirmFileDeletion,
                          oEnumerateAfterOpen, oRecurseFolders, oRestorePath, oSecureAccess,
                          oMaintainFileDirectory, oShowBusyMessage, oDoNotUpdateFirstSegment});
}

void TMain::ConnectControls() {
    connect(ui->Quit1, &QAction::triggered, this, &QWidget::close);
    ConnectCommands();
    ConnectSettingsCommands();
    ConnectViewing();
}

// The window keeps its title: the second start has reported the refusal itself.
void TMain::ActivateFromSecondInstance() {
    showNormal();
    raise();
    activateWindow();
}

void TMain::OpenFromSecondInstance(const QString& archive, bool stopConfirmed) {
    if (!stopConfirmed) ActivateFromSecondInstance();
    if (Archiver1.IsBusy() && stopConfirmed) {
        QTimer::singleShot(100, this, [this, archive] { OpenFromSecondInstance(archive, true); });
        return;
    }
    if (Archiver1.IsBusy()) {
        const std::string question = "An operation is in progress. Stop it, close the archive and "
                                     "open " +
                                     archive.toStdString() + "?";
        if (ShowMessageBox(question, TMsgKind::mkConfirmation,
                           {TMsgButton::mbYes, TMsgButton::mbNo}) != idYes)
            return;
        Archiver1.RequestAbort();
        // The operation ends below this call, at its next progress step.
        OpenFromSecondInstance(archive, true);
        return;
    }
    if (RefuseWhenBusy()) return;
    // As an archive named on the command line: one that does not exist is created.
    RunReportingErrors([&] {
        Archiver1.Close();
        Archiver1.SetFileName(archive.toStdString());
        Archiver1.Open();
    });
}

void TMain::showEvent(QShowEvent* event) {
    TTranslatableForm::showEvent(event);
    if (std::exchange(shown_, true)) return;
    FormShow();
}

void TMain::FormShow() {
    ProgramDir = QCoreApplication::applicationDirPath();
    ReadMarkerFiles();
    if (windows_.fmHelp) windows_.fmHelp->SetMarkerFile(MarkerFilePath(QStringLiteral("help")));
    BuildTranslationRegistry();
    ApplyLanguage(Archiver1.Language());
    if (HelpMarker == 0 && windows_.fmHelp) windows_.fmHelp->show();
    Timer1->start();
}

// "help" holds whether the help window is shown at start (created with 0); the second
// line of "pref" is the web-site address.
void TMain::ReadMarkerFiles() {
    QStringList help;
    if (!ReadFirstLines(MarkerFilePath(QStringLiteral("help")), 1, help)) {
        QFile file(MarkerFilePath(QStringLiteral("help")));
        if (file.open(QIODevice::WriteOnly | QIODevice::Text)) file.write("0\n");
        HelpMarker = 0;
    } else {
        // A first line that is no number shows the help window, as a new file would.
        HelpMarker = help.value(0).toInt();
    }
    QStringList pref;
    if (ReadFirstLines(MarkerFilePath(QStringLiteral("pref")), 2, pref))
        WebSiteAddress = pref.value(1);
    ui->ToolButton4->setToolTip(WebSiteAddress);
}

void TMain::Timer1Timer() {
    Timer1->stop();
    if (commandLine_.isEmpty()) return;
    // Names on Linux are exact already: there are no short forms to resolve.
    Archiver1.SetFileName(commandLine_.first().toStdString());
    RunReportingErrors([this] { Archiver1.Open(); });
}

void TMain::resizeEvent(QResizeEvent* event) {
    TTranslatableForm::resizeEvent(event);
    FormResize();
}

void TMain::FormResize() {
    CenterTimingWindow();
}

void TMain::CenterTimingWindow() {
    if (TimingWindow == nullptr) return;
    TimingWindow->move((width() - TimingWindow->width()) / 2,
                       (height() - TimingWindow->height()) / 2);
}

void TMain::closeEvent(QCloseEvent* event) {
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    SaveSettingsReporting();
    event->accept();
}

// Closing asks only when it would stop a running operation: the operation is asked to
// stop, and the window closes once it has ended. A program started for viewing still
// holds its copy: the window stays until it ends.
bool TMain::FormCloseQuery() {
    if (Archiver1.IsBusy()) {
        if (ShowMessageBox("Do you really want to close?", TMsgKind::mkConfirmation,
                           {TMsgButton::mbYes, TMsgButton::mbNo}) != idYes)
            return false;
        CloseWhenIdle = true;
        Archiver1.RequestAbort();
        return false;
    }
    if (RefuseWhenBusy()) return false;
    return RunReportingErrors([this] { Archiver1.Close(); });
}

// Called once the operation has ended, from the event loop that started it.
void TMain::CloseOnceIdle() {
    if (!CloseWhenIdle) return;
    if (Archiver1.IsBusy()) {
        QTimer::singleShot(kTimerInterval, this, &TMain::CloseOnceIdle);
        return;
    }
    CloseWhenIdle = false;
    close();
}

void TMain::FormDestroy() {
    // The component outlives the window's controls by a moment: it must not call back.
    DetachArchiverEvents();
    // Nor may the list ask it for entries while the window goes.
    ui->lbFiles->setModel(nullptr);
    TimingWindow = nullptr;
    if (!TempFolder.isEmpty()) QDir(TempFolder).removeRecursively();
}

void TMain::SetStatusText(const QString& text, bool paintNow) {
    ui->StatusBar1->SetSimpleText(text);
    ui->StatusBar1->SetPanelText(0, text);
    if (paintNow) ui->StatusBar1->repaint();
}

void TMain::OnApplicationHint(const QString& hint) {
    QString text = GetLongHint(hint);
    if (text.isEmpty())
        text = ui->StatusBar1->SimplePanel() ? GetTranslation(1) : SelectionSummary();
    SetStatusText(text);
}

bool TMain::event(QEvent* event) {
    if (event->type() == QEvent::StatusTip) {
        OnApplicationHint(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return TTranslatableForm::event(event);
}

void TMain::LanguageChanged() {
    // Without a text in the table the Segment and Path sort items show their design captions,
    // not those of the language shown before.
    if (GetTranslation(748).isEmpty()) ui->Segment1->setText(SortItemCaptions.first);
    if (GetTranslation(749).isEmpty()) ui->Path1->setText(SortItemCaptions.second);
    // The Segment and Path titles have no text in some languages: the sort menu's
    // names of the two orders stand in for them.
    for (int section = 0; section < kColumnCount; ++section) {
        QString title = GetTranslation(kColumns[static_cast<std::size_t>(section)].TitleId);
        if (title.isEmpty() && section == 6) title = WithoutAccelerators(ui->Segment1->text());
        if (title.isEmpty() && section == 7) title = WithoutAccelerators(ui->Path1->text());
        Files->setHeaderData(section, Qt::Horizontal, title);
    }
    ui->Sort1->menuAction()->setStatusTip(ui->Sort1->statusTip());
    TranslateOpenWith();
    // The tree's root and the status texts were made in the language of before.
    if (QTreeWidgetItem* root = ui->tvDirectory->topLevelItem(0))
        root->setText(0, GetTranslation(803));
    SizeColumnsToFont();
    if (Archiver1.Active()) UpdateTotals();
    OnApplicationHint(QString());
}
