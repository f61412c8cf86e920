#include "FuzzSupport.h"

#include "platform/TempFiles.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// An abort cannot be caught by Survive as an exception could. It also skips the exit handlers, so
// the private folder stays on disk for inspection.
void Fail(const std::string& what) {
    std::fprintf(stderr, "fuzz: %s\n", what.c_str());
    std::abort();
}

// Declared ahead because Root registers it and it calls Root in turn.
void RemoveRoot();

std::string MakeRoot() {
    std::string path = MakePrivateTempDir("velmora-fuzz-");
    if (path.empty()) Fail("no scratch folder");
    ::setenv("TMPDIR", path.c_str(), 1);
    return path;
}

// The private folder of this process, made on first use and removed at exit
// (registered after the name is complete, so that it runs before the name is
// destroyed).
const std::string& Root() {
    static const std::string root = MakeRoot();
    static const bool removed = std::atexit(RemoveRoot) == 0;
    (void)removed;
    return root;
}

void RemoveRoot() {
    // Errors are collected rather than thrown, as an exception leaving an exit handler would
    // terminate the process.
    std::error_code ignored;
    fs::remove_all(Root(), ignored);
}

// Writable again, so that entries restored read-only can be removed.
void RemoveAll(const std::string& path) {
    std::error_code ignored;
    // A folder is visited before the iterator descends into it, so its permissions are widened in
    // time for its contents to be listed. A path that does not exist yields no items.
    for (const auto& item : fs::recursive_directory_iterator(path, ignored))
        fs::permissions(item.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(path, ignored);
}

} // namespace

TScratch::TScratch() : run_(Root() + "/run") {
    RemoveAll(run_);
    // Also false when the folder already exists, so leftovers that could not be removed stop the
    // run instead of mixing with the new input.
    if (!fs::create_directory(run_)) Fail("cannot create " + run_);
}

TScratch::~TScratch() {
    RemoveAll(run_);
}

std::string TScratch::Write(const std::string& name, const std::uint8_t* data,
                            std::size_t size) const {
    const std::string path = *this / name;
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    // A failed open leaves the stream in a failed state too, so this one test covers both steps.
    if (!out) Fail("cannot write " + path);
    return path;
}

void TScratch::CheckNothingElse(const std::vector<std::string>& names) const {
    for (const auto& item : fs::directory_iterator(Root()))
        if (item.path().filename() != "run")
            Fail("left beside the scratch folder: " + item.path().string());
    for (const auto& item : fs::directory_iterator(run_)) {
        const std::string name = item.path().filename().string();
        if (name != "out" && std::find(names.begin(), names.end(), name) == names.end())
            Fail("written outside the destination: " + item.path().string());
    }
    // A file being extracted is written beside its destination under a name
    // with the process id, and removed unless it came out whole.
    const std::string pending = "." + std::to_string(::getpid()) + "-";
    std::error_code ignored;
    // When nothing was extracted "out" may be missing; the error code then makes this an empty
    // loop. With process id 1234, ".~a.1234-1.part" is reported, but ".~a.part" is not, since an
    // archive may hold an entry of that name.
    for (const auto& item : fs::recursive_directory_iterator(run_ + "/out", ignored)) {
        const std::string name = item.path().filename().string();
        if (name.rfind(".~", 0) == 0 && name.find(pending) != std::string::npos &&
            name.ends_with(".part"))
            Fail("partial file left: " + item.path().string());
    }
}

void ConfigureReader(TArchiver& archiver, const std::string& key) {
    archiver.SetErrorAction(TErrorAction::eaContinue);
    archiver.SetRestoreAction(TRestoreAction::raOverwrite);
    archiver.SetOptions(archiver.Options() + TOption::oMaintainFileDirectory +
                        TOption::oShowEmptyFolders);
    archiver.OnRequestCryptKey = [key](TArchiverRoot&, std::string& k) { k = key; };
    archiver.OnEnterCryptKey = [key](TArchiverRoot&, std::string& k) { k = key; };
    // As zyk does: a key that costs more than new archives is refused, not
    // derived for minutes on a header's word.
    archiver.SetAskKdfCost(false);
}

// The views point into data and must not outlive it. There is always at least one segment, which
// is empty for empty input.
std::vector<std::string_view> SplitSegments(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string_view> segments;
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    // Keeps one place for the remainder: with a limit of 8 at most seven pieces are cut off, and
    // further separators stay inside the last one.
    while (segments.size() + 1 < kMaxSegments) {
        const std::size_t at = rest.find(kSegmentSeparator);
        if (at == std::string_view::npos) break;
        segments.push_back(rest.substr(0, at));
        rest.remove_prefix(at + kSegmentSeparator.size());
    }
    segments.push_back(rest);
    return segments;
}
