/*
 * Checks the key prompt: which lengths it accepts, how it hands a key over and what cancelling
 * leaves behind. Before each test and each data row, init builds a fresh dialog wired to its own
 * message set and to a scripted prompt whose Log holds the warnings raised. A test then opens the
 * dialog with ShowFor, types, closes it, and looks at the log, the field and TakeKey. TakeKey
 * empties the dialog's stored key, so a test calls it after its other checks.
 */
#include "ui/dialogs/EnterCryptKey.h"

#include "engine/Messages.h"
#include "engine/ScriptedPrompt.h"
#include "i18n/Language.h"
#include "i18n/TranslationRegistry.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>
#include <string>
#include <vector>

namespace {

// Compared with the whole log line, so the prefix, the wording and the number must match exactly.
const QString kShortNewKey =
    QStringLiteral("MessageBox Warning: The key is too short. It must contain 8 chars at least.");
const QString kShortExistingKey =
    QStringLiteral("MessageBox Warning: The key is too short. It must contain 4 chars at least.");

// QTest::keyClicks sends Latin-1 only; a key event per character also types Cyrillic.
void TypeText(QWidget* widget, const QString& text) {
    // Events are sent, not posted, so the text is in the field when this returns. The loop goes by
    // UTF-16 unit: a character outside the basic plane would arrive as two halves.
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &release);
    }
}

QStringList LogOf(const TScriptedPrompt& prompt) {
    QStringList lines;
    for (const std::string& line : prompt.Log)
        lines.append(QString::fromStdString(line));
    // The log is read as UTF-8, which the German warning with its "ß" needs.
    return lines;
}

} // namespace

class TEnterCryptKeyTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void lengthCheck_data();
    void lengthCheck();
    void newKeyFieldTakesAtMost65Characters();
    void newFormat2KeyTakesAnyLength();
    void newKeyCapCountsTheBytesTheCipherCounts();
    void longProposedKeyIsKeptAfterANewKeyPrompt();
    void proposedKeyIsMaskedAndFullySelected();
    void cancelClosesWithoutMessage_data();
    void cancelClosesWithoutMessage();
    void keyIsTakenOnceAndNeverLeftInTheField();
    void warningFollowsTheLanguageOfTheMessageSet();

private:
    void ShowFor(bool newKey);
    QLineEdit* KeyField() const { return dialog->findChild<QLineEdit*>("edKey"); }
    void ClickOk() {
        QTest::mouseClick(dialog->findChild<QPushButton*>("BitBtn1"), Qt::LeftButton);
    }

    // Declared so that users come after what they use: the dialog is given a pointer to messages,
    // and the guard is built on prompt. Members are destroyed in reverse order, which matches
    // cleanup.
    std::unique_ptr<TMessages> messages;
    std::unique_ptr<TScriptedPrompt> prompt;
    std::unique_ptr<TPromptGuard> promptGuard;
    std::unique_ptr<TEnterCryptKey> dialog;
};

// The dialog must exist before the registry is built. The language is set twice because the
// message set and the dialog's own texts are switched separately.
void TEnterCryptKeyTest::init() {
    messages = std::make_unique<TMessages>();
    messages->SetLanguage(TLanguage::lgEnglish);
    prompt = std::make_unique<TScriptedPrompt>();
    promptGuard = std::make_unique<TPromptGuard>(*prompt);
    dialog = std::make_unique<TEnterCryptKey>();
    dialog->SetMessages(messages.get());
    BuildTranslationRegistry();
    ApplyLanguage(TLanguage::lgEnglish);
}

// Takes things down in the reverse order of init, so that the dialog goes before the messages it
// points to and the guard before its prompt.
void TEnterCryptKeyTest::cleanup() {
    dialog.reset();
    promptGuard.reset();
    prompt.reset();
    messages.reset();
}

void TEnterCryptKeyTest::ShowFor(bool newKey) {
    // What the previous showing left queued (the line edit's own reaction to an activated
    // window) is delivered inside that showing's modal loop in the program.
    QCoreApplication::processEvents();
    dialog->NewKey = newKey;
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
}

// Tests both sides of each limit: 7 and 8 characters for a new key, 3 and 4 for an existing one.
// Blanks count like other characters and are not trimmed.
void TEnterCryptKeyTest::lengthCheck_data() {
    QTest::addColumn<bool>("newKey");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("warning"); // empty: accepted

    QTest::newRow("new key, 7") << true << QString(7, u'k') << kShortNewKey;
    QTest::newRow("new key, 8") << true << QString(8, u'k') << QString();
    QTest::newRow("new key, empty") << true << QString() << kShortNewKey;
    QTest::newRow("new key, 7 blanks") << true << QString(7, u' ') << kShortNewKey;
    QTest::newRow("new key, 8 blanks") << true << QString(8, u' ') << QString();
    QTest::newRow("existing, 3") << false << QStringLiteral("abc") << kShortExistingKey;
    QTest::newRow("existing, 4") << false << QStringLiteral("abcd") << QString();
    // The upper cap applies to new keys only, so a long existing key can still be entered.
    QTest::newRow("existing, 100") << false << QString(100, u'x') << QString();
    QTest::newRow("existing, empty") << false << QString() << kShortExistingKey;
    QTest::newRow("existing, 4 blanks") << false << QString(4, u' ') << QString();
    // Characters, not bytes: three Cyrillic letters are six bytes.
    QTest::newRow("existing, 3 Cyrillic") << false << QStringLiteral("клю") << kShortExistingKey;
    // Four letters, eight bytes in UTF-8.
    QTest::newRow("existing, 4 Cyrillic") << false << QStringLiteral("ключ") << QString();
}

void TEnterCryptKeyTest::lengthCheck() {
    QFETCH(bool, newKey);
    QFETCH(QString, key);
    QFETCH(QString, warning);

    ShowFor(newKey);
    TypeText(KeyField(), key);
    ClickOk();

    const bool accepted = warning.isEmpty();
    // A refused key gives exactly one warning, an accepted one none.
    QCOMPARE(LogOf(*prompt), accepted ? QStringList() : QStringList{warning});
    QCOMPARE(dialog->isVisible(), !accepted);
    if (accepted) {
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        // TakeKey returns UTF-8 bytes, so the key is converted back before comparing; this also
        // covers the Cyrillic row.
        QCOMPARE(QString::fromStdString(dialog->TakeKey()), key);
    } else {
        // Still there to be corrected, selected so that typing replaces it.
        QCOMPARE(KeyField()->text(), key);
        QCOMPARE(KeyField()->selectedText(), key);
    }
}

// The 66th character is dropped while typing, and the remaining 65 are accepted as the key.
void TEnterCryptKeyTest::newKeyFieldTakesAtMost65Characters() {
    ShowFor(true);
    TypeText(KeyField(), QString(66, u'a'));
    QCOMPARE(KeyField()->text(), QString(65, u'a'));
    ClickOk();
    QCOMPARE(dialog->TakeKey(), std::string(65, 'a'));
}

void TEnterCryptKeyTest::newFormat2KeyTakesAnyLength() {
    // Set before showing, so that the prompt opens without the 65-byte cap.
    dialog->BlowfishKey = false;
    ShowFor(true);
    TypeText(KeyField(), QString(200, u'a'));
    ClickOk();
    QCOMPARE(dialog->TakeKey(), std::string(200, 'a'));
    dialog->BlowfishKey = true;
}

void TEnterCryptKeyTest::newKeyCapCountsTheBytesTheCipherCounts() {
    // The cipher drops a key of more than 65 bytes; 32 two-byte letters are 64 bytes.
    ShowFor(true);
    // 40 letters would be 80 bytes. 32 of them take 64, and a 33rd would make 66, so the field
    // stops there.
    TypeText(KeyField(), QString(40, u'ж'));
    QCOMPARE(KeyField()->text(), QString(32, u'ж'));
    // One byte is still free: the one-byte "z" brings the total to exactly 65, although a two-byte
    // letter was refused just before.
    TypeText(KeyField(), QStringLiteral("z"));
    QCOMPARE(KeyField()->text(), QString(32, u'ж') + u'z');
}

// The cap of the first showing must not cut a key proposed for the next one. All 100 characters
// stay, and typing replaces the selected proposal, leaving 20 characters, not 120.
void TEnterCryptKeyTest::longProposedKeyIsKeptAfterANewKeyPrompt() {
    ShowFor(true);
    dialog->reject();
    dialog->SetKey(std::string(100, 'p'));
    ShowFor(false);
    QCOMPARE(KeyField()->text(), QString(100, u'p'));
    TypeText(KeyField(), QString(20, u'q'));
    ClickOk();
    QCOMPARE(dialog->TakeKey(), std::string(20, 'q'));
}

void TEnterCryptKeyTest::proposedKeyIsMaskedAndFullySelected() {
    dialog->SetKey("proposed");
    ShowFor(false);
    QCOMPARE(KeyField()->displayText(), QStringLiteral("********"));
    QCOMPARE(KeyField()->selectedText(), QStringLiteral("proposed"));
    // Typing over the selection gives "typed", not "proposedtyped".
    QTest::keyClicks(KeyField(), "typed");
    QCOMPARE(KeyField()->text(), QStringLiteral("typed"));
}

// A value is either a keyword the test handles itself or the object name of the button to click.
void TEnterCryptKeyTest::cancelClosesWithoutMessage_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("cancel button") << QStringLiteral("BitBtn2");
    QTest::newRow("close box") << QStringLiteral("close");
    QTest::newRow("escape") << QStringLiteral("escape");
}

void TEnterCryptKeyTest::cancelClosesWithoutMessage() {
    QFETCH(QString, how);
    // An OK before that nobody took must not come back as this prompt's key.
    ShowFor(true);
    // At 11 characters this passes the minimum of 8, so it raises no warning and the log can still
    // be expected empty at the end.
    TypeText(KeyField(), QStringLiteral("earlier key"));
    ClickOk();
    ShowFor(true);

    if (how == "close")
        dialog->close();
    else if (how == "escape")
        QTest::keyClick(KeyField(), Qt::Key_Escape);
    else
        QTest::mouseClick(dialog->findChild<QPushButton*>(how), Qt::LeftButton);

    QVERIFY(!dialog->isVisible());
    QCOMPARE(dialog->result(), int(QDialog::Rejected));
    QVERIFY(prompt->Log.empty());
    QCOMPARE(dialog->TakeKey(), std::string());
}

void TEnterCryptKeyTest::keyIsTakenOnceAndNeverLeftInTheField() {
    ShowFor(true);
    TypeText(KeyField(), QStringLiteral("correct horse"));
    ClickOk();
    // The field is already empty after OK, before anybody takes the key.
    QCOMPARE(KeyField()->text(), QString());
    QCOMPARE(dialog->TakeKey(), std::string("correct horse"));
    // The first call handed the key over, so a second one gets an empty string.
    QCOMPARE(dialog->TakeKey(), std::string());
}

void TEnterCryptKeyTest::warningFollowsTheLanguageOfTheMessageSet() {
    // Changed after the dialog received the message set, so the warning text has to be looked up
    // when it is raised. The dialog's own language stays English.
    messages->SetLanguage(TLanguage::lgGerman);
    ShowFor(true);
    TypeText(KeyField(), QStringLiteral("abc"));
    ClickOk();
    QCOMPARE(LogOf(*prompt),
             QStringList{QStringLiteral("MessageBox Warning: Das Passwort ist zu kurz. Es muß aus "
                                        "mindestens 8 Zeichen bestehen.")});
}

QTEST_MAIN(TEnterCryptKeyTest)
#include "EnterCryptKeyTest.moc"
