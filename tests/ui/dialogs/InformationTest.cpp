/*
 * Fills an archive information window from a header and a TArchiveFacts record, then compares its
 * labels and check boxes with fixed values. Facts builds the same record each time except for the
 * solid reading, which decides whether size, compression and date are given or replaced by a
 * notice. A data-driven test covers the attribute boxes, which show the header flags but must not
 * react to clicks.
 */
#include "ui/dialogs/Information.h"

#include "AddExtractSupport.h"

#include <QCheckBox>
#include <QLabel>
#include <QtTest>

namespace {

QString Text(const TInformation& dialog, const char* name) {
    return Control<QLabel>(&dialog, name)->text();
}

TArchiveFacts Facts(bool readAsSolid) {
    TArchiveFacts facts;
    facts.FileName = QStringLiteral("/home/user/backups/photos.zyk");
    facts.FileSize = 1234567;
    facts.EntryCount = 42;
    facts.CompressionRatio = 37;
    facts.Date = QDateTime(QDate(2024, 5, 6), QTime(7, 8));
    facts.ReadAsSolid = readAsSolid;
    facts.Segmented = true;
    return facts;
}

} // namespace

class InformationTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { ShowInLanguage(TLanguage::lgEnglish); }
    void showsTheArchiveValues();
    void solidArchiveShowsNotAvailable();
    void attributeBoxesCannotChange_data();
    void attributeBoxesCannotChange();
};

void InformationTest::showsTheArchiveValues() {
    TInformation dialog;
    TArchiveHeader header;
    header.Segment = 3;
    dialog.ShowArchive(header, Facts(false));
    dialog.show();
    // The full file name is split at its last slash, and the folder part is shown without a
    // trailing one.
    QCOMPARE(Text(dialog, "lPath"), QStringLiteral("/home/user/backups"));
    QCOMPARE(Text(dialog, "lName"), QStringLiteral("photos.zyk"));
    QCOMPARE(Text(dialog, "lFiles"), QStringLiteral("42"));
    // The expected size is formatted by QLocale too, so the test passes whatever digit grouping
    // the machine uses, such as 1,234,567 in US English.
    QCOMPARE(Text(dialog, "lSize"), QLocale().toString(qint64{1234567}));
    QCOMPARE(Text(dialog, "lCompression"), QStringLiteral("37%"));
    QCOMPARE(Text(dialog, "lSegNum"), QStringLiteral("#3"));
    // isVisible is true only once the parent window is shown, so show() has to come before this
    // check.
    QVERIFY(Control<QLabel>(&dialog, "lSegNum")->isVisible());
}

void InformationTest::solidArchiveShowsNotAvailable() {
    TInformation dialog;
    dialog.ShowArchive(TArchiveHeader{}, Facts(true));
    dialog.show();
    for (const char* value : {"lSize", "lCompression", "lDate"})
        QCOMPARE(Text(dialog, value), QStringLiteral("Not available"));
    QVERIFY(!Control<QLabel>(&dialog, "Label8")->isVisible());
    // Facts marks this archive as segmented too, yet the number stays hidden. What differs from
    // the previous test is the solid reading and the default header.
    QVERIFY(!Control<QLabel>(&dialog, "lSegNum")->isVisible());
    // This test sets no flag in the header; the tick has to come with ReadAsSolid.
    QVERIFY(Control<QCheckBox>(&dialog, "cbSolid")->isChecked());
}

void InformationTest::attributeBoxesCannotChange_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("flag");
    QTest::newRow("encrypted") << "cbEncrypted" << int(afCrypted);
    QTest::newRow("compressed") << "cbCompressed" << int(afCompressed);
    QTest::newRow("solid") << "cbSolid" << int(afSolid);
    QTest::newRow("read-only") << "cbReadOnly" << int(afReadOnly);
    QTest::newRow("final segment") << "cbFinalSegment" << int(afFinalSegment);
}

void InformationTest::attributeBoxesCannotChange() {
    QFETCH(QString, box);
    QFETCH(int, flag);
    // Each box is tried with no flags and then with its own flag alone, so a click can neither
    // tick a clear box nor clear a ticked one.
    for (const std::uint8_t flags : {std::uint8_t(0), std::uint8_t(flag)}) {
        TInformation dialog;
        TArchiveHeader header;
        header.ArchiveFlags = flags;
        dialog.ShowArchive(header, Facts(false));
        dialog.show();
        auto* check = dialog.findChild<QCheckBox*>(box);
        QVERIFY(check);
        QCOMPARE(check->isChecked(), flags != 0);
        // click() toggles an enabled box and does nothing on a disabled one, so the second
        // comparison fails if the box accepts input.
        check->click();
        QCOMPARE(check->isChecked(), flags != 0);
    }
}

QTEST_MAIN(InformationTest)
#include "InformationTest.moc"
