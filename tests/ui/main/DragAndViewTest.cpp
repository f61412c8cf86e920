// Files dropped on the real main window, entries dragged out of its list, and stored files
// viewed with the internal viewer or the desktop's program for their type.
#include "ArchiveTestSupport.h"
#include "ScriptedMainSupport.h"

#include "engine/ScriptedPrompt.h"
#include "ui/dialogs/AddDropedFiles.h"
#include "ui/main/DropSource.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDirIterator>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QTreeView>
#include <QUrl>
#include <QWindow>

#include <memory>

namespace {

constexpr std::int32_t kReadOnly = 0x01;

TTestEntry Stored(const char* name, std::int32_t size, std::int32_t attributes = 0x20) {
    TTestEntry entry{name, size, 0, 45000.5, 1, true};
    entry.Attributes = attributes;
    return entry;
}

} // namespace

// A window of the test that takes dropped files as a file manager does: while the drop is
// answered it reads what each URL names, a file or a folder, and notes the sizes.
class TDropTarget : public QWidget {
public:
    TDropTarget() {
        setAcceptDrops(true);
        setGeometry(680, 20, 100, 100);
    }
    QList<QUrl> Urls;
    QMap<QString, qint64> Received; // path below the dropped item's folder: size
    QStringList Folders;            // the same for folders

protected:
    void dragEnterEvent(QDragEnterEvent* event) override {
        if (event->mimeData()->hasUrls()) event->acceptProposedAction();
    }
    void dragMoveEvent(QDragMoveEvent* event) override { event->acceptProposedAction(); }
    void dropEvent(QDropEvent* event) override {
        Urls = event->mimeData()->urls();
        for (const QUrl& url : std::as_const(Urls)) {
            const QFileInfo item(url.toLocalFile());
            const QDir base = item.dir();
            if (item.isFile()) Received.insert(base.relativeFilePath(item.filePath()), item.size());
            if (item.isDir()) Folders << base.relativeFilePath(item.filePath());
            QDirIterator inside(item.filePath(), QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot,
                                QDirIterator::Subdirectories);
            while (inside.hasNext()) {
                const QFileInfo file(inside.next());
                if (file.isDir())
                    Folders << base.relativeFilePath(file.filePath());
                else
                    Received.insert(base.relativeFilePath(file.filePath()), file.size());
            }
        }
        event->acceptProposedAction();
    }
};

class DragAndViewTest : public QObject {
    Q_OBJECT

private:
    TTestHome home_;
    TScriptedPrompt prompt_;
    std::unique_ptr<TPromptGuard> promptGuard_;
    std::unique_ptr<TScriptedMain> window_;

    QTreeView* List() const { return window_->findChild<QTreeView*>(QStringLiteral("lbFiles")); }

    QStringList EntryNames() {
        QStringList names;
        for (int i = 0; i < window_->Archiver1.FileCount(); ++i)
            names << QString::fromStdString(window_->Archiver1.FileEntries(i).FileEntry.Name)
                         .section(u'\\', -1);
        return names;
    }

    void OpenWritten(const char* name, const std::vector<TTestEntry>& entries) {
        const std::string path = home_.Path(QString::fromLatin1(name)).toStdString();
        WriteTestArchive(path, entries);
        window_->Archiver1.SetFileName(path);
        window_->Archiver1.Open();
        window_->SetTreeVisible(false);
    }

    void Select(const QStringList& names) { SelectRows(*List(), names); }

    // A program that copies the file it is given to `received`, after `first` (shell lines).
    QByteArray CopyingProgram(const char* name, const QString& received,
                              const QByteArray& first = {}) {
        const QString script = home_.Path(QString::fromLatin1(name));
        WriteFile(script, "#!/bin/sh\n" + first + "cp \"$1\" '" + received.toUtf8() + "'\n");
        QFile::setPermissions(script, QFile::permissions(script) | QFileDevice::ExeOwner);
        return script.toUtf8();
    }

    void WriteDesktopEntry(const char* id, const char* name, const char* types,
                           const QByteArray& exec) {
        WriteFile(home_.Path(QStringLiteral("data/applications/") + QString::fromLatin1(id)),
                  QByteArray("[Desktop Entry]\nType=Application\nName=") + name +
                      "\nMimeType=" + types + "\nExec=" + exec + " %f\n");
    }

    // Drags the named rows out with the platform's own drag, moves the mouse over the
    // target and drops there (or presses Escape instead).
    Qt::DropAction DragOnto(TDropTarget& target, const QStringList& names, bool drop = true) {
        window_->move(0, 0);
        window_->show();
        target.show();
        if (!QTest::qWaitForWindowExposed(window_.get()) || !QTest::qWaitForWindowExposed(&target))
            return Qt::IgnoreAction;
        Select(names);
        Qt::DropAction result = Qt::IgnoreAction;
        window_->DropTarget = [&](QDrag& drag) {
            QTimer::singleShot(50, &target, [&target, drop] {
                QWindow* window = target.windowHandle();
                const QPoint middle = target.rect().center();
                QTest::mouseMove(window, middle - QPoint(5, 5));
                QTest::mouseMove(window, middle);
                if (drop)
                    QTest::mouseRelease(window, Qt::LeftButton, {}, middle);
                else
                    QTest::keyClick(window, Qt::Key_Escape);
            });
            result = drag.exec(Qt::CopyAction);
            return result;
        };
        window_->StartDrag();
        return result;
    }

    // What the text viewer showed, or a null string when it was not shown.
    QString ViewWithInternalViewer() {
        window_->Answers[QStringLiteral("View")] = [](QDialog& dialog) {
            Child<QAbstractButton>(dialog, "rbInternal")->click();
            return int(QDialog::Accepted);
        };
        QString shown;
        window_->Answers[QStringLiteral("TextViewer")] = [&shown](QDialog& dialog) {
            shown = Child<QTextEdit>(dialog, "RichEdit1")->toPlainText();
            return int(QDialog::Accepted);
        };
        window_->findChild<QAction*>(QStringLiteral("View1"))->trigger();
        return shown;
    }

private slots:
    void initTestCase() { promptGuard_ = std::make_unique<TPromptGuard>(prompt_); }

    void init() { window_ = NewScriptedMain(); }

    void cleanup() {
        window_.reset();
        prompt_.Log.clear();
    }

    // The dialog lists the paths in drop order; the folder's files pass through its mask.
    void dropsFilesAndAFolderInOrder() {
        const QString drop = home_.Path(QStringLiteral("drop"));
        QStringList paths;
        for (const char* name : {"c.txt", "a.doc", "b.txt"}) {
            paths << drop + u'/' + QString::fromLatin1(name);
            WriteFile(paths.last());
        }
        paths << drop + QStringLiteral("/folder");
        WriteFile(paths.last() + QStringLiteral("/inner.txt"));
        WriteFile(paths.last() + QStringLiteral("/inner.bak"));
        OpenWritten("dropped.zyk", {});
        QStringList listed;
        window_->Answers[QStringLiteral("AddDropedFiles")] = [&listed](QDialog& dialog) {
            listed = static_cast<TAddDropedFiles&>(dialog).DroppedPaths();
            Child<QLineEdit>(dialog, "edName")->setText(QStringLiteral("*.txt"));
            return int(QDialog::Accepted);
        };
        window_->DropFiles(paths);
        QCOMPARE(listed, paths);
        QCOMPARE(EntryNames(), (QStringList{"c.txt", "a.doc", "b.txt", "inner.txt"}));
    }

    void dropWithNoArchiveOpenOpensTheFirstArchive() {
        const QString archive = home_.Path(QStringLiteral("Upper.ZYK"));
        WriteTestArchive(archive.toStdString(), {Stored("x.txt", 3)});
        const QString text = home_.Path(QStringLiteral("plain.txt"));
        WriteFile(text);
        window_->DropFiles({text});
        QCOMPARE(prompt_.Log.size(), std::size_t{1});
        QVERIFY(QString::fromStdString(prompt_.Log.front())
                    .contains(QStringLiteral("You must first open or create an archive.")));
        window_->DropFiles({text, archive});
        QVERIFY(window_->Archiver1.Active());
        QCOMPARE(QString::fromStdString(window_->Archiver1.FileName()), archive);
    }

    // Dragged out onto a real window of the test: the copies are complete when the target
    // reads them; entries of one file name from different folders come with their folders.
    // The copies go when the archive closes.
    void dragDeliversCompleteCopiesToARealTarget() {
        OpenWritten("drag.zyk", {Stored("one\\same.txt", 5), Stored("two\\same.txt", 9),
                                 Stored("other.txt", 4), Stored("big.bin", 300000)});
        TDropTarget target;
        QCOMPARE(DragOnto(target, {"same.txt", "other.txt"}), Qt::CopyAction);
        QCOMPARE(target.Received, (QMap<QString, qint64>{{QStringLiteral("one/same.txt"), 5},
                                                         {QStringLiteral("two/same.txt"), 9},
                                                         {QStringLiteral("other.txt"), 4}}));
        QCOMPARE(target.Urls.size(), 3);
        QVERIFY(window_->Archiver1.Options().Contains(TOption::oRestorePath));

        TDropTarget second;
        QCOMPARE(DragOnto(second, {"big.bin"}), Qt::CopyAction);
        QCOMPARE(second.Received,
                 (QMap<QString, qint64>{{QStringLiteral("big.bin"), qint64(300000)}}));
        QVERIFY(prompt_.Log.empty());

        window_->Archiver1.Close();
        for (const QUrl& url : target.Urls + second.Urls)
            QVERIFY(!QFileInfo::exists(url.toLocalFile()));
    }

    // A dragged folder entry comes as its folder, not as the folder of the whole drag.
    void aDraggedFolderEntryComesAsItsFolder() {
        const QString source = home_.Path(QStringLiteral("tree"));
        QVERIFY(QDir().mkpath(source + QStringLiteral("/docs/empty")));
        WriteFile(source + QStringLiteral("/docs/a.txt"), "abc");
        OpenWritten("folders.zyk", {Stored("other.txt", 4)});
        window_->Archiver1.SetOptions(window_->Archiver1.Options() + TOption::oShowEmptyFolders +
                                      TOption::oStoreEmptyFolders + TOption::oRecurseFolders);
        window_->Archiver1.SetPathStorage(TPathStorage::psRelative);
        window_->Archiver1.SetFilter("*.*");
        window_->Archiver1.AddDirectory(source.toStdString());
        // Read again, so that the list shows the folder entry too.
        window_->Archiver1.Close();
        window_->Archiver1.SetFileName(home_.Path(QStringLiteral("folders.zyk")).toStdString());
        window_->Archiver1.Open();
        TDropTarget target;
        QCOMPARE(DragOnto(target, {QStringLiteral("."), QStringLiteral("other.txt")}),
                 Qt::CopyAction);
        QCOMPARE(target.Received, (QMap<QString, qint64>{{QStringLiteral("other.txt"), 4}}));
        target.Folders.sort();
        QCOMPARE(target.Folders, (QStringList{"docs", "docs/empty"}));
    }

    // The desktop's drag protocol lets a target ask for the data after the drag loop has
    // ended: the copies are made then, as complete as ever.
    void aTargetThatAsksLateStillGetsTheCopies() {
        OpenWritten("late.zyk", {Stored("a.txt", 3), Stored("b.txt", 6)});
        Select({QStringLiteral("a.txt"), QStringLiteral("b.txt")});
        QPointer<QMimeData> data;
        window_->DropTarget = [&data](QDrag& drag) {
            data = drag.mimeData();
            return Qt::CopyAction;
        };
        window_->StartDrag();
        QVERIFY(data);
        const QList<QUrl> urls = data->urls();
        QCOMPARE(urls.size(), 2);
        QCOMPARE(QFileInfo(urls.at(0).toLocalFile()).size(), 3);
        QCOMPARE(QFileInfo(urls.at(1).toLocalFile()).size(), 6);
    }

    void cancelledDragExtractsNothing() {
        OpenWritten("cancel.zyk", {Stored("a.txt", 5), Stored("b.txt", 5)});
        Select({QStringLiteral("a.txt"), QStringLiteral("b.txt")});
        bool offersUrls = false;
        bool made = true;
        window_->DropTarget = [&](QDrag& drag) {
            // Only the formats are looked at; the data is never asked for.
            offersUrls = drag.mimeData()->hasFormat(QStringLiteral("text/uri-list"));
            made = static_cast<const TDropSource*>(drag.mimeData())->CopiesMade();
            return Qt::IgnoreAction;
        };
        window_->StartDrag();
        QVERIFY(offersUrls);
        QVERIFY(!made);

        // A real target where the drag is cancelled gets nothing either.
        TDropTarget target;
        QCOMPARE(DragOnto(target, {"a.txt"}, false), Qt::IgnoreAction);
        QVERIFY(target.Urls.isEmpty());
    }

    void viewsWithTheInternalViewerAndDeletesTheCopy() {
        OpenWritten("view.zyk", {Stored("notes.txt", 6)});
        Select({QStringLiteral("notes.txt")});
        QCOMPARE(ViewWithInternalViewer(), QStringLiteral("aaaaaa"));
        QVERIFY(window_->Shown.contains(QStringLiteral("TextViewer")));

        window_->Shown.clear();
        window_->Answers.remove(QStringLiteral("View")); // the view dialog cancelled
        window_->findChild<QAction*>(QStringLiteral("View1"))->trigger();
        QCOMPARE(window_->Shown, QStringList{QStringLiteral("View")});
        QVERIFY(prompt_.Log.empty());
    }

    void aReadOnlyFileIsViewedTwice() {
        OpenWritten("readonly.zyk", {Stored("locked.txt", 3, 0x20 | kReadOnly)});
        Select({QStringLiteral("locked.txt")});
        QCOMPARE(ViewWithInternalViewer(), QStringLiteral("aaa"));
        QCOMPARE(ViewWithInternalViewer(), QStringLiteral("aaa"));
        QVERIFY(prompt_.Log.empty());
    }

    // A link is viewed as the text of its target; the attribute column shows what is stored.
    void viewsALinksTargetAndShowsModes() {
        constexpr std::int32_t kLink = static_cast<std::int32_t>((0120777u << 16) | 0x20u);
        OpenWritten("link.zyk", {Stored("link", 6, kLink), Stored("plain.txt", 2)});
        const QAbstractItemModel* model = List()->model();
        QCOMPARE(model->index(0, 8).data().toString(), QStringLiteral("lrwxrwxrwx"));
        QCOMPARE(model->index(1, 8).data().toString(), QStringLiteral("----A"));
        Select({QStringLiteral("link")});
        QCOMPARE(ViewWithInternalViewer(), QStringLiteral("aaaaaa"));
        QVERIFY(prompt_.Log.empty());
    }

    // The desktop's default program for the type gets the copy and is waited for.
    void viewsWithTheDesktopsProgram() {
        const QString received = home_.Path(QStringLiteral("received.txt"));
        WriteDesktopEntry("test-viewer.desktop", "Test Viewer", "",
                          CopyingProgram("viewer.sh", received, "sleep 1\n"));
        WriteFile(home_.Path(QStringLiteral("config/mimeapps.list")),
                  "[Default Applications]\ntext/plain=test-viewer.desktop\n");
        OpenWritten("desktop.zyk", {Stored("doc.txt", 4)});
        // Binary bytes of no known type: no program is the default for them.
        const QString blob = home_.Path(QStringLiteral("blob.dat"));
        WriteFile(blob, QByteArray("\x00\x01\x02\xff\xfe", 5));
        window_->Archiver1.SetPathStorage(TPathStorage::psNone);
        window_->Archiver1.AddFile(blob.toStdString());
        Select({QStringLiteral("doc.txt")});
        // While the program runs the window stays live and refuses commands.
        QTimer::singleShot(100, window_.get(), [this] {
            window_->findChild<QAction*>(QStringLiteral("Add1"))->trigger();
        });
        emit List()->doubleClicked(List()->currentIndex());
        QCOMPARE(prompt_.Log.size(), std::size_t{1});
        QVERIFY(
            QString::fromStdString(prompt_.Log.front()).contains(QStringLiteral("Terminate it")));
        prompt_.Log.clear();
        QFile copy(received);
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), QByteArray("aaaa"));

        // Without a program for the type the user is asked which one.
        Select({QStringLiteral("blob.dat")});
        window_->Shown.clear();
        emit List()->doubleClicked(List()->currentIndex());
        QCOMPARE(window_->Shown, QStringList{QStringLiteral("OpenWith")});
        QVERIFY(prompt_.Log.empty());
    }

    // "Open with..." lists the desktop's programs for the type (the default one first) and
    // the internal viewer; the one chosen gets the copy.
    void opensWithAProgramChosenFromThoseForTheType() {
        const QString received = home_.Path(QStringLiteral("edited.txt"));
        WriteDesktopEntry("standard-viewer.desktop", "Standard Viewer", "text/plain;", "/bin/true");
        WriteDesktopEntry("zz-editor.desktop", "Plain Editor", "text/x-csrc;text/plain;",
                          CopyingProgram("editor.sh", received));
        WriteDesktopEntry("picture-viewer.desktop", "Picture Viewer", "image/png;", "/bin/true");
        WriteFile(home_.Path(QStringLiteral("config/mimeapps.list")),
                  "[Default Applications]\ntext/plain=standard-viewer.desktop\n");
        OpenWritten("openwith.zyk", {Stored("README.txt", 5)});
        Select({QStringLiteral("README.txt")});
        QAction* openWith = window_->findChild<QAction*>(QStringLiteral("OpenWith1"));
        QVERIFY(openWith->isEnabled());
        QVERIFY(
            window_->findChild<QMenu*>(QStringLiteral("Action1"))->actions().contains(openWith));
        QStringList offered;
        const auto choose = [&offered](const QString& program) {
            return [&offered, program](QDialog& dialog) {
                auto* list = Child<QListWidget>(dialog, "lbPrograms");
                offered.clear();
                for (int row = 0; row < list->count(); ++row)
                    offered << list->item(row)->text();
                list->setCurrentRow(int(offered.indexOf(program)));
                return int(QDialog::Accepted);
            };
        };
        window_->Answers[QStringLiteral("OpenWith")] = choose(QStringLiteral("Plain Editor"));
        openWith->trigger();
        QCOMPARE(offered, (QStringList{"Standard Viewer", "Plain Editor", "Internal text viewer"}));
        QFile copy(received);
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), QByteArray("aaaaa"));

        QString shown;
        window_->Answers[QStringLiteral("OpenWith")] =
            choose(QStringLiteral("Internal text viewer"));
        window_->Answers[QStringLiteral("TextViewer")] = [&shown](QDialog& dialog) {
            shown = Child<QTextEdit>(dialog, "RichEdit1")->toPlainText();
            return int(QDialog::Accepted);
        };
        openWith->trigger();
        QCOMPARE(shown, QStringLiteral("aaaaa"));
        QVERIFY(prompt_.Log.empty());
    }

    // The release of an Enter that closed a dialog reaches the list: it must not view the
    // entry; a press made on the list does, once per press.
    void enterViewsOnTheListsOwnPressOnly() {
        OpenWritten("enter.zyk", {});
        // Binary bytes of no known type: viewing ends in the message about no program.
        const QString blob = home_.Path(QStringLiteral("blob.dat"));
        WriteFile(blob, QByteArray("\x00\x01\x02\xff\xfe", 5));
        window_->Archiver1.SetPathStorage(TPathStorage::psNone);
        window_->Archiver1.AddFile(blob.toStdString());
        Select({QStringLiteral("blob.dat")});
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        List()->setFocus();
        QTest::keyRelease(List(), Qt::Key_Return);
        QTest::keyRelease(List(), Qt::Key_Enter, Qt::KeypadModifier);
        QVERIFY(window_->Shown.isEmpty());

        QTest::keyPress(List(), Qt::Key_Return);
        QTest::keyRelease(List(), Qt::Key_Return);
        QCOMPARE(window_->Shown, QStringList{QStringLiteral("OpenWith")});
        // A held key repeats its press: the question would come back without end.
        QKeyEvent repeated(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(List(), &repeated);
        QCOMPARE(window_->Shown, QStringList{QStringLiteral("OpenWith")});
    }
};

QTEST_MAIN(DragAndViewTest)
#include "DragAndViewTest.moc"
