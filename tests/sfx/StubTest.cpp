// The self-extractor stub through real self-extracting files: each test builds
// one with the generator in a folder of its own and runs it.
#include "engine/Archiver.h"
#include "engine/ScriptedPrompt.h"
#include "sfx/SFXGenerator.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The English text, compared as a whole where the size is wrong, and as the expected fallback
// where the stub has no texts for a language.
const std::string kWrongSize = "Incorrect file size, please try to download this file again.";

// Owns one folder on disk and deletes it at the end of its life. It cannot be copied, as two
// owners would delete the same folder.
class TScratch {
public:
    TScratch() {
        // mkdtemp writes the final name over the X's, so it needs a string that can be changed.
        std::string pattern = (fs::temp_directory_path() / "sfx-test-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    ~TScratch() {
        // With an error code, remove_all reports a failure without throwing, which a destructor
        // must not do.
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    TScratch(const TScratch&) = delete;
    TScratch& operator=(const TScratch&) = delete;

    // An empty name gives the folder itself with a slash at its end; the tests pass that as the
    // working folder.
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }

    // Missing parent folders are made, so a name like "src/sub/b.bin" works at once. The stream is
    // a temporary that closes at the end of its statement, so the content is on file when the path
    // is returned.
    std::string Write(const std::string& name, const std::string& content) const {
        const fs::path file = path_ / name;
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << content;
        return file.string();
    }

private:
    fs::path path_;
};

// A missing file reads as an empty string. Tests rely on this when they compare the content of a
// file that must not have been extracted.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The same seed gives the same bytes on every call, so a test can build the expected content again
// instead of keeping it.
std::string RandomText(std::size_t n, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(n, '\0');
    for (char& b : bytes)
        b = static_cast<char>(random());
    return bytes;
}

// What goes into a self-extracting file.
struct TSfxSpec {
    // Names are relative to the archived folder and may contain subfolders.
    std::map<std::string, std::string> Files = {{"a.txt", "first file\n"}};
    TTagInfo Tag;
    std::string Comment;
    // Empty means no encryption: BuildSfx then sets neither the option nor the handler that
    // supplies a key for writing.
    std::string Key;
    bool Solid = false;
    // Format 2 with a key: encrypted as a whole, records and comment sealed.
    int Format = 1;
};

// Builds the archive from the files, makes a self-extracting copy of it with
// the generator, and renames it so that its name says nothing of what it is.
std::string BuildSfx(const TScratch& dir, const TSfxSpec& spec) {
    // The prompt is declared before its guard and so outlives it, as locals are destroyed in
    // reverse order.
    TScriptedPrompt prompt; // nothing may be asked while building
    TPromptGuard guard(prompt);
    for (const auto& [name, content] : spec.Files)
        dir.Write("src/" + name, content);
    const std::string archive = dir / "arc.zyk";
    {
        // This archiver lives in a block of its own, so it is closed and destroyed before a second
        // one takes up the same file.
        TArchiver a;
        a.SetFileName(archive);
        if (spec.Solid) a.SetOptions(a.Options() + TOption::oCreateSolidArchives);
        a.SetArchiveFormat(spec.Format);
        a.SetKdfMemory(8 * 1024);
        a.SetKdfTime(1);
        if (!spec.Key.empty()) {
            a.SetOptions(a.Options() + TOption::oCrypt);
            a.OnEnterCryptKey = [&](TArchiverRoot&, std::string& key) { key = spec.Key; };
        }
        a.Open();
        a.SetArchiveComment(spec.Comment);
        a.AddDirectory(dir / "src");
        a.Close();
    }
    // The second archiver gets a pointer to the generator, so the generator is declared first and
    // destroyed last.
    TSFXGenerator generator;
    generator.TagInfo = spec.Tag;
    TArchiver a;
    a.SetFileName(archive);
    // Writing took the key from OnEnterCryptKey; working on the finished archive takes it from
    // OnRequestCryptKey. Both handlers hold a reference to spec, which outlives the archivers.
    a.OnRequestCryptKey = [&](TArchiverRoot&, std::string& key) { key = spec.Key; };
    a.SetSFXGenerator(&generator);
    EXPECT_TRUE(a.MakeSFX());
    a.Close();
    // MakeSFX leaves its result beside the archive as "arc.exe". The new name has no extension, so
    // the stub cannot depend on one.
    const std::string installer = dir / "installer";
    fs::rename(dir / "arc.exe", installer);
    return installer;
}

struct TRun {
    // Stays -1 when no program could be started. ExitCodeOf never yields that value, so such a run
    // cannot pass for a result of the stub.
    int Code = -1;
    std::string Out;
    std::string Err;
};

// Waits for the child and collects it, trying again when a signal interrupts the wait. A child
// killed by a signal gives 128 plus its number, as in a shell: SIGKILL, 9, gives 137.
int ExitCodeOf(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Puts the program's name in front of args and returns pointers into those strings. The caller
// must keep args alive and unchanged until the program has been started. For {"--yes"} the result
// is the program, "--yes" and the closing null that execv requires.
std::vector<char*> Argv(const std::string& program, std::vector<std::string>& args) {
    args.insert(args.begin(), program);
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    return argv;
}

// In the child: the environment of a test run, then the program.
[[noreturn]] void Exec(const std::string& folder, const std::vector<std::string>& env,
                       std::vector<char*>& argv) {
    ::setenv("LC_ALL", "C.UTF-8", 1);
    // Applied after the default locale, so a setting such as "LC_ALL=de_DE.UTF-8" replaces it.
    // putenv keeps the pointer and makes no copy, so the strings must last until execv.
    for (const std::string& setting : env)
        ::putenv(const_cast<char*>(setting.c_str()));
    // Reached past this line only if the folder or the program cannot be used. The child then
    // leaves with 127 through _exit, without running the exit handlers it inherited from the test
    // program.
    if (::chdir(folder.c_str()) == 0) ::execv(argv[0], argv.data());
    ::_exit(127);
}

// Runs the way a script does: standard input from /dev/null, in a session of
// its own without a controlling terminal, so that nobody can be asked.
TRun RunStub(const std::string& program, std::vector<std::string> args, const std::string& folder,
             const std::vector<std::string>& env = {}) {
    // Close-on-exec keeps the original pipe ends out of the stub; the copies that dup2 makes at 1
    // and 2 do not have that flag and stay open.
    int out[2], err[2];
    if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) return {};
    std::vector<char*> argv = Argv(program, args);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::setsid();
        const int nothing = ::open("/dev/null", O_RDONLY);
        ::dup2(nothing, 0);
        ::dup2(out[1], 1);
        ::dup2(err[1], 2);
        // Exec does not return, so the child never gets to the parent's code below.
        Exec(folder, env, argv);
    }
    ::close(out[1]);
    ::close(err[1]);
    // The parent has closed its write ends by now. If it kept them, the reads below would never
    // see the end of the output.
    TRun run;
    // Both pipes are watched together. Reading one to its end first could leave the stub blocked
    // on the other once that is full, with each side waiting for the other.
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    for (int open = 2; open > 0 && ::poll(fds, 2, -1) >= 0;)
        for (int i = 0; i < 2; ++i) {
            // poll skips a negative descriptor and reports no events for it, so a pipe that has
            // ended stays out of later rounds.
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            char buffer[4096];
            const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                (i == 0 ? run.Out : run.Err).append(buffer, static_cast<std::size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                ::close(fds[i].fd);
                // The end of the data, or an error other than an interruption, finishes this pipe;
                // the loop ends when both are finished.
                fds[i].fd = -1;
                --open;
            }
        }
    // Waiting comes after the reading, as a stub with much to say could not end while nobody
    // empties its pipes.
    run.Code = ExitCodeOf(pid);
    return run;
}

// Runs on a pseudo-terminal of its own, as a person at a terminal would. The
// waits are bounded only so that a broken stub fails instead of hanging.
class TTerminalRun {
public:
    TTerminalRun(const std::string& program, std::vector<std::string> args,
                 const std::string& folder) {
        std::vector<char*> argv = Argv(program, args);
        // Set explicitly, as a new pseudo-terminal otherwise reports zero rows and columns.
        winsize size{};
        size.ws_col = 200;
        size.ws_row = 50;
        // The child gets the terminal as its standard input, output and error. The parent reads
        // all it prints from master_, so normal output and errors arrive as one text.
        pid_ = ::forkpty(&master_, nullptr, nullptr, &size);
        if (pid_ == 0) Exec(folder, {}, argv);
    }
    ~TTerminalRun() {
        // A test that stops before Finish leaves the stub running, so it is killed and collected
        // here. The check of pid_ matters: after a failed fork it is -1, and kill would then
        // signal every process it may.
        if (pid_ > 0 && !finished_) {
            ::kill(pid_, SIGKILL);
            ExitCodeOf(pid_);
        }
        if (master_ >= 0) ::close(master_);
    }
    TTerminalRun(const TTerminalRun&) = delete;
    TTerminalRun& operator=(const TTerminalRun&) = delete;

    // Waits for the text, then types the answer and a line end.
    bool Answer(const std::string& question, const std::string& answer) {
        // The search starts behind the last question found, so an earlier one with the same words
        // is not answered twice. All output is kept, so a question that arrives split over two
        // reads is still found.
        while (output_.find(question, seen_) == std::string::npos)
            if (!ReadMore()) return false;
        // Moves to just behind the question. Questions must therefore be answered in the order in
        // which the stub asks them.
        seen_ = output_.find(question, seen_) + question.size();
        const std::string line = answer + "\n";
        return ::write(master_, line.data(), line.size()) == static_cast<ssize_t>(line.size());
    }

    int Finish() {
        // The remaining output is read before the wait, because a stub that writes to a full
        // terminal would not come to its end.
        while (ReadMore()) {
        }
        // The process is collected below, and its number may then be given to another; the
        // destructor must not kill it.
        finished_ = true;
        return ExitCodeOf(pid_);
    }

    const std::string& Output() const { return output_; }

private:
    bool ReadMore() {
        pollfd fd{master_, POLLIN, 0};
        // 30000 milliseconds for one wait: the time starts anew with each piece of output.
        if (::poll(&fd, 1, 30000) <= 0) return false;
        char buffer[4096];
        const ssize_t n = ::read(master_, buffer, sizeof buffer); // EIO once the stub ended
        if (n > 0) output_.append(buffer, static_cast<std::size_t>(n));
        return n > 0;
    }

    int master_ = -1;
    pid_t pid_ = -1;
    bool finished_ = false;
    std::string output_;
    std::size_t seen_ = 0;
};

// dir_ is new for each test. Tests that loop over cases mostly use a local folder per round
// instead, so that no round finds the files of the one before.
class Stub : public testing::Test {
protected:
    TScratch dir_;
};

TEST_F(Stub, ExtractsEveryFileAsStoredWhateverTheFileIsCalled) {
    for (const bool solid : {false, true}) {
        TScratch dir;
        TSfxSpec spec;
        spec.Solid = solid;
        spec.Files = {{"a.txt", "first file\n"},
                      {"sub/b.bin", RandomText(300000, 3)}, // several blocks
                      {"sub/deeper/c.txt", std::string(5000, 'c')}};
        const std::string installer = BuildSfx(dir, spec);
        // "out" is relative and so lands in the working folder, while the summary checked below
        // names the full path.
        const TRun run = RunStub(installer, {"--dest", "out", "--yes"}, dir / "");
        EXPECT_EQ(run.Code, 0) << run.Err;
        for (const auto& [name, content] : spec.Files)
            EXPECT_EQ(ReadFile(dir / ("out/" + name)), content) << name << " solid " << solid;
        EXPECT_NE(run.Out.find("Files extracted into " + (dir / "out") + ": 3"), std::string::npos)
            << run.Out;
    }
}

TEST_F(Stub, ProposesTheDefaultPathWithItsPlaceholdersExpanded) {
    // "<TD>" is a new folder of the user alone in the temporary folder: the
    // shared one would let anyone put files among the archive's.
    const struct {
        std::string defaultPath;
        std::string folder; // under the test folder; "*" the new private folder
    } cases[] = {
        {"<TD>", "tmp/*"},
        {"<TD>\\unpacked\\here", "tmp/*/unpacked/here"},
        {"<TD>unpacked", "tmp/*/unpacked"},
        {"relative\\folder", "relative/folder"},
    };
    for (const auto& c : cases) {
        TScratch dir;
        fs::create_directories(dir / "tmp");
        TSfxSpec spec;
        spec.Tag.DefaultPath = c.defaultPath;
        // TMPDIR is set for the stub alone. Without --dest, "--yes" accepts the folder that the
        // stub proposes.
        const TRun run =
            RunStub(BuildSfx(dir, spec), {"--yes"}, dir / "", {"TMPDIR=" + dir / "tmp"});
        EXPECT_EQ(run.Code, 0) << run.Err;
        std::string folder = c.folder;
        if (const std::size_t star = folder.find('*'); star != std::string::npos) {
            std::vector<fs::path> made;
            for (const auto& item : fs::directory_iterator(dir / "tmp"))
                made.push_back(item.path());
            // Has to stop the test on failure, as made[0] is used next. It also shows that no
            // second folder was left there.
            ASSERT_EQ(made.size(), 1u) << c.defaultPath;
            EXPECT_EQ(fs::status(made[0]).permissions(), fs::perms::owner_all) << c.defaultPath;
            folder.replace(star, 1, made[0].filename().string());
        }
        EXPECT_EQ(ReadFile(dir / (folder + "/a.txt")), "first file\n") << c.defaultPath;
    }
}

// Format 2 encrypted as a whole asks the key before anything is listed.
TEST_F(Stub, DecryptsWithTheKeyFile) {
    for (const int format : {1, 2}) {
        TScratch dir;
        TSfxSpec spec;
        spec.Format = format;
        spec.Key = "the right key";
        const std::string secret(20000, 's'); // compressed: a wrong key shows at once
        spec.Files = {{"secret.txt", secret}, {"data.bin", RandomText(70000, 9)}};
        const std::string installer = BuildSfx(dir, spec);
        // The second line shows that the key ends at the first line break.
        dir.Write("right", "the right key\nsecond line is not part of it\n");
        dir.Write("wrong", "a wrong key\n");
        dir.Write("empty", "\n");
        const struct {
            std::vector<std::string> args;
            int code;
            bool extracted;
            std::string message;
        } cases[] = {
            {{"--key-file", "right"}, 0, true, ""},
            {{"--key-file", "wrong"}, 1, false, "bad key"},
            {{}, 4, false, "--key-file"},
            {{"--key-file", "empty"}, 2, false, "Cannot read a key from the file empty."},
        };
        int round = 0;
        for (const auto& c : cases) {
            // A folder for each case, so that the files from the right key cannot pass for the
            // result of a later case.
            const std::string out = "out" + std::to_string(++round);
            std::vector<std::string> args = {"--dest", out, "--yes"};
            args.insert(args.end(), c.args.begin(), c.args.end());
            const TRun run = RunStub(installer, args, dir / "");
            EXPECT_EQ(run.Code, c.code) << "format " << format << ": " << run.Err;
            // An empty message is found in any text, so the successful case asks for nothing here.
            EXPECT_NE(run.Err.find(c.message), std::string::npos) << run.Err;
            // Without extraction the file is missing or differs, and both make the comparison
            // false.
            EXPECT_EQ(ReadFile(dir / (out + "/secret.txt")) == secret, c.extracted) << format;
            if (c.extracted) {
                EXPECT_EQ(ReadFile(dir / (out + "/data.bin")), spec.Files.at("data.bin"));
            }
        }
    }
}

TEST_F(Stub, ShowsTheCommentsAsCommentKindSays) {
    TSfxSpec spec;
    // The first two texts are for before and after the extraction. The last argument is stored
    // along with them but must not appear in the output.
    spec.Comment =
        JoinSFXComment({"Welcome, read this first.", "All done, thank you."}, "not for the user");
    // The kind works as two bits: 1 shows the opening text, 2 the closing one, 3 both and 0
    // neither.
    const struct {
        std::uint8_t kind;
        bool before;
        bool after;
    } cases[] = {{0, false, false}, {1, true, false}, {2, false, true}, {3, true, true}};
    for (const auto& c : cases) {
        TScratch dir;
        spec.Tag.CommentKind = c.kind;
        const TRun run = RunStub(BuildSfx(dir, spec), {"--dest", "out", "--yes"}, dir / "");
        EXPECT_EQ(run.Code, 0) << run.Err;
        const std::size_t before = run.Out.find("Welcome, read this first.");
        const std::size_t summary = run.Out.find("Files extracted");
        const std::size_t after = run.Out.find("All done, thank you.");
        EXPECT_EQ(before != std::string::npos, c.before) << int(c.kind) << run.Out;
        EXPECT_EQ(after != std::string::npos, c.after) << int(c.kind) << run.Out;
        if (c.before) {
            EXPECT_LT(before, summary);
        }
        // npos is the largest value and would count as behind the summary, so the order is
        // compared only where the text is expected.
        if (c.after) {
            EXPECT_GT(after, summary);
        }
        EXPECT_EQ(run.Out.find("not for the user"), std::string::npos);
    }
}

TEST_F(Stub, FollowsTheOverwriteMode) {
    const struct {
        // The mode in the settings record; an --overwrite option takes its place. With 2 in the
        // record, a.txt stays unless the option says "overwrite".
        std::uint8_t tagMode;
        std::vector<std::string> args;
        bool replaced; // the existing a.txt
        bool addedNew; // b.txt, which did not exist
    } cases[] = {
        {0, {"--overwrite", "skip"}, false, true},
        {2, {"--overwrite", "overwrite"}, true, true},
        {2, {}, false, true}, // the record's mode
        {0, {}, true, true},  // "yes" to the question
        {0, {"--overwrite", "existing"}, true, false},
        {0, {"--overwrite=4"}, true, false},
        // zyk's names, and those of earlier versions.
        {0, {"--overwrite", "update-existing"}, false, false},
        {0, {"--overwrite", "existing-newer"}, false, false},
        {0, {"--overwrite=newer"}, false, true},
    };
    TSfxSpec spec;
    spec.Files = {{"a.txt", "new a\n"}, {"b.txt", "new b\n"}};
    for (const auto& c : cases) {
        TScratch dir;
        spec.Tag.OverwriteMode = c.tagMode;
        const std::string installer = BuildSfx(dir, spec);
        // Written after the files that went into the archive, so the existing a.txt is not the
        // older one. That is why the modes that depend on age leave it alone.
        dir.Write("out/a.txt", "old a\n");
        std::vector<std::string> args = {"--dest", "out", "--yes"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const TRun run = RunStub(installer, args, dir / "");
        EXPECT_EQ(run.Code, 0) << run.Err;
        EXPECT_EQ(ReadFile(dir / "out/a.txt"), c.replaced ? "new a\n" : "old a\n")
            << int(c.tagMode) << " " << testing::PrintToString(c.args);
        EXPECT_EQ(fs::exists(dir / "out/b.txt"), c.addedNew) << testing::PrintToString(c.args);
    }
}

TEST_F(Stub, RefusesAFileOfTheWrongSize) {
    const std::string installer = BuildSfx(dir_, {});
    const std::string whole = ReadFile(installer);
    // One byte too many, then one too few.
    for (const std::string& changed : {whole + "x", whole.substr(0, whole.size() - 1)}) {
        // Writing over the existing file keeps its execute permission. It is possible because
        // RunStub has waited for the previous run, as Linux refuses to write to a program that is
        // running.
        std::ofstream(installer, std::ios::binary | std::ios::trunc) << changed;
        const TRun run = RunStub(installer, {"--dest", "out", "--yes"}, dir_ / "");
        EXPECT_EQ(run.Code, 1);
        EXPECT_EQ(run.Err, kWrongSize + "\n");
        EXPECT_FALSE(fs::exists(dir_ / "out"));
    }
}

TEST_F(Stub, TheBareStubCarriesNoArchive) {
    const TRun run = RunStub(SFX_STUB, {"--yes"}, dir_ / "");
    EXPECT_EQ(run.Code, 1);
    EXPECT_EQ(run.Err, "This program carries no archive.\n");
}

TEST_F(Stub, SpeaksTheLanguageOfTheRecordOrOfTheUser) {
    const struct {
        // 0 takes the language from the user's locale, while another number decides by itself: 1
        // stays English under a French locale. An unknown number such as 42 gives English too, not
        // the locale's Italian.
        std::uint8_t language;
        std::string locale;
        std::string expected;
    } cases[] = {
        {1, "fr_FR.UTF-8", kWrongSize},
        {2, "C.UTF-8", "Taille de fichier incorrecte"},
        {3, "C.UTF-8", "檔案大小不正確"},
        {0, "de_DE.UTF-8", "Falsche Dateigröße"},
        {0, "ru_RU.UTF-8", "Неверный размер файла"},
        {0, "nl_NL.UTF-8", kWrongSize}, // a language the stub has no texts for
        {8, "C.UTF-8", "Tamaño de archivo incorrecto"},
        {42, "it_IT.UTF-8", kWrongSize},
    };
    for (const auto& c : cases) {
        TScratch dir;
        TSfxSpec spec;
        spec.Tag.SFXLanguage = c.language;
        const std::string installer = BuildSfx(dir, spec);
        // The extra byte provokes the size error, a text that has a known wording in each
        // language.
        std::ofstream(installer, std::ios::binary | std::ios::app) << "x";
        const TRun run = RunStub(installer, {"--yes"}, dir / "", {"LC_ALL=" + c.locale});
        EXPECT_EQ(run.Code, 1);
        // rfind from position 0 can match only at the start, so nothing may be printed before the
        // message.
        EXPECT_EQ(run.Err.rfind(c.expected, 0), 0u) << int(c.language) << " " << run.Err;
    }
}

TEST_F(Stub, HelpListsTheOptionsUnderTheCaption) {
    TSfxSpec spec;
    spec.Tag.Caption = "Garden Planner Setup";
    spec.Tag.AboutLine = "Made by the garden people";
    spec.Tag.DefaultPath = "<TD>/garden";
    spec.Tag.OverwriteMode = 3;
    spec.Tag.CommandLine = "<AD>/plant|--all";
    spec.Tag.ExecuteFile = true;
    const TRun run = RunStub(BuildSfx(dir_, spec), {"--help"}, dir_ / "");
    EXPECT_EQ(run.Code, 0);
    // Caption and about line must open the help, in this order.
    EXPECT_EQ(run.Out.rfind("Garden Planner Setup\nMade by the garden people\n", 0), 0u) << run.Out;
    // The options, zyk's names of the modes, and what this program proposes.
    for (const char* option :
         {"--dest DIR", "--yes", "--overwrite MODE", "--key-file FILE", "--help", "update-existing",
          "[<TD>/garden]", "[update]", "After extracting, it runs: <AD>/plant|--all"})
        EXPECT_NE(run.Out.find(option), std::string::npos) << option << "\n" << run.Out;
}

TEST_F(Stub, AnUnusableOptionEndsWithTwo) {
    // One program serves all cases, as each must end before it extracts anything.
    const std::string installer = BuildSfx(dir_, {});
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"--bogus"}, "Unknown option: --bogus"},
        {{"--dest"}, "The option --dest needs a value."},
        {{"--overwrite", "sometimes"}, "Unknown overwrite mode: sometimes"},
        {{"--yes", "stray"}, "Unexpected argument: stray"},
        {{"--", "stray"}, "Unexpected argument: stray"},
        {{"--key-file", "missing"}, "Cannot read a key from the file missing."},
    };
    for (const auto& c : cases) {
        const TRun run = RunStub(installer, c.args, dir_ / "");
        EXPECT_EQ(run.Code, 2) << c.message;
        EXPECT_NE(run.Err.find(c.message), std::string::npos) << run.Err;
        EXPECT_TRUE(run.Out.empty()) << run.Out;
    }
}

TEST_F(Stub, WithoutATerminalOnlyOptionsAnswer) {
    // No option answers and there is no terminal to ask on, so the first question ends the run.
    const TRun run = RunStub(BuildSfx(dir_, {}), {}, dir_ / "");
    EXPECT_EQ(run.Code, 4); // a question without an answer; 130 is an interrupt only
    EXPECT_NE(run.Err.find("Cancelled."), std::string::npos) << run.Err;
    EXPECT_NE(run.Err.find("--yes"), std::string::npos) << run.Err;
}

// Writes where it ran and its arguments, one per line, to "marker".
const std::string kScript = "#!/bin/sh\n"
                            "pwd -P > marker\n"
                            "for a in \"$@\"; do echo \"[$a]\" >> marker; done\n"
                            "exit ${EXIT_WITH:-0}\n";

TEST_F(Stub, RunsTheCommandLineInTheExtractionFolder) {
    const struct {
        std::string commandLine;
        bool execute;
        // When false, the user has no say and the command runs without a question, so the case
        // without "--yes" still ends with 0.
        bool allowNotRun;
        std::vector<std::string> args;
        // No value means that the script must not run; an empty string means that it runs without
        // arguments.
        std::optional<std::string> marker; // the lines after the folder
        int code;
        std::string message;
    } cases[] = {
        {"<AD>/done.sh|first \"two words\"",
         true,
         true,
         {"--yes"},
         "[first]\n[two words]\n",
         0,
         ""},
        {"done.sh|<AD>", true, true, {"--yes"}, "[<AD>]\n", 0, ""},
        {"\"<AD>\\done.sh\"", true, false, {}, "", 0, ""},
        {"<AD>/done.sh|x", false, true, {"--yes"}, std::nullopt, 0, ""},
        // Nobody to agree: not run, and the run ends as without any answer.
        {"<AD>/done.sh|x", true, true, {}, std::nullopt, 4, "Cancelled."},
        {"<AD>/nothere.sh", true, true, {"--yes"}, std::nullopt, 1, "not extracted by this run"},
        {"nothere|x", true, true, {"--yes"}, std::nullopt, 1, "Could not run"},
    };
    for (const auto& c : cases) {
        TScratch dir;
        TSfxSpec spec;
        spec.Files = {{"done.sh", kScript}};
        spec.Tag.CommandLine = c.commandLine;
        spec.Tag.ExecuteFile = c.execute;
        spec.Tag.UserAllowNotRun = c.allowNotRun;
        // With these two questions switched off and the folder given, only the one about the
        // command can be left.
        spec.Tag.UserChooseFiles = false;
        spec.Tag.UserChooseOverwrite = false;
        std::vector<std::string> args = {"--dest", "out"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const TRun run = RunStub(BuildSfx(dir, spec), args, dir / "");
        EXPECT_EQ(run.Code, c.code) << c.commandLine << run.Err;
        EXPECT_NE(run.Err.find(c.message), std::string::npos) << run.Err;
        // The script writes its folder with links resolved, so the expected path is resolved too.
        // canonical throws if "out" is missing, so even the cases that end with an error must have
        // made it.
        const std::string folder = fs::canonical(dir / "out").string();
        // The folder's line comes first, then the arguments. For "done.sh|<AD>" the line "[<AD>]"
        // becomes the folder's path in brackets, as the stub expands the placeholder in arguments
        // too.
        std::string expected = folder + "\n" + c.marker.value_or("");
        if (const std::size_t at = expected.find("<AD>"); at != std::string::npos)
            expected.replace(at, 4, folder);
        EXPECT_EQ(fs::exists(folder + "/marker"), c.marker.has_value()) << c.commandLine;
        if (c.marker) {
            EXPECT_EQ(ReadFile(folder + "/marker"), expected) << c.commandLine;
        }
    }
}

TEST_F(Stub, RunsOnlyAProgramThatThisRunExtracted) {
    TSfxSpec spec;
    spec.Files = {{"done.sh", kScript}};
    spec.Tag.CommandLine = "<AD>/done.sh";
    spec.Tag.OverwriteMode = 2; // skip existing files
    spec.Tag.UserChooseOverwrite = false;
    const std::string installer = BuildSfx(dir_, spec);
    // Someone else's done.sh is already where the archive's would go.
    dir_.Write("out/done.sh", "#!/bin/sh\ntouch planted-ran\n");
    // Made executable, so that missing permission cannot be the reason why it does not run.
    fs::permissions(dir_ / "out/done.sh", fs::perms::owner_all);
    const TRun run = RunStub(installer, {"--dest", "out", "--yes"}, dir_ / "");
    EXPECT_EQ(run.Code, 1);
    EXPECT_NE(run.Err.find("not extracted by this run"), std::string::npos) << run.Err;
    // The planted script would have left this file in the extraction folder.
    EXPECT_FALSE(fs::exists(dir_ / "out/planted-ran"));
}

TEST_F(Stub, ReportsACommandThatFails) {
    TSfxSpec spec;
    spec.Files = {{"done.sh", kScript}};
    spec.Tag.CommandLine = "<AD>/done.sh";
    const TRun run =
        RunStub(BuildSfx(dir_, spec), {"--dest", "out", "--yes"}, dir_ / "", {"EXIT_WITH=3"});
    // EXIT_WITH reaches the script through the stub's environment. The 3 appears in the message,
    // while the stub's own exit code is 1.
    EXPECT_EQ(run.Code, 1);
    EXPECT_NE(run.Err.find("done.sh ended with exit code 3."), std::string::npos) << run.Err;
}

TEST_F(Stub, AsksItsQuestionsOnTheTerminal) {
    TSfxSpec spec;
    spec.Files = {{"a.txt", "new a\n"}, {"b.log", "log\n"}, {"done.sh", kScript}};
    spec.Tag.Caption = "Garden Planner Setup";
    spec.Tag.CommandLine = "<AD>/done.sh";
    const std::string installer = BuildSfx(dir_, spec);
    dir_.Write("out/a.txt", "old a\n");
    // No options at all, so folder, files, mode and command are all asked for, in the order of the
    // answers below.
    TTerminalRun run(installer, {}, dir_ / "");
    EXPECT_TRUE(run.Answer("Extract to folder", dir_ / "out"));
    // Patterns are separated by semicolons; b.log matches neither of them and must be missing
    // afterwards.
    EXPECT_TRUE(run.Answer("Files to extract", "*.txt; done.sh"));
    EXPECT_TRUE(run.Answer("Choice", "3")); // skip existing files
    // Declining the command is a normal end: exit code 0, done.sh extracted, and no marker from
    // it.
    EXPECT_TRUE(run.Answer("Execute file after extract ?", "n"));
    EXPECT_EQ(run.Finish(), 0) << run.Output();
    EXPECT_NE(run.Output().find("Garden Planner Setup"), std::string::npos);
    EXPECT_EQ(ReadFile(dir_ / "out/a.txt"), "old a\n");
    EXPECT_TRUE(fs::exists(dir_ / "out/done.sh"));
    EXPECT_FALSE(fs::exists(dir_ / "out/b.log"));
    EXPECT_FALSE(fs::exists(dir_ / "out/marker"));
}

// Caption, comment, names and the question before the command are the
// archive's texts: none reaches the terminal with its control characters
// (they show in octal, as tar shows them).
TEST_F(Stub, ShowsTheArchivesTextsWithoutTheirControlCharacters) {
    TSfxSpec spec;
    spec.Files = {{"a\x1b[31mred.txt", "a\n"}, {"done.sh", kScript}};
    spec.Tag.Caption = "Setup\x1b]0;owned\x07";
    spec.Comment = JoinSFXComment({"line one\r\nline\x1b[2J two", ""}, "");
    spec.Tag.CommentKind = 1;
    // On a terminal, the escape sequence would clear the line and the carriage return would let
    // the rest overwrite it, so the user would agree to a command not fully seen.
    spec.Tag.CommandLine = "/bin/echo|PWNED\x1b[2K\r <AD>/done.sh";
    spec.Tag.ExecuteFile = true;
    spec.Tag.UserAllowNotRun = true;
    spec.Tag.UserChooseFiles = false;
    spec.Tag.UserChooseOverwrite = false;
    const std::string installer = BuildSfx(dir_, spec);
    TTerminalRun run(installer, {"--dest", dir_ / "out"}, dir_ / "");
    EXPECT_TRUE(run.Answer("Execute file after extract ?", "n"));
    EXPECT_EQ(run.Finish(), 0) << run.Output();
    const std::string& shown = run.Output();
    // Neither the escape character nor the bell may arrive raw. Their octal forms are expected
    // instead: 033 and 007, with 015 for the carriage return.
    EXPECT_EQ(shown.find('\x1b'), std::string::npos) << shown;
    EXPECT_EQ(shown.find('\x07'), std::string::npos) << shown;
    EXPECT_NE(shown.find("Setup\\033]0;owned\\007"), std::string::npos) << shown;
    EXPECT_NE(shown.find("line\\033[2J two"), std::string::npos) << shown;
    EXPECT_NE(shown.find("a\\033[31mred.txt"), std::string::npos) << shown;
    // The whole command shows, nothing of it hidden by a carriage return.
    EXPECT_NE(shown.find("/bin/echo PWNED\\033[2K\\015 "), std::string::npos) << shown;
    // Only the display changes: on disk the name keeps its escape character.
    EXPECT_TRUE(fs::exists(dir_ / "out/a\x1b[31mred.txt"));
}

} // namespace

TEST_F(Stub, ExtractsAnArchiveCreatedDirectlyAsAProgram) {
    TScratch dir;
    dir.Write("src/a.txt", "written straight into the program\n");
    dir.Write("src/sub/b.bin", RandomText(200000, 5));
    const std::string program = dir / "direct.exe";
    {
        TScriptedPrompt prompt;
        TPromptGuard guard(prompt);
        // Declared before the archiver that points to it, so it is still there when the archiver
        // is destroyed.
        TSFXGenerator generator;
        TArchiver a;
        a.SetSFXGenerator(&generator);
        // The archive is written under the program's own name, without MakeSFX. Nothing calls
        // Close here, so the end of the block has to complete the file before it is run.
        a.SetFileName(program);
        a.AddDirectory(dir / "src");
    }
    const TRun run = RunStub(program, {"--dest", "out", "--yes"}, dir / "");
    EXPECT_EQ(run.Code, 0) << run.Err;
    EXPECT_EQ(ReadFile(dir / "out/a.txt"), "written straight into the program\n");
    // The same size and seed as above give the same bytes again.
    EXPECT_EQ(ReadFile(dir / "out/sub/b.bin"), RandomText(200000, 5));
}
