// The test vectors of docs/format.md: one small archive of each kind, with
// its key, must give the files the document states. One of them is also read
// by hand, from the document alone, to keep the document true.
#include "ArchiverTestSupport.h"

#include <sodium.h>
#include <zlib.h>
#include <zstd.h>

#include <algorithm>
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

INSTANTIATE_TEST_SUITE_P(
    Fixtures, Vectors,
    ::testing::Values(TVector{"format1.zyk", "", 1},
                      TVector{"format1-blowfish.zyk", "format1-blowfish.key", 1},
                      TVector{"format2.zyk", "", 2},
                      TVector{"format2-sealed.zyk", "format2-sealed.key", 2},
                      TVector{"format2-files.zyk", "format2-files.key", 2},
                      // Written before directories were tagged.
                      TVector{"format2-files-untagged.zyk", "format2-files.key", 2},
                      TVector{"format2-zstd.zyk", "", 2},
                      TVector{"format2-zstd-sealed.zyk", "format2-zstd-sealed.key", 2}),
    [](const ::testing::TestParamInfo<TVector>& info) {
        std::string name = info.param.Archive;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

// The sealed vector opened with libsodium and zlib by the steps of
// docs/format.md, without the engine: the header's seal, the first record's
// seal, then its block.
TEST(Vectors, TheSealedVectorOpensByTheDocument) {
    ASSERT_GE(sodium_init(), 0);
    const auto b = ReadAll(Fixture("format2-sealed.zyk"));
    const std::string key = TextOf(Fixture("format2-sealed.key"));
    ASSERT_EQ(b[28] & 0x01, 0x01); // encrypted as a whole
    ASSERT_EQ(b[273], 1);          // XChaCha20-Poly1305
    ASSERT_EQ(b[274], 1);          // Argon2id
    const auto passes = LittleEndian(b, 275, 4);
    const auto kib = LittleEndian(b, 279, 4);
    const std::uint8_t* salt = &b[283];
    unsigned char master[32], blockKey[32], check[16], recordKey[32], headerKey[32];
    ASSERT_EQ(crypto_pwhash(master, sizeof master, key.data(), key.size(), salt, passes,
                            static_cast<std::size_t>(kib) * 1024, crypto_pwhash_ALG_ARGON2ID13),
              0);
    crypto_kdf_derive_from_key(blockKey, sizeof blockKey, 1, "zykblock", master);
    crypto_kdf_derive_from_key(check, sizeof check, 2, "zykcheck", master);
    crypto_kdf_derive_from_key(recordKey, sizeof recordKey, 3, "zykrecrd", master);
    crypto_kdf_derive_from_key(headerKey, sizeof headerKey, 4, "zykheadr", master);
    EXPECT_EQ(std::vector<std::uint8_t>(check, check + 16),
              std::vector<std::uint8_t>(b.begin() + 299, b.begin() + 315));

    // A seal at `at`: Int32 length, nonce, cipher text, tag; opened with ad.
    const auto open = [&](std::size_t at, const unsigned char* sealKey,
                          const std::vector<std::uint8_t>& ad, std::size_t& next) {
        const std::size_t length = LittleEndian(b, at, 4);
        const std::uint8_t* nonce = &b[at + 4];
        std::vector<std::uint8_t> plain(length - 40);
        EXPECT_EQ(crypto_aead_xchacha20poly1305_ietf_decrypt_detached(
                      plain.data(), nullptr, nonce + 24, plain.size(), nonce + 24 + plain.size(),
                      ad.data(), ad.size(), nonce, sealKey),
                  0);
        next = at + 4 + length;
        return plain;
    };
    const auto put = [](std::vector<std::uint8_t>& to, std::uint64_t value, int bytes) {
        for (int i = 0; i < bytes; ++i, value >>= 8)
            to.push_back(static_cast<std::uint8_t>(value));
    };

    // The header: its first 315 bytes bind the seal, which holds ArchiveInfo,
    // SegmentInfo, UserData and the comment.
    std::size_t record = 0;
    const auto sealedHeader =
        open(315, headerKey, std::vector<std::uint8_t>(b.begin(), b.begin() + 315), record);
    ASSERT_EQ(sealedHeader.size(), 180u + 19);
    EXPECT_EQ(LittleEndian(sealedHeader, 0, 8), 3u);    // FileCount
    EXPECT_EQ(LittleEndian(sealedHeader, 8, 8), 8909u); // Size
    EXPECT_EQ(std::string(sealedHeader.begin() + 180, sealedHeader.end()), "Velmora test vector");
    EXPECT_TRUE(
        std::all_of(b.begin() + 29, b.begin() + 209, [](std::uint8_t v) { return v == 0; }));

    // The first record, bound to ArchiveID, Segment (Word) and its position.
    std::vector<std::uint8_t> recordAd;
    put(recordAd, LittleEndian(b, 8, 4), 4);
    put(recordAd, LittleEndian(b, 24, 4), 2);
    put(recordAd, record, 8);
    ASSERT_EQ(record, 558u);
    std::size_t block = 0;
    const auto r = open(record, recordKey, recordAd, block);
    const std::size_t nameSize = LittleEndian(r, 0, 4);
    ASSERT_EQ(r.size(), 77 + nameSize);
    ASSERT_EQ(std::string(r.begin() + 4, r.begin() + 4 + static_cast<std::ptrdiff_t>(nameSize)),
              "hello.txt");
    EXPECT_EQ(LittleEndian(r, 20 + nameSize, 8), record); // Offset
    ASSERT_EQ(r[36 + nameSize] & 0x0C, 0x0C);             // final part, encrypted
    const std::uint64_t entryId = LittleEndian(r, 69 + nameSize, 8);

    const auto length = static_cast<std::int32_t>(LittleEndian(b, block, 4));
    const bool compressed = length > 0;
    const std::size_t stored = static_cast<std::size_t>(compressed ? length : -length);
    const std::uint8_t* payload = &b[block + 8];
    EXPECT_EQ(LittleEndian(b, block + 4, 4), crc32(0, payload, static_cast<uInt>(stored)));

    std::vector<std::uint8_t> ad;
    put(ad, LittleEndian(b, 8, 4), 4); // ArchiveID
    put(ad, entryId, 8);
    put(ad, 0, 8);                        // block 0
    put(ad, (compressed ? 1 : 0) | 2, 1); // the file's only block: last
    // BLAKE2b-256 of the record's Name, Date, Attributes, Size, EntryID and
    // kind flags, as in the plain record.
    std::vector<std::uint8_t> fields(r.begin(),
                                     r.begin() + static_cast<std::ptrdiff_t>(18 + nameSize));
    const auto bytesAt = [&](std::size_t at, std::size_t n) {
        fields.insert(fields.end(), r.begin() + static_cast<std::ptrdiff_t>(at),
                      r.begin() + static_cast<std::ptrdiff_t>(at + n));
    };
    bytesAt(37 + nameSize, 8); // Size
    bytesAt(69 + nameSize, 8); // EntryID
    fields.push_back(r[36 + nameSize] & 0x0B);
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

    // Nothing but the format fields can be read without the key.
    const std::string all(b.begin(), b.end());
    for (const char* name : {"hello", "numbers", "empty", "Velmora"})
        EXPECT_EQ(all.find(name), std::string::npos) << name;
}

// The tagged vector checked with libsodium by the steps of docs/format.md,
// without the engine: the key check of a tagged directory, then the tag over
// the header and the three plain records; a changed record gives another tag.
TEST(Vectors, TheTaggedDirectoryChecksByTheDocument) {
    ASSERT_GE(sodium_init(), 0);
    const auto b = ReadAll(Fixture("format2-files.zyk"));
    const std::string key = TextOf(Fixture("format2-files.key"));
    ASSERT_EQ(b[28] & 0x01, 0); // entries encrypted one by one
    ASSERT_EQ(b[273], 2);       // XChaCha20-Poly1305, directory tagged
    unsigned char master[32], check[16], directoryKey[32];
    ASSERT_EQ(crypto_pwhash(master, sizeof master, key.data(), key.size(), &b[283],
                            LittleEndian(b, 275, 4), LittleEndian(b, 279, 4) * 1024,
                            crypto_pwhash_ALG_ARGON2ID13),
              0);
    crypto_kdf_derive_from_key(check, sizeof check, 6, "zykdirck", master);
    crypto_kdf_derive_from_key(directoryKey, sizeof directoryKey, 5, "zykdirct", master);
    EXPECT_EQ(std::vector<std::uint8_t>(check, check + 16),
              std::vector<std::uint8_t>(b.begin() + 299, b.begin() + 315));

    const auto tagOf = [&](const std::vector<std::uint8_t>& bytes) {
        const std::size_t end = LittleEndian(bytes, 16, 8);
        std::size_t at = 319 + LittleEndian(bytes, 315, 4);
        unsigned char sum[32] = {};
        std::uint64_t count = 0;
        for (; at < end; ++count) {
            const std::size_t nameSize = LittleEndian(bytes, at, 4);
            const std::size_t size = 77 + nameSize;
            std::vector<std::uint8_t> item = {'z', 'y', 'k', 'e', 'n', 't', 'r', 'y'};
            item.insert(item.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at),
                        bytes.begin() + static_cast<std::ptrdiff_t>(at + size));
            unsigned char d[32], m[32];
            crypto_generichash(d, sizeof d, item.data(), item.size(), nullptr, 0);
            crypto_generichash(m, sizeof m, d, sizeof d, directoryKey, sizeof directoryKey);
            for (int i = 0; i < 32; ++i)
                sum[i] ^= m[i];
            at += size + LittleEndian(bytes, at + 61 + nameSize, 8); // SegmentCompressedSize
        }
        std::vector<std::uint8_t> data = {'z', 'y', 'k', 'd', 'i', 'r', 'c', 't'};
        const std::size_t header = 319 + LittleEndian(bytes, 315, 4);
        data.insert(data.end(), bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(header));
        std::fill(data.begin() + 8 + 209, data.begin() + 8 + 241, 0);
        for (int i = 0; i < 8; ++i)
            data.push_back(static_cast<std::uint8_t>(count >> (8 * i)));
        data.insert(data.end(), sum, sum + 32);
        std::vector<std::uint8_t> tag(32);
        crypto_generichash(tag.data(), tag.size(), data.data(), data.size(), directoryKey,
                           sizeof directoryKey);
        return std::make_pair(tag, count);
    };
    const auto [tag, count] = tagOf(b);
    EXPECT_EQ(count, 3u);
    EXPECT_EQ(tag, std::vector<std::uint8_t>(b.begin() + 209, b.begin() + 241));
    auto renamed = b;
    renamed[319 + 4] ^= 0x20; // "hello.txt" -> "Hello.txt"
    EXPECT_NE(tagOf(renamed).first, tag);
}

// The zstd vector read by the steps of docs/format.md with libzstd and zlib
// alone: the codec flag and byte, then every block of numbers.txt one frame
// that names its size and has no checksum.
TEST(Vectors, TheZstdVectorReadsByTheDocument) {
    const auto b = ReadAll(Fixture("format2-zstd.zyk"));
    ASSERT_EQ(b[28] & 0x20, 0x20); // the codec is named
    ASSERT_EQ(b[241], 1);          // zstd
    std::size_t at = 319;
    ASSERT_EQ(LittleEndian(b, at, 4), 9u); // hello.txt
    at += 77 + 9 + LittleEndian(b, at + 61 + 9, 8);
    const std::size_t nameSize = LittleEndian(b, at, 4);
    ASSERT_EQ(std::string(b.begin() + static_cast<std::ptrdiff_t>(at + 4),
                          b.begin() + static_cast<std::ptrdiff_t>(at + 4 + nameSize)),
              "numbers.txt");
    const std::size_t end = at + 77 + nameSize + LittleEndian(b, at + 61 + nameSize, 8);
    std::string text;
    int frames = 0;
    for (at += 77 + nameSize; at < end;) {
        const auto length = static_cast<std::int32_t>(LittleEndian(b, at, 4));
        const std::uint8_t* payload = &b[at + 8];
        const std::size_t stored = static_cast<std::size_t>(std::abs(length));
        EXPECT_EQ(crc32(0, payload, static_cast<uInt>(stored)), LittleEndian(b, at + 4, 4));
        if (length > 0) {
            ++frames;
            ASSERT_EQ(ZSTD_findFrameCompressedSize(payload, stored), stored);
            const unsigned long long size = ZSTD_getFrameContentSize(payload, stored);
            ASSERT_LE(size, 1024u);
            EXPECT_EQ(payload[4] & 0x04, 0); // Content_Checksum_flag
            std::string block(static_cast<std::size_t>(size), '\0');
            ASSERT_EQ(ZSTD_decompress(block.data(), block.size(), payload, stored), size);
            text += block;
        } else {
            text.append(reinterpret_cast<const char*>(payload), stored);
        }
        at += 8 + stored;
    }
    EXPECT_EQ(frames, 9);
    EXPECT_EQ(text, Numbers());
}
