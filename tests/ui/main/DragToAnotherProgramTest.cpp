// Entries dragged out of the real main window onto a window of another program, over the X
// server's drag protocol: that program asks for the files only once the drop is done, after
// the window's drag loop has ended, and gets them complete. Runs under Xvfb (the platform
// must be xcb); elsewhere it is skipped.
#include "ArchiveTestSupport.h"
#include "ScriptedMainSupport.h"

#include "engine/ScriptedPrompt.h"

#include <QGuiApplication>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QWindow>

#include <memory>

class DragToAnotherProgramTest : public QObject {
    Q_OBJECT

private:
    TTestHome home_;
    TScriptedPrompt prompt_;
    std::unique_ptr<TPromptGuard> promptGuard_;

private slots:
    void initTestCase() {
        if (QGuiApplication::platformName() != QStringLiteral("xcb"))
            QSKIP("needs the X server's drag protocol (xcb under Xvfb)");
        promptGuard_ = std::make_unique<TPromptGuard>(prompt_);
    }

    void theOtherProgramGetsCompleteCopiesWithTheirFolders() {
        auto window = NewScriptedMain();
        const std::string path = home_.Path(QStringLiteral("x11.zyk")).toStdString();
        WriteTestArchive(path, {{"one\\same.txt", 5, 0, 45000.5, 1, true},
                                {"two\\same.txt", 9, 0, 45000.5, 1, true},
                                {"other.txt", 4, 0, 45000.5, 1, true},
                                {"big.bin", 400000, 0, 45000.5, 1, true}});
        window->Archiver1.SetFileName(path);
        window->Archiver1.Open();
        window->SetTreeVisible(false);
        window->move(0, 0);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));

        QProcess target;
        target.start(QStringLiteral(DROP_TARGET_PROGRAM), {});
        QVERIFY(target.waitForStarted());
        QString output;
        QTRY_VERIFY_WITH_TIMEOUT(
            (output += QString::fromUtf8(target.readAllStandardOutput())).contains("ready"), 10000);

        SelectRows(
            *window->findChild<QTreeView*>(QStringLiteral("lbFiles")),
            {QStringLiteral("same.txt"), QStringLiteral("other.txt"), QStringLiteral("big.bin")});
        // The pointer moves in the screen's coordinates, onto the other program's window.
        window->DropTarget = [&window](QDrag& drag) {
            QTimer::singleShot(100, window.get(), [&window] {
                QWindow* handle = window->windowHandle();
                const QPoint over(730, 70);
                QTest::mouseMove(handle, handle->mapFromGlobal(over - QPoint(5, 5)));
                QTest::qWait(200);
                QTest::mouseMove(handle, handle->mapFromGlobal(over));
                QTest::qWait(300);
                QTest::mouseRelease(handle, Qt::LeftButton, {}, handle->mapFromGlobal(over));
            });
            return drag.exec(Qt::CopyAction);
        };
        window->StartDrag();
        // The window's event loop answers the other program's request for the data.
        QTRY_VERIFY_WITH_TIMEOUT(target.state() == QProcess::NotRunning, 20000);
        output += QString::fromUtf8(target.readAllStandardOutput());
        QStringList files = output.split(u'\n', Qt::SkipEmptyParts).filter(QStringLiteral("file "));
        files.sort();
        QCOMPARE(files, (QStringList{"file big.bin 400000", "file one/same.txt 5",
                                     "file other.txt 4", "file two/same.txt 9"}));
        QVERIFY(output.contains(QStringLiteral("done")));
        QVERIFY(prompt_.Log.empty());
    }
};

QTEST_MAIN(DragToAnotherProgramTest)
#include "DragToAnotherProgramTest.moc"
