/*
 * Checks the Blowfish cipher against known ECB results, at the limits of its key length, and in
 * its fast block calls against its buffered calls. RunEcb makes one complete buffered call on a
 * new cipher, while RunInChunks keeps one cipher through many 8-byte calls, of which the first
 * must prepare it and the others continue. The fast calls work in place on whole blocks and need
 * ScheduleKey beforehand. Both routes must give the same bytes for the same key, in both
 * directions.
 */
#include "HexBytes.h"
#include "cipher/BlowFish.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

// One ECB call over a byte array, as the component's users make it.
Bytes RunEcb(const std::string& key, Bytes data, bool encrypt) {
    // A new cipher for each call means that no key schedule is left over from an earlier one.
    TBlowFish cipher;
    cipher.SetKey(key);
    // Encryption fills a short last block, so up to 7 bytes more than the input can be written;
    // the 8 spare bytes leave room for them.
    Bytes out(data.size() + 8);
    cipher.InputBuffer = data.data();
    cipher.OutputBuffer = out.data();
    // The length is a 16-bit value, so this helper suits only small arrays: 65544 bytes would
    // arrive as 8.
    cipher.SetInputLength(static_cast<std::uint16_t>(data.size()));
    if (encrypt)
        cipher.Encrypt(false);
    else
        cipher.Decrypt(false);
    // The call leaves the length of its output in InputLength, and the spare bytes beyond it are
    // cut off.
    out.resize(cipher.InputLength());
    return out;
}

// A fixed seed gives the same bytes in each run, so a failure can be repeated.
Bytes RandomBytes(std::size_t size, unsigned seed) {
    std::mt19937 generator(seed);
    Bytes bytes(size);
    for (auto& b : bytes)
        b = static_cast<std::uint8_t>(generator());
    return bytes;
}

// The three fields are hexadecimal text, 16 digits for 8 bytes, and are decoded in the test.
struct TVector {
    const char* key;
    const char* plain;
    const char* cipher;
};

// The published Blowfish ECB test set with 8-byte keys.
const TVector PublishedVectors[] = {
    {"0000000000000000", "0000000000000000", "4EF997456198DD78"},
    {"FFFFFFFFFFFFFFFF", "FFFFFFFFFFFFFFFF", "51866FD5B85ECB8A"},
    {"3000000000000000", "1000000000000001", "7D856F9A613063F2"},
    {"1111111111111111", "1111111111111111", "2466DD878B963C9D"},
    {"0123456789ABCDEF", "1111111111111111", "61F9C3802281B096"},
    {"1111111111111111", "0123456789ABCDEF", "7D0CC630AFDA1EC7"},
    {"FEDCBA9876543210", "0123456789ABCDEF", "0ACEAB0FC6A0A28D"},
    {"7CA110454A1A6E57", "01A1D6D039776742", "59C68245EB05282B"},
    {"0131D9619DC1376E", "5CD54CA83DEF57DA", "B1B8CC0B250F09A0"},
    {"07A1133E4A0B2686", "0248D43806F67172", "1730E5778BEA1DA4"},
    {"3849674C2602319E", "51454B582DDF440A", "A25E7856CF2651EB"},
    {"04B915BA43FEB5B6", "42FD443059577FA2", "353882B109CE8F1A"},
    {"0113B970FD34F2CE", "059B5E0851CF143A", "48F4D0884C379918"},
    {"0170F175468FB5E6", "0756D8E0774761D2", "432193B78951FC98"},
    {"43297FAD38E373FE", "762514B829BF486A", "13F04154D69D1AE5"},
    {"07A7137045DA2A16", "3BDD119049372802", "2EEDDA93FFD39C79"},
    {"04689104C2FD3B2F", "26955F6835AF609A", "D887E0393C2DA6E3"},
    {"37D06BB516CB7546", "164D5E404F275232", "5F99D04F5B163969"},
    {"1F08260D1AC2465E", "6B056E18759F5CCA", "4A057A3B24D3977B"},
    {"584023641ABA6176", "004BD6EF09176062", "452031C1E4FADA8E"},
    {"025816164629B007", "480D39006EE762F2", "7555AE39F59B87BD"},
    {"49793EBC79B3258F", "437540C8698F3CFA", "53C55F9CB49FC019"},
    {"4FB05E1515AB73A7", "072D43A077075292", "7A8E7BFA937E89A3"},
    {"49E95D6D4CA229BF", "02FE55778117F12A", "CF9C5D7A4986ADB5"},
    {"018310DC409B26D6", "1D9D5C5018F728C2", "D1ABB290658BC778"},
    {"1C587F1C13924FEF", "305532286D6F295A", "55CB3774D13EF201"},
    {"0101010101010101", "0123456789ABCDEF", "FA34EC4847B268B2"},
    {"1F1F1F1F0E0E0E0E", "0123456789ABCDEF", "A790795108EA3CAE"},
    {"E0FEE0FEF1FEF1FE", "0123456789ABCDEF", "C39E072D9FAC631D"},
    {"0000000000000000", "FFFFFFFFFFFFFFFF", "014933E0CDAFF6E4"},
    {"FFFFFFFFFFFFFFFF", "0000000000000000", "F21E9A77B71C49BC"},
    {"0123456789ABCDEF", "0000000000000000", "245946885754369A"},
    {"FEDCBA9876543210", "FFFFFFFFFFFFFFFF", "6B5C5A9C5D9E0A5A"},
};

class PublishedVector : public testing::TestWithParam<TVector> {};

// The two directions are checked separately against the table, so an error that cancels out in a
// round trip still shows.
TEST_P(PublishedVector, EnciphersAndDeciphers) {
    const TVector& v = GetParam();
    const std::string key = TextFromHex(v.key);
    EXPECT_EQ(RunEcb(key, FromHex(v.plain), true), FromHex(v.cipher));
    EXPECT_EQ(RunEcb(key, FromHex(v.cipher), false), FromHex(v.plain));
}

INSTANTIATE_TEST_SUITE_P(Blowfish, PublishedVector, testing::ValuesIn(PublishedVectors));

// 65 characters, the longest key the schedule takes.
const std::string LongestKey = "The quick brown fox jumps over the lazy dog while Velmora watches";

// Blowfish mixes the key, repeated as needed, into 18 words of 4 bytes, 72 bytes in all. Byte 65
// of those is the final "s" of this key; with the 64-character key it is the first "T" again, so
// the two results must differ.
TEST(BlowFishKey, LongestKeyIsUsedWhole) {
    ASSERT_EQ(LongestKey.size(), TBlowFish::MaxKeyLength);
    const Bytes plain = FromHex("0123456789ABCDEF");
    // Reference values of standard Blowfish with the 65-byte key and with its first 64 bytes:
    // the last character takes part in the schedule.
    EXPECT_EQ(RunEcb(LongestKey, plain, true), FromHex("0CB21F070D95FD1D"));
    EXPECT_EQ(RunEcb(LongestKey.substr(0, 64), plain, true), FromHex("309451CD0671506C"));
}

// Eight characters are the lower limit. The first comparison shows that such a key is not ignored,
// the second that its last character counts.
TEST(BlowFishKey, ShortestKeyIsUsed) {
    const Bytes plain = FromHex("0123456789ABCDEF");
    EXPECT_NE(RunEcb("Velmora!", plain, true), RunEcb("", plain, true));
    EXPECT_NE(RunEcb("Velmora!", plain, true), RunEcb("Velmora?", plain, true));
}

// The lengths tried are 7, 66 and 200: one below the range, one above it, and one far above. Such
// a key raises no error; the result is that of the unkeyed cipher.
TEST(BlowFishKey, KeysOutsideEightToSixtyFiveLeaveTheInitialTables) {
    const Bytes plain = RandomBytes(64, 1);
    const Bytes unkeyed = RunEcb("", plain, true);
    // Without this check, a cipher that merely copied its input would pass the comparisons below.
    EXPECT_NE(unkeyed, plain);
    for (const std::string& key :
         {std::string("Velmora"), LongestKey + "!", std::string(200, 'k')}) {
        SCOPED_TRACE(key.size());
        EXPECT_EQ(RunEcb(key, plain, true), unkeyed);
        EXPECT_EQ(RunEcb(key, unkeyed, false), plain);
    }
}

// The codec's chunked use: Encrypt(false) on the first 8 bytes, Encrypt(true) on the rest.
Bytes RunInChunks(TBlowFish& cipher, const Bytes& data, bool encrypt) {
    // There are no spare bytes here: the data must be a multiple of 8 long, because each call
    // takes a full 8 bytes from its position.
    Bytes out(data.size());
    for (std::size_t at = 0; at < data.size(); at += 8) {
        cipher.InputBuffer = data.data() + at;
        cipher.OutputBuffer = out.data() + at;
        cipher.SetInputLength(8);
        if (encrypt)
            cipher.Encrypt(at != 0);
        else
            cipher.Decrypt(at != 0);
    }
    return out;
}

class FastBlockPath : public testing::TestWithParam<std::string> {};

TEST_P(FastBlockPath, MatchesEightByteChunks) {
    // 65544 bytes are 8193 blocks, more than one 16-bit input length can express, so the fast
    // calls must handle sizes that a single buffered call cannot.
    const Bytes plain = RandomBytes(65536 + 8, 7);
    TBlowFish chunked;
    chunked.SetKey(GetParam());
    const Bytes expected = RunInChunks(chunked, plain, true);

    TBlowFish fast;
    fast.SetKey(GetParam());
    // The fast calls have no Continue argument that would tell them to prepare the key, so the
    // schedule is built explicitly.
    fast.ScheduleKey();
    Bytes data = plain;
    fast.EncryptECB(data.data(), data.size());
    EXPECT_EQ(data, expected);

    chunked.SetKey(GetParam());
    EXPECT_EQ(RunInChunks(chunked, expected, false), plain);
    // The schedule built before encryption serves decryption too, and data still holds the cipher
    // bytes because the call worked in place.
    fast.DecryptECB(data.data(), data.size());
    EXPECT_EQ(data, plain);
}

// "short" has 5 characters, below the accepted range, so the two routes are also compared on the
// initial tables.
INSTANTIATE_TEST_SUITE_P(Keys, FastBlockPath,
                         testing::Values(std::string("Velmora!"), LongestKey,
                                         std::string("short")));

// Twelve bytes are one block and a half. The fast calls do not pad; they refuse such a length.
TEST(FastBlockPathLength, RejectsPartialBlocks) {
    TBlowFish cipher;
    Bytes data(12);
    EXPECT_THROW(cipher.EncryptECB(data.data(), data.size()), std::invalid_argument);
    EXPECT_THROW(cipher.DecryptECB(data.data(), data.size()), std::invalid_argument);
}

} // namespace
