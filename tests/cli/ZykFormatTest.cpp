// zyk and the two formats: --format 2 and the key derivation options, what
// info says, and files of 2 GiB or more.
#include "ZykFixture.h"

namespace {

using namespace zyk_test;

class ZykFormat : public ZykFolderTest {
protected:
    void SetUp() override {
        dir_.Write("src/a.txt", "alpha\n");
        dir_.Write("src/b.bin", RandomText(200000, 3));
        dir_.Write("key", "secret-key-123\n");
        dir_.Write("wrong-key", "not-the-right-key\n");
    }
};

TEST_F(ZykFormat, Format2IsWrittenAskedForAndToldByInfo) {
    ZykResult r = Zyk({"add", "f2.zyk", "src", "--format", "2", "--encrypt", "--key-file", "key",
                       "--kdf-memory", "8M", "--kdf-time", "1"});
    ASSERT_EQ(r.code, 0) << r.err;
    r = Zyk({"info", "f2.zyk"});
    EXPECT_NE(r.out.find("Format:         2"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("XChaCha20-Poly1305 (whole archive)"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Argon2id, 8 MiB, 1 passes"), std::string::npos) << r.out;
    const JsonValue listing = Listing("f2.zyk", {"--key-file", "key"});
    EXPECT_EQ(listing["archive"]["version"].number, 2);
    EXPECT_EQ(listing["archive"]["kdfMemory"].number, 8192);

    r = Zyk({"test", "f2.zyk", "--key-file", "key"});
    EXPECT_EQ(r.code, 0) << r.err;
    r = Zyk({"test", "f2.zyk", "--key-file", "wrong-key"});
    EXPECT_NE(r.code, 0);
    EXPECT_NE(r.err.find("bad key"), std::string::npos) << r.err;

    // The default is format 1, as before.
    ASSERT_EQ(Zyk({"add", "f1.zyk", "src"}).code, 0);
    r = Zyk({"info", "f1.zyk"});
    EXPECT_NE(r.out.find("Format:         1"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Codec:          deflate"), std::string::npos) << r.out;
}

// Format 2 compresses with zstd unless --codec deflate asks for what older
// versions read; --codec alone gives format 2; an archive added to keeps its
// codec; info and the listing name it.
TEST_F(ZykFormat, Format2TakesZstdUnlessAskedAndKeepsItsCodec) {
    const struct {
        const char* archive;
        std::vector<std::string> options;
        const char* codec;
    } cases[] = {
        {"z.zyk", {"--format", "2"}, "zstd"},
        {"c.zyk", {"--codec", "zstd", "--level", "12"}, "zstd"},
        {"d.zyk", {"--format", "2", "--codec", "deflate", "--level", "max"}, "deflate"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.archive);
        std::vector<std::string> args = {"add", c.archive, "src"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        ZykResult r = Zyk(args);
        ASSERT_EQ(r.code, 0) << r.err;
        // Added to with the other codec asked for: the archive keeps its own.
        r = Zyk({"add", c.archive, "key", "--codec",
                 std::string(c.codec) == "zstd" ? "deflate" : "zstd"});
        ASSERT_EQ(r.code, 0) << r.err;
        r = Zyk({"info", c.archive});
        EXPECT_NE(r.out.find("Format:         2"), std::string::npos) << r.out;
        EXPECT_NE(r.out.find(std::string("Codec:          ") + c.codec), std::string::npos)
            << r.out;
        EXPECT_EQ(Listing(c.archive)["archive"]["codec"].text, c.codec);
        r = Zyk({"test", c.archive});
        EXPECT_EQ(r.code, 0) << r.err;
    }
}

// A new key's length is the archive format's rule: Blowfish takes none under 8
// bytes, format 2 any. A key file refused is refused before anything is made.
TEST_F(ZykFormat, AShortKeyFileIsTooShortForFormat1Only) {
    dir_.Write("short", "kit\n");
    for (const char* encrypt : {"--encrypt", "--encrypt-files"}) {
        ZykResult r =
            Zyk({"add", "f1.zyk", "src", "--format", "1", encrypt, "--key-file", "short"});
        EXPECT_EQ(r.code, 2) << encrypt;
        EXPECT_NE(r.err.find("short: The key is too short. It must contain 8 chars at least."),
                  std::string::npos)
            << r.err;
        EXPECT_FALSE(fs::exists(dir_ / "f1.zyk")) << encrypt;
    }
    ZykResult r = Zyk({"add", "f2.zyk", "src", "--format", "2", "--encrypt", "--key-file", "short",
                       "--kdf-memory", "8M", "--kdf-time", "1"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(Zyk({"test", "f2.zyk", "--key-file", "short"}).code, 0);
}

// Encrypted as a whole, format 2 shows nothing but its format fields without
// the key: no names in its bytes, info says the rest is encrypted, list and
// comment are refused. Entries encrypted one by one keep their names readable.
TEST_F(ZykFormat, AWholeEncryptedFormat2ArchiveShowsNothingWithoutItsKey) {
    const std::vector<std::string> wide = {"--format", "2",          "--kdf-memory",
                                           "8M",       "--kdf-time", "1"};
    std::vector<std::string> args = {"comment",   "w.zyk",      "a secret comment",
                                     "--encrypt", "--key-file", "key"};
    args.insert(args.end(), wide.begin(), wide.end());
    ASSERT_EQ(Zyk(args).code, 0);
    ZykResult r = Zyk({"add", "w.zyk", "src", "--key-file", "key"});
    ASSERT_EQ(r.code, 0) << r.err;
    const std::string bytes = ReadFile(dir_ / "w.zyk");
    for (const char* text : {"a.txt", "b.bin", "secret comment"})
        EXPECT_EQ(bytes.find(text), std::string::npos) << text;

    r = Zyk({"info", "w.zyk"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("Format:         2"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("encrypted with the archive"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("secret"), std::string::npos) << r.out;
    for (const char* command : {"list", "comment"}) {
        r = Zyk({command, "w.zyk"});
        EXPECT_NE(r.code, 0) << command;
        EXPECT_NE(r.err.find("--key-file"), std::string::npos) << command << ": " << r.err;
        EXPECT_EQ(r.out.find("a.txt"), std::string::npos) << r.out;
    }
    r = Zyk({"list", "w.zyk", "--key-file", "wrong-key"});
    EXPECT_NE(r.code, 0);
    EXPECT_NE(r.err.find("bad key"), std::string::npos) << r.err;

    r = Zyk({"list", "w.zyk", "--key-file", "key"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("a.txt"), std::string::npos) << r.out;
    r = Zyk({"info", "w.zyk", "--key-file", "key"});
    EXPECT_NE(r.out.find("a secret comment"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("2 entries"), std::string::npos) << r.out;

    args = {"add", "files.zyk", "src", "--encrypt-files", "--key-file", "key"};
    args.insert(args.end(), wide.begin(), wide.end());
    ASSERT_EQ(Zyk(args).code, 0);
    r = Zyk({"list", "files.zyk"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("a.txt"), std::string::npos) << r.out;
}

// Format 1 encrypts with a key neither salted nor stretched: --encrypt alone makes
// format 2, and --format 1 keeps the old form for older readers.
TEST_F(ZykFormat, EncryptMakesFormat2UnlessFormat1IsAskedFor) {
    ZykResult r = Zyk({"add", "e2.zyk", "src", "--encrypt", "--key-file", "key", "--kdf-memory",
                       "8M", "--kdf-time", "1"});
    ASSERT_EQ(r.code, 0) << r.err;
    r = Zyk({"info", "e2.zyk"});
    EXPECT_NE(r.out.find("Format:         2"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("XChaCha20-Poly1305 (whole archive)"), std::string::npos) << r.out;
    EXPECT_EQ(Zyk({"test", "e2.zyk", "--key-file", "key"}).code, 0);

    r = Zyk({"add", "e1.zyk", "src", "--encrypt", "--format", "1", "--key-file", "key"});
    ASSERT_EQ(r.code, 0) << r.err;
    r = Zyk({"info", "e1.zyk"});
    EXPECT_NE(r.out.find("Format:         1"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Blowfish"), std::string::npos) << r.out;
}

TEST_F(ZykFormat, BadFormatAndCostValuesAreUsageErrors) {
    for (const std::vector<std::string>& options : {std::vector<std::string>{"--format", "3"},
                                                    {"--kdf-memory", "1M"},
                                                    {"--kdf-memory", "2G"},
                                                    {"--kdf-time", "0"}}) {
        std::vector<std::string> args = {"add", "x.zyk", "src"};
        args.insert(args.end(), options.begin(), options.end());
        const ZykResult r = Zyk(args);
        EXPECT_EQ(r.code, 2) << options[0] << " " << options[1] << ": " << r.err;
        EXPECT_FALSE(fs::exists(dir_ / "x.zyk"));
    }
}

// A format-1 archive that holds entries refuses a file of 2 GiB or more,
// naming the way out; the archive stays as it was. Sparse: no disk space used.
TEST_F(ZykFormat, AFormat1ArchiveRefusesAFileOf2GiBNamingFormat2) {
    ASSERT_EQ(Zyk({"add", "f1.zyk", "src/a.txt"}).code, 0);
    const std::string huge = dir_ / "huge.bin";
    dir_.Write("huge.bin", "");
    fs::resize_file(huge, 1ULL << 31);
    const ZykResult r = Zyk({"add", "f1.zyk", "huge.bin"});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("--format 2"), std::string::npos) << r.err;
    const JsonValue listing = Listing("f1.zyk");
    EXPECT_EQ(listing["archive"]["fileCount"].number, 1);
}

// A new archive takes format 2 for a file of 2 GiB or more deep in a folder named; a link
// counts with its file, as it may be stored as that file.
TEST_F(ZykFormat, ANewArchiveTakesFormat2ForALargeFileDeepInTheTree) {
    dir_.Write("tree/a.txt", "alpha\n");
    dir_.Write("huge.bin", "");
    fs::resize_file(dir_ / "huge.bin", 1ULL << 31);
    fs::create_directories(dir_ / "tree/deep/er");
    fs::create_symlink("../../../huge.bin", dir_ / "tree/deep/er/huge.bin");
    ZykResult r = Zyk({"add", "small.zyk", "tree/a.txt"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(Zyk({"info", "small.zyk"}).out.find("Format:         1"), std::string::npos);
    r = Zyk({"add", "deep.zyk", "tree"});
    EXPECT_NE(r.err.find("format 2"), std::string::npos) << r.err;
    r = Zyk({"info", "deep.zyk"});
    EXPECT_NE(r.out.find("Format:         2"), std::string::npos) << r.out;
}

} // namespace

// The archive, not its owner, may have chosen the cost of its key: more than
// new archives take is refused unless --kdf-max allows it.
TEST_F(ZykFormat, AKeyCostlierThanOursNeedsKdfMax) {
    for (const char* encryption : {"--encrypt", "--encrypt-files"}) {
        SCOPED_TRACE(encryption);
        std::filesystem::remove(dir_ / "costly.zyk");
        ZykResult r = Zyk({"add", "costly.zyk", "src", "--format", "2", encryption, "--key-file",
                           "key", "--kdf-memory", "8M", "--kdf-time", "40"});
        ASSERT_EQ(r.code, 0) << r.err;
        r = Zyk({"test", "costly.zyk", "--key-file", "key"});
        EXPECT_NE(r.code, 0);
        EXPECT_NE(r.err.find("8 MiB and 40 passes"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("--kdf-max"), std::string::npos) << r.err;
        r = Zyk({"test", "costly.zyk", "--key-file", "key", "--kdf-max", "8M"});
        EXPECT_EQ(r.code, 0) << r.err;
    }
}

// Entries encrypted one by one: a plain file added with the key is said to be
// plain, the listing tells which entries are encrypted, and nobody without
// the key changes the set of entries.
TEST_F(ZykFormat, APerFileArchiveSaysWhatIsPlainAndNeedsItsKeyToChange) {
    const std::vector<std::string> wide = {"--format", "2",          "--kdf-memory",
                                           "8M",       "--kdf-time", "1"};
    std::vector<std::string> args = {"add",        "pf.zyk", "src/a.txt", "--encrypt-files",
                                     "--key-file", "key"};
    args.insert(args.end(), wide.begin(), wide.end());
    ASSERT_EQ(Zyk(args).code, 0);
    ZykResult r = Zyk({"add", "pf.zyk", "src/b.bin", "--key-file", "key"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.err.find("added unencrypted"), std::string::npos) << r.err;

    const JsonValue listing = Listing("pf.zyk", {});
    ASSERT_EQ(listing["entries"].items.size(), 2u);
    EXPECT_TRUE(listing["entries"].items[0]["encrypted"].boolean);
    EXPECT_FALSE(listing["entries"].items[1]["encrypted"].boolean);
    r = Zyk({"list", "pf.zyk"});
    EXPECT_NE(r.out.find("Enc"), std::string::npos) << r.out;
    // Extracted with the key, the plain one comes out and is told.
    r = Zyk({"x", "pf.zyk", "-o", "out", "--key-file", "key"});
    EXPECT_EQ(r.code, 1) << r.err;
    EXPECT_NE(r.err.find("b.bin: not encrypted in the archive"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("a.txt"), std::string::npos) << r.err;

    // Names are stored as typed.
    r = Zyk({"d", "pf.zyk", "src/a.txt"});
    EXPECT_NE(r.code, 0);
    r = Zyk({"d", "pf.zyk", "src/a.txt", "--key-file", "wrong-key"});
    EXPECT_NE(r.code, 0);
    r = Zyk({"d", "pf.zyk", "src/a.txt", "--key-file", "key"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(Zyk({"test", "pf.zyk", "--key-file", "key"}).code, 0);
}
