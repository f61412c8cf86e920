// Opening an archive from bytes: the header, every entry record, the walk
// through the entries (a solid archive's inner archive included) and the name
// helpers a listing uses on the names and dates read.
#include "FuzzSupport.h"

#include "engine/StoredNames.h"
#include "platform/DateTime.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TCancellingPrompt prompt;
    TScratch scratch;
    const std::string archive = scratch.Write("a.zyk", data, size);
    {
        TArchiver a;
        ConfigureReader(a);
        a.SetFileName(archive);
        Survive([&] {
            a.Open();
            for (int i = 0; i < a.FileCount(); ++i) {
                const TFileEntry& e = a.FileEntries(i).FileEntry;
                DestinationFromStoredName("/dest", e.Name);
                ShortenFileName(StoredNameToUtf8(e.Name), 50);
                ExtractFileName(e.Name);
                ExtractFileExt(e.Name);
                CompressionRatio(e.Size, e.CompressedSize);
                FormatDateTime(e.Date);
                TimespecFromDateTime(e.Date);
            }
            a.Enumerate();
            a.Close();
        });
    }
    scratch.CheckNothingElse({"a.zyk"});
    return 0;
}
