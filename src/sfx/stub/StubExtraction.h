#pragma once

#include "engine/ArchiveTypes.h"
#include "platform/SecureMemory.h"
#include "sfx/stub/OwnFile.h"

#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

// How to extract, as the settings record and the user decided.
struct TExtractionRequest {
    std::string Folder;
    TRestoreAction Restore = TRestoreAction::raAsk;
    // Entries whose name or file name matches one of these; all when empty.
    std::vector<std::string> Masks;
    // On a failing entry, ask whether to go on; otherwise report it and go on.
    bool AskOnError = true;
};

struct TExtractionResult {
    int Extracted = 0;
    int Failed = 0;
    // The native paths of the files this run wrote.
    std::set<std::string> Written;
};

// The overwrite mode of the record's index (0 Ask ... 5 existing and newer);
// an index out of range asks.
TRestoreAction RestoreActionOf(int overwriteMode);

// The archive behind the settings record, read from the stub's own file and
// never written.
class TSelfArchive {
public:
    TSelfArchive(const TOwnFile& own, TLanguage language);
    ~TSelfArchive();
    TSelfArchive(const TSelfArchive&) = delete;
    TSelfArchive& operator=(const TSelfArchive&) = delete;

    // Raises an Exception when the archive cannot be used. An archive
    // encrypted as a whole needs its key to be opened: the archive takes
    // `key` over (a key file; it is left empty) for every entry, or asks on
    // the terminal when it is empty.
    void Open(TSecureText& key);
    // The archive comment as stored (it carries the comments to show).
    const std::string& Comment() const { return comment_; }
    // Extracts; names of extracted entries go to out, failures to err. Raises
    // EAbort when the user cancels or presses Ctrl+C.
    TExtractionResult Extract(const TExtractionRequest& request, std::ostream& out,
                              std::ostream& err);

private:
    class TStubArchiver;
    std::unique_ptr<TStubArchiver> archiver_;
    std::string comment_;
};
