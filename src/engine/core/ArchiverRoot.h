#pragma once

#include "cipher/ArchiveKey.h"
#include "engine/ArchiveTypes.h"
#include "engine/FileObject.h"
#include "engine/Messages.h"
#include "engine/Prompt.h"
#include "engine/codec/BlockTransform.h"
#include "engine/crypto/DirectoryTag.h"
#include "engine/crypto/KeyRing.h"
#include "engine/format/ArchiveNames.h"
#include "engine/format/ArchiveRecords.h"
#include "platform/FileLock.h"
#include "platform/FileStream.h"
#include "platform/SealedTempFile.h"
#include "platform/SourceFile.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TArchiverRoot;
class TCustomSFXGenerator;

using TNotifyEvent = std::function<void(TArchiverRoot& sender)>;
using TMessageEvent = std::function<void(TArchiverRoot& sender, const std::string& msg)>;
using TProgressEvent = std::function<void(TArchiverRoot& sender, int percent)>;
using TErrorEvent = std::function<void(TArchiverRoot& sender, const std::exception& e,
                                       const TFileEntry& fileEntry, TErrorAction& errorAction)>;
using TAcceptArchiveEvent =
    std::function<void(TArchiverRoot& sender, const TArchiveHeader& header, bool& accept)>;
using TWriteUserDataEvent = std::function<void(TArchiverRoot& sender, TUserData& userData)>;
using TCryptKeyEvent = std::function<void(TArchiverRoot& sender, std::string& key)>;
using TGetSignatureEvent = std::function<void(TArchiverRoot& sender, std::int32_t& signature)>;
// A file the operation could not handle as asked (unreadable, skipped, renamed,
// changed while read): reported with the system's reason while the rest goes on.
using TProblemEvent =
    std::function<void(TArchiverRoot& sender, const std::string& file, const std::string& reason)>;
using TShowTimingEvent =
    std::function<void(TArchiverRoot& sender, TDateTime elapsedTime, TDateTime remainingTime)>;

// How an archive file is opened.
enum class TOpenMode {
    omCreate,            // create or truncate
    omCreateNew,         // create a file that must not exist yet (temporary files)
    omReadShared,        // read only, others may read
    omReadExclusive,     // read only, without sharing
    omReadWriteExclusive // read and write, without sharing
};

// The base of the archive component: the archive file, the header of the open
// segment, options, events, the directory of entries, the open and close
// cycle, record input and output, file services and the operation bracket with
// progress, timing, abort, keys and error decisions.
class TArchiverRoot {
public:
    TArchiverRoot();
    virtual ~TArchiverRoot();
    TArchiverRoot(const TArchiverRoot&) = delete;
    TArchiverRoot& operator=(const TArchiverRoot&) = delete;

    // ---- Properties
    std::int32_t BlockSize() const { return BlockSizeFor(maxSegmentSize_); }
    // The block size a new archive takes with segments of at most
    // maxSegmentSize bytes (0: none). Until set, that of its format: format
    // 2's larger blocks compress better and still give a file's blocks to
    // several threads; segments that cannot hold three of them keep format 1's.
    std::int32_t BlockSizeFor(std::int32_t maxSegmentSize) const {
        if (blockSize_ > 0) return blockSize_;
        const bool roomy = maxSegmentSize == 0 || maxSegmentSize / 3 >= kWideDefaultBlockSize;
        return IsWide(archiveFormat_) && roomy ? kWideDefaultBlockSize : kDefaultBlockSize;
    }
    void SetBlockSize(std::int32_t value); // below 1024 or above kMaxBlockSize: ignored
    TErrorAction ErrorAction() const { return errorAction_; }
    void SetErrorAction(TErrorAction value) { errorAction_ = value; }
    const std::string& FileName() const { return fileName_; }
    void SetFileName(const std::string& value);
    const std::string& Filter() const { return filter_; }
    void SetFilter(const std::string& value) { filter_ = value; }
    TLanguage Language() const { return messages_->Language(); }
    void SetLanguage(TLanguage value) { messages_->SetLanguage(value); }
    TMessages& Messages() { return *messages_; }
    void SetMessages(TMessages& source) { messages_->Assign(source); }
    TOptions Options() const { return options_; }
    void SetOptions(TOptions value) { options_ = value; }
    // The format of archives created from now on: 1 (the default, 32-bit
    // sizes, Blowfish) or 2 (64-bit sizes, XChaCha20-Poly1305 with an
    // Argon2id key). Other values are ignored. A new archive that receives a
    // file of 2 GiB or more becomes format 2 by itself.
    int ArchiveFormat() const { return archiveFormat_; }
    void SetArchiveFormat(int value) {
        if (value == kArchiveVersion || value == kWideVersion) archiveFormat_ = value;
    }
    // Argon2id cost of the key of new format-2 archives: memory in KiB (8 MiB
    // to 1 GiB) and passes (1 to 100); other values are ignored.
    std::uint32_t KdfMemory() const { return kdfMemory_; }
    void SetKdfMemory(std::uint32_t kib);
    std::uint32_t KdfTime() const { return kdfTime_; }
    void SetKdfTime(std::uint32_t passes);
    // The most Argon2id memory (KiB) an archive's key may take without a
    // question, with any passes a writer uses (up to 100). 0 (the default):
    // what new archives take, KdfMemory, with memory x passes up to KdfMemory
    // x KdfTime (2 passes at least), so that a key costs no more time than
    // ours. Beyond, the key is made only when the user says yes, or, with
    // AskKdfCost false, refused (EArchiverKdfCost).
    std::uint32_t KdfLimit() const { return kdfLimit_; }
    void SetKdfLimit(std::uint32_t kib); // 8 MiB to 1 GiB, or 0; others are ignored
    bool AskKdfCost() const { return askKdfCost_; }
    void SetAskKdfCost(bool value) { askKdfCost_ = value; }

    // The header of the open segment.
    TArchiveHeader Header;

    // Opens archives for reading only: readers share the archive's lock with
    // each other, and nothing is ever written to the archive.
    bool ReadAccessOnly() const { return readAccessOnly_; }
    void SetReadAccessOnly(bool value) { readAccessOnly_ = value; }
    // How long an open waits for another program's lock on the archive before
    // it fails with ArchiveInUse, in milliseconds.
    int LockWait() const { return lockWait_; }
    void SetLockWait(int milliseconds) { lockWait_ = milliseconds; }
    // False for a program that keeps an archive open while it shows it: the lock
    // is then held only while an operation runs, so that other programs may use
    // the archive meanwhile, and an archive they changed is read again before
    // the next operation.
    bool LockBetweenOperations() const { return lockBetweenOperations_; }
    void SetLockBetweenOperations(bool value) { lockBetweenOperations_ = value; }

    bool Active() const { return active_; }
    bool ReadOnly() const { return readOnly_; }
    TOperation Operation() const { return operation_; }
    const TFileEntry& CurrentEntry() const { return currentEntry_; }
    std::int64_t ArchiveStart() const { return archiveStart_; }

    // A key given once for the component's life (a key file): every question
    // for a key is answered with it, before the key events, without asking and
    // without a copy. Takes the bytes; `key` is left empty. An empty key
    // takes the given one back.
    void SetGivenKey(TSecureText&& key);
    // The lengths a new key may have for the archive's format, in bytes: the
    // one rule every front end asks. Format 1 (Blowfish) takes GetMinKeyLength
    // to kMaxKeyLength, format 2 any length.
    std::size_t MinNewKeyLength();
    std::size_t MaxKeyLength() const;
    // Why a new key of this length cannot be used; empty when it can.
    std::string KeyLengthProblem(std::size_t length);

    // ---- Events
    TProgressEvent OnFileProgress;
    TNotifyEvent OnStartOperation;
    TNotifyEvent OnFinishOperation;
    TErrorEvent OnError;
    TAcceptArchiveEvent OnAcceptArchive;
    TWriteUserDataEvent OnWriteUserData;
    TCryptKeyEvent OnEnterCryptKey;
    TCryptKeyEvent OnRequestCryptKey;
    TNotifyEvent OnBeforeOpen;
    TNotifyEvent OnAfterOpen;
    TNotifyEvent OnBeforeClose;
    TNotifyEvent OnAfterClose;
    TGetSignatureEvent OnGetSignature;
    TNotifyEvent OnAfterHeaderUpdate;
    TMessageEvent OnShowComment;
    TShowTimingEvent OnShowTiming;
    TMessageEvent OnDisplayMessage;
    TNotifyEvent OnClearFileList;
    TMessageEvent OnAddToLog;
    TProblemEvent OnProblem;
    // Something the component did on its own that the user should know of (a working file
    // of a stopped run removed): also shown and logged. Not a failure.
    TMessageEvent OnNotice;

    // ---- Public operations; each does nothing while the component is busy.
    void Open();
    void Close();
    bool ResetArchive();
    bool DeleteArchive();
    bool RenameArchive(const std::string& newName);
    int FileCount() const { return static_cast<int>(files_.size()); }
    TFileObject& FileEntries(int index) { return *files_.at(static_cast<std::size_t>(index)); }
    bool IsSegmented() const;
    // While a solid archive is open, FileName names its unpacked inner archive: these tell
    // so and name the solid archive itself.
    bool ReadAsSolid() const { return solid_; }
    const std::string& SolidFileName() const { return savedFileName_; }
    bool IsEmpty() const;

    // ---- Operation control
    bool IsBusy() const { return depth_ > 0; }
    // Operations running, the outermost included.
    int OperationDepth() const { return depth_; }
    // Problems reported since the outermost operation started; a caller ends with a
    // failure status when this is not zero.
    int ProblemCount() const { return problems_; }
    bool CheckBusy();
    void RequestAbort();
    bool CanAbort() const;
    TDateTime GetElapsedTime() const;

    static constexpr std::int32_t kMinBlockSize = 1024;
    // Larger blocks would let a damaged header ask for huge buffers.
    static constexpr std::int32_t kMaxBlockSize = 64 * 1024 * 1024;
    static constexpr std::int32_t kDefaultBlockSize = 64 * 1024;
    // Format 2: zstd packs a little tighter with larger blocks; 256 KiB keeps the
    // blocks in work and the codecs' windows small and the files of one block few.
    static constexpr std::int32_t kWideDefaultBlockSize = 256 * 1024;
    static constexpr int kMaxKeyLength = 65;

protected:
    enum class TState {
        sWritingFile,
        sExtractingFile,
        sSkippingFile,
        sChangingSegment,
        sOpening,
        sClosing,
        sUncompressingSolid,
        sCompressingSolid,
        sEnumeratingAfterOpen,
        sDestroying,
    };
    // Sets a state flag for the lifetime of the guard.
    class TStateGuard {
    public:
        TStateGuard(TArchiverRoot& owner, TState state);
        ~TStateGuard();
        TStateGuard(const TStateGuard&) = delete;
        TStateGuard& operator=(const TStateGuard&) = delete;

    private:
        TArchiverRoot& owner_;
        TState state_;
    };
    bool InState(TState s) const { return state_.Contains(s); }
    void SetState(TState s, bool on) { state_.Set(s, on); }

    // Closes the archive from a destructor: every level's destructor calls it,
    // since only the most derived one still reaches every level's close steps.
    void CloseOnDestroy() noexcept;

    // Replaces the message set with one of a derived level (constructors).
    void ReplaceMessages(std::unique_ptr<TMessages> messages);

    // ---- Virtual steps
    virtual std::int32_t GetSignature();
    virtual std::int32_t GetHeaderSize();
    virtual void WriteHeader();
    virtual bool ReadHeader(TArchiveHeader& header);
    virtual void StartOperation();
    virtual void FinishOperation();
    virtual void EnterCryptKey();
    virtual void RequestCryptKey();
    virtual int GetMinKeyLength();
    virtual std::int32_t BlockBufferSize();
    virtual std::string GetSegmentName(int segment);
    virtual void BeforeOpen();
    virtual void AfterOpen();
    virtual void BeforeClose();
    virtual void AfterClose();
    virtual void AfterHeaderUpdate();
    virtual void ComputeTotals() {}
    virtual void CreateArchive();
    virtual TOpenMode GetOpenMode();
    virtual bool NeedNewSegment(std::int64_t bytes);
    virtual bool CheckNextSegment() { return false; }
    virtual bool SelectFolder(std::string& folder);
    virtual bool SelectFile(const std::string& title, std::string& fileName);
    virtual int ShowMessageBox(const std::string& msg, TMsgKind kind, TMsgButtons buttons);
    virtual bool QueryString(const std::string& caption, const std::string& prompt,
                             std::string& value);
    virtual bool QueryPassword(const std::string& caption, const std::string& prompt,
                               std::string& value);
    // A key, typed straight into locked memory.
    virtual bool QueryKey(const std::string& caption, const std::string& prompt, TSecureText& key);
    virtual void DetectArchiveStart(const std::string& fileName);
    virtual void OpenSolidArchive() {}
    // The archive was changed by another program since the last operation.
    virtual void RereadArchive();
    virtual void CloseSolidArchive() {}

    // ---- Format-2 keys (ArchiveKeys.cpp)
    // Cipher, Kdf and costs a reader takes at all (also with Cipher 0).
    static bool KeySettingsInRange(const TKeySettings& keys);
    // Whether the key of these settings may be made without asking.
    bool KdfCostAllowed(const TKeySettings& keys) const;
    // Every segment of an archive carries the same salt and costs, the same
    // codec, and the same check value once it has one; else the archive is
    // damaged.
    void CheckSegmentKeySettings();
    // A format-2 header with afCodec names a codec this version reads.
    void CheckCodec();
    // Raises EArchiverBadCRC when the check value says the directory was tagged
    // and the header says it is not.
    void CheckTagNotTakenAway(const TArchiveKey& key);
    // Asks (or refuses, see AskKdfCost) before a costly key is made.
    void ConfirmKdfCost(const TKeySettings& keys);
    // Fresh key settings for a format-2 header: a random salt and this
    // component's Argon2id costs; no cipher until an entry is encrypted.
    void NewKeySettings();
    // The key that seals the blocks of this format-2 archive, made from the
    // key text (asked for when there is none) and the header's settings the
    // first time; nullptr for format 1. Raises EArchiver when it cannot be made.
    const TArchiveKey* SealingKey();
    // Whether the key text is the archive's, by the header's key check value;
    // true when the header has none yet.
    bool KeyMatchesCheck();
    // The sealed key goes with the key text.
    void ForgetSealingKey() noexcept { keyRing_.ForgetDerived(); }
    // The key that seals the records and header of an archive encrypted as a
    // whole; raises EArchiver when there is no key text (never a key made of
    // nothing).
    const TArchiveKey& RecordKey();
    // Asks for the key of an archive encrypted as a whole, checks it by the
    // header's check value (three tries for a person, one for a key file) and
    // opens the header's seal. Before any record is read.
    void OpenSealedHeader();
    // Asks for the key until it passes the header's check value: three tries
    // for a person, one for a key file. Raises EArchiverWrongKey, or EArchiver
    // when nobody gives a key.
    void RequireArchiveKey();

    // ---- The directory tag of format 2 with entries encrypted one by one (ArchiveKeys.cpp)
    // The records of a format-2 archive not sealed as a whole are kept for its tag.
    bool KeepsDirectory() const { return Header.Wide() && !Header.Has(afCrypted); }
    // The key of a tagged directory: asked for and checked when not known yet.
    const TArchiveKey& DirectoryKey();
    // The directory of the open segment, walked from its records the first
    // time; the tag its header holds on disk is checked then. Raises
    // EArchiverBadCRC when the records are not those the key wrote.
    TDirectoryTag& SegmentDirectory();
    // Readers: checks the open segment's directory before its entries are
    // used; without a key only where the operation needs one anyway.
    void VerifyDirectory();
    // Writers: currentEntry_'s record at its Offset, and the header's tag.
    void NoteDirectoryRecord();
    void TagDirectory();

    // ---- Records and the archive file
    // The body of Open, also run inside operations that open the archive.
    void OpenArchive();
    void OpenStream();
    void CloseStream();
    void UnlockUntilNextOperation();
    void LockForOperation();
    std::unique_ptr<TFileStream> OpenFile(const std::string& name, TOpenMode mode);
    void CreateArchiveFile();
    // Takes the advisory lock on the archive file for as long as it is open:
    // exclusive for a writer, shared for a reader. Raises EArchiver
    // ArchiveInUse when another program keeps a conflicting one.
    void LockArchive(const std::string& name);
    // Whether the archive just created (written bytes long) is no longer as this
    // writer left it: another one changed or replaced it before this one had the lock.
    bool ChangedByAnother(std::int64_t written) const;
    // Removes the working files of the locked archive (and unpacked solid
    // archives) that processes which no longer run left behind, and says so.
    void RemoveLeftovers();
    bool CompleteRenaming(const TArchiveNameParts& parts, const std::string& name,
                          const std::vector<std::string>& leftovers);
    void ReadAndCheckHeader();
    bool ReadHeaderOfFile(const std::string& name, TArchiveHeader& header);
    void ReadEntry();
    void WriteEntry();
    // Writes currentEntry_'s record at the current position, which is its
    // Offset; sealed again (same size) when the archive seals its records.
    void WriteEntryAtOffset();
    std::int32_t GetEntrySize() const {
        return EntrySizeOf(currentEntry_, Header.Version, SealsRecords(Header), PadsSeals(Header));
    }
    void SplitFileName();
    std::int64_t GetArchiveStart() const;
    // Absolute file position of EndOffset of the open segment.
    std::int64_t EndPosition() const { return GetArchiveStart() + Header.EndOffset; }
    // The open segment's file ends before the EndOffset its header states
    // (EndOffset is then where the file ends): it is cut.
    bool EndsEarly() const { return declaredEnd_ > EndPosition(); }
    void CheckReadOnly();
    void DisplayMessage(const std::string& text);
    void AddToLog(const std::string& text);
    // Shown, logged and given to OnNotice.
    void Notice(const std::string& text);
    void ReportProblem(const std::string& file, const std::string& reason);
    void ClearFileList();
    void AddToDirectory(const TFileEntry& entry);
    void AllocBuffers();
    void FreeBuffers();
    // A job over the two buffers, for a block handled on the caller's thread.
    TBlockJob OwnBlockJob();
    // Raises EArchiverBadCRC: the archive's bytes are damaged.
    [[noreturn]] void RaiseDamaged();

    // ---- Services
    std::string BuildTempFileName();
    void OpenTempArchive();
    void CreateDirectories(const std::string& path);
    void CopyStream(TStream& source, TStream& dest, bool ignoreAbort);
    bool CopyFile(const std::string& source, const std::string& dest, bool ignoreAbort,
                  bool failIfExists);
    double GetFolderSize(const std::string& folder, const std::string& mask);
    bool DeleteDirectory(const std::string& folder);
    bool ClearDisk(const std::string& path);
    bool IsRemovableDrive(const std::string& path);

    // ---- Operation control
    void UpdateProgress();
    void ShowTiming();
    void PauseTiming();
    void ResumeTiming();
    void AdjustTotal();
    void CheckKey();
    // Runs a key event on a string that is wiped at once; the ring takes the key.
    void TakeKeyFromEvent(const TCryptKeyEvent& event);
    bool HandleError(const std::exception& e);
    bool AskContinue(const std::exception& e);
    // Runs body between StartOperation and FinishOperation as `operation`.
    void RunOperation(TOperation operation, const std::function<void()>& body);

    // ---- State shared with the reading and writing levels
    std::unique_ptr<TStream> stream_;
    TFileEntry currentEntry_;
    std::string fileName_;
    TArchiveNameParts nameParts_;
    // File position of the entry record read last.
    std::int64_t recordPosition_ = 0;
    // Where the header of the open segment says its data ends (file position) when
    // the file ends before that; else 0.
    std::int64_t declaredEnd_ = 0;
    int lastSegmentBuilt_ = 1;
    std::int64_t archiveStart_ = 0;
    std::int32_t sfxSize_ = 0;
    bool active_ = false;
    bool readOnly_ = false;
    bool modified_ = false;
    bool checkDiskSpace_ = true;
    // The open archive is the inner archive of a solid one.
    bool solid_ = false;
    // The unnamed, enciphered file that holds the inner archive of a solid
    // one: its Path opens through it, never as a plain file.
    std::unique_ptr<TSealedTempFile> sealedFile_;
    bool createExclusive_ = false;
    bool readAccessOnly_ = false;
    int lockWait_ = 3000;
    bool lockBetweenOperations_ = true;
    bool rereading_ = false;
    // While unlocked between operations: the archive's file and how it was left.
    std::string unlockedPath_;
    TFileStamp unlockedStamp_;
    // Held from Open to Close on the file the archive was opened as.
    TFileLock lock_;
    // The key text and the keys made from it: nothing else holds them.
    TKeyRing keyRing_;
    TKeyRing givenKey_;
    // The key settings and the codec of the archive open, from the first header read.
    struct TArchiveKeySettings {
        std::int32_t ArchiveID = 0;
        bool Known = false;
        TKeySettings Keys;
        TCodec Codec = TCodec::cdDeflate;
        // A segment without a tag was read (or written), and one that says
        // every segment has one.
        bool Untagged = false;
        bool EveryTagged = false;
    };
    TArchiveKeySettings archiveKeys_;
    // The costly settings the user agreed to have a key made for.
    TKeySettings kdfCostAccepted_;
    TDirectoryTags directories_;
    // The key has decrypted a block of this archive.
    bool keyVerified_ = false;
    // How often a key is asked for before a wrong one ends the operation.
    static constexpr int kKeyTries = 3;
    TOperation operation_ = TOperation::opNone;
    double total_ = 0;
    double processed_ = 0;
    std::int32_t filesDone_ = 0;
    double archiveTotal_ = 0;
    bool continueForAll_ = false;
    // Milliseconds of work in this operation.
    std::int32_t elapsed_ = 0;
    std::vector<std::uint8_t> readBuffer_;
    std::vector<std::uint8_t> workBuffer_;
    TCustomSFXGenerator* sfxGenerator_ = nullptr;
    std::int32_t maxSegmentSize_ = 0;
    // Settings as they were when Open began.
    std::string savedFileName_;
    TOptions savedOptions_;
    std::int32_t savedMaxSegmentSize_ = 0;

    // Clears the answers that hold for one operation (StartOperation).
    virtual void ResetOperationAnswers() { continueForAll_ = false; }

private:
    std::unique_ptr<TMessages> messages_;
    std::int32_t blockSize_ = 0;
    int archiveFormat_ = kArchiveVersion;
    std::uint32_t kdfMemory_ = kDefaultKdfMemory;
    std::uint32_t kdfTime_ = kDefaultKdfTime;
    std::uint32_t kdfLimit_ = 0;
    bool askKdfCost_ = true;
    TErrorAction errorAction_ = TErrorAction::eaAsk;
    std::string filter_ = "*.*";
    TOptions options_{TOption::oStoreEmptyFolders, TOption::oCompress,
                      TOption::oEraseNewDisk,      TOption::oConfirmFileDeletion,
                      TOption::oRecurseFolders,    TOption::oRestorePath,
                      TOption::oSecureAccess,      TOption::oShowBusyMessage};
    TFlagSet<TState> state_;
    std::vector<std::unique_ptr<TFileObject>> files_;

    int depth_ = 0;
    int problems_ = 0;
    bool abortRequested_ = false;
    std::uint32_t resumeTick_ = 0;
    double rate_ = 0;
    TDateTime startTime_ = 0;
    TDateTime endTime_ = 0;

    friend class TStateGuard;
};
