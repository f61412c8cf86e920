// Drives the file managers' jobs (extract here, extract to, add to, compress) offscreen, on
// real files, with the questions answered by script.
#include "ArchiveTestSupport.h"

#include "cli/ExitCodes.h"
#include "engine/Archiver.h"
#include "engine/Masks.h"
#include "engine/ScriptedPrompt.h"
#include "ui/main/FileManagerAction.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

using enum TFileManagerAction::TMode;

// The job with its dialogs answered: the new archive's name and the folder come from the
// test, and the log is kept instead of shown.
class TScriptedAction : public TFileManagerAction {
public:
    using TFileManagerAction::TFileManagerAction;
    std::optional<QString> NewArchive; // nullopt: the name question is cancelled
    // Passed on beside the name in TNewArchive, so it has no effect while NewArchive is nullopt.
    bool Encrypt = false;
    QString ProposedName;
    // Left empty, it stands for a cancelled folder question: a job that has to ask for its folder
    // then ends with kExitUnanswered.
    QString Folder;
    QStringList Files;
    // Counts the calls only. The text itself stays readable through Log() after Run().
    int LogsShown = 0;

protected:
    // The proposal is kept before the answer is looked at, so a test can check it even when the
    // question is cancelled.
    std::optional<TNewArchive> AskNewArchive(const QString& proposed) override {
        ProposedName = proposed;
        if (!NewArchive) return std::nullopt;
        return TNewArchive{*NewArchive, Encrypt};
    }
    QString AskFolder() override { return Folder; }
    QStringList AskFiles(bool) override { return Files; }
    void ShowLog(const QString&) override { ++LogsShown; }
};

// Creates missing parent folders and replaces an existing file. A failing QVERIFY returns from
// this helper alone, so the calling test records the failure but runs on.
void WriteFile(const QString& path, const QByteArray& data) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(data);
}

// The marker for a file that can't be opened keeps a missing file distinct from an empty one, so a
// failed comparison shows which of the two happened.
QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// The stored names of an archive, as zyk shows them, in order.
QStringList StoredNames(const QString& archive) {
    // Options, access mode and file name are all set before Open(). No listing call follows it, so
    // the entries read in the loop depend on oEnumerateAfterOpen being among the options.
    TArchiver archiver;
    archiver.SetOptions(archiver.Options() + TOption::oEnumerateAfterOpen +
                        TOption::oMaintainFileDirectory);
    archiver.SetReadAccessOnly(true);
    archiver.SetFileName(archive.toStdString());
    archiver.Open();
    QStringList names;
    for (int i = 0; i < archiver.FileCount(); ++i)
        names += QString::fromStdString(MemberName(archiver.FileEntries(i).FileEntry.Name));
    archiver.Close();
    // Sorting makes the result independent of the order in the archive, so expected lists must be
    // written sorted too: "docs/a.txt", "docs/sub/b c.txt", "loose.txt".
    names.sort();
    return names;
}

} // namespace

class FileManagerActionTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TTestHome> home_;
    TScriptedPrompt prompt_;
    // Declared after prompt_, which it is built on, so that it is also destroyed before it.
    std::unique_ptr<TPromptGuard> promptGuard_;

    QString Path(const QString& name) const { return home_->Path(name); }

    // A folder "docs" with a file and a sub-folder, and a loose file beside it.
    void WriteTree() {
        WriteFile(Path(QStringLiteral("files/docs/a.txt")), "alpha");
        WriteFile(Path(QStringLiteral("files/docs/sub/b c.txt")), "beta");
        WriteFile(Path(QStringLiteral("files/loose.txt")), "loose");
    }

    // The archive's name is taken relative to the test home, while the files must already be full
    // paths. Returns the job's exit status.
    int Add(const QString& archive, const QStringList& files) {
        TScriptedAction action({AddTo, Path(archive), files});
        return action.Run();
    }

    // No main window, and nothing of the job left on the screen.
    static void VerifyNoWindowLeft() {
        // The list also holds hidden widgets, so the check is for visible ones and not for an
        // empty list.
        const QWidgetList windows = QApplication::topLevelWidgets();
        QVERIFY(std::none_of(windows.begin(), windows.end(),
                             [](const QWidget* w) { return w->isVisible(); }));
    }

private slots:
    void init() {
        home_ = std::make_unique<TTestHome>();
        // A fresh prompt drops answers that an earlier test left unused. It is replaced while no
        // guard is alive, because cleanup() has released the last one.
        prompt_ = TScriptedPrompt();
        promptGuard_ = std::make_unique<TPromptGuard>(prompt_);
        WriteTree();
    }
    // Qt Test calls this after a failed test as well, so the guard doesn't outlive the test that
    // needed it.
    void cleanup() { promptGuard_.reset(); }

    void theCommandLineNamesTheJob_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("job");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("files");
        QTest::addColumn<bool>("error");
        // Prepends the program's name, since Parse() takes the whole argument list. A row expects
        // one of three outcomes: a job, no job and no error (the window opens), or an error.
        // Without a job, the mode, target and file count are not compared.
        const auto row = [](const char* name, QStringList arguments, bool job, int mode,
                            QString target, int files, bool error) {
            arguments.prepend(QStringLiteral("quenvar"));
            QTest::newRow(name) << arguments << job << mode << target << files << error;
        };
        row("the window", {QStringLiteral("a.zyk")}, false, 0, {}, 0, false);
        row("a Qt option for the window", {QStringLiteral("-style"), QStringLiteral("x")}, false, 0,
            {}, 0, false);
        row("extract here", {"--extract-here", "a.zyk", "b.zyk"}, true, int(ExtractHere), {}, 2,
            false);
        row("extract to", {"--extract-to", "/out", "a.zyk"}, true, int(ExtractTo),
            QStringLiteral("/out"), 1, false);
        // An empty folder is accepted here, because it can still be asked for. An empty archive
        // name after --add-to, in a row below, is an error.
        row("extract to, folder asked", {"--extract-to", "", "a.zyk"}, true, int(ExtractTo), {}, 1,
            false);
        row("add to", {"--add-to", "/a.zyk", "x", "y"}, true, int(AddTo), QStringLiteral("/a.zyk"),
            2, false);
        row("add to without archive", {"--add-to", "", "x"}, false, 0, {}, 0, true);
        row("compress, files asked", {"--compress"}, true, int(Compress), {}, 0, false);
        row("two jobs", {"--compress", "--extract-here", "x"}, false, 0, {}, 0, true);
        row("unknown option", {"--extract-here", "--bogus", "x"}, false, 0, {}, 0, true);
        // After "--" nothing is read as an option, so "--x.zyk" counts as the one file.
        row("a file named like an option", {"--extract-here", "--", "--x.zyk"}, true,
            int(ExtractHere), {}, 1, false);
    }
    void theCommandLineNamesTheJob() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, job);
        QFETCH(int, mode);
        QFETCH(QString, target);
        QFETCH(int, files);
        QFETCH(bool, error);
        QString why;
        const auto request = TFileManagerAction::Parse(arguments, why);
        QCOMPARE(request.has_value(), job);
        // An error is recognised by its message: why must stay empty both for a job and for a
        // plain start of the window.
        QCOMPARE(!why.isEmpty(), error);
        if (!request) return;
        QCOMPARE(int(request->Mode), mode);
        QCOMPARE(request->Target, target);
        QCOMPARE(request->Files.size(), files);
        // Rows such as "a.zyk" pass relative names, and these must come back absolute.
        for (const QString& file : request->Files)
            QVERIFY2(QFileInfo(file).isAbsolute(), qPrintable(file));
    }

    // The folder column is what gets appended to the test home. Entries under one top-level name,
    // as in "one folder", need no folder of their own and expect "". With "docs" and "b.txt" side
    // by side, the folder is named after the archive: my.archive.zyk loses only its last extension
    // and gives "/my.archive".
    void extractHereKeepsLooseEntriesTogether_data() {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("folder");
        QTest::newRow("one folder") << QStringList{"docs\\a.txt", "docs\\sub\\b.txt"} << "";
        QTest::newRow("one file") << QStringList{"a.txt"} << "";
        QTest::newRow("several") << QStringList{"docs\\a.txt", "b.txt"} << "/my.archive";
        QTest::newRow("a file in the way") << QStringList{"a", "b"} << "/in the way (2)";
    }
    void extractHereKeepsLooseEntriesTogether() {
        QFETCH(QStringList, stored);
        QFETCH(QString, folder);
        // Written for each row, but it matters only to the last one: in the way.zyk would unpack
        // into "in the way", which is a file, so " (2)" is added.
        WriteFile(Path(QStringLiteral("in the way")), "a file, not a folder");
        // The tag is a C string. Comparing it with a QByteArray compares the characters, not the
        // pointers.
        const QString archive = QTest::currentDataTag() == QByteArray("a file in the way")
                                    ? Path(QStringLiteral("in the way.zyk"))
                                    : Path(QStringLiteral("my.archive.zyk"));
        QCOMPARE(ExtractHereFolder(archive, stored),
                 QDir::cleanPath(home_->Path(QString())) + folder);
    }

    void addToStoresNamesFromTheirFolderAndReplaces() {
        const QStringList files = {Path(QStringLiteral("files/docs")),
                                   Path(QStringLiteral("files/loose.txt"))};
        QCOMPARE(Add(QStringLiteral("a.zyk"), files), int(kExitDone));
        // Names start at the folder that holds each given item: files/docs is stored as
        // "docs/...", without the leading "files/".
        const QStringList expected = {"docs/a.txt", "docs/sub/b c.txt", "loose.txt"};
        QCOMPARE(StoredNames(Path(QStringLiteral("a.zyk"))), expected);
        // Again: the stored entries are replaced, not stored twice.
        QCOMPARE(Add(QStringLiteral("a.zyk"), files), int(kExitDone));
        QCOMPARE(StoredNames(Path(QStringLiteral("a.zyk"))), expected);
        VerifyNoWindowLeft();
    }

    void extractHereAndExtractToBringTheFilesBack() {
        QCOMPARE(Add(QStringLiteral("packed.zyk"),
                     {Path(QStringLiteral("files/docs")), Path(QStringLiteral("files/loose.txt"))}),
                 int(kExitDone));
        // The archive holds two top-level items, docs and loose.txt, so extracting here makes a
        // folder "packed" for them. That is why the paths below begin with it.
        TScriptedAction here({ExtractHere, {}, {Path(QStringLiteral("packed.zyk"))}});
        QCOMPARE(here.Run(), int(kExitDone));
        QCOMPARE(Read(Path(QStringLiteral("packed/docs/sub/b c.txt"))), QByteArray("beta"));
        QCOMPARE(Read(Path(QStringLiteral("packed/loose.txt"))), QByteArray("loose"));

        // With an empty target the folder comes from AskFolder(). The entries go straight into it,
        // with no "packed" folder between.
        TScriptedAction to({ExtractTo, {}, {Path(QStringLiteral("packed.zyk"))}});
        to.Folder = Path(QStringLiteral("chosen"));
        QCOMPARE(to.Run(), int(kExitDone));
        QCOMPARE(Read(Path(QStringLiteral("chosen/docs/a.txt"))), QByteArray("alpha"));
        QCOMPARE(here.LogsShown + to.LogsShown, 0);
        VerifyNoWindowLeft();
    }

    // An existing file is asked about; "No" keeps it.
    void anExistingFileIsAskedAbout() {
        QCOMPARE(Add(QStringLiteral("packed.zyk"), {Path(QStringLiteral("files/loose.txt"))}),
                 int(kExitDone));
        WriteFile(Path(QStringLiteral("out/loose.txt")), "mine");
        prompt_.OverwriteAnswers = {idNoToThis};
        TScriptedAction to(
            {ExtractTo, Path(QStringLiteral("out")), {Path(QStringLiteral("packed.zyk"))}});
        // Declining to overwrite is an answer and not a failure, so the status is still kExitDone.
        QCOMPARE(to.Run(), int(kExitDone));
        QCOMPARE(Read(Path(QStringLiteral("out/loose.txt"))), QByteArray("mine"));
        // The answer was used up, which shows that the question was really asked and the file was
        // not just skipped.
        QVERIFY(prompt_.OverwriteAnswers.empty());
    }

    void compressMakesANewEncryptedArchive() {
        TScriptedAction compress({Compress, {}, {Path(QStringLiteral("files/docs"))}});
        compress.NewArchive = Path(QStringLiteral("secret"));
        compress.Encrypt = true;
        // Making the archive uses up both answers. None is left for the refused extraction below,
        // which therefore ends with kExitUnanswered.
        prompt_.PasswordAnswers = {std::string("a long key 1234"), std::string("a long key 1234")};
        QCOMPARE(compress.Run(), int(kExitDone));
        // The proposal lies beside the packed folder and takes its name: files/docs gives
        // files/docs.zyk.
        QCOMPARE(compress.ProposedName, Path(QStringLiteral("files/docs.zyk")));
        // The name got the archives' extension; without the key nothing comes out.
        QVERIFY(QFileInfo::exists(Path(QStringLiteral("secret.zyk"))));
        TScriptedAction refused(
            {ExtractTo, Path(QStringLiteral("out")), {Path(QStringLiteral("secret.zyk"))}});
        QCOMPARE(refused.Run(), int(kExitUnanswered));
        QVERIFY(!QFileInfo::exists(Path(QStringLiteral("out/docs/a.txt"))));
        prompt_.PasswordAnswers = {std::string("a long key 1234")};
        TScriptedAction extract(
            {ExtractTo, Path(QStringLiteral("out")), {Path(QStringLiteral("secret.zyk"))}});
        QCOMPARE(extract.Run(), int(kExitDone));
        QCOMPARE(Read(Path(QStringLiteral("out/docs/a.txt"))), QByteArray("alpha"));
    }

    // The proposed name is never one that exists.
    void compressProposesAFreeName() {
        WriteFile(Path(QStringLiteral("files/loose.zyk")), "in the way");
        // loose.txt would give loose.zyk, which init's tree lacks but the line above created, so
        // the number goes in before the extension.
        QCOMPARE(ProposedArchiveName({Path(QStringLiteral("files/loose.txt"))}),
                 Path(QStringLiteral("files/loose (2).zyk")));
        // Several files have no single name to offer, so the folder that holds them gives it:
        // files/files.zyk.
        QCOMPARE(ProposedArchiveName(
                     {Path(QStringLiteral("files/loose.txt")), Path(QStringLiteral("files/docs"))}),
                 Path(QStringLiteral("files/files.zyk")));
    }

    void cancellingEndsWithFourAndNoLog() {
        TScriptedAction compress({Compress, {}, {Path(QStringLiteral("files/docs"))}});
        QCOMPARE(compress.Run(), int(kExitUnanswered));
        // The request has no files and AskFiles() returns none, which counts as cancelling.
        TScriptedAction noFiles({ExtractHere, {}, {}});
        QCOMPARE(noFiles.Run(), int(kExitUnanswered));
        // loose.txt is no archive, yet the status is kExitUnanswered and not kExitArchiveUnusable:
        // the folder is asked for before the file is judged.
        TScriptedAction noFolder({ExtractTo, {}, {Path(QStringLiteral("files/loose.txt"))}});
        QCOMPARE(noFolder.Run(), int(kExitUnanswered));
        QCOMPARE(compress.LogsShown + noFiles.LogsShown + noFolder.LogsShown, 0);
        // QDir::Files leaves out the folder docs, so the one file is loose.txt and the cancelled
        // compress job left no archive beside it.
        QVERIFY(QDir(Path(QStringLiteral("files"))).entryList(QDir::Files).size() == 1);
    }

    // What went wrong is named in the log, which is then shown, and the status says how bad.
    void failuresAreLoggedWithZyksStatuses() {
        TScriptedAction missing(
            {AddTo,
             Path(QStringLiteral("a.zyk")),
             {Path(QStringLiteral("files/loose.txt")), Path(QStringLiteral("gone"))}});
        // One missing file doesn't stop the job. The status reports it, while loose.txt is still
        // stored, as the last check of this archive shows.
        QCOMPARE(missing.Run(), int(kExitEntriesFailed));
        QCOMPARE(missing.LogsShown, 1);
        QVERIFY(missing.Log().join(u'\n').contains(Path(QStringLiteral("gone"))));
        QCOMPARE(StoredNames(Path(QStringLiteral("a.zyk"))), QStringList{"loose.txt"});

        TScriptedAction notArchive({ExtractHere, {}, {Path(QStringLiteral("files/loose.txt"))}});
        QCOMPARE(notArchive.Run(), int(kExitArchiveUnusable));
        QCOMPARE(notArchive.LogsShown, 1);

        // Nothing added: no empty archive is left behind.
        TScriptedAction nothing(
            {AddTo, Path(QStringLiteral("empty.zyk")), {Path(QStringLiteral("gone"))}});
        QCOMPARE(nothing.Run(), int(kExitEntriesFailed));
        QVERIFY(!QFileInfo::exists(Path(QStringLiteral("empty.zyk"))));
    }
};

QTEST_MAIN(FileManagerActionTest)
#include "FileManagerActionTest.moc"
