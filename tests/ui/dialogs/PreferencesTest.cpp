/*
 * Checks the preferences dialog from the typed address to the bytes on disk: what OK stores, what
 * it refuses, and what the user is told. OK leads to a modal message box that holds up the test,
 * so a TBoxAnswers must exist before Close is called; its timer accepts the box and keeps the text
 * for the checks that follow. The tests that touch a file give the dialog a path in a temporary
 * folder of their own.
 */
#include "ui/dialogs/Preferences.h"

#include "AddExtractSupport.h"

#include "i18n/Language.h"
#include "i18n/TranslationRegistry.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <sys/resource.h>

#include <csignal>

namespace {

// Answers the next message box from inside its own event loop and keeps its text.
class TBoxAnswers : public QObject {
public:
    TBoxAnswers() {
        // The timer repeats, so it does not matter when the box appears: ticks without an active
        // message box do nothing. The text is read before accept() ends the box.
        connect(&timer_, &QTimer::timeout, this, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                Texts.append(box->text());
                box->accept();
            }
        });
        timer_.start(10);
    }
    QStringList Texts;

private:
    QTimer timer_;
};

// The marker keeps a file that cannot be opened apart from an empty one, which gives an empty
// array.
QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

} // namespace

class PreferencesTest : public QObject {
    Q_OBJECT

private slots:
    // The program always runs with a language loaded: English until the user changes it.
    void initTestCase() { ApplyLanguage(TLanguage::lgEnglish); }
    void emptyAddressIsRefused();
    void okStoresTheAddress();
    void aFailedWriteKeepsTheOldPreferences();
    void opensInTheInterfaceLanguage();
};

// Made anew at each opening, it still shows the texts of the current language.
void PreferencesTest::opensInTheInterfaceLanguage() {
    BuildTranslationRegistry();
    // The second round switches to German again after English, so texts left over from an earlier
    // window would show.
    for (int round = 0; round < 2; ++round) {
        ApplyLanguage(TLanguage::lgGerman);
        TPreferences german;
        QCOMPARE(german.windowTitle(), QStringLiteral("Meine Einstellungen"));
        QCOMPARE(Control<QPushButton>(&german, "BitBtn2")->text(), QStringLiteral("&Abbrechen"));
        ApplyLanguage(TLanguage::lgEnglish);
        TPreferences english;
        QCOMPARE(english.windowTitle(), QStringLiteral("My Preferences"));
    }
}

void PreferencesTest::emptyAddressIsRefused() {
    QTemporaryDir folder;
    const QString pref = folder.filePath("pref");
    TPreferences preferences;
    preferences.SetPreferencesFile(pref);
    preferences.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preferences));
    // Set up before OK, since a spy counts only signals sent after it was made.
    QSignalSpy changed(&preferences, &TPreferences::AddressChanged);
    TBoxAnswers answers;
    Close(preferences, TClosing::OkButton);
    QCOMPARE(answers.Texts, QStringList{"URL Site can not be empty"});
    QVERIFY(preferences.isVisible());
    QCOMPARE(preferences.focusWidget(), Control<QLineEdit>(&preferences, "edtURL"));
    QCOMPARE(changed.count(), 0);
    QVERIFY(!QFile::exists(pref));
}

void PreferencesTest::okStoresTheAddress() {
    QTemporaryDir folder;
    const QString pref = folder.filePath("pref");
    {
        QFile old(pref);
        QVERIFY(old.open(QIODevice::WriteOnly));
        // Three lines, of which the final check expects nothing but the new address: "something"
        // and "more" must be gone.
        old.write("something\nhttps://old.example\nmore\n");
    }
    auto* preferences = new TPreferences;
    // Made with new because the window deletes itself after closing. The QPointer turns null at
    // that moment, and the last check runs the event loop until it does.
    QPointer<TPreferences> alive(preferences);
    preferences->SetAddress(QStringLiteral("https://old.example"));
    preferences->SetPreferencesFile(pref);
    preferences->show();
    auto* url = Control<QLineEdit>(preferences, "edtURL");
    QCOMPARE(url->text(), QStringLiteral("https://old.example"));
    url->setText(QStringLiteral("https://new.example"));
    QSignalSpy changed(preferences, &TPreferences::AddressChanged);
    TBoxAnswers answers;
    Close(*preferences, TClosing::OkButton);
    QCOMPARE(answers.Texts, QStringList{"Your Preference was changed correctly"});
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toString(), QStringLiteral("https://new.example"));
    QCOMPARE(Contents(pref), QByteArray("\nhttps://new.example\n"));
    // Each opening makes a new window: a closed one goes away.
    QTRY_VERIFY(alive.isNull());
}

// A write that cannot finish (here: the file-size limit of the process) leaves the old
// preferences as they were: the new file replaces them only once it is complete.
void PreferencesTest::aFailedWriteKeepsTheOldPreferences() {
    QTemporaryDir folder;
    const QString pref = folder.filePath("pref");
    const QByteArray old("\nhttps://old.example\n");
    {
        QFile file(pref);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(old);
    }
    TPreferences preferences;
    preferences.SetPreferencesFile(pref);
    preferences.show();
    Control<QLineEdit>(&preferences, "edtURL")->setText(QStringLiteral("https://new.example"));
    rlimit saved{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ ends the process. Ignored, it lets the write past the limit fail with an
    // error that the dialog can report.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tiny = saved;
    tiny.rlim_cur = 4;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &tiny), 0);
    TBoxAnswers answers;
    Close(preferences, TClosing::OkButton);
    // Restored ahead of the checks: a failing QCOMPARE returns at once and would leave the limit
    // on the whole process, the test's own log included.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    QCOMPARE(answers.Texts.size(), 1);
    QVERIFY2(answers.Texts.front().startsWith(pref), qPrintable(answers.Texts.front()));
    QCOMPARE(Contents(pref), old);
    // The partly written new file must not stay behind beside the old one.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"pref"});
}

QTEST_MAIN(PreferencesTest)
#include "PreferencesTest.moc"
