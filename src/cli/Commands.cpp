#include "cli/Commands.h"

#include "cli/ExitCodes.h"
#include "cli/JsonOutput.h"
#include "cli/Listing.h"
#include "cli/Session.h"
#include "cli/TextOutput.h"
#include "engine/ArchiverMisc.h"
#include "engine/MatchMask.h"
#include "platform/FileInfo.h"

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

int Add(TSession& session) {
    const std::vector<std::string> paths = UsablePaths(session);
    if (paths.empty()) return session.Finish();
    if (const int code = session.OpenArchive(false, true)) return code;
    if (const int code = session.Run([&] { session.Archiver().AddFiles(paths); })) return code;
    return session.Finish();
}

int List(TSession& session) {
    if (const int code = session.OpenArchive(true, false)) return code;
    TArchiver& a = session.Archiver();
    std::vector<TFileEntry> entries;
    for (int i = 0; i < a.FileCount(); ++i)
        entries.push_back(a.FileEntries(i).FileEntry);
    Print(session.Options().Json ? ListingJson(a.Header, entries) : ListingTable(entries));
    return session.Finish();
}

int Test(TSession& session) {
    if (const int code = session.OpenArchive(true, false)) return code;
    TArchiver& a = session.Archiver();
    if (const int code = session.Run([&] { a.CheckIntegrity(); })) return code;
    const int result = session.Finish();
    if (result == kExitDone && !session.Quiet())
        Print("No errors: " + std::to_string(a.Header.ArchiveInfo.FileCount) +
              " entries checked.\n");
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
    const std::string folder = ExtractFolder(session.Options());
    // The engine creates folders below the destination only.
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        session.Error(DisplayText(folder) + ": " + error.message());
        return kExitEntriesFailed;
    }
    a.SetExtractPath(folder);
    const std::vector<std::string>& masks = session.Options().Operands;
    int chosen = 0;
    if (!masks.empty())
        a.OnExtractFile = [&](TCustomExtractor&, const TFileEntry& entry, std::string&,
                              bool& accept) {
            accept = MatchesAny(masks, entry);
            if (accept) ++chosen;
        };
    if (const int code = session.Run([&] { a.ExtractFiles(); })) return code;
    return FinishChosen(session, chosen);
}

int Delete(TSession& session) {
    if (const int code = session.OpenArchive(true, true)) return code;
    TArchiver& a = session.Archiver();
    const std::vector<std::string>& masks = session.Options().Operands;
    int chosen = 0;
    a.OnDeleteFile = [&](TCustomArchiver&, const TFileEntry& entry, bool& accept) {
        accept = MatchesAny(masks, entry);
        if (accept) ++chosen;
    };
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
    Print(HeaderInfo(session.Options().Archive, session.Archiver().Header));
    return kExitDone;
}

} // namespace

int RunCommand(const TCliOptions& options) {
    TSession session(options);
    switch (options.Command) {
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
    }
    return kExitUsage;
}
