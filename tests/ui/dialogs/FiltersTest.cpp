/*
 * Drives the filter dialog through its own widgets: the tests fill a TFilters, press its buttons
 * and read back the rows of lbExtensions or the values of Kind() and Masks(). Where a button asks
 * for text, a TScriptedPrompt put in place by a TPromptGuard supplies the answer and keeps the
 * question in its Log. Answers are optional strings, so a cancelled question stays distinct from
 * an empty text. The language is shared by the tests: initTestCase sets English, and the language
 * test must go back to it.
 */
#include "ui/dialogs/Filters.h"

#include "AddExtractSupport.h"

#include "engine/ScriptedPrompt.h"

#include <QListWidget>
#include <QtTest>

namespace {

QStringList Lines(const TFilters& dialog) {
    QStringList lines;
    const auto* list = Control<QListWidget>(&dialog, "lbExtensions");
    for (int i = 0; i < list->count(); ++i)
        lines.append(list->item(i)->text());
    return lines;
}

// Sends a press and release to the widget itself instead of calling a slot, so a disabled button
// would ignore it.
void Click(TFilters& dialog, const char* button) {
    QTest::mouseClick(Control<QPushButton>(&dialog, button), Qt::LeftButton);
}

void SelectLine(TFilters& dialog, int row) {
    Control<QListWidget>(&dialog, "lbExtensions")->setCurrentRow(row);
}

} // namespace

class FiltersTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { ShowInLanguage(TLanguage::lgEnglish); }
    void addKeepsTheMaskAsTyped_data();
    void addKeepsTheMaskAsTyped();
    void editReplacesTheSelectedLine_data();
    void editReplacesTheSelectedLine();
    void deleteAndClearAll();
    void withoutSelectionEditAndDeleteDoNothing();
    void kindAndMasksRoundTrip();
    void languageSwitchKeepsTheKind();
};

void FiltersTest::addKeepsTheMaskAsTyped_data() {
    QTest::addColumn<std::optional<std::string>>("answer");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("mask") << std::optional<std::string>("*.tmp") << QStringList{"A", "*.tmp"};
    // The prompt answers in UTF-8 while the list holds UTF-16. Reading the bytes as Latin-1 would
    // turn "ß" into two characters and fail this row.
    QTest::newRow("non-ASCII") << std::optional<std::string>("Straße*.ö")
                               << QStringList{"A", QStringLiteral("Straße*.ö")};
    // Adding an empty text leaves the list as it was, just as cancelling does; editing treats the
    // two differently.
    QTest::newRow("empty answer") << std::optional<std::string>("") << QStringList{"A"};
    QTest::newRow("cancelled") << std::optional<std::string>() << QStringList{"A"};
}

void FiltersTest::addKeepsTheMaskAsTyped() {
    QFETCH(std::optional<std::string>, answer);
    QFETCH(QStringList, lines);
    TScriptedPrompt prompt;
    TPromptGuard guard(prompt);
    prompt.StringAnswers.push_back(answer);
    TFilters dialog;
    dialog.SetMasks({"A"});
    dialog.show();
    Click(dialog, "btnAdd");
    QCOMPARE(Lines(dialog), lines);
    QCOMPARE(prompt.Log.size(), std::size_t{1});
    QVERIFY(QString::fromStdString(prompt.Log[0]).contains("New filter:"));
}

void FiltersTest::editReplacesTheSelectedLine_data() {
    QTest::addColumn<std::optional<std::string>>("answer");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("new text") << std::optional<std::string>("*.bak") << QStringList{"*.A", "*.bak"};
    // An empty answer is a valid edit: the line stays in the list with no text.
    QTest::newRow("empty text") << std::optional<std::string>("") << QStringList{"*.A", ""};
    QTest::newRow("cancelled") << std::optional<std::string>() << QStringList{"*.A", "*.B"};
}

void FiltersTest::editReplacesTheSelectedLine() {
    QFETCH(std::optional<std::string>, answer);
    QFETCH(QStringList, lines);
    TScriptedPrompt prompt;
    TPromptGuard guard(prompt);
    prompt.StringAnswers.push_back(answer);
    TFilters dialog;
    dialog.SetMasks({"*.A", "*.B"});
    dialog.show();
    // Rows count from 0, so this is "*.B"; "*.A" must come through unchanged.
    SelectLine(dialog, 1);
    Click(dialog, "btnEdit");
    QCOMPARE(Lines(dialog), lines);
    // at() throws on an empty log, so a question that was never asked fails here instead of
    // reading out of bounds.
    QVERIFY(QString::fromStdString(prompt.Log.at(0)).contains("Edit filter:"));
}

void FiltersTest::deleteAndClearAll() {
    TFilters dialog;
    dialog.SetMasks({"*.A", "*.B", "*.C"});
    dialog.show();
    SelectLine(dialog, 1);
    Click(dialog, "btnDelete");
    // The extra parentheses keep the macro from splitting the braced list at its comma.
    QCOMPARE(Lines(dialog), (QStringList{"*.A", "*.C"}));
    Click(dialog, "btnClearAll");
    QVERIFY(Lines(dialog).isEmpty());
    // Masks() still gives the emptied list after Cancel: closing this way does not bring the masks
    // back.
    Close(dialog, TClosing::CancelButton);
    QVERIFY(dialog.Masks().isEmpty());
}

void FiltersTest::withoutSelectionEditAndDeleteDoNothing() {
    TScriptedPrompt prompt;
    TPromptGuard guard(prompt);
    TFilters dialog;
    dialog.SetMasks({"*.A"});
    dialog.show();
    // clearSelection() does not reset the current row, so the buttons have to go by the selection.
    Control<QListWidget>(&dialog, "lbExtensions")->clearSelection();
    Click(dialog, "btnEdit");
    Click(dialog, "btnDelete");
    QCOMPARE(Lines(dialog), QStringList{"*.A"});
    QVERIFY(prompt.Log.empty());
}

void FiltersTest::kindAndMasksRoundTrip() {
    TFilters dialog;
    QCOMPARE(dialog.Kind(), TFilters::fkExclude);
    dialog.SetKind(TFilters::fkRequire);
    dialog.SetMasks({"*.X"});
    dialog.show();
    Close(dialog, TClosing::OkButton);
    QCOMPARE(dialog.Kind(), TFilters::fkRequire);
    QCOMPARE(dialog.Masks(), QStringList{"*.X"});
}

void FiltersTest::languageSwitchKeepsTheKind() {
    TFilters dialog;
    dialog.SetKind(TFilters::fkRequire);
    ShowInLanguage(TLanguage::lgEnglish);
    auto* group = Control<QButtonGroup>(&dialog, "rgKindOfFilter");
    QCOMPARE(ButtonTexts(group), (QStringList{"Require", "Exclude"}));
    ApplyLanguage(TLanguage::lgGerman);
    // Checks that the captions changed, without fixing the German words.
    QVERIFY(ButtonTexts(group) != (QStringList{"Require", "Exclude"}));
    QCOMPARE(dialog.Kind(), TFilters::fkRequire);
    ApplyLanguage(TLanguage::lgEnglish);
}

QTEST_MAIN(FiltersTest)
#include "FiltersTest.moc"
