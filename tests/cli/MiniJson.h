/*
 * Parses JSON text into a tree of JsonValue by recursive descent. Document starts the run, Value
 * chooses a reader by the first character, and Array and Object call Value again for what they
 * contain. All of them share the cursor pos_, which only moves forward; a false from any reader is
 * passed up and becomes nullopt. The parser holds only a view, so the text must outlive it, and
 * since the cursor is not reset each parser serves for one Document call.
 */
#pragma once

#include <cctype>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Just enough JSON to read zyk's output back in the tests: a strict parser
// (RFC 8259 grammar, \u escapes to UTF-8) that gives nullopt for anything
// that is not well-formed.
struct JsonValue {
    // Says which of the fields below carries the value; the others keep their defaults.
    enum class Kind { Null, Bool, Number, String, Array, Object } kind = Kind::Null;
    bool boolean = false;
    double number = 0;
    std::string text;
    std::vector<JsonValue> items;
    std::map<std::string, JsonValue> members;

    // An unknown key gives a shared Null value instead of failing, so lookups can be chained.
    // Absent and empty text look alike this way; compare kind to tell them apart.
    const JsonValue& operator[](const std::string& key) const {
        static const JsonValue missing;
        const auto found = members.find(key);
        return found == members.end() ? missing : found->second;
    }
};

class MiniJsonParser {
public:
    explicit MiniJsonParser(std::string_view text) : text_(text) {}

    std::optional<JsonValue> Document() {
        JsonValue value;
        if (!Value(value)) return std::nullopt;
        SkipSpace();
        // Anything but white space after the value makes the whole text invalid.
        if (pos_ != text_.size()) return std::nullopt;
        return value;
    }

private:
    void SkipSpace() {
        while (pos_ < text_.size() &&
               std::string_view(" \t\r\n").find(text_[pos_]) != std::string_view::npos)
            ++pos_;
    }
    bool Take(char c) {
        SkipSpace();
        if (pos_ < text_.size() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }
    bool Word(std::string_view word) {
        // substr stops at the end of the text, so a cut-off word simply compares unequal. What
        // follows the word is left to the caller: in "nullx" the "x" is refused there.
        if (text_.substr(pos_, word.size()) != word) return false;
        pos_ += word.size();
        return true;
    }
    bool Value(JsonValue& v) {
        SkipSpace();
        if (pos_ >= text_.size()) return false;
        const char c = text_[pos_];
        if (c == '{') return Object(v);
        if (c == '[') return Array(v);
        if (c == '"') {
            v.kind = JsonValue::Kind::String;
            return String(v.text);
        }
        if (Word("true") || Word("false")) {
            v.kind = JsonValue::Kind::Bool;
            // c still holds the first character, although Word has moved the cursor past it.
            v.boolean = c == 't';
            return true;
        }
        if (Word("null")) return true;
        return Number(v);
    }
    bool Number(JsonValue& v) {
        const std::size_t start = pos_;
        if (pos_ < text_.size() && text_[pos_] == '-') ++pos_;
        const std::size_t digits = pos_;
        while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_])))
            ++pos_;
        // Refuses a number without digits and one with a leading zero: "0" has one digit and
        // passes, "07" has two and fails.
        if (pos_ == digits || (text_[digits] == '0' && pos_ - digits > 1)) return false;
        v.kind = JsonValue::Kind::Number;
        v.number = std::strtod(std::string(text_.substr(start, pos_ - start)).c_str(), nullptr);
        return true;
    }
    bool String(std::string& out) {
        ++pos_; // the opening quote
        while (pos_ < text_.size()) {
            const char c = text_[pos_++];
            if (c == '"') return true;
            // Control characters must arrive escaped; a raw line break inside a string is an
            // error.
            if (static_cast<unsigned char>(c) < 0x20) return false;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (pos_ >= text_.size()) return false;
            const char e = text_[pos_++];
            // The two strings run in parallel: "n" is at index 5 of the first, and index 5 of the
            // second is the line break.
            const std::string_view simple = "\"\\/bfnrt";
            const std::string_view meaning = "\"\\/\b\f\n\r\t";
            if (const std::size_t i = simple.find(e); i != std::string_view::npos) {
                out += meaning[i];
            } else if (e == 'u' && pos_ + 4 <= text_.size()) {
                const unsigned code = std::stoul(std::string(text_.substr(pos_, 4)), nullptr, 16);
                pos_ += 4;
                if (code >= 0xD800 && code < 0xE000) return false; // no pairs in zyk's output
                AppendUtf8(out, code);
            } else {
                return false;
            }
        }
        return false;
    }
    // Four hex digits reach at most 0xFFFF, so three bytes are enough. 0xE9 takes the middle
    // branch: 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
    static void AppendUtf8(std::string& out, unsigned code) {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    bool Array(JsonValue& v) {
        v.kind = JsonValue::Kind::Array;
        ++pos_;
        if (Take(']')) return true;
        do {
            v.items.emplace_back();
            // After a comma another value is required, so "[1,]" fails here on the "]".
            if (!Value(v.items.back())) return false;
        } while (Take(','));
        return Take(']');
    }
    bool Object(JsonValue& v) {
        v.kind = JsonValue::Kind::Object;
        ++pos_;
        if (Take('}')) return true;
        do {
            SkipSpace();
            std::string key;
            if (pos_ >= text_.size() || text_[pos_] != '"' || !String(key) || !Take(':'))
                return false;
            if (!Value(v.members[key])) return false;
        } while (Take(','));
        return Take('}');
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};
