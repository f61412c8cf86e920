/*
 * Tests the one current translation table, which LoadLanguageTable replaces, AddTranslation
 * extends and GetTranslation searches. The table is shared by the whole process, so every test
 * loads its own before looking anything up. Small hand-made tables exercise search and insertion,
 * and the real ones show which language was loaded. The choice by locale is tested by comparing
 * snapshots, the texts found for all English ids.
 */
#include "i18n/TranslationTable.h"
#include "i18n/Language.h"
#include "i18n/LanguageTable.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <climits>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

// The texts of every English id under the current table.
QStringList Snapshot() {
    // Follows the order of the English table, so two snapshots compare id by id. An id without a
    // text adds an empty string.
    QStringList texts;
    for (const TTranslationEntry& entry : EnglishTable())
        texts << GetTranslation(entry.Id);
    return texts;
}

// The language stays loaded afterwards, so a caller that needs another table must load it again.
QStringList SnapshotOf(TLanguage language) {
    LoadLanguageTable(language);
    return Snapshot();
}

// Each text is its id in decimal, so a lookup shows which entry it hit. The ids are added in the
// order given, sorted or not.
void LoadTable(std::initializer_list<int> ids) {
    LoadLanguageTable(TLanguage::lgAutomatic); // leaves the table empty
    for (int id : ids)
        AddTranslation(id, QString::number(id));
}

// Sets one locale variable for the lifetime of the object and clears the other two.
class TLocaleEnvironment {
public:
    explicit TLocaleEnvironment(const char* lcAll) {
        for (const char* name : kNames) {
            // The value is copied before the variable is cleared, because the pointer from getenv
            // need not survive a change to the environment.
            if (const char* value = std::getenv(name))
                FSaved.emplace_back(name, std::string(value));
            unsetenv(name);
        }
        // Must follow the loop, which clears LC_ALL as well.
        setenv("LC_ALL", lcAll, 1);
    }
    ~TLocaleEnvironment() {
        // Clearing all three first makes a variable that was unset before unset again; only those
        // that had a value are in FSaved.
        for (const char* name : kNames)
            unsetenv(name);
        for (const auto& [name, value] : FSaved)
            setenv(name, value.c_str(), 1);
    }
    // A copy would restore the environment a second time, at the wrong moment.
    TLocaleEnvironment(const TLocaleEnvironment&) = delete;
    TLocaleEnvironment& operator=(const TLocaleEnvironment&) = delete;

private:
    static constexpr const char* kNames[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    // The names point to the string literals in kNames, so only the values need storage of their
    // own.
    std::vector<std::pair<const char*, std::string>> FSaved;
};

TEST(TranslationTable, BinarySearchFindsEveryIdAndNothingBetweenForAnyTableSize) {
    // Sizes 1 to 9 take the halving through odd and even counts and both sides of 2, 4 and 8.
    for (int count = 1; count <= 9; ++count) {
        LoadLanguageTable(TLanguage::lgAutomatic);
        for (int i = 1; i <= count; ++i)
            AddTranslation(i * 10, QString::number(i * 10));
        for (int i = 1; i <= count; ++i) {
            EXPECT_EQ(GetTranslation(i * 10), QString::number(i * 10)) << count;
            // Probes the gap after each id and the place past the last: with three entries 15, 25
            // and 35.
            EXPECT_TRUE(GetTranslation(i * 10 + 5).isEmpty()) << count;
        }
        // Below the first id, which is 10.
        EXPECT_TRUE(GetTranslation(5).isEmpty()) << count;
    }
}

TEST(TranslationTable, InsertsOutOfOrderIdsInPlace) {
    // 10 and 5 go in at the front, 30 and 20 in the middle, and 50 at the end.
    LoadTable({40, 10, 30, 20, 50, 5});
    for (int id : {5, 10, 20, 30, 40, 50})
        EXPECT_EQ(GetTranslation(id), QString::number(id));
}

TEST(TranslationTable, RepeatedIdGivesOneOfItsTexts) {
    LoadTable({10, 30});
    AddTranslation(20, "first");
    AddTranslation(20, "second");
    // Either text is accepted, since which one a binary search meets first depends on the table
    // size. The neighbours must still be found.
    EXPECT_TRUE(GetTranslation(20) == "first" || GetTranslation(20) == "second");
    EXPECT_EQ(GetTranslation(10), "10");
    EXPECT_EQ(GetTranslation(30), "30");
}

TEST(TranslationTable, LookupsOutsideTheTableGiveTheEmptyText) {
    LoadLanguageTable(TLanguage::lgAutomatic);
    EXPECT_TRUE(GetTranslation(909).isEmpty()) << "empty table";

    LoadLanguageTable(TLanguage::lgEnglish);
    // The extreme values would expose a comparison that subtracts ids and overflows. 748 and 749
    // exist in the other languages only, and 0 and 2211 lie right beside the ids 1 and 2210 found
    // below.
    for (int id : {INT_MIN, -1, 0, 5, 599, 748, 749, 1012, 2211, INT_MAX})
        EXPECT_TRUE(GetTranslation(id).isEmpty()) << id;
    EXPECT_EQ(GetTranslation(1), "Choose \"New\" to create or \"Open\" to open a Velmora archive");
    EXPECT_EQ(GetTranslation(2210), "About");
    EXPECT_EQ(GetTranslation(909), "Add");
}

TEST(TranslationTable, LoadingReplacesThePreviousLanguage) {
    // 909 is in both tables and must change its text from "909"; 3000 is in this one only and must
    // vanish.
    LoadTable({909, 3000});
    LoadLanguageTable(TLanguage::lgEnglish);
    EXPECT_EQ(GetTranslation(909), "Add");
    EXPECT_TRUE(GetTranslation(3000).isEmpty());
}

TEST(TranslationTable, Id909InEachLanguage) {
    const struct {
        TLanguage Language;
        const char* Text;
    } cases[] = {
        {TLanguage::lgFrench, "Ajouter"},       {TLanguage::lgGerman, "Hinzufügen"},
        {TLanguage::lgChinese, "加入"},         {TLanguage::lgChineseGB, "加入"},
        {TLanguage::lgPortuguese, "Adicionar"}, {TLanguage::lgItalian, "Aggiungi"},
        {TLanguage::lgRussian, "Добавить"},     {TLanguage::lgSpanish, "Agregar"},
        {TLanguage::lgDanish, "Tilføj"},        {TLanguage::lgDutch, "Toevoegen"},
        {TLanguage::lgCzech, "Přidat"},         {TLanguage::lgEnglish, "Add"},
    };
    for (const auto& c : cases) {
        LoadLanguageTable(c.Language);
        EXPECT_EQ(GetTranslation(909), QString::fromUtf8(c.Text)) << static_cast<int>(c.Language);
    }
    LoadLanguageTable(TLanguage::lgFrench);
    // The items of a list text are separated by carriage returns, here three items.
    EXPECT_EQ(GetTranslation(910), "Aucun\rComplet\rRelatif");
    LoadLanguageTable(TLanguage::lgRussian);
    EXPECT_EQ(GetTranslation(910), QString::fromUtf8("Ничего\rВсего\rОтносительно"));
}

// The GB choice has a table of its own, in Simplified characters: the same ids, other texts.
TEST(TranslationTable, ChineseGBIsSimplifiedChinese) {
    LoadLanguageTable(TLanguage::lgChinese);
    EXPECT_EQ(GetTranslation(750), QString::fromUtf8("檔案(&F)"));
    EXPECT_EQ(GetTranslation(757), QString::fromUtf8("關閉壓縮檔(&C)"));
    LoadLanguageTable(TLanguage::lgChineseGB);
    EXPECT_EQ(GetTranslation(750), QString::fromUtf8("文件(&F)"));
    EXPECT_EQ(GetTranslation(757), QString::fromUtf8("关闭压缩文件(&C)"));
    EXPECT_EQ(GetTranslation(1200), QString::fromUtf8("删除"));
    EXPECT_EQ(SnapshotOf(TLanguage::lgChineseGB).size(), SnapshotOf(TLanguage::lgChinese).size());
}

TEST(TranslationTable, AutomaticLanguageFollowsTheLocaleAndFallsBackToEnglish) {
    const struct {
        const char* Locale;
        TLanguage Expected;
    } cases[] = {
        {"fr_FR.UTF-8", TLanguage::lgFrench},    {"ru_RU.UTF-8", TLanguage::lgRussian},
        {"zh_CN.UTF-8", TLanguage::lgChineseGB}, {"zh_TW.UTF-8", TLanguage::lgChinese},
        {"ja_JP.UTF-8", TLanguage::lgEnglish},   {"C", TLanguage::lgEnglish},
    };
    for (const auto& c : cases) {
        // Taken before the environment changes. The table is then emptied, so an ApplyLanguage
        // that did nothing could not pass on the texts left by this snapshot.
        const QStringList expected = SnapshotOf(c.Expected);
        LoadLanguageTable(TLanguage::lgAutomatic);
        // Lives until the end of the pass, so the old locale is back before the next case.
        const TLocaleEnvironment locale(c.Locale);
        // Here the automatic choice is resolved from the locale, whereas LoadLanguageTable with
        // the same value only empties the table.
        ApplyLanguage(TLanguage::lgAutomatic);
        EXPECT_EQ(Snapshot(), expected) << c.Locale;
    }
}

} // namespace
