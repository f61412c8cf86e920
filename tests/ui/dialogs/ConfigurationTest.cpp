/*
 * Drives the settings dialog the way a user does and checks what it hands back. A typical test
 * fills a TConfiguration through SetValues, shows it without a modal loop, changes controls found
 * by object name, presses a button with Close, then reads Values or MaxSegmentSize. Tests share no
 * dialog, but some show the same one repeatedly to see what survives a closing. Functions ending
 * in _data supply the rows that the test of the same name fetches. A dialog has to exist before
 * ShowInLanguage is called, because that call registers the dialogs created so far.
 */
#include "ui/dialogs/Configuration.h"

#include "AddExtractSupport.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest>

class ConfigurationTest : public QObject {
    Q_OBJECT

private slots:
    void sizesAfterOk_data();
    void sizesAfterOk();
    void segmentSizeOfEachChoice_data();
    void segmentSizeOfEachChoice();
    void cancelRestoresTheSpanningPage_data();
    void cancelRestoresTheSpanningPage();
    void typingASizeChoosesOther();
    void solidClickSetsMaximumLevel();
    void valuesRoundTrip();
    void formatIsTheOneClicked();
    void codecIsFormat2sChoice();
    void languageSwitchRefillsTheLists();
};

// The fields take Kb while the values hold bytes, so "32" must come back as 32 * 1024 = 32768.
// Input that gives no positive number leaves the old size in force.
void ConfigurationTest::sizesAfterOk_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("expected");
    // Must equal the sizes sizesAfterOk sets before typing, or the rows that keep the old size
    // compare with the wrong number.
    constexpr int old = 64 * 1024;
    QTest::newRow("empty keeps the old size") << "" << old;
    QTest::newRow("zero keeps the old size") << "0" << old;
    QTest::newRow("not a number keeps the old size") << "abc" << old;
    QTest::newRow("negative keeps the old size") << "-5" << old;
    QTest::newRow("32 Kb") << "32" << 32 * 1024;
}

void ConfigurationTest::sizesAfterOk() {
    QFETCH(QString, typed);
    QFETCH(int, expected);
    TConfiguration dialog;
    TConfigurationValues values;
    values.BlockSize = 64 * 1024;
    values.ReserveSpace = 64 * 1024;
    dialog.SetValues(values);
    dialog.show();
    // 65536 bytes are shown as 65536 / 1024 = 64.
    QCOMPARE(Control<QLineEdit>(&dialog, "edBlockSize")->text(), QStringLiteral("64"));
    Control<QLineEdit>(&dialog, "edBlockSize")->setText(typed);
    Control<QLineEdit>(&dialog, "edReserveSpace")->setText(typed);
    Close(dialog, TClosing::OkButton);
    // Unusable text does not hold the dialog open: OK accepts it in these rows too.
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.Values().BlockSize, expected);
    QCOMPARE(dialog.Values().ReserveSpace, expected);
}

// item is the button id in rgMaxSize, expected is in bytes. The fixed sizes lie below their
// labels: 727040 is 710 * 1024 and 1433600 is 1400 * 1024.
void ConfigurationTest::segmentSizeOfEachChoice_data() {
    QTest::addColumn<bool>("split");
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("other");
    QTest::addColumn<int>("expected");
    QTest::newRow("720 Kb") << true << 0 << "" << 727040;
    QTest::newRow("1,44 Mb") << true << 1 << "" << 1433600;
    QTest::newRow("other 100 Kb") << true << 2 << "100" << 100 * 1024;
    // Unlike the block size, an unreadable segment size does not fall back to an earlier one: it
    // gives 0, the same result as not splitting.
    QTest::newRow("other, not a number") << true << 2 << "x" << 0;
    QTest::newRow("not split") << false << 0 << "" << 0;
}

void ConfigurationTest::segmentSizeOfEachChoice() {
    QFETCH(bool, split);
    QFETCH(int, item);
    QFETCH(QString, other);
    QFETCH(int, expected);
    TConfiguration dialog;
    dialog.show();
    auto* group = Control<QButtonGroup>(&dialog, "rgMaxSize");
    Control<QLineEdit>(&dialog, "edMaxSize")->setText(other);
    // The order matters: typing a size chooses "Other" and clicking a size ticks cbSplit, so the
    // text goes in first, then the choice, and the check box last. Otherwise the "not split" row
    // could end up split.
    group->button(item)->click();
    Control<QCheckBox>(&dialog, "cbSplit")->setChecked(split);
    Close(dialog, TClosing::OkButton);
    QCOMPARE(dialog.MaxSegmentSize(), expected);
}

void ConfigurationTest::cancelRestoresTheSpanningPage_data() {
    QTest::addColumn<TClosing>("closing");
    QTest::newRow("Cancel") << TClosing::CancelButton;
    QTest::newRow("close box") << TClosing::CloseBox;
}

// Three showings of one dialog: the first is accepted and becomes the state to return to, the
// second is changed and abandoned, the third must show the first one's state again.
void ConfigurationTest::cancelRestoresTheSpanningPage() {
    QFETCH(TClosing, closing);
    TConfiguration dialog;
    auto* split = Control<QCheckBox>(&dialog, "cbSplit");
    auto* group = Control<QButtonGroup>(&dialog, "rgMaxSize");
    auto* size = Control<QLineEdit>(&dialog, "edMaxSize");
    // As created: not split, "1,44 Mb", size 0.
    QVERIFY(!split->isChecked());
    QCOMPARE(group->checkedId(), 1);
    QCOMPARE(size->text(), QStringLiteral("0"));

    dialog.show();
    // Choosing a size is enough to turn splitting on; the test never ticks the box itself.
    group->button(0)->click();
    QVERIFY(split->isChecked());
    Close(dialog, TClosing::OkButton);
    QCOMPARE(dialog.MaxSegmentSize(), 727040);

    // Changes both the text and the check box, so that a cancel restoring just one of them fails.
    dialog.show();
    size->setText(QStringLiteral("500"));
    split->setChecked(false);
    Close(dialog, closing);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));

    // Checked after showing again, so it makes no difference whether the dialog restores its
    // controls on closing or on the next show.
    dialog.show();
    QVERIFY(split->isChecked());
    QCOMPARE(group->checkedId(), 0);
    QCOMPARE(size->text(), QStringLiteral("0"));
    QCOMPARE(dialog.MaxSegmentSize(), 727040);
}

void ConfigurationTest::typingASizeChoosesOther() {
    TConfiguration dialog;
    dialog.show();
    auto* size = Control<QLineEdit>(&dialog, "edMaxSize");
    // The field starts as "0", which would otherwise mix with the typed digits. Real key events
    // are used because QLineEdit does not report setText as an edit by the user.
    size->clear();
    QTest::keyClicks(size, "32");
    QVERIFY(Control<QCheckBox>(&dialog, "cbSplit")->isChecked());
    QCOMPARE(Control<QButtonGroup>(&dialog, "rgMaxSize")->checkedId(), 2);
    Close(dialog, TClosing::OkButton);
    QCOMPARE(dialog.MaxSegmentSize(), 32 * 1024);
}

// Ticking and unticking both move the level to maximum.
void ConfigurationTest::solidClickSetsMaximumLevel() {
    TConfiguration dialog;
    TConfigurationValues values;
    values.CompressionLevel = TCompressionLevel::clFast;
    dialog.SetValues(values);
    dialog.show();
    auto* level = Control<QComboBox>(&dialog, "cbComprLevel");
    auto* solid = Control<QCheckBox>(&dialog, "cbSolid");
    for (const bool ticked : {true, false}) {
        // Reset before each click, so that the maximum found afterwards can only come from that
        // click. The casts rely on list positions matching the enum's values.
        level->setCurrentIndex(static_cast<int>(TCompressionLevel::clNone));
        solid->click();
        QCOMPARE(solid->isChecked(), ticked);
        QCOMPARE(level->currentIndex(), static_cast<int>(TCompressionLevel::clMaximum));
    }
}

void ConfigurationTest::valuesRoundTrip() {
    TConfiguration dialog;
    TConfigurationValues values;
    values.Crypt = true;
    values.Compress = false;
    values.ReadOnly = true;
    values.WriteSFXCode = true;
    values.ShowEmptyFolders = true;
    // Both sizes are whole multiples of 1024, as the fields work in Kb: 128 and 2.
    values.BlockSize = 128 * 1024;
    values.ReserveSpace = 2048;
    values.CompressionLevel = TCompressionLevel::clSuperFast;
    values.Language = TLanguage::lgCzech;
    values.ShowTreeView = false;
    values.Format = 2;
    dialog.SetValues(values);
    dialog.show();
    Close(dialog, TClosing::OkButton);
    const TConfigurationValues shown = dialog.Values();
    // Solid was not set above, so its default has to come through as false.
    QVERIFY(shown.Crypt && !shown.Compress && !shown.Solid && shown.ReadOnly);
    QVERIFY(shown.WriteSFXCode && shown.ShowEmptyFolders && !shown.ShowTreeView);
    QCOMPARE(shown.BlockSize, values.BlockSize);
    QCOMPARE(shown.ReserveSpace, values.ReserveSpace);
    QCOMPARE(shown.CompressionLevel, values.CompressionLevel);
    QCOMPARE(shown.Language, values.Language);
    QCOMPARE(shown.Format, 2);
}

// One format at a time, the one clicked; each showing starts from the value set.
void ConfigurationTest::formatIsTheOneClicked() {
    // Values reads the controls as they stand, so the click shows up before any OK. Cancelling
    // then ends the pass, and SetValues starts the next one.
    TConfiguration dialog;
    TConfigurationValues values;
    for (const int set : {2, 1}) {
        values.Format = set;
        dialog.SetValues(values);
        dialog.show();
        Control<QTabWidget>(&dialog, "PageControl1")->setCurrentIndex(1);
        QCOMPARE(dialog.Values().Format, set);
        const char* other = set == 1 ? "rbFormat2" : "rbFormat1";
        QTest::mouseClick(Control<QRadioButton>(&dialog, other), Qt::LeftButton);
        // 3 - set is the other format: 2 gives 1, and 1 gives 2.
        QCOMPARE(dialog.Values().Format, 3 - set);
        Close(dialog, TClosing::CancelButton);
    }
}

// The codec is offered for format 2 only, with what it means; each showing
// starts from the value set.
void ConfigurationTest::codecIsFormat2sChoice() {
    TConfiguration dialog;
    // Comes after the dialog is created, so that it is registered, and before the note is compared
    // with English text.
    ShowInLanguage(TLanguage::lgEnglish);
    auto* codec = Control<QComboBox>(&dialog, "cbCodec");
    QVERIFY(Control<QLabel>(&dialog, "lCodecNote")->text().contains("read only deflate"));
    TConfigurationValues values;
    for (const TCodec set : {TCodec::cdDeflate, TCodec::cdZstd}) {
        values.Codec = set;
        values.Format = 2;
        dialog.SetValues(values);
        dialog.show();
        Control<QTabWidget>(&dialog, "PageControl1")->setCurrentIndex(1);
        QCOMPARE(dialog.Values().Codec, set);
        QVERIFY(codec->isEnabled());
        // Picks the entry that is not the one set: entry 1 when cdZstd was set, entry 0 when
        // cdDeflate was.
        codec->setCurrentIndex(set == TCodec::cdZstd ? 1 : 0);
        QVERIFY(dialog.Values().Codec != set);
        // Leaves the list disabled, so the second pass also proves that setting format 2 enables
        // it again.
        Control<QRadioButton>(&dialog, "rbFormat1")->click();
        QCOMPARE(dialog.Values().Format, 1);
        QVERIFY(!codec->isEnabled());
        Close(dialog, TClosing::CancelButton);
    }
}

// Refilling must replace the entries, not append to them: the count stays 13 after the switch
// while the texts change.
void ConfigurationTest::languageSwitchRefillsTheLists() {
    TConfiguration dialog;
    ShowInLanguage(TLanguage::lgEnglish);
    QCOMPARE(ButtonTexts(Control<QButtonGroup>(&dialog, "rgMaxSize")),
             (QStringList{"720 Kb", "1,44 Mb", "Other (Kb):"}));
    auto* languages = Control<QComboBox>(&dialog, "cbLanguage");
    QCOMPARE(languages->count(), 13);
    // Languages are listed under their own names, even with the dialog in English.
    QCOMPARE(languages->itemText(8), QStringLiteral("Русский"));
    QCOMPARE(Control<QComboBox>(&dialog, "cbComprLevel")->itemText(0),
             QStringLiteral("Maximum (slowest)"));
    ApplyLanguage(TLanguage::lgGerman);
    QCOMPARE(Control<QComboBox>(&dialog, "cbLanguage")->count(), 13);
    QVERIFY(Control<QComboBox>(&dialog, "cbComprLevel")->itemText(0) != "Maximum (slowest)");
}

QTEST_MAIN(ConfigurationTest)
#include "ConfigurationTest.moc"
