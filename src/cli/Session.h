#pragma once

#include "cli/CliPrompt.h"
#include "cli/CommandLine.h"
#include "cli/ProgressDisplay.h"
#include "engine/Archiver.h"
#include "engine/ScriptedPrompt.h"

#include <functional>
#include <string>

// One run of zyk on one archive: the component set up from the command line,
// its events shown to the user, and every failure turned into one line on
// standard error and an exit code.
class TSession {
public:
    // Raises EUsage when the key file cannot be used.
    explicit TSession(const TCliOptions& options);
    ~TSession();
    TSession(const TSession&) = delete;
    TSession& operator=(const TSession&) = delete;

    TArchiver& Archiver() { return archiver_; }
    const TCliOptions& Options() const { return options_; }
    bool Quiet() const { return options_.Quiet; }

    // Opens the archive; kExitDone or the exit code after the error line.
    // mustExist: a missing archive is an error rather than created. forChange:
    // a read-only archive is an error.
    int OpenArchive(bool mustExist, bool forChange);
    // Runs one operation of the component; kExitDone, or the exit code after
    // the error line. Entries that failed do not count here: see Finish.
    int Run(const std::function<void()>& operation);
    // The exit code of a run whose operations went through: 1 when entries
    // failed (with a line saying how many), else 0.
    int Finish();

    // "zyk: text" on standard error.
    void Error(const std::string& text);
    // "zyk: ARCHIVE: text" on standard error, the archive named as given.
    void ArchiveError(const std::string& text);
    // An entry that failed: reported and counted.
    void EntryFailed(const std::string& name, const std::string& text);

private:
    void ApplyOptions();
    void ConnectEvents();
    void ConnectKeyEvents();
    int Aborted();

    TCliOptions options_;
    TCliPrompt prompt_;
    TPromptGuard promptGuard_{prompt_};
    TProgressDisplay display_;
    TArchiver archiver_;
    std::string key_;
    int failed_ = 0;
    bool stoppedAfterError_ = false;
};
