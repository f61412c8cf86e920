// Drives the information, configuration, self-extractor, comment and filter commands of the
// real main window; its modal dialogs are answered by setting their controls and pressing OK.
#include "ArchiveTestSupport.h"
#include "ScriptedMainSupport.h"

#include "engine/ScriptedPrompt.h"
#include "i18n/TranslationTable.h"
#include "sfx/SFXGenerator.h"
#include "ui/dialogs/Filters.h"
#include "ui/dialogs/LastOutput.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

#include <memory>

namespace {

// An answer that sets the controls and then presses OK, so that the dialog's own checks and
// storing run as they do for a user.
std::function<int(QDialog&)> PressOkAfter(std::function<void(QDialog&)> set) {
    // The setter is held by value because the returned function is stored in Answers and runs
    // later, when the command opens its dialog.
    return [set](QDialog& dialog) {
        set(dialog);
        // accept() is virtual, so a dialog that overrides it to check its input may refuse. The
        // result is therefore read back from the dialog, not assumed to be Accepted.
        dialog.accept();
        return dialog.result();
    };
}

// Every text a user sees in the windows that live as long as the program: their titles,
// labels, buttons, check boxes and menus.
QString VisibleTexts(QWidget& window) {
    // findChildren searches the whole tree below the window, so controls nested in panels and in
    // child windows are found too. The texts are joined in search order, which makes two snapshots
    // comparable only while no widget or action is added or removed between them.
    QStringList texts{window.windowTitle()};
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (const auto* label = qobject_cast<QLabel*>(widget)) texts << label->text();
        if (const auto* button = qobject_cast<QAbstractButton*>(widget)) texts << button->text();
        // Child windows turn up among the descendants, and their titles are not the text of any
        // label or button.
        if (widget->isWindow()) texts << widget->windowTitle();
    }
    for (const QAction* action : window.findChildren<QAction*>())
        texts << action->text();
    return texts.join(u'\n');
}

} // namespace

// Each test stores an answer under a dialog's object name, triggers a menu action and then checks
// the engine or what the answer saw. An answer stays in force until it is replaced or the window
// goes, and a dialog without one is rejected. Answers that capture a test's locals by reference
// must not run after those locals are gone.
class SettingsCommandsTest : public QObject {
    Q_OBJECT

private:
    // One home serves all the tests, so each archive written or created has a file name of its
    // own.
    TTestHome home_;
    TScriptedPrompt prompt_;
    // Declared after prompt_, so that it is destroyed first and the prompt it was given outlives
    // it.
    std::unique_ptr<TPromptGuard> promptGuard_;
    std::unique_ptr<TScriptedMain> window_;

    // The dialog is answered inside this call, so results can be checked on the next line. The
    // name must match an existing action, as findChild gives null otherwise, and a disabled action
    // would do nothing when triggered.
    void Trigger(const char* name) { window_->findChild<QAction*>(name)->trigger(); }

    // The archive is written by the test support, not by the window, and then opened directly in
    // the engine. No command and no dialog takes part in this step.
    void OpenWritten(const char* name, const std::vector<TTestEntry>& entries) {
        const std::string path = home_.Path(QString::fromLatin1(name)).toStdString();
        WriteTestArchive(path, entries);
        window_->Archiver1.SetFileName(path);
        window_->Archiver1.Open();
    }

    // Runs the configuration command with the given block size text and segment choice.
    void Configure(const QString& blockSize, const char* segmentButton) {
        // Captured by value because the answer outlives this call. The segment button's name is
        // kept as a bare pointer, so callers must pass a string literal or null.
        window_->Answers[QStringLiteral("Configuration")] = PressOkAfter([=](QDialog& dialog) {
            Child<QLineEdit>(dialog, "edBlockSize")->setText(blockSize);
            // Set before the click below, because click() has no effect on a button that is
            // disabled. A null segmentButton clears the box, which asks for an archive in one
            // piece.
            Child<QAbstractButton>(dialog, "cbSplit")->setChecked(segmentButton != nullptr);
            if (segmentButton) Child<QAbstractButton>(dialog, segmentButton)->click();
        });
        Trigger("Configuration1");
    }

    void ConfigureLanguage(TLanguage language) {
        // Replaces any answer Configure stored, since both use the same dialog name. The enum
        // value serves as the combo box index, so the list must keep the order of TLanguage.
        window_->Answers[QStringLiteral("Configuration")] = PressOkAfter([=](QDialog& dialog) {
            Child<QComboBox>(dialog, "cbLanguage")->setCurrentIndex(static_cast<int>(language));
        });
        Trigger("Configuration1");
    }

private slots:
    // Runs once before the first test, so the scripted prompt is in place before any window
    // exists.
    void initTestCase() { promptGuard_ = std::make_unique<TPromptGuard>(prompt_); }

    // A new window for each test gives it an engine with its initial settings and no answers left
    // from the test before.
    void init() { window_ = NewScriptedMain(); }

    // The log is cleared after the window has gone, so prompts from its closing are dropped too
    // and the next test starts with an empty log.
    void cleanup() {
        window_.reset();
        prompt_.Log.clear();
    }

    // An empty block size and a zero both keep the current value, while the segment choice made in
    // the same dialog is still taken. The block size is typed in KiB: 32 becomes 32 * 1024 =
    // 32768. The segment sizes are 710 * 1024 = 727040 and 1400 * 1024 = 1433600, and 0 means no
    // splitting.
    void configurationSizes() {
        const std::int32_t initial = window_->Archiver1.BlockSize();
        Configure(QString(), "rb720Kb");
        QCOMPARE(window_->Archiver1.BlockSize(), initial);
        QCOMPARE(window_->Archiver1.MaxSegmentSize(), 727040);
        Configure(QStringLiteral("0"), "rb144Mb");
        QCOMPARE(window_->Archiver1.BlockSize(), initial);
        QCOMPARE(window_->Archiver1.MaxSegmentSize(), 1433600);
        Configure(QStringLiteral("32"), nullptr);
        QCOMPARE(window_->Archiver1.BlockSize(), 32768);
        QCOMPARE(window_->Archiver1.MaxSegmentSize(), 0);
    }

    // Each language changes the texts of every window at once, the engine's messages too,
    // and English brings back exactly the texts of before.
    void switchesEveryWindowToEachLanguageAndBack() {
        // Texts of child windows are collected more than once, as the main window's own search
        // already reaches them. This does no harm, because only snapshots gathered in the same way
        // are compared.
        const auto allTexts = [this] {
            QString texts = VisibleTexts(*window_);
            for (QWidget* child : window_->findChildren<QWidget*>())
                if (child->isWindow()) texts += VisibleTexts(*child);
            return texts;
        };
        const QString english = allTexts();
        const std::string englishMessage = window_->Archiver1.Messages().KeyNotConfirmed;
        // The number is both the enum value and the index chosen in the dialog, and it is printed
        // on failure to tell which language broke. English is restored at the end of each round,
        // so every language starts from the same texts.
        for (int item = 2; item < kLanguageCount; ++item) {
            const auto language = static_cast<TLanguage>(item);
            ConfigureLanguage(language);
            QCOMPARE(window_->Archiver1.Language(), language);
            QVERIFY2(allTexts() != english, qPrintable(QString::number(item)));
            QVERIFY2(window_->Archiver1.Messages().KeyNotConfirmed != englishMessage,
                     qPrintable(QString::number(item)));
            ConfigureLanguage(TLanguage::lgEnglish);
            QCOMPARE(allTexts(), english);
        }
    }

    void cancelledConfigurationChangesNothing() {
        const std::int32_t blockSize = window_->Archiver1.BlockSize();
        // The control is changed first and the dialog rejected afterwards, so the test would
        // notice a value stored while typing and not on OK.
        window_->Answers[QStringLiteral("Configuration")] = [](QDialog& dialog) {
            Child<QLineEdit>(dialog, "edBlockSize")->setText(QStringLiteral("8"));
            dialog.reject();
            return dialog.result();
        };
        Trigger("Configuration1");
        QCOMPARE(window_->Archiver1.BlockSize(), blockSize);
    }

    void sfxCommandLineIsStoredAndShownAgain() {
        window_->Answers[QStringLiteral("SFXConfig")] = PressOkAfter([](QDialog& dialog) {
            // A failing QCOMPARE returns from the function it stands in, which must return void.
            // It fits in this setter for that reason, and OK is still pressed after a failure.
            QCOMPARE(dialog.windowTitle(), QStringLiteral("SFX Configuration"));
            Child<QLineEdit>(dialog, "edCommandLine")->setText(QStringLiteral("setup.exe"));
            Child<QLineEdit>(dialog, "edArgs")->setText(QStringLiteral("/q"));
        });
        Trigger("SFXConfiguration1");
        // The two fields are stored as one string with a bar between them, so "setup.exe" and "/q"
        // give "setup.exe|/q".
        QCOMPARE(window_->SFXGenerator1->TagInfo.CommandLine, std::string("setup.exe|/q"));
        QString shown;
        // The second opening only reads the fields, which shows that the stored string is split at
        // the bar again. Rejecting keeps this reading from storing anything.
        window_->Answers[QStringLiteral("SFXConfig")] = [&shown](QDialog& dialog) {
            shown = Child<QLineEdit>(dialog, "edCommandLine")->text() + u' ' +
                    Child<QLineEdit>(dialog, "edArgs")->text();
            return int(QDialog::Rejected);
        };
        Trigger("SFXConfiguration1");
        QCOMPARE(shown, QStringLiteral("setup.exe /q"));
    }

    // The self-extractor's language is its own: switching the interface leaves it as chosen.
    void interfaceLanguageLeavesTheSelfExtractorsLanguage() {
        const auto chooseSFXLanguage = [this](int item) {
            window_->Answers[QStringLiteral("SFXConfig")] = PressOkAfter([item](QDialog& dialog) {
                Child<QComboBox>(dialog, "cbLanguage")->setCurrentIndex(item);
            });
            Trigger("SFXConfiguration1");
        };
        // Item 5 comes first so that going to 0 afterwards is a real change and not just the
        // initial value.
        for (int sfxItem : {5, 0}) {
            chooseSFXLanguage(sfxItem);
            for (TLanguage language : {TLanguage::lgSpanish, TLanguage::lgRussian,
                                       TLanguage::lgCzech, TLanguage::lgEnglish}) {
                ConfigureLanguage(language);
                QCOMPARE(int(window_->SFXGenerator1->TagInfo.SFXLanguage), sfxItem);
            }
            // -1 is no valid item, so the comparison fails if the dialog never opens. The answer
            // refers to this variable of the current round and is replaced at the start of the
            // next one, before the dialog opens again.
            int shown = -1;
            // Nothing is set before OK, which checks that confirming the dialog untouched stores
            // the language it shows and not the interface's.
            window_->Answers[QStringLiteral("SFXConfig")] = PressOkAfter([&shown](QDialog& dialog) {
                shown = Child<QComboBox>(dialog, "cbLanguage")->currentIndex();
            });
            Trigger("SFXConfiguration1");
            QCOMPARE(shown, sfxItem);
            QCOMPARE(int(window_->SFXGenerator1->TagInfo.SFXLanguage), sfxItem);
        }
    }

    void makeExeMakesARunnableCopy() {
        OpenWritten("sfx.zyk", {{"a.txt", 100, 0, 45000.5, 1, true}});
        QString title, ok;
        // This command uses the same dialog name as the configuration command, so the title and
        // the button text are what tell the two uses apart.
        window_->Answers[QStringLiteral("SFXConfig")] = PressOkAfter([&](QDialog& dialog) {
            title = dialog.windowTitle();
            ok = Child<QPushButton>(dialog, "btnOk")->text();
        });
        Trigger("MakeEXEfile1");
        QCOMPARE(title, QStringLiteral("Make a Self-Extracting archive"));
        QCOMPARE(ok, QStringLiteral("Make"));
        // The command must finish without asking anything through the prompt. The result lies
        // beside the archive under the same base name, so sfx.zyk gives sfx.exe.
        QVERIFY(prompt_.Log.empty());
        QVERIFY(QFileInfo(home_.Path(QStringLiteral("sfx.exe"))).isExecutable());
    }

    // The self-extractor's part stays in front; without it the comment is replaced whole.
    void setCommentKeepsTheSelfExtractorPart() {
        OpenWritten("comment.zyk", {});
        const std::string sfxPart = "<SFXStartComment>hi<SFXEndComment>bye<SFXCommentEnd>";
        window_->Archiver1.SetArchiveComment(sfxPart + "old");
        QString shown;
        // One answer serves both triggers below. It reads the memo before overwriting it, so shown
        // holds what the dialog offered and not what the test typed.
        window_->Answers[QStringLiteral("ArchComment")] = PressOkAfter([&](QDialog& dialog) {
            auto* memo = Child<QPlainTextEdit>(dialog, "Comment");
            shown = memo->toPlainText();
            memo->setPlainText(QStringLiteral("new"));
        });
        Trigger("SetArchiveComment1");
        QCOMPARE(shown, QStringLiteral("old"));
        QCOMPARE(window_->Archiver1.Header.Comment, sfxPart + "new");

        // This comment has no self-extractor markers, so there is no part to keep and "plain"
        // disappears entirely.
        window_->Archiver1.SetArchiveComment("plain");
        Trigger("SetArchiveComment1");
        QCOMPARE(shown, QStringLiteral("new")); // the text typed last
        QCOMPARE(window_->Archiver1.Header.Comment, std::string("new"));
    }

    void informationShowsTheOpenArchive() {
        OpenWritten("info.zyk",
                    {{"a.txt", 4000, 0, 45000.5, 1, true}, {"b.txt", 4000, 0, 45000.5, 1, true}});
        QString files, name, ratio;
        window_->Answers[QStringLiteral("Information")] = [&](QDialog& dialog) {
            files = Child<QLabel>(dialog, "lFiles")->text();
            name = Child<QLabel>(dialog, "lName")->text();
            ratio = Child<QLabel>(dialog, "lCompression")->text();
            return int(QDialog::Accepted);
        };
        Trigger("Information1");
        QCOMPARE(files, QStringLiteral("2"));
        QCOMPARE(name, QStringLiteral("info.zyk"));
        // The percent sign is cut off before the conversion, so "97%" is read as 97. Text that is
        // no number converts to 0 and fails the test as well.
        QVERIFY2(ratio.endsWith(u'%') && ratio.chopped(1).toInt() > 50, qPrintable(ratio));
    }

    // New archives, encrypted ones among them, are format 2 unless format 1 is chosen; that
    // choice says at once that it is for older readers only.
    void newArchivesAreFormat2UnlessFormat1IsChosenForOlderReaders() {
        // Newarchive1 takes its file name from AskArchiveName, which returns this member, so it is
        // set before each trigger.
        window_->ArchiveName = home_.Path(QStringLiteral("default.zyk"));
        Trigger("Newarchive1");
        QCOMPARE(window_->Archiver1.Header.Version, 2);
        // Both flags start at the opposite of what is expected, so a dialog that never opens fails
        // the test.
        bool format2 = false;
        bool warned = true;
        window_->Answers[QStringLiteral("Configuration")] = [&](QDialog& dialog) {
            format2 = Child<QAbstractButton>(dialog, "rbFormat2")->isChecked();
            // The dialog is answered without being shown, so isVisible() would be false for every
            // control. isHidden() tells whether the label itself was hidden.
            warned = !Child<QLabel>(dialog, "lFormat1Warning")->isHidden();
            Child<QAbstractButton>(dialog, "rbFormat1")->click();
            const QLabel* warning = Child<QLabel>(dialog, "lFormat1Warning");
            // QVERIFY cannot be used in a function that returns a value. A missing or wrong
            // warning rejects the dialog instead, so format 1 is not taken and the ArchiveFormat
            // comparison below fails.
            if (warning->isHidden() || warning->text() != GetTranslation(2400))
                return int(QDialog::Rejected);
            dialog.accept();
            return dialog.result();
        };
        Trigger("Configuration1");
        QVERIFY(format2);
        QVERIFY(!warned);
        QCOMPARE(window_->Archiver1.ArchiveFormat(), 1);
        window_->ArchiveName = home_.Path(QStringLiteral("older.zyk"));
        Trigger("Newarchive1");
        QCOMPARE(window_->Archiver1.Header.Version, 1);
    }

    // The format chosen reaches the engine, shows at the next opening and makes the archives
    // created from then on; the add dialog names the cipher of the open archive's format.
    void formatChoiceMakesNewArchivesAndTheAddDialogFollowsIt() {
        window_->Answers[QStringLiteral("Configuration")] = PressOkAfter(
            [](QDialog& dialog) { Child<QAbstractButton>(dialog, "rbFormat2")->setChecked(true); });
        Trigger("Configuration1");
        QCOMPARE(window_->Archiver1.ArchiveFormat(), 2);
        bool shownAsFormat2 = false;
        // Opening the dialog again shows that it reads the format back from the settings.
        // Rejecting leaves them unchanged.
        window_->Answers[QStringLiteral("Configuration")] = [&](QDialog& dialog) {
            shownAsFormat2 = Child<QAbstractButton>(dialog, "rbFormat2")->isChecked();
            return int(QDialog::Rejected);
        };
        Trigger("Configuration1");
        QVERIFY(shownAsFormat2);

        QStringList ciphers;
        // The list is cleared on each opening, so the second check does not see the first one's
        // ciphers. The dialog is rejected because only its contents matter and no file is to be
        // added.
        window_->Answers[QStringLiteral("Add")] = [&](QDialog& dialog) {
            const auto* list = Child<QComboBox>(dialog, "cmbCryptoType");
            ciphers.clear();
            for (int i = 0; i < list->count(); ++i)
                ciphers << list->itemText(i);
            return int(QDialog::Rejected);
        };
        window_->ArchiveName = home_.Path(QStringLiteral("new.zyk"));
        Trigger("Newarchive1");
        QCOMPARE(window_->Archiver1.Header.Version, 2);
        Trigger("Add1");
        QCOMPARE(ciphers, QStringList{QStringLiteral("XChaCha20-Poly1305")});
        // An archive keeps the format it was written in.
        OpenWritten("old.zyk", {{"a.txt", 10, 0, 45000.5, 1, true}});
        // The engine is still set to format 2 here, so offering Blowfish shows that the dialog
        // follows the open archive and not the setting for new ones.
        Trigger("Add1");
        QCOMPARE(ciphers, QStringList{QStringLiteral("Blowfish")});
    }

    void informationShowsFormatCipherAndKeyDerivation() {
        QStringList shown;
        window_->Answers[QStringLiteral("Information")] = [&](QDialog& dialog) {
            shown = QStringList{Child<QLabel>(dialog, "lFormat")->text(),
                                Child<QLabel>(dialog, "lCipher")->text(),
                                Child<QLabel>(dialog, "lKdf")->text()};
            return int(QDialog::Accepted);
        };
        OpenWritten("one.zyk", {{"a.txt", 10, 0, 45000.5, 1, true}});
        Trigger("Information1");
        QCOMPARE(shown, (QStringList{QStringLiteral("1 (sizes under 2 GiB)"),
                                     QStringLiteral("Blowfish (for files added encrypted)"),
                                     QStringLiteral("None")}));
        window_->Archiver1.Close();
        // This setting applies to archives created later, so it is made before Newarchive1 and has
        // no effect on the format of one.zyk.
        window_->Archiver1.SetArchiveFormat(2);
        window_->ArchiveName = home_.Path(QStringLiteral("two.zyk"));
        Trigger("Newarchive1");
        Trigger("Information1");
        // The expected text is built from the engine's own values, so other defaults do not break
        // the test. KdfMemory counts KiB: 65536 / 1024 would show as 64 MiB.
        QCOMPARE(shown, (QStringList{QStringLiteral("2 (64-bit sizes)"),
                                     QStringLiteral("None (no file added encrypted)"),
                                     QStringLiteral("Argon2id, %1 MiB, %2 passes")
                                         .arg(window_->Archiver1.KdfMemory() / 1024)
                                         .arg(window_->Archiver1.KdfTime())}));
    }

    // The engine's note that a new archive became format 2 by itself goes into the log.
    void formatChangeIsWrittenIntoTheOutputLog() {
        OpenWritten("grown.zyk", {{"a.txt", 10, 0, 45000.5, 1, true}});
        // The handler is called directly, so no archive has to grow large enough to change its
        // format. The text names the file that is open, without its folder.
        window_->Archiver1.OnFormatChanged(window_->Archiver1);
        const QString log =
            window_->findChild<TLastOutput*>()->findChild<QTextEdit*>()->toPlainText();
        QVERIFY2(log.contains(QStringLiteral("grown.zyk is written in format 2")), qPrintable(log));
    }

    void filtersAreTakenOnOk() {
        window_->Answers[QStringLiteral("Filters")] = PressOkAfter([](QDialog& dialog) {
            // The cast is unchecked and relies on the dialog named "Filters" being a TFilters.
            auto& filters = static_cast<TFilters&>(dialog);
            filters.SetKind(TFilters::fkRequire);
            // The empty mask must not count as one that matches everything, or notes.doc would
            // pass below. Matching respects case, so notes.TXT is refused, and a mask without a
            // folder still accepts a file inside docs.
            filters.SetMasks({QStringLiteral("*.txt"), QString()});
        });
        Trigger("Filters1");
        QVERIFY(window_->FilterAccepts(QStringLiteral("docs\\notes.txt")));
        QVERIFY(!window_->FilterAccepts(QStringLiteral("docs\\notes.TXT")));
        QVERIFY(!window_->FilterAccepts(QStringLiteral("docs\\notes.doc")));
    }

    void openSegmentReadsOneSegmentAlone() {
        OpenWritten("whole.zyk", {{"a.txt", 10, 0, 45000.5, 1, true}});
        // Closed first, so that Active() below can only be true because the command opened the
        // archive again.
        window_->Archiver1.Close();
        window_->ArchiveName = home_.Path(QStringLiteral("whole.zyk"));
        Trigger("Opensegment1");
        QVERIFY(window_->Archiver1.Active());
        QVERIFY(window_->Archiver1.Options().Contains(TOption::oOpenSingleSegment));
    }
};

// The macro creates the application object before the test object, as widgets cannot exist without
// it, and runs the private slots in the order they are declared. The moc file is included below
// because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(SettingsCommandsTest)
#include "SettingsCommandsTest.moc"
