// Decryption with a key: the first byte gives the key's length (at most the
// longest key), the key follows, the rest is an archive. The rest is also
// deciphered on its own as one block, then the archive is tested and
// extracted with the key.
#include "FuzzSupport.h"

#include "cipher/BlowFish.h"
#include "engine/codec/BlockCodec.h"

#include <algorithm>

namespace {

void DecipherAsOneBlock(const std::string& key, std::vector<std::uint8_t> block) {
    TBlowFish cipher;
    cipher.SetInputType(TSourceType::SourceByteArray);
    cipher.SetCipherMode(TCipherMode::ECBMode);
    const std::int32_t plain =
        DecipherBlock(cipher, key, block.data(), static_cast<std::int32_t>(block.size()));
    if (plain > static_cast<std::int32_t>(block.size())) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0 || size > (1u << 24)) return 0;
    const std::size_t keyLength =
        std::min<std::size_t>(data[0] % (TArchiverRoot::kMaxKeyLength + 1), size - 1);
    const std::string key(reinterpret_cast<const char*>(data + 1), keyLength);
    const std::uint8_t* rest = data + 1 + keyLength;
    const std::size_t restSize = size - 1 - keyLength;
    DecipherAsOneBlock(key, std::vector<std::uint8_t>(rest, rest + restSize));

    TCancellingPrompt prompt;
    TScratch scratch;
    const std::string archive = scratch.Write("a.zyk", rest, restSize);
    {
        TArchiver a;
        ConfigureReader(a, key);
        a.SetFileName(archive);
        a.SetExtractPath(scratch / "out");
        Survive([&] { a.CheckIntegrity(); });
        Survive([&] { a.ExtractFiles(); });
        Survive([&] { a.Close(); });
    }
    scratch.CheckNothingElse({"a.zyk"});
    return 0;
}
