// zyk ends with a failure whenever something was not done: entries kept out
// of the destination, a cut archive, a listing that never reached its reader,
// and a key that would not match the archive's.
#include "ZykFixture.h"

#include <sys/wait.h>

#include <cstdlib>

namespace {

using namespace zyk_test;

class ZykNothingLost : public ZykFolderTest {
protected:
    void SetUp() override {
        dir_.Write("src/docs/readme.txt", "read me\n");
        dir_.Write("src/docs/big.bin", RandomText(200000, 3));
        dir_.Write("src/zz.bin", RandomText(100000, 4));
        dir_.Write("key", "secret-key-123\n");
        const ZykResult r = Zyk({"add", "a.zyk", "-C", "src", "docs", "zz.bin"});
        ASSERT_EQ(r.code, 0) << r.err;
    }
};

TEST_F(ZykNothingLost, AFileWhereAFolderGoesIsKeptAndReported) {
    dir_.Write("out/docs", "my notes\n");
    const ZykResult r = Zyk({"extract", "a.zyk", "-o", "out", "--overwrite", "skip"});
    EXPECT_EQ(r.code, 1) << r.err;
    EXPECT_EQ(ReadFile(dir_ / "out/docs"), "my notes\n");
    EXPECT_NE(r.err.find("docs/readme.txt: not extracted"), std::string::npos) << r.err;
    // One blocked entry does not stop the run: zz.bin still comes out whole, although the exit
    // code is 1.
    EXPECT_EQ(ReadFile(dir_ / "out/zz.bin"), RandomText(100000, 4));
}

TEST_F(ZykNothingLost, ACutArchiveGivesBackItsWholeEntries) {
    // zz.bin, the last entry, is cut: the entries before it come back.
    const std::string whole = ReadFile(dir_ / "a.zyk");
    // Random bytes keep zz.bin at about 100000 bytes in the archive, so taking 60000 off the end
    // lands inside it and leaves big.bin complete.
    dir_.Write("cut.zyk", whole.substr(0, whole.size() - 60000));
    const ZykResult list = Zyk({"list", "cut.zyk"});
    EXPECT_EQ(list.code, 1) << list.err;
    EXPECT_NE(list.out.find("docs/readme.txt"), std::string::npos) << list.out;
    EXPECT_NE(list.err.find("ends early"), std::string::npos) << list.err;
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"test", "cut.zyk"}, {"extract", "cut.zyk", "-o", "out"}}) {
        const ZykResult r = Zyk(args);
        EXPECT_EQ(r.code, 1) << args[0] << r.err;
        EXPECT_NE(r.err.find("ends early"), std::string::npos) << args[0] << r.err;
    }
    EXPECT_EQ(ReadFile(dir_ / "out/docs/readme.txt"), "read me\n");
    EXPECT_EQ(ReadFile(dir_ / "out/docs/big.bin"), RandomText(200000, 3));
    // Neither reading command repairs or shortens the archive in place.
    EXPECT_EQ(ReadFile(dir_ / "cut.zyk"), whole.substr(0, whole.size() - 60000));
}

TEST_F(ZykNothingLost, AListingThatCannotBeWrittenFails) {
    // Every write to /dev/full fails with ENOSPC. RunZyk captures output through pipes, so a shell
    // does the redirection here, with the archive's full path because it does not start in the
    // scratch folder.
    const std::string command = std::string(ZYK_BINARY) + " list '" + (dir_ / "a.zyk") +
                                "' --json > /dev/full 2> /dev/null";
    const int status = std::system(command.c_str());
    // std::system returns a wait status, and WEXITSTATUS has a meaning only once WIFEXITED holds.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_NE(WEXITSTATUS(status), 0);
}

TEST_F(ZykNothingLost, EncryptionIsChosenWhenTheArchiveIsMade) {
    const std::string before = ReadFile(dir_ / "a.zyk");
    dir_.Write("more.txt", "more\n");
    const ZykResult r = Zyk({"add", "a.zyk", "more.txt", "--encrypt", "--key-file", "key"});
    EXPECT_EQ(r.code, 2) << r.err;
    EXPECT_NE(r.err.find("is not encrypted"), std::string::npos) << r.err;
    EXPECT_EQ(ReadFile(dir_ / "a.zyk"), before);

    ASSERT_EQ(
        Zyk({"add", "e.zyk", "more.txt", "--encrypt", "--format", "1", "--key-file", "key"}).code,
        0);
    const std::string encrypted = ReadFile(dir_ / "e.zyk");
    dir_.Write("other-key", "another-key-456\n");
    const ZykResult other = Zyk({"add", "e.zyk", "src/zz.bin", "--key-file", "other-key"});
    // The add is refused as a whole.
    EXPECT_EQ(other.code, 2) << other.err;
    EXPECT_EQ(ReadFile(dir_ / "e.zyk"), encrypted);
    // A wrong key makes nothing in the destination.
    const ZykResult extract = Zyk({"extract", "e.zyk", "-o", "out", "--key-file", "other-key"});
    EXPECT_EQ(extract.code, 1) << extract.err;
    EXPECT_FALSE(fs::exists(dir_ / "out"));
}

} // namespace

// A member that names the archive's root ("$DIR/" with DIR unset gives "/")
// matches nothing, as tar finds no such member: nothing is deleted.
TEST_F(ZykNothingLost, TheRootIsNoMember) {
    const std::string before = ReadFile(dir_ / "a.zyk");
    for (const char* root : {"/", "//", ".", "./"}) {
        const ZykResult r = Zyk({"delete", "a.zyk", root});
        EXPECT_NE(r.code, 0) << root;
        EXPECT_NE(r.err.find(std::string(root) + ": not found"), std::string::npos) << r.err;
        EXPECT_EQ(ReadFile(dir_ / "a.zyk"), before) << root;
    }
    EXPECT_EQ(Zyk({"delete", "a.zyk", "*"}).code, 0);
}
