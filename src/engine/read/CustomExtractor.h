#pragma once

#include "engine/codec/BlockPipeline.h"
#include "engine/core/ArchiverRoot.h"
#include "engine/read/Publisher.h"

#include <optional>
#include <set>

class TBlockPipeline;
enum class TBlockStatus;
struct TExtractionRun;
struct TOutputFolder;
struct TPendingLink;
struct stat;

class TCustomExtractor;

using TEnumerationEvent =
    std::function<void(TCustomExtractor& sender, const TFileEntry& fileEntry)>;
using TExtractFileEvent = std::function<void(TCustomExtractor& sender, const TFileEntry& fileEntry,
                                             std::string& destPath, bool& accept)>;
using TCheckFileEvent =
    std::function<void(TCustomExtractor& sender, const TFileEntry& fileEntry, bool& accept)>;
using TExtractFileByIndexEvent =
    std::function<void(TCustomExtractor& sender, int index, std::string& destPath, bool& accept)>;
using TFileExtractedEvent = std::function<void(
    TCustomExtractor& sender, const TFileEntry& fileEntry, const std::string& destPath)>;
// destSize: in, the capacity of destBlock; out, the bytes produced.
using TUncompressBlockEvent =
    std::function<bool(TCustomExtractor& sender, std::uint8_t* destBlock, std::int32_t& destSize,
                       const std::uint8_t* srcBlock, std::int32_t srcSize)>;
using TDecryptBlockEvent =
    std::function<void(TCustomExtractor& sender, std::uint8_t* destBlock,
                       const std::uint8_t* srcBlock, std::int32_t& destSize, std::int32_t srcSize)>;

using TSegmentDriveEvent =
    std::function<void(TCustomExtractor& sender, int segment, std::string& drive)>;
using TDriveEvent = std::function<void(TCustomExtractor& sender, std::string& drive)>;
using TLocateSegmentEvent =
    std::function<void(TCustomExtractor& sender, int segment, std::string& fileName)>;
using TExtractorNotifyEvent = std::function<void(TCustomExtractor& sender)>;

// The reading level: enumerating, extracting and checking entries.
class TCustomExtractor : public TArchiverRoot {
public:
    TCustomExtractor();
    ~TCustomExtractor() override;

    const std::string& ExtractPath() const { return extractPath_; }
    void SetExtractPath(const std::string& value) { extractPath_ = value; }
    TRestoreAction RestoreAction() const { return restoreAction_; }
    void SetRestoreAction(TRestoreAction value) { restoreAction_ = value; }
    // Stored modes come back whole, setuid, setgid and sticky bits included and
    // the umask ignored; always so for root.
    bool SamePermissions() const { return samePermissions_; }
    void SetSamePermissions(bool value) { samePermissions_ = value; }
    // Symbolic links whose target is absolute or climbs out of the destination
    // are restored as written; else they are skipped and reported.
    bool OutsideLinks() const { return outsideLinks_; }
    void SetOutsideLinks(bool value) { outsideLinks_ = value; }
    TCustomSFXGenerator* SFXGenerator() const { return sfxGenerator_; }
    void SetSFXGenerator(TCustomSFXGenerator* value) { sfxGenerator_ = value; }
    TExtrMessages& Messages() { return static_cast<TExtrMessages&>(TArchiverRoot::Messages()); }

    TEnumerationEvent OnEnumeration;
    TExtractFileEvent OnExtractFile;
    TExtractFileByIndexEvent OnExtractFileByIndex;
    TFileExtractedEvent OnFileExtracted;
    // Once per file entry during CheckIntegrity, accept preset true; false
    // passes the entry over unchecked.
    TCheckFileEvent OnCheckFile;
    TUncompressBlockEvent OnUncompressBlock;
    TDecryptBlockEvent OnDecryptBlock;
    // Segments on removable drives: the drive is a mount point (a folder).
    TSegmentDriveEvent OnInsertDisk;
    TDriveEvent OnInsertLastDisk;
    // Segments elsewhere: a file name.
    TLocateSegmentEvent OnLocateSegment;
    TDriveEvent OnLocateLastSegment;
    // After another segment was opened (reading) or created (writing).
    TExtractorNotifyEvent OnSegmentChanged;

    // Re-reads all entries: rebuilds the directory and fires OnEnumeration.
    void Enumerate();
    // The header of the archive named FileName as the file holds it, read
    // without opening the archive or asking for a key: of an archive
    // encrypted as a whole only the plain fields (SealsRecords). The open
    // archive's own header while it is open; nothing when the file holds no
    // header this version reads.
    std::optional<TArchiveHeader> PeekHeader();
    // Extracts every entry that OnExtractFile / OnExtractFileByIndex accept
    // (all when neither is assigned) under ExtractPath.
    void ExtractFiles();
    // Extracts the one entry whose first record lies at offset in segment,
    // into ExtractPath; size is the progress total (the entry's CompressedSize).
    void ExtractEntry(std::uint16_t segment, std::int64_t offset, std::int64_t size);
    // The same into the file destFileName.
    void ExtractEntryTo(std::uint16_t segment, std::int64_t offset, const std::string& destFileName,
                        std::int64_t size);
    // Reads and verifies every block of every entry; writes nothing.
    void CheckIntegrity();
    // Writes the data of every file entry that OnExtractFile accepts, one
    // after the other, into output (a pipe, say): nothing else is written and
    // no file is created. Errors go to HandleError as in ExtractFiles.
    void ExtractFilesToStream(TStream& output);
    // The data of the one entry whose first record lies at offset in segment,
    // into output: a symbolic link gives its target's text.
    void ExtractEntryToStream(std::uint16_t segment, std::int64_t offset, TStream& output);

protected:
    virtual bool UncompressBlock(std::uint8_t* destBlock, std::int32_t& destSize,
                                 const std::uint8_t* srcBlock, std::int32_t srcSize);
    virtual void DecryptBlock(std::uint8_t* destBlock, const std::uint8_t* srcBlock,
                              std::int32_t& destSize, std::int32_t srcSize);

    TOpenMode GetOpenMode() override { return TOpenMode::omReadShared; }
    void AfterOpen() override;
    void RereadArchive() override;
    void BeforeClose() override;
    void ComputeTotals() override;
    void DetectArchiveStart(const std::string& fileName) override;
    void ResetOperationAnswers() override;

    // ---- Segments
    // True when name is a segment of the open archive; header is filled
    // whenever the file could be read.
    bool IsValidSegment(const std::string& name, TArchiveHeader& header);
    // The file that holds segment `segment` of this archive.
    std::string FindSegment(int segment);
    void GoToSegment(std::uint16_t segment);
    void GoToFirstSegment();
    bool CheckNextSegment() override;
    void LocateLastSegment();
    void AskForDisk(int segment);
    void AskForSegmentFile(int segment);
    void AskForLastDisk();
    void AskForLastSegmentFile();
    // The mount point that holds the archive's segments.
    std::string CurrentDrive() const;
    // Segment files are looked for (and written) on another mount point from now on.
    void RelocateToDrive(const std::string& drive);

    // ---- Solid archives
    void OpenSolidArchive() override;
    void CloseSolidArchive() override;
    // Removes the options that do not apply inside a solid archive.
    void ClearSolidOptions();

    // Opens the archive when needed: Open when not active, else its file.
    void EnsureOpen();
    // Reads the next block of the current entry, which must end by partEnd,
    // and unpacks it on this thread through the component's steps; returns
    // its uncompressed bytes, valid until the next block. Adds the stored
    // bytes to Processed.
    std::span<const std::uint8_t> ReadBlock(std::int64_t partEnd);
    // Reads the next block's length and CRC and its stored bytes into buffer,
    // rejecting what cannot be a block of this entry; returns the stored size.
    std::int32_t ReadStoredBlock(std::int64_t partEnd, std::span<std::uint8_t> buffer,
                                 bool& compressed, std::uint32_t& crc);
    // The most bytes a block may inflate to in a buffer of that capacity.
    std::int32_t UncompressLimit(std::size_t capacity) const;
    // Raises the error of a block that failed (nothing for Done).
    void RaiseBlockError(TBlockStatus status);
    // The workers that handle several blocks at once, or nullptr when blocks
    // are handled one by one on the caller's thread.
    virtual TBlockPipeline* BlockPipeline() { return nullptr; }
    // Moves past every part of the current entry, counting its stored bytes
    // as processed and the entry as done.
    void SkipEntry();
    // The body of Enumerate, also run inside other operations.
    void EnumerateEntries();
    // The body of ExtractEntryToStream, also run inside other operations;
    // size is the progress total.
    void ExtractEntryToStreamCore(std::uint16_t segment, std::int64_t offset, TStream& output,
                                  std::int64_t size);
    // The body of ExtractEntryTo, also run inside other operations.
    void ExtractEntryToCore(std::uint16_t segment, std::int64_t offset,
                            const std::string& destFileName, std::int64_t size);
    // Moves to the entry record at offset of the open segment and reads it.
    void SeekToEntry(std::int64_t offset);
    // The destination folder of an entry under ExtractPath.
    std::string GetDestPath(const TFileEntry& entry);
    // Asks the events whether the current entry is extracted, and where.
    bool AcceptedForExtraction(int index, std::string& destPath);
    // Extracts the current entry to dest, deciding about an existing file and
    // handling its errors per entry.
    void ExtractToFile(const std::string& dest);
    // Reads every block of the current entry, passing the bytes to output
    // (nullptr: verify only).
    void ExtractData(TStream* output);
    // Tries the key on the current entry's first block when it has not been
    // found right yet, asking again for a wrong one; raises EArchiverWrongKey
    // when no try was right. The position stays before the entry's data.
    void VerifyKey();
    // Whether the key opens the block at the stream's position; the stream is left behind it.
    bool KeyOpensNextBlock(std::int64_t partEnd);
    // Before new entries are encrypted: the key (asked for now when there is
    // none) must open the stored encrypted entries, or the archive would hold
    // entries that no one key opens. Raises EArchiverWrongKey, having written
    // nothing, when it does not.
    void CheckKeyForNewEntries();
    // ---- Sealed blocks of format 2 (read/SealedBlocks.cpp)
    // CheckKeyForNewEntries of format 2: the key must match the header's key
    // check value, which the first encrypted block sets.
    void CheckSealingKeyForNewEntries();
    // Gives a job of an encrypted format-2 entry its key and place: the block
    // just read, number index of its file. Nothing for format 1.
    void PlaceUnpackJob(TBlockJob& job, std::int64_t index, std::int64_t partEnd);
    // The place of the block just read, which ends by partEnd.
    TBlockPlace PlaceOfBlockRead(std::int64_t index, std::int64_t partEnd) const;
    // Number within its file of the next block ReadBlock reads.
    std::int64_t nextBlockIndex_ = 0;
    // Walks every entry of the archive, calling visit with the current entry
    // read; visit must leave the position after the entry's data.
    void WalkArchive(const std::function<void()>& visit);
    // Reports bytes after the open segment's EndOffset.
    void ReportDataPastEnd();
    // Reports, once per operation, that the open segment's file is cut.
    void ReportEarlyEnd();

private:
    enum class TDecision { Extract, Skip };
    // The overwrite rule for the current entry at dest, where existing
    // stands (nullptr: nothing does).
    TDecision Decide(const std::string& dest, const struct stat* existing);
    bool ConfirmReplace(const std::string& dest, const struct stat& existing);
    // Runs body as one extraction run below root: its disk side, its links
    // made and its folder modes set at the end.
    void RunExtraction(const std::string& root, const std::function<void()>& body,
                       bool publishLater = false);
    // Handles the files the publisher named beyond the number it may hold
    // (with all, every one): their events, or their errors and questions as the
    // current entry's.
    void CollectPublished(bool all);
    void HandlePublished(TPublisher::TJob& job);
    TExtractionRun& Run();
    // "Extracting NAME" on the status and in the log, once per entry.
    void AnnounceEntry(const std::string& dest);
    // Deferred: a link made at the end of the run, or a file named on the
    // publisher's thread; its events come then.
    enum class TWritten { Written, Skipped, Deferred };
    // Writes the current entry into the folder under dest's name; existing:
    // what stood there when the rule said extract.
    TWritten WriteEntryFile(const std::string& dest, const TOutputFolder& folder,
                            const struct stat* existing);
    TWritten WriteRegularFile(const std::string& dest, const TOutputFolder& folder,
                              const struct stat* existing);
    // A later part of a split file, written into the file holding the earlier ones.
    void WriteLaterPart(const std::string& dest, const TOutputFolder& folder);
    TWritten WriteSpecialFile(const std::string& dest, const TOutputFolder& folder,
                              const struct stat* existing);
    // Puts an item made under a working name in place of dest by the rule:
    // false when the rule kept what stands there. A link replaced is told
    // with tellLink (a link replacing a link is not).
    bool PublishItem(const std::string& dest, const struct stat* existing,
                     const std::function<bool(bool replace)>& publish, bool tellLink = true);
    // The rest of PublishItem once the name was found taken where nothing stood.
    bool PublishOverWhatCame(const std::string& dest,
                             const std::function<bool(bool replace)>& publish, bool tellLink);
    // Whether stored modes come back whole rather than less the umask.
    bool KeepsAllPermissions() const;
    unsigned PermissionsOf(unsigned mode);
    // The current entry's data as a link's target, checked as one.
    std::string ReadLinkTarget();
    // Makes the links of the run, then removes any that the finished tree
    // lets lead outside.
    void MakePendingLinks();
    // False when the link was not made (reported, or kept out by the rule).
    bool MakeLink(const TPendingLink& link);
    void RemoveLinksLeadingOutside(std::vector<TPendingLink>& made);
    // "Can not create PATH: the system's reason".
    [[noreturn]] void CannotCreate(const std::string& path, int error);
    // A file or link at path, where a folder goes: removed when the overwrite
    // rule says so, else kept for the rest of the operation and dest reported.
    bool ClearWayForFolder(const std::string& path, const struct stat& status,
                           const std::string& dest);
    // Whether replacing what stands at path removes a link the user was not
    // asked about, which is then reported.
    bool ReplaceLink(const std::string& path, const struct stat& status);
    void ReadPartOneByOne(TStream* output, std::int64_t partEnd, std::int64_t start,
                          std::int64_t& written);
    void ReadPartInParallel(TStream* output, std::int64_t partEnd, std::int64_t start,
                            std::int64_t& written, TBlockPipeline& pipeline);
    // Passes one block's bytes on to output and reports progress.
    void DeliverBlock(TStream* output, const std::uint8_t* data, std::int32_t n, std::int64_t start,
                      std::int64_t& written);
    // After a failure in one entry: skip it when HandleError says so, else end.
    void RecoverFromEntryError(const std::exception& e, double processedBefore);
    class TUnpackEvents;

protected:
    std::string extractPath_;
    // The date the inner archive's temporary file had when it was unpacked
    // (1.0: created new), and its name (that of sealedFile_).
    TDateTime tempDate_ = 0;
    std::string innerName_;
    bool solidCrypted_ = false;
    std::int32_t solidArchiveID_ = 0;
    // The format of the solid archive, which it keeps when written back.
    int solidVersion_ = kArchiveVersion;
    TKeySettings solidKeys_;
    // Segment and offset of the first part of the entry being walked.
    std::uint16_t firstPartSegment_ = 0;
    std::int64_t firstPartOffset_ = 0;
    TRestoreAction restoreAction_ = TRestoreAction::raAsk;
    bool overwriteAll_ = false;
    bool samePermissions_ = false;
    bool outsideLinks_ = false;
    // The extraction run going on, if any.
    TExtractionRun* extraction_ = nullptr;
    // The declared end reported as not reached in this operation.
    std::int64_t reportedEnd_ = -1;
    // Files and links kept where a folder goes, in this operation.
    std::set<std::string> keptInWay_;
    // CheckKeyForNewEntries found the key right, or nothing to try it on, in this operation.
    bool newEntriesKeyChecked_ = false;
    // The item the user has just agreed to replace.
    std::string confirmedPath_;
};
