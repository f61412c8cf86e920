// Adding never loses a file silently: whatever cannot be added as asked is
// reported with the file and the reason, and the rest is added.
#include "ArchiverTestSupport.h"

#include "engine/Exceptions.h"
#include "platform/UniqueFd.h"

#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Adds files that vanish, change, cannot be opened or clash in name, and checks that each is
// reported with its path and reason while the rest is stored. The fixture's archiver feeds two
// lists during the add: OnProblem fills problems and OnError fills errors. A test adds through it,
// looks up a report with ProblemOf and reads the archive back with EntryNames, Extracted or
// TestErrors. The last two close the archiver first, so that a second one opens a finished file.
struct TProblem {
    std::string File;
    std::string Reason;
};

class AddingProblems : public ::testing::Test {
protected:
    // The members declared below are already built when this body runs, so archive has its path
    // and the callbacks may refer to the lists.
    AddingProblems() {
        archiver.SetFileName(archive);
        // Lets the add go on with the next file after an error, so that one run can collect
        // several.
        archiver.SetErrorAction(TErrorAction::eaContinue);
        archiver.OnProblem = [this](TArchiverRoot&, const std::string& file,
                                    const std::string& reason) {
            problems.push_back({file, reason});
        };
        archiver.OnError = [this](TArchiverRoot&, const std::exception& e, const TFileEntry& entry,
                                  TErrorAction&) {
            errors.push_back(entry.Name + ": " + e.what());
        };
    }

    // The problem reported for the file whose path ends in name.
    const TProblem* ProblemOf(const std::string& name) const {
        // The length is compared first because the subtraction would wrap round for a path shorter
        // than name. "/v/b.txt" matches any path with that ending; the first match is returned.
        // The pointer leads into problems and holds only until that list grows.
        for (const TProblem& p : problems)
            if (p.File.size() >= name.size() &&
                p.File.compare(p.File.size() - name.size(), name.size(), name) == 0)
                return &p;
        return nullptr;
    }

    std::map<std::string, std::vector<std::uint8_t>> Extracted() {
        archiver.Close();
        TArchiver reader;
        reader.SetFileName(archive);
        reader.SetExtractPath(dir / "out");
        // Overwrites without a question if out already holds the files.
        reader.SetRestoreAction(TRestoreAction::raOverwrite);
        reader.ExtractFiles();
        return ReadTree(dir / "out");
    }

    // Tests every entry; the errors met.
    std::vector<std::string> TestErrors() {
        archiver.Close();
        std::vector<std::string> found;
        TArchiver checker;
        // Goes on after a bad entry, so the list covers the whole archive; an empty list means
        // every entry passed.
        checker.SetErrorAction(TErrorAction::eaContinue);
        checker.OnError = [&](TArchiverRoot&, const std::exception& e, const TFileEntry& entry,
                              TErrorAction&) { found.push_back(entry.Name + ": " + e.what()); };
        checker.SetFileName(archive);
        checker.CheckIntegrity();
        return found;
    }

    TempFolder dir;
    std::string archive = dir / "a.zyk";
    TScriptedPrompt prompt;
    TPromptGuard guard{prompt};
    TArchiver archiver;
    std::vector<TProblem> problems;
    std::vector<std::string> errors;
};

// Removes a tree whose paths may be longer than the system takes at once.
void RemoveTreeAt(int parent, const std::string& name) {
    // Works from an open folder and one name at a time, so no path ever gets too long for a call.
    // O_NOFOLLOW keeps it from entering a folder through a link.
    const UniqueFd fd(::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW));
    if (fd) {
        std::vector<std::string> names;
        // fdopendir takes over the descriptor it gets and closedir closes it. The duplicate leaves
        // fd open for the removals below.
        if (DIR* d = ::fdopendir(::dup(fd.Get()))) {
            while (const dirent* item = ::readdir(d))
                if (std::string(item->d_name) != "." && std::string(item->d_name) != "..")
                    names.push_back(item->d_name);
            ::closedir(d);
        }
        // The names were collected first, so nothing is removed while the folder is being read.
        // unlinkat without a flag fails on a folder, and that failure leads to the recursive call.
        for (const std::string& child : names)
            if (::unlinkat(fd.Get(), child.c_str(), 0) != 0) RemoveTreeAt(fd.Get(), child);
    }
    ::unlinkat(parent, name.c_str(), AT_REMOVEDIR);
}

} // namespace

TEST_F(AddingProblems, AFileRemovedDuringAFolderAddIsReportedAndTheRestIsAdded) {
    MakeTree(dir / "v", {{"a.txt", TextBytes(10)},
                         {"b.txt", TextBytes(20)},
                         {"c.txt", TextBytes(30)},
                         {"d/e.txt", TextBytes(40)},
                         {"gone/f.txt", TextBytes(50)}});
    // With this option on, a folder wrongly taken for empty would show up as an entry of its own.
    archiver.SetOptions(archiver.Options() + TOption::oStoreEmptyFolders);
    // Both are listed before a.txt is stored, and gone when their turn comes.
    archiver.OnAddFile = [&](TCustomArchiver&, TFileEntry& e, bool&) {
        // The handler is called for other entries too; the removal is tied to the first file,
        // while the others are still waiting.
        if (e.Name != "a.txt") return;
        std::filesystem::remove(dir / "v/b.txt");
        std::filesystem::remove_all(dir / "v/gone");
    };
    archiver.AddDirectory(dir / "v");
    // The lost folder counts once: f.txt inside it was never seen and gets no report of its own.
    EXPECT_EQ(archiver.ProblemCount(), 2);
    ASSERT_NE(ProblemOf("/v/b.txt"), nullptr);
    EXPECT_NE(ProblemOf("/v/b.txt")->Reason.find("No such file or directory"), std::string::npos);
    ASSERT_NE(ProblemOf("/v/gone"), nullptr);
    // A folder that could not be read is not stored as an empty one.
    EXPECT_EQ(EntryNames(archive), (std::vector<std::string>{"a.txt", "c.txt", "d\\e.txt"}));
    EXPECT_TRUE(errors.empty());
}

TEST_F(AddingProblems, PathsLongerThanTheSystemLimitAreStored) {
    // 250 characters stay below the usual limit of 255 for one name; it is the 17 levels that make
    // the path too long.
    const std::string part(250, 'n');
    ASSERT_EQ(::mkdir((dir / "deep").c_str(), 0700), 0);
    {
        UniqueFd at(::open((dir / "deep").c_str(), O_RDONLY | O_DIRECTORY));
        for (int level = 0; level < 17; ++level) {
            ASSERT_EQ(::mkdirat(at.Get(), part.c_str(), 0700), 0);
            // Steps down by handle, since the full path could not be passed to open in one piece.
            at = UniqueFd(::openat(at.Get(), part.c_str(), O_RDONLY | O_DIRECTORY));
            ASSERT_TRUE(at);
        }
        const UniqueFd file(::openat(at.Get(), "bottom.txt", O_WRONLY | O_CREAT, 0600));
        ASSERT_EQ(::write(file.Get(), "deep", 4), 4);
    }
    archiver.AddDirectory(dir / "deep");
    archiver.Close();
    // Has to wait until the archive is closed, and goes by handle because the paths are too long
    // to be removed by name.
    RemoveTreeAt(AT_FDCWD, dir / "deep");
    const auto names = EntryNames(archive);
    // The file, then an entry for each 0700 folder that keeps its mode.
    ASSERT_EQ(names.size(), 18u);
    // 17 names of 250 characters, 17 separators and the 10 of bottom.txt make 4277, above the 4096
    // that Linux takes for a path.
    EXPECT_GT(names[0].size(), 4096u);
    EXPECT_TRUE(names[0].ends_with("\\bottom.txt"));
    EXPECT_TRUE(problems.empty());
    EXPECT_TRUE(TestErrors().empty());
}

TEST_F(AddingProblems, DereferencingStoresLinkedFilesAndReportsEveryOtherLink) {
    MakeTree(dir / "t", {{"file.txt", TextBytes(100)}, {"sub/inner.txt", TextBytes(5)}});
    MakeTree(dir / "outside", {{"secret.txt", TextBytes(7)}});
    // A relative target is resolved from the link's own folder, so this one means t/file.txt.
    ASSERT_EQ(::symlink("file.txt", (dir / "t/to-file").c_str()), 0);
    ASSERT_EQ(::symlink((dir / "outside/secret.txt").c_str(), (dir / "t/to-outside").c_str()), 0);
    ASSERT_EQ(::symlink("sub", (dir / "t/to-folder").c_str()), 0);
    ASSERT_EQ(::symlink("nowhere", (dir / "t/dangling").c_str()), 0);
    // Opening a named pipe for reading waits until someone writes to it, so an archiver that tried
    // would hang here.
    ASSERT_EQ(::mkfifo((dir / "t/pipe").c_str(), 0600), 0);
    ASSERT_EQ(::symlink("pipe", (dir / "t/to-pipe").c_str()), 0);
    archiver.SetDereference(true);
    archiver.AddDirectory(dir / "t");
    const struct {
        const char* name;
        const char* reason;
    } expected[] = {
        {"/t/to-folder", "symbolic link to \"sub\", a folder: not followed"},
        {"/t/dangling", "symbolic link to \"nowhere\": No such file or directory; not stored"},
        {"/t/pipe", "a named pipe: not stored"},
        {"/t/to-pipe", "symbolic link to \"pipe\", a named pipe: not stored"},
    };
    // Exactly four: the links to file.txt and to the file outside the tree are stored as plain
    // files and need no report.
    EXPECT_EQ(problems.size(), std::size(expected));
    for (const auto& e : expected) {
        const TProblem* problem = ProblemOf(e.name);
        ASSERT_NE(problem, nullptr) << e.name;
        EXPECT_NE(problem->Reason.find(e.reason), std::string::npos) << problem->Reason;
    }
    EXPECT_TRUE(errors.empty());
    const auto tree = Extracted();
    EXPECT_EQ(tree.at("to-file"), TextBytes(100));
    EXPECT_EQ(tree.at("to-outside"), TextBytes(7));
    EXPECT_EQ(tree.count("to-folder") + tree.count("dangling") + tree.count("pipe"), 0u);
}

TEST_F(AddingProblems, AFileNamedThatCannotBeOpenedSaysWhy) {
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    ASSERT_EQ(::symlink("nowhere", (dir / "dangling").c_str()), 0);
    archiver.SetDereference(true); // else the link named is stored as a link
    // The first two exist but cannot be opened, which ends up in errors; the third does not exist
    // at all and becomes a problem.
    archiver.AddFiles({dir / "pipe", dir / "dangling", dir / "missing"});
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("Can not open"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("not a regular file but a named pipe"), std::string::npos)
        << errors[0];
    EXPECT_NE(errors[1].find("symbolic link to \"nowhere\" leads nowhere (No such file"),
              std::string::npos)
        << errors[1];
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].File, dir / "missing");
    EXPECT_EQ(problems[0].Reason, "No such file or directory");
}

// The file is changed after it was opened and before it is read (the add
// event comes between the two), in each way a file can change.
TEST_F(AddingProblems, AFileChangedWhileReadIsReportedAndStillTestsClean) {
    // change is run on the file during the add, and reason is a part of the text expected. The
    // three cases differ in what gives the change away: more bytes, fewer bytes, or the same 100
    // bytes of length with other content and a new time.
    struct Case {
        const char* name;
        std::size_t size;
        std::function<void(const std::string&)> change;
        const char* reason;
    } cases[] = {
        {"grows.bin", 300000,
         [](const std::string& p) { std::ofstream(p, std::ios::app) << "more"; },
         "changed as we read it"},
        {"shrinks.bin", 300000, [](const std::string& p) { std::filesystem::resize_file(p, 1000); },
         "it got shorter"},
        {"rewritten.txt", 100,
         [](const std::string& p) { WriteAll(p, std::vector<std::uint8_t>(100, 'x')); },
         "changed as we read it"},
    };
    std::filesystem::create_directories(dir / "src");
    for (const Case& c : cases) {
        const std::string path = dir / (std::string("src/") + c.name);
        WriteAll(path, RandomBytes(c.size));
        // Dated in the past, so that a change within the clock's tick still shows.
        const timespec past[2] = {{1000000000, 0}, {1000000000, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), past, 0), 0);
    }
    WriteAll(dir / "src/steady.txt", TextBytes(100));
    archiver.OnAddFile = [&](TCustomArchiver&, TFileEntry& e, bool&) {
        for (const Case& c : cases)
            if (e.Name == c.name) c.change(dir / (std::string("src/") + c.name));
    };
    archiver.AddDirectory(dir / "src");
    // One report for each changed file and none for steady.txt.
    EXPECT_EQ(problems.size(), std::size(cases));
    for (const Case& c : cases) {
        const TProblem* problem = ProblemOf(c.name);
        ASSERT_NE(problem, nullptr) << c.name;
        EXPECT_NE(problem->Reason.find(c.reason), std::string::npos) << problem->Reason;
    }
    EXPECT_TRUE(TestErrors().empty());
    const auto tree = Extracted();
    // The four bytes appended after opening are left out.
    EXPECT_EQ(tree.at("grows.bin"), RandomBytes(300000)); // as long as when opened
    std::vector<std::uint8_t> shrunk = RandomBytes(1000);
    // The entry keeps the length it was opened with: 1000 real bytes, then 299000 zeros. This
    // relies on RandomBytes(1000) being the start of RandomBytes(300000).
    shrunk.resize(300000, 0);
    EXPECT_EQ(tree.at("shrinks.bin"), shrunk);
    EXPECT_EQ(tree.at("steady.txt"), TextBytes(100));
}

TEST_F(AddingProblems, NamesComeBackExactlyAndNeverCollapse) {
    // Chosen in pairs that would fall together if a character were replaced: a lone byte E9 beside
    // the UTF-8 form of the same letter, a backslash in a name beside a real subfolder, a line
    // break beside an underscore.
    const std::vector<std::string> names = {"x\xE9.txt",      "x\xC3\xA9.txt", "back\\slash.txt",
                                            "back/slash.txt", "new\nline.txt", "new_line.txt",
                                            "tab\there",      "C:drive"};
    // Each file contains its own name, so two files swapped on the way would show in the
    // comparison.
    for (const std::string& name : names)
        MakeTree(dir / "src", {{name, std::vector<std::uint8_t>(name.begin(), name.end())}});
    archiver.AddDirectory(dir / "src");
    EXPECT_TRUE(problems.empty());
    const auto stored = EntryNames(archive);
    // A set drops equal names, so its size equals the number of files only if all stored names
    // differ.
    EXPECT_EQ(std::set<std::string>(stored.begin(), stored.end()).size(), names.size());
    EXPECT_EQ(Extracted(), ReadTree(dir / "src"));
}

TEST_F(AddingProblems, ASecondFileUnderANameAlreadyStoredInTheRunIsRefused) {
    MakeTree(dir / "one", {{"same.txt", TextBytes(10)}, {"own.txt", TextBytes(11)}});
    MakeTree(dir / "two", {{"same.txt", TextBytes(20)}});
    // Names are stored relative to each folder, so both folders offer a same.txt. own.txt comes
    // twice as well, but from the same path.
    archiver.AddFiles({dir / "one", dir / "two", dir / "one/own.txt"});
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].File, std::filesystem::absolute(dir / "two/same.txt").string());
    EXPECT_NE(problems[0].Reason.find("already stored as \"same.txt\""), std::string::npos);
    // The same file twice is not two files.
    EXPECT_EQ(EntryNames(archive), (std::vector<std::string>{"own.txt", "same.txt", "own.txt"}));
    // Ten bytes mean that the first file was kept and the later one turned away.
    EXPECT_EQ(Extracted().at("same.txt"), TextBytes(10));
}

TEST_F(AddingProblems, AFolderThatCannotBeOpenedIsReportedNotStoredEmpty) {
    // Root may open a folder whatever its mode, so the failure could not be brought about.
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not stop root";
    MakeTree(dir / "u", {{"a.txt", TextBytes(10)}, {"locked/b.txt", TextBytes(10)}});
    ASSERT_EQ(::chmod((dir / "u/locked").c_str(), 0), 0);
    archiver.SetOptions(archiver.Options() + TOption::oStoreEmptyFolders);
    archiver.AddDirectory(dir / "u");
    ::chmod((dir / "u/locked").c_str(), 0700);
    // The mode is restored before this check, which can end the test, so the folder can be cleaned
    // up in either case.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].Reason.find("Permission denied"), std::string::npos);
    // Neither locked/b.txt nor an entry for the folder itself may appear.
    EXPECT_EQ(EntryNames(archive), std::vector<std::string>{"a.txt"});
}
