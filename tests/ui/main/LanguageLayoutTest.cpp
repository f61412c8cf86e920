// Switches the real main window and its dialogs to every language, with the main window as
// large as a screen of 800 x 600 and then of 1920 x 1080 leaves it, and checks what a user
// sees: every dialog fits the smaller screen, no text is cut by its control, no column
// value by its column, and no text is left in English where the language translates it.
// With VELMORA_SCREENSHOTS set to a folder, it also saves the main window and the add,
// extract and configuration dialogs there in English, German, Chinese and Russian, and the
// main window at 1920 x 1080 (run it under xvfb-run for the desktop's fonts).
#include "ArchiveTestSupport.h"
#include "ScriptedMainSupport.h"

#include "engine/ScriptedPrompt.h"
#include "i18n/Accelerators.h"
#include "i18n/Language.h"
#include "i18n/LanguageTable.h"
#include "i18n/TranslatableForm.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

#include <functional>
#include <map>
#include <memory>
#include <span>

namespace {

struct TLanguageCase {
    TLanguage Language;
    const char* Name;
    std::span<const TTranslationEntry> (*Table)();
};

const TLanguageCase kLanguages[] = {
    {TLanguage::lgEnglish, "English", EnglishTable},
    {TLanguage::lgFrench, "French", FrenchTable},
    {TLanguage::lgChinese, "Chinese", ChineseTable},
    {TLanguage::lgChineseGB, "ChineseSimplified", ChineseSimplifiedTable},
    {TLanguage::lgPortuguese, "Portuguese", PortugueseTable},
    {TLanguage::lgGerman, "German", GermanTable},
    {TLanguage::lgItalian, "Italian", ItalianTable},
    {TLanguage::lgRussian, "Russian", RussianTable},
    {TLanguage::lgSpanish, "Spanish", SpanishTable},
    {TLanguage::lgDanish, "Danish", DanishTable},
    {TLanguage::lgDutch, "Dutch", DutchTable},
    {TLanguage::lgCzech, "Czech", CzechTable},
};

// The screens the windows must fit: the main window takes what the screen leaves below
// its title bar, a dialog needs no more than the smaller one. The pictures of every
// window are made on the smaller one, one more of the main window on the larger.
struct TScreenCase {
    QSize Size;
    bool Pictured;
};
constexpr QSize kSmallScreen(800, 600);
const TScreenCase kScreens[] = {{kSmallScreen, true}, {QSize(1920, 1080), false}};
// Room for a window manager's title bar.
constexpr int kTitleBar = 32;

// The windows of the screenshots, by object name.
const QStringList kPictured = {"Main", "Add", "Extract", "Configuration"};
const QSet<TLanguage> kPicturedLanguages = {TLanguage::lgEnglish, TLanguage::lgGerman,
                                            TLanguage::lgChinese, TLanguage::lgRussian};

// One visible text of a window, named by the object that shows it.
struct TShownText {
    QString Where;
    QString Text;
};

QString WhereIs(const QWidget* object, const char* what) {
    return object->window()->objectName() + u'/' + object->objectName() + u'.' +
           QString::fromLatin1(what);
}

// Shown in its window; a window's own dialogs are windows of their own.
bool Visible(const QWidget* widget) {
    return widget->window()->isVisible() && widget->isVisibleTo(widget->window()) &&
           widget->width() > 0;
}

// The texts a user sees in a window: its title, labels, buttons, group titles, and for
// the main window its menus, tool tips and column titles.
std::vector<TShownText> ShownTexts(QWidget& window) {
    std::vector<TShownText> texts{{WhereIs(&window, "title"), window.windowTitle()}};
    for (const QLabel* label : window.findChildren<QLabel*>())
        if (Visible(label)) texts.push_back({WhereIs(label, "text"), label->text()});
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        if (!Visible(button)) continue;
        texts.push_back({WhereIs(button, "text"), button->text()});
        if (qobject_cast<const QToolButton*>(button))
            texts.push_back({WhereIs(button, "toolTip"), button->toolTip()});
    }
    for (const QGroupBox* group : window.findChildren<QGroupBox*>())
        if (Visible(group)) texts.push_back({WhereIs(group, "title"), group->title()});
    if (auto* main = qobject_cast<QMainWindow*>(&window)) {
        for (const QMenu* menu : main->findChildren<QMenu*>()) {
            if (menu->window() != menu) continue;
            texts.push_back({WhereIs(menu, "title"), menu->title()});
            for (const QAction* action : menu->actions())
                if (!action->isSeparator() && !action->text().contains(u'/'))
                    texts.push_back(
                        {WhereIs(menu, "item ") + action->objectName(), action->text()});
        }
        const QHeaderView* header = main->findChild<QTreeView*>("lbFiles")->header();
        for (int section = 0; section < header->count(); ++section)
            texts.push_back({QStringLiteral("Main/hcFiles.%1").arg(section),
                             header->model()->headerData(section, Qt::Horizontal).toString()});
    }
    return texts;
}

// The controls whose text does not fit them, as "window/control".
QStringList CutControls(QWidget& window) {
    QStringList cut;
    const auto check = [&](const QWidget* widget, QSize needed) {
        if (Visible(widget) &&
            (needed.width() > widget->width() || needed.height() > widget->height()))
            cut << QStringLiteral("%1 needs %2x%3, has %4x%5")
                       .arg(WhereIs(widget, "size"))
                       .arg(needed.width())
                       .arg(needed.height())
                       .arg(widget->width())
                       .arg(widget->height());
    };
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (label->text().isEmpty()) continue;
        check(label, label->wordWrap() ? QSize(0, label->heightForWidth(label->width()))
                                       : label->sizeHint());
    }
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>())
        if (!button->text().isEmpty()) check(button, button->sizeHint());
    for (const QGroupBox* group : window.findChildren<QGroupBox*>())
        check(group, QSize(group->minimumSizeHint().width(), 0));
    // A list sized to its contents is measured by its size hint: Qt keeps the minimum hint
    // of the first language its items had.
    for (const QComboBox* list : window.findChildren<QComboBox*>()) {
        if (list->sizeAdjustPolicy() == QComboBox::AdjustToContents)
            check(list, QSize(list->sizeHint().width(), 0));
        else if (list->sizeAdjustPolicy() != QComboBox::AdjustToMinimumContentsLengthWithIcon)
            check(list, QSize(list->minimumSizeHint().width(), 0));
    }
    return cut;
}

// A text that is the same in every language: no letters, a keyword, or a name.
bool LanguageNeutral(const QString& text) {
    static const QRegularExpression neutral(QStringLiteral(
        "^([^\\p{L}]*|<[A-Z]{2}>.*|Velmora File Encryption.*|Blowfish|Quenvar|.*\\.(zyk|exe))$"));
    return neutral.match(WithoutAccelerators(text)).hasMatch();
}

QSet<QString> TableTexts(std::span<const TTranslationEntry> table) {
    QSet<QString> texts;
    for (const TTranslationEntry& entry : table)
        for (const QString& line : SplitLines(QString::fromUtf8(entry.Text)))
            texts << line << WithoutAccelerators(line);
    return texts;
}

} // namespace

class LanguageLayoutTest : public QObject {
    Q_OBJECT

private:
    TTestHome home_;
    TScriptedPrompt prompt_;
    std::unique_ptr<TPromptGuard> promptGuard_;
    std::unique_ptr<TScriptedMain> window_;

    // The main window and its long-lived dialogs.
    std::vector<QWidget*> Windows() const {
        std::vector<QWidget*> windows{window_.get()};
        for (QWidget* child : window_->findChildren<QWidget*>())
            if (child->isWindow() && child->parentWidget() == window_.get() &&
                !qobject_cast<QMenu*>(child))
                windows.push_back(child);
        return windows;
    }

    // Shows the window laid out for the current language, as a user opens it.
    static void Present(QWidget& window) {
        if (window.isHidden()) window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QApplication::processEvents();
    }

    // One step per page of the window's page controls, each showing that page, and a last
    // one that shows the pages shown before; a window without pages gets one empty step.
    static std::vector<std::function<void()>> PageTurns(QWidget& window) {
        std::vector<std::function<void()>> turns{[] {}};
        for (QTabWidget* pages : window.findChildren<QTabWidget*>()) {
            const int shown = pages->currentIndex();
            for (int page = 0; page < pages->count(); ++page)
                if (page != shown)
                    turns.push_back([pages, page] {
                        pages->setCurrentIndex(page);
                        QApplication::processEvents();
                    });
            turns.push_back([pages, shown] {
                pages->setCurrentIndex(shown);
                QApplication::processEvents();
            });
        }
        return turns;
    }

    static void SaveScreenshot(QWidget& window, const char* language) {
        const QString folder = qEnvironmentVariable("VELMORA_SCREENSHOTS");
        if (folder.isEmpty() || !kPictured.contains(window.objectName())) return;
        QVERIFY(window.grab().save(QStringLiteral("%1/%2-%3.png")
                                       .arg(folder, window.objectName().toLower(),
                                            QString::fromLatin1(language).toLower())));
    }

    // Cells of the list whose text is wider than their column.
    QStringList CutCells() const {
        QStringList cut;
        const auto* list = window_->findChild<QTreeView*>("lbFiles");
        const QHeaderView* header = list->header();
        const QFontMetrics metrics(list->font());
        for (int row = 0; row < list->model()->rowCount(); ++row)
            for (int column = 1; column < header->count(); ++column) {
                const QString text = list->model()->index(row, column).data().toString();
                if (header->sectionSize(column) == 0) continue;
                if (metrics.horizontalAdvance(text) + 6 > header->sectionSize(column))
                    cut << QStringLiteral("%1 in column %2").arg(text).arg(column);
            }
        for (int section = 0; section < header->count(); ++section)
            if (header->sectionSize(section) > 0 &&
                header->sectionSizeHint(section) > header->sectionSize(section))
                cut << QStringLiteral("title of column %1").arg(section);
        return cut;
    }

private slots:
    void initTestCase() { promptGuard_ = std::make_unique<TPromptGuard>(prompt_); }

    // Every language in turn over the same windows, as a user switches at run time.
    void everyLanguageFitsAndIsTranslated() {
        // The folder dialogs start in a folder of the test's own, with a few things in it.
        const QString start = home_.Path(QStringLiteral("Projects"));
        for (const char* name :
             {"Documents/letter.odt", "Photos/beach.jpg", "notes.txt", "plan.ods"})
            WriteFile(start + u'/' + QString::fromLatin1(name));
        const QString before = QDir::currentPath();
        QDir::setCurrent(start);
        // Made as the program makes it: its first showing builds the translation registry.
        window_ = std::make_unique<TScriptedMain>();
        window_->CreateLongLivedWindows();
        const QString path = home_.Path(QStringLiteral("layout.zyk"));
        // The widest values a column shows: a 2 GB size, the last days of the months,
        // a time just before midnight.
        std::vector<TTestEntry> entries;
        for (int month = 1; month <= 12; ++month)
            entries.push_back({"Reports\\quarterly-" + std::to_string(month) + ".ods",
                               2000000000 - month, 1999999999 - month,
                               QDate(1899, 12, 30).daysTo(QDate(2026, month, 28)) + 0.9993});
        entries.push_back({"README.txt", 1234, 600, 46000.5});
        entries.push_back({"setup.exe", 250000, 120000, 46001.25});
        WriteTestArchive(path.toStdString(), entries);
        window_->show();
        window_->Archiver1.SetFileName(path.toStdString());
        window_->Archiver1.Open();
        window_->SetTreeVisible(false);

        std::map<QString, QString> english;
        for (const TScreenCase& screen : kScreens)
            for (const TLanguageCase& language : kLanguages) {
                ApplyLanguage(language.Language);
                const QSet<QString> ownTexts = TableTexts(language.Table());
                QStringList problems;
                // The main window as large as the screen leaves it, below its title bar.
                window_->resize(screen.Size - QSize(0, kTitleBar));
                for (QWidget* window : Windows()) {
                    Present(*window);
                    // Every dialog can be shown whole on the smallest screen.
                    const QSize least = window->minimumSizeHint().expandedTo(window->minimumSize());
                    if (least.width() > kSmallScreen.width() ||
                        least.height() + kTitleBar > kSmallScreen.height())
                        problems << QStringLiteral(
                                        "%1 needs %2x%3, more than the screen of 800x600")
                                        .arg(window->objectName())
                                        .arg(least.width())
                                        .arg(least.height());
                    // Every page of a page control, as the user turns to it; the page shown
                    // first is shown again for the screenshot.
                    for (const std::function<void()>& turn : PageTurns(*window)) {
                        turn();
                        for (const QString& cut : CutControls(*window))
                            problems << QStringLiteral("cut: ") + cut;
                        for (const TShownText& shown : ShownTexts(*window)) {
                            if (language.Language == TLanguage::lgEnglish) {
                                english[shown.Where] = shown.Text;
                                continue;
                            }
                            const auto before = english.find(shown.Where);
                            if (before != english.end() && before->second == shown.Text &&
                                !shown.Text.isEmpty() && !LanguageNeutral(shown.Text) &&
                                !ownTexts.contains(shown.Text))
                                problems << QStringLiteral("English: %1 \"%2\"")
                                                .arg(shown.Where, shown.Text);
                        }
                    }
                    if (kPicturedLanguages.contains(language.Language) && screen.Pictured)
                        SaveScreenshot(*window, language.Name);
                    if (window == window_.get() && screen.Pictured == false &&
                        language.Language == TLanguage::lgEnglish)
                        SaveScreenshot(*window, "English-1920x1080");
                    if (window != window_.get()) window->hide();
                }
                for (const QString& cell : CutCells())
                    problems << QStringLiteral("cut: ") + cell;
                // Qt's own dialogs and standard buttons speak the language too.
                const QDialogButtonBox buttons(QDialogButtonBox::Cancel | QDialogButtonBox::Open);
                for (QAbstractButton* button : buttons.buttons()) {
                    const QString where =
                        QStringLiteral("Qt/%1").arg(int(buttons.standardButton(button)));
                    if (language.Language == TLanguage::lgEnglish)
                        english[where] = button->text();
                    else if (english[where] == button->text())
                        problems
                            << QStringLiteral("English: Qt's button \"%1\"").arg(button->text());
                }
                QVERIFY2(problems.isEmpty(), qPrintable(QStringLiteral("%1 at %2x%3:\n")
                                                            .arg(QString::fromLatin1(language.Name))
                                                            .arg(screen.Size.width())
                                                            .arg(screen.Size.height()) +
                                                        problems.join(u'\n')));
            }
        ApplyLanguage(TLanguage::lgEnglish);
        QDir::setCurrent(before);
    }
};

QTEST_MAIN(LanguageLayoutTest)
#include "LanguageLayoutTest.moc"
