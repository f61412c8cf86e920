// zyk-sfx: the program in front of a self-extracting archive. It reads the
// settings record behind itself, checks that the file came whole, asks what
// the record lets the user decide (on the terminal, or from its options),
// extracts the archive behind the record and runs the command line.
#include "engine/StoredNames.h"
#include "engine/TextFormat.h"
#include "platform/Exceptions.h"
#include "platform/Interrupt.h"
#include "platform/KeyFile.h"
#include "platform/SecureMemory.h"
#include "platform/TempFiles.h"
#include "sfx/stub/OwnFile.h"
#include "sfx/stub/StubCommand.h"
#include "sfx/stub/StubExtraction.h"
#include "sfx/stub/StubOptions.h"
#include "sfx/stub/StubQuestions.h"
#include "sfx/stub/StubTexts.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <set>

namespace {

// As zyk's: a question without an answer is not an interrupt.
enum TExitCode : int { kDone = 0, kFailed = 1, kUsage = 2, kUnanswered = 4, kInterrupted = 130 };

constexpr int kCommentBefore = 1;
constexpr int kCommentAfter = 2;

std::string ProgramName(const char* argv0) {
    const char* slash = std::strrchr(argv0, '/');
    return slash != nullptr ? slash + 1 : argv0;
}

// A comment as the archive stores it, possibly with Windows line ends; each
// line shown as safe text, so that the archive cannot drive the terminal.
void ShowComment(const std::string& comment) {
    if (comment.empty()) return;
    std::string text;
    for (std::size_t i = 0; i < comment.size(); ++i)
        if (!(comment[i] == '\r' && i + 1 < comment.size() && comment[i + 1] == '\n'))
            text += comment[i];
    text = DisplayLines(text);
    if (text.back() != '\n') text += '\n';
    std::cout << text << std::flush;
}

// The answer to one of the stub's questions; a cancelled one cancels the run
// as the component's own questions do.
template <typename T>
T Answered(std::optional<T> answer) {
    if (!answer) throw EAbort();
    return std::move(*answer);
}

// An overwrite mode index the stub knows; asking for any other.
int KnownMode(int mode) {
    return mode >= 0 && mode < static_cast<int>(std::size(kSfxOverwriteModeNames)) ? mode : 0;
}

int Cancelled(const TStubTexts& texts, bool yes);

// The program path as the extraction wrote it.
std::string NormalPath(const std::string& path) {
    return std::filesystem::path(path).lexically_normal().string();
}

// The settings and the options decide; what neither decides is asked.
class TStub {
public:
    TStub(const TTagInfo& tag, const TStubOptions& options, const TStubTexts& texts)
        : tag_(tag), options_(options), texts_(texts) {}

    TExtractionRequest Request() const {
        TExtractionRequest request;
        request.Folder = Folder();
        if (tag_.UserChooseFiles && !options_.Yes) request.Masks = Answered(AskMasks(texts_));
        request.Restore = RestoreActionOf(OverwriteMode());
        // "Yes" to every overwrite question is overwriting.
        if (options_.Yes && request.Restore == TRestoreAction::raAsk)
            request.Restore = TRestoreAction::raOverwrite;
        request.AskOnError = !options_.Yes && CanAskUser();
        return request;
    }

    int RunCommandLine(const std::string& folder, const std::set<std::string>& written) const {
        if (!tag_.ExecuteFile || tag_.CommandLine.empty()) return kDone;
        const TCommand command = ParseCommand(tag_.CommandLine, folder);
        // A program in the extraction folder is the archive's only when this
        // run put it there; any other file by that name may be anyone's.
        if (NormalPath(command.Program).rfind(folder + "/", 0) == 0 &&
            !written.contains(NormalPath(command.Program))) {
            std::cerr << Format(texts_.NotRun, {DisplayLines(command.Program)}) << "\n";
            return kFailed;
        }
        if (tag_.UserAllowNotRun && !options_.Yes) {
            if (!CanAskUser()) return Cancelled(texts_, false);
            if (!ConfirmRun(texts_, command.Text())) return kDone;
        }
        const TCommandOutcome outcome = RunCommand(command, folder);
        switch (outcome.Kind) {
        case TCommandOutcome::TKind::Done:
            return kDone;
        case TCommandOutcome::TKind::NotStarted:
            std::cerr << Format(texts_.CannotRun,
                                {DisplayLines(command.Program), std::strerror(outcome.Value)});
            break;
        case TCommandOutcome::TKind::Failed:
            std::cerr << Format(texts_.CommandFailed,
                                {DisplayLines(command.Program), outcome.Value});
            break;
        case TCommandOutcome::TKind::Killed:
            std::cerr << Format(texts_.CommandKilled,
                                {DisplayLines(command.Program), outcome.Value});
            break;
        }
        std::cerr << "\n";
        return kFailed;
    }

private:
    std::string Folder() const {
        if (options_.Dest) return AbsoluteFolder(*options_.Dest);
        const std::string proposed = ProposedFolder(tag_.DefaultPath);
        return options_.Yes ? proposed : Answered(AskFolder(texts_, proposed));
    }

    int OverwriteMode() const {
        if (options_.Overwrite) return *options_.Overwrite;
        if (tag_.UserChooseOverwrite && !options_.Yes)
            return Answered(AskOverwriteMode(texts_, KnownMode(tag_.OverwriteMode)));
        return tag_.OverwriteMode;
    }

    const TTagInfo& tag_;
    const TStubOptions& options_;
    const TStubTexts& texts_;
};

int Cancelled(const TStubTexts& texts, bool yes) {
    std::cerr << texts.Cancelled << "\n";
    // The hint explains a question that could not be asked, not a Ctrl+C.
    // With --yes the one question left is the key.
    if (InterruptRequested()) return kInterrupted;
    if (!CanAskUser()) std::cerr << (yes ? texts.NoKeyTerminal : texts.NoTerminal) << "\n";
    return kUnanswered;
}

// Everything after the checks: the archive, the questions, the extraction,
// the comments and the command line.
int Extract(const TOwnFile& own, const TStubOptions& options, const TStubTexts& texts,
            std::uint8_t language, TSecureText& key) {
    InstallInterruptHandler();
    RemoveStaleProcessTempDirs();
    std::cout << DisplayLines(own.Tag.Caption) << "\n" << std::flush;
    TSelfArchive archive(own, EngineLanguageOf(language));
    try {
        archive.Open(key);
    } catch (const EAbort&) {
        return Cancelled(texts, options.Yes);
    } catch (const std::exception& e) {
        std::cerr << Format(texts.CannotOpen, {DisplayLines(e.what())}) << "\n";
        return kFailed;
    }
    const TSFXCommentTexts comments = SplitSFXComment(archive.Comment());
    if ((own.Tag.CommentKind & kCommentBefore) != 0) ShowComment(comments.Before);
    const TStub stub(own.Tag, options, texts);
    TExtractionResult result;
    TExtractionRequest request;
    try {
        request = stub.Request();
        result = archive.Extract(request, std::cout, std::cerr);
    } catch (const EAbort&) {
        return Cancelled(texts, options.Yes);
    } catch (const std::exception& e) {
        std::cerr << DisplayLines(e.what()) << "\n";
        return kFailed;
    }
    std::cout << Format(texts.Extracted, {DisplayLines(request.Folder), result.Extracted}) << "\n";
    if ((own.Tag.CommentKind & kCommentAfter) != 0) ShowComment(comments.After);
    if (result.Failed > 0) {
        std::cerr << Format(texts.NotExtracted, {result.Failed}) << "\n";
        return kFailed;
    }
    return stub.RunCommandLine(request.Folder, result.Written);
}

int RunStub(const std::string& programName, const std::vector<std::string>& args) {
    const std::optional<TOwnFile> own = ReadOwnFile(kOwnPath);
    const std::uint8_t language = ResolveStubLanguage(own ? own->Tag.SFXLanguage : kStubAutomatic);
    const TStubTexts& texts = StubTexts(language);
    TStubOptions options;
    if (const auto error = ParseStubOptions(args, options)) {
        std::cerr << UsageErrorText(*error, texts);
        return kUsage;
    }
    if (options.Help) {
        const TTagInfo tag = own ? own->Tag : TTagInfo{};
        std::cout << StubHelpText(texts, programName, tag);
        return kDone;
    }
    TSecureText key;
    if (options.KeyFile && ReadKeyFile(*options.KeyFile, key) != TKeyFileResult::Read) {
        std::cerr << Format(texts.BadKeyFile, {*options.KeyFile}) << "\n" << texts.SeeHelp << "\n";
        return kUsage;
    }
    if (!own) {
        std::cerr << texts.NoArchive << "\n";
        return kFailed;
    }
    if (!own->SizeMatches()) {
        std::cerr << texts.WrongSize << "\n";
        return kFailed;
    }
    return Extract(*own, options, texts, language, key);
}

} // namespace

int main(int argc, char** argv) {
    return RunStub(ProgramName(argc > 0 ? argv[0] : "zyk-sfx"),
                   std::vector<std::string>(argv + std::min(argc, 1), argv + argc));
}
