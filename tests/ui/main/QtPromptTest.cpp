// The engine's questions as Qt dialogs: what they show and what each button answers.
#include "ui/main/QtPrompt.h"

#include "i18n/Language.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Runs act on the modal dialog as soon as it is open.
void WhenOpen(std::function<void(QWidget*)> act) {
    // The prompt calls block until their dialog closes, so this has to be called before them. The
    // timer then fires from the event loop that the dialog runs. The callable is moved into the
    // lambda because this function has returned by then.
    QTimer::singleShot(0, [act = std::move(act)] {
        // Waits until a modal dialog is active. On failure the macro leaves the lambda, so act
        // never receives a null widget.
        QTRY_VERIFY(QApplication::activeModalWidget() != nullptr);
        act(QApplication::activeModalWidget());
    });
}

void Click(QWidget* dialog, const char* button) {
    // Buttons are found by object name, not by caption, so the lookup holds in any language.
    auto* found = dialog->findChild<QPushButton*>(button);
    QVERIFY(found != nullptr);
    found->click();
}

QString LabelText(QWidget* dialog, const char* name) {
    const auto* label = dialog->findChild<QLabel*>(name);
    // A missing label gives an empty string, so a comparison with the expected text fails instead
    // of crashing.
    return label ? label->text() : QString();
}

} // namespace

// Calls each question of TQtPrompt directly and plays the user through WhenOpen(), which is armed
// before the blocking call. The lambda checks what the dialog shows and presses a button, and the
// test then compares the returned answer. Language and dialog texts are shared by all tests, so a
// test that changes them puts them back.
class QtPromptTest : public QObject {
    Q_OBJECT

private:
    TQtPrompt prompt_;

private slots:
    // Sizes speak the interface's language, as the program always has one loaded.
    void initTestCase() { ApplyLanguage(TLanguage::lgEnglish); }

    void messageBoxAnswersWithThePressedButton_data() {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("press");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("caption");
        // Turns a button set into an int, which a data column can carry without registering a
        // type. The test rebuilds the set with FromBits().
        const auto bits = [](std::initializer_list<TMsgButton> b) {
            return static_cast<int>(TMsgButtons(b).Bits());
        };
        using enum TMsgButton;
        QTest::newRow("yes of yes no cancel, ok ignored")
            << bits({mbYes, mbNo, mbCancel, mbOK}) << int(QMessageBox::Yes) << idYes << "Error";
        QTest::newRow("cancel of ok cancel")
            << bits({mbOK, mbCancel}) << int(QMessageBox::Cancel) << idCancel << "Error";
        QTest::newRow("no of yes no")
            << bits({mbYes, mbNo}) << int(QMessageBox::No) << idNo << "Error";
        QTest::newRow("ignore of abort retry ignore")
            << bits({mbAbort, mbRetry, mbIgnore}) << int(QMessageBox::Ignore) << idIgnore
            << "Error";
        // An empty set still has to produce a box with an OK button, since the test looks that
        // button up and clicks it.
        QTest::newRow("ok alone") << bits({}) << int(QMessageBox::Ok) << idOk << "Error";
    }

    void messageBoxAnswersWithThePressedButton() {
        QFETCH(int, buttons);
        QFETCH(int, press);
        QFETCH(int, answer);
        QFETCH(QString, caption);
        WhenOpen([press, caption](QWidget* widget) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            QVERIFY(box != nullptr);
            QCOMPARE(box->windowTitle(), caption);
            QCOMPARE(box->text(), QStringLiteral("Something failed"));
            // button() finds only a button the box really has, so each row also depends on its
            // button being offered.
            box->button(static_cast<QMessageBox::StandardButton>(press))->click();
        });
        QCOMPARE(prompt_.ShowMessageBox("Something failed", TMsgKind::mkError,
                                        TMsgButtons::FromBits(static_cast<std::uint32_t>(buttons))),
                 answer);
    }

    // The value goes in as the initial text and comes back changed only on Ok. The second half
    // types "new", cancels, and expects the caller's string untouched.
    void queryStringReturnsTheTypedTextOnOkOnly() {
        std::string value = "old";
        WhenOpen([](QWidget* dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Title"));
            QCOMPARE(LabelText(dialog, "Prompt"), QStringLiteral("Name:"));
            auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("Value"));
            QCOMPARE(edit->text(), QStringLiteral("old"));
            // Removes the initial "old" so that the result consists of typed characters alone.
            edit->clear();
            // Types more than the field takes: of 600 characters 511 arrive in the result.
            QTest::keyClicks(edit, QString(600, u'x'));
            Click(dialog, "Ok");
        });
        QVERIFY(prompt_.QueryString("Title", "Name:", value));
        QCOMPARE(value, std::string(511, 'x'));

        WhenOpen([](QWidget* dialog) {
            QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("Value")), "new");
            Click(dialog, "Cancel");
        });
        value = "kept";
        QVERIFY(!prompt_.QueryString("Title", "Name:", value));
        QCOMPARE(value, std::string("kept"));
    }

    void queryPasswordMasksTheTypedCharacters() {
        std::string value;
        WhenOpen([](QWidget* dialog) {
            auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("Value"));
            QCOMPARE(edit->echoMode(), QLineEdit::Password);
            QTest::keyClicks(edit, "secret");
            // Return must accept the dialog just as a click on Ok does.
            QTest::keyClick(edit, Qt::Key_Return);
        });
        QVERIFY(prompt_.QueryPassword("Key", "Enter the key:", value));
        QCOMPARE(value, std::string("secret"));
    }

    void overwriteDialogShowsBothFilesAndAnswers_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("answer");
        QTest::newRow("yes") << "Yes" << idYes;
        // "No" refuses this one file and has its own answer, idNoToThis, unlike the idNo of a
        // plain message box.
        QTest::newRow("no") << "No" << idNoToThis;
        QTest::newRow("yes to all") << "YesToAll" << idYesToAll;
        QTest::newRow("cancel") << "Cancel" << idCancel;
        // An empty button name stands for closing the dialog without pressing anything. That
        // answers 0 and so stays distinct from the Cancel button.
        QTest::newRow("closed") << "" << 0;
    }

    void overwriteDialogShowsBothFilesAndAnswers() {
        QFETCH(QString, button);
        QFETCH(int, answer);
        WhenOpen([button](QWidget* dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Confirm File Overwrite"));
            QCOMPARE(LabelText(dialog, "ReplaceFile"), QStringLiteral("Replace File :"));
            QCOMPARE(LabelText(dialog, "FileName1"), QStringLiteral("/tmp/old.txt"));
            // Only the size and the two blanks after it are compared, because the date that
            // follows depends on the formats in use.
            QVERIFY(LabelText(dialog, "SizeDate1").startsWith(QStringLiteral("1,234 Bytes  ")));
            QCOMPARE(LabelText(dialog, "WithFile"), QStringLiteral("With File :"));
            QCOMPARE(LabelText(dialog, "FileName2"), QStringLiteral("new.txt"));
            if (button.isEmpty())
                qobject_cast<QDialog*>(dialog)->reject();
            else
                Click(dialog, button.toLatin1().constData());
        });
        // 1234 and the first date belong to the existing file, 5 and the second date to the one
        // replacing it.
        QCOMPARE(prompt_.QueryOverwrite("/tmp/old.txt", "new.txt", 1234, 5, 45000.5, 45001.5),
                 answer);
    }

    // The sizes and dates in the interface's language and formats; the stored name with "/"
    // between its folders, as the list shows it.
    void overwriteDialogSpeaksTheLanguageAndShowsNativePaths() {
        ApplyLanguage(TLanguage::lgGerman);
        QStringList shown;
        WhenOpen([&shown](QWidget* dialog) {
            // The texts are collected here and checked after the dialog has closed, when the
            // language is English again.
            shown << LabelText(dialog, "SizeDate1") << LabelText(dialog, "FileName2");
            Click(dialog, "Cancel");
        });
        prompt_.QueryOverwrite("/tmp/old.txt", "docs\\new.txt", 1234, 5, 41570.5, 45001.5);
        // Restored before the checks, because a failing one leaves the function and later tests
        // would then run in German.
        ApplyLanguage(TLanguage::lgEnglish);
        // Guards the indexing below in case the lambda never filled the list.
        QCOMPARE(shown.size(), 2);
        // Day 41570, counted from 30 December 1899, is 23 October 2013, and German groups
        // thousands with a dot. The time after the date is left unchecked.
        QVERIFY2(shown[0].startsWith(QStringLiteral("1.234 Bytes  23.10.13 ")),
                 qPrintable(shown[0]));
        QCOMPARE(shown[1], QStringLiteral("docs/new.txt"));
    }

    void continueDialogShowsTheErrorAndAnswers_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("answer");
        QTest::newRow("yes") << "Yes" << idYes;
        QTest::newRow("yes to all") << "YesToAll" << idYesToAll;
        // "No" ends the whole operation here, so it answers idCancel rather than idNo or the
        // idNoToThis of the overwrite dialog.
        QTest::newRow("no") << "No" << idCancel;
    }

    void continueDialogShowsTheErrorAndAnswers() {
        QFETCH(QString, button);
        QFETCH(int, answer);
        WhenOpen([button](QWidget* dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Confirmation"));
            QCOMPARE(LabelText(dialog, "ErrorLabel"), QStringLiteral("Error :"));
            QCOMPARE(LabelText(dialog, "Message"), QStringLiteral("Bad CRC"));
            QCOMPARE(LabelText(dialog, "FileLabel"), QStringLiteral("File :"));
            // This dialog shows the name with its stored backslash, while the overwrite dialog
            // turns it into "/".
            QCOMPARE(LabelText(dialog, "FileName"), QStringLiteral("a\\b.txt"));
            QCOMPARE(LabelText(dialog, "CanContinue"), QStringLiteral("Do you want to continue ?"));
            Click(dialog, button.toLatin1().constData());
        });
        QCOMPARE(prompt_.QueryContinue("Bad CRC", "a\\b.txt", 10, 45000.5), answer);
    }

    void dialogsFollowTheComponentsLanguage() {
        // DialogTexts() gives access to the one shared set of texts, so a copy is kept to undo the
        // changes at the end.
        const TDialogTexts saved = DialogTexts();
        // Set before the dialog is built, which takes its captions from these texts. The "&" marks
        // the shortcut letter and remains part of what text() returns.
        DialogTexts().Yes = "&Ja";
        DialogTexts().ConfirmFileOverwrite = "Überschreiben bestätigen";
        WhenOpen([](QWidget* dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Überschreiben bestätigen"));
            // The button is still found as "Yes", because object names do not follow the language.
            QCOMPARE(dialog->findChild<QPushButton*>(QStringLiteral("Yes"))->text(),
                     QStringLiteral("&Ja"));
            Click(dialog, "Yes");
        });
        QCOMPARE(prompt_.QueryOverwrite("a", "b", 1, 2, 0, 0), idYes);
        DialogTexts() = saved;
    }
};

// Creates the QApplication that the dialogs need before the test object is run.
QTEST_MAIN(QtPromptTest)
#include "QtPromptTest.moc"
