/*
 * Checks the delete dialog: which closings are refused for lack of a mask, how typing in the mask
 * field changes the choice of files, and how the choices survive a language switch. A refusal
 * opens a real modal message box, so the validation test queues its answer before it closes the
 * dialog.
 */
#include "ui/dialogs/Delete.h"

#include "AddExtractSupport.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

class DeleteTest : public QObject {
    Q_OBJECT

private slots:
    void maskValidation_data();
    void maskValidation();
    void editingTheMaskChoosesTheMaskItem_data();
    void editingTheMaskChoosesTheMaskItem();
    void languageSwitchRefillsTheChoices();
};

void DeleteTest::maskValidation_data() {
    QTest::addColumn<TDeleteFiles>("files");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<TClosing>("closing");
    QTest::addColumn<bool>("refused");
    QTest::newRow("OK, empty mask") << TDeleteFiles::dfMatching << "" << TClosing::OkButton << true;
    // Only a truly empty mask is refused; a single blank is not trimmed away and passes.
    QTest::newRow("OK, a blank") << TDeleteFiles::dfMatching << " " << TClosing::OkButton << false;
    QTest::newRow("OK, entire archive")
        << TDeleteFiles::dfEntireArchive << "" << TClosing::OkButton << false;
    QTest::newRow("OK, selected files")
        << TDeleteFiles::dfSelected << "" << TClosing::OkButton << false;
    // Validation belongs to OK: leaving by the close box or Cancel works even in a state that OK
    // would refuse.
    QTest::newRow("close box, empty mask")
        << TDeleteFiles::dfMatching << "" << TClosing::CloseBox << false;
    QTest::newRow("Cancel, empty mask")
        << TDeleteFiles::dfMatching << "" << TClosing::CancelButton << false;
}

void DeleteTest::maskValidation() {
    QFETCH(TDeleteFiles, files);
    QFETCH(QString, mask);
    QFETCH(TClosing, closing);
    QFETCH(bool, refused);
    TDelete dialog;
    auto* edFiles = Control<QLineEdit>(&dialog, "edFiles");
    edFiles->setText(mask);
    // Set after the text, so that the row's choice has the last word even if a change of the mask
    // affects it.
    dialog.SetFiles(files);
    dialog.show();
    // Focus starts away from the mask field, otherwise the last check could not show that the
    // refusal moved it there.
    Control<QPushButton>(&dialog, "BitBtn1")->setFocus();

    // The warning is modal: it is answered from inside its own event loop.
    QStringList warnings;
    // The timer has to be started before Close, which does not return while the box is open. A
    // zero timeout fires as soon as an event loop runs, here the one of the box. If no box opens,
    // nothing is appended and the list stays empty.
    QTimer answer;
    answer.setSingleShot(true);
    connect(&answer, &QTimer::timeout, this, [&warnings] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            warnings.append(box->text());
            box->accept();
        }
    });
    answer.start(0);
    Close(dialog, closing);

    QCOMPARE(dialog.isVisible(), refused);
    QCOMPARE(warnings, refused ? QStringList{"You must enter a filter !"} : QStringList{});
    // The dialog's own focusWidget is asked because it does not depend on the window being active
    // on the desktop.
    if (refused) QCOMPARE(dialog.focusWidget(), edFiles);
}

void DeleteTest::editingTheMaskChoosesTheMaskItem_data() {
    QTest::addColumn<TDeleteFiles>("files");
    QTest::newRow("entire archive") << TDeleteFiles::dfEntireArchive;
    QTest::newRow("selected files") << TDeleteFiles::dfSelected;
}

void DeleteTest::editingTheMaskChoosesTheMaskItem() {
    QFETCH(TDeleteFiles, files);
    TDelete dialog;
    dialog.SetFiles(files);
    dialog.show();
    // One blank is enough to count as an edit, and it is kept as the mask.
    QTest::keyClicks(Control<QLineEdit>(&dialog, "edFiles"), " ");
    QCOMPARE(dialog.Files(), TDeleteFiles::dfMatching);
    QCOMPARE(dialog.Mask(), QString(" "));
}

void DeleteTest::languageSwitchRefillsTheChoices() {
    TDelete dialog;
    ShowInLanguage(TLanguage::lgEnglish);
    dialog.SetFiles(TDeleteFiles::dfEntireArchive);

    ApplyLanguage(TLanguage::lgRussian);

    QCOMPARE(dialog.windowTitle(), QString("Удалить"));
    QCOMPARE(ButtonTexts(Control<QButtonGroup>(&dialog, "rgFiles")),
             (QStringList{"В&есь архив", "&Выбранные файлы", "&Файлы:"}));
    // Refilling the buttons must not lose the choice made before the switch.
    QCOMPARE(dialog.Files(), TDeleteFiles::dfEntireArchive);
}

QTEST_MAIN(DeleteTest)
#include "DeleteTest.moc"
