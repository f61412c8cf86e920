// The archive file type as the program registers it with the desktop at every start.
#include "ArchiveTestSupport.h"

#include "ui/main/FileTypeRegistration.h"
#include "ui/main/ImageLists.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTest>

namespace {

// A missing file reads as an empty string, so the contains() checks below fail on it without a
// separate test for existence.
QString Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// QSaveFile puts the contents in place only on commit(); without that call the path would keep its
// old state.
void Write(const QString& path, const QByteArray& contents) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(contents);
    QVERIFY(file.commit());
}

const QString kInstalledProgram = QStringLiteral("/usr/bin/quenvar");
const QString kBuiltProgram = QStringLiteral("/home/dev/velmora/build/quenvar");

} // namespace

class FileTypeRegistrationTest : public QObject {
    Q_OBJECT

private:
    // One home serves all the tests, unlike a home made anew for each, so init() has to empty its
    // data and system folders.
    TTestHome home_;

    QString MimePath() const { return home_.Path("data/mime/packages/quenvar-zyk.xml"); }
    QString EntryPath() const { return home_.Path("data/applications/quenvar.desktop"); }

    // Paths are relative to a data folder, with the desktop entry first. UserFiles() keeps this
    // order, so the two lists can be compared directly.
    static QStringList Paths(const TFileType& type) {
        QStringList paths{type.DesktopEntry.Path};
        for (const TDataFile& file : type.TypeFiles)
            paths += file.Path;
        return paths;
    }

    // Those of the type's files that are in the user's data folder.
    QStringList UserFiles(const TFileType& type) const {
        QStringList existing = Paths(type);
        existing.removeIf(
            [&](const QString& path) { return !QFileInfo::exists(home_.Path("data/" + path)); });
        return existing;
    }

    // What an installation of the program puts into the system's data folder.
    void Install(const QString& program) {
        // Only the desktop entry is written, not the type files. The tests that expect an
        // installed program to be recognised rest on this entry alone.
        const TDataFile entry = ArchiveFileType(program).DesktopEntry;
        Write(home_.Path("system/" + entry.Path), entry.Contents);
    }

private slots:
    void initTestCase() {
        InitResources();
        // Points the lookup of system data at the test home, so that what is installed on the
        // machine running the test has no influence.
        qputenv("XDG_DATA_DIRS", home_.Path(QStringLiteral("system")).toUtf8());
    }

    void init() {
        QDir(home_.Path(QStringLiteral("data"))).removeRecursively();
        QDir(home_.Path(QStringLiteral("system"))).removeRecursively();
    }

    void writesTheMimeTypeAndTheDesktopEntry() {
        QVERIFY(RegisterfileType(ArchiveFileType(QStringLiteral("/opt/my apps/quenvar")), false));
        const QString mime = Read(MimePath());
        QVERIFY(mime.contains(QStringLiteral("<mime-type type=\"application/x-zyk\">")));
        QVERIFY(mime.contains(QStringLiteral("<glob pattern=\"*.zyk\"/>")));
        QVERIFY(mime.contains(QStringLiteral("<comment>Quenvar File</comment>")));
        // The doubled backslashes put the escapes into the XML as text, not as bytes.
        QVERIFY(mime.contains(QStringLiteral(
            "<match type=\"string\" offset=\"0\" value=\"\\x38\\x12\\x00\\x00\"/>")));
        const QString entry = Read(EntryPath());
        QVERIFY(entry.startsWith(QStringLiteral("[Desktop Entry]\n")));
        QVERIFY(entry.contains(QStringLiteral("\nExec=\"/opt/my apps/quenvar\" %F\n")));
        QVERIFY(entry.contains(QStringLiteral("\nMimeType=application/x-zyk;\n")));
        QVERIFY(entry.contains(QStringLiteral("\nIcon=quenvar\n")));
        QVERIFY(QFileInfo::exists(home_.Path("data/icons/hicolor/scalable/apps/quenvar.svg")));
    }

    void anInstalledProgramWritesNothingForTheUser() {
        Install(kInstalledProgram);
        const TFileType type = ArchiveFileType(kInstalledProgram);
        // The result tells whether anything in the user's folder changed: false here, but true in
        // the next test, where files are removed.
        QVERIFY(!RegisterfileType(type, false));
        QCOMPARE(UserFiles(type), QStringList());
    }

    void anInstalledProgramRemovesWhatAnEarlierStartWrote() {
        // No system entry exists yet, so this writes the user's files. They name the built
        // program, and the installed one still removes them.
        RegisterfileType(ArchiveFileType(kBuiltProgram), false);
        Install(kInstalledProgram);
        const TFileType type = ArchiveFileType(kInstalledProgram);
        QVERIFY(RegisterfileType(type, false));
        QCOMPARE(UserFiles(type), QStringList());
    }

    void anInstalledProgramKeepsFilesTheUserChanged() {
        const TFileType type = ArchiveFileType(kInstalledProgram);
        // One added line makes the entry differ from what the program would write, which is enough
        // for it to be kept.
        const QByteArray entry = type.DesktopEntry.Contents + "NoDisplay=true\n";
        Write(EntryPath(), entry);
        Write(MimePath(), "<mime-info/>\n");
        Install(kInstalledProgram);
        QVERIFY(!RegisterfileType(type, false));
        QCOMPARE(Read(EntryPath()).toUtf8(), entry);
        QCOMPARE(Read(MimePath()), QStringLiteral("<mime-info/>\n"));
    }

    void aProgramBesideTheInstalledOneRegistersItself() {
        Install(kInstalledProgram);
        const TFileType type = ArchiveFileType(kBuiltProgram);
        QVERIFY(RegisterfileType(type, false));
        // Equal lists mean that the whole set was written, the entry and each type file, although
        // another copy is installed.
        QCOMPARE(UserFiles(type), Paths(type));
        QVERIFY(Read(EntryPath()).contains("\nExec=\"" + kBuiltProgram + "\" %F\n"));
    }

    void writesNothingWhenEverythingIsInPlace() {
        const TFileType type = ArchiveFileType(QStringLiteral("/usr/bin/quenvar"));
        RegisterfileType(type, false);
        const QDateTime written = QFileInfo(EntryPath()).lastModified();
        // The second argument differs from the first call, yet nothing is rewritten, since the
        // contents already match.
        QVERIFY(!RegisterfileType(type, true));
        QCOMPARE(QFileInfo(EntryPath()).lastModified(), written);
    }

    void quotesAProgramPathForTheExecKey() {
        // Two layers of escaping meet here. Quoting for Exec puts a backslash before the quote and
        // the dollar sign, and the entry's string format then doubles that backslash, so $c is
        // stored with two backslashes before it. The percent sign is doubled because a single one
        // would start a field code such as %F.
        RegisterfileType(ArchiveFileType(QStringLiteral("/a \"b\"/$c%d/quenvar")), false);
        QVERIFY(
            Read(EntryPath())
                .contains(QStringLiteral("\nExec=\"/a \\\\\"b\\\\\"/\\\\$c%%d/quenvar\" %F\n")));
    }
};

QTEST_MAIN(FileTypeRegistrationTest)
#include "FileTypeRegistrationTest.moc"
