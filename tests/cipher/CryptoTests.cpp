/*
 * Checks the cipher modes, the chaining between calls, the input sources and the size limits of
 * TCrypto, using Blowfish as the cipher. MakeCipher sets mode, key and vector, and Process or
 * RunFile then makes one call from a byte array or a file. A call with Continue = false starts
 * again from the vector, and one with true goes on from the state of the call before, so the order
 * of calls on one cipher matters. After a byte-array call InputLength holds the output length,
 * which in ECB and CBC is rounded up to 8.
 */
#include "HexBytes.h"
#include "cipher/BlowFish.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// The seed alone decides the content, so equal arguments give equal bytes and the tests repeat
// exactly.
Bytes RandomBytes(std::size_t size, unsigned seed) {
    std::mt19937 generator(seed);
    Bytes bytes(size);
    for (auto& b : bytes)
        b = static_cast<std::uint8_t>(generator());
    return bytes;
}

// The first array is taken by value, so the caller's own stays as it was.
Bytes Concat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A cipher on byte arrays in the given mode.
std::unique_ptr<TBlowFish> MakeCipher(TCipherMode mode, const std::string& key,
                                      const std::string& iv) {
    // The cipher is only configured here; the first call with Continue = false loads the vector.
    auto cipher = std::make_unique<TBlowFish>();
    cipher->SetCipherMode(mode);
    cipher->SetKey(key);
    cipher->SetIVector(iv);
    return cipher;
}

// One Encrypt or Decrypt call over a byte array; returns InputLength bytes of output.
Bytes Process(TCrypto& cipher, const Bytes& input, bool encrypt, bool Continue = false) {
    // ECB and CBC can add up to 7 bytes of padding, which the 8 spare bytes take up.
    Bytes out(input.size() + 8);
    cipher.InputBuffer = input.data();
    cipher.OutputBuffer = out.data();
    cipher.SetInputLength(static_cast<std::uint16_t>(input.size()));
    if (encrypt)
        cipher.Encrypt(Continue);
    else
        cipher.Decrypt(Continue);
    // InputLength now counts the output: 5 bytes in give 8 out in ECB, but 13 stay 13 in CFB.
    out.resize(cipher.InputLength());
    return out;
}

// Eric Young's chaining test data: 16-byte key, IV FEDCBA9876543210, and the 29 bytes of
// "7654321 Now is the time for " with its terminating zero.
const std::string ChainKey = TextFromHex("0123456789ABCDEFF0E1D2C3B4A59687");
const std::string ChainIV = TextFromHex("FEDCBA9876543210");
const Bytes ChainPlain = FromHex("37363534333231204E6F77206973207468652074696D6520666F722000");

// The padding is not marked or removed: decryption returns the three zeros as data, so whoever
// needs the exact text must know its length.
TEST(EcbMode, PadsWithZerosToTheBlockSize) {
    const Bytes plain = {1, 2, 3, 4, 5};
    auto cipher = MakeCipher(ECBMode, "Velmora!", "");
    const Bytes encrypted = Process(*cipher, plain, true);
    EXPECT_EQ(encrypted.size(), 8u);
    EXPECT_EQ(cipher->InputLength(), 8);
    EXPECT_EQ(Process(*cipher, encrypted, false), (Bytes{1, 2, 3, 4, 5, 0, 0, 0}));
}

// The 29 bytes are filled to 32, four blocks, and the last three come back as zeros.
TEST(CbcMode, MatchesTheReferenceVector) {
    auto cipher = MakeCipher(CBCMode, ChainKey, ChainIV);
    const Bytes encrypted = Process(*cipher, ChainPlain, true);
    EXPECT_EQ(encrypted,
              FromHex("6B77B4D63006DEE605B156E27403979358DEB9E7154616D959F1652BD5FF92CC"));
    EXPECT_EQ(Process(*cipher, encrypted, false), Concat(ChainPlain, {0, 0, 0}));
}

// CFB combines the data with a keystream, so a short last block needs no filling: 29 bytes stay
// 29.
TEST(CfbMode, MatchesTheReferenceVectorWithoutPadding) {
    auto cipher = MakeCipher(CFBMode, ChainKey, ChainIV);
    const Bytes encrypted = Process(*cipher, ChainPlain, true);
    EXPECT_EQ(encrypted, FromHex("E73214A2822139CAF26ECF6D2EB9E76E3DA3DE04D1517200519D57A6C3"));
    EXPECT_EQ(Process(*cipher, encrypted, false), ChainPlain);
}

// Thirteen bytes are one block and 5 more. A second cipher decrypts them, so nothing but the key
// and vector can carry over from encryption.
TEST(CfbMode, ThirteenBytesRoundTrip) {
    const Bytes plain = RandomBytes(13, 3);
    auto cipher = MakeCipher(CFBMode, "Velmora!", "ABCDEFGH");
    const Bytes encrypted = Process(*cipher, plain, true);
    EXPECT_EQ(encrypted.size(), 13u);
    EXPECT_NE(encrypted, plain);
    auto other = MakeCipher(CFBMode, "Velmora!", "ABCDEFGH");
    EXPECT_EQ(Process(*other, encrypted, false), plain);
}

// After a short chunk the register holds the last 8 cipher bytes, so the next call's keystream is
// their encipherment.
TEST(CfbMode, ShortChunkShiftsItsCipherBytesIntoTheRegister) {
    auto cipher = MakeCipher(CFBMode, "Velmora!", "ABCDEFGH");
    const Bytes first = RandomBytes(13, 12);
    const Bytes second = RandomBytes(8, 13);
    const Bytes firstOut = Process(*cipher, first, true);
    const Bytes secondOut = Process(*cipher, second, true, true);

    // These are cipher bytes 5 to 12 of the first call: three from its full block and the five of
    // the short one. Enciphered as one ECB block, they give the keystream that the second call
    // must have used.
    Bytes keystream(firstOut.end() - 8, firstOut.end());
    TBlowFish ecb;
    ecb.SetKey("Velmora!");
    ecb.ScheduleKey();
    ecb.EncryptECB(keystream.data(), keystream.size());
    for (std::size_t k = 0; k < 8; ++k)
        EXPECT_EQ(secondOut[k], second[k] ^ keystream[k]) << k;
}

// A stream cut at a block boundary and processed with Continue = true on the second call gives
// the output of one call over the whole stream, in both directions.
class ContinueCall : public testing::TestWithParam<TCipherMode> {};

// The cut after 16 bytes lies on a block boundary. The whole is 37 bytes, which become 40 in ECB
// and CBC and stay 37 in CFB.
TEST_P(ContinueCall, EqualsOneCallOverTheConcatenation) {
    const Bytes first = RandomBytes(16, 4);
    const Bytes second = RandomBytes(21, 5);
    const Bytes whole = Concat(first, second);
    auto cipher = MakeCipher(GetParam(), "Velmora!", "12345678");
    const Bytes expected = Process(*cipher, whole, true);

    // Two statements: the calls must run in stream order.
    const Bytes firstOut = Process(*cipher, first, true);
    EXPECT_EQ(Concat(firstOut, Process(*cipher, second, true, true)), expected);

    // The cipher text is cut at the same boundary; the tail is 24 bytes with padding or 21
    // without.
    const Bytes head(expected.begin(), expected.begin() + 16);
    const Bytes tail(expected.begin() + 16, expected.end());
    const Bytes headOut = Process(*cipher, head, false);
    const Bytes restored = Concat(headOut, Process(*cipher, tail, false, true));
    // Only the first 37 bytes are compared, because the padded modes give three zeros after them.
    EXPECT_EQ(Bytes(restored.begin(), restored.begin() + whole.size()), whole);
}

INSTANTIATE_TEST_SUITE_P(Modes, ContinueCall, testing::Values(ECBMode, CBCMode, CFBMode));

// The second call repeats the first exactly. The third continues from the last cipher block
// instead of the vector, so the same plain bytes come out different.
TEST(Chaining, ContinueFalseReloadsTheIVector) {
    const Bytes plain = RandomBytes(16, 6);
    auto cipher = MakeCipher(CBCMode, "Velmora!", "12345678");
    const Bytes once = Process(*cipher, plain, true);
    EXPECT_EQ(Process(*cipher, plain, true), once);
    EXPECT_NE(Process(*cipher, plain, true, true), once);
}

// The text has 23 characters and is padded to 24 bytes. No input buffer or length is set: both
// come from the string.
TEST(StringSource, EncryptsTheTextLikeAByteArray) {
    const std::string text = "Velmora File Encryption";
    auto cipher = MakeCipher(CBCMode, "Velmora!", "12345678");
    cipher->SetInputType(SourceString);
    cipher->SetInputString(text);
    Bytes out(32);
    cipher->OutputBuffer = out.data();
    cipher->Encrypt(false);
    EXPECT_EQ(cipher->InputLength(), 24);

    // A separate cipher with the same settings does the byte-array call, so the comparison does
    // not depend on state left by the string call.
    auto reference = MakeCipher(CBCMode, "Velmora!", "12345678");
    EXPECT_EQ(Bytes(out.begin(), out.begin() + 24),
              Process(*reference, Bytes(text.begin(), text.end()), true));
}

// With a string source, Decrypt does nothing: neither the output buffer nor the length set
// beforehand changes.
TEST(StringSource, DecryptChangesNothing) {
    auto cipher = MakeCipher(ECBMode, "Velmora!", "");
    cipher->SetInputType(SourceString);
    cipher->SetInputString("some text");
    cipher->SetInputLength(5);
    Bytes out(16, 0xAA);
    cipher->OutputBuffer = out.data();
    cipher->Decrypt(false);
    EXPECT_EQ(out, Bytes(16, 0xAA));
    EXPECT_EQ(cipher->InputLength(), 5);
}

// An empty call with Continue = false still returns the chain to its start. The first Process has
// moved the chain on, so the last one, which continues, can match it only if the empty call
// reloaded the vector.
TEST(Limits, ZeroLengthWritesNothingButPreparesTheCall) {
    auto cipher = MakeCipher(CBCMode, "Velmora!", "12345678");
    const Bytes plain = RandomBytes(16, 8);
    const Bytes expected = Process(*cipher, plain, true);

    Bytes out(8, 0xAA);
    // Process has left the cipher pointing at its own output array, so a direct call needs a new
    // buffer first.
    cipher->OutputBuffer = out.data();
    cipher->SetInputLength(0);
    cipher->Encrypt(false);
    EXPECT_EQ(out, Bytes(8, 0xAA));
    EXPECT_EQ(cipher->InputLength(), 0);
    EXPECT_EQ(Process(*cipher, plain, true, true), expected);
}

// The limit of 4096 is itself allowed, and 4093 bytes grow by three zeros to exactly that size.
TEST(Limits, AcceptsTheFullWorkBufferAndPadsUpToIt) {
    auto cipher = MakeCipher(ECBMode, "Velmora!", "");
    EXPECT_EQ(Process(*cipher, RandomBytes(4096, 9), true).size(), 4096u);
    EXPECT_EQ(Process(*cipher, RandomBytes(4093, 9), true).size(), 4096u);
}

// The size is checked before anything is written or changed: the 0xAA fill and the length of 4097
// must both survive.
TEST(Limits, MoreThan4096BytesThrowWithoutWriting) {
    auto cipher = MakeCipher(CBCMode, "Velmora!", "12345678");
    const Bytes input(4097, 1);
    // 4104 is 4097 rounded up to whole blocks, so the array could take the output if the call did
    // not throw.
    Bytes out(4104, 0xAA);
    cipher->InputBuffer = input.data();
    cipher->OutputBuffer = out.data();
    cipher->SetInputLength(4097);
    EXPECT_THROW(cipher->Encrypt(false), std::length_error);
    EXPECT_THROW(cipher->Decrypt(false), std::length_error);
    EXPECT_EQ(cipher->InputLength(), 4097);

    // For a string source the limit applies to the length of the text.
    cipher->SetInputType(SourceString);
    cipher->SetInputString(std::string(4097, 'x'));
    EXPECT_THROW(cipher->Encrypt(false), std::length_error);
    EXPECT_EQ(out, Bytes(4104, 0xAA));
}

// The characters lie between "!" (33) and "}" (125), which leaves out the space and control
// characters. Fifty vectors are drawn because a single one could stay in range by chance.
TEST(InitialisationVector, GeneratedFromPrintableCharacters) {
    TBlowFish cipher;
    for (int round = 0; round < 50; ++round) {
        cipher.GenerateIV();
        ASSERT_EQ(cipher.IVector().size(), 8u);
        for (char c : cipher.IVector()) {
            EXPECT_GE(c, 33);
            EXPECT_LE(c, 125);
        }
    }
}

// IVector afterwards returns the 8 characters that encryption used. The decrypting cipher must be
// given them, since they are not part of the output, which is as long as the input.
TEST(InitialisationVector, EmptyVectorIsGeneratedOnLoadAndDecryptsWithIt) {
    const Bytes plain = RandomBytes(24, 10);
    auto cipher = MakeCipher(CFBMode, "Velmora!", "");
    const Bytes encrypted = Process(*cipher, plain, true);
    ASSERT_EQ(cipher->IVector().size(), 8u);

    auto other = MakeCipher(CFBMode, "Velmora!", cipher->IVector());
    EXPECT_EQ(Process(*other, encrypted, false), plain);
}

// A folder of its own for one test, deleted with all its content when the object goes out of
// scope, also after a failed ASSERT. It cannot be copied, because two owners would delete the same
// folder.
class TempFolder {
public:
    TempFolder() {
        // mkdtemp replaces the six X in place with characters that make the name unique, so it
        // needs a text it can modify.
        std::string pattern = (std::filesystem::temp_directory_path() / "cipher-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        // The path is stored only once the folder exists; if the constructor throws, the
        // destructor does not run.
        path_ = pattern;
    }
    ~TempFolder() { std::filesystem::remove_all(path_); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    // Only joins the names; nothing is created on disk.
    std::string File(const char* name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

void WriteFile(const std::string& path, const Bytes& data) {
    // The stream is a temporary object, closed at the end of the statement, so the bytes are in
    // the file before a cipher opens it.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(data.data()),
               static_cast<std::streamsize>(data.size()));
}

Bytes ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // Stream buffer iterators deliver the bytes unchanged, where formatted reading would skip
    // those that look like white space.
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The source type stays set to files after the call, so a later byte-array call on this cipher
// would have to set it back.
void RunFile(TCrypto& cipher, const std::string& from, const std::string& to, bool encrypt) {
    cipher.SetInputType(SourceFile);
    cipher.SetInputFilePath(from);
    cipher.SetOutputFilePath(to);
    if (encrypt)
        cipher.Encrypt(false);
    else
        cipher.Decrypt(false);
}

struct TFileCase {
    TCipherMode mode;
    std::size_t size;
    // The size after encryption, and also after decryption, since padding is not removed.
    std::size_t encryptedSize;
};

class FileSource : public testing::TestWithParam<TFileCase> {};

// Chunks of 4096 bytes chain into each other; only the end of the output grows by the padding.
TEST_P(FileSource, RoundTripAcrossChunks) {
    // The folder holds three files in turn: the plain one, its encrypted form, and the result of
    // decrypting that.
    const TFileCase& c = GetParam();
    TempFolder folder;
    const Bytes plain = RandomBytes(c.size, 11);
    WriteFile(folder.File("plain"), plain);

    auto cipher = MakeCipher(c.mode, "Velmora!", "12345678");
    RunFile(*cipher, folder.File("plain"), folder.File("encrypted"), true);
    const Bytes encrypted = ReadFile(folder.File("encrypted"));
    ASSERT_EQ(encrypted.size(), c.encryptedSize);

    // The file source gives what one long stream of byte-array calls gives.
    auto reference = MakeCipher(c.mode, "Velmora!", "12345678");
    // 8293 bytes are taken as 4096, 4096 and 101. Only the first call starts from the vector, and
    // only the last chunk needs padding, to 104 in ECB and CBC, because 4096 is a multiple of 8.
    Bytes expected;
    for (std::size_t at = 0; at < plain.size(); at += 4096) {
        const Bytes chunk(plain.begin() + at, plain.begin() + std::min(at + 4096, plain.size()));
        expected = Concat(expected, Process(*reference, chunk, true, at != 0));
    }
    EXPECT_EQ(encrypted, expected);

    // The cipher that encrypted is used again; RunFile passes Continue = false, so decryption
    // starts from the vector and not from the end of the chain.
    RunFile(*cipher, folder.File("encrypted"), folder.File("decrypted"), false);
    Bytes padded = plain;
    // Adds the zeros that decryption leaves: three for 8293 bytes in ECB and CBC, none in CFB or
    // for whole blocks.
    padded.resize(c.encryptedSize, 0);
    EXPECT_EQ(ReadFile(folder.File("decrypted")), padded);
}

// The last two cases show that whole blocks get no extra padding block and that an empty file
// stays empty.
INSTANTIATE_TEST_SUITE_P(Modes, FileSource,
                         testing::Values(TFileCase{ECBMode, 2 * 4096 + 101, 2 * 4096 + 104},
                                         TFileCase{CBCMode, 2 * 4096 + 101, 2 * 4096 + 104},
                                         TFileCase{CFBMode, 2 * 4096 + 101, 2 * 4096 + 101},
                                         TFileCase{CBCMode, 2 * 4096, 2 * 4096},
                                         TFileCase{ECBMode, 0, 0}));

TEST(FileSourceErrors, MissingInputOrUnwritableOutputRaise) {
    TempFolder folder;
    TBlowFish cipher;
    EXPECT_THROW(RunFile(cipher, folder.File("missing"), folder.File("out"), true),
                 ECipherFileError);
    // The input exists now, so the second failure can come only from the output, whose parent
    // folder is missing.
    WriteFile(folder.File("plain"), Bytes(10, 1));
    EXPECT_THROW(RunFile(cipher, folder.File("plain"), folder.File("no/such/folder"), true),
                 ECipherFileError);
}

} // namespace
