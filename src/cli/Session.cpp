#include "cli/Session.h"

#include "cli/ExitCodes.h"
#include "cli/TextOutput.h"
#include "engine/Exceptions.h"
#include "engine/Masks.h"
#include "engine/TextFormat.h"
#include "platform/FileInfo.h"
#include "platform/Interrupt.h"
#include "platform/KeyFile.h"
#include "platform/SecureMemory.h"

#include <algorithm>
#include <cstdio>

namespace {

// The key file's first line, straight into locked memory.
TSecureText KeyOfFile(const std::string& path, const TZykTexts& texts) {
    TSecureText key;
    switch (ReadKeyFile(path, key)) {
    case TKeyFileResult::Read:
        return key;
    case TKeyFileResult::Unreadable:
        throw EUsage(path + ": " + std::string(texts.KeyFileUnreadable));
    case TKeyFileResult::Empty:
        break;
    }
    throw EUsage(path + ": " + std::string(texts.KeyFileEmpty));
}

// add and an encrypted new archive take the key as a new key.
bool NeedsNewKey(const TCliOptions& o) {
    return o.Command == TCommand::Add || o.Encrypt;
}

bool WritesData(TCommand command) {
    return command == TCommand::Add || command == TCommand::Test || command == TCommand::Extract ||
           command == TCommand::Delete || command == TCommand::Sfx;
}

// A changed solid archive is written anew when it is closed, and encrypted
// only when the options say so.
bool LosesEncryption(const TArchiveHeader& header, TOptions options) {
    return header.Has(afSolid) && header.Has(afCrypted) && !options.Contains(TOption::oCrypt);
}

TProgressDisplay::TMode DisplayModeFor(const TCliOptions& o) {
    // Other commands print data on standard output; nothing may come between.
    if (!WritesData(o.Command)) return TProgressDisplay::TMode::Quiet;
    return TProgressDisplay::ModeFor(stderr, o.Quiet);
}

// What failed, with the option that would have let it through.
std::string FailureText(const std::exception& e, const TZykTexts& texts) {
    std::string text = DisplayText(e.what());
    if (dynamic_cast<const EArchiverKdfCost*>(&e) != nullptr)
        text += " (" + std::string(texts.KdfMaxAllowsMore) + ")";
    return text;
}

} // namespace

std::uint8_t SfxCommentKind(const TSFXCommentTexts& comments) {
    return static_cast<std::uint8_t>((comments.Before.empty() ? 0 : 1) |
                                     (comments.After.empty() ? 0 : 2));
}

TSession::TSession(const TCliOptions& options)
    : options_(options), texts_(ZykTexts(options.Language)), prompt_(texts_),
      // On standard error, as zstd and pv draw theirs: never into what is redirected.
      display_(DisplayModeFor(options), stderr, texts_.TimeLeft) {
    prompt_.BeforeAsking = [this] { display_.Clear(); };
    archiver_.SetSFXGenerator(&generator_);
    ApplyOptions();
    ConnectEvents();
    ConnectSegmentEvents();
    if (options_.KeyFile) {
        TSecureText key = KeyOfFile(*options_.KeyFile, texts_);
        // The lengths a new key may have depend on the archive's format,
        // known once it is open.
        keyLength_ = key.Size();
        archiver_.SetGivenKey(std::move(key));
    }
}

TSession::~TSession() = default;

void TSession::ApplyOptions() {
    const TCliOptions& o = options_;
    TArchiver& a = archiver_;
    a.SetLanguage(o.Language);
    TOptions set = a.Options();
    if (o.Encrypt) set.Include(TOption::oCrypt);
    if (o.EncryptFiles) set.Include(TOption::oEncryptFiles);
    if (o.NoCompress) set.Exclude(TOption::oCompress);
    if (o.NoRecurse) set.Exclude(TOption::oRecurseFolders);
    if (o.IncludeStartDir) set.Include(TOption::oIncludeStartingDirectory);
    if (o.NoEmptyFolders) set.Exclude(TOption::oStoreEmptyFolders);
    if (o.NoPaths) set.Exclude(TOption::oRestorePath);
    // list shows folders too, as the walk after opening finds them; the
    // listing keeps what it shows, so the engine keeps no directory beside it.
    if (o.Command == TCommand::List)
        set = set + TOption::oEnumerateAfterOpen + TOption::oShowEmptyFolders;
    if (o.Solid) set.Include(TOption::oCreateSolidArchives);
    if (o.NoSpanning) set.Include(TOption::oNoSpanning);
    if (o.SingleSegment) set.Include(TOption::oOpenSingleSegment);
    a.SetOptions(set);
    if (o.BlockSize) a.SetBlockSize(*o.BlockSize);
    // Format 1 encrypts with a key neither salted nor stretched: a new archive encrypted as
    // a whole is format 2 unless --format 1 asks for the old form; so is one given a codec.
    if (o.Format)
        a.SetArchiveFormat(*o.Format);
    else if (o.Encrypt || o.Codec)
        a.SetArchiveFormat(kWideVersion);
    if (o.Codec) a.SetCodec(*o.Codec);
    if (o.KdfMemory) a.SetKdfMemory(*o.KdfMemory);
    if (o.KdfTime) a.SetKdfTime(*o.KdfTime);
    if (o.KdfMax) a.SetKdfLimit(*o.KdfMax);
    // Nobody is asked whether a costly key may be made: --kdf-max says it.
    a.SetAskKdfCost(false);
    ApplySegmentOptions();
    ApplySfxOptions();
    if (o.Level) a.SetCompressionLevel(*o.Level);
    if (o.CodecLevel) a.SetCodecLevel(*o.CodecLevel);
    a.SetThreads(o.Threads);
    if (o.MemoryBudget) a.SetMemoryBudget(*o.MemoryBudget);
    if (o.Paths) a.SetPathStorage(*o.Paths);
    // As zip does: adding a name again replaces the stored entry.
    a.SetAddMode(o.AddMode.value_or(TAddMode::amAddAndReplace));
    if (o.Filter) a.SetFilter(*o.Filter);
    if (o.Overwrite) a.SetRestoreAction(*o.Overwrite);
    a.SetSamePermissions(o.SamePermissions);
    a.SetOutsideLinks(o.AbsoluteLinks);
    a.SetDereference(o.Dereference);
    // Scripts have nobody to ask: an entry that fails is reported and skipped.
    a.SetErrorAction(
        o.OnError.value_or(prompt_.HasTerminal() ? TErrorAction::eaAsk : TErrorAction::eaContinue));
}

void TSession::ApplySegmentOptions() {
    const TCliOptions& o = options_;
    if (o.Reserve) archiver_.ReserveSpace = *o.Reserve;
    if (!o.SplitSize) return;
    // The engine measures the least size in blocks, so it is checked after the block size.
    try {
        archiver_.SetMaxSegmentSize(*o.SplitSize);
    } catch (const EArchiver& e) {
        throw EUsage("--split " + std::to_string(*o.SplitSize) + ": " + e.what() + ": " +
                     Format(texts_.SplitTooSmall, {3LL * archiver_.BlockSizeFor(*o.SplitSize)}));
    }
}

void TSession::ApplySfxOptions() {
    const TSfxOptions& s = options_.Sfx;
    // The stub speaks the language of zyk unless told otherwise.
    generator_.SetLanguage(options_.Language);
    TTagInfo& tag = generator_.TagInfo;
    if (s.Language) tag.SFXLanguage = *s.Language;
    if (s.Caption) tag.Caption = *s.Caption;
    if (s.DefaultPath) tag.DefaultPath = *s.DefaultPath;
    if (s.CommandLine) tag.CommandLine = *s.CommandLine;
    if (s.OverwriteMode) tag.OverwriteMode = *s.OverwriteMode;
    // Without a command there is nothing to run after extracting.
    tag.ExecuteFile = !tag.CommandLine.empty();
    tag.UserAllowNotRun = !s.NoRunChoice;
    tag.UserChooseFiles = !s.NoFileChoice;
    tag.UserChooseOverwrite = !s.NoOverwriteChoice;
    tag.CommentKind = SfxCommentKind({s.CommentBefore, s.CommentAfter});
}

void TSession::ConnectSegmentEvents() {
    // On a terminal the engine asks for a missing segment itself.
    if (prompt_.HasTerminal()) return;
    TArchiver& a = archiver_;
    a.OnLocateSegment = [this](TCustomExtractor&, int segment, std::string& fileName) {
        SegmentMissing(Format(texts_.Segment, {segment}), fileName);
    };
    a.OnLocateLastSegment = [this](TCustomExtractor&, std::string& fileName) {
        SegmentMissing(std::string(texts_.LastSegment), fileName);
    };
    a.OnInsertDisk = [this](TCustomExtractor& sender, int segment, std::string&) {
        SegmentMissing(Format(texts_.Segment, {segment}), sender.FileName());
    };
    a.OnInsertLastDisk = [this](TCustomExtractor& sender, std::string&) {
        SegmentMissing(std::string(texts_.LastSegment), sender.FileName());
    };
}

void TSession::SegmentMissing(const std::string& which, const std::string& fileName) {
    const std::string name = DisplayText(fileName);
    missingSegment_ = Format(FileExists(fileName) ? texts_.SegmentNotThat : texts_.SegmentNotThere,
                             {which, name});
    throw EAbort();
}

void TSession::ConnectEvents() {
    TArchiver& a = archiver_;
    a.OnFileProgress = [this](TArchiverRoot& sender, int percent) {
        if (InterruptRequested()) sender.RequestAbort();
        display_.Progress(percent);
    };
    a.OnShowTiming = [this](TArchiverRoot&, TDateTime elapsed, TDateTime remaining) {
        display_.Timing(elapsed, remaining);
    };
    // Without a bar the per-file status is not even formatted.
    if (display_.Mode() == TProgressDisplay::TMode::Bar)
        a.OnDisplayMessage = [this](TArchiverRoot&, const std::string& msg) {
            display_.Status(msg);
        };
    a.OnFinishOperation = [this](TArchiverRoot&) { display_.Clear(); };
    a.OnAcceptArchive = [this](TArchiverRoot& sender, const TArchiveHeader& header, bool& accept) {
        namedHeader_ = header;
        reopenEncrypted_ = changing_ && LosesEncryption(header, sender.Options());
        accept = !reopenEncrypted_;
    };
    a.OnFormatChanged = [this](TArchiverRoot&) {
        ArchiveError(
            "what is added comes to 2 GiB or more: written in format 2, which this and later "
            "versions of zyk read");
    };
    a.OnProblem = [this](TArchiverRoot&, const std::string& file, const std::string& reason) {
        EntryFailed(file, reason);
    };
    // What the engine tidied on its own is said, as a warning that changes no exit status.
    a.OnNotice = [this](TArchiverRoot&, const std::string& text) {
        if (!options_.Quiet) Error(DisplayLines(text));
    };
    a.OnError = [this](TArchiverRoot&, const std::exception& e, const TFileEntry& entry,
                       TErrorAction& action) {
        EntryFailed(MemberName(entry.Name), e.what());
        if (action == TErrorAction::eaAbort) stoppedAfterError_ = true;
    };
}

void TSession::Error(const std::string& text) {
    display_.Clear();
    std::fflush(stdout);
    std::fprintf(stderr, "zyk: %s\n", text.c_str());
    std::fflush(stderr);
}

void TSession::Verbose(const std::string& member) {
    if (!options_.Verbose || options_.Quiet) return;
    display_.Clear();
    // Standard output carries the data with --stdout.
    std::FILE* out = options_.ToStdout ? stderr : stdout;
    std::fputs((DisplayText(member) + "\n").c_str(), out);
    std::fflush(out);
}

void TSession::ArchiveError(const std::string& text) {
    // The engine names the copy of an archive from standard input as the file it reads.
    std::string shown = text;
    if (!options_.ArchiveShownAs.empty())
        for (std::size_t at = shown.find(options_.Archive); at != std::string::npos;
             at = shown.find(options_.Archive, at + options_.ArchiveShownAs.size()))
            shown.replace(at, options_.Archive.size(), options_.ArchiveShownAs);
    Error(DisplayText(options_.ShownArchive()) + ": " + shown);
}

void TSession::EntryFailed(const std::string& name, const std::string& text) {
    ++failed_;
    Error(DisplayText(name) + ": " + DisplayText(text));
}

int TSession::OpenArchive(bool mustExist, bool forChange) {
    const std::string& path = options_.Archive;
    if (IsDirectory(path)) {
        ArchiveError(std::string(texts_.IsFolder));
        return kExitArchiveUnusable;
    }
    if (mustExist && !FileExists(path)) {
        ArchiveError(std::string(texts_.NoSuchArchive));
        return kExitArchiveUnusable;
    }
    const bool existed = FileExists(path);
    changing_ = forChange;
    // Commands that only read share the archive with other readers and never write to it.
    archiver_.SetReadAccessOnly(!forChange);
    try {
        archiver_.SetFileName(path);
        OpenKeepingEncryption();
        CheckNewKeyLength();
    } catch (const EAbort&) {
        return Aborted();
    } catch (const EArchiverKeyLength& e) {
        // Refused before anything is added: an archive made for it goes again.
        if (!existed && archiver_.Active()) archiver_.DeleteArchive();
        throw EUsage(*options_.KeyFile + ": " + e.what());
    } catch (const std::exception& e) {
        ArchiveError(FailureText(e, texts_));
        return kExitArchiveUnusable;
    }
    if (forChange && (archiver_.ReadOnly() || archiver_.Header.Has(afReadOnly))) {
        ArchiveError(archiver_.Messages().ArchiveIsReadOnly);
        return kExitArchiveUnusable;
    }
    SayWhenAddedInTheClear();
    return kExitDone;
}

// A key file too short or too long for the archive's cipher is refused before
// anything is added: the key would otherwise fail every file.
void TSession::CheckNewKeyLength() {
    if (!options_.KeyFile || !NeedsNewKey(options_)) return;
    const std::string problem = archiver_.KeyLengthProblem(keyLength_);
    if (!problem.empty()) throw EArchiverKeyLength(problem);
}

void TSession::SayWhenAddedInTheClear() {
    const TCliOptions& o = options_;
    const TArchiveHeader& h = archiver_.Header;
    // A key given for an archive whose files are encrypted one by one: the
    // user may well think that what is added is encrypted too.
    if (o.Command != TCommand::Add || !o.KeyFile || o.EncryptFiles || h.Has(afCrypted) ||
        !h.Wide() || h.Keys.Cipher == kCipherNone)
        return;
    ArchiveError(std::string(texts_.AddedInTheClear));
}

// An encrypted solid archive that is to change is refused at first sight,
// before anything is unpacked, and opened again to be written back encrypted.
void TSession::OpenKeepingEncryption() {
    try {
        archiver_.Open();
        return;
    } catch (const EArchiver&) {
        if (!reopenEncrypted_) throw;
    }
    archiver_.SetOptions(archiver_.Options() + TOption::oCrypt);
    archiver_.Open();
}

int TSession::Run(const std::function<void()>& operation) {
    try {
        operation();
    } catch (const EAbort&) {
        return Aborted();
    } catch (const std::exception& e) {
        ArchiveError(FailureText(e, texts_));
        // Changes the archive refuses as a whole.
        return dynamic_cast<const EArchiverRefused*>(&e) != nullptr ? kExitArchiveUnusable
                                                                    : kExitFatal;
    }
    return kExitDone;
}

int TSession::Aborted() {
    if (!missingSegment_.empty()) {
        ArchiveError(missingSegment_);
        return kExitArchiveUnusable;
    }
    if (!prompt_.Unanswered().empty()) {
        Error(DisplayText(prompt_.Unanswered()));
        return kExitUnanswered;
    }
    if (InterruptRequested()) {
        Error(std::string(texts_.Interrupted));
        return kExitAborted;
    }
    if (stoppedAfterError_ || prompt_.StoppedAfterError()) {
        Error(std::string(texts_.StoppedAfterError));
        return kExitFatal;
    }
    Error(std::string(texts_.Cancelled));
    return kExitUnanswered;
}

int TSession::Close(int code) {
    const int closing = Run([this] { archiver_.Close(); });
    return code == kExitDone ? closing : code;
}

int TSession::Finish() {
    if (failed_ == 0) return kExitDone;
    Error(Format(failed_ == 1 ? texts_.EntryFailed : texts_.EntriesFailed, {failed_}));
    return kExitEntriesFailed;
}
