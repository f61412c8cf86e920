#include "cli/Commands.h"

#include "cli/ExitCodes.h"
#include "cli/JsonOutput.h"
#include "cli/Listing.h"
#include "cli/MemberSelection.h"
#include "cli/Session.h"
#include "cli/StandardOutput.h"
#include "cli/TextOutput.h"
#include "cli/TypedPath.h"
#include "engine/Masks.h"
#include "engine/StoredNames.h"
#include "engine/TextFormat.h"
#include "platform/FileInfo.h"
#include "platform/FileStream.h"
#include "platform/Interrupt.h"
#include "platform/MemoryStream.h"
#include "platform/NativePath.h"
#include "platform/TempFiles.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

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

// A path as patterns see it: without "./" in front and "/" at the end.
std::string PathAsMember(std::string path) {
    path = WithoutTrailingSlash(std::move(path));
    while (path.starts_with("./") && path.size() > 2)
        path.erase(0, 2);
    return path;
}

// The paths that can be added, each read in its -C folder and, unless
// --paths says otherwise, stored as typed. What is removed from a typed path
// is told once for each part removed, as tar tells it, and is no failure: the
// name is the one extraction would give it anyway. The others are reported
// as failed, and those an --exclude pattern matches are left out.
std::vector<TAddItem> UsablePaths(TSession& session, const TMemberSelection& selection) {
    const TCliOptions& o = session.Options();
    std::vector<TAddItem> usable;
    std::set<std::string> removedParts;
    for (std::size_t i = 0; i < o.Operands.size(); ++i) {
        const std::string& typed = o.Operands[i];
        const std::string folder = i < o.PathFolders.size() ? o.PathFolders[i] : "";
        const std::string path =
            folder.empty() || typed.starts_with('/') ? typed : folder + "/" + typed;
        const TTypedPath asTyped = StoredPathAsTyped(typed);
        if (selection.Excluded(o.Paths ? PathAsMember(typed) : asTyped.Name)) continue;
        if (!FileExists(path)) {
            session.EntryFailed(path, std::string(session.Texts().NoSuchFile));
        } else if (SameFile(path, o.Archive)) {
            session.EntryFailed(path, std::string(session.Texts().NotAddedToItself));
        } else if (o.Paths) {
            usable.push_back({path, std::nullopt});
        } else {
            if (!asTyped.Removed.empty() && removedParts.insert(asTyped.Removed).second)
                session.Error(DisplayText(typed) + ": " +
                              Format(session.Texts().RemovingLeading, {asTyped.Removed}));
            usable.push_back({path, asTyped.Name});
        }
    }
    return usable;
}

// The settings of a self-extracting file are written when it is created, and
// never read back; given for any other archive they would be lost.
void CheckSfxOptions(const TCliOptions& o, bool creating, const TZykTexts& t) {
    if (o.Sfx == TSfxOptions{}) return;
    if (!IsExeFile(o.Archive)) throw EUsage(std::string(t.SfxNeedsExe));
    if (!creating) throw EUsage(o.Archive + ": " + std::string(t.SfxOnlyWhenCreated));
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
    CheckSfxOptions(session.Options(), creating, session.Texts());
    TMemberSelection selection(session.Options());
    const std::vector<TAddItem> paths = UsablePaths(session, selection);
    if (paths.empty()) return session.Finish();
    if (creating && !session.Options().Format &&
        session.Archiver().ArchiveFormat() != kWideVersion &&
        TArchiver::HoldsFileBeyondFormat1(paths)) {
        session.Archiver().SetArchiveFormat(kWideVersion);
        session.ArchiveError(std::string(session.Texts().WrittenInFormat2));
    }
    if (const int code = session.OpenArchive(false, true)) return code;
    // Encryption is chosen when an archive is created; files added to one
    // without it would be stored in the clear.
    if (session.Options().Encrypt && !creating && !session.NamedHeader().Has(afCrypted)) {
        session.ArchiveError(std::string(session.Texts().NotEncrypted));
        return kExitUsage;
    }
    if (creating)
        if (const int code = WriteSfxComments(session)) return code;
    TArchiver& a = session.Archiver();
    // Folders an exclusion matches are not walked at all.
    const TLocalHandler walking(
        a.OnSelectItem,
        [&](TCustomArchiver&, const std::string&, const std::string& storedName, bool,
            bool& accept) { accept = !selection.Excluded(MemberName(storedName)); });
    const TLocalHandler adding(a.OnAddFile, [&](TCustomArchiver&, TFileEntry& entry, bool& accept) {
        accept = selection.Takes(MemberName(entry.Name));
    });
    const TLocalHandler added(a.OnFileAdded, [&](TCustomArchiver&, const TFileEntry& entry) {
        session.Verbose(MemberName(entry.Name));
    });
    const int code = session.Run([&] { a.AddFiles(paths); });
    // A new archive that received nothing is not left behind, as zip does.
    if (creating && a.IsEmpty()) {
        a.DeleteArchive();
        session.ArchiveError(std::string(session.Texts().NothingAdded));
        return code != 0 ? code : kExitEntriesFailed;
    }
    if (code != 0) return code;
    return session.Finish();
}

// After an operation on the members that patterns chose: a MEMBER that
// matched nothing is an error that names it, as in tar.
int FinishChosen(TSession& session, const TMemberSelection& selection) {
    const std::vector<std::string> unmatched = selection.Unmatched();
    for (const std::string& pattern : unmatched)
        session.Error(DisplayText(pattern) + ": " + std::string(session.Texts().NotFound));
    const int finished = session.Finish();
    return unmatched.empty() ? finished : kExitFatal;
}

// A segment read alone is shown with the parts of files it holds.
void ShowParts(TListedEntries& entries) {
    for (TFileEntry& e : entries) {
        e.Size = e.SegmentSize;
        e.CompressedSize = e.SegmentCompressedSize;
    }
}

// The targets of the symbolic links among the entries, read from their data.
// An encrypted link keeps its target unless a key file was given: listing
// never asks for a key.
TLinkTargets LinkTargets(TSession& session, const TListedEntries& entries) {
    TLinkTargets targets;
    for (const TFileEntry& e : entries) {
        if (!S_ISLNK(UnixModeOf(e.Attributes))) continue;
        if (e.Has(efCrypted) && !session.Options().KeyFile) continue;
        TMemoryStream data;
        if (session.Run([&] {
                session.Archiver().ExtractEntryToStream(e.Segment, e.Offset, data);
            }) != kExitDone)
            continue;
        targets[e.Name].assign(data.Bytes().begin(), data.Bytes().end());
    }
    return targets;
}

int List(TSession& session) {
    TArchiver& a = session.Archiver();
    TMemberSelection selection(session.Options());
    TListedEntries entries;
    const TLocalHandler clearing(a.OnClearFileList, [&](TArchiverRoot&) { entries.clear(); });
    const TLocalHandler walking(a.OnEnumeration, [&](TCustomExtractor&, const TFileEntry& walked) {
        if (selection.Takes(MemberName(walked.Name))) entries.push_back(walked);
    });
    if (const int code = session.OpenArchive(true, false)) return code;
    const TCliOptions& o = session.Options();
    const TLinkTargets targets = LinkTargets(session, entries);
    // JSON gives the parts' sizes in fields of their own.
    if (o.SingleSegment && !o.Json) ShowParts(entries);
    if (o.Json)
        ListingJson(a.Header, entries, targets, Print);
    else if (o.Long || o.Verbose)
        ListingLong(entries, targets, Print);
    else
        ListingTable(entries, targets, session.Texts(), Print);
    return FinishChosen(session, selection);
}

int Test(TSession& session) {
    if (const int code = session.OpenArchive(true, false)) return code;
    TArchiver& a = session.Archiver();
    TMemberSelection selection(session.Options());
    int checked = 0;
    const TLocalHandler choosing(a.OnCheckFile,
                                 [&](TCustomExtractor&, const TFileEntry& entry, bool& accept) {
                                     accept = selection.Takes(MemberName(entry.Name));
                                     if (!accept) return;
                                     ++checked;
                                     session.Verbose(MemberName(entry.Name));
                                 });
    if (const int code = session.Run([&] { a.CheckIntegrity(); })) return code;
    const int result = FinishChosen(session, selection);
    // A segment read alone counts its own entries.
    const TArchiveInfo& counted =
        session.Options().SingleSegment ? a.Header.SegmentInfo : a.Header.ArchiveInfo;
    const int count = selection.Chooses() ? checked : counted.FileCount;
    if (result == kExitDone && !session.Quiet())
        Print(Format(session.Texts().NoErrors, {count}) + "\n");
    return result;
}

std::string ExtractFolder(const TCliOptions& options) {
    return WithoutTrailingSlash(
        std::filesystem::absolute(options.OutputDir.value_or(".")).lexically_normal().string());
}

int Extract(TSession& session) {
    if (const int code = session.OpenArchive(true, false)) return code;
    TArchiver& a = session.Archiver();
    const TCliOptions& o = session.Options();
    TMemberSelection selection(o);
    const TLocalHandler choosing(
        a.OnExtractFile, [&](TCustomExtractor&, const TFileEntry& entry, std::string&,
                             bool& accept) { accept = selection.Takes(MemberName(entry.Name)); });
    const TLocalHandler extracted(
        a.OnFileExtracted, [&](TCustomExtractor&, const TFileEntry& entry, const std::string&) {
            session.Verbose(MemberName(entry.Name));
        });
    if (o.ToStdout) {
        TStandardOutput output;
        if (const int code = session.Run([&] { a.ExtractFilesToStream(output); })) return code;
        return FinishChosen(session, selection);
    }
    // The engine makes the folder with the first entry that goes there, once
    // the key is known to be right.
    a.SetExtractPath(ExtractFolder(o));
    if (const int code = session.Run([&] { a.ExtractFiles(); })) return code;
    return FinishChosen(session, selection);
}

// Every MEMBER must match a file before anything is deleted: a mistyped one
// deletes nothing.
int Delete(TSession& session) {
    if (const int code = session.OpenArchive(true, true)) return code;
    TArchiver& a = session.Archiver();
    TMemberSelection selection(session.Options());
    int chosen = 0;
    {
        const TLocalHandler walking(a.OnEnumeration,
                                    [&](TCustomExtractor&, const TFileEntry& entry) {
                                        if (selection.Takes(MemberName(entry.Name))) ++chosen;
                                    });
        if (const int code = session.Run([&] { a.Enumerate(); })) return code;
    }
    if (!selection.Unmatched().empty() || chosen == 0) return FinishChosen(session, selection);
    const TLocalHandler choosing(a.OnDeleteFile,
                                 [&](TCustomArchiver&, const TFileEntry& entry, bool& accept) {
                                     accept = selection.Takes(MemberName(entry.Name));
                                     if (accept) session.Verbose(MemberName(entry.Name));
                                 });
    if (const int code = session.Run([&] { a.DeleteFiles(); })) return code;
    return FinishChosen(session, selection);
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
        session.ArchiveError(std::string(session.Texts().CommentOnlyWhenEmpty));
        return kExitArchiveUnusable;
    }
    if (const int code = session.Run([&] { a.SetArchiveComment(text.front()); })) return code;
    return session.Finish();
}

// The settings record of a self-extracting program, when it has ours.
std::optional<TTagInfo> SfxSettingsOf(TSession& session) {
    const std::string& program = session.Options().Archive;
    if (!IsExeFile(program)) return std::nullopt;
    TSFXGenerator& generator = session.Generator();
    generator.ReadSFXSizes(program);
    if (generator.TagInfoSize() != static_cast<std::int32_t>(TTagInfo::kSize)) return std::nullopt;
    std::ifstream in(program, std::ios::binary);
    std::array<std::uint8_t, TTagInfo::kSize> bytes{};
    in.seekg(generator.SFXCodeSize());
    if (!in.read(reinterpret_cast<char*>(bytes.data()), bytes.size())) return std::nullopt;
    return TTagInfo::Decode(bytes.data());
}

// The header of an archive encrypted as a whole in format 2, read without a
// key: only its format fields are plain. Nothing when a key was given or the
// archive is of another kind.
std::optional<TArchiveHeader> SealedHeaderOf(TSession& session) {
    if (session.Options().KeyFile) return std::nullopt;
    TArchiver& a = session.Archiver();
    a.SetFileName(session.Options().Archive);
    std::optional<TArchiveHeader> header = a.PeekHeader();
    if (!header || !SealsRecords(*header)) return std::nullopt;
    return header;
}

int Info(TSession& session) {
    if (const std::optional<TArchiveHeader> sealed = SealedHeaderOf(session)) {
        Print(HeaderInfo(session.Options().ShownArchive(), *sealed));
        return kExitDone;
    }
    if (const int code = session.OpenArchive(true, false)) return code;
    std::string text = HeaderInfo(session.Options().ShownArchive(), session.NamedHeader());
    if (const std::optional<TTagInfo> tag = SfxSettingsOf(session))
        text += SfxSettingsInfo(*tag, SfxOverwriteModeName(tag->OverwriteMode));
    Print(text);
    return kExitDone;
}

int Sfx(TSession& session) {
    const TCliOptions& o = session.Options();
    const std::string& archive = o.Archive;
    if (IsExeFile(archive)) {
        session.ArchiveError(std::string(session.Texts().AlreadySfx));
        return kExitFatal;
    }
    const std::string exe =
        o.OutputDir.value_or(std::filesystem::path(archive).replace_extension(".exe").string());
    if (FileExists(exe) && (!o.Force || SameFile(exe, archive))) {
        session.Error(DisplayText(exe) + ": " +
                      std::string(o.Force ? session.Texts().ExistsAlready
                                          : session.Texts().ExistsAlreadyForce));
        return kExitFatal;
    }
    if (const int code = session.OpenArchive(true, false)) return code;
    TArchiver& a = session.Archiver();
    // The copy carries the archive file's comment as it is: the stub shows
    // the comments it holds.
    session.Generator().TagInfo.CommentKind =
        SfxCommentKind(SplitSFXComment(session.NamedHeader().Comment));
    bool made = false;
    if (const int code = session.Run([&] { made = a.MakeSFX(exe); })) return code;
    if (!made && InterruptRequested()) {
        session.Error(std::string(session.Texts().Interrupted));
        return kExitAborted;
    }
    if (!made) {
        session.ArchiveError(Format(session.Texts().NotWritten, {DisplayText(exe)}));
        return kExitFatal;
    }
    if (!session.Quiet()) Print(Format(session.Texts().SfxWritten, {DisplayText(exe)}) + "\n");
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

int RunOnArchiveFile(const TCliOptions& options) {
    TSession session(options);
    // The archive is closed here rather than by the session's end, so that
    // what closing writes still has the key and its failures are reported.
    return session.Close(RunCommandOn(session));
}

// Copies what is left of one file to another, in blocks; 0 or the system's
// error.
int CopyFd(int from, int to) {
    std::vector<char> buffer(std::size_t{1} << 20);
    for (;;) {
        if (InterruptRequested()) return EINTR;
        const ssize_t n = ::read(from, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) return 0;
        for (ssize_t done = 0; done < n;) {
            const ssize_t w = ::write(to, buffer.data() + done, static_cast<std::size_t>(n - done));
            if (w < 0 && errno == EINTR) continue;
            if (w < 0) return errno;
            done += w;
        }
    }
}

// "-" as the archive. The engine reads and writes an archive where it can
// seek, so an archive from standard input is first copied into the
// process's private folder, and add builds its new archive there and sends
// it to standard output once it is complete.
int RunOnStandardStream(TCliOptions options) {
    const TZykTexts& texts = ZykTexts(options.Language);
    const bool writing = options.Command == TCommand::Add;
    if (::isatty(writing ? STDOUT_FILENO : STDIN_FILENO))
        throw EUsage(std::string(writing ? texts.OutputIsTerminal : texts.InputIsTerminal));
    const std::string& folder = ProcessTempDir();
    const std::string copy = folder + (writing ? "/standard-output.zyk" : "/standard-input.zyk");
    const auto failed = [&](int error) {
        std::remove(copy.c_str());
        if (InterruptRequested()) {
            std::fprintf(stderr, "zyk: %s\n", std::string(texts.Interrupted).c_str());
            return kExitAborted;
        }
        std::fprintf(stderr, "zyk: -: %s\n", std::strerror(error));
        return kExitArchiveUnusable;
    };
    if (folder.empty()) return failed(errno);
    if (writing) {
        // Nothing may reach standard output but the archive, which is one
        // file: a full disk is an error there, never a reason for a segment.
        options.ToStdout = true;
        options.NoSpanning = true;
    } else {
        const UniqueFd file = CreateExclusiveFile(copy);
        if (!file.IsValid()) return failed(errno);
        if (const int error = CopyFd(STDIN_FILENO, file.Get())) return failed(error);
    }
    options.ArchiveShownAs = "-";
    options.Archive = copy;
    int code = RunOnArchiveFile(options);
    if (writing && FileExists(copy) && code <= kExitEntriesFailed) {
        std::fflush(stdout);
        const UniqueFd file(::open(copy.c_str(), O_RDONLY | O_CLOEXEC));
        const int error = file.IsValid() ? CopyFd(file.Get(), STDOUT_FILENO) : errno;
        if (error != 0) {
            std::fprintf(stderr, "zyk: -: %s\n", std::strerror(error));
            code = kExitFatal;
        }
    }
    std::remove(copy.c_str());
    return code;
}

} // namespace

int RunCommand(const TCliOptions& options) {
    if (options.Archive == "-") return RunOnStandardStream(options);
    return RunOnArchiveFile(options);
}
