// Drives the real main window over archives written for each test.
#include "ArchiveTestSupport.h"

#include "engine/ScriptedPrompt.h"
#include "ui/main/FileListModel.h"
#include "ui/main/MainWindow.h"
#include "ui/main/SingleInstance.h"
#include "ui/main/Startup.h"
#include "ui/main/StatusBar.h"

#include <QAction>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>

#include <cstdlib>
#include <memory>

namespace {

// Four entries whose every column orders them differently.
const std::vector<TTestEntry> kSortEntries = {
    {"q\\b.txt", 300, 250, 40000.75, 3},
    {"p\\d.txt", 100, 90, 40003.25, 1},
    {"s\\a.txt", 400, 100, 40001.5, 4},
    {"r\\c.txt", 200, 199, 40002.1, 2},
};

} // namespace

// The slots write archives into one temporary home, open them in a real TMain and drive it with
// clicks on the list, header and tree or with actions found by object name. Results are read back
// from the list model, the tree, the status bar and the scripted prompt's log. The window lives
// for one test function or data row, while the archive files outlive it. Rows of one test can
// therefore share a file, and different tests use different file names.
class MainWindowTest : public QObject {
    Q_OBJECT

private:
    // Lives as long as the test object, so an archive written by one data row is still there for
    // the next.
    TTestHome home_;
    TScriptedPrompt prompt_;
    // Members are destroyed in reverse order: the window first, then the guard, then the prompt
    // the guard was built from. Keep this order when adding members.
    std::unique_ptr<TPromptGuard> promptGuard_;
    // Null until a test creates its window and again after cleanup(). The helpers below
    // dereference it without a check.
    std::unique_ptr<TMain> window_;

    std::string ArchivePath(const char* name) const { return home_.Path(name).toStdString(); }

    // The main window as the program makes it, shown, with `path` opened.
    TMain& OpenWindow(const std::string& path) {
        // make_unique builds the new window before the assignment drops an old one. cleanup() has
        // emptied the pointer by then, so two windows never exist side by side.
        window_ = std::make_unique<TMain>();
        window_->CreateLongLivedWindows();
        window_->show();
        // Open() takes no path, so the file name has to be set before it.
        window_->Archiver1.SetFileName(path);
        window_->Archiver1.Open();
        return *window_;
    }

    // The lookups go by object name and yield nullptr when nothing matches. Callers use the result
    // at once, so renaming a widget or action in the window must be followed here.
    QTreeView* List() const { return window_->findChild<QTreeView*>(QStringLiteral("lbFiles")); }
    QTreeWidget* Tree() const {
        return window_->findChild<QTreeWidget*>(QStringLiteral("tvDirectory"));
    }
    QAction* Action(const char* name) const { return window_->findChild<QAction*>(name); }
    QString StatusText() const {
        return window_->findChild<TStatusBar*>(QStringLiteral("StatusBar1"))->PanelText(0);
    }

    // The texts of one column, top to bottom.
    QStringList Column(int column = 0) const {
        QStringList texts;
        // Reads whatever model the view shows, row by row, so a changed sort order is visible in
        // the returned list.
        const QAbstractItemModel* model = List()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            texts << model->index(row, column).data().toString();
        return texts;
    }

    // The node reached from the root of the tree by the texts given, or nullptr.
    QTreeWidgetItem* Node(const QStringList& path) const {
        // A null node stands for the level above the top items, so the first text is matched
        // against them. An empty path never enters the loop and also gives nullptr.
        QTreeWidgetItem* node = nullptr;
        for (const QString& text : path) {
            const int count = node ? node->childCount() : Tree()->topLevelItemCount();
            QTreeWidgetItem* next = nullptr;
            for (int i = 0; i < count && next == nullptr; ++i) {
                QTreeWidgetItem* child = node ? node->child(i) : Tree()->topLevelItem(i);
                // The comparison is case-sensitive: a node shown as "docs" is not found by "DOCS".
                if (child->text(0) == text) next = child;
            }
            // A path that matches only in part yields nullptr, not the deepest node reached.
            if (next == nullptr) return nullptr;
            node = next;
        }
        return node;
    }

    void ClickNode(QTreeWidgetItem* node) {
        // Scrolling comes first because it opens collapsed parents and brings the item into the
        // viewport. Without it the rectangle below could be empty or out of view and the click
        // would miss.
        Tree()->scrollToItem(node);
        QTest::mouseClick(Tree()->viewport(), Qt::LeftButton, {},
                          Tree()->visualItemRect(node).center());
    }

    void ClickHeader(int section) {
        QHeaderView* header = List()->header();
        // Aims at the middle of the section, away from the edges where a press would grab the
        // resize handle. A section at 120 that is 80 wide is clicked at x = 160. A hidden section
        // has size 0 and leaves nothing to click.
        const int x = header->sectionViewportPosition(section) + header->sectionSize(section) / 2;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    }

private slots:
    void initTestCase() { promptGuard_ = std::make_unique<TPromptGuard>(prompt_); }

    // Runs after each test function and each data row. The window goes first, so that anything its
    // destruction logs is cleared too.
    void cleanup() {
        window_.reset();
        prompt_.Log.clear();
        prompt_.MessageBoxAnswers.clear();
    }

    // A folder lists its direct entries only: "docs" shows a.txt and c.txt but not the b.txt of
    // its subfolder. c.txt was stored under "DOCS" and still lands in the same node.
    void showsTheRootEntriesAndEachFolderOnClick() {
        const std::string path = ArchivePath("folders.zyk");
        WriteTestArchive(
            path,
            {{"top.txt"}, {"docs\\a.txt"}, {"docs\\sub\\b.txt"}, {"DOCS\\c.txt"}, {"pics\\p.png"}});
        OpenWindow(path);
        QCOMPARE(Column(), QStringList{"top.txt"});

        ClickNode(Node({"Root", "docs"}));
        QCOMPARE(Column(), (QStringList{"a.txt", "c.txt"}));
        ClickNode(Node({"Root", "docs", "sub"}));
        QCOMPARE(Column(), QStringList{"b.txt"});
        // The folder path ends in a backslash and leaves out the "Root" label, so the root itself
        // gives an empty string, as checked at the end.
        QCOMPARE(window_->CurrentFolderPath(), QStringLiteral("docs\\sub\\"));
        ClickNode(Node({"Root", "pics"}));
        QCOMPARE(Column(), QStringList{"p.png"});
        ClickNode(Node({"Root"}));
        QCOMPARE(Column(), QStringList{"top.txt"});
        QCOMPARE(window_->CurrentFolderPath(), QString());
    }

    void anArchiveWithEverythingInFoldersListsNothingAtTheRoot() {
        const std::string path = ArchivePath("deep.zyk");
        WriteTestArchive(path, {{"a\\x.txt"}, {"b\\y.txt"}});
        OpenWindow(path);
        QVERIFY(Column().isEmpty());
        // The status text counts the entries listed, not the two that the archive holds.
        QCOMPARE(StatusText(), QStringLiteral("0 file(s), 0 Byte"));
    }

    void hidingTheTreeListsEveryEntryAndShowingItListsTheRoot() {
        const std::string path = ArchivePath("hide.zyk");
        WriteTestArchive(path, {{"one.txt"}, {"d\\two.txt"}, {"d\\e\\three.txt"}});
        OpenWindow(path);
        // Selecting "d" first shows that hiding the tree disregards the selected folder, and that
        // showing it again goes to the root rather than back to "d", which would list two.txt.
        ClickNode(Node({"Root", "d"}));

        Action("Treeview1")->trigger();
        QVERIFY(Tree()->isHidden());
        QVERIFY(!Action("Treeview1")->isChecked());
        QCOMPARE(Column(), (QStringList{"one.txt", "two.txt", "three.txt"}));
        QCOMPARE(Column(7), (QStringList{"", "d/", "d/e/"}));

        Action("Treeview1")->trigger();
        QVERIFY(!Tree()->isHidden());
        QCOMPARE(Column(), QStringList{"one.txt"});
    }

    // Each row gives a stored name, the tree texts leading to its folder, and the path the window
    // reports for that folder. Every stored name ends in the file "f".
    void foldersOfStoredNames_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("node");
        QTest::addColumn<QString>("folderPath");
        QTest::newRow("nested") << "a\\b\\f" << QStringList{"Root", "a", "b"} << "a\\b\\";
        // A drive is a top-level node of its own beside "Root", not a child of it.
        QTest::newRow("drive") << "C:\\x\\f" << QStringList{"C:", "x"} << "C:\\x\\";
        // The server becomes the top-level node without its two leading backslashes, yet the
        // reported path has them again.
        QTest::newRow("server and share")
            << "\\\\srv\\share\\d\\f" << QStringList{"srv", "share", "d"} << "\\\\srv\\share\\d\\";
        // The empty text before the first backslash counts as a folder, so a node with an empty
        // caption sits between "Root" and "top".
        QTest::newRow("leading backslash")
            << "\\top\\f" << QStringList{"Root", "", "top"} << "\\top\\";
        // Blanks around a folder name are dropped both in the tree and in the reported path: " b "
        // becomes "b".
        QTest::newRow("blanks below the first level")
            << "a\\ b \\f" << QStringList{"Root", "a", "b"} << "a\\b\\";
    }

    void foldersOfStoredNames() {
        QFETCH(QString, stored);
        QFETCH(QStringList, node);
        QFETCH(QString, folderPath);
        const std::string path = ArchivePath("names.zyk");
        // The rows share one file name but each stores a different entry, so the previous row's
        // archive has to go.
        QFile::remove(QString::fromStdString(path));
        WriteTestArchive(path, {{stored.toStdString()}});
        OpenWindow(path);
        QTreeWidgetItem* folder = Node(node);
        // QVERIFY leaves the slot when it fails, so ClickNode() never receives a null node.
        QVERIFY(folder != nullptr);
        ClickNode(folder);
        QCOMPARE(Column(), QStringList{"f"});
        QCOMPARE(window_->CurrentFolderPath(), folderPath);
    }

    // The second entry's "A\B" resolves to the nodes made for "a\b". Node() compares
    // case-sensitively, so finding "a" and "b" also shows that the first spelling stays as the
    // caption.
    void foldersDifferingInCaseShareOneNode() {
        const std::string path = ArchivePath("case.zyk");
        WriteTestArchive(path, {{"a\\b\\f1"}, {"A\\B\\f2"}});
        OpenWindow(path);
        QCOMPARE(Node({"Root"})->childCount(), 1);
        ClickNode(Node({"Root", "a", "b"}));
        QCOMPARE(Column(), (QStringList{"f1", "f2"}));
    }

    void typeImages_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("typeIcon");
        // The setup and install names win over the extension: both end in .exe but do not get the
        // -6 of an ordinary program. Letter case makes no difference, and a read-me is recognised
        // with or without an extension.
        QTest::newRow("setup") << "setup.exe" << -8;
        QTest::newRow("install") << "Install.exe" << -8;
        QTest::newRow("program") << "tool.EXE" << -6;
        QTest::newRow("read me") << "ReadMe.txt" << -7;
        QTest::newRow("read me bare") << "README" << -7;
    }

    void typeImages() {
        QFETCH(QString, name);
        QFETCH(int, typeIcon);
        // TypeIconFor() needs only a name, so the window is neither shown nor given an archive.
        window_ = std::make_unique<TMain>();
        QCOMPARE(window_->TypeIconFor(name.toStdString()), typeIcon);
    }

    void sortsByEachColumnBothWaysAndBackToTheStoredOrder_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<QStringList>("ascending");
        QTest::newRow("name") << 0 << QStringList{"a.txt", "b.txt", "c.txt", "d.txt"};
        QTest::newRow("date") << 1 << QStringList{"b.txt", "a.txt", "c.txt", "d.txt"};
        // Only the fraction of the date counts here: .1 for c, .25 for d, .5 for a and .75 for b.
        // The whole days would give the order of the date column instead.
        QTest::newRow("time") << 2 << QStringList{"c.txt", "d.txt", "a.txt", "b.txt"};
        QTest::newRow("size") << 3 << QStringList{"d.txt", "c.txt", "b.txt", "a.txt"};
        // The ratio is the share saved, not the share left: c saves 1 of 200 (0.5%), d 10 of 100
        // (10%), b 50 of 300 (about 17%) and a 300 of 400 (75%).
        QTest::newRow("ratio") << 4 << QStringList{"c.txt", "d.txt", "b.txt", "a.txt"};
        QTest::newRow("packed") << 5 << QStringList{"d.txt", "a.txt", "c.txt", "b.txt"};
        QTest::newRow("segment") << 6 << QStringList{"d.txt", "c.txt", "b.txt", "a.txt"};
        QTest::newRow("path") << 7 << QStringList{"d.txt", "b.txt", "c.txt", "a.txt"};
    }

    void sortsByEachColumnBothWaysAndBackToTheStoredOrder() {
        QFETCH(int, column);
        QFETCH(QStringList, ascending);
        const std::string path = ArchivePath("sort.zyk");
        // All rows read the same entries, so the first row writes the archive and the others reuse
        // it.
        if (!QFile::exists(QString::fromStdString(path))) WriteTestArchive(path, kSortEntries);
        OpenWindow(path);
        // All four entries lie in folders, so with the tree on show the root would list none of
        // them.
        Action("Treeview1")->trigger();
        const QStringList stored{"b.txt", "d.txt", "a.txt", "c.txt"};
        QCOMPARE(Column(), stored);

        // The header's clicks for the columns on show; the Sort menu for the two hidden ones.
        const auto choose = [&] {
            if (column < 6)
                ClickHeader(column);
            else
                Action(column == 6 ? "Segment1" : "Path1")->trigger();
        };
        // Each row has a fresh window with no sort column yet. The first choice of a column
        // therefore sorts ascending, and the second turns it round.
        choose();
        QCOMPARE(Column(), ascending);
        QVERIFY(window_->SortIsAscending());
        QVERIFY(List()->header()->isSortIndicatorShown());
        choose();
        QStringList descending = ascending;
        // Reversing gives the exact expectation because no column holds equal values. An entry
        // with a tie would make the result depend on how the sort treats equals.
        std::reverse(descending.begin(), descending.end());
        QCOMPARE(Column(), descending);
        QVERIFY(!window_->SortIsAscending());

        Action("Originalorder1")->trigger();
        QCOMPARE(Column(), stored);
        QCOMPARE(window_->SortColumnIndex(), -1);
        QVERIFY(!List()->header()->isSortIndicatorShown());
        QVERIFY(Action("Originalorder1")->isChecked());
    }

    // The sort belongs to the window, not to the folder: "f" stores n.txt before m.txt but is
    // listed by name at once. Restoring the original order then acts on the folder being shown.
    void aSortOrderHoldsWhenAnotherFolderIsListed() {
        const std::string path = ArchivePath("keep.zyk");
        WriteTestArchive(path, {{"z.txt"}, {"y.txt"}, {"f\\n.txt"}, {"f\\m.txt"}});
        OpenWindow(path);
        ClickHeader(0);
        QCOMPARE(Column(), (QStringList{"y.txt", "z.txt"}));
        ClickNode(Node({"Root", "f"}));
        QCOMPARE(Column(), (QStringList{"m.txt", "n.txt"}));
        Action("Originalorder1")->trigger();
        QCOMPARE(Column(), (QStringList{"n.txt", "m.txt"}));
    }

    void cellsOfAnEntry() {
        const std::string path = ArchivePath("cells.zyk");
        // The second entry leaves out date and segment, and its segment shows as 1. Its size of 0
        // leaves no ratio to compute, hence the "-". The first saves 750 of 1000, shown as 75%.
        WriteTestArchive(path, {{"x\\f.bin", 1000, 250, 45000.5, 2}, {"empty", 0, 0}});
        OpenWindow(path);
        Action("Treeview1")->trigger();
        QCOMPARE(Column(3), (QStringList{"1,000", "0"}));
        QCOMPARE(Column(4), (QStringList{"75%", "-"}));
        QCOMPARE(Column(5), (QStringList{"250", "0"}));
        QCOMPARE(Column(6), (QStringList{"2", "1"}));
        QCOMPARE(Column(7), (QStringList{"x/", ""}));
        const QAbstractItemModel* model = List()->model();
        QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Name"));
        QCOMPARE(model->headerData(7, Qt::Horizontal).toString(), QStringLiteral("Path"));
        QCOMPARE(model->index(0, 3).data(Qt::TextAlignmentRole).value<Qt::Alignment>(),
                 Qt::AlignRight | Qt::AlignVCenter);
    }

    void statusTexts_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << 0 << "0 Byte";
        QTest::newRow("1") << 1 << "1 Byte";
        QTest::newRow("2") << 2 << "2 Bytes";
        // The unit changes exactly at 1024, so 1023 is still written out in bytes.
        QTest::newRow("1023") << 1023 << "1,023 Bytes";
        QTest::newRow("1024") << 1024 << "1 Kb";
        // 1.5 Kb becomes 2: the value is rounded to a whole number, not cut off.
        QTest::newRow("1536") << 1536 << "2 Kb";
        QTest::newRow("1048576") << 1048576 << "1 Mb";
    }

    void statusTexts() {
        QFETCH(int, size);
        QFETCH(QString, text);
        const std::string path = ArchivePath("sizes.zyk");
        if (!QFile::exists(QString::fromStdString(path))) {
            std::vector<TTestEntry> entries;
            // Each entry is named after its size, which is how the row to click is found later.
            // The sizes add up to 1,052,162 bytes, just over 1 Mb, so the total reads "1 Mb".
            for (const int s : {0, 1, 2, 1023, 1024, 1536, 1048576})
                entries.push_back({"s" + std::to_string(s), s, s});
            WriteTestArchive(path, entries);
        }
        OpenWindow(path);
        QCOMPARE(StatusText(), QStringLiteral("7 file(s), 1 Mb"));
        const int row =
            static_cast<int>(Column().indexOf(QString::fromStdString("s" + std::to_string(size))));
        QTest::mouseClick(List()->viewport(), Qt::LeftButton, {},
                          List()->visualRect(List()->model()->index(row, 0)).center());
        QCOMPARE(StatusText(), QStringLiteral("selected 1 file(s), ") + text);
    }

    void selectionCommands() {
        const std::string path = ArchivePath("select.zyk");
        WriteTestArchive(path, {{"a", 10, 10}, {"b", 20, 20}, {"c", 30, 30}});
        OpenWindow(path);
        Action("Selectall1")->trigger();
        QCOMPARE(StatusText(), QStringLiteral("selected 3 file(s), 60 Bytes"));
        // Takes "b" out of the full selection, leaving "a" and "c", so that inverting must leave
        // "b" alone with its 20 bytes. The Rows flag covers all columns, so no cell of the row
        // stays selected.
        List()->selectionModel()->select(List()->model()->index(1, 0),
                                         QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
        Action("Invertselection1")->trigger();
        QCOMPARE(StatusText(), QStringLiteral("selected 1 file(s), 20 Bytes"));
        // The selection is captured before IsSelectedIndex() is asked. Nothing is sorted here, so
        // row numbers and entry indexes agree.
        window_->CaptureSelection();
        for (const int index : {0, 2})
            QVERIFY(!window_->IsSelectedIndex(index));
        QVERIFY(window_->IsSelectedIndex(1));
        Action("Selectnone2")->trigger();
        // With nothing selected the text falls back to the totals of the listing.
        QCOMPARE(StatusText(), QStringLiteral("3 file(s), 60 Bytes"));
    }

    void opensTheArchiveNamedOnTheCommandLine() {
        const std::string path = ArchivePath("command.zyk");
        WriteTestArchive(path, {{"given.txt"}});
        window_ = std::make_unique<TMain>();
        // Set before the window is shown, and no Open() call follows: the window opens the first
        // argument by itself. The second must have no effect.
        window_->SetCommandLine({QString::fromStdString(path), QStringLiteral("ignored")});
        window_->show();
        // Runs the event loop until the archive is open, so the test does not depend on the
        // opening happening inside show().
        QTRY_VERIFY(window_->Archiver1.Active());
        QCOMPARE(Column(), QStringList{"given.txt"});
        QCOMPARE(window_->windowTitle(), QStringLiteral("Velmora File Encryption - command.zyk"));
    }

    // Closing asks only when it would stop a running operation.
    void closingAsksNothingWhileIdle() {
        const std::string path = ArchivePath("close.zyk");
        WriteTestArchive(path, {{"a"}});
        OpenWindow(path);
        // Drops whatever opening the archive may have logged, so that an empty log speaks for the
        // closing alone.
        prompt_.Log.clear();
        QVERIFY(window_->close());
        QVERIFY(!window_->Archiver1.Active());
        QVERIFY(prompt_.Log.empty());
        QCOMPARE(window_->windowTitle(), QStringLiteral("Velmora File Encryption"));
    }

    // While an add runs, closing asks; Yes stops the add and closes the window once it has
    // ended.
    void closingDuringAnOperationAsksAndStopsIt() {
        const std::string path = ArchivePath("busy.zyk");
        WriteTestArchive(path, {{"a"}});
        OpenWindow(path);
        const QString big = home_.Path(QStringLiteral("big.bin"));
        QFile file(big);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QByteArray block(1 << 20, '\0');
        // Writes 96 blocks of 1 MiB. Random bytes hardly compress, which keeps the add running
        // long enough for the timer to find it busy.
        for (int i = 0; i < 96; ++i) {
            for (char& c : block)
                c = static_cast<char>(std::rand());
            file.write(block);
        }
        file.close();
        prompt_.Log.clear();
        // Queued in advance, because the question comes up while this function is still inside
        // AddFile().
        prompt_.MessageBoxAnswers = {idYes};
        int asked = 0;
        QTimer closer;
        // AddFile() blocks this function, so the timer can fire during it only because events are
        // handled while it works. The lambda uses locals by reference, and the timer, itself a
        // local, ends with them.
        connect(&closer, &QTimer::timeout, window_.get(), [&] {
            if (!window_->Archiver1.IsBusy() || asked == 1) return;
            // Counted before close(), because the question may let further ticks through, and
            // these must not close a second time.
            ++asked;
            window_->close();
        });
        closer.start(5);
        window_->Archiver1.SetPathStorage(TPathStorage::psNone);
        // The stopped add may end in an exception. Either way of ending is accepted, since the
        // checks below look only at the question and the window.
        try {
            window_->Archiver1.AddFile(big.toStdString());
        } catch (const std::exception&) {
        }
        QCOMPARE(asked, 1);
        // The window may disappear only after the add has unwound, so its closing is awaited.
        QTRY_VERIFY(!window_->isVisible());
        QVERIFY(prompt_.Log.front().find("Do you really want to close?") != std::string::npos);
    }

    void menuHintsShowInTheStatusBar() {
        window_ = std::make_unique<TMain>();
        window_->show();
        QStatusTipEvent hint(QStringLiteral("Create a new archive"));
        // sendEvent() delivers at once and does not take ownership, which is why events on the
        // stack will do.
        QCoreApplication::sendEvent(window_.get(), &hint);
        QCOMPARE(StatusText(), QStringLiteral("Create a new archive"));
        // An empty tip ends the hint and brings back the text for a window with no archive open.
        QStatusTipEvent none{QString()};
        QCoreApplication::sendEvent(window_.get(), &none);
        QCOMPARE(StatusText(),
                 QStringLiteral("Choose \"New\" to create or \"Open\" to open a Velmora archive"));
    }

    // The first comes to the front under its own title: nothing of the second stays on it.
    void aSecondInstanceIsRefusedAndRaisesTheFirst() {
        // Left hidden on purpose of the final check: it can become visible only through the
        // activation request.
        window_ = std::make_unique<TMain>();
        const QString title = window_->windowTitle();
        // The process id keeps test runs going on at the same time from taking each other for the
        // first instance.
        const QString name =
            QStringLiteral("quenvar-test-%1").arg(QCoreApplication::applicationPid());
        TSingleInstance first(name);
        QVERIFY(first.IsFirst());
        QVERIFY(AcceptInstance(first));
        // Connected before the second instance exists, so that its request finds a receiver.
        connect(&first, &TSingleInstance::ActivationRequested, window_.get(),
                &TMain::ActivateFromSecondInstance);

        const TSingleInstance second(name);
        QVERIFY(!second.IsFirst());
        QVERIFY(!AcceptInstance(second));
        QCOMPARE(prompt_.Log.back(), std::string("MessageBox Error: Quenvar is already opened"));
        QTRY_VERIFY(window_->isVisible());
        QCOMPARE(window_->windowTitle(), title);
    }

    void aHundredThousandEntriesAreListedAsIndexes() {
        const std::string path = ArchivePath("large.zyk");
        std::vector<TTestEntry> entries;
        // i % 100 spreads the entries over folders f0 to f99, 1,000 in each: entry 250 becomes
        // "f50\n250.dat".
        for (int i = 0; i < 100000; ++i)
            entries.push_back({"f" + std::to_string(i % 100) + "\\n" + std::to_string(i) + ".dat"});
        WriteTestArchive(path, entries);
        OpenWindow(path);
        Action("Treeview1")->trigger();
        // The cast gives nullptr if the view's model is of another class, such as a sorting proxy
        // put in between.
        const auto* model = qobject_cast<const TFileListModel*>(List()->model());
        QCOMPARE(model->rowCount(), 100000);
        QCOMPARE(model->EntryIndex(99999), 99999);
        // The tree keeps its nodes while hidden, one for each of the 100 folders.
        QCOMPARE(Node({"Root"})->childCount(), 100);
    }
};

// Supplies main() with a QApplication, which widgets need. The .moc include below is required
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
