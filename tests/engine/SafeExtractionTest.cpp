// Extraction that loses nothing silently: what stands where a folder goes,
// keys tried before anything is made, cut archives read as far as they go,
// long names, parts of split files, and private temporary copies.
#include "ArchiverTestSupport.h"

#include "engine/Exceptions.h"
#include "platform/FileInfo.h"

#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

// Exercises extraction and adding against archives built on the spot, then checks both the files
// on disk and what the archiver told or asked. The usual path is Make, which writes a small
// archive, then Extract, which unpacks it into the output folder and gathers reported problems;
// tests that need other options or callbacks drive the archiver directly. Questions to the user
// are answered from queues in a scripted prompt, whose log shows how often it was asked. Folder,
// problems and prompt live as long as one test, so the table-driven tests must reset what they
// compare before each case.
constexpr const char* kRightKey = "the right key";

// GoogleTest builds a new fixture for each test, so archives, problems and prompt answers carry
// over between the cases of one test but not from one test to the next.
class SafeExtraction : public ::testing::Test {
protected:
    // Starts from no file, so a second call in the same test replaces the archive instead of
    // adding to it. The archiver is local and goes out of scope on return, before the callers read
    // the file. The key handler is set in either case, while the encrypt flag is passed on with
    // each entry.
    void Make(const std::vector<std::pair<std::string, std::vector<std::uint8_t>>>& entries,
              bool encrypt = false) {
        std::remove(archive.c_str());
        TestArchiver a;
        a.OnEnterCryptKey = [](TArchiverRoot&, std::string& k) { k = kRightKey; };
        a.SetFileName(archive);
        a.Open();
        for (const auto& [name, data] : entries)
            a.AddBytes(name, data, encrypt);
    }

    // Extracts into out, collecting the problems reported.
    void Extract(TArchiver& a) {
        // The handler captures the fixture and appends without clearing, so a test that extracts
        // repeatedly and counts problems has to empty the list itself.
        a.OnProblem = [this](TArchiverRoot&, const std::string& file, const std::string& reason) {
            problems.push_back(file + ": " + reason);
        };
        a.SetFileName(archive);
        a.SetExtractPath(out);
        a.ExtractFiles();
    }

    // Must stay the first member: the initialisers of archive and out use it, and members are
    // initialised in the order they are declared.
    TempFolder dir;
    std::string archive = dir / "x.zyk";
    std::string out = dir / "out";
    std::vector<std::string> problems;
    TScriptedPrompt prompt;
    // Holds on to prompt, so it is declared after it; it is then destroyed first.
    TPromptGuard guard{prompt};
};

} // namespace

TEST_F(SafeExtraction, WhatStandsWhereAFolderGoesFollowsTheOverwriteRule) {
    // Two entries share the folder docs, so one obstacle stands in the way of both. That is what
    // lets the test tell one question per folder from one question per entry.
    Make({{"docs\\a.txt", TextBytes(10)}, {"docs\\b.txt", TextBytes(20)}});
    struct Case {
        const char* what;
        TRestoreAction action;
        bool link;
        std::deque<int> answers; // to the overwrite question
        bool replaced;
    } cases[] = {
        {"file, skip", TRestoreAction::raSkip, false, {}, false},
        {"file, overwrite", TRestoreAction::raOverwrite, false, {}, true},
        {"file, asked no", TRestoreAction::raAsk, false, {idNoToThis}, false},
        {"file, asked yes", TRestoreAction::raAsk, false, {idYes}, true},
        {"link, skip", TRestoreAction::raSkip, true, {}, false},
        {"link, overwrite", TRestoreAction::raOverwrite, true, {}, true},
        {"link, asked yes", TRestoreAction::raAsk, true, {idYes}, true},
    };
    for (const Case& c : cases) {
        // The standard remove_all deletes a symbolic link itself and does not follow it, so the
        // link's target folder has to be emptied separately.
        fs::remove_all(out);
        fs::remove_all(dir / "elsewhere");
        fs::create_directories(out);
        fs::create_directories(dir / "elsewhere");
        if (c.link)
            fs::create_directory_symlink(dir / "elsewhere", out + "/docs");
        else
            WriteAll(out + "/docs", {'n', 'o', 't', 'e', 's'});
        problems.clear();
        prompt.Log.clear();
        prompt.OverwriteAnswers = c.answers;
        TArchiver a;
        a.SetRestoreAction(c.action);
        Extract(a);

        // Never written through the link, asked once at most.
        EXPECT_TRUE(fs::is_empty(dir / "elsewhere")) << c.what;
        // With raAsk both a.txt and b.txt need the folder, yet the answer given for the first must
        // also serve the second.
        EXPECT_LE(prompt.Log.size(), 1u) << c.what;
        if (c.replaced) {
            // Checks the second entry, which shows that extraction went on into the new folder
            // after the obstacle was replaced.
            EXPECT_EQ(ReadAll(out + "/docs/b.txt"), TextBytes(20)) << c.what;
            // Only a link removed without a question is told.
            const bool told = c.link && c.action != TRestoreAction::raAsk;
            // Of the replaced cases only "link, overwrite" expects a problem; "file, overwrite"
            // and both cases answered yes expect none.
            EXPECT_EQ(problems.size(), told ? 1u : 0u) << c.what;
        } else {
            // What was kept must also be of the same kind as before: still a link in the link
            // case, still a plain file otherwise.
            EXPECT_EQ(fs::is_symlink(out + "/docs"), c.link) << c.what;
            if (!c.link) {
                EXPECT_EQ(ReadAll(out + "/docs"),
                          (std::vector<std::uint8_t>{'n', 'o', 't', 'e', 's'}));
            }
            // Each entry below is reported with what kept it out.
            ASSERT_EQ(problems.size(), 2u) << c.what;
            // The entry was stored as docs\a.txt but is reported with a forward slash. The colon
            // comes from the handler in Extract, so the reason itself has to begin with "not
            // extracted".
            EXPECT_NE(problems[0].find("docs/a.txt: not extracted"), std::string::npos)
                << problems[0];
            EXPECT_EQ(a.ProblemCount(), 2) << c.what;
        }
    }
}

TEST_F(SafeExtraction, NamesUpToTheLimitOfTheFileSystemExtract) {
    // 255 bytes is the usual limit for one name on Linux file systems. A temporary name formed by
    // adding a suffix to the full name would pass that limit, so lengths close to it are tried as
    // well.
    for (const std::size_t length : {240u, 241u, 250u, 255u}) {
        const std::string name(length, 'n');
        Make({{name, TextBytes(100)}});
        fs::remove_all(out);
        TArchiver a;
        Extract(a);
        EXPECT_EQ(ReadAll(out + "/" + name), TextBytes(100)) << length;
        EXPECT_TRUE(problems.empty()) << length;
        // Nothing of the temporary file stays.
        EXPECT_EQ(ReadTree(out).size(), 1u) << length;
    }
}

TEST_F(SafeExtraction, ASegmentReadAloneReplacesTheWholeFile) {
    Make({{"e.bin", RandomBytes(5000)}});
    fs::create_directories(out);
    // The existing file is deliberately longer than the entry. Writing 5000 bytes over the start
    // of 8000 would leave a tail of 3000 old bytes, which the comparison at the end would catch.
    WriteAll(out + "/e.bin", RandomBytes(8000, 2));
    TArchiver a;
    // In this mode a continuation part is written at its offset into an existing file, but this
    // entry is complete in its one segment and must replace the file.
    a.SetOptions(a.Options() + TOption::oOpenSingleSegment);
    a.SetRestoreAction(TRestoreAction::raOverwrite);
    Extract(a);
    EXPECT_EQ(ReadAll(out + "/e.bin"), RandomBytes(5000));
}

TEST_F(SafeExtraction, AWrongKeyIsAskedAgainBeforeAnythingIsMade) {
    Make({{"sub\\a.txt", TextBytes(5000)}, {"sub\\b.txt", TextBytes(6000)}}, true);
    struct Case {
        const char* what;
        std::deque<std::optional<std::string>> keys;
        bool extracted;
    } cases[] = {
        {"right at once", {kRightKey}, true},
        {"right at the third try", {"wrong one", "wrong two", kRightKey}, true},
        {"three wrong", {"wrong one", "wrong two", "wrong three", kRightKey}, false},
    };
    for (const Case& c : cases) {
        fs::remove_all(out);
        // The prompt gets a copy of the answers, so c.keys keeps its full size for the count
        // below. No key handler is set on the extracting archiver, which leaves the prompt as the
        // source of keys.
        prompt.PasswordAnswers = c.keys;
        prompt.Log.clear();
        TArchiver a;
        a.SetRestoreAction(TRestoreAction::raOverwrite);
        if (c.extracted) {
            Extract(a);
            EXPECT_EQ(ReadAll(out + "/sub/b.txt"), TextBytes(6000)) << c.what;
        } else {
            EXPECT_THROW(Extract(a), EArchiverWrongKey) << c.what;
            // Not even the destination was made.
            EXPECT_FALSE(fs::exists(out)) << c.what;
        }
        const auto asked = std::count_if(prompt.Log.begin(), prompt.Log.end(), [](const auto& l) {
            return l.rfind("QueryPassword", 0) == 0;
        });
        // One key gives one question and three keys give three; the case with four keys is capped
        // at three.
        EXPECT_EQ(static_cast<std::size_t>(asked), std::min<std::size_t>(c.keys.size(), 3))
            << c.what;
    }
}

TEST_F(SafeExtraction, NewEntriesTakeOnlyTheKeyOfTheStoredOnes) {
    // An archive encrypted as a whole, then files added with each key.
    {
        TArchiver a;
        // Only the archiver that creates the archive sets oCrypt. The later ones leave it out, and
        // the wrong key is still refused.
        a.SetOptions(a.Options() + TOption::oCrypt);
        a.OnEnterCryptKey = [](TArchiverRoot&, std::string& k) { k = kRightKey; };
        // A new archive's key needs no word.
        a.OnNotice = [](TArchiverRoot&, const std::string& text) { ADD_FAILURE() << text; };
        a.SetFileName(archive);
        a.Open();
        WriteAll(dir / "first.txt", TextBytes(3000));
        a.AddFile(dir / "first.txt");
    }
    // Taken after the block has destroyed its archiver, so it holds the finished archive and can
    // be compared byte for byte after the refused addition.
    const auto before = ReadAll(archive);
    WriteAll(dir / "second.txt", TextBytes(4000));
    {
        TArchiver a;
        a.OnEnterCryptKey = [](TArchiverRoot&, std::string& k) { k = "another key"; };
        a.SetFileName(archive);
        EXPECT_THROW(a.AddFile(dir / "second.txt"), EArchiverWrongKey);
    }
    EXPECT_EQ(ReadAll(archive), before); // nothing written
    {
        TArchiver a;
        a.OnEnterCryptKey = [](TArchiverRoot&, std::string& k) { k = kRightKey; };
        a.SetFileName(archive);
        a.AddFile(dir / "second.txt");
    }
    EXPECT_EQ(EntryNames(archive), (std::vector<std::string>{"first.txt", "second.txt"}));
    // Emptied, the archive has nothing to check a key against: the next key is taken, and
    // the user hears that it becomes the archive's key.
    {
        TArchiver a;
        // Accepts each entry offered, so DeleteFiles leaves the archive without entries.
        a.OnDeleteFile = [](TCustomArchiver&, const TFileEntry&, bool& accept) { accept = true; };
        a.SetFileName(archive);
        a.DeleteFiles();
    }
    std::vector<std::string> notices;
    {
        TArchiver a;
        // The same key that was refused above, so only the emptying of the archive can explain why
        // it is taken now.
        a.OnEnterCryptKey = [](TArchiverRoot&, std::string& k) { k = "another key"; };
        a.OnNotice = [&](TArchiverRoot&, const std::string& text) { notices.push_back(text); };
        a.SetFileName(archive);
        a.AddFile(dir / "second.txt");
    }
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find("the key given now is its key"), std::string::npos) << notices[0];
}

TEST_F(SafeExtraction, ACutArchiveGivesBackWhatCameBeforeTheCut) {
    Make({{"a.txt", TextBytes(30000)}, {"b.bin", RandomBytes(40000)}, {"c.txt", TextBytes(10)}});
    // The 40000 random bytes of b.bin hardly compress, while c.txt after it is tiny. Cutting 20000
    // bytes from the end therefore lands inside b.bin and takes c.txt away, leaving a.txt whole.
    const auto whole = ReadAll(archive);
    // The cut falls in the data of b.bin.
    const std::vector<std::uint8_t> cut(whole.begin(), whole.end() - 20000);
    WriteAll(archive, cut);

    TArchiver a;
    a.SetOptions(a.Options() + TOption::oMaintainFileDirectory);
    // Set before Open, since the early end is reported while the archive is being opened and not
    // only on extraction.
    a.OnProblem = [this](TArchiverRoot&, const std::string& file, const std::string& reason) {
        problems.push_back(file + ": " + reason);
    };
    a.SetFileName(archive);
    a.Open();
    ASSERT_EQ(a.FileCount(), 1);
    EXPECT_EQ(a.FileEntries(0).FileEntry.Name, "a.txt");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("ends early"), std::string::npos) << problems[0];

    a.SetErrorAction(TErrorAction::eaContinue);
    a.SetExtractPath(out);
    a.ExtractFiles();
    EXPECT_EQ(ReadAll(out + "/a.txt"), TextBytes(30000));
    // Still one: extracting after the cut was reported at opening must not count it a second time.
    EXPECT_EQ(a.ProblemCount(), 1);
    // Nothing is written to a cut archive.
    WriteAll(dir / "new.txt", TextBytes(5));
    EXPECT_THROW(a.AddFile(dir / "new.txt"), EArchiverBadCRC);
    // Closed before the comparison, so that anything written on closing would show up too.
    a.Close();
    EXPECT_EQ(ReadAll(archive), cut);
}

TEST_F(SafeExtraction, TheInnerArchiveOfASolidOneIsPrivate) {
    WriteAll(dir / "a.txt", TextBytes(3000));
    // Shared by the writing and the reading archiver, so that both use the same options, keys and
    // file name.
    const auto configure = [&](TArchiver& a) {
        a.SetOptions(a.Options() + TOption::oCreateSolidArchives + TOption::oCrypt);
        a.OnEnterCryptKey = [](TArchiverRoot&, std::string& k) { k = kRightKey; };
        a.OnRequestCryptKey = [](TArchiverRoot&, std::string& k) { k = kRightKey; };
        a.SetFileName(dir / "s.zyk");
    };
    {
        TArchiver a;
        configure(a);
        a.AddFile(dir / "a.txt");
    }
    TArchiver a;
    configure(a);
    a.Open();
    ASSERT_TRUE(a.ReadAsSolid());
    // Once a solid archive is open, FileName gives the path of the inner archive and no longer
    // s.zyk. The copy is kept because the path is examined again after Close.
    const std::string inner = a.FileName();
    struct stat st {};
    ASSERT_EQ(::stat(inner.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(st.st_uid, ::geteuid());
    EXPECT_EQ(st.st_nlink, 0u); // no folder names it
    // The path may be usable again for another file after Close, as a reused descriptor number
    // would be, so the inode number tells whether it still leads to the same file.
    const ino_t file = st.st_ino;
    a.Close();
    EXPECT_TRUE(::stat(inner.c_str(), &st) != 0 || st.st_ino != file);
}

// Files after the first of a folder are created without a look before: what stands at
// their name (a file, a link to a file elsewhere, a dangling link) still follows the rule,
// is never written through, and a file kept out is neither announced nor counted.
TEST_F(SafeExtraction, WhatStandsAtAFileNameFollowsTheOverwriteRule) {
    // Nothing stands at a.txt, so it is extracted in every case and is the first file of the
    // folder; b, c and d then meet a file, a link to a file and a dangling link.
    Make({{"docs\\a.txt", TextBytes(10)},
          {"docs\\b.txt", TextBytes(20)},
          {"docs\\c.txt", TextBytes(30)},
          {"docs\\d.txt", TextBytes(40)}});
    const std::vector<std::uint8_t> notes{'n', 'o', 't', 'e', 's'};
    struct Case {
        const char* what;
        TRestoreAction action;
        std::deque<int> answers; // to the overwrite question, for b, c and d
        bool replaced;           // b, c and d
    } cases[] = {
        {"skip", TRestoreAction::raSkip, {}, false},
        {"asked no", TRestoreAction::raAsk, {idNoToThis, idNoToThis, idNoToThis}, false},
        {"asked yes", TRestoreAction::raAsk, {idYes, idYes, idYes}, true},
        {"update, older file", TRestoreAction::raUpdate, {}, false},
    };
    for (const Case& c : cases) {
        fs::remove_all(out);
        fs::remove_all(dir / "elsewhere");
        fs::create_directories(out + "/docs");
        fs::create_directories(dir / "elsewhere");
        WriteAll(dir / "elsewhere/victim", notes);
        WriteAll(out + "/docs/b.txt", notes);
        fs::create_symlink(dir / "elsewhere/victim", out + "/docs/c.txt");
        // The target is never created. If d.txt were written through the link, the file gone would
        // come into being, which the check after extraction looks for.
        fs::create_symlink(dir / "elsewhere/gone", out + "/docs/d.txt");
        const bool update = c.action == TRestoreAction::raUpdate;
        // Older than the stored file: the update rule replaces it.
        if (update) SetFileDateTime(out + "/docs/b.txt", 40000.0);
        problems.clear();
        prompt.Log.clear();
        prompt.OverwriteAnswers = c.answers;
        TArchiver a;
        a.SetRestoreAction(c.action);
        std::vector<std::string> log;
        a.OnAddToLog = [&](TArchiverRoot&, const std::string& line) { log.push_back(line); };
        int extracted = 0;
        a.OnFileExtracted = [&](TCustomExtractor&, const TFileEntry&, const std::string&) {
            ++extracted;
        };
        Extract(a);

        EXPECT_EQ(ReadAll(dir / "elsewhere/victim"), notes) << c.what;
        EXPECT_FALSE(fs::exists(dir / "elsewhere/gone")) << c.what;
        EXPECT_EQ(ReadAll(out + "/docs/a.txt"), TextBytes(10)) << c.what;
        // Each answer stands for one question: three when asking, none for skip and update.
        EXPECT_EQ(prompt.Log.size(), c.answers.size()) << c.what;
        // The table marks update as not replaced because that column speaks for b, c and d
        // together; b.txt alone is known to be older and is replaced.
        const bool bReplaced = c.replaced || update;
        EXPECT_EQ(ReadAll(out + "/docs/b.txt"), bReplaced ? TextBytes(20) : notes) << c.what;
        if (update) continue; // links are judged by their dates
        // Nothing is told: what was kept was asked for, what was replaced was confirmed.
        EXPECT_TRUE(problems.empty()) << c.what << ": " << problems.front();
        EXPECT_EQ(fs::is_symlink(out + "/docs/c.txt"), !c.replaced) << c.what;
        EXPECT_EQ(fs::is_symlink(out + "/docs/d.txt"), !c.replaced) << c.what;
        if (c.replaced) {
            EXPECT_EQ(ReadAll(out + "/docs/d.txt"), TextBytes(40)) << c.what;
        }
        // Four when b, c and d are replaced along with a.txt, otherwise just a.txt. The extraction
        // event and the log lines must both agree with this number.
        const int expected = c.replaced ? 4 : 1;
        EXPECT_EQ(extracted, expected) << c.what;
        const auto announced = std::count_if(log.begin(), log.end(), [](const std::string& line) {
            return line.find("Extracting") != std::string::npos;
        });
        EXPECT_EQ(announced, expected) << c.what;
    }
}
