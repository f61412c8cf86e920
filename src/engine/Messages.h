#pragma once

#include "engine/ArchiveTypes.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The texts of the archive component's messages, one field per message key
// (the keys are listed once, in messages/MessageKeys.def), with built-in texts
// for every language. Each level of the component owns the
// set of its level: TMessages for the core, TExtrMessages for reading,
// TArchMessages for writing.
class TMessages {
public:
    using KeyVisitor = std::function<void(std::string_view key, std::string& text)>;

    TMessages();
    virtual ~TMessages() = default;
    TMessages(const TMessages&) = default;
    TMessages& operator=(const TMessages&) = delete;

#define CORE_MESSAGE(key) std::string key;
#define EXTR_MESSAGE(key)
#define ARCH_MESSAGE(key)
#include "engine/messages/MessageKeys.def"
#undef CORE_MESSAGE
#undef EXTR_MESSAGE
#undef ARCH_MESSAGE

    TLanguage Language() const {
        return language_;
    }
    // A different language fills every text that language has and publishes
    // the dialog captions; the same language changes nothing.
    void SetLanguage(TLanguage language);

    // Copies the texts of every key both sets have.
    void Assign(TMessages& source);
    // The text of a key by name; nullptr when this set has no such key.
    std::string* Find(std::string_view key);
    // Visits every key in property order, the parent's keys first.
    virtual void ForEachKey(const KeyVisitor& visit);

protected:
    void FillTexts(TLanguage language);
    // The built-in text of one of this set's keys in language, if it has one.
    virtual std::optional<std::string_view> BuiltInText(TLanguage language,
                                                        std::string_view key) const;
    virtual void PublishCaptions();
    // Fills and publishes the texts of the language chosen at creation.
    void Initialise();

private:
    TLanguage language_ = TLanguage::lgAutomatic;
};

class TExtrMessages : public TMessages {
public:
    TExtrMessages();

#define CORE_MESSAGE(key)
#define EXTR_MESSAGE(key) std::string key;
#define ARCH_MESSAGE(key)
#include "engine/messages/MessageKeys.def"
#undef CORE_MESSAGE
#undef EXTR_MESSAGE
#undef ARCH_MESSAGE

    void ForEachKey(const KeyVisitor& visit) override;

protected:
    void PublishCaptions() override;
};

class TArchMessages : public TExtrMessages {
public:
    TArchMessages();

#define CORE_MESSAGE(key)
#define EXTR_MESSAGE(key)
#define ARCH_MESSAGE(key) std::string key;
#include "engine/messages/MessageKeys.def"
#undef CORE_MESSAGE
#undef EXTR_MESSAGE
#undef ARCH_MESSAGE

    void ForEachKey(const KeyVisitor& visit) override;

protected:
    std::optional<std::string_view> BuiltInText(TLanguage language,
                                                std::string_view key) const override;
};
