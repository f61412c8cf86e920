/*
 * Checks that a help window renders an HTML file and that its OK button records the state of a
 * check box. With the box ticked, OK changes the marker file from 0 to 1 and emits
 * RemindersDeclined once; unticked, it leaves 0 and emits nothing. Both paths must be set before
 * the window is used.
 */
#include "ui/dialogs/Help.h"

#include "AddExtractSupport.h"

#include <QCheckBox>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QtTest>

class HelpTest : public QObject {
    Q_OBJECT

private slots:
    void showsTheDocument();
    void okWritesTheMarkerOnlyWhenTicked_data();
    void okWritesTheMarkerOnlyWhenTicked();
};

void HelpTest::showsTheDocument() {
    QTemporaryDir folder;
    const QString document = folder.filePath("help.html");
    QFile file(document);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<html><body><h1>Keys</h1><p>Keep your key safe.</p></body></html>");
    // Closing flushes the buffered bytes, so the window finds the whole document on disk.
    file.close();
    THelp help;
    help.SetDocument(document);
    help.show();
    // toPlainText returns the text without its tags, so the heading and the paragraph are looked
    // for separately.
    const QString shown = Control<QTextBrowser>(&help, "rHelp")->toPlainText();
    QVERIFY(shown.contains("Keys"));
    QVERIFY(shown.contains("Keep your key safe."));
}

void HelpTest::okWritesTheMarkerOnlyWhenTicked_data() {
    QTest::addColumn<bool>("ticked");
    QTest::newRow("ticked") << true;
    QTest::newRow("not ticked") << false;
}

void HelpTest::okWritesTheMarkerOnlyWhenTicked() {
    QFETCH(bool, ticked);
    QTemporaryDir folder;
    const QString marker = folder.filePath("help");
    {
        // The inner block ends the life of this QFile, which writes out the 0 and releases the
        // file before the dialog works on it.
        QFile file(marker);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("0\n");
    }
    THelp help;
    help.SetDocument(folder.filePath("none")); // a missing document does not matter here
    help.SetMarkerFile(marker);
    // A spy counts only what is emitted after its creation, so it has to exist before the click.
    QSignalSpy declined(&help, &THelp::RemindersDeclined);
    Control<QCheckBox>(&help, "chkNot")->setChecked(ticked);
    QTest::mouseClick(Control<QPushButton>(&help, "BitBtn1"), Qt::LeftButton);
    QCOMPARE(help.result(), int(QDialog::Accepted));
    QCOMPARE(declined.count(), ticked ? 1 : 0);
    QFile file(marker);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll().trimmed(), ticked ? QByteArray("1") : QByteArray("0"));
}

QTEST_MAIN(HelpTest)
#include "HelpTest.moc"
