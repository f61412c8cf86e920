// The command built from a desktop entry's Exec value for one file.
#include "ui/main/DesktopAssociation.h"

#include <QTest>

// Runs ExecCommandFor on a table of Exec values and compares the returned argument list, program
// first, with the expected one. The file's path holds a space, so a result that split it into two
// arguments would fail.
class DesktopAssociationTest : public QObject {
    Q_OBJECT

private slots:
    void execCommand_data() {
        QTest::addColumn<QString>("exec");
        QTest::addColumn<QStringList>("command");
        // Must stay equal to the path literal in execCommand, which is the one ExecCommandFor
        // receives.
        const QString f = QStringLiteral("/tmp/a b.txt");
        QTest::newRow("file code") << "gedit %f" << QStringList{"gedit", f};
        QTest::newRow("url list code") << "app --new %U" << QStringList{"app", "--new", f};
        QTest::newRow("no code: appended") << "viewer" << QStringList{"viewer", f};
        QTest::newRow("other codes dropped") << "app %i %c %k %f" << QStringList{"app", f};
        QTest::newRow("quoted program")
            << "\"/opt/My App/run\" %f" << QStringList{"/opt/My App/run", f};
        // Without the C++ escapes the value is sh "say \"hi\"" %f, so the quoted part stays one
        // argument.
        QTest::newRow("escaped quote inside quotes")
            << "sh \"say \\\"hi\\\"\" %f" << QStringList{"sh", "say \"hi\"", f};
        QTest::newRow("percent sign") << "app 100%% %f" << QStringList{"app", "100%", f};
        QTest::newRow("empty") << "" << QStringList{};
    }

    void execCommand() {
        QFETCH(QString, exec);
        QFETCH(QStringList, command);
        QCOMPARE(ExecCommandFor(exec, QStringLiteral("/tmp/a b.txt")), command);
    }
};

QTEST_MAIN(DesktopAssociationTest)
#include "DesktopAssociationTest.moc"
