#include "sfx/TagInfo.h"

#include <algorithm>
#include <cstring>

namespace {

struct ShortString {
    std::size_t offset;
    std::size_t width; // characters the field holds
};
constexpr ShortString kCommandLine{9, 80};
constexpr ShortString kCaption{90, 60};
constexpr ShortString kDefaultPath{151, 80};
constexpr ShortString kAboutLine{232, 80};

void Put(std::array<std::uint8_t, TTagInfo::kSize>& out, ShortString field,
         const std::string& text) {
    const std::size_t n = std::min(text.size(), field.width);
    out[field.offset] = static_cast<std::uint8_t>(n);
    std::memcpy(out.data() + field.offset + 1, text.data(), n);
}

std::string Get(const std::uint8_t* in, ShortString field) {
    const std::size_t n = std::min<std::size_t>(in[field.offset], field.width);
    return std::string(reinterpret_cast<const char*>(in + field.offset + 1), n);
}

} // namespace

std::array<std::uint8_t, TTagInfo::kSize> TTagInfo::Encode() const {
    std::array<std::uint8_t, kSize> out{};
    out[0] = ExecuteFile;
    out[1] = UserChooseFiles;
    out[2] = UserChooseOverwrite;
    out[3] = UserAllowNotRun;
    out[4] = OverwriteMode;
    for (int i = 0; i < 4; ++i)
        out[kTagFileSizeOffset + i] =
            static_cast<std::uint8_t>(static_cast<std::uint32_t>(FileSize) >> (8 * i));
    Put(out, kCommandLine, CommandLine);
    Put(out, kCaption, Caption);
    Put(out, kDefaultPath, DefaultPath);
    Put(out, kAboutLine, AboutLine);
    out[313] = SFXLanguage;
    out[314] = CommentKind;
    return out;
}

TTagInfo TTagInfo::Decode(const std::uint8_t* in) {
    TTagInfo tag;
    tag.ExecuteFile = in[0] != 0;
    tag.UserChooseFiles = in[1] != 0;
    tag.UserChooseOverwrite = in[2] != 0;
    tag.UserAllowNotRun = in[3] != 0;
    tag.OverwriteMode = in[4];
    std::uint32_t size = 0;
    for (int i = 3; i >= 0; --i)
        size = (size << 8) | in[kTagFileSizeOffset + i];
    tag.FileSize = static_cast<std::int32_t>(size);
    tag.CommandLine = Get(in, kCommandLine);
    tag.Caption = Get(in, kCaption);
    tag.DefaultPath = Get(in, kDefaultPath);
    tag.AboutLine = Get(in, kAboutLine);
    tag.SFXLanguage = in[313];
    tag.CommentKind = in[314];
    return tag;
}

namespace {
constexpr std::string_view kStart = "<SFXStartComment>";
constexpr std::string_view kEnd = "<SFXEndComment>";
constexpr std::string_view kCommentEnd = "<SFXCommentEnd>";
} // namespace

TSFXCommentTexts SplitSFXComment(const std::string& comment) {
    TSFXCommentTexts parts;
    const std::size_t start = comment.find(kStart);
    const std::size_t end = comment.find(kEnd);
    const std::size_t last = comment.find(kCommentEnd);
    if (start == std::string::npos || end == std::string::npos || last == std::string::npos ||
        !(start < end && end < last))
        return parts;
    parts.Before = comment.substr(start + kStart.size(), end - start - kStart.size());
    parts.After = comment.substr(end + kEnd.size(), last - end - kEnd.size());
    return parts;
}

std::string JoinSFXComment(const TSFXCommentTexts& comments, const std::string& rest) {
    return std::string(kStart) + comments.Before + std::string(kEnd) + comments.After +
           std::string(kCommentEnd) + rest;
}

std::uint8_t StubLanguageOf(TLanguage language) {
    const TLanguage spoken = language == TLanguage::lgChineseGB ? TLanguage::lgChinese : language;
    for (std::size_t i = 0; i < std::size(kSfxLanguages); ++i)
        if (kSfxLanguages[i].Language == spoken) return static_cast<std::uint8_t>(i);
    return 1;
}
