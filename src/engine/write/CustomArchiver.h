#pragma once

#include "engine/read/CustomExtractor.h"
#include "engine/write/SmallFilePacker.h"
#include "engine/write/TreeEstimate.h"
#include "platform/SourceFile.h"
#include "platform/UniqueFd.h"

#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

class TCustomArchiver;
class TOpenFolder;

// An item of AddFiles: the native path to read and, when given, the name it is
// stored under ("/" between folders; a folder's content goes below it, "" at
// the top) whatever PathStorage says, as tar stores what was typed.
struct TAddItem {
    std::string Path;
    std::optional<std::string> StoredAs;
};

using TAddFileEvent =
    std::function<void(TCustomArchiver& sender, TFileEntry& fileEntry, bool& accept)>;
using TDeleteFileEvent =
    std::function<void(TCustomArchiver& sender, const TFileEntry& fileEntry, bool& accept)>;
using TDeleteFileByIndexEvent =
    std::function<void(TCustomArchiver& sender, int index, bool& accept)>;
using TNeedNewDiskEvent =
    std::function<void(TCustomArchiver& sender, int segment, std::string& drive)>;
using TNeedNewFolderEvent =
    std::function<void(TCustomArchiver& sender, int segment, std::string& path)>;
using TClearDiskEvent = std::function<void(TCustomArchiver& sender, const std::string& drive)>;
// path: native; storedName: what the item would be stored as (a folder as
// "name\."); accept preset true, false leaves the item out, a folder with
// everything below it.
using TSelectItemEvent =
    std::function<void(TCustomArchiver& sender, const std::string& path,
                       const std::string& storedName, bool folder, bool& accept)>;
using TWriteSFXCodeEvent = std::function<void(TCustomArchiver& sender, TStream& stream)>;
using TFileAddedEvent = std::function<void(TCustomArchiver& sender, const TFileEntry& fileEntry)>;
// destSize: in, the capacity of destBlock; out, the bytes produced.
using TCompressBlockEvent = std::function<bool(TCustomArchiver& sender, std::uint8_t* destBlock,
                                               std::int32_t& destSize, const std::uint8_t* srcBlock,
                                               std::int32_t srcSize, TCompressionLevel level)>;
using TCryptBlockEvent =
    std::function<void(TCustomArchiver& sender, std::uint8_t* destBlock,
                       const std::uint8_t* srcBlock, std::int32_t& destSize, std::int32_t srcSize)>;

// Self-extracting files are programs: they get the execute bits the process
// would give a new program.
void MakeRunnable(const std::string& fileName);

// The writing level: creating archives and appending entries.
class TCustomArchiver : public TCustomExtractor {
public:
    TCustomArchiver();
    ~TCustomArchiver() override;

    TAddMode AddMode() const { return addMode_; }
    // What adding a name that is stored already does: amAdd stores a second
    // entry of that name; amAddAndReplace replaces the stored entry; amUpdate
    // adds a file only when it is new or newer than its stored copy, and
    // replaces that; amFreshen only replaces stored entries by newer files.
    // The entries replaced go in one rebuild at the end of the add (as
    // DeleteFiles does); a segmented archive keeps them, and each file that
    // would replace one is reported as a problem and left out.
    void SetAddMode(TAddMode value) { addMode_ = value; }
    TCompressionLevel CompressionLevel() const { return compressionLevel_; }
    void SetCompressionLevel(TCompressionLevel value) { compressionLevel_ = value; }
    // The codec of a new format-2 archive (zstd unless set); format 1 and an
    // archive added to keep theirs.
    TCodec Codec() const { return codec_; }
    void SetCodec(TCodec value) { codec_ = value; }
    // A level in the archive's codec's own numbers, from 1 (above the codec's
    // highest: its highest); 0, the default, takes the one CompressionLevel names.
    int CodecLevel() const { return codecLevel_; }
    void SetCodecLevel(int value) {
        if (value >= 0) codecLevel_ = value;
    }
    std::int32_t MaxSegmentSize() const { return maxSegmentSize_; }
    // Above 0 and below 3 block sizes: EArchiver MaxSegmentSizeTooSmall, old value kept.
    void SetMaxSegmentSize(std::int32_t value);
    std::int32_t MinFreeSpace() const { return minFreeSpace_; }
    void SetMinFreeSpace(std::int32_t value) { minFreeSpace_ = value; }
    TPathStorage PathStorage() const { return pathStorage_; }
    void SetPathStorage(TPathStorage value) { pathStorage_ = value; }
    // Symbolic links met in a folder are stored as what they lead to, not as links.
    bool Dereference() const { return dereference_; }
    void SetDereference(bool value) { dereference_ = value; }
    TArchMessages& Messages() { return static_cast<TArchMessages&>(TArchiverRoot::Messages()); }

    // Folder being added by AddDirectory, with a trailing "/"; empty otherwise.
    const std::string& StartDirectory() const { return startDirectory_; }

    // Bytes kept free on the first segment when MaxSegmentSize is set (at most
    // three quarters of it).
    std::int32_t ReserveSpace = 0;

    TAddFileEvent OnAddFile;
    // While a folder is walked, before each of its files and sub-folders is taken.
    TSelectItemEvent OnSelectItem;
    TNeedNewDiskEvent OnNeedNewDisk;
    TNeedNewFolderEvent OnNeedNewFolder;
    TClearDiskEvent OnClearDisk;
    TWriteSFXCodeEvent OnWriteSFXCode;
    TDeleteFileEvent OnDeleteFile;
    TDeleteFileByIndexEvent OnDeleteFileByIndex;
    TFileAddedEvent OnFileAdded;
    TCompressBlockEvent OnCompressBlock;
    TCryptBlockEvent OnCryptBlock;
    // An empty format-1 archive became format 2 to hold a file of 2 GiB or more.
    TNotifyEvent OnFormatChanged;

    // Adds one file, or a folder entry for a path ending in "/.". Paths are
    // native; the archive is opened (or created) first.
    void AddFile(const std::string& path);
    // Adds each item in order: folders through AddDirectory, others as files.
    // An item that cannot be added is reported (OnProblem) and the rest go on.
    void AddFiles(const std::vector<std::string>& list);
    void AddFiles(const std::vector<TAddItem>& items);
    // Adds every file of a folder matching Filter, recursively with
    // oRecurseFolders. False when the folder does not exist or cannot be
    // opened (reported). Whatever in the tree cannot be added as asked (a
    // folder that cannot be read, a file gone or changed while it was read, a
    // symbolic link, a named pipe, a name already taken) is reported through
    // OnProblem and the rest goes on.
    bool AddDirectory(const std::string& folder);
    // Whether any file among the items (folders walked, a symbolic link
    // counted with the file it leads to, which it may be stored as) is larger
    // than format 1 holds: a new archive given them should take format 2 from
    // the start. Looks at the disk only; the archive is not opened.
    static bool HoldsFileBeyondFormat1(const std::vector<TAddItem>& items);
    // Removes the entries that OnDeleteFile / OnDeleteFileByIndex accept by
    // rebuilding the archive; the old file is replaced only once the new one
    // is complete.
    void DeleteFiles();
    // Sets the comment of an empty archive; does nothing when it holds entries.
    void SetArchiveComment(const std::string& comment);
    // Writes a self-extracting copy of the archive as exeName, by default
    // beside it with the extension ".exe" (a file of that name is replaced);
    // the archive stays as it is. False when nothing was made.
    bool MakeSFX(const std::string& exeName = {});

protected:
    virtual bool CompressBlock(std::uint8_t* destBlock, std::int32_t& destSize,
                               const std::uint8_t* srcBlock, std::int32_t srcSize);
    virtual void CryptBlock(std::uint8_t* destBlock, const std::uint8_t* srcBlock,
                            std::int32_t& destSize, std::int32_t srcSize);
    // The zlib level of CompressionLevel: here its ordinal.
    virtual int DeflateLevel() { return static_cast<int>(compressionLevel_); }
    // How the blocks of the open archive are compressed: a codec level set
    // for the run, else DeflateLevel for deflate, else the zstd level that
    // CompressionLevel names.
    TBlockCoding BlockCoding();

    TOpenMode GetOpenMode() override { return TOpenMode::omReadWriteExclusive; }
    void FinishOperation() override;
    void CreateArchive() override;
    void BeforeClose() override;
    void AfterHeaderUpdate() override;
    // Writes the self-extractor in front of an archive, at position 0.
    virtual void WriteSFXCode(TStream& stream);

    // ---- Writing segments
    bool NeedNewSegment(std::int64_t bytes) override;
    // Bytes that may still be written to the current segment, -1 for no limit.
    std::int64_t FreeSpaceFor(const std::string& drive);
    // What the disk (and the format's limit) leaves for the current segment
    // file, -1 when not known; and what the segment's limit leaves of r.
    std::int64_t DiskRoomFor(const std::string& drive);
    std::int64_t RoomWithinSegment(std::int64_t r) const;
    // Bytes kept free on the current segment.
    std::int64_t ReservedNow() const;
    bool EnoughSpace(const std::string& drive);
    // True when the last answer of FreeSpaceFor still leaves room for bytes more.
    bool RoomStillKnown(std::int64_t bytes) const;
    // Writing bytes more might go on in a new segment.
    bool MayNeedNewSegment(std::int64_t bytes) const;
    bool PrepareDisk(const std::string& drive);
    void ClearDiskIfNeeded(const std::string& drive);
    void AskForNewDisk();
    void ChooseNewPlace();
    void NewSegment();
    void CreateSegmentFile();
    void UpdateFirstSegment();
    // Goes to the last segment, where entries are added, and removes the
    // segment files past it that an add stopped early left.
    void LocateEnd();

    // ---- Undoing a file that could not be added
    // Where the archive ended before a file was added.
    struct TFileStart {
        TArchiveHeader Header;
        std::string FileName;
        TArchiveNameParts NameParts;
        int LastSegmentBuilt = 1;
    };
    TFileStart MarkFileStart();
    // Puts the archive back as it was at start: the segment the file began in
    // is cut back and its header restored, the segments it created are removed.
    void RollBackFile(const TFileStart& start);
    // Gives the segments between the first and the last, written before the
    // archive's first encrypted entry, its cipher and their tags; false, and
    // reported when one may be left without, when one of them cannot have them.
    bool TagEarlierSegments();
    // The same for one segment file: "" once it is tagged, else why it was
    // not reached. Raises when it was and could not be tagged.
    std::string TagSegment(const std::string& name, int segment, const TKeySettings& keys);
    // Writes the header of the segment the file began in, once the file is
    // complete in a later segment: until then that segment still ends the
    // archive, so an interruption at any moment leaves the archive as it was.
    void WriteDeferredHeader();
    // Bytes past the end of the archive (an interrupted write) go before more are written.
    void CutTail();

    // ---- Solid archives
    void CloseSolidArchive() override;
    // Packs the inner archive back into the solid archive when it changed.
    void UpdateSolidArchive();
    // Stores the inner archive as the one entry of the new solid archive.
    void PackInnerArchive();
    bool IsEmptySolidArchive(const std::string& name);
    void RemoveOldSegments(const TArchiveNameParts& parts, int last);
    // The solid archive was made by this component and never written back.
    bool newSolid_ = false;
    bool solidWriteFailed_ = false;

    // Writes one block of n source bytes held in the read buffer for the
    // current entry, packed on this thread through the component's steps.
    // Adds to the entry's and the segment's totals and n to Processed.
    void WriteBlock(std::int32_t n);
    // Writes a block's stored form (size bytes at data) and counts it as above.
    void WriteStoredBlock(std::int32_t n, bool compressed, std::uint32_t crc,
                          const std::uint8_t* data, std::int32_t size);

    // ---- Formats (FormatChoice.cpp)
    // The largest size or offset of a segment in the archive's format.
    std::int64_t FormatLimit() const;
    // A file of `size` bytes must fit the archive's format: an empty format-1
    // archive becomes format 2 (OnFormatChanged), also when the whole add
    // would take it past the limit; any other raises EArchiver FileTooLarge
    // naming path.
    void HoldSizeInFormat(std::int64_t size, const std::string& path);
    // What the add still has to store would take the archive past its limit.
    bool AddOutgrowsFormat();
    // Bytes of the files the walk takes from the folder name in the open
    // folder parent (AT_FDCWD: the starting folder), whose path is path, counted
    // until they pass enough.
    std::int64_t TakenBytesUpTo(int parent, const std::string& name, const std::string& path,
                                std::int64_t enough);
    // Rewrites the header of an empty archive in format 2.
    void BecomeWide();
    // Writing `bytes` more goes on in a new segment only because the segment
    // reached the format's limit, no split having been asked for.
    bool SegmentEndsAtFormatLimit(std::int64_t bytes) const;
    // Tells the user, through ReportProblem, of the segment just begun.
    void ReportSegmentAtFormatLimit();
    // FormatLimit of format 1. Only tests lower it, to reach it without 2 GiB.
    std::int64_t format1Limit_ = LargestOf(kArchiveVersion);

    // ---- Sealed blocks of format 2 (SealedBlocks.cpp)
    // SealingKey for writing: the first encrypted block makes it the
    // archive's key, setting the header's key check value.
    const TArchiveKey& WritingKey();
    // The key settings the first encrypted block of the archive is sealed with.
    void TakeKeySettingsForFirstKey();
    // The place of a block of n bytes at offset of the current entry's file.
    TBlockPlace PlaceOfBlockWritten(std::int64_t offset, std::int32_t n) const;
    // Gives a job of an encrypted format-2 entry its key and place, the block
    // at offset of the file. Nothing for format 1.
    void PlacePackJob(TBlockJob& job, std::int64_t offset);
    // Uncompressed bytes of the current entry written so far.
    std::int64_t entryPacked_ = 0;

    // ---- Add modes (AddModes.cpp)
    // Runs a public adding call; with an AddMode other than amAdd, the
    // entries replaced are removed at its end.
    void RunAdding(const std::function<void()>& add);
    // Whether the current entry (a file or a folder entry), prepared for
    // path, is stored under AddMode.
    bool AcceptedByAddMode(const std::string& path);
    // After the current entry was stored.
    void NoteStoredForAddMode();

    // The bodies of the public adding calls, also run inside other operations.
    // False when the file does not exist (reported) or is the archive itself.
    bool AddFileCore(const std::string& path);
    void AddFilesCore(const std::vector<TAddItem>& items);
    bool AddDirectoryCore(const std::string& folder);
    // Adds the contents of folder, which is StartDirectory + sub.
    void AddFolderContents(const std::string& sub, const TOpenFolder& folder);
    // Whether OnSelectItem lets the folder walk take the item.
    bool Selected(const std::string& path, bool folder);
    std::string GetStoredName(const std::string& path) const;
    // A new archive object of the same class for the working copy of DeleteFiles.
    virtual std::unique_ptr<TCustomArchiver> NewWorkingCopy() const = 0;

    TAddMode addMode_ = TAddMode::amAdd;
    TCompressionLevel compressionLevel_ = TCompressionLevel::clNormal;
    TCodec codec_ = TCodec::cdZstd;
    int codecLevel_ = 0;
    std::int32_t minFreeSpace_ = 1048576;
    TPathStorage pathStorage_ = TPathStorage::psRelative;
    bool dereference_ = false;
    std::string startDirectory_;
    // The StoredAs of the AddFiles item being added.
    std::optional<std::string> storedAs_;

private:
    class TPackEvents;
    // What a public adding call under an AddMode other than amAdd knows.
    // From the first file that replaces a stored entry on, the header on
    // disk is held: the archive says what it said before until the rebuild
    // that removes the replaced entries has taken its place, so a stop at
    // any moment leaves either both halves of the replacement or neither.
    struct TReplacing {
        bool Active = false;
        bool Scanned = false;
        bool Holding = false;
        TArchiveHeader HeldFrom; // the header on disk while Holding
        // The newest date of each name stored so far.
        std::map<std::string, TDateTime> Stored;
        // Each name stored anew that was stored before, and where its new
        // entry starts (segment, offset): every other entry of it goes.
        std::map<std::string, std::pair<std::uint16_t, std::int64_t>> Kept;
    };
    TReplacing replacing_;
    void ScanStoredNames();
    // Whether a file may replace its stored entry: told before anything of it
    // is written; when not, it is reported and left out.
    bool CanReplace(const std::string& path);
    void HoldHeader();
    // Ends the holding: the entries written since are given up, and the
    // archive is left as its header on disk says.
    void AbandonHeld(const std::string& reason) noexcept;
    // The entries written while holding, when nothing is to be replaced after all.
    void CommitHeld();
    void RemoveReplaced(const std::map<std::string, std::pair<std::uint16_t, std::int64_t>>& kept);

    // The last room DiskRoomFor found for writing, and for what.
    struct TKnownRoom {
        std::string FileName;
        std::uint16_t Segment = 0;
        std::int32_t MaxSegmentSize = 0;
        std::int32_t Reserve = 0;
        std::int64_t Room = 0;
        std::int64_t Size = 0; // of the segment file then
        std::uint32_t Tick = 0;
    };
    TKnownRoom knownRoom_;
    // The last segment file past which LocateEnd looked, and the archive's identity.
    std::pair<std::string, std::int32_t> endChecked_;
    // Segment files created for the file being added.
    std::vector<std::string> createdSegments_;
    struct TDeferredHeader {
        TArchiveHeader Header;
        std::string FileName;
        int LastSegmentBuilt = 1;
    };
    std::optional<TDeferredHeader> deferredHeader_;

    // A file to add: Name in the open folder Folder (or AT_FDCWD); Path gives
    // its stored name and is shown in messages. Listed: a folder walk found it
    // as a regular file, so a link that took its place is not followed.
    struct TSource {
        int Folder;
        std::string Name;
        std::string Path;
        bool Listed;
    };
    bool AddSource(const TSource& source);
    std::string CannotOpenReason(const TSource& source, const TSourceFile& file);
    // With Dereference: true when this link leads to a file to store in its
    // place; a link to anything else is reported.
    bool TakeLinkAsFile(const TOpenFolder& folder, const std::string& name, const std::string& path,
                        bool fileWanted, bool folderWanted);
    void ReportSpecialFile(const TOpenFolder& folder, const std::string& name,
                           const std::string& path);
    // The progress total while trees are walked.
    TTreeEstimate estimate_;
    void TakenForEstimate();
    void SetEstimatedTotal(double current = 0);
    void EndEstimate();
    // Ends the estimate an adding call began, also by an exception.
    class TEstimateEnd {
    public:
        TEstimateEnd(TCustomArchiver& owner, bool estimating)
            : owner_(owner), estimating_(estimating) {}
        ~TEstimateEnd();
        TEstimateEnd(const TEstimateEnd&) = delete;
        TEstimateEnd& operator=(const TEstimateEnd&) = delete;

    private:
        TCustomArchiver& owner_;
        bool estimating_;
    };
    void AddFolderEntryAt(const std::string& path, const struct stat& status);
    // Whether a folder with content (sub: its path below the starting folder)
    // needs an entry to keep its mode.
    bool NeedsModeEntry(const std::string& sub, const TOpenFolder& folder) const;
    bool AddLink(int folder, const std::string& name, const std::string& path);
    // Clears what one adding run remembers, when no operation is running.
    void BeginAddingRun();
    // A file the archive is made of or written through (any of its segments,
    // the solid archive and its inner archive, a working copy), however it
    // is reached: it is never stored. Compared by device and inode.
    bool IsOwnFile(const struct stat& status);
    // The files IsOwnFile compares with, found again when the archive moves
    // on to another segment file.
    const std::vector<TFileStamp>& OwnFiles();
    // True when a different file went under the same stored name in this run;
    // that is reported and the file is not added.
    // destination: the current entry's name as extraction would place it.
    bool NameTakenByAnother(const std::string& path, const TFileStamp& file,
                            const std::string& destination);
    // Tells the user of the current entry (of path) being added.
    void AnnounceAdding(const std::string& path);
    void PrepareEntry(const std::string& path, const struct stat& status);
    void AddFolderEntry(const std::string& path);
    void StoreFile(TStream& source, const std::string& path);

    // ---- Header batches (HeaderBatch.cpp): the header is written once for a
    // run of small files, and each of them is reported as added (the
    // directory, OnFileAdded) only once a header that holds it is written.
    struct TWaitingEntry {
        TFileEntry Entry;
        std::string Path;
    };
    std::vector<TWaitingEntry> waiting_;
    std::int64_t waitingBytes_ = 0;
    // The header on disk before the first waiting entry, and the header
    // after the last one.
    TArchiveHeader headerBeforeWaiting_;
    TArchiveHeader headerOfWaiting_;
    // Before the current entry is stored, outside its undoing.
    void BeginStoredEntry();
    // Whether the header after the file just stored may wait.
    bool HeaderMayWait() const;
    // The most bytes the current entry may take in the archive.
    std::int64_t StoredBound() const;
    // After the current entry was stored: it waits for the header, or the
    // header is written now and it is reported with those waiting.
    void FinishStoredEntry(const std::string& path, bool headerWritten);
    // Writes the header of the waiting entries, when there are any.
    void WriteWaitingHeader();
    // The same between two files; when it fails, the waiting entries are
    // given up and reported.
    void SettleWaiting();
    // Reports the waiting entries as added; a header holding them was written.
    void ReportWaiting();
    // The waiting entries are not in the archive: each is reported as not added.
    void DropWaiting(const std::string& reason) noexcept;
    void WriteData(TStream& source);
    // Whether the data of a new entry is encrypted.
    bool EncryptsNewEntries();

    // ---- Files of one block packed ahead while the files before them are written
    // The file packed ahead for the source, still open; or nothing.
    UniqueFd TakePackedFile(const TSource& source, struct stat& status);
    // Packs the files of one block from names[current] on (in the open
    // folder), ahead of the caller, with the settings of now.
    void PackAhead(int folder, const std::vector<std::string>& names, std::size_t current);
    // What files are packed ahead with now; nothing when they are not.
    std::optional<TSmallFilePacker::TSettings> PackSettings();
    TSmallFilePacker* SmallFilePacker();
    // Writes the current entry's one block packed ahead, when it still fits
    // the entry and the settings; otherwise drops everything packed.
    bool WritePackedAhead();
    void DropPackedAhead() noexcept;
    class TPackAheadGuard {
    public:
        explicit TPackAheadGuard(TCustomArchiver& owner) : owner_(owner) {}
        ~TPackAheadGuard() { owner_.DropPackedAhead(); }
        TPackAheadGuard(const TPackAheadGuard&) = delete;
        TPackAheadGuard& operator=(const TPackAheadGuard&) = delete;

    private:
        TCustomArchiver& owner_;
    };
    std::unique_ptr<TSmallFilePacker> smallFiles_;
    // The folder and names of the run, the file PackAhead was last asked
    // for, and what was packed for it once taken.
    int packFolder_ = -1;
    const std::vector<std::string>* packNames_ = nullptr;
    std::size_t packCurrent_ = 0;
    TSmallFilePacker::TFile* packedFile_ = nullptr;
    // The file being stored, as it was opened: what was packed ahead for it
    // is used only when it is still that file.
    TFileStamp sourceStamp_;
    // Stored names (as extraction would place them) of the files added in
    // this run, with the file each came from; kept for every file added, so
    // only what tells files apart.
    std::unordered_map<std::string, std::pair<dev_t, ino_t>> namesAdded_;
    struct TOwnFiles {
        std::string FileName; // the segment file they were found for
        std::uint16_t Segment = 0;
        std::vector<TFileStamp> Stamps;
    };
    TOwnFiles ownFiles_;
    void WriteBlocksOneByOne(TStream& source);
    void WriteBlocksInParallel(TStream& source, TBlockPipeline& pipeline);
    // After a block at startOffset of the file was written: the entry's
    // StartOffset when the block opened a new segment, then the progress report.
    void FinishBlock(std::uint16_t segmentBefore, std::int64_t startOffset);
    void OpenWorkingCopy(TCustomArchiver& copy);
    void RebuildInto(TCustomArchiver& copy);
    void CopyEntryInto(TCustomArchiver& copy);
    void ReplaceArchiveWith(TCustomArchiver& copy);
    bool MakeSFXCore(const std::string& exeName);
};
