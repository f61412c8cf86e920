/*
 * Fills the fields of a message set with built-in texts and copies those the dialogs show into the
 * shared DialogTexts. Filling, finding and assigning all go through ForEachKey, which pairs a
 * key's name with its field. DialogTexts serves the whole process, so the set that published last
 * decides the captions.
 */
#include "engine/Messages.h"

#include "engine/LanguageDetection.h"
#include "engine/Prompt.h"
#include "engine/messages/MessageTexts.h"

// While this constructor runs, virtual calls stop at TMessages, so only core keys are filled; a
// derived set calls Initialise again in its own constructor.
TMessages::TMessages() {
    Initialise();
}

void TMessages::Initialise() {
    // English first, so that a key the language lacks still has a text.
    FillTexts(TLanguage::lgEnglish);
    FillTexts(EffectiveLanguage(language_));
    PublishCaptions();
}

void TMessages::SetLanguage(TLanguage language) {
    if (language == language_) return;
    language_ = language;
    FillTexts(EffectiveLanguage(language));
    PublishCaptions();
}

void TMessages::FillTexts(TLanguage language) {
    ForEachKey([this, language](std::string_view key, std::string& text) {
        if (auto found = BuiltInText(language, key)) text = *found;
    });
}

std::optional<std::string_view> TMessages::BuiltInText(TLanguage language,
                                                       std::string_view key) const {
    return MessageText(language, key);
}

void TMessages::Assign(TMessages& source) {
    source.ForEachKey([this](std::string_view key, std::string& text) {
        if (std::string* own = Find(key)) *own = text;
    });
}

std::string* TMessages::Find(std::string_view wanted) {
    std::string* found = nullptr;
    ForEachKey([&](std::string_view key, std::string& text) {
        // The visit cannot be stopped early, so the null test keeps the first match.
        if (found == nullptr && key == wanted) found = &text;
    });
    return found;
}

void TMessages::ForEachKey(const KeyVisitor& visit) {
// The key list covers all three levels, so the macros of the other two must expand to nothing
// here.
#define CORE_MESSAGE(key) visit(#key, key);
#define EXTR_MESSAGE(key)
#define ARCH_MESSAGE(key)
#include "engine/messages/MessageKeys.def"
#undef CORE_MESSAGE
#undef EXTR_MESSAGE
#undef ARCH_MESSAGE
}

void TMessages::PublishCaptions() {
    TDialogTexts& t = DialogTexts();
    t.Ok = Ok;
    t.Cancel = Cancel;
    t.Information = Information;
    t.Warning = Warning;
    t.Confirmation = Confirmation;
    t.Error = Error;
    t.Yes = Yes;
    t.YesToAll = YesToAll;
    t.No = No;
    t.AFile = AFile;
    t.CanContinue = CanContinue;
    t.SizeAndDate = SizeAndDate;
}

TExtrMessages::TExtrMessages() {
    Initialise();
}

void TExtrMessages::ForEachKey(const KeyVisitor& visit) {
    TMessages::ForEachKey(visit);
#define CORE_MESSAGE(key)
#define EXTR_MESSAGE(key) visit(#key, key);
#define ARCH_MESSAGE(key)
#include "engine/messages/MessageKeys.def"
#undef CORE_MESSAGE
#undef EXTR_MESSAGE
#undef ARCH_MESSAGE
}

// A set of the core level leaves these three captions as they are, in English until a reading set
// publishes.
void TExtrMessages::PublishCaptions() {
    TMessages::PublishCaptions();
    TDialogTexts& t = DialogTexts();
    t.ReplaceFile = ReplaceFile;
    t.WithFile = WithFile;
    t.ConfirmFileOverwrite = ConfirmFileOverwrite;
}
