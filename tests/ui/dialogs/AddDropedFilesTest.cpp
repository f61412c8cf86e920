/*
 * Each test creates its own dialog, feeds it through Options().Load or SetDroppedPaths, and reads
 * the outcome back from the controls, which Control finds by object name. The checks centre on
 * state that must not leak from one use to the next: cipher entries, the visible cipher list,
 * earlier dropped paths and list selections.
 */
#include "ui/dialogs/AddDropedFiles.h"

#include "AddExtractSupport.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

class AddDropedFilesTest : public QObject {
    Q_OBJECT

private slots:
    void cipherListNamesTheFormatsCipherOnceAtEachShowing();
    void cipherListIsHiddenAtEachShowingAndFollowsTheEncryptBox();
    void droppedPathsAreThoseOfTheLastDrop();
    void languageSwitchRefillsTheListsWithoutSelection();
};

void AddDropedFilesTest::cipherListNamesTheFormatsCipherOnceAtEachShowing() {
    TAddDropedFiles dialog;
    const auto* ciphers = Control<QComboBox>(&dialog, "cmbCryptoType");
    // The repeated 1 would expose a second Blowfish entry if showings appended to the list; 2 and
    // then 1 again prove the entry is replaced in both directions.
    for (const int format : {1, 1, 2, 1}) {
        dialog.Options().Load({}, {.Format = format});
        dialog.show();
        QCOMPARE(ItemTexts(ciphers), QStringList{format == 2 ? QStringLiteral("XChaCha20-Poly1305")
                                                             : QStringLiteral("Blowfish")});
        QTest::mouseClick(Control<QPushButton>(&dialog, "BitBtn2"), Qt::LeftButton);
    }
}

void AddDropedFilesTest::cipherListIsHiddenAtEachShowingAndFollowsTheEncryptBox() {
    TAddDropedFiles dialog;
    auto* encrypt = Control<QCheckBox>(&dialog, "cbCryptFiles");
    const auto* ciphers = Control<QComboBox>(&dialog, "cmbCryptoType");
    dialog.Options().Load({.EncryptFiles = true}, {});
    dialog.show();
    QVERIFY(!ciphers->isVisible());
    // The box was loaded ticked, so two clicks untick and tick it again; it is the click that
    // reveals the list, not the loaded value.
    QTest::mouseClick(encrypt, Qt::LeftButton);
    QTest::mouseClick(encrypt, Qt::LeftButton);
    QVERIFY(ciphers->isVisible());
    QVERIFY(!Control<QCheckBox>(&dialog, "cbFilterExtension")->isVisible());

    dialog.hide();
    dialog.show();
    QVERIFY(!ciphers->isVisible());
}

void AddDropedFilesTest::droppedPathsAreThoseOfTheLastDrop() {
    TAddDropedFiles dialog;
    dialog.SetDroppedPaths({"/a/first", "/b/second", "/c/third"});
    // Deliberately not in alphabetical order, so the comparisons also fail if the dialog sorts the
    // paths.
    const QStringList last{"/z/later", "/a/earlier"};
    dialog.SetDroppedPaths(last);
    dialog.show();
    const auto* list = Control<QListWidget>(&dialog, "lbFiles");
    QCOMPARE(list->count(), 2);
    QCOMPARE(list->item(0)->text(), last[0]);
    QCOMPARE(dialog.DroppedPaths(), last);
}

void AddDropedFilesTest::languageSwitchRefillsTheListsWithoutSelection() {
    TAddDropedFiles dialog;
    // The dialog must already exist here to be registered, and Load follows so that both lists
    // have a selection for the switch to drop.
    ShowInLanguage(TLanguage::lgEnglish);
    dialog.Options().Load(
        {.PathStorage = TPathStorage::psRelative, .CompressionLevel = TCompressionLevel::clNone},
        {});

    ApplyLanguage(TLanguage::lgRussian);

    const auto* paths = Control<QComboBox>(&dialog, "cbPathStorage");
    const auto* levels = Control<QComboBox>(&dialog, "cbComprLevel");
    QCOMPARE(dialog.windowTitle(), QString("Добавить перетащенные файлы"));
    QCOMPARE(ItemTexts(paths), (QStringList{"Ничего", "Всего", "Относительно"}));
    QCOMPARE(ItemTexts(levels), (QStringList{"Максимальная (медленно)", "Обычная", "Быстрая",
                                             "Сверхбыстрая", "Без сжатия"}));
    QCOMPARE(paths->currentIndex(), -1);
    QCOMPARE(levels->currentIndex(), -1);

    // After a switch the next Load selects again, now among the translated entries.
    dialog.Options().Load({.PathStorage = TPathStorage::psWhole}, {});
    QCOMPARE(paths->currentText(), QString("Всего"));
}

QTEST_MAIN(AddDropedFilesTest)
#include "AddDropedFilesTest.moc"
