/*
 * Picks the Qt locale for an interface language and swaps the application's qtbase translator to
 * match. The previous translator goes first, so every early return leaves no translator of this
 * function's installed.
 */
#include "i18n/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

QString QtLocaleName(TLanguage language) {
    switch (language) {
    case TLanguage::lgFrench:
        return QStringLiteral("fr");
    case TLanguage::lgChinese: // Big5: traditional characters
        return QStringLiteral("zh_TW");
    case TLanguage::lgChineseGB:
        return QStringLiteral("zh_CN");
    case TLanguage::lgPortuguese: // the table's words are Brazilian
        return QStringLiteral("pt_BR");
    case TLanguage::lgGerman:
        return QStringLiteral("de");
    case TLanguage::lgItalian:
        return QStringLiteral("it");
    case TLanguage::lgRussian:
        return QStringLiteral("ru");
    case TLanguage::lgSpanish:
        return QStringLiteral("es");
    case TLanguage::lgDanish:
        return QStringLiteral("da");
    case TLanguage::lgDutch:
        return QStringLiteral("nl");
    case TLanguage::lgCzech:
        return QStringLiteral("cs");
    case TLanguage::lgAutomatic:
    case TLanguage::lgEnglish:
        break;
    }
    return {};
}

bool LoadQtTranslations(TLanguage language) {
    // One translation at a time, installed for the whole application.
    static std::unique_ptr<QTranslator> installed;
    if (installed) QCoreApplication::removeTranslator(installed.get());
    installed.reset();
    const QString locale = QtLocaleName(language);
    // No locale means nothing to load, which counts as success.
    if (locale.isEmpty()) return true;
    auto translator = std::make_unique<QTranslator>();
    // For German this asks for "qtbase_de" in Qt's translations directory. On failure the new
    // translator is destroyed here and installed stays null.
    if (!translator->load(QStringLiteral("qtbase_") + locale,
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    // Qt does not take ownership, so the static pointer must keep the translator alive; moving the
    // unique_ptr leaves the object's address unchanged.
    QCoreApplication::installTranslator(translator.get());
    installed = std::move(translator);
    return true;
}
