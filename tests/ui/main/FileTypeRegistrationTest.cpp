// The archive file type as the program registers it with the desktop at every start.
#include "ArchiveTestSupport.h"

#include "ui/main/FileTypeRegistration.h"
#include "ui/main/ImageLists.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>

namespace {

QString Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

class FileTypeRegistrationTest : public QObject {
    Q_OBJECT

private:
    TTestHome home_;

    QString MimePath() const { return home_.Path("data/mime/packages/quenvar-zyk.xml"); }
    QString EntryPath() const { return home_.Path("data/applications/quenvar.desktop"); }

private slots:
    void initTestCase() { InitResources(); }

    void writesTheMimeTypeAndTheDesktopEntry() {
        QVERIFY(RegisterfileType(ArchiveFileType(QStringLiteral("/opt/my apps/quenvar")), false));
        const QString mime = Read(MimePath());
        QVERIFY(mime.contains(QStringLiteral("<mime-type type=\"application/x-zyk\">")));
        QVERIFY(mime.contains(QStringLiteral("<glob pattern=\"*.zyk\"/>")));
        QVERIFY(mime.contains(QStringLiteral("<comment>Quenvar File</comment>")));
        QVERIFY(mime.contains(QStringLiteral(
            "<match type=\"string\" offset=\"0\" value=\"\\x38\\x12\\x00\\x00\"/>")));
        const QString entry = Read(EntryPath());
        QVERIFY(entry.startsWith(QStringLiteral("[Desktop Entry]\n")));
        QVERIFY(entry.contains(QStringLiteral("\nExec=\"/opt/my apps/quenvar\" %f\n")));
        QVERIFY(entry.contains(QStringLiteral("\nMimeType=application/x-zyk;\n")));
        QVERIFY(QFileInfo::exists(home_.Path("data/icons/hicolor/scalable/apps/quenvar.svg")));
    }

    void writesNothingWhenEverythingIsInPlace() {
        const TFileType type = ArchiveFileType(QStringLiteral("/usr/bin/quenvar"));
        RegisterfileType(type, false);
        const QDateTime written = QFileInfo(EntryPath()).lastModified();
        QVERIFY(!RegisterfileType(type, true));
        QCOMPARE(QFileInfo(EntryPath()).lastModified(), written);
    }

    void quotesAProgramPathForTheExecKey() {
        RegisterfileType(ArchiveFileType(QStringLiteral("/a \"b\"/$c%d/quenvar")), false);
        QVERIFY(
            Read(EntryPath())
                .contains(QStringLiteral("\nExec=\"/a \\\\\"b\\\\\"/\\\\$c%%d/quenvar\" %f\n")));
    }
};

QTEST_MAIN(FileTypeRegistrationTest)
#include "FileTypeRegistrationTest.moc"
