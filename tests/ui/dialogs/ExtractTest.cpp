/*
 * Checks the extract dialog: where its destination starts, how the path field and the folder list
 * affect each other, when a file mask is demanded, and what a language switch must preserve.
 * Warnings are caught by a scripted prompt, and temporary folders stand in for real destinations.
 * The folder list and the typed path are not kept equal: the arrow button moves the list, a click
 * in the list rewrites the text, and typing alone changes only the text.
 */
#include "ui/dialogs/Extract.h"

#include "AddExtractSupport.h"

#include "engine/ScriptedPrompt.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

class ExtractTest : public QObject {
    Q_OBJECT

private slots:
    void destinationStartsAtTheProcessFolder();
    void maskValidation_data();
    void maskValidation();
    void editingTheMaskChoosesTheMaskItem_data();
    void editingTheMaskChoosesTheMaskItem();
    void destinationFollowsTheFolderListOneWay();
    void arrowToAMissingFolderKeepsTheTypedText();
    void languageSwitchRefillsTheChoices();
};

void ExtractTest::destinationStartsAtTheProcessFolder() {
    const QTemporaryDir folder;
    // Has to come before the dialog, which takes its starting destination from the current folder.
    // Being declared after the temporary folder, it is also destroyed before that folder.
    const TCurrentFolder start(folder.path());
    const TExtract dialog;
    QCOMPARE(dialog.ExtractPath(), folder.path());
    QCOMPARE(Control<QLineEdit>(&dialog, "edExtractPath")->text(), folder.path());
}

void ExtractTest::maskValidation_data() {
    QTest::addColumn<TExtractFiles>("files");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<TClosing>("closing");
    QTest::addColumn<bool>("refused");
    QTest::newRow("OK, empty mask")
        << TExtractFiles::efMatching << "" << TClosing::OkButton << true;
    // Only an empty mask is refused; a blank counts as a mask.
    QTest::newRow("OK, a blank") << TExtractFiles::efMatching << " " << TClosing::OkButton << false;
    QTest::newRow("OK, a mask") << TExtractFiles::efMatching << "*.txt" << TClosing::OkButton
                                << false;
    // The mask is required only for efMatching; with the other choices an empty field does no
    // harm.
    QTest::newRow("OK, all files") << TExtractFiles::efAll << "" << TClosing::OkButton << false;
    QTest::newRow("OK, selected files")
        << TExtractFiles::efSelected << "" << TClosing::OkButton << false;
    QTest::newRow("Cancel, empty mask")
        << TExtractFiles::efMatching << "" << TClosing::CancelButton << false;
    QTest::newRow("close box, empty mask")
        << TExtractFiles::efMatching << "" << TClosing::CloseBox << false;
}

void ExtractTest::maskValidation() {
    QFETCH(TExtractFiles, files);
    QFETCH(QString, mask);
    QFETCH(TClosing, closing);
    QFETCH(bool, refused);
    TScriptedPrompt prompt;
    // While the guard lives, the warning goes to the prompt's log instead of a modal box, so Close
    // returns without anyone having to answer. The guard is declared after the prompt and so ends
    // before it.
    const TPromptGuard useIt(prompt);
    TExtract dialog;
    auto* edFiles = Control<QLineEdit>(&dialog, "edFiles");
    edFiles->setText(mask);
    // Set after the mask text, so that the row's choice is the one in force at closing.
    dialog.SetFiles(files);
    dialog.show();
    // Starts the focus on a button, so that finding it in the mask field afterwards proves the
    // refusal moved it.
    Control<QPushButton>(&dialog, "BitBtn1")->setFocus();

    Close(dialog, closing);

    QCOMPARE(dialog.isVisible(), refused);
    const std::vector<std::string> warning{"MessageBox Warning: You must enter a filter !"};
    QCOMPARE(prompt.Log, refused ? warning : std::vector<std::string>{});
    if (refused) QCOMPARE(dialog.focusWidget(), edFiles);
}

void ExtractTest::editingTheMaskChoosesTheMaskItem_data() {
    QTest::addColumn<TExtractFiles>("files");
    QTest::newRow("selected files") << TExtractFiles::efSelected;
    QTest::newRow("all files") << TExtractFiles::efAll;
}

void ExtractTest::editingTheMaskChoosesTheMaskItem() {
    QFETCH(TExtractFiles, files);
    TExtract dialog;
    dialog.SetFiles(files);
    dialog.show();
    // A single typed character switches from the row's choice to efMatching.
    QTest::keyClicks(Control<QLineEdit>(&dialog, "edFiles"), "x");
    QCOMPARE(dialog.Files(), TExtractFiles::efMatching);
    QCOMPARE(dialog.Mask(), QString("x"));
}

void ExtractTest::destinationFollowsTheFolderListOneWay() {
    const QTemporaryDir folder;
    QVERIFY(QDir(folder.path()).mkdir("sub"));
    TExtract dialog;
    auto* path = Control<QLineEdit>(&dialog, "edExtractPath");
    auto* tree = Control<QAbstractItemView>(&dialog, "DirectoryListBox1");
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    // "->" moves the list to the typed folder, which then writes its own form of it back.
    path->clear();
    // The extra "/./" names the same folder in another form; getting back the plain path proves
    // that the list rewrote the text.
    QTest::keyClicks(path, folder.path() + "/./");
    QTest::mouseClick(Control<QToolButton>(&dialog, "SpeedButton1"), Qt::LeftButton);
    QCOMPARE(dialog.ExtractPath(), folder.path());

    // Typing alone leaves the list where it is, and the typed text is what counts.
    const QString typed = folder.filePath("new/deeper");
    path->clear();
    QTest::keyClicks(path, typed);
    QCOMPARE(dialog.ExtractPath(), typed);

    // Choosing a folder in the list overwrites the typed text.
    const QModelIndex sub = WaitForRow(tree, folder.filePath("sub"), 1);
    QVERIFY(sub.isValid());
    ClickRow(tree, sub);
    QCOMPARE(dialog.ExtractPath(), folder.filePath("sub"));
}

void ExtractTest::arrowToAMissingFolderKeepsTheTypedText() {
    const QTemporaryDir folder;
    // Gives the folder list a known starting place, which the check further down compares against.
    const TCurrentFolder start(folder.path());
    TExtract dialog;
    auto* path = Control<QLineEdit>(&dialog, "edExtractPath");
    dialog.show();
    // Two levels are missing, so the arrow has no folder to move the list to.
    const QString missing = folder.filePath("not/yet");
    path->clear();
    QTest::keyClicks(path, missing);
    QTest::mouseClick(Control<QToolButton>(&dialog, "SpeedButton1"), Qt::LeftButton);
    QCOMPARE(dialog.ExtractPath(), missing);

    // The list stays where it was; OK takes the typed folder (the main window creates it).
    const auto* tree = Control<QAbstractItemView>(&dialog, "DirectoryListBox1");
    // The cast is unchecked and relies on the view using a QFileSystemModel directly; with a proxy
    // model in between it would be undefined behaviour.
    const auto* folders = static_cast<const QFileSystemModel*>(tree->model());
    QCOMPARE(folders->filePath(tree->currentIndex()), folder.path());
    QTest::mouseClick(Control<QPushButton>(&dialog, "BitBtn1"), Qt::LeftButton);
    // OK does not demand that the destination exists.
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.ExtractPath(), missing);
}

void ExtractTest::languageSwitchRefillsTheChoices() {
    TExtract dialog;
    ShowInLanguage(TLanguage::lgEnglish);
    // All three settings are made before the switch, so that the checks after it show whether
    // refilling the controls kept them.
    dialog.SetFiles(TExtractFiles::efSelected);
    dialog.SetRestoreAction(TRestoreAction::raAsk);
    dialog.SetRestorePath(true);

    ApplyLanguage(TLanguage::lgGerman);

    const auto* restore = Control<QComboBox>(&dialog, "cbRestore");
    QCOMPARE(ButtonTexts(Control<QButtonGroup>(&dialog, "rgFiles")),
             (QStringList{"Aus&gewählte Dateien", "&Alle Dateien", "&Dateien:"}));
    QCOMPARE(restore->count(), 6);
    QCOMPARE(restore->itemText(0), QString("Vorhandene Dateien überschreiben"));
    // raAsk has no entry of its own in the list and shows as no selection, yet RestoreAction still
    // returns it below. The action therefore cannot be derived from a list index of 0 to 5 alone.
    QCOMPARE(restore->currentIndex(), -1);
    QCOMPARE(Control<QCheckBox>(&dialog, "cbRestorePath")->text(),
             QString("&Ordnernamen verwenden"));
    QCOMPARE(dialog.Files(), TExtractFiles::efSelected);
    QCOMPARE(dialog.RestoreAction(), TRestoreAction::raAsk);
    QVERIFY(dialog.RestorePath());

    dialog.SetRestoreAction(TRestoreAction::raUpdateExisting);
    // An action that does have an entry selects it even after the refill; this one is the last of
    // the six.
    QCOMPARE(restore->currentIndex(), 5);
}

QTEST_MAIN(ExtractTest)
#include "ExtractTest.moc"
