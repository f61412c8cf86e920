#include "i18n/Language.h"

#include "i18n/QtTranslations.h"
#include "i18n/TranslationRegistry.h"
#include "i18n/TranslationTable.h"

void ApplyLanguage(TLanguage language) {
    if (language == TLanguage::lgAutomatic) language = DetectUserLanguage();
    LoadLanguageTable(language);
    // Missing Qt translations leave Qt's own texts in English; ours switch all the same.
    LoadQtTranslations(language);
    TranslateAllForms();
}
