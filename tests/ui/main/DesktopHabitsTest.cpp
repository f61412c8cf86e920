// The main window as users of a desktop archiver expect it: it resizes and keeps its size,
// columns and settings between runs, starts in the desktop's language, answers the standard
// keys, gives every Alt+letter one owner, and shows names, sizes and dates as the rest of
// the desktop does.
#include "ArchiveTestSupport.h"
#include "ScriptedMainSupport.h"

#include "../../EnvironmentGuard.h"
#include "engine/Archiver.h"
#include "engine/ScriptedPrompt.h"
#include "i18n/Accelerators.h"
#include "i18n/Language.h"
#include "ui/dialogs/About.h"
#include "ui/dialogs/Preferences.h"
#include "ui/dialogs/Splash.h"
#include "ui/main/ProgramValues.h"
#include "ui/main/StatusBar.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>
#include <QWindow>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include <memory>

namespace {

ino_t InodeOf(const QString& path) {
    struct stat info {};
    return ::stat(path.toLocal8Bit().constData(), &info) == 0 ? info.st_ino : 0;
}

// The Alt+letters of one set of owners that more than one text claims, as "letter: texts".
QStringList SharedAccelerators(const QStringList& texts) {
    QMap<QChar, QStringList> owners;
    for (const QString& text : texts)
        if (const QChar letter = AcceleratorOf(text); !letter.isNull()) owners[letter] << text;
    QStringList shared;
    for (auto it = owners.cbegin(); it != owners.cend(); ++it)
        if (it->size() > 1) shared << QStringLiteral("%1: %2").arg(it.key(), it->join(" | "));
    return shared;
}

// The texts that own an Alt+letter in a window (the menu bar's titles, buttons, group and
// tab titles, labels of a control), and one list per menu of its items' texts.
QList<QStringList> AcceleratorSets(QWidget& window) {
    QStringList own;
    if (auto* main = qobject_cast<QMainWindow*>(&window))
        for (const QAction* menu : main->menuBar()->actions())
            own << menu->text();
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (widget->window() != &window) continue;
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            own << button->text();
        else if (auto* group = qobject_cast<QGroupBox*>(widget))
            own << group->title();
        else if (auto* label = qobject_cast<QLabel*>(widget); label && label->buddy())
            own << label->text();
        else if (auto* pages = qobject_cast<QTabWidget*>(widget))
            for (int page = 0; page < pages->count(); ++page)
                own << pages->tabText(page);
    }
    QList<QStringList> sets{own};
    for (const QMenu* menu : window.findChildren<QMenu*>()) {
        QStringList items;
        for (const QAction* action : menu->actions())
            if (!action->isSeparator()) items << action->text();
        sets << items;
    }
    return sets;
}

} // namespace

class DesktopHabitsTest : public QObject {
    Q_OBJECT

private:
    TTestHome home_;
    TScriptedPrompt prompt_;
    std::unique_ptr<TPromptGuard> promptGuard_;
    std::unique_ptr<TScriptedMain> window_;
    int archives_ = 0;

    QTreeView* List() const { return window_->findChild<QTreeView*>(QStringLiteral("lbFiles")); }
    QAction* Action(const char* name) const { return window_->findChild<QAction*>(name); }
    QStringList Names() const {
        QStringList names;
        for (int row = 0; row < List()->model()->rowCount(); ++row)
            names << List()->model()->index(row, 0).data().toString();
        return names;
    }

    // The window as the program makes and shows it, with an archive of these entries open.
    TScriptedMain& Open(const std::vector<TTestEntry>& entries) {
        const std::string path =
            home_.Path(QStringLiteral("habits-%1.zyk").arg(++archives_)).toStdString();
        WriteTestArchive(path, entries);
        return OpenPath(path);
    }

    TScriptedMain& OpenPath(const std::string& path) {
        window_ = std::make_unique<TScriptedMain>();
        window_->CreateLongLivedWindows();
        window_->show();
        window_->activateWindow();
        [&] { QVERIFY(QTest::qWaitForWindowActive(window_.get())); }();
        window_->Archiver1.SetFileName(path);
        window_->Archiver1.Open();
        window_->SetTreeVisible(false);
        return *window_;
    }

    // Closes the window as the user does, which keeps its settings.
    void CloseWindow() {
        QVERIFY(window_->close());
        window_.reset();
    }

private slots:
    void initTestCase() { promptGuard_ = std::make_unique<TPromptGuard>(prompt_); }
    void init() {
        QFile::remove(SettingsFilePath());
        prompt_.Log.clear();
        ApplyLanguage(TLanguage::lgEnglish);
    }
    void cleanup() { window_.reset(); }

    // The list and the tree take the room of a larger window; the size and the columns the
    // user left come back at the next start.
    void theWindowResizesAndKeepsItsSizeAndColumns() {
        Open({{"a.txt"}, {"b.txt"}});
        QVERIFY(window_->minimumSize() != window_->maximumSize());
        window_->resize(1200, 800);
        QApplication::processEvents();
        QVERIFY(List()->width() > 900);
        QHeaderView* header = List()->header();
        int columns = 0;
        for (int section = 0; section < header->count(); ++section)
            columns += header->sectionSize(section);
        QVERIFY2(columns >= header->width(), "the Name column takes the room that is left");
        header->resizeSection(3, 140);
        window_->resize(900, 640);
        QApplication::processEvents();
        CloseWindow();

        Open({{"a.txt"}});
        QCOMPARE(window_->size(), QSize(900, 640));
        QCOMPARE(List()->header()->sectionSize(3), 140);
    }

    // The language, the configuration and the filters outlive the run; the settings file is
    // replaced by a new one, never written over in place.
    void settingsOutliveTheRun() {
        Open({{"a.txt"}});
        window_->Answers[QStringLiteral("Configuration")] = [](QDialog& dialog) {
            Child<QComboBox>(dialog, "cbLanguage")->setCurrentIndex(int(TLanguage::lgGerman));
            Child<QCheckBox>(dialog, "cbSolid")->setChecked(true);
            return int(QDialog::Accepted);
        };
        Action("Configuration1")->trigger();
        const ino_t first = InodeOf(SettingsFilePath());
        QVERIFY(first != 0);
        window_->SetAddFilters(0, {QStringLiteral("*.txt")});
        CloseWindow();
        QVERIFY(InodeOf(SettingsFilePath()) != first);

        Open({{"a.txt"}});
        QCOMPARE(window_->Archiver1.Language(), TLanguage::lgGerman);
        QVERIFY(window_->Archiver1.Options().Contains(TOption::oCreateSolidArchives));
        QCOMPARE(window_->menuBar()->actions().first()->text(), QStringLiteral("&Datei"));
        QVERIFY(window_->FilterAccepts(QStringLiteral("x.txt")));
        QVERIFY(!window_->FilterAccepts(QStringLiteral("x.c")));
        ApplyLanguage(TLanguage::lgEnglish);
    }

    // A settings file that cannot be written whole (here the process may write only a few
    // bytes) leaves the old one as it was, and the user is told.
    void aFailedWriteKeepsTheOldSettings() {
        Open({{"a.txt"}});
        window_->resize(880, 620);
        CloseWindow();
        QFile file(SettingsFilePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();

        Open({{"a.txt"}});
        window_->resize(700, 500);
        rlimit saved{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
        const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit tiny = saved;
        tiny.rlim_cur = 16;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &tiny), 0);
        QVERIFY(window_->close());
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previousHandler);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
        QCOMPARE(prompt_.Log.size(), std::size_t{1});
        QVERIFY(QString::fromStdString(prompt_.Log.back()).contains(SettingsFilePath()));
    }

    // Without settings the window speaks the desktop's language, Simplified Chinese for a
    // Chinese desktop of the mainland.
    void theFirstStartFollowsTheDesktopsLanguage() {
        const TEnvironmentGuard all("LC_ALL", "de_DE.UTF-8");
        Open({{"a.txt"}});
        QCOMPARE(window_->menuBar()->actions().first()->text(), QStringLiteral("&Datei"));
        QCOMPARE(window_->Archiver1.Language(), TLanguage::lgAutomatic);
        window_.reset();
        const TEnvironmentGuard chinese("LC_ALL", "zh_CN.UTF-8");
        Open({{"a.txt"}});
        QCOMPARE(window_->menuBar()->actions().first()->text(), QString::fromUtf8("文件(&F)"));
        ApplyLanguage(TLanguage::lgEnglish);
    }

    // Beside the program only in its build folder; an installed program keeps them in
    // ~/.config/quenvar.
    void markerFilesStayOutOfAnInstalledProgramsFolder() {
        const QString build = home_.Path(QStringLiteral("build"));
        WriteFile(build + QStringLiteral("/CMakeCache.txt"));
        QDir().mkpath(build + QStringLiteral("/src/ui/main"));
        QVERIFY(RunsFromBuildFolder(build + QStringLiteral("/src/ui/main")));
        const QString installed = home_.Path(QStringLiteral("usr/bin"));
        QDir().mkpath(installed);
        QVERIFY(!RunsFromBuildFolder(installed));
        const QString kept = ProgramDir;
        ProgramDir = installed;
        QCOMPARE(MarkerFilePath(QStringLiteral("help")),
                 home_.Path(QStringLiteral("config/quenvar/help")));
        ProgramDir = build + QStringLiteral("/src/ui/main");
        QCOMPARE(MarkerFilePath(QStringLiteral("pref")), ProgramDir + QStringLiteral("/pref"));
        ProgramDir = kept;
    }

    // Ctrl+A selects all, Del deletes, F1 shows the help, Ctrl+W closes the archive,
    // Ctrl+Q quits; Ctrl+F opens a box that narrows the list as one types.
    void theStandardKeysDoWhatTheySay() {
        Open({{"alpha.txt"}, {"beta.txt"}, {"gamma.doc"}});
        List()->setFocus();
        QTest::keyClick(List(), Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(List()->selectionModel()->selectedRows().size(), 3);
        QVERIFY(window_->Shown.isEmpty());
        QTest::keyClick(List(), Qt::Key_Delete);
        QCOMPARE(window_->Shown, QStringList{"Delete"});

        QTest::keyClick(List(), Qt::Key_F, Qt::ControlModifier);
        auto* filter = window_->findChild<QLineEdit*>(QStringLiteral("edtListFilter"));
        QVERIFY(filter->isVisible());
        QVERIFY(filter->hasFocus());
        QTest::keyClicks(filter, QStringLiteral("A.T"));
        QCOMPARE(Names(), (QStringList{"alpha.txt", "beta.txt"}));
        QTest::keyClick(filter, Qt::Key_Backspace);
        QTest::keyClick(filter, Qt::Key_Backspace);
        QTest::keyClicks(filter, QStringLiteral(".D"));
        QCOMPARE(Names(), (QStringList{"gamma.doc"}));
        QTest::keyClick(filter, Qt::Key_Escape);
        QVERIFY(!filter->isVisible());
        QCOMPARE(Names().size(), 3);

        // The help window of the first start is closed first.
        auto* help = window_->findChild<QWidget*>(QStringLiteral("Help"));
        QVERIFY(help);
        help->hide();
        QTest::keyClick(List(), Qt::Key_F1);
        QVERIFY(help->isVisible());
        QVERIFY(window_->findChild<QMenu*>("Help1")->actions().contains(Action("Contents1")));
        help->hide();

        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        QTest::keyClick(List(), Qt::Key_W, Qt::ControlModifier);
        QVERIFY(!window_->Archiver1.Active());
        QTest::keyClick(window_.get(), Qt::Key_Q, Qt::ControlModifier);
        QVERIFY(!window_->isVisible());
        QVERIFY(prompt_.Log.empty()); // nothing ran: closing asked nothing
    }

    // The main window's dialogs: the long-lived ones and those made for each showing.
    std::vector<QWidget*> Dialogs() const {
        std::vector<QWidget*> dialogs;
        for (QWidget* child : window_->findChildren<QWidget*>())
            if (child->isWindow() && child->parentWidget() == window_.get() &&
                !qobject_cast<QMenu*>(child))
                dialogs.push_back(child);
        return dialogs;
    }

    // Every dialog but the borderless help window can be made larger than it starts.
    void theDialogsCanBeResized() {
        Open({{"a.txt"}});
        TAbout about(window_.get());
        TPreferences preferences(window_.get());
        std::vector<QWidget*> dialogs = Dialogs();
        dialogs.insert(dialogs.end(), {&about, &preferences});
        for (QWidget* dialog : dialogs) {
            if (dialog->objectName() == QStringLiteral("Help")) continue;
            dialog->show();
            QApplication::processEvents();
            QVERIFY2(dialog->maximumSize() != dialog->minimumSize(),
                     qPrintable(dialog->objectName()));
            dialog->hide();
        }
    }

    // In every language, no Alt+letter of a window, and no letter within a menu, has two
    // owners.
    void everyAltLetterHasOneOwnerInEveryLanguage() {
        Open({{"a.txt"}});
        std::vector<QWidget*> windows = Dialogs();
        windows.insert(windows.begin(), window_.get());
        TAbout about(window_.get());
        TPreferences preferences(window_.get());
        windows.insert(windows.end(), {&about, &preferences});
        QStringList problems;
        for (int language = int(TLanguage::lgEnglish); language < kLanguageCount; ++language) {
            ApplyLanguage(TLanguage(language));
            for (QWidget* window : windows) {
                window->show();
                QApplication::processEvents();
                for (const QStringList& set : AcceleratorSets(*window))
                    for (const QString& shared : SharedAccelerators(set))
                        problems << QStringLiteral("language %1, %2: %3")
                                        .arg(language)
                                        .arg(window->objectName(), shared);
                if (window != window_.get()) window->hide();
            }
        }
        ApplyLanguage(TLanguage::lgEnglish);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    }

    // Names as zyk prints them, dates as the language writes them, and the product's own
    // name in titles and hints.
    void textsAreTheDesktops() {
        const std::string escapedBackslash = "a\xEF\x81\x9C"
                                             "b.txt"; // U+F05C: a "\" of Linux
        const std::string escapedColon = "c\xEF\x80\xBA"
                                         "d.txt"; // U+F03A: a ":"
        const std::string escapedLatin1 = "caf\xEF\x83\xA9"
                                          ".txt"; // U+F0E9: byte 0xE9
        Open({{escapedBackslash, 1, 1, 41570.5}, {escapedColon}, {escapedLatin1}});
        // As zyk lists them: a backslash doubled, a byte that is no text in octal.
        QCOMPARE(Names(), (QStringList{"a\\\\b.txt", "c:d.txt", "caf\\351.txt"}));
        ApplyLanguage(TLanguage::lgGerman);
        QCOMPARE(List()->model()->index(0, 1).data().toString(), QStringLiteral("23.10.13"));
        QVERIFY(!Action("Newarchive1")->statusTip().contains(QStringLiteral("Keldrane")));
        ApplyLanguage(TLanguage::lgEnglish);
        for (const QAbstractButton* button : window_->findChildren<QAbstractButton*>())
            QVERIFY(!button->toolTip().contains(QStringLiteral("Keldrane")));
        QCOMPARE(window_->findChild<QDialog*>(QStringLiteral("AddDropedFiles"))->windowTitle(),
                 QStringLiteral("Add Dropped Files"));
        const QString about = AboutText();
        for (const char* part : {"Version", "format 1", "format 2", "Qt ", "zlib ", "libdeflate ",
                                 "libsodium ", "Licence"})
            QVERIFY2(about.contains(QLatin1String(part)), part);
    }

    // Where entries are encrypted one by one, one that is not is in italics and says so.
    void aPlainEntryAmongEncryptedOnesIsMarked() {
        const std::string path = home_.Path(QStringLiteral("per-file.zyk")).toStdString();
        WriteFile(home_.Path(QStringLiteral("secret.txt")));
        WriteFile(home_.Path(QStringLiteral("plain.txt")));
        const auto key = [](TArchiverRoot&, std::string& k) { k = "a per-file key"; };
        for (const bool encrypt : {true, false}) {
            TArchiver writer;
            writer.SetArchiveFormat(2);
            writer.SetKdfMemory(8 * 1024);
            writer.SetKdfTime(1);
            if (encrypt) writer.SetOptions(writer.Options() + TOption::oEncryptFiles);
            writer.OnEnterCryptKey = key;
            writer.OnRequestCryptKey = key;
            writer.SetFileName(path);
            writer.AddFile(
                home_.Path(encrypt ? QStringLiteral("secret.txt") : QStringLiteral("plain.txt"))
                    .toStdString());
        }
        OpenPath(path);
        const QStringList names = Names();
        QCOMPARE(names.size(), 2);
        const QModelIndex secret = List()->model()->index(names.indexOf("secret.txt"), 0);
        const QModelIndex plain = List()->model()->index(names.indexOf("plain.txt"), 0);
        QVERIFY(secret.data(Qt::ToolTipRole).isNull());
        QCOMPARE(plain.data(Qt::ToolTipRole).toString(),
                 QStringLiteral("Not encrypted: anyone who has the archive can read this entry"));
        QVERIFY(plain.data(Qt::FontRole).value<QFont>().italic());
    }

    // The splash window shows its picture as soon as MakeSplash returns.
    void theSplashShowsItsPictureAtOnce() {
        TSplash splash;
        splash.MakeSplash();
        QVERIFY(splash.windowHandle()->isExposed());
        const QImage shown = splash.grab().toImage();
        const QColor middle = shown.pixelColor(shown.rect().center());
        QVERIFY(middle != QColor(Qt::black));
        QVERIFY(middle != QColor(0x87, 0xCE, 0xEB));
    }
};

QTEST_MAIN(DesktopHabitsTest)
#include "DesktopHabitsTest.moc"
