/*
 * Carries out one extracting or adding job given on the command line, with a small progress window
 * in place of the main one. Parse turns the arguments into a request; Run asks for what the
 * request leaves out, does the work and returns an exit code. Entries that fail are counted in
 * failed_ and described in log_ while the job goes on, whereas an exception that ends an operation
 * becomes the exit code. Abort merely sets aborted_, which the progress handler passes on to the
 * archiver, so work stops at a progress step and not at the click.
 */
#include "ui/main/FileManagerAction.h"

#include "cli/ExitCodes.h"
#include "engine/Masks.h"
#include "engine/Prompt.h"
#include "platform/Exceptions.h"
#include "sfx/SFXGenerator.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>

// The one window of a job: what is being done, how far, and Abort.
class TActionProgress : public QDialog {
public:
    // The callback is reached from the button, from closing the window and from reject. None of
    // these ends the dialog; it stays until Run destroys it.
    explicit TActionProgress(std::function<void()> abort) : abort_(std::move(abort)) {
        setWindowTitle(QStringLiteral("Quenvar"));
        auto* layout = new QVBoxLayout(this);
        text_ = new QLabel(this);
        text_->setMinimumWidth(420);
        // Paths are put into this label, and one that happens to contain markup characters must
        // appear as it is.
        text_->setTextFormat(Qt::PlainText);
        bar_ = new QProgressBar(this);
        bar_->setRange(0, 100);
        auto* buttons = new QDialogButtonBox(this);
        QPushButton* stop =
            buttons->addButton(QStringLiteral("&Abort"), QDialogButtonBox::RejectRole);
        connect(stop, &QPushButton::clicked, this, [this] { abort_(); });
        layout->addWidget(text_);
        layout->addWidget(bar_);
        layout->addWidget(buttons);
    }
    void SetText(const QString& text) { text_->setText(text); }
    void SetPercent(int percent) { bar_->setValue(percent); }

protected:
    // The close is refused because the operation is still running and its progress handler goes on
    // writing to this window.
    void closeEvent(QCloseEvent* event) override {
        abort_();
        event->ignore();
    }
    // Escape arrives here. The base method is not called, since it would hide the window while the
    // job still runs.
    void reject() override { abort_(); }

private:
    std::function<void()> abort_;
    QLabel* text_ = nullptr;
    QProgressBar* bar_ = nullptr;
};

namespace {

using enum TFileManagerAction::TMode;

// How often the progress window is drawn and its Abort button heard.
constexpr qint64 kEventsMs = 100;

const QString kExtension = QStringLiteral("zyk");

struct TModeOption {
    TFileManagerAction::TMode Mode;
    const char* Name;
    const char* Value; // nullptr: the option takes none
    const char* Help;
};
// AddOptions and Parse both walk this table, so a row added here is offered and recognized at
// once; Run needs a case for its mode as well.
constexpr TModeOption kModes[] = {
    {ExtractHere, "extract-here", nullptr,
     "Extracts each archive beside itself (into a new folder named after it when its entries "
     "are not all in one), without the main window."},
    {ExtractTo, "extract-to", "folder",
     "Extracts each archive into the folder (\"\": asks for it), without the main window."},
    {AddTo, "add-to", "archive",
     "Adds the files to the archive (created when missing), without the main window."},
    {Compress, "compress", nullptr,
     "Asks for a new archive's name and adds the files to it, without the main window."},
};

QCommandLineOption OptionOf(const TModeOption& mode) {
    // The value's name is what makes Qt expect a value after the option; without it the option is
    // a plain switch.
    return mode.Value
               ? QCommandLineOption(QString::fromLatin1(mode.Name), QString::fromLatin1(mode.Help),
                                    QString::fromLatin1(mode.Value))
               : QCommandLineOption(QString::fromLatin1(mode.Name), QString::fromLatin1(mode.Help));
}

// Relative paths are resolved against the current directory. Cleaning also drops a trailing slash,
// so that "docs/" still has the file name "docs".
QString Absolute(const QString& path) {
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// A path as the engine takes it.
std::string Native(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

// A new archive's name typed without an extension gets the archives' own.
QString WithExtension(const QString& name) {
    // Anything after a last dot counts as an extension: "photos" becomes "photos.zyk", but
    // "report.v2" stays as typed.
    return name.isEmpty() || !QFileInfo(name).suffix().isEmpty() ? name : name + u'.' + kExtension;
}

// The first part of a stored name ("docs" of "docs\a.txt").
QString TopName(const QString& storedName) {
    const QString name = Text(MemberName(storedName.toStdString()));
    // Empty parts are skipped, so a name with a leading slash still gives its first folder and not
    // an empty text.
    return name.section(u'/', 0, 0, QString::SectionSkipEmpty);
}

} // namespace

// Chooses where "extract here" puts an archive's entries. For "pics.zyk" holding "docs/a" and
// "docs/b" there is one top name and the archive's own folder is used; holding "a.txt" and "b.txt"
// there are two, and they go into "pics" beside the archive. The folder is only named here, not
// created.
QString ExtractHereFolder(const QString& archive, const QStringList& storedNames) {
    const QFileInfo info(Absolute(archive));
    const QString beside = info.absolutePath();
    QSet<QString> tops;
    for (const QString& name : storedNames)
        tops.insert(TopName(name));
    // An archive without entries has no top name at all and is treated like one with a single top
    // name.
    if (tops.size() <= 1) return beside;
    QString stem = info.fileName();
    if (stem.endsWith(u'.' + kExtension, Qt::CaseInsensitive)) stem.chop(kExtension.size() + 1);
    // A file called just ".zyk" has nothing left after the cut, so its full name serves.
    if (stem.isEmpty()) stem = info.fileName();
    QString folder = beside + u'/' + stem;
    // An existing folder of that name is used as it is. Only something else in its place, such as
    // a file "pics", moves the name on to "pics (2)", then "pics (3)".
    for (int n = 2; QFileInfo(folder).exists() && !QFileInfo(folder).isDir(); ++n)
        folder = beside + u'/' + stem + QStringLiteral(" (%1)").arg(n);
    return folder;
}

// Proposes a free name in the folder of the first file. A single file "report.pdf" gives
// "report.zyk", a single folder "v1.2" keeps its full name and gives "v1.2.zyk", and several files
// take the name of the folder that holds the first one.
QString ProposedArchiveName(const QStringList& files) {
    const QFileInfo first(Absolute(files.value(0)));
    const QString folder = first.absolutePath();
    QString stem = files.size() == 1 ? (first.isDir() ? first.fileName() : first.completeBaseName())
                                     : QFileInfo(folder).fileName();
    // The stem is empty for several files directly in the root folder, and for a single file such
    // as ".profile" whose only dot comes first.
    if (stem.isEmpty()) stem = QStringLiteral("Archive");
    QString name = folder + u'/' + stem + u'.' + kExtension;
    // Here whatever exists under the name counts as taken, so with "docs.zyk" present the proposal
    // is "docs (2).zyk".
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = folder + u'/' + stem + QStringLiteral(" (%1).").arg(n) + kExtension;
    return name;
}

TFileManagerAction::TFileManagerAction(TRequest request) : request_(std::move(request)) {}

// Defined here, where TActionProgress is a complete type, as deleting the window requires.
TFileManagerAction::~TFileManagerAction() = default;

void TFileManagerAction::AddOptions(QCommandLineParser& parser) {
    for (const TModeOption& mode : kModes)
        parser.addOption(OptionOf(mode));
    parser.addPositionalArgument(QStringLiteral("files"),
                                 QStringLiteral("With an option above: the archives or files."),
                                 QStringLiteral("[files...]"));
}

// No request together with an empty error means that the arguments are not a job at all; no
// request with an error text means a job was asked for wrongly. Callers need to look at both.
std::optional<TFileManagerAction::TRequest> TFileManagerAction::Parse(const QStringList& arguments,
                                                                      QString& error) {
    error.clear();
    QCommandLineParser parser;
    AddOptions(parser);
    // parse only reports failure, where QCommandLineParser::process would print a message and end
    // the program.
    if (!parser.parse(arguments)) {
        // Only the jobs' own mistakes are ours: the window takes other arguments.
        if (std::none_of(std::begin(kModes), std::end(kModes), [&](const TModeOption& m) {
                return parser.isSet(QString::fromLatin1(m.Name));
            }))
            return std::nullopt;
        error = parser.errorText();
        return std::nullopt;
    }
    std::optional<TRequest> request;
    for (const TModeOption& mode : kModes) {
        const QString name = QString::fromLatin1(mode.Name);
        if (!parser.isSet(name)) continue;
        // Catches two different jobs as well as the same option given twice, of which value()
        // would silently take the last.
        if (request || parser.values(name).size() > 1) {
            error =
                QStringLiteral("give one of --extract-here, --extract-to, --add-to, --compress");
            return std::nullopt;
        }
        request = TRequest{mode.Mode, mode.Value ? parser.value(name) : QString(), {}};
    }
    if (!request) return std::nullopt;
    // An empty folder is allowed for --extract-to, where Run asks for one, but --add-to has no
    // such question to fall back on.
    if (request->Mode == AddTo && request->Target.isEmpty()) {
        error = QStringLiteral("--add-to needs the archive's name");
        return std::nullopt;
    }
    for (const QString& file : parser.positionalArguments())
        request->Files += Absolute(file);
    // An empty target stays empty, since Run reads that as a folder still to be asked for.
    if (!request->Target.isEmpty()) request->Target = Absolute(request->Target);
    return request;
}

int TFileManagerAction::Run() {
    // Files are asked for before anything else; a cancelled dialog ends the job before the
    // progress window is made.
    if (request_.Files.isEmpty()) {
        request_.Files = AskFiles(request_.Mode == ExtractHere || request_.Mode == ExtractTo);
        if (request_.Files.isEmpty()) return kExitUnanswered;
    }
    // Made before any job starts, because Open and the archiver's handlers use the window without
    // testing for it. It becomes visible only in Open.
    progress_ = std::make_unique<TActionProgress>([this] { aborted_ = true; });
    int code = kExitDone;
    switch (request_.Mode) {
    case ExtractHere:
        code = ExtractArchives({});
        break;
    case ExtractTo: {
        const QString folder = request_.Target.isEmpty() ? AskFolder() : request_.Target;
        // A cancelled folder dialog has to be caught here: ExtractArchives would take the empty
        // folder to mean extracting beside each archive.
        code = folder.isEmpty() ? kExitUnanswered : ExtractArchives(folder);
        break;
    }
    case AddTo:
        code = AddFiles(request_.Target, request_.Files, false);
        break;
    case Compress: {
        const std::optional<TNewArchive> archive =
            AskNewArchive(ProposedArchiveName(request_.Files));
        code = archive ? AddFiles(WithExtension(Absolute(archive->Name)), request_.Files,
                                  archive->Encrypt)
                       : kExitUnanswered;
        break;
    }
    }
    progress_.reset();
    // Failed entries change only a result that is otherwise good; a code from a more serious stop
    // is kept.
    if (code == kExitDone && failed_ > 0) code = kExitEntriesFailed;
    for (const QString& line : log_)
        std::fprintf(stderr, "quenvar: %s\n", qPrintable(line));
    // What the user stopped needs no report; what went wrong does.
    if (!log_.isEmpty() || (code != kExitDone && code != kExitUnanswered && code != kExitAborted))
        ShowLog(failed_ == 0   ? QStringLiteral("The job could not be done.")
                : failed_ == 1 ? QStringLiteral("One file could not be handled.")
                               : QStringLiteral("%1 files could not be handled.").arg(failed_));
    return code;
}

// An archive that cannot be used does not keep the next ones from being tried. The highest code
// met is the one returned.
int TFileManagerAction::ExtractArchives(const QString& folder) {
    int code = kExitDone;
    for (const QString& archive : request_.Files) {
        code = std::max(code, ExtractArchive(archive, folder));
        if (code == kExitUnanswered || code == kExitAborted) break;
    }
    return code;
}

int TFileManagerAction::ExtractArchive(const QString& archive, const QString& folder) {
    // Declared before the archiver so that it is destroyed after it, as the archiver is given its
    // address.
    TSFXGenerator generator; // .exe archives are read through it
    TArchiver archiver;
    archiver.SetSFXGenerator(&generator);
    Connect(archiver);
    // The entries are read once opened: "extract here" looks at their names.
    archiver.SetOptions(archiver.Options() + TOption::oEnumerateAfterOpen +
                        TOption::oMaintainFileDirectory);
    if (!QFileInfo(archive).isFile()) {
        Report(archive, QStringLiteral("no such archive"));
        return kExitArchiveUnusable;
    }
    // Returning on any other value than zero relies on kExitDone being 0.
    if (const int code = Open(archiver, archive, false)) return code;
    QString destination = folder;
    if (destination.isEmpty()) {
        QStringList names;
        for (int i = 0; i < archiver.FileCount(); ++i)
            names += Text(archiver.FileEntries(i).FileEntry.Name);
        destination = ExtractHereFolder(archive, names);
    }
    progress_->SetText(QStringLiteral("Extracting %1\ninto %2").arg(archive, destination));
    archiver.SetExtractPath(Native(destination));
    const int code = RunOperation(archiver, archive, [&] { archiver.ExtractFiles(); });
    // Closing is tried even when extraction failed. The earlier failure decides the code, while an
    // error message from closing still reaches the log.
    const int closing = RunOperation(archiver, archive, [&] { archiver.Close(); });
    return code != kExitDone ? code : closing;
}

int TFileManagerAction::AddFiles(const QString& archive, const QStringList& files, bool encrypt) {
    TSFXGenerator generator; // NAME.exe is made self-extracting through it
    TArchiver archiver;
    archiver.SetSFXGenerator(&generator);
    Connect(archiver);
    // Names relative to the folder that holds them, a folder with its own name; a name
    // stored already is replaced, as zyk does.
    archiver.SetPathStorage(TPathStorage::psRelative);
    archiver.SetAddMode(TAddMode::amAddAndReplace);
    TOptions options = archiver.Options() + TOption::oIncludeStartingDirectory;
    if (encrypt) options.Include(TOption::oCrypt);
    archiver.SetOptions(options);
    // Looked up before Open, because afterwards a newly created archive could not be told from one
    // that was there already.
    const bool creating = !QFileInfo::exists(archive);
    if (const int code = Open(archiver, archive, true)) return code;
    progress_->SetText(QStringLiteral("Adding to %1").arg(archive));
    std::vector<std::string> paths;
    for (const QString& file : files)
        paths.push_back(Native(file));
    int code = RunOperation(archiver, archive, [&] { archiver.AddFiles(paths); });
    // A new archive that received nothing is not left behind.
    if (creating && archiver.IsEmpty()) {
        archiver.DeleteArchive();
        // The job would otherwise count as done although nothing was stored; a code that already
        // tells of a failure stays.
        if (code == kExitDone) code = kExitEntriesFailed;
        return code;
    }
    const int closing = RunOperation(archiver, archive, [&] { archiver.Close(); });
    return code != kExitDone ? code : closing;
}

// Shows the window and opens the archive, for reading only unless it is to be changed. Gives
// kExitDone or the code the job should end with; apart from a silent abort, the reason is already
// in the log by then.
int TFileManagerAction::Open(TArchiver& archiver, const QString& archive, bool forChange) {
    progress_->SetText(archive);
    progress_->show();
    archiver.SetReadAccessOnly(!forChange);
    try {
        archiver.SetFileName(Native(archive));
        archiver.Open();
    } catch (const EAbort&) {
        return aborted_ ? kExitAborted : kExitUnanswered;
    } catch (const std::exception& e) {
        Report(archive, Text(e.what()));
        return kExitArchiveUnusable;
    }
    // Asked after opening, since the archive's own read-only flag stands in the header that has
    // just been read.
    if (forChange && (archiver.ReadOnly() || archiver.Header.Has(afReadOnly))) {
        Report(archive, Text(archiver.Messages().ArchiveIsReadOnly));
        return kExitArchiveUnusable;
    }
    return kExitDone;
}

// Runs one step of the archiver's work and turns whatever it throws into an exit code, so that
// callers can go on to close the archive.
int TFileManagerAction::RunOperation(TArchiver& archiver, const QString& archive,
                                     const std::function<void()>& operation) {
    try {
        operation();
    } catch (const EAbort&) {
        if (aborted_) return kExitAborted;
        // Without a press of Abort the cause is either an entry error whose action was to abort,
        // noted by the OnError handler, or a question that was cancelled.
        return stoppedAfterError_ ? kExitFatal : kExitUnanswered;
    } catch (const std::exception& e) {
        Report(archive, Text(e.what()));
        const std::string what = e.what();
        const TArchMessages& m = archiver.Messages();
        // These errors are known only by their text, which must equal the archiver's message
        // exactly; an error worded in another way counts as fatal.
        if (what == m.ArchiveIsReadOnly || what == m.UnableToDeleteFiles ||
            what == m.CantPerformThisOp)
            return kExitArchiveUnusable;
        return kExitFatal;
    }
    return kExitDone;
}

// Sets the error policy and the handlers. It has to come before Open so that events during opening
// are handled too, and the archiver must not outlive this object, which the handlers point to.
void TFileManagerAction::Connect(TArchiver& archiver) {
    // Entries that fail are reported and the rest go on, as the log says at the end.
    archiver.SetErrorAction(TErrorAction::eaContinue);
    archiver.SetRestoreAction(TRestoreAction::raAsk);
    // Shared because the timer must live on after this method returns, and because std::function
    // needs a handler that can be copied.
    auto events = std::make_shared<QElapsedTimer>();
    events->start();
    archiver.OnFileProgress = [this, events](TArchiverRoot& sender, int percent) {
        progress_->SetPercent(percent);
        // The job runs in the thread of the window, so clicks are heard only here. Limiting this
        // to once in 100 ms keeps frequent progress calls from slowing the work.
        if (events->elapsed() >= kEventsMs) {
            QCoreApplication::processEvents();
            events->restart();
        }
        // Tested after the events are processed, so a click heard just now takes effect in this
        // same call.
        if (aborted_) sender.RequestAbort();
    };
    archiver.OnProblem = [this](TArchiverRoot&, const std::string& file,
                                const std::string& reason) {
        ++failed_;
        Report(Text(file), Text(reason));
    };
    archiver.OnError = [this](TArchiverRoot&, const std::exception& e, const TFileEntry& entry,
                              TErrorAction& action) {
        ++failed_;
        Report(Text(MemberName(entry.Name)), Text(e.what()));
        // Remembered so that RunOperation can tell the abort that follows from a cancelled
        // question. The action itself is left unchanged.
        if (action == TErrorAction::eaAbort) stoppedAfterError_ = true;
    };
}

void TFileManagerAction::Report(const QString& file, const QString& reason) {
    log_ += QStringLiteral("%1: %2").arg(file, reason);
}

// Gives nothing when the dialog is cancelled. The name returned already has its extension, and an
// existing archive has been confirmed by the user.
std::optional<TFileManagerAction::TNewArchive>
TFileManagerAction::AskNewArchive(const QString& proposed) {
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Compress to a .zyk archive"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* row = new QHBoxLayout;
    auto* name = new QLineEdit(proposed, &dialog);
    name->setMinimumWidth(420);
    auto* browse = new QPushButton(QStringLiteral("&Browse..."), &dialog);
    row->addWidget(name);
    row->addWidget(browse);
    auto* encrypt = new QCheckBox(QStringLiteral("&Encrypt with a key"), &dialog);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    layout->addWidget(new QLabel(QStringLiteral("&Archive:"), &dialog));
    layout->addLayout(row);
    layout->addWidget(encrypt);
    layout->addWidget(buttons);
    QObject::connect(browse, &QPushButton::clicked, &dialog, [&] {
        // The file dialog's own overwrite question is turned off because an existing archive is
        // added to, which the question further down asks about.
        const QString chosen =
            QFileDialog::getSaveFileName(&dialog, dialog.windowTitle(), name->text(),
                                         QStringLiteral("Velmora File Encryption files (*.zyk)"),
                                         nullptr, QFileDialog::DontConfirmOverwrite);
        if (!chosen.isEmpty()) name->setText(chosen);
    });
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // An empty name or a "no" to adding brings the same dialog up again with its entries kept;
    // only Cancel leaves the loop without a name.
    while (dialog.exec() == QDialog::Accepted) {
        // The extension is added before the test for an existing file, so "docs" is looked up as
        // "docs.zyk", the name that will really be used.
        const QString chosen = WithExtension(name->text().trimmed());
        if (chosen.isEmpty()) continue;
        // An archive that exists receives the files; it is never replaced.
        if (QFileInfo::exists(chosen) &&
            ::ShowMessageBox(Native(chosen) + " exists. Add the files to it?",
                             TMsgKind::mkConfirmation,
                             {TMsgButton::mbYes, TMsgButton::mbNo}) != idYes)
            continue;
        return TNewArchive{chosen, encrypt->isChecked()};
    }
    return std::nullopt;
}

// Empty when cancelled, which Run turns into kExitUnanswered.
QString TFileManagerAction::AskFolder() {
    return QFileDialog::getExistingDirectory(nullptr, QStringLiteral("Extract to"));
}

// Archives may also be chosen as .exe files, which ExtractArchive reads through its TSFXGenerator.
// An empty list means the dialog was cancelled.
QStringList TFileManagerAction::AskFiles(bool archives) {
    return archives ? QFileDialog::getOpenFileNames(
                          nullptr, QStringLiteral("Archives to extract"), QString(),
                          QStringLiteral("Velmora File Encryption files (*.zyk *.exe)"))
                    : QFileDialog::getOpenFileNames(nullptr, QStringLiteral("Files to compress"));
}

void TFileManagerAction::ShowLog(const QString& summary) {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Quenvar"), summary, QMessageBox::Ok);
    // The lines go behind the details button, so a long log does not stretch the box.
    box.setDetailedText(log_.join(u'\n'));
    box.exec();
}
