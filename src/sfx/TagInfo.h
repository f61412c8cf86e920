#pragma once

#include "engine/ArchiveTypes.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// The settings record between the self-extractor stub and the archive.
struct TTagInfo {
    static constexpr std::size_t kSize = 315;

    bool ExecuteFile = true;             // run CommandLine after extraction
    bool UserChooseFiles = true;         // the user may choose which files to extract
    bool UserChooseOverwrite = true;     // the user may choose the overwrite mode
    bool UserAllowNotRun = true;         // the user may decline running CommandLine
    std::uint8_t OverwriteMode = 0;      // index into the six overwrite modes
    std::int32_t FileSize = 0;           // size of the whole self-extracting file
    std::string CommandLine;             // up to 80 characters; "|" separates the arguments
    std::string Caption = "SFX Archive"; // up to 60 characters
    std::string DefaultPath = "<TD>";    // up to 80 characters, with placeholders
    std::string AboutLine = "Velmora File Encryption self-extracting archive";
    std::uint8_t SFXLanguage = 1; // 0 automatic, 1 English ... 8 Spanish
    std::uint8_t CommentKind = 0; // 0 none, 1 before, 2 after, 3 both

    std::array<std::uint8_t, kSize> Encode() const;
    // Reads a record; strings longer than their fields are cut to the field.
    static TTagInfo Decode(const std::uint8_t* bytes);
};

// The overwrite modes by their number in the record (OverwriteMode), under
// the names zyk's --sfx-overwrite and the stub's options take.
inline constexpr std::string_view kSfxOverwriteModeNames[] = {
    "ask", "overwrite", "skip", "update", "existing", "update-existing"};

// The stub's languages by their number in the record (SFXLanguage): the code
// zyk's --sfx-language takes, and the component's language the stub speaks.
struct TSfxLanguage {
    std::string_view Code;
    TLanguage Language;
};
inline constexpr TSfxLanguage kSfxLanguages[] = {
    {"auto", TLanguage::lgAutomatic}, {"en", TLanguage::lgEnglish},    {"fr", TLanguage::lgFrench},
    {"zh", TLanguage::lgChinese},     {"pt", TLanguage::lgPortuguese}, {"de", TLanguage::lgGerman},
    {"it", TLanguage::lgItalian},     {"ru", TLanguage::lgRussian},    {"es", TLanguage::lgSpanish},
};

// The stub's number for a language (kSfxLanguages); Simplified Chinese is
// spoken as Chinese, and the languages the stub does not speak get English.
std::uint8_t StubLanguageOf(TLanguage language);

// The offset of FileSize inside the record.
inline constexpr std::size_t kTagFileSizeOffset = 5;

// The comments travel in the archive comment as
// "<SFXStartComment>" before "<SFXEndComment>" after "<SFXCommentEnd>" rest.
struct TSFXCommentTexts {
    std::string Before;
    std::string After;
};
TSFXCommentTexts SplitSFXComment(const std::string& archiveComment);
std::string JoinSFXComment(const TSFXCommentTexts& comments, const std::string& rest = "");
