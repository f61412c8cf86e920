#pragma once

#include "engine/ArchiveTypes.h"

#include <functional>
#include <string>
#include <string_view>

// The texts of the archive component's messages, one field per message key,
// with built-in texts for every language. Each level of the component owns the
// set of its level: TMessages for the core, TExtrMessages for reading,
// TArchMessages for writing.
class TMessages {
public:
    using KeyVisitor = std::function<void(std::string_view key, std::string& text)>;

    TMessages();
    virtual ~TMessages() = default;
    TMessages(const TMessages&) = default;
    TMessages& operator=(const TMessages&) = delete;

    std::string BadSignature;
    std::string FileNameNeeded;
    std::string SystemMessage;
    std::string AcceptArchiveFailed;
    std::string EnterCryptKey;
    std::string EnterDecryptKey;
    std::string KeyTooShort;
    std::string ConfirmCryptKey;
    std::string KeyNotConfirmed;
    std::string ArchiveIsReadOnly;
    // Another process holds the archive's lock beyond the short wait.
    std::string ArchiveInUse;
    // A working file of a process that no longer runs, removed.
    std::string RemovedLeftover;
    std::string CanNotCreateArchive;
    std::string CannotCreateDir;
    std::string SelectADirectory;
    std::string Ok;
    std::string Cancel;
    std::string Information;
    std::string Warning;
    std::string Confirmation;
    std::string Error;
    std::string CanNotBuildTempFileName;
    std::string Yes;
    std::string YesToAll;
    std::string No;
    std::string AFile;
    std::string CanContinue;
    std::string UnknownVersion;
    std::string CannotCreateFile;
    std::string CannotOpenFile;
    std::string ArchiverBusy;
    std::string CantUseSolidArchiveWithExternalStream;
    // Shown when a new key is longer than the cipher accepts.
    std::string KeyTooLong;

    TLanguage Language() const { return language_; }
    // A different language fills every text that language has and publishes
    // the dialog captions; the same language changes nothing.
    void SetLanguage(TLanguage language);

    // Copies the texts of every key both sets have.
    void Assign(TMessages& source);
    // The text of a key by name; nullptr when this set has no such key.
    std::string* Find(std::string_view key);
    // Visits every key in property order, the parent's keys first.
    virtual void ForEachKey(const KeyVisitor& visit);

protected:
    void FillTexts(TLanguage language);
    virtual void PublishCaptions();
    // Fills and publishes the texts of the language chosen at creation.
    void Initialise();

private:
    TLanguage language_ = TLanguage::lgAutomatic;
};

class TExtrMessages : public TMessages {
public:
    TExtrMessages();

    std::string CouldNotUncompressBlock;
    std::string AskOverwrite;
    std::string NeedExtractPath;
    std::string InsertDisk;
    std::string LocateSegment;
    std::string WrongSegment;
    std::string InsertLastSegment;
    std::string LocateLastSegment;
    std::string WrongLastSegment;
    std::string WrongNextSegment;
    std::string BadCRC;
    std::string BadKey;
    std::string ReplaceFile;
    std::string WithFile;
    std::string ConfirmFileOverwrite;
    std::string ExtractingFile;
    std::string LoadingArchiveContnent;
    std::string UncompressingSolidArchive;
    std::string CheckingFile;

    void ForEachKey(const KeyVisitor& visit) override;

protected:
    void PublishCaptions() override;
};

class TArchMessages : public TExtrMessages {
public:
    TArchMessages();

    std::string CouldNotCompressBlock;
    std::string DeleteFileEventNeeded;
    std::string CouldNotRenameArchive;
    std::string InsertNewDisk;
    std::string SelectNewPlace;
    std::string NotEnoughFreeSpaceOn;
    std::string UnableToDeleteFiles;
    std::string ConfirmFileDeletion;
    std::string MaxSegmentSizeTooSmall;
    std::string CantPerformThisOp;
    std::string AddingFile;
    std::string DeletingFiles;
    std::string DeleteFile;
    std::string MakingSFXArchive;
    std::string CompressingSolidArchive;
    std::string CopyingArchive;
    std::string CouldNotCopyArchive;
    std::string UpdatingFile;
    std::string ReplacingFile;
    std::string CantDeleteInExtStr;
    // The format's 32-bit sizes and offsets: files and segments stay below 2 GiB.
    std::string FileTooLarge;
    std::string ArchiveTooLarge;
    // A format-1 archive went on in a new segment at that limit, unasked.
    std::string SegmentAtFormatLimit;

    void ForEachKey(const KeyVisitor& visit) override;
};
