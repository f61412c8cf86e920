// Drives the archive commands of the real main window; its modal dialogs are answered by
// setting their controls, as a user would, and accepting or cancelling them.
#include "ArchiveTestSupport.h"
#include "ScriptedMainSupport.h"

#include "engine/Archiver.h"
#include "engine/Exceptions.h"
#include "engine/ScriptedPrompt.h"
#include "i18n/Accelerators.h"
#include "i18n/Language.h"
#include "i18n/TranslationTable.h"
#include "ui/dialogs/Delete.h"
#include "ui/dialogs/Extract.h"
#include "ui/dialogs/FolderSelection.h"
#include "ui/dialogs/LastOutput.h"
#include "ui/main/MainWindow.h"
#include "ui/main/ProgramValues.h"
#include "ui/main/QtPrompt.h"
#include "ui/main/StatusBar.h"
#include "ui/main/UiText.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>

#include <functional>
#include <memory>

#include <sys/stat.h>

namespace {

// Lists the files directly in the folder, not those below it. The sort goes by character code,
// capitals first; a missing folder gives an empty list.
QStringList FilesIn(const QString& folder) {
    QStringList names = QDir(folder).entryList(QDir::Files);
    names.sort();
    return names;
}

// Opens an archive apart from the window and checks every entry: the number of entries,
// or -1 when one of them fails.
int ReadBack(const QString& path, const std::string& key = {}) {
    TArchiver reader;
    reader.SetFileName(path.toStdString());
    reader.SetOptions(reader.Options() + TOption::oEnumerateAfterOpen +
                      TOption::oMaintainFileDirectory);
    bool failed = false;
    // Notes the failure and leaves the error action as it was passed in. The captured flag is a
    // local, which is fine since the reader does not outlive it.
    reader.OnError = [&](TArchiverRoot&, const std::exception&, const TFileEntry&, TErrorAction&) {
        failed = true;
    };
    reader.OnRequestCryptKey = [&](TArchiverRoot&, std::string& asked) { asked = key; };
    reader.Open();
    reader.CheckIntegrity();
    return failed ? -1 : reader.FileCount();
}

// A format-2 archive of a folder written apart from the window, encrypted as a whole
// (oCrypt) or file by file (oEncryptFiles) under the key, with a cheap key derivation.
void WriteFormat2(const QString& path, const QString& source, TOption encryption,
                  const std::string& key) {
    TArchiver writer;
    writer.SetArchiveFormat(2);
    writer.SetKdfMemory(8 * 1024);
    writer.SetKdfTime(1);
    writer.SetOptions(writer.Options() + encryption);
    // Set before AddDirectory, the call that needs the key. The key is captured by value, so the
    // handler does not depend on the caller's string.
    writer.OnEnterCryptKey = [key](TArchiverRoot&, std::string& k) { k = key; };
    writer.SetFileName(path.toStdString());
    writer.AddDirectory(source.toStdString());
}

} // namespace

// Runs the commands on a main window made anew for each test, while the home folder, the prompt
// and the extraction counter last for the whole run. Tests therefore use archive names of their
// own. A command is scripted in two steps: first an entry in window_->Answers, keyed by the
// dialog's name, then Trigger, which returns when the command is over. Dialog answers set controls
// and return a dialog result; questions and messages go to prompt_ instead.
class ArchiveCommandsTest : public QObject {
    Q_OBJECT

private:
    TTestHome home_;
    // Takes the message boxes of the commands: Log keeps what was said, MessageBoxAnswers holds
    // replies prepared by a test.
    TScriptedPrompt prompt_;
    // Declared after prompt_ and so destroyed before it: the guard must not outlive the prompt it
    // refers to.
    std::unique_ptr<TPromptGuard> promptGuard_;
    std::unique_ptr<TScriptedMain> window_;
    // Numbers the target folders, so that the files of one extraction are never counted with those
    // of another.
    int extractions_ = 0;

    // Looks the action up by its object name. The name has to exist, because callers use the
    // result without a check.
    QAction* Action(const char* name) const { return window_->findChild<QAction*>(name); }
    QTreeView* List() const { return window_->findChild<QTreeView*>(QStringLiteral("lbFiles")); }
    // Reads the first column of the rows now in the list, which with the tree in use are those of
    // the current folder. Sorting makes the result independent of the view's order; capitals come
    // first, so "README" stands before "main.cpp" in expected lists.
    QStringList ListedNames() const {
        QStringList names;
        for (int row = 0; row < List()->model()->rowCount(); ++row)
            names << List()->model()->index(row, 0).data().toString();
        names.sort();
        return names;
    }
    void Trigger(const char* name) { Action(name)->trigger(); }

    // A new archive holding the files of a source folder that the add filter lets through.
    void NewArchiveWithSource(const QString& archive, const QStringList& excluded = {}) {
        // The four names tell the mask rules apart: "readme.txt" ends in ".txt", "notes.txt.bak"
        // has it in the middle, "txt" lacks the dot, and "old.BAK" differs from "*.bak" by case
        // alone.
        const QString source = home_.Path(QStringLiteral("source"));
        for (const char* name : {"readme.txt", "notes.txt.bak", "txt", "old.BAK"})
            WriteFile(source + u'/' + QString::fromLatin1(name));
        // Must be set before the command is triggered, which takes the new archive's path from
        // here.
        window_->ArchiveName = archive;
        Trigger("Newarchive1");
        // A failure here leaves this helper alone; the calling test is marked as failed but goes
        // on.
        QVERIFY(window_->Archiver1.Active());
        // Kind 1 leaves out the files that match. With no masks given, all four files go in.
        window_->SetAddFilters(1, excluded);
        // The folder is captured by value because the answer stays in the map after this helper
        // has returned.
        window_->Answers[QStringLiteral("Add")] = [source](QDialog& dialog) {
            Child<TFolderSelection>(dialog, "Folders")->SetDirectory(source);
            Child<QLineEdit>(dialog, "edName")->setText(QStringLiteral("*.*"));
            return int(QDialog::Accepted);
        };
        Trigger("Add1");
    }

    // Extracts into a new folder with the choice given by its radio button.
    QString Extract(TExtractFiles choice, const QString& mask = {}) {
        const QString target = home_.Path(QStringLiteral("out-%1").arg(++extractions_));
        // Copies its values, since the answer remains installed for later extractions. It sets the
        // mask whatever the choice, so a leftover mask cannot come from an earlier call.
        window_->Answers[QStringLiteral("Extract")] = [=](QDialog& dialog) {
            Child<QLineEdit>(dialog, "edExtractPath")->setText(target);
            // Clicked as a user would, so that the buttons' order in the group counts too.
            const char* buttons[] = {"rbSelectedFiles", "rbAllFiles", "rbMaskFiles"};
            // The choice's number is the index into the array, so the names must stand in the
            // order of the TExtractFiles values.
            Child<QAbstractButton>(dialog, buttons[int(choice)])->click();
            Child<QLineEdit>(dialog, "edFiles")->setText(mask);
            return int(QDialog::Accepted);
        };
        Trigger("Extract1");
        return target;
    }

    void Select(const QStringList& names) { SelectRows(*List(), names); }

    // Shows the window with an archive written by the test opened in it.
    void OpenWritten(const QString& path, const std::vector<TTestEntry>& entries) {
        WriteTestArchive(path.toStdString(), entries);
        window_->show();
        window_->Archiver1.SetFileName(path.toStdString());
        window_->Archiver1.Open();
    }

    QTreeWidget* Tree() const { return window_->findChild<QTreeWidget*>("tvDirectory"); }

    // Takes the output window as a child of the main window; it must exist by then, so call this
    // after a command that logs.
    QString LastOutputText() const {
        return window_->findChild<TLastOutput*>()->findChild<QTextEdit*>()->toPlainText();
    }

    // Offers the folder with "*.*", for tests that add to an archive already open. It triggers
    // nothing itself, which leaves room to change options first.
    void AnswerAddWith(const QString& source) {
        window_->Answers[QStringLiteral("Add")] = [source](QDialog& dialog) {
            Child<TFolderSelection>(dialog, "Folders")->SetDirectory(source);
            Child<QLineEdit>(dialog, "edName")->setText(QStringLiteral("*.*"));
            return int(QDialog::Accepted);
        };
    }

    // The only question of the command was whether to delete this many entries.
    bool OnlyAskedToDelete(int count) const {
        const std::string question = FormatText(GetTranslation(2408), {count}).toStdString();
        return prompt_.Log.size() == 1 && prompt_.Log.front().ends_with(question);
    }

    // Accepting the dialog is not the end: the command may still ask before deleting. Without an
    // entry in MessageBoxAnswers the tests see the deletion go ahead; a test that wants No must
    // queue it first.
    void Delete(TDeleteFiles choice, const QString& mask = {}) {
        window_->Answers[QStringLiteral("Delete")] = [=](QDialog& dialog) {
            // Indexed by the TDeleteFiles value, so the order must match that type; it differs
            // from the order in the Extract dialog.
            const char* buttons[] = {"rbEntireArchive", "rbSelectedFiles", "rbMaskFiles"};
            Child<QAbstractButton>(dialog, buttons[int(choice)])->click();
            Child<QLineEdit>(dialog, "edFiles")->setText(mask);
            return int(QDialog::Accepted);
        };
        Trigger("Delete1");
    }

private slots:
    // Installed once and kept for all tests, so a message box asked by any command reaches prompt_
    // unless a test puts another prompt in its place.
    void initTestCase() { promptGuard_ = std::make_unique<TPromptGuard>(prompt_); }

    void init() { window_ = NewScriptedMain(); }

    // The window goes first, so that anything it says while closing is cleared with the rest and
    // does not count in the next test's log.
    void cleanup() {
        window_.reset();
        prompt_.Log.clear();
        prompt_.MessageBoxAnswers.clear();
    }

    // An exclude filter matches the whole name as typed (old.BAK, not notes.txt.bak); the Add
    // dialog shows it, and the log says what it left out.
    void addsAFolderThroughTheFilterMasks() {
        QString shown;
        window_->Answers[QStringLiteral("Add")] = [&shown](QDialog& dialog) {
            const QLabel* filters = Child<QLabel>(dialog, "lFilters");
            // isVisibleTo() tells whether the label would show together with the dialog, even if
            // the dialog itself is not on the screen.
            shown = filters->isVisibleTo(&dialog) ? filters->text() : QString();
            // Rejected, so this look at the dialog adds nothing to the archive.
            return int(QDialog::Rejected);
        };
        window_->ArchiveName = home_.Path(QStringLiteral("filters-shown.zyk"));
        Trigger("Newarchive1");
        Trigger("Add1");
        // Without filters the label is hidden, which the answer above reports as an empty text.
        QCOMPARE(shown, QString());
        window_->SetAddFilters(1, {QStringLiteral("*.BAK"), QStringLiteral("*.o")});
        Trigger("Add1");
        QCOMPARE(shown, FormatText(GetTranslation(2401), {QStringLiteral("*.BAK, *.o")}));

        // The mask takes "old.BAK" and, as case counts, not "notes.txt.bak": three of the four
        // files go in and one is logged as left out.
        NewArchiveWithSource(home_.Path(QStringLiteral("add.zyk")), {QStringLiteral("*.BAK")});
        QCOMPARE(ListedNames(), (QStringList{QStringLiteral("notes.txt.bak"),
                                             QStringLiteral("readme.txt"), QStringLiteral("txt")}));
        const QString log = LastOutputText();
        QVERIFY2(log.contains(QStringLiteral("1 file(s) left out by the filters\n")),
                 qPrintable(log));
        QVERIFY2(log.contains(QStringLiteral("\n     Left out: old.BAK\n")), qPrintable(log));
        const QString status =
            window_->findChild<TStatusBar*>(QStringLiteral("StatusBar1"))->PanelText(0);
        QVERIFY2(status.startsWith(QStringLiteral("1 file(s) left out")), qPrintable(status));
        QVERIFY(Action("Extract1")->isEnabled());
        // A comment can be set only while the archive has no entries, as enablingRules also shows.
        QVERIFY(!Action("SetArchiveComment1")->isEnabled());
    }

    // Masks match the whole name, letter case included, as zyk's patterns do.
    void extractsAllAndByMask() {
        NewArchiveWithSource(home_.Path(QStringLiteral("extract.zyk")));
        QCOMPARE(FilesIn(Extract(TExtractFiles::efAll)).size(), 4);
        // Of the four names just "readme.txt" ends in ".txt". The same mask in capitals matches
        // none of them, although "old.BAK" has a capital extension.
        QCOMPARE(FilesIn(Extract(TExtractFiles::efMatching, QStringLiteral("*.txt"))),
                 QStringList{QStringLiteral("readme.txt")});
        QCOMPARE(FilesIn(Extract(TExtractFiles::efMatching, QStringLiteral("*.TXT"))),
                 QStringList());
    }

    // A folder that matches brings its contents; names that only begin like the mask do not.
    void extractsByMaskWithTheContentsOfMatchingFolders() {
        std::vector<TTestEntry> entries;
        // Seven entries, four of them expected: "index.html" and "doc\page.html" match by their
        // own names, and the two files under "guide.html" come with their folder. The names with
        // ".html" in the middle and "PAGE.HTML" stay out.
        for (const char* name :
             {"index.html", "changelog.html.gz", "xtrans.html.db", "guide.html\\intro.txt",
              "guide.html\\img\\logo.png", "doc\\page.html", "doc\\PAGE.HTML"})
            entries.push_back({name, 7, 0, 45000.5, 1, true});
        OpenWritten(home_.Path(QStringLiteral("html.zyk")), entries);
        window_->SetTreeVisible(false);
        // Needed for the folders to be made again below the target; the expected paths contain
        // them.
        window_->Archiver1.SetOptions(window_->Archiver1.Options() + TOption::oRestorePath);
        const QString out = Extract(TExtractFiles::efMatching, QStringLiteral("*.html"));
        QStringList files;
        QDirIterator it(out, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << QDir(out).relativeFilePath(it.next());
        files.sort();
        QCOMPARE(files, (QStringList{"doc/page.html", "guide.html/img/logo.png",
                                     "guide.html/intro.txt", "index.html"}));
    }

    void extractsTheSelectedEntries() {
        NewArchiveWithSource(home_.Path(QStringLiteral("selected.zyk")));
        Select({QStringLiteral("txt")});
        QCOMPARE(FilesIn(Extract(TExtractFiles::efSelected)), (QStringList{QStringLiteral("txt")}));
        // The second extraction goes to a new folder, so "txt" from the first one would show up
        // there only if the old selection were still used.
        Select({QStringLiteral("readme.txt"), QStringLiteral("old.BAK")});
        const QString target = Extract(TExtractFiles::efSelected);
        QCOMPARE(FilesIn(target),
                 (QStringList{QStringLiteral("old.BAK"), QStringLiteral("readme.txt")}));
    }

    void deletesTheSelectedEntries() {
        NewArchiveWithSource(home_.Path(QStringLiteral("delsel.zyk")));
        Select({QStringLiteral("readme.txt"), QStringLiteral("old.BAK")});
        Delete(TDeleteFiles::dfSelected);
        // The two names not selected are all that is left of the four.
        QCOMPARE(ListedNames(),
                 (QStringList{QStringLiteral("notes.txt.bak"), QStringLiteral("txt")}));
    }

    // The list is rebuilt after a deletion: nothing may read the old rows meanwhile.
    void deletesTheSelectedEntriesOfAFolder() {
        std::vector<TTestEntry> entries;
        for (const char* name : {"top.txt", "docs\\a.txt", "docs\\b.txt", "docs\\c.txt"})
            entries.push_back({name, 5, 0, 45000.5, 1, true});
        OpenWritten(home_.Path(QStringLiteral("folders.zyk")), entries);
        // The first child of the tree's top item is the folder "docs"; making it current fills the
        // list with its three files.
        Tree()->setCurrentItem(Tree()->topLevelItem(0)->child(0));
        // The first and the last of the three rows, so the entry between them changes its place
        // when the list is rebuilt.
        Select({QStringLiteral("a.txt"), QStringLiteral("c.txt")});
        Delete(TDeleteFiles::dfSelected);
        QVERIFY(OnlyAskedToDelete(2));
        // Looked up anew, as the items from before the deletion may be gone.
        Tree()->setCurrentItem(Tree()->topLevelItem(0)->child(0));
        QCOMPARE(ListedNames(), QStringList{QStringLiteral("b.txt")});
    }

    // Deleting re-reads the archive; the tree stays in the folder, or its nearest parent
    // when nothing is left in it.
    void deletingKeepsTheTreeInTheFolder() {
        std::vector<TTestEntry> entries;
        for (const char* name : {"top.txt", "docs\\a.txt", "docs\\sub\\b.txt", "docs\\sub\\c.txt"})
            entries.push_back({name, 5, 0, 45000.5, 1, true});
        OpenWritten(home_.Path(QStringLiteral("stay.zyk")), entries);
        // Used before the first deletion and not after it, because re-reading the archive can
        // replace the tree's items.
        QTreeWidgetItem* sub = Tree()->topLevelItem(0)->child(0)->child(0);
        QCOMPARE(sub->text(0), QStringLiteral("sub"));
        Tree()->setCurrentItem(sub);
        Select({QStringLiteral("b.txt")});
        Delete(TDeleteFiles::dfSelected);
        QVERIFY(OnlyAskedToDelete(1));
        QCOMPARE(window_->CurrentFolderPath(), QStringLiteral("docs\\sub\\"));
        // One of two files is left in "docs\sub", so the folder still exists and the tree stays
        // there.
        QCOMPARE(ListedNames(), QStringList{QStringLiteral("c.txt")});

        Select({QStringLiteral("c.txt")});
        Delete(TDeleteFiles::dfSelected);
        // With "c.txt" gone "sub" is empty and disappears; its parent still holds "a.txt" and
        // becomes the current folder.
        QCOMPARE(window_->CurrentFolderPath(), QStringLiteral("docs\\"));
        QCOMPARE(ListedNames(), QStringList{QStringLiteral("a.txt")});
    }

    void addsIntoTheTreesCurrentFolder() {
        OpenWritten(home_.Path(QStringLiteral("current.zyk")),
                    {{"docs\\a.txt", 5, 0, 45000.5, 1, true}});
        Tree()->setCurrentItem(Tree()->topLevelItem(0)->child(0));
        const QString source = home_.Path(QStringLiteral("current-source"));
        WriteFile(source + QStringLiteral("/new.txt"));
        // With no path stored from the disk, the "docs\" in the new entry's name can come only
        // from the folder chosen in the tree.
        window_->Archiver1.SetPathStorage(TPathStorage::psNone);
        AnswerAddWith(source);
        Trigger("Add1");
        QCOMPARE(window_->Archiver1.FileCount(), 2);
        // Entry 0 is "docs\a.txt" from the written archive; the added file follows it.
        QCOMPARE(window_->Archiver1.FileEntries(1).FileEntry.Name, std::string("docs\\new.txt"));
    }

    void checkIntegrityLogsTheDamagedEntry() {
        const QString path = home_.Path(QStringLiteral("damaged.zyk"));
        OpenWritten(path, {{"good.txt", 3000, 0, 45000.5, 1, true},
                           {"bad.txt", 3000, 0, 45000.5, 1, true}});
        // Closed while the byte is changed and opened again below, so the check works on the file
        // as it is on disk.
        window_->Archiver1.Close();
        {
            // A byte of the last entry's last block.
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.seek(file.size() - 4));
            // peek() leaves the position where it is, so the write goes over the same byte. XOR
            // with a value other than zero is sure to change it: 0x00 becomes 0x5A, and 0x5A
            // becomes 0x00.
            const char byte = file.peek(1).at(0);
            file.write(QByteArray(1, char(byte ^ 0x5A)));
        }
        window_->Archiver1.SetFileName(path.toStdString());
        window_->Archiver1.Open();
        window_->Answers.clear();
        Trigger("Checkintegrity1");
        const QString log = LastOutputText();
        QVERIFY2(log.contains(QStringLiteral("---> Error: ")), qPrintable(log));
        QVERIFY2(log.contains(QStringLiteral("     File: bad.txt")), qPrintable(log));
        // Damage in one entry must not be blamed on the sound one before it.
        QVERIFY2(!log.contains(QStringLiteral("File: good.txt")), qPrintable(log));
        QVERIFY(log.contains(QStringLiteral("### ")));
    }

    // What could not be added is in the output log with its reason, and the
    // status bar says that the add did not do everything.
    void addingReportsWhatItCouldNotAdd() {
        const QString source = home_.Path(QStringLiteral("links"));
        WriteFile(source + QStringLiteral("/kept.txt"));
        // A pipe has no content to store; it is reported and skipped.
        QCOMPARE(::mkfifo(QFile::encodeName(source + QStringLiteral("/pipe")).constData(), 0600),
                 0);
        window_->ArchiveName = home_.Path(QStringLiteral("problems.zyk"));
        Trigger("Newarchive1");
        AnswerAddWith(source);
        Trigger("Add1");
        QCOMPARE(ListedNames(), QStringList{QStringLiteral("kept.txt")});
        const QString log = LastOutputText();
        QVERIFY2(log.contains(QStringLiteral("---> Error: ")), qPrintable(log));
        QVERIFY2(log.contains(QStringLiteral("pipe")), qPrintable(log));
        const QString status =
            window_->findChild<TStatusBar*>(QStringLiteral("StatusBar1"))->PanelText(0);
        // The count of 1 is the pipe; "kept.txt" went in all the same.
        QCOMPARE(status, FormatText(GetTranslation(2314), {1}));
    }

    // A key that is not confirmed is asked again, after a message, until both agree.
    void newKeyIsAskedTwiceUntilConfirmed() {
        NewArchiveWithSource(home_.Path(QStringLiteral("newkey.zyk")));
        const QString extra = home_.Path(QStringLiteral("newkey-extra"));
        WriteFile(extra + QStringLiteral("/secret.txt"));
        // Makes the add below ask for a key. The four files already in the archive were added
        // without one.
        window_->Archiver1.SetOptions(window_->Archiver1.Options().Include(TOption::oEncryptFiles));
        AnswerAddWith(extra);
        // The first two answers differ and cause the message; the next two agree and end the
        // asking. The list is shared with the answer by pointer, so the test can see afterwards
        // that all four were taken; a copy would stay full here.
        auto keys = std::make_shared<QStringList>(
            QStringList{"first-key", "other-key", "second-key", "second-key"});
        window_->Answers[QStringLiteral("EnterCryptKey")] = [keys](QDialog& dialog) {
            Child<QLineEdit>(dialog, "edKey")->setText(keys->takeFirst());
            dialog.accept(); // OK as clicked: the dialog keeps the key only then
            return dialog.result();
        };
        Trigger("Add1");
        QVERIFY(keys->isEmpty());
        QCOMPARE(prompt_.Log.size(), std::size_t{1});
        QVERIFY(QString::fromStdString(prompt_.Log.front()).contains(QStringLiteral("confirmed")));
        // Four files from the start and the one just added.
        QCOMPARE(ListedNames().size(), 5);
        window_->Archiver1.Close();
        // Reads with the second key: the add must have used the confirmed one, not the first one
        // typed.
        QCOMPARE(ReadBack(home_.Path(QStringLiteral("newkey.zyk")), "second-key"), 5);
    }

    // Abort takes effect at the next progress report; what was completed stays readable.
    void abortDuringALargeAddLeavesAReadableArchive() {
        const QString path = home_.Path(QStringLiteral("abort.zyk"));
        NewArchiveWithSource(path);
        const QString big = home_.Path(QStringLiteral("big"));
        // Six files of 4 MiB that hardly compress give the add enough work to be interrupted. The
        // bytes come from a fixed sequence, so each run has the same data.
        QByteArray noise(4 << 20, Qt::Uninitialized);
        std::uint32_t seed = 1;
        // Takes the top byte of a 32-bit sequence that wraps around on overflow. The first step
        // gives 1 * 1103515245 + 12345 = 1103527590, whose top byte is 65.
        for (char& c : noise)
            c = char((seed = seed * 1103515245u + 12345u) >> 24);
        for (int i = 0; i < 6; ++i)
            WriteFile(big + QStringLiteral("/big%1.bin").arg(i), noise);
        AnswerAddWith(big);
        // The first progress report lets events through, and the first pass through the
        // event loop presses Abort. Blocks already handed to other threads may still
        // complete a file or two.
        LastProgressTick = 0;
        // Queued before the add, because Trigger does not return until the add has ended. The
        // timer belongs to the window and cannot fire after it is gone.
        QTimer::singleShot(0, window_.get(), [this] {
            window_->findChild<QAbstractButton*>(QStringLiteral("btnAbort"))->click();
        });
        Trigger("Add1");
        const int listed = window_->Archiver1.FileCount();
        // The four small files were complete before. All six big ones would make 10, so fewer than
        // 10 shows that the abort took effect.
        QVERIFY2(listed >= 4 && listed < 10, qPrintable(QString::number(listed)));
        window_->Archiver1.Close();
        // The count read apart must equal the one in the window, and -1 for a damaged entry would
        // fail too.
        QCOMPARE(ReadBack(path), listed);
    }

    void deletesByMask() {
        NewArchiveWithSource(home_.Path(QStringLiteral("delete.zyk")));
        Delete(TDeleteFiles::dfMatching, QStringLiteral("*.BAK"));
        // Case counts here as well: "notes.txt.bak" stays.
        QCOMPARE(ListedNames(), (QStringList{QStringLiteral("notes.txt.bak"),
                                             QStringLiteral("readme.txt"), QStringLiteral("txt")}));
    }

    // "*.c" takes a.c and sub/y.c, as `zyk d` does, never main.cpp, notes.C or x.c.bak; the
    // user is told how many entries go and says yes first. With nothing selected the dialog
    // proposes a mask, not the whole archive.
    void deleteByMaskTakesWholeNamesAndAsksFirst() {
        const QString path = home_.Path(QStringLiteral("masks.zyk"));
        std::vector<TTestEntry> entries;
        for (const char* name : {"a.c", "main.cpp", "notes.C", "x.c.bak", "sub\\y.c", "README"})
            entries.push_back({name, 5, 0, 45000.5, 1, true});
        OpenWritten(path, entries);
        window_->SetTreeVisible(false);
        List()->clearSelection();
        // Starts with a value other than the expected one, so the check below passes only if the
        // dialog was really read.
        TDeleteFiles proposed = TDeleteFiles::dfEntireArchive;
        // Makes an answer for a mask. It copies the mask, notes the dialog's own choice and clicks
        // no radio button, so the mask takes effect just because the dialog proposes it.
        const auto answer = [&proposed](const QString& mask) {
            return [&proposed, mask](QDialog& dialog) {
                // The cast holds because the answer is installed for the Delete dialog alone.
                proposed = static_cast<TDelete&>(dialog).Files();
                Child<QLineEdit>(dialog, "edFiles")->setText(mask);
                return int(QDialog::Accepted);
            };
        };
        window_->Answers[QStringLiteral("Delete")] = answer(QStringLiteral("*.c"));
        // The question names 2 entries, "a.c" and "sub\y.c"; after No all 6 are still there.
        prompt_.MessageBoxAnswers = {idNo};
        Trigger("Delete1");
        QCOMPARE(proposed, TDeleteFiles::dfMatching);
        QVERIFY(OnlyAskedToDelete(2));
        QCOMPARE(window_->Archiver1.FileCount(), 6);

        prompt_.Log.clear();
        // The same question with Yes: 6 - 2 = 4 entries remain, in the list and in the file.
        prompt_.MessageBoxAnswers = {idYes};
        Trigger("Delete1");
        QVERIFY(OnlyAskedToDelete(2));
        QCOMPARE(ListedNames(), (QStringList{"README", "main.cpp", "notes.C", "x.c.bak"}));
        QCOMPARE(ReadBack(path), 4);

        // Nothing matches: nothing is asked, nothing goes.
        prompt_.Log.clear();
        window_->Answers[QStringLiteral("Delete")] = answer(QStringLiteral("*.h"));
        Trigger("Delete1");
        // The single log line is a message that names the mask, with no count to confirm.
        QCOMPARE(prompt_.Log.size(), std::size_t{1});
        QVERIFY(QString::fromStdString(prompt_.Log.front()).contains(QStringLiteral("*.h")));
        QCOMPARE(window_->Archiver1.FileCount(), 4);
    }

    // The questions whose Yes destroys something answer No to Enter.
    void destructiveQuestionsDefaultToNo() {
        const QString path = home_.Path(QStringLiteral("keep.zyk"));
        OpenWritten(path, {{"a.txt", 5, 0, 45000.5, 1, true}, {"b.txt", 5, 0, 45000.5, 1, true}});
        // Real message boxes take the place of the scripted prompt for this test, since the
        // default button can be seen only on a real box. The guard is declared after the prompt
        // and ends before it.
        TQtPrompt boxes;
        const TPromptGuard real(boxes);
        int asked = 0;
        int noByDefault = 0;
        // Must be called before the command: the box blocks Trigger, and the queued timer fires
        // inside the box's own event loop. It counts the box, notes whether No is its default
        // button and presses Enter, which closes it.
        const auto pressEnter = [&] {
            QTimer::singleShot(0, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                // Without a box nothing is counted, and the check for 3 questions fails.
                if (box == nullptr) return;
                ++asked;
                noByDefault += box->defaultButton() == box->button(QMessageBox::No) ? 1 : 0;
                QTest::keyClick(box, Qt::Key_Return);
            });
        };
        pressEnter();
        Trigger("Resetarchive1");
        pressEnter();
        Trigger("Deletearchive1");
        window_->Answers[QStringLiteral("Delete")] = [](QDialog& dialog) {
            Child<QAbstractButton>(dialog, "rbEntireArchive")->click();
            return int(QDialog::Accepted);
        };
        // The dialog has been accepted with the entire archive chosen, so the box answered here is
        // the question that follows it.
        pressEnter();
        Trigger("Delete1");
        QCOMPARE(asked, 3);
        QCOMPARE(noByDefault, 3);
        // Enter meant No three times: the file exists, and both entries can still be read.
        QVERIFY(QFileInfo::exists(path));
        QCOMPARE(window_->Archiver1.FileCount(), 2);
        QCOMPARE(ReadBack(path), 2);
    }

    // No answer is set for EnterCryptKey, which counts as cancelling that dialog. The add then
    // ends without a message and the archive keeps its four entries.
    void cancelledKeyPromptLeavesTheArchiveUnchanged() {
        NewArchiveWithSource(home_.Path(QStringLiteral("key.zyk")));
        const QString extra = home_.Path(QStringLiteral("extra"));
        WriteFile(extra + QStringLiteral("/secret.txt"));
        window_->Archiver1.SetOptions(window_->Archiver1.Options().Include(TOption::oEncryptFiles));
        window_->Answers[QStringLiteral("Add")] = [extra](QDialog& dialog) {
            Child<TFolderSelection>(dialog, "Folders")->SetDirectory(extra);
            Child<QLineEdit>(dialog, "edName")->setText(QStringLiteral("*.*"));
            return int(QDialog::Accepted);
        };
        Trigger("Add1");
        QVERIFY(window_->Shown.contains(QStringLiteral("EnterCryptKey")));
        QCOMPARE(ListedNames().size(), 4);
        QVERIFY(prompt_.Log.empty());
        QVERIFY(!window_->findChild<QWidget*>(QStringLiteral("PanelProgress"))->isVisible());
    }

    // Format 2 encrypted as a whole: opening it asks the key (three tries),
    // then lists it; cancelled, nothing is listed.
    void opensAWholeEncryptedFormat2ArchiveWithItsKey() {
        const QString path = home_.Path(QStringLiteral("sealed.zyk"));
        const QString source = home_.Path(QStringLiteral("sealed-source"));
        WriteFile(source + QStringLiteral("/readme.txt"));
        WriteFile(source + QStringLiteral("/notes.txt"));
        WriteFormat2(path, source, TOption::oCrypt, "sealed-key");
        // Two answers for two questions: the wrong key is refused and the right one opens the
        // archive. An empty list afterwards proves that both were used.
        auto keys = std::make_shared<QStringList>(QStringList{"wrong-key", "sealed-key"});
        window_->Answers[QStringLiteral("EnterCryptKey")] = [keys](QDialog& dialog) {
            Child<QLineEdit>(dialog, "edKey")->setText(keys->takeFirst());
            dialog.accept();
            return dialog.result();
        };
        window_->show();
        window_->Archiver1.SetFileName(path.toStdString());
        window_->Archiver1.Open();
        QVERIFY(keys->isEmpty());
        QCOMPARE(ListedNames(),
                 (QStringList{QStringLiteral("notes.txt"), QStringLiteral("readme.txt")}));
        // The wrong key was said to be wrong, once.
        QCOMPARE(prompt_.Log.size(), std::size_t{1});
        QVERIFY(prompt_.Log.front().ends_with(window_->Archiver1.Messages().BadKey));
        window_->Archiver1.Close();

        prompt_.Log.clear();
        window_->Answers.remove(QStringLiteral("EnterCryptKey")); // the dialog cancelled
        window_->Archiver1.SetFileName(path.toStdString());
        // Cancelling surfaces as EAbort from Open, and no message is shown for it. The archiver
        // must be closed afterwards, with nothing left in the list.
        QVERIFY_THROWS_EXCEPTION(EAbort, window_->Archiver1.Open());
        QVERIFY(prompt_.Log.empty());
        QVERIFY(!window_->Archiver1.Active());
        QCOMPARE(ListedNames().size(), 0);
    }

    // Encrypting from the window writes format 2; the key, given once, serves every operation
    // until the archive closes.
    void encryptsInFormat2AndKeepsTheKeyWhileTheArchiveIsOpen() {
        const QString path = home_.Path(QStringLiteral("kept.zyk"));
        const QString source = home_.Path(QStringLiteral("kept-source"));
        WriteFile(source + QStringLiteral("/secret.txt"), "top secret");
        // Low key derivation settings, made before the archive is created, to keep the test quick.
        window_->Archiver1.SetKdfMemory(8 * 1024);
        window_->Archiver1.SetKdfTime(1);
        window_->ArchiveName = path;
        Trigger("Newarchive1");
        window_->Answers[QStringLiteral("Add")] = [source](QDialog& dialog) {
            Child<TFolderSelection>(dialog, "Folders")->SetDirectory(source);
            Child<QLineEdit>(dialog, "edName")->setText(QStringLiteral("*.*"));
            // Encryption is chosen in the dialog itself here, not through the archiver's options.
            Child<QCheckBox>(dialog, "cbCryptFiles")->setChecked(true);
            return int(QDialog::Accepted);
        };
        // Counts the key dialogs over the whole test: 2 after the add, still 2 after extracting
        // and checking, and 3 once the archive has been closed, opened again and extracted twice.
        int asked = 0;
        window_->Answers[QStringLiteral("EnterCryptKey")] = [&asked](QDialog& dialog) {
            ++asked;
            Child<QLineEdit>(dialog, "edKey")->setText(QStringLiteral("kept-key-1"));
            dialog.accept();
            return dialog.result();
        };
        Trigger("Add1");
        QCOMPARE(asked, 2); // the new key and its confirmation
        QCOMPARE(window_->Archiver1.Header.Version, 2);
        QVERIFY(window_->Archiver1.FileEntries(0).FileEntry.Has(efCrypted));

        const QString out = Extract(TExtractFiles::efAll);
        // The plain text must come back without another question, so the key kept since the add
        // was the right one.
        QFile file(out + QStringLiteral("/secret.txt"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("top secret"));
        Trigger("Checkintegrity1");
        QCOMPARE(asked, 2);
        QVERIFY(prompt_.Log.empty());

        // Closed and opened again: the key is asked for once more, and once only.
        Trigger("Closearchive1");
        window_->Archiver1.SetFileName(path.toStdString());
        window_->Archiver1.Open();
        Extract(TExtractFiles::efAll);
        Extract(TExtractFiles::efAll);
        QCOMPARE(asked, 3);
    }

    // A file split over segments shows the packed bytes of all its parts, as zyk list
    // does: random bytes are stored as read, so nothing is saved.
    void aSplitFileShowsThePackedBytesOfAllItsParts() {
        const QString path = home_.Path(QStringLiteral("split.zyk"));
        const QString source = home_.Path(QStringLiteral("split-source"));
        // QFile does not create folders, so the source folder has to exist before the file is
        // opened.
        QVERIFY(QDir().mkpath(source));
        QByteArray random(300000, Qt::Uninitialized);
        // A fixed seed gives the same bytes in each run.
        QRandomGenerator generator(7);
        for (char& c : random)
            c = static_cast<char>(generator.bounded(256));
        QFile file(source + QStringLiteral("/random.bin"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(random);
        // Closed so that the last buffered bytes are on disk before the archiver reads the file.
        file.close();
        {
            // Lives in a block of its own, so the writer is finished with the segments before the
            // window opens them.
            TArchiver writer;
            writer.SetBlockSize(16384);
            // 300000 bytes that do not shrink need at least three segments of 110000, since two
            // hold 220000. The third one is checked for below.
            writer.SetMaxSegmentSize(110000);
            writer.SetFileName(path.toStdString());
            writer.AddDirectory(source.toStdString());
        }
        QVERIFY(QFile::exists(home_.Path(QStringLiteral("split-003.zyk"))));
        window_->Archiver1.SetFileName(path.toStdString());
        window_->Archiver1.Open();
        const QAbstractItemModel* model = List()->model();
        QCOMPARE(model->rowCount(), 1);
        QCOMPARE(model->index(0, 4).data().toString(), QStringLiteral("0%"));
        const QString packed = model->index(0, 5).data().toString();
        // Drops all but the digits, so a text such as "300,512" is read as 300512. One part alone
        // is at most 110000, so a value above 300000 needs the sum of all of them.
        QVERIFY2(QString(packed).remove(QRegularExpression(QStringLiteral("\\D"))).toLongLong() >
                     300000,
                 qPrintable(packed));
        QVERIFY(prompt_.Log.empty());
    }

    // A wrong key is said to be wrong before the key is asked for again.
    void aWrongKeyIsSaidBeforeItIsAskedAgain() {
        const QString path = home_.Path(QStringLiteral("wrong.zyk"));
        const QString source = home_.Path(QStringLiteral("wrong-source"));
        WriteFile(source + QStringLiteral("/locked.txt"), "behind a key");
        // Encrypted file by file: opening lists the entries without a key, and the question comes
        // with the extraction.
        WriteFormat2(path, source, TOption::oEncryptFiles, "right-key-1");
        window_->Archiver1.SetFileName(path.toStdString());
        window_->Archiver1.Open();
        auto keys = std::make_shared<QStringList>(QStringList{"wrong-key-1", "right-key-1"});
        QStringList order;
        window_->Answers[QStringLiteral("EnterCryptKey")] = [&, keys](QDialog& dialog) {
            // Notes how many messages had been shown at each question. 0 and then 1 proves that
            // the message came between the two questions, not after them.
            order << QStringLiteral("asked after %1 message(s)").arg(prompt_.Log.size());
            Child<QLineEdit>(dialog, "edKey")->setText(keys->takeFirst());
            dialog.accept();
            return dialog.result();
        };
        const QString out = Extract(TExtractFiles::efAll);
        QCOMPARE(order, (QStringList{"asked after 0 message(s)", "asked after 1 message(s)"}));
        QCOMPARE(QString::fromStdString(prompt_.Log.front()),
                 QStringLiteral("MessageBox Warning: ") +
                     QString::fromStdString(window_->Archiver1.Messages().BadKey));
        // "behind a key" has 12 characters, so the file was decrypted in full with the second key.
        QCOMPARE(QFileInfo(out + QStringLiteral("/locked.txt")).size(), 12);
    }

    // A cut archive lists what could be read, and the status bar says it is damaged.
    void aCutArchiveShowsWhatWasReadAndSaysItIsDamaged() {
        const QString path = home_.Path(QStringLiteral("cut.zyk"));
        std::vector<TTestEntry> entries;
        for (int i = 0; i < 6; ++i)
            entries.push_back({"part" + std::to_string(i) + ".bin", 20000, 0, 45000.5, 1, true});
        WriteTestArchive(path.toStdString(), entries);
        {
            QFile file(path);
            // Half of the file is enough for some of the six equal entries but not for all. The
            // block closes the file before the window reads it.
            QVERIFY(file.resize(file.size() / 2));
        }
        window_->show();
        window_->Archiver1.SetFileName(path.toStdString());
        window_->Archiver1.Open();
        const int read = window_->Archiver1.FileCount();
        // The exact number depends on where the cut falls, so the later checks are worked out from
        // it.
        QVERIFY2(read > 0 && read < 6, qPrintable(QString::number(read)));
        QCOMPARE(ListedNames().size(), read);
        const auto* status = window_->findChild<TStatusBar*>(QStringLiteral("StatusBar1"));
        // The size is that of the entries read, 20000 bytes each: with 3 of them it would be
        // 60000. The damaged archive has a text of its own, other than the one used for a sound
        // archive below.
        QCOMPARE(status->PanelText(1),
                 FormatText(GetTranslation(2409), {read, TMain::FormatSize(read * 20000LL)}));
        QVERIFY2(LastOutputText().contains(QStringLiteral("ends early")),
                 qPrintable(LastOutputText()));

        // A sound archive shows its header's totals again.
        window_->Archiver1.Close();
        OpenWritten(home_.Path(QStringLiteral("sound.zyk")), entries);
        // All six entries: 6 * 20000 = 120000 bytes.
        QCOMPARE(status->PanelText(1),
                 FormatText(GetTranslation(718), {6, TMain::FormatSize(6 * 20000LL)}));
    }

    // Another program changed the archive since the list was read: the selection is taken
    // from the archive as it is now, by name, before extracting or deleting.
    void aChangedArchiveIsReadAgainBeforeTheSelectionIsUsed() {
        const QString path = home_.Path(QStringLiteral("changed.zyk"));
        // The three sizes differ, so the length of an extracted file shows which entry it came
        // from.
        OpenWritten(path, {{"a.txt", 3, 0, 45000.5, 1, true},
                           {"b.txt", 6, 0, 45000.5, 1, true},
                           {"c.txt", 9, 0, 45000.5, 1, true}});
        window_->SetTreeVisible(false);
        // Deletes through a second archiver on the same file, which the window is not told about.
        // The handler is asked entry by entry and accepts the one with this name; a name that is
        // not there deletes nothing.
        const auto deleteApart = [&path](const std::string& name) {
            TArchiver other;
            other.SetFileName(path.toStdString());
            other.SetOptions(other.Options() + TOption::oMaintainFileDirectory);
            other.Open();
            other.OnDeleteFile = [name](TCustomArchiver&, const TFileEntry& entry, bool& accept) {
                accept = entry.Name == name;
            };
            other.DeleteFiles();
        };
        deleteApart("a.txt");
        // Selected in the old list, where "c.txt" is the third row; in the file it is now the
        // second entry. Going by position would miss it.
        Select({QStringLiteral("c.txt")});
        const QString out = Extract(TExtractFiles::efSelected);
        QCOMPARE(FilesIn(out), QStringList{QStringLiteral("c.txt")});
        QFile file(out + QStringLiteral("/c.txt"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // 9 bytes is the size of "c.txt"; "b.txt" would have given 6.
        QCOMPARE(file.readAll().size(), 9);
        QVERIFY2(!LastOutputText().contains(QStringLiteral("--->")), qPrintable(LastOutputText()));
        QCOMPARE(ListedNames(), (QStringList{"b.txt", "c.txt"}));

        // b.txt was the second entry when it was selected; it still is the one that goes.
        Select({QStringLiteral("b.txt")});
        deleteApart("nothing");
        {
            TArchiver other;
            // Adds "0.txt" under its bare name, so the archive changes by a new entry as well as
            // by a deletion while "b.txt" stays selected in the window.
            other.SetFileName(path.toStdString());
            other.SetAddMode(TAddMode::amAdd);
            other.SetPathStorage(TPathStorage::psNone);
            const QString extra = home_.Path(QStringLiteral("changed-extra/0.txt"));
            WriteFile(extra, "zero");
            other.AddFile(extra.toStdString());
        }
        deleteApart("c.txt");
        QCOMPARE(ReadBack(path), 2); // b.txt and 0.txt
        Delete(TDeleteFiles::dfSelected);
        // Of the two entries left, the selected name goes and the new one stays, in the list and
        // in the file.
        QCOMPARE(ListedNames(), QStringList{QStringLiteral("0.txt")});
        QCOMPARE(ReadBack(path), 1);
    }

    // The second column names the actions expected to be enabled, separated by spaces; those of
    // the fixed list that it does not name must be disabled. Extracting, deleting, checking and
    // selecting need entries, while setting the comment needs an empty archive.
    void enablingRules_data() {
        QTest::addColumn<int>("entries"); // -1: no archive open
        QTest::addColumn<QString>("enabled");
        QTest::newRow("no archive") << -1 << "";
        QTest::newRow("empty archive")
            << 0 << "Add1 MakeEXEfile1 SetArchiveComment1 Closearchive1 Information1";
        QTest::newRow("entries") << 2
                                 << "Add1 Extract1 Delete1 Checkintegrity1 Selectall1 "
                                    "MakeEXEfile1 Closearchive1 Information1";
    }

    void enablingRules() {
        QFETCH(int, entries);
        QFETCH(QString, enabled);
        if (entries >= 0) {
            std::vector<TTestEntry> written;
            for (int i = 0; i < entries; ++i)
                written.push_back({"f" + std::to_string(i), 5, 0, 45000.5, 1, true});
            // The number is part of the file name, so the rows do not open each other's archives.
            OpenWritten(home_.Path(QStringLiteral("rules%1.zyk").arg(entries)), written);
        }
        for (const char* name :
             {"Add1", "Extract1", "Delete1", "Checkintegrity1", "Selectall1", "MakeEXEfile1",
              "SetArchiveComment1", "Closearchive1", "Information1"})
            QVERIFY2(Action(name)->isEnabled() ==
                         enabled.split(u' ').contains(QString::fromLatin1(name)),
                     name);
    }

    // A name typed without an extension gets ".zyk", so that the open dialog's filter shows it.
    void newArchiveNamesGetTheArchiveExtension_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("created");
        QTest::newRow("bare") << "r1"
                              << "r1.zyk";
        QTest::newRow("own extension") << "r2.ZYK"
                                       << "r2.ZYK";
        QTest::newRow("other extension") << "r3.arc"
                                         << "r3.arc";
        // The dot in the folder's name does not count as an extension: the file's own name, "r4",
        // has none.
        QTest::newRow("dotted folder") << "v1.0/r4"
                                       << "v1.0/r4.zyk";
    }

    void newArchiveNamesGetTheArchiveExtension() {
        QFETCH(QString, typed);
        QFETCH(QString, created);
        // The folder is needed by one row and made for all of them; mkpath() also succeeds when it
        // exists.
        QDir().mkpath(home_.Path(QStringLiteral("v1.0")));
        window_->ArchiveName = home_.Path(typed);
        Trigger("Newarchive1");
        QCOMPARE(QString::fromStdString(window_->Archiver1.FileName()), home_.Path(created));
        Trigger("Closearchive1");
        QVERIFY(QFileInfo::exists(home_.Path(created)));
        // Where an extension was added, no file may be left under the name as typed. For the other
        // rows both names are the same file.
        if (typed != created) QVERIFY(!QFileInfo::exists(home_.Path(typed)));
    }

    // The file dialogs show the tables' descriptions with their patterns, in every language.
    void fileDialogFiltersCarryTheirTexts() {
        // The text holds pairs of description and pattern, divided by "|". A pattern already named
        // in the description is not repeated; one that is missing is added in brackets, with ";"
        // turned into a space.
        QCOMPARE(FileDialogFilters(QStringLiteral("Velmora File Encryption files (*.zyk)|*.zyk|"
                                                  "All files|*")),
                 QStringLiteral("Velmora File Encryption files (*.zyk);;All files (*)"));
        QCOMPARE(FileDialogFilters(QStringLiteral("Archives|*.zyk;*.exe")),
                 QStringLiteral("Archives (*.zyk *.exe)"));
        for (int item = 1; item < kLanguageCount; ++item) {
            ApplyLanguage(static_cast<TLanguage>(item));
            for (int id : {711, 712}) {
                const QString filters = FileDialogFilters(GetTranslation(id));
                // "(*.zyk)" with a space before it makes 8 characters, so a longer text proves
                // that a description stands in front.
                QVERIFY2(filters.endsWith(QStringLiteral("(*.zyk)")) && filters.size() > 8,
                         qPrintable(QStringLiteral("%1 %2: %3").arg(item).arg(id).arg(filters)));
            }
            QVERIFY2(FileDialogFilters(GetTranslation(2305)).endsWith(QStringLiteral(" (*)")),
                     qPrintable(QString::number(item)));
        }
        // The language is shared by the whole program; later tests compare English texts.
        ApplyLanguage(TLanguage::lgEnglish);
    }

    // "&" in a path is shown, not taken as an accelerator, and the path opens again.
    void recentArchivesKeepAmpersandsInTheirPaths() {
        // One single and one doubled "&": the menu must keep both apart when it escapes them for
        // display.
        const QString first = home_.Path(QStringLiteral("R&D.zyk"));
        const QString second = home_.Path(QStringLiteral("Q&&A.zyk"));
        // Creating the second archive closes the first, and the command below closes the second,
        // so the second is the newest in the list.
        for (const QString& name : {first, second}) {
            window_->ArchiveName = name;
            Trigger("Newarchive1");
        }
        Trigger("Closearchive1");
        QMenu* file = window_->findChild<QMenu*>(QStringLiteral("File1"));
        const QList<QAction*> items = file->actions();
        // The archives start two places after Quit, newest first.
        QAction* newest = items.at(items.indexOf(Action("Quit1")) + 2);
        QAction* older = items.at(items.indexOf(Action("Quit1")) + 3);
        QCOMPARE(WithoutAccelerators(newest->text()), second);
        QCOMPARE(WithoutAccelerators(older->text()), first);
        // Opens by way of the menu item, so the path behind it must be the real one and not the
        // text with its escaped "&".
        older->trigger();
        QVERIFY(prompt_.Log.empty());
        QCOMPARE(QString::fromStdString(window_->Archiver1.FileName()), first);
        QVERIFY(window_->windowTitle().endsWith(QStringLiteral(" - R&D.zyk")));
    }

    // Closes six archives one after the other, five by creating the next one and the last by the
    // command. The list keeps the latest five, so "recent0.zyk" drops out.
    void closedArchivesGoToTheRecentList() {
        QStringList names;
        for (int i = 0; i < 6; ++i) {
            names << home_.Path(QStringLiteral("recent%1.zyk").arg(i));
            window_->ArchiveName = names.last();
            Trigger("Newarchive1");
        }
        Trigger("Closearchive1");
        QVERIFY(!Action("Closearchive1")->isEnabled());
        QVERIFY(!Action("Add1")->isEnabled());
        const QList<QAction*> items =
            window_->findChild<QMenu*>(QStringLiteral("File1"))->actions();
        QStringList recent;
        // Runs to the end of the menu, so anything that followed the recent archives would be
        // caught too.
        for (qsizetype i = items.indexOf(Action("Quit1")) + 2; i < items.size(); ++i)
            recent << items.at(i)->text();
        QCOMPARE(recent, (QStringList{names[5], names[4], names[3], names[2], names[1]}));

        QFile::remove(names[4]);
        // Three places after Quit is the second newest, names[4], whose file has just been
        // removed. Choosing it gives one message with the path and takes the item off the menu.
        items.at(items.indexOf(Action("Quit1")) + 3)->trigger();
        QCOMPARE(prompt_.Log.size(), std::size_t{1});
        QVERIFY(QString::fromStdString(prompt_.Log.front()).contains(names[4]));
        // The actions are fetched anew: items is the list from before and still has the old size.
        QCOMPARE(window_->findChild<QMenu*>(QStringLiteral("File1"))->actions().size(),
                 items.size() - 1);
    }
};

QTEST_MAIN(ArchiveCommandsTest)
#include "ArchiveCommandsTest.moc"
