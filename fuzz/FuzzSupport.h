#pragma once

#include "engine/Archiver.h"
#include "engine/Exceptions.h"
#include "engine/ScriptedPrompt.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

// What every fuzz target shares: a scratch folder per input, a prompt that
// cancels every question, and the rule for how an engine call on hostile bytes
// may end.

// The key the seed archives of the encrypted inputs were made with.
inline constexpr std::string_view kFuzzKey = "fuzz-key-0123";

// A fresh folder for one input, "run" below a private folder made once per
// process (which is also $TMPDIR, so that the engine's temporary files land
// there). Removed with everything in it afterwards.
class TScratch {
public:
    TScratch();
    ~TScratch();
    TScratch(const TScratch&) = delete;
    TScratch& operator=(const TScratch&) = delete;

    std::string operator/(const std::string& name) const { return run_ + "/" + name; }
    // Writes bytes to a file of the scratch folder; returns its path.
    std::string Write(const std::string& name, const std::uint8_t* data, std::size_t size) const;
    // Aborts (a finding) when anything other than the named items and "out"
    // is in the scratch folder, or anything but the scratch folder beside it:
    // the engine wrote outside the destination or left a temporary file.
    void CheckNothingElse(const std::vector<std::string>& names) const;

private:
    std::string run_;
};

// Answers every question as cancelled, so that no input waits for a person.
class TCancellingPrompt {
public:
    TCancellingPrompt() : guard_(prompt_) {}

private:
    TScriptedPrompt prompt_;
    TPromptGuard guard_;
};

// Runs one engine call on hostile bytes. It may succeed or fail with the
// engine's own errors (the archiver's, the silent abort, the version check);
// anything else escapes and is reported by the fuzzer as a finding.
template <typename Call>
void Survive(Call&& call) {
    try {
        call();
    } catch (const EArchiver&) {
    } catch (const EAbort&) {
    } catch (const Exception& e) {
        if (typeid(e) != typeid(Exception)) throw;
    }
}

// Sets up an archiver for reading hostile archives: per-entry errors are
// passed over, existing files are overwritten, encrypted entries get kFuzzKey
// (or key), and the directory is kept so that opening walks every entry.
void ConfigureReader(TArchiver& archiver, const std::string& key = std::string(kFuzzKey));

// Splits an input into the files of a segmented archive: the parts between
// occurrences of kSegmentSeparator, at most kMaxSegments.
inline constexpr std::string_view kSegmentSeparator = "--ZYK-NEXT-SEGMENT--";
inline constexpr std::size_t kMaxSegments = 8;
std::vector<std::string_view> SplitSegments(const std::uint8_t* data, std::size_t size);
