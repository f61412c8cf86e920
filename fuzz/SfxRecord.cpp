// The self-extractor's records: the version record that states the stub's
// code size and the settings record's size, the settings record itself, and
// the archive found behind them, read the way the stub and the archive
// component read a file whose name ends in ".exe".
#include "FuzzSupport.h"

#include "engine/CustomSFXGenerator.h"
#include "engine/VersionInfo.h"
#include "sfx/stub/OwnFile.h"

namespace {

// Reads the sizes from the file like the real generator; writes nothing.
class TReadingGenerator : public TCustomSFXGenerator {
public:
    std::int32_t DefaultTagInfoSize() const override {
        return static_cast<std::int32_t>(TTagInfo::kSize);
    }
};

bool SameTag(const TTagInfo& a, const TTagInfo& b) {
    return a.ExecuteFile == b.ExecuteFile && a.UserChooseFiles == b.UserChooseFiles &&
           a.UserChooseOverwrite == b.UserChooseOverwrite &&
           a.UserAllowNotRun == b.UserAllowNotRun && a.OverwriteMode == b.OverwriteMode &&
           a.FileSize == b.FileSize && a.CommandLine == b.CommandLine && a.Caption == b.Caption &&
           a.DefaultPath == b.DefaultPath && a.AboutLine == b.AboutLine &&
           a.SFXLanguage == b.SFXLanguage && a.CommentKind == b.CommentKind;
}

// Whatever a record holds, what is read from it is written back the same.
void CheckTagRoundTrip(const TTagInfo& tag) {
    const auto bytes = tag.Encode();
    if (!SameTag(TTagInfo::Decode(bytes.data()), tag)) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TCancellingPrompt prompt;
    TScratch scratch;
    const std::string file = scratch.Write("a.exe", data, size);
    ReadVersionInfo(file);
    if (const auto own = ReadOwnFile(file)) CheckTagRoundTrip(own->Tag);
    {
        TReadingGenerator generator;
        TArchiver a;
        ConfigureReader(a);
        a.SetSFXGenerator(&generator);
        a.SetFileName(file);
        a.SetExtractPath(scratch / "out");
        Survive([&] {
            a.Open();
            SplitSFXComment(a.Header.Comment);
        });
        Survive([&] { a.CheckIntegrity(); });
        Survive([&] { a.ExtractFiles(); });
        Survive([&] { a.Close(); });
    }
    scratch.CheckNothingElse({"a.exe"});
    return 0;
}
