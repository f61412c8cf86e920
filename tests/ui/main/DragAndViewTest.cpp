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
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QTreeView>
#include <QUrl>

#include <memory>

namespace {

constexpr std::int32_t kReadOnly = 0x01;

TTestEntry Stored(const char* name, std::int32_t size, std::int32_t attributes = 0x20) {
    TTestEntry entry{name, size, 0, 45000.5, 1, true};
    entry.Attributes = attributes;
    return entry;
}

} // namespace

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

    // Two entries of one file name make one copy, made only when the target asks; the entry
    // extracted last wins, and the copy goes when the archive closes.
    void dragMakesTheCopiesWhenTheTargetDrops() {
        OpenWritten("drag.zyk", {Stored("one\\same.txt", 5), Stored("two\\same.txt", 9),
                                 Stored("other.txt", 4)});
        Select({QStringLiteral("same.txt")});
        QList<QUrl> urls;
        window_->DropTarget = [&urls](QDrag& drag) {
            urls = drag.mimeData()->urls();
            return Qt::CopyAction;
        };
        window_->StartDrag();
        QCOMPARE(urls.size(), 1);
        const QFileInfo copy(urls.front().toLocalFile());
        QCOMPARE(copy.fileName(), QStringLiteral("same.txt"));
        QCOMPARE(copy.size(), 9);
        QCOMPARE(QDir(copy.absolutePath()).entryList(QDir::Files).size(), 1);
        QVERIFY(window_->Archiver1.Options().Contains(TOption::oRestorePath));

        window_->Archiver1.Close();
        QVERIFY(!QFileInfo::exists(copy.filePath()));
    }

    void cancelledDragExtractsNothing() {
        OpenWritten("cancel.zyk", {Stored("a.txt", 5), Stored("b.txt", 5)});
        Select({QStringLiteral("a.txt"), QStringLiteral("b.txt")});
        QStringList offered;
        bool offersUrls = false;
        window_->DropTarget = [&](QDrag& drag) {
            // Only the formats are looked at; the data is never asked for.
            offersUrls = drag.mimeData()->hasFormat(QStringLiteral("text/uri-list"));
            offered = static_cast<const TDropSource*>(drag.mimeData())->Paths();
            return Qt::IgnoreAction;
        };
        window_->StartDrag();
        QVERIFY(offersUrls);
        QCOMPARE(offered.size(), 2);
        for (const QString& path : offered)
            QVERIFY(!QFileInfo::exists(path));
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
        const QString script = home_.Path(QStringLiteral("viewer.sh"));
        WriteFile(script, "#!/bin/sh\nsleep 1\ncp \"$1\" '" + received.toUtf8() + "'\n");
        QFile::setPermissions(script, QFile::permissions(script) | QFileDevice::ExeOwner);
        WriteFile(home_.Path(QStringLiteral("data/applications/test-viewer.desktop")),
                  "[Desktop Entry]\nType=Application\nName=Test Viewer\nExec=" + script.toUtf8() +
                      " %f\n");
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

        Select({QStringLiteral("blob.dat")});
        emit List()->doubleClicked(List()->currentIndex());
        QCOMPARE(prompt_.Log.size(), std::size_t{1});
        QVERIFY(QString::fromStdString(prompt_.Log.front())
                    .contains(QStringLiteral("Could not find associated program for")));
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
        QVERIFY(prompt_.Log.empty());

        QTest::keyPress(List(), Qt::Key_Return);
        QTest::keyRelease(List(), Qt::Key_Return);
        QCOMPARE(prompt_.Log.size(), std::size_t{1});
        QVERIFY(QString::fromStdString(prompt_.Log.front())
                    .contains(QStringLiteral("Could not find associated program for")));
        // A held key repeats its press: the message would come back without end.
        QKeyEvent repeated(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(List(), &repeated);
        QCOMPARE(prompt_.Log.size(), std::size_t{1});
    }
};

QTEST_MAIN(DragAndViewTest)
#include "DragAndViewTest.moc"
