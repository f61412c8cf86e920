/*
 * Checks the archive comment dialog from the outside: text is put in, edited with key events and
 * read back after OK, and the Cancel button appears only when asked for. Controls are found by
 * object name.
 */
#include "ui/dialogs/ArchComment.h"

#include "i18n/Language.h"
#include "i18n/TranslationRegistry.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

class TArchCommentTest : public QObject {
    Q_OBJECT

private slots:
    void editedCommentIsReadAfterOk();
    void shownCommentOffersNoCancel();
};

void TArchCommentTest::editedCommentIsReadAfterOk() {
    TArchComment dialog;
    BuildTranslationRegistry();
    ApplyLanguage(TLanguage::lgEnglish);
    dialog.setWindowTitle(QStringLiteral("Set Archive comment"));
    dialog.SetCommentText(QStringLiteral("first line\n"));
    dialog.SetCancelVisible(true);
    dialog.show();

    auto* comment = dialog.findChild<QPlainTextEdit*>("Comment");
    // The typed text has to land after the existing line break, giving "first line\nsecond line".
    comment->moveCursor(QTextCursor::End);
    QTest::keyClicks(comment, "second line");
    QVERIFY(dialog.findChild<QPushButton*>("btnCancel")->isVisible());
    QTest::mouseClick(dialog.findChild<QPushButton*>("btnOk"), Qt::LeftButton);

    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.CommentText(), QStringLiteral("first line\nsecond line"));
}

void TArchCommentTest::shownCommentOffersNoCancel() {
    TArchComment dialog;
    dialog.SetCancelVisible(false);
    dialog.show();
    // A child of an unshown dialog also counts as invisible, so the check on btnOk proves that the
    // dialog is up.
    QVERIFY(!dialog.findChild<QPushButton*>("btnCancel")->isVisible());
    QVERIFY(dialog.findChild<QPushButton*>("btnOk")->isVisible());
}

QTEST_MAIN(TArchCommentTest)
#include "ArchCommentTest.moc"
