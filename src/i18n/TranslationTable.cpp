/*
 * Keeps the interface texts of one language at a time in a single vector sorted by id, which the
 * functions below share. A load empties it and feeds the chosen language's entries through the
 * sorted insert, and a lookup relies on that order for its binary search. While the vector is
 * empty, as after loading a language without a table, lookups return the empty text.
 */
#include "i18n/TranslationTable.h"

#include "i18n/LanguageTable.h"

#include <algorithm>
#include <span>
#include <vector>

namespace {

struct TTranslation {
    int Id;
    QString Text;
};

std::vector<TTranslation>& TranslationTable() {
    static std::vector<TTranslation> table;
    return table;
}

// There is no default label: lgAutomatic and values outside the enumeration end at the empty span,
// which registers nothing.
std::span<const TTranslationEntry> TableOf(TLanguage language) {
    switch (language) {
    case TLanguage::lgEnglish:
        return EnglishTable();
    case TLanguage::lgFrench:
        return FrenchTable();
    case TLanguage::lgChinese:
        return ChineseTable();
    case TLanguage::lgChineseGB:
        return ChineseSimplifiedTable();
    case TLanguage::lgPortuguese:
        return PortugueseTable();
    case TLanguage::lgGerman:
        return GermanTable();
    case TLanguage::lgItalian:
        return ItalianTable();
    case TLanguage::lgRussian:
        return RussianTable();
    case TLanguage::lgSpanish:
        return SpanishTable();
    case TLanguage::lgDanish:
        return DanishTable();
    case TLanguage::lgDutch:
        return DutchTable();
    case TLanguage::lgCzech:
        return CzechTable();
    case TLanguage::lgAutomatic:
        break;
    }
    return {};
}

} // namespace

QString GetTranslation(int id) {
    const std::vector<TTranslation>& table = TranslationTable();
    if (table.empty()) return {};
    // Binary search that narrows to a single entry: low == high ends the loop without a
    // final comparison, so that entry is checked afterwards.
    int low = 0;
    int high = static_cast<int>(table.size()) - 1;
    while (low < high) {
        const int middle = (low + high) / 2;
        const int middleId = table[middle].Id;
        if (middleId > id)
            high = middle - 1;
        else if (middleId == id)
            return table[middle].Text;
        else
            low = middle + 1;
    }
    // high can end below low: with ids 10 and 20, looking for 5 gives middle 0 and high -1, so the
    // test fails and no entry is taken.
    if (low == high && table[low].Id == id) return table[low].Text;
    return {};
}

void AddTranslation(int id, const QString& text) {
    std::vector<TTranslation>& table = TranslationTable();
    // The language tables come in ascending order, so this is nearly always an append.
    if (table.empty() || id >= table.back().Id) {
        table.push_back({id, text});
        return;
    }
    // The first entry with a greater id: adding 7 to 3, 7, 9 finds the 9, so the new text lands
    // behind the existing 7.
    const auto greater =
        std::upper_bound(table.begin(), table.end(), id,
                         [](int wanted, const TTranslation& entry) { return wanted < entry.Id; });
    table.insert(greater, {id, text});
}

void LoadLanguageTable(TLanguage language) {
    TranslationTable().clear();
    for (const TTranslationEntry& entry : TableOf(language))
        AddTranslation(entry.Id, QString::fromUtf8(entry.Text));
}
