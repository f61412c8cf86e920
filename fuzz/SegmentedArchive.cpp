// Segmented and solid archives: the input holds the segment files one after
// the other, separated by kSegmentSeparator, written as a.zyk, a-002.zyk...
// They are listed, tested and extracted as one archive, and the second one
// also on its own. A solid archive's inner archive is unpacked and read.
#include "FuzzSupport.h"

#include "engine/format/ArchiveNames.h"

namespace {

void ReadWhole(TScratch& scratch, const std::string& name, bool single) {
    TArchiver a;
    ConfigureReader(a);
    if (single) a.SetOptions(a.Options() + TOption::oOpenSingleSegment);
    a.SetFileName(scratch / name);
    a.SetExtractPath(scratch / "out");
    Survive([&] { a.Open(); });
    Survive([&] { a.CheckIntegrity(); });
    Survive([&] { a.ExtractFiles(); });
    Survive([&] { a.Close(); });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TCancellingPrompt prompt;
    TScratch scratch;
    const TArchiveNameParts parts = SplitArchiveName(scratch / "a.zyk");
    std::vector<std::string> names;
    int segment = 0;
    for (const std::string_view bytes : SplitSegments(data, size)) {
        const std::string path = SegmentFileName(parts, ++segment);
        names.push_back(path.substr(path.rfind('/') + 1));
        scratch.Write(names.back(), reinterpret_cast<const std::uint8_t*>(bytes.data()),
                      bytes.size());
    }
    ReadWhole(scratch, names.front(), false);
    if (names.size() > 1) ReadWhole(scratch, names[1], true);
    scratch.CheckNothingElse(names);
    return 0;
}
