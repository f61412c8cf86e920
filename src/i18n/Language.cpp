#include "i18n/Language.h"

#include "i18n/QtTranslations.h"
#include "i18n/TranslationRegistry.h"
#include "i18n/TranslationTable.h"

#include <QLocale>

namespace {

// The process locale as the C library reads it; C when none is set.
QLocale ProcessLocale() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QByteArray value = qgetenv(variable);
        if (!value.isEmpty()) return QLocale(QString::fromLatin1(value.split('.').front()));
    }
    return QLocale::c();
}

// Dates and numbers as the interface's language writes them: the user's own locale when
// it is of that language and script (de_AT stays de_AT), else the language's main country.
QLocale LocaleFor(TLanguage language) {
    const QLocale own = ProcessLocale();
    const QLocale wanted = language == TLanguage::lgEnglish
                               ? QLocale(QLocale::English, QLocale::UnitedStates)
                               : QLocale(QtLocaleName(language));
    if (own.language() == wanted.language() && own.script() == wanted.script()) return own;
    return wanted;
}

} // namespace

TLanguage DetectInterfaceLanguage() {
    const TLanguage language = DetectUserLanguage();
    if (language == TLanguage::lgChinese &&
        ProcessLocale().script() == QLocale::SimplifiedChineseScript)
        return TLanguage::lgChineseGB;
    return language;
}

void ApplyLanguage(TLanguage language) {
    if (language == TLanguage::lgAutomatic) language = DetectInterfaceLanguage();
    LoadLanguageTable(language);
    // Missing Qt translations leave Qt's own texts in English; ours switch all the same.
    LoadQtTranslations(language);
    QLocale::setDefault(LocaleFor(language));
    TranslateAllForms();
}
