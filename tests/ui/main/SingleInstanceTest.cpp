// One instance per user: what a later start hands to the first, and where they meet.
#include "ui/main/SingleInstance.h"

#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

class SingleInstanceTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir runtime_;
    QString Name() const {
        return QStringLiteral("quenvar-test-%1").arg(QCoreApplication::applicationPid());
    }

private slots:
    void init() {
        QVERIFY(runtime_.isValid());
        ::chmod(QFile::encodeName(runtime_.path()).constData(), 0700);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime_.path()));
    }

    // A later start with an archive hands it over and ends quietly; one without only
    // brings the first forward.
    void aLaterStartHandsItsArchiveToTheFirst() {
        TSingleInstance first(Name());
        QVERIFY(first.IsFirst());
        QSignalSpy opened(&first, &TSingleInstance::OpenRequested);
        QSignalSpy activated(&first, &TSingleInstance::ActivationRequested);
        // The later start is another process; here another thread, waiting for the first
        // to answer from its event loop.
        std::atomic<bool> handed = false;
        std::unique_ptr<QThread> second(QThread::create([&] {
            const TSingleInstance later(Name(), QStringLiteral("/data/second one.zyk"));
            handed = !later.IsFirst() && later.Handed();
        }));
        second->start();
        QTRY_COMPARE(opened.size(), 1);
        QCOMPARE(opened.first().first().toString(), QStringLiteral("/data/second one.zyk"));
        QTRY_VERIFY(second->isFinished());
        QVERIFY(handed);

        const TSingleInstance third(Name());
        QVERIFY(!third.IsFirst());
        QVERIFY(!third.Handed());
        QTRY_COMPARE(activated.size(), 1);
        QCOMPARE(opened.size(), 1);
    }

    // Lock and socket side by side in the session's runtime folder.
    void lockAndSocketShareThePrivateFolder() {
        const TSingleInstance first(Name());
        QVERIFY(first.IsFirst());
        QCOMPARE(TSingleInstance::Folder(), runtime_.path());
        QVERIFY(QFileInfo::exists(runtime_.filePath(Name() + QStringLiteral(".lock"))));
        QVERIFY(QFileInfo::exists(runtime_.filePath(Name() + QStringLiteral(".socket"))));
    }

    // A runtime folder others may enter is not used; the temporary folder's one of our
    // own is, and one that is not ours alone is refused.
    void onlyAFolderOfTheUserAloneIsUsed() {
        ::chmod(QFile::encodeName(runtime_.path()).constData(), 0755);
        const QTemporaryDir temporary;
        qputenv("TMPDIR", QFile::encodeName(temporary.path()));
        const QString own = temporary.path() + QStringLiteral("/quenvar-%1").arg(::getuid());
        QCOMPARE(TSingleInstance::Folder(), own);
        QCOMPARE(QFileInfo(own).permissions() & (QFile::ReadOther | QFile::ReadGroup),
                 QFileDevice::Permissions());
        ::chmod(QFile::encodeName(own).constData(), 0777);
        QCOMPARE(TSingleInstance::Folder(), QString());
        // Then this instance runs on its own rather than meet others in the open.
        QVERIFY(TSingleInstance(Name()).IsFirst());
        qunsetenv("TMPDIR");
    }
};

QTEST_MAIN(SingleInstanceTest)
#include "SingleInstanceTest.moc"
