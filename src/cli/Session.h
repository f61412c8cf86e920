#pragma once

#include "cli/CliPrompt.h"
#include "cli/CommandLine.h"
#include "cli/ProgressDisplay.h"
#include "cli/ZykTexts.h"
#include "engine/Archiver.h"
#include "engine/ScriptedPrompt.h"
#include "sfx/SFXGenerator.h"

#include <functional>
#include <string>

// The stub's CommentKind for the comments: 1 before, 2 after, 3 both, 0 none.
std::uint8_t SfxCommentKind(const TSFXCommentTexts& comments);

// One run of zyk on one archive: the component set up from the command line,
// its events shown to the user, and every failure turned into one line on
// standard error and an exit code.
class TSession {
public:
    // Raises EUsage when the key file or the segment size cannot be used.
    explicit TSession(const TCliOptions& options);
    ~TSession();
    TSession(const TSession&) = delete;
    TSession& operator=(const TSession&) = delete;

    TArchiver& Archiver() { return archiver_; }
    // Always assigned to the archiver: .exe archives are read and created through it.
    TSFXGenerator& Generator() { return generator_; }
    const TCliOptions& Options() const { return options_; }
    bool Quiet() const { return options_.Quiet; }
    // zyk's own messages in the language the component speaks.
    const TZykTexts& Texts() const { return texts_; }

    // Opens the archive; kExitDone or the exit code after the error line.
    // mustExist: a missing archive is an error rather than created. forChange:
    // a read-only archive is an error.
    int OpenArchive(bool mustExist, bool forChange);
    // The header of the file opened, as read before anything else: a solid
    // archive shows its inner archive's once open, and a segmented one may
    // show its last segment's.
    const TArchiveHeader& NamedHeader() const { return namedHeader_; }
    // Runs one operation of the component; kExitDone, or the exit code after
    // the error line. Entries that failed do not count here: see Finish.
    int Run(const std::function<void()>& operation);
    // The exit code of a run whose operations went through: 1 when entries
    // failed (with a line saying how many), else 0.
    int Finish();
    // Closes the archive, which packs a changed solid archive back and brings
    // segment 1 of a segmented one up to date. The result is `code`, or the
    // exit code of a failure while closing when `code` is kExitDone.
    int Close(int code);

    // "zyk: text" on standard error.
    void Error(const std::string& text);
    // With --verbose, a member's name on a line of its own, as it is done.
    void Verbose(const std::string& member);
    // "zyk: ARCHIVE: text" on standard error, the archive named as given.
    void ArchiveError(const std::string& text);
    // An entry that failed: reported and counted.
    void EntryFailed(const std::string& name, const std::string& text);

private:
    void ApplyOptions();
    void ConnectEvents();
    void OpenKeepingEncryption();
    void SayWhenAddedInTheClear();
    void ApplySegmentOptions();
    void ApplySfxOptions();
    void ConnectSegmentEvents();
    [[noreturn]] void SegmentMissing(const std::string& which, const std::string& fileName);
    int Aborted();
    void CheckNewKeyLength();

    TCliOptions options_;
    std::size_t keyLength_ = 0; // of the key file
    const TZykTexts& texts_;
    TCliPrompt prompt_;
    TPromptGuard promptGuard_{prompt_};
    TProgressDisplay display_;
    TSFXGenerator generator_; // outlives the archiver, which uses it until closed
    TArchiver archiver_;
    int failed_ = 0;
    bool stoppedAfterError_ = false;
    TArchiveHeader namedHeader_;
    bool changing_ = false;
    bool reopenEncrypted_ = false;
    // Why a segment could not be found without a terminal; empty otherwise.
    std::string missingSegment_;
};
