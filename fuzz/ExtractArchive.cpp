// Testing and extracting an archive from bytes into a scratch folder: every
// block read, checked, decrypted with the seed key and inflated, every stored
// name turned into a destination that must stay below the folder.
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TCancellingPrompt prompt;
    TScratch scratch;
    const std::string archive = scratch.Write("a.zyk", data, size);
    {
        TArchiver a;
        ConfigureReader(a);
        a.SetFileName(archive);
        a.SetExtractPath(scratch / "out");
        Survive([&] { a.CheckIntegrity(); });
        Survive([&] { a.ExtractFiles(); });
        Survive([&] { a.Close(); });
    }
    scratch.CheckNothingElse({"a.zyk"});
    return 0;
}
