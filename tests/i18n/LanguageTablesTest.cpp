/*
 * Checks the built-in translation tables, one parameterized run per language. Each run fetches its
 * table through a function pointer, and all tests but the ordering one copy it into a map from id
 * to text, so that they can look texts up by id. The ordering test walks the raw entries, because
 * the map would hide their order and any repeated id. English is the reference for ids,
 * placeholders and line counts, and its own line counts are checked against fixed numbers.
 */
#include "i18n/LanguageTable.h"
#include "i18n/TranslatableForm.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <map>
#include <ostream>
#include <span>
#include <string_view>

namespace {

struct TNamedTable {
    const char* Name;
    // A function rather than a span, so the list below can be constexpr whatever the table
    // functions do at run time.
    std::span<const TTranslationEntry> (*Table)();
};

// Each name also becomes the suffix of a test name, so it must be unique and free of spaces and
// punctuation.
constexpr TNamedTable kTables[] = {
    {"English", EnglishTable},
    {"French", FrenchTable},
    {"German", GermanTable},
    {"Chinese", ChineseTable},
    {"ChineseSimplified", ChineseSimplifiedTable},
    {"Portuguese", PortugueseTable},
    {"Italian", ItalianTable},
    {"Russian", RussianTable},
    {"Spanish", SpanishTable},
    {"Danish", DanishTable},
    {"Dutch", DutchTable},
    {"Czech", CzechTable},
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of TNamedTable.
// Failures then show the name instead of raw bytes.
void PrintTo(const TNamedTable& table, std::ostream* out) {
    *out << table.Name;
}

// The item-list texts and the number of lines their controls expect.
const std::map<int, qsizetype> kListLineCounts = {
    {910, 3},  {911, 5},  {1006, 3}, {1018, 13}, {1202, 3},
    {1403, 3}, {1405, 6}, {1810, 6}, {2003, 2},  {2207, 2},
};

// If an id is repeated, emplace keeps the first text and drops the later ones.
std::map<int, QString> TextsById(std::span<const TTranslationEntry> table) {
    std::map<int, QString> texts;
    for (const TTranslationEntry& entry : table)
        texts.emplace(entry.Id, QString::fromUtf8(entry.Text));
    return texts;
}

// Keeps the placeholders in text order, so comparing two lists also catches swapped ones: "%s of
// %d" gives "%s", "%d".
QStringList Placeholders(const QString& text) {
    static const QRegularExpression placeholder(QStringLiteral("%(s|d|\\.0n)"));
    QStringList found;
    for (const QRegularExpressionMatch& match : placeholder.globalMatch(text))
        found << match.captured();
    return found;
}

class LanguageTables : public ::testing::TestWithParam<TNamedTable> {};

TEST_P(LanguageTables, IdsAscendAndTextsAreUtf8) {
    // Starting from 0 requires the first id to be positive, and the strict comparison rejects
    // repeated ids.
    int previous = 0;
    for (const TTranslationEntry& entry : GetParam().Table()) {
        EXPECT_GT(entry.Id, previous) << "after id " << previous;
        previous = entry.Id;
        // Must stop here on null, since the string_view below reads up to the terminator.
        ASSERT_NE(entry.Text, nullptr) << entry.Id;
        const std::string_view bytes(entry.Text);
        // Invalid bytes decode to U+FFFD and so come back different: a lone E9 returns as EF BF
        // BD.
        EXPECT_EQ(QString::fromUtf8(bytes).toUtf8().toStdString(), bytes) << entry.Id;
    }
}

TEST_P(LanguageTables, CoversEveryEnglishIdWithTheSamePlaceholdersAndListLines) {
    const std::map<int, QString> texts = TextsById(GetParam().Table());
    for (const auto& [id, english] : TextsById(EnglishTable())) {
        const auto found = texts.find(id);
        // ASSERT, because the iterator is dereferenced below.
        ASSERT_NE(found, texts.end()) << "id " << id << " missing";
        EXPECT_EQ(Placeholders(found->second), Placeholders(english)) << "id " << id;
        if (kListLineCounts.contains(id)) {
            EXPECT_EQ(SplitLines(found->second).size(), SplitLines(english).size()) << "id " << id;
        }
    }
}

TEST_P(LanguageTables, HoldsTheTwoLastColumnTitlesExceptInEnglish) {
    const std::map<int, QString> texts = TextsById(GetParam().Table());
    const bool english = std::string_view(GetParam().Name) == "English";
    // Checks both directions: the other languages must have both ids and English must have
    // neither.
    for (int id : {748, 749})
        EXPECT_EQ(texts.contains(id), !english) << "id " << id;
}

// The keyword help describes the folders the self-extractor really puts in for each
// keyword, and no Windows folder.
TEST_P(LanguageTables, KeywordHelpNamesTheSelfExtractorsFolders) {
    const std::map<int, QString> texts = TextsById(GetParam().Table());
    // The quotes belong to the match. Without them '/usr/local/lib' would also satisfy id 1502.
    const std::map<int, QString> folders = {{1501, QStringLiteral("'/tmp'")},
                                            {1502, QStringLiteral("'/usr/local'")},
                                            {1503, QStringLiteral("'/usr/local/lib'")},
                                            {1504, QStringLiteral("'/opt'")}};
    for (const auto& [id, folder] : folders)
        EXPECT_TRUE(texts.at(id).contains(folder)) << "id " << id;
    EXPECT_TRUE(texts.at(1501).contains(QStringLiteral("$TMPDIR")));
    for (const auto& [id, text] : texts)
        EXPECT_FALSE(text.contains(QStringLiteral("c:\\"), Qt::CaseInsensitive)) << "id " << id;
}

// Covers every TEST_P of the fixture, also those further down, because gtest expands them when it
// is initialized.
INSTANTIATE_TEST_SUITE_P(AllLanguages, LanguageTables, ::testing::ValuesIn(kTables),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(EnglishTable, ListTextsHaveTheLinesTheirControlsExpect) {
    const std::map<int, QString> texts = TextsById(EnglishTable());
    for (const auto& [id, lines] : kListLineCounts)
        EXPECT_EQ(SplitLines(texts.at(id)).size(), lines) << "id " << id;
}

// The language list names each language in its own words, whatever the interface speaks;
// only "Automatic" is translated.
TEST_P(LanguageTables, NamesEachLanguageInItsOwnWords) {
    const QStringList names = SplitLines(TextsById(GetParam().Table()).at(1018)).mid(1);
    EXPECT_EQ(names, QStringList({"English", "Français", "中文 (繁體)", "中文 (简体)", "Português",
                                  "Deutsch", "Italiano", "Русский", "Español", "Dansk",
                                  "Nederlands", "Čeština"}));
}

// The interface names the product, never another one.
TEST_P(LanguageTables, NamesNoOtherProduct) {
    for (const auto& [id, text] : TextsById(GetParam().Table()))
        EXPECT_FALSE(text.contains(QStringLiteral("Keldrane"))) << "id " << id;
}

} // namespace
