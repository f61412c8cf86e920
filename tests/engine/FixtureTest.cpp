// The test vectors of docs/format.md: one small archive of each kind, with
// its key, must give the files the document states. One of them is also read
// by hand, from the document alone, to keep the document true.
#include "ArchiverTestSupport.h"

#include <sodium.h>
#include <zlib.h>

#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

std::string Fixture(const std::string& name) {
    return std::string(VELMORA_FIXTURES) + "/" + name;
}

std::string TextOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Numbers() {
    std::string text;
    for (int k = 1; k <= 2000; ++k)
        text += std::to_string(k) + "\n";
    return text;
}

struct TVector {
    const char* Archive;
    const char* Key; // file holding the key, or empty
    int Version;
};

class Vectors : public ::testing::TestWithParam<TVector> {};

std::uint64_t LittleEndian(const std::vector<std::uint8_t>& b, std::size_t at, int bytes) {
    std::uint64_t v = 0;
    for (int i = bytes; i-- > 0;)
        v = (v << 8) | b[at + static_cast<std::size_t>(i)];
    return v;
}

} // namespace

TEST_P(Vectors, GiveTheStatedFiles) {
    const TVector& v = GetParam();
    TempFolder dir;
    const std::string key = v.Key[0] != 0 ? TextOf(Fixture(v.Key)) : std::string();
    const auto bytes = ReadAll(Fixture(v.Archive));
    ASSERT_GT(bytes.size(), 8u);
    EXPECT_EQ(LittleEndian(bytes, 4, 4), static_cast<std::uint64_t>(v.Version));
    // Read from a copy: reading never changes an archive, but the fixture stays untouched.
    fs::copy_file(Fixture(v.Archive), dir / "x.zyk");
    TArchiver a;
    a.OnRequestCryptKey = [&](TArchiverRoot&, std::string& k) { k = key; };
    a.SetReadAccessOnly(true);
    a.SetFileName(dir / "x.zyk");
    a.SetExtractPath(dir / "out");
    a.ExtractFiles();
    EXPECT_EQ(a.ProblemCount(), 0);
    EXPECT_EQ(TextOf(dir / "out/hello.txt"), "Hello, Velmora!\n");
    EXPECT_EQ(TextOf(dir / "out/numbers.txt"), Numbers());
    EXPECT_TRUE(fs::is_directory(dir / "out/empty"));
}

INSTANTIATE_TEST_SUITE_P(Fixtures, Vectors,
                         ::testing::Values(TVector{"format1.zyk", "", 1},
                                           TVector{"format1-blowfish.zyk", "format1-blowfish.key",
                                                   1},
                                           TVector{"format2.zyk", "", 2},
                                           TVector{"format2-sealed.zyk", "format2-sealed.key", 2}),
                         [](const ::testing::TestParamInfo<TVector>& info) {
                             std::string name = info.param.Archive;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

// The first block of the sealed vector, opened with libsodium and zlib by
// the steps of docs/format.md, without the engine.
TEST(Vectors, TheSealedVectorOpensByTheDocument) {
    ASSERT_GE(sodium_init(), 0);
    const auto b = ReadAll(Fixture("format2-sealed.zyk"));
    const std::string key = TextOf(Fixture("format2-sealed.key"));
    ASSERT_EQ(b[273], 1); // XChaCha20-Poly1305
    ASSERT_EQ(b[274], 1); // Argon2id
    const auto passes = LittleEndian(b, 275, 4);
    const auto kib = LittleEndian(b, 279, 4);
    const std::uint8_t* salt = &b[283];
    const std::size_t comment = LittleEndian(b, 315, 4);
    unsigned char master[32], blockKey[32], check[16];
    ASSERT_EQ(crypto_pwhash(master, sizeof master, key.data(), key.size(), salt, passes,
                            static_cast<std::size_t>(kib) * 1024, crypto_pwhash_ALG_ARGON2ID13),
              0);
    crypto_kdf_derive_from_key(blockKey, sizeof blockKey, 1, "zykblock", master);
    crypto_kdf_derive_from_key(check, sizeof check, 2, "zykcheck", master);
    EXPECT_EQ(std::vector<std::uint8_t>(check, check + 16),
              std::vector<std::uint8_t>(b.begin() + 299, b.begin() + 315));

    const std::size_t record = 319 + comment;
    const std::size_t nameSize = LittleEndian(b, record, 4);
    ASSERT_EQ(std::string(b.begin() + record + 4, b.begin() + record + 4 + nameSize), "hello.txt");
    ASSERT_EQ(b[record + 36 + nameSize] & 0x0C, 0x0C); // final part, encrypted
    const std::uint64_t entryId = LittleEndian(b, record + 69 + nameSize, 8);
    const std::size_t block = record + 77 + nameSize;
    const auto length = static_cast<std::int32_t>(LittleEndian(b, block, 4));
    const bool compressed = length > 0;
    const std::size_t stored = static_cast<std::size_t>(compressed ? length : -length);
    const std::uint8_t* payload = &b[block + 8];
    EXPECT_EQ(LittleEndian(b, block + 4, 4), crc32(0, payload, static_cast<uInt>(stored)));

    std::vector<std::uint8_t> ad;
    const auto put = [&](std::uint64_t value, int bytes) {
        for (int i = 0; i < bytes; ++i, value >>= 8)
            ad.push_back(static_cast<std::uint8_t>(value));
    };
    put(LittleEndian(b, 8, 4), 4); // ArchiveID
    put(entryId, 8);
    put(0, 8);                        // block 0
    put((compressed ? 1 : 0) | 2, 1); // the file's only block: last
    // BLAKE2b-256 of the record's Name, Date, Attributes, Size, EntryID and
    // kind flags, as stored.
    std::vector<std::uint8_t> fields(b.begin() + static_cast<std::ptrdiff_t>(record),
                                     b.begin() +
                                         static_cast<std::ptrdiff_t>(record + 18 + nameSize));
    const auto bytesAt = [&](std::size_t at, std::size_t n) {
        fields.insert(fields.end(), b.begin() + static_cast<std::ptrdiff_t>(at),
                      b.begin() + static_cast<std::ptrdiff_t>(at + n));
    };
    bytesAt(record + 37 + nameSize, 8); // Size
    bytesAt(record + 69 + nameSize, 8); // EntryID
    fields.push_back(b[record + 36 + nameSize] & 0x0B);
    unsigned char digest[32];
    crypto_generichash(digest, sizeof digest, fields.data(), fields.size(), nullptr, 0);
    ad.insert(ad.end(), digest, digest + 32);
    std::vector<std::uint8_t> plain(stored - 40);
    ASSERT_EQ(crypto_aead_xchacha20poly1305_ietf_decrypt_detached(
                  plain.data(), nullptr, payload + 24, plain.size(), payload + 24 + plain.size(),
                  ad.data(), ad.size(), payload, blockKey),
              0);
    std::string text(plain.begin(), plain.end());
    if (compressed) {
        std::vector<unsigned char> out(1024);
        uLongf outSize = out.size();
        ASSERT_EQ(uncompress(out.data(), &outSize, plain.data(), plain.size()), Z_OK);
        text.assign(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(outSize));
    }
    EXPECT_EQ(text, "Hello, Velmora!\n");
}
