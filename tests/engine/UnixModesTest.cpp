// Unix files come back as they went in: permission bits, folder modes and
// symbolic links; archives without modes extract as before.
#include "ArchiverTestSupport.h"

#include "platform/FileInfo.h"
#include "platform/TempFiles.h"

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct TProblem {
    std::string File;
    std::string Reason;
};

class UnixModes : public ::testing::Test {
protected:
    UnixModes() {
        // The modes compared below are those a umask of 022 keeps.
        oldMask_ = ::umask(022);
        // The tree: every mode and link kind once.
        MakeTree(tree, {{"x755", TextBytes(10)},
                        {"f644", TextBytes(20)},
                        {"f600", TextBytes(30)},
                        {"f400", TextBytes(40)},
                        {"d700/in", TextBytes(5)},
                        {"d555/in", TextBytes(6)},
                        {"d555/deeper/in", TextBytes(7)},
                        {"plain/in", TextBytes(8)}});
        MakeTree(dir / "outside", {{"secret", TextBytes(3)}});
        Chmod("x755", 0755);
        Chmod("f600", 0600);
        Chmod("f400", 0400);
        Chmod("d700", 0700);
        Chmod("d555", 0555);
        Link("x755", "to-file");
        Link("plain", "to-folder");
        Link("nowhere", "dangling");
        Link("../../outside/secret", "climbs-out");
        Link(dir / "outside/secret", "absolute");
        Link("../x755", "plain/up-and-back");
    }
    ~UnixModes() override {
        // Let the temporary folder be removed.
        for (const char* folder : {"src/d555", "out/src/d555", "out2/src/d555"})
            ::chmod((dir / folder).c_str(), 0755);
        ::umask(oldMask_);
    }

    void Chmod(const std::string& name, mode_t mode) {
        ASSERT_EQ(::chmod((tree + "/" + name).c_str(), mode), 0);
    }
    void Link(const std::string& target, const std::string& name) {
        ASSERT_EQ(::symlink(target.c_str(), (tree + "/" + name).c_str()), 0);
    }

    void Add(const std::function<void(TFileEntry&)>& change = {}) {
        TArchiver archiver;
        archiver.SetFileName(archive);
        archiver.SetOptions(archiver.Options() + TOption::oIncludeStartingDirectory);
        archiver.OnProblem = [this](TArchiverRoot&, const std::string& file,
                                    const std::string& reason) {
            problems.push_back({file, reason});
        };
        if (change) archiver.OnAddFile = [&](TCustomArchiver&, TFileEntry& e, bool&) { change(e); };
        archiver.AddDirectory(tree);
    }

    void Extract(const std::string& to, bool outsideLinks = false) {
        TArchiver reader;
        reader.SetFileName(archive);
        reader.SetExtractPath(dir / to);
        reader.SetRestoreAction(TRestoreAction::raOverwrite);
        reader.SetOutsideLinks(outsideLinks);
        reader.OnProblem = [this](TArchiverRoot&, const std::string& file,
                                  const std::string& reason) {
            problems.push_back({file, reason});
        };
        reader.ExtractFiles();
    }

    // Every item below root: relative name -> "mode" or "mode -> target".
    static std::map<std::string, std::string> Modes(const std::string& root) {
        std::map<std::string, std::string> modes;
        for (const auto& item : std::filesystem::recursive_directory_iterator(root)) {
            struct stat st {};
            const std::string path = item.path().string();
            EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
            std::string text = ModeText(st.st_mode);
            if (S_ISLNK(st.st_mode)) text += " -> " + std::filesystem::read_symlink(path).string();
            // Not relative(), which follows links.
            modes[path.substr(root.size() + 1)] = text;
        }
        return modes;
    }

    TempFolder dir;
    std::string tree = dir / "src";
    std::string archive = dir / "a.zyk";
    std::vector<TProblem> problems;
    mode_t oldMask_;
};

TEST_F(UnixModes, ATreeComesBackWithItsModesAndLinks) {
    Add();
    EXPECT_TRUE(problems.empty()) << problems[0].File << ": " << problems[0].Reason;
    Extract("out");
    auto expected = Modes(tree);
    expected.erase("absolute");
    expected.erase("climbs-out");
    EXPECT_EQ(Modes(dir / "out/src"), expected);
    EXPECT_EQ(expected.at("d555"), "dr-xr-xr-x");
    EXPECT_EQ(expected.at("f400"), "-r--------");
    EXPECT_EQ(expected.at("dangling"), "lrwxrwxrwx -> nowhere");
    EXPECT_EQ(ReadAll(dir / "out/src/d555/deeper/in"), TextBytes(7));
    // The links that leave the destination are told, not made.
    ASSERT_EQ(problems.size(), 2u);
    for (const TProblem& p : problems)
        EXPECT_NE(p.Reason.find("leads outside the destination folder"), std::string::npos)
            << p.File << ": " << p.Reason;
    // On request they are restored as written, and still not followed.
    problems.clear();
    Extract("out2", true);
    EXPECT_EQ(Modes(dir / "out2/src"), Modes(tree));
    EXPECT_TRUE(problems.empty());
}

// Added twice, the files of the read-only folder come after its entry too: the
// folder is still filled before its mode is set (seen as a normal user).
TEST_F(UnixModes, AFolderIsFilledWhateverTheOrderOfItsEntries) {
    Add();
    Add();
    Extract("out");
    EXPECT_EQ(problems.size(), 4u); // the two outside links, twice
    EXPECT_EQ(Modes(dir / "out/src").at("d555"), "dr-xr-xr-x");
    EXPECT_EQ(ReadAll(dir / "out/src/d555/deeper/in"), TextBytes(7));
}

TEST_F(UnixModes, TheUmaskAndTheSpecialBitsAreLeftOutForANormalUser) {
    if (::geteuid() == 0) GTEST_SKIP() << "root keeps every bit";
    Chmod("x755", 04775);
    Add();
    ::umask(077);
    Extract("out");
    struct stat st {};
    ASSERT_EQ(::stat((dir / "out/src/x755").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0700u);
    ASSERT_EQ(::stat((dir / "out/src/d700").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0700u);
}

// What an archive without modes holds (as written before modes were stored)
// extracts as it did: new files get the user's default mode, and the
// read-only bit takes the write bits away.
TEST_F(UnixModes, AnArchiveWithoutModesExtractsAsBefore) {
    Add([](TFileEntry& e) { e.Attributes &= 0xFFFF; });
    Extract("out");
    const unsigned plain = NewFileMode();
    struct stat st {};
    const struct {
        const char* name;
        unsigned mode;
    } expected[] = {{"x755", plain}, {"f600", plain}, {"f400", plain & ~0222u}};
    for (const auto& e : expected) {
        ASSERT_EQ(::lstat((dir / "out/src/" + e.name).c_str(), &st), 0) << e.name;
        EXPECT_EQ(st.st_mode & 07777, e.mode) << e.name;
    }
}

} // namespace
