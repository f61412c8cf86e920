// Viewing a stored file: a copy in the private temporary folder is handed to the desktop's
// program for its type, or to the internal text viewer, and deleted when viewing ends.
#include "ui/main/MainWindow.h"

#include "engine/Exceptions.h"
#include "engine/StoredNames.h"
#include "i18n/Accelerators.h"
#include "i18n/TranslationTable.h"
#include "platform/FileInfo.h"
#include "platform/MemoryStream.h"
#include "ui/dialogs/OpenWith.h"
#include "ui/dialogs/TextViewer.h"
#include "ui/dialogs/View.h"
#include "ui/main/DesktopAssociation.h"
#include "ui/main/ErrorReport.h"
#include "ui/main/FileListModel.h"
#include "ui/main/ProgramValues.h"
#include "ui/main/ScopeGuards.h"
#include "ui/main/UiText.h"
#include "ui_MainWindow.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QKeySequence>
#include <QMenu>
#include <QMimeDatabase>
#include <QProcess>
#include <QSet>

#include <sys/stat.h>

namespace {

constexpr int kOpenWith = 2411; // "Open with..."

// "Open with...": the text with a mark before its first letter that no other item of the menu
// uses, so that each item keeps an Alt+letter of its own in every language (none when all
// are taken, or the text is written in a script without such letters).
QString WithFreeAccelerator(const QString& text, const QMenu& menu, const QAction* self) {
    QSet<QKeySequence> taken;
    for (const QAction* item : menu.actions())
        if (item != self) taken.insert(QKeySequence::mnemonic(item->text()));
    const QString plain = WithoutAccelerators(text);
    constexpr char16_t kFirstEastAsian = 0x2E80;
    for (qsizetype i = 0; i < plain.size(); ++i) {
        const QChar c = plain[i];
        if (!c.isLetterOrNumber() || c.unicode() >= kFirstEastAsian) continue;
        if (taken.contains(QKeySequence::mnemonic(QStringLiteral("&") + c))) continue;
        return EscapedAccelerators(plain.left(i)) + u'&' + EscapedAccelerators(plain.mid(i));
    }
    return EscapedAccelerators(plain);
}

} // namespace

void TMain::TranslateOpenWith() {
    OpenWith1->setText(WithFreeAccelerator(GetTranslation(kOpenWith), *ui->Action1, OpenWith1));
}

void TMain::ConnectViewing() {
    connect(ui->View1, &QAction::triggered, this, [this] { ViewEntry(true); });
    OpenWith1 = new QAction(this);
    OpenWith1->setObjectName(QStringLiteral("OpenWith1"));
    const QList<QAction*> actions = ui->Action1->actions();
    const qsizetype view = actions.indexOf(ui->View1);
    ui->Action1->insertAction(view + 1 < actions.size() ? actions.at(view + 1) : nullptr,
                              OpenWith1);
    connect(OpenWith1, &QAction::triggered, this, &TMain::OpenEntryWith);
    PopupMenu1->insertAction(PopupMenu1->actions().value(0), OpenWith1);
    PopupMenu1->insertSeparator(PopupMenu1->actions().value(1));
    TranslateOpenWith();
    connect(ui->tbView, &QAbstractButton::clicked, this, [this] { ViewEntry(true); });
    connect(ui->lbFiles, &QAbstractItemView::doubleClicked, this, [this] { ViewEntry(false); });
    ui->lbFiles->installEventFilter(this);
    ui->lbFiles->viewport()->installEventFilter(this);
    setAcceptDrops(true);
}

// A stored program is handed to the program the desktop gives its type, like any other file:
// it is never started itself. Without such a program the user picks one.
void TMain::ViewEntry(bool askHow) {
    UseEntryCopy([this, askHow](const QString& copy) {
        const TAssociatedProgram program = FindAssociatedProgram(copy);
        if (!askHow) {
            if (program.Found())
                RunAndWait(program.Command);
            else
                ChooseProgramFor(copy);
            return;
        }
        TView& dialog = *windows_.View;
        dialog.ViewedFile = QFileInfo(copy).fileName();
        dialog.AssociatedProgram = program.Name;
        if (ExecDialog(dialog) != QDialog::Accepted) return;
        if (dialog.UsingIndex() == TView::kUsingInternal || !program.Found())
            ShowInTextViewer(copy);
        else
            RunAndWait(program.Command);
    });
}

void TMain::OpenEntryWith() {
    UseEntryCopy([this](const QString& copy) { ChooseProgramFor(copy); });
}

// The focused entry, extracted to a copy in the private folder for `use`; the copy goes
// when it is done.
void TMain::UseEntryCopy(const std::function<void(const QString&)>& use) {
    if (RefuseWhenBusy() || Archiver1.IsEmpty() || !ui->lbFiles->selectionModel()->hasSelection())
        return;
    if (!RunReportingErrors([this] { ReReadIfChanged(); })) return;
    const QModelIndex focused = ui->lbFiles->currentIndex();
    if (!focused.isValid()) return;
    const TFileEntry entry = Files->EntryAt(focused.row()).FileEntry;
    const QString copy = TempCopyPath(entry.Name);
    if (TempFolder.isEmpty()) return;
    const TOptions options = Archiver1.Options();
    const TFinally done([&] {
        // A read-only copy must be made writable before it can go.
        QFile::setPermissions(copy, QFile::permissions(copy) | QFileDevice::WriteOwner);
        QFile::remove(copy);
        Archiver1.SetOptions(options);
    });
    Archiver1.SetOptions(TOptions(options).Exclude(TOption::oRestorePath));
    const bool extracted = RunReportingErrors([&] {
        if (S_ISLNK(UnixModeOf(entry.Attributes)))
            WriteLinkTarget(entry, copy);
        else
            Archiver1.ExtractEntryTo(entry.Segment, entry.Offset, copy.toStdString(),
                                     entry.CompressedSize);
    });
    if (!extracted || !QFileInfo::exists(copy)) return;
    use(copy);
    raise();
    activateWindow();
}

void TMain::ShowInTextViewer(const QString& copy) {
    TTextViewer& viewer = *windows_.TextViewer;
    viewer.ViewedFile = QFileInfo(copy).fileName();
    viewer.LoadFromFile(copy);
    ExecDialog(viewer);
}

// The programs of the desktop that take the file's type, and the internal viewer.
void TMain::ChooseProgramFor(const QString& copy) {
    const std::vector<TAssociatedProgram> programs = ProgramsForFile(copy);
    std::vector<TOpenWith::TChoice> choices;
    // A desktop entry names its icon in the theme, or by its path.
    for (const TAssociatedProgram& program : programs)
        choices.push_back({program.Name, QFileInfo(program.Icon).isAbsolute()
                                             ? QIcon(program.Icon)
                                             : QIcon::fromTheme(program.Icon)});
    TOpenWith dialog(QFileInfo(copy).fileName(), QMimeDatabase().mimeTypeForFile(copy).comment(),
                     choices, this);
    if (ExecDialog(dialog) != QDialog::Accepted) return;
    const int chosen = dialog.Chosen();
    if (chosen >= 0 && chosen < dialog.ProgramCount())
        RunAndWait(programs[static_cast<std::size_t>(chosen)].Command);
    else if (chosen == dialog.ProgramCount())
        ShowInTextViewer(copy);
}

// A symbolic link is viewed as the text of its target, which it holds: a link made in the
// temporary folder would show whatever it leads to on this computer, or nothing.
void TMain::WriteLinkTarget(const TFileEntry& entry, const QString& copy) {
    TMemoryStream target;
    Archiver1.ExtractEntryToStream(entry.Segment, entry.Offset, target);
    QFile file(copy);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly) ||
        file.write(reinterpret_cast<const char*>(target.Bytes().data()),
                   static_cast<qint64>(target.Bytes().size())) !=
            static_cast<qint64>(target.Bytes().size()))
        throw EArchiver(copy.toStdString() + ": " + file.errorString().toStdString());
}

// Runs the program without a shell and waits for it while the window stays live; commands are
// refused meanwhile. False when it could not be started (nothing is reported).
bool TMain::RunAndWait(const QStringList& command) {
    ExternalProgramRunning = false;
    QProcess process;
    process.setProgram(command.first());
    process.setArguments(command.mid(1));
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    QEventLoop loop;
    connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    process.start();
    if (!process.waitForStarted()) return false;
    ExternalProgramRunning = true;
    const TFinally ended([] { ExternalProgramRunning = false; });
    if (process.state() != QProcess::NotRunning) loop.exec();
    return true;
}
