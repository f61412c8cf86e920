#include "cli/Commands.h"

#include "cli/ExitCodes.h"
#include "cli/JsonOutput.h"
#include "cli/Listing.h"
#include "cli/Session.h"
#include "cli/TextOutput.h"
#include "engine/ArchiverMisc.h"
#include "engine/MatchMask.h"
#include "platform/FileInfo.h"
#include "platform/Interrupt.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Masks compare with the file-name part of a stored name, decoded the way the
// name is shown.
bool MatchesAny(const std::vector<std::string>& masks, const TFileEntry& entry) {
    const std::string name = StoredNameToUtf8(ExtractFileName(entry.Name));
    for (const std::string& mask : masks)
        if (MatchMask(mask, name)) return true;
    return false;
}

bool SameFile(const std::string& a, const std::string& b) {
    std::error_code ignored;
    return std::filesystem::equivalent(a, b, ignored);
}

// An event handler that uses a command's locals, set for the command's
// lifetime only: closing the archive after the command fires events too.
template <typename Handler>
class TLocalHandler {
public:
    template <typename F>
    TLocalHandler(Handler& slot, F&& handler) : slot_(slot) {
        slot_ = std::forward<F>(handler);
    }
    ~TLocalHandler() { slot_ = nullptr; }
    TLocalHandler(const TLocalHandler&) = delete;
    TLocalHandler& operator=(const TLocalHandler&) = delete;

private:
    Handler& slot_;
};

void Print(const std::string& text) {
    std::fputs(text.c_str(), stdout);
}

// The paths that can be added; the others are reported as failed.
std::vector<std::string> UsablePaths(TSession& session) {
    std::vector<std::string> usable;
    for (const std::string& path : session.Options().Operands) {
        if (!FileExists(path))
            session.EntryFailed(path, "no such file or folder");
        else if (SameFile(path, session.Options().Archive))
            session.EntryFailed(path, "the archive cannot be added to itself");
        else
            usable.push_back(path);
    }
    return usable;
}

// The settings of a self-extracting file are written when it is created, and
// never read back; given for any other archive they would be lost.
void CheckSfxOptions(const TCliOptions& o, bool creating) {
    if (o.Sfx == TSfxOptions{}) return;
    if (!IsExeFile(o.Archive))
        throw EUsage("the --sfx- settings need an ARCHIVE whose name ends in .exe");
    if (!creating)
        throw EUsage(o.Archive +
                     ": the --sfx- settings are written only when a self-extracting archive is "
                     "created (zyk sfx makes a new one from an archive)");
}

// The stub finds its comments in the archive comment, which a new archive
// still takes.
int WriteSfxComments(TSession& session) {
    const TSfxOptions& s = session.Options().Sfx;
    if (s.CommentBefore.empty() && s.CommentAfter.empty()) return kExitDone;
    return session.Run([&] {
        session.Archiver().SetArchiveComment(JoinSFXComment({s.CommentBefore, s.CommentAfter}));
    });
}

int Add(TSession& session) {
    const bool creating = !FileExists(session.Options().Archive);
    CheckSfxOptions(session.Options(), creating);
    const std::vector<std::string> paths = UsablePaths(session);
    if (paths.empty()) return session.Finish();
    if (const int code = session.OpenArchive(false, true)) return code;
    // Encryption is chosen when an archive is created; files added to one
    // without it would be stored in the clear.
    if (session.Options().Encrypt && !creating && !session.NamedHeader().Has(afCrypted)) {
        session.ArchiveError("is not encrypted, and --encrypt applies only when an archive is "
                             "created: nothing was added (--encrypt-files encrypts the files "
                             "added to it)");
        return kExitUsage;
    }
    if (creating)
        if (const int code = WriteSfxComments(session)) return code;
    const int code = session.Run([&] { session.Archiver().AddFiles(paths); });
    // A new archive that received nothing is not left behind, as zip does.
    if (creating && session.Archiver().IsEmpty()) {
        session.Archiver().DeleteArchive();
        session.ArchiveError("nothing was added, the new archive was removed");
        return code != 0 ? code : kExitEntriesFailed;
    }
    if (code != 0) return code;
    return session.Finish();
}

// A segment read alone is shown with the parts of files it holds.
std::vector<TFileEntry> PartsOf(std::vector<TFileEntry> entries) {
    for (TFileEntry& e : entries) {
        e.Size = e.SegmentSize;
        e.CompressedSize = e.SegmentCompressedSize;
    }
    return entries;
}

int List(TSession& session) {
    TArchiver& a = session.Archiver();
    // The first record of a file split over segments counts the packed bytes
    // of its first part only; the record of its last part, where the walk
    // over the entry ends, has those of all parts.
    std::vector<TFileEntry> entries;
    const TLocalHandler clearing(a.OnClearFileList, [&](TArchiverRoot&) { entries.clear(); });
    const TLocalHandler walking(
        a.OnEnumeration, [&](TCustomExtractor& sender, const TFileEntry& walked) {
            TFileEntry first = sender.FileEntries(sender.FileCount() - 1).FileEntry;
            first.CompressedSize = walked.CompressedSize;
            entries.push_back(first);
        });
    if (const int code = session.OpenArchive(true, false)) return code;
    const TCliOptions& o = session.Options();
    if (o.Json)
        Print(ListingJson(a.Header, entries));
    else
        Print(ListingTable(o.SingleSegment ? PartsOf(entries) : entries));
    return session.Finish();
}

int Test(TSession& session) {
    if (const int code = session.OpenArchive(true, false)) return code;
    TArchiver& a = session.Archiver();
    if (const int code = session.Run([&] { a.CheckIntegrity(); })) return code;
    const int result = session.Finish();
    // A segment read alone counts its own entries.
    const TArchiveInfo& counted =
        session.Options().SingleSegment ? a.Header.SegmentInfo : a.Header.ArchiveInfo;
    if (result == kExitDone && !session.Quiet())
        Print("No errors: " + std::to_string(counted.FileCount) + " entries checked.\n");
    return result;
}

// After an operation on the entries that masks chose: choosing none is a
// failure, so that a script notices a mask that matched nothing.
int FinishChosen(TSession& session, int chosen) {
    if (!session.Options().Operands.empty() && chosen == 0) {
        session.Error("no entry matches the masks given");
        return kExitEntriesFailed;
    }
    return session.Finish();
}

std::string ExtractFolder(const TCliOptions& options) {
    std::string folder =
        std::filesystem::absolute(options.OutputDir.value_or(".")).lexically_normal().string();
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

int Extract(TSession& session) {
    if (const int code = session.OpenArchive(true, false)) return code;
    TArchiver& a = session.Archiver();
    // The engine makes the folder with the first entry that goes there, once
    // the key is known to be right.
    a.SetExtractPath(ExtractFolder(session.Options()));
    const std::vector<std::string>& masks = session.Options().Operands;
    int chosen = 0;
    const TLocalHandler choosing(a.OnExtractFile, [&](TCustomExtractor&, const TFileEntry& entry,
                                                      std::string&, bool& accept) {
        accept = masks.empty() || MatchesAny(masks, entry);
        if (accept) ++chosen;
    });
    if (const int code = session.Run([&] { a.ExtractFiles(); })) return code;
    return FinishChosen(session, chosen);
}

int Delete(TSession& session) {
    if (const int code = session.OpenArchive(true, true)) return code;
    TArchiver& a = session.Archiver();
    const std::vector<std::string>& masks = session.Options().Operands;
    int chosen = 0;
    const TLocalHandler choosing(a.OnDeleteFile,
                                 [&](TCustomArchiver&, const TFileEntry& entry, bool& accept) {
                                     accept = MatchesAny(masks, entry);
                                     if (accept) ++chosen;
                                 });
    if (const int code = session.Run([&] { a.DeleteFiles(); })) return code;
    return FinishChosen(session, chosen);
}

int Comment(TSession& session) {
    const std::vector<std::string>& text = session.Options().Operands;
    const bool setting = !text.empty();
    if (const int code = session.OpenArchive(!setting, setting)) return code;
    TArchiver& a = session.Archiver();
    if (!setting) {
        if (!a.Header.Comment.empty()) Print(CommentText(a.Header.Comment) + "\n");
        return kExitDone;
    }
    if (!a.IsEmpty()) {
        session.ArchiveError("the comment can only be set on an archive without entries");
        return kExitArchiveUnusable;
    }
    if (const int code = session.Run([&] { a.SetArchiveComment(text.front()); })) return code;
    return session.Finish();
}

int Info(TSession& session) {
    if (const int code = session.OpenArchive(true, false)) return code;
    Print(HeaderInfo(session.Options().Archive, session.NamedHeader()));
    return kExitDone;
}

int Sfx(TSession& session) {
    const std::string& archive = session.Options().Archive;
    if (IsExeFile(archive)) {
        session.ArchiveError("is a self-extracting archive already");
        return kExitEntriesFailed;
    }
    if (const int code = session.OpenArchive(true, false)) return code;
    TArchiver& a = session.Archiver();
    // The copy carries the archive file's comment as it is: the stub shows
    // the comments it holds.
    session.Generator().TagInfo.CommentKind =
        SfxCommentKind(SplitSFXComment(session.NamedHeader().Comment));
    bool made = false;
    if (const int code = session.Run([&] { made = a.MakeSFX(); })) return code;
    const std::string exe = std::filesystem::path(archive).replace_extension(".exe").string();
    if (!made && InterruptRequested()) {
        session.Error("interrupted");
        return kExitAborted;
    }
    if (!made) {
        session.ArchiveError(DisplayText(exe) + " could not be written");
        return kExitEntriesFailed;
    }
    if (!session.Quiet()) Print("Self-extracting archive: " + DisplayText(exe) + "\n");
    return kExitDone;
}

int RunCommandOn(TSession& session) {
    switch (session.Options().Command) {
    case TCommand::Add:
        return Add(session);
    case TCommand::List:
        return List(session);
    case TCommand::Test:
        return Test(session);
    case TCommand::Extract:
        return Extract(session);
    case TCommand::Delete:
        return Delete(session);
    case TCommand::Comment:
        return Comment(session);
    case TCommand::Info:
        return Info(session);
    case TCommand::Sfx:
        return Sfx(session);
    }
    return kExitUsage;
}

} // namespace

int RunCommand(const TCliOptions& options) {
    TSession session(options);
    // The archive is closed here rather than by the session's end, so that
    // what closing writes still has the key and its failures are reported.
    return session.Close(RunCommandOn(session));
}
