#include "engine/Messages.h"

#include "engine/LanguageDetection.h"
#include "engine/Prompt.h"
#include "engine/messages/MessageTexts.h"

TMessages::TMessages() {
    Initialise();
}

void TMessages::Initialise() {
    // English first, so that a key the language lacks still has a text.
    FillTexts(TLanguage::lgEnglish);
    FillTexts(EffectiveLanguage(language_));
    PublishCaptions();
}

void TMessages::SetLanguage(TLanguage language) {
    if (language == language_) return;
    language_ = language;
    FillTexts(EffectiveLanguage(language));
    PublishCaptions();
}

void TMessages::FillTexts(TLanguage language) {
    ForEachKey([language](std::string_view key, std::string& text) {
        if (auto found = MessageText(language, key)) text = *found;
    });
}

void TMessages::Assign(TMessages& source) {
    source.ForEachKey([this](std::string_view key, std::string& text) {
        if (std::string* own = Find(key)) *own = text;
    });
}

std::string* TMessages::Find(std::string_view wanted) {
    std::string* found = nullptr;
    ForEachKey([&](std::string_view key, std::string& text) {
        if (found == nullptr && key == wanted) found = &text;
    });
    return found;
}

void TMessages::ForEachKey(const KeyVisitor& visit) {
    visit("BadSignature", BadSignature);
    visit("FileNameNeeded", FileNameNeeded);
    visit("SystemMessage", SystemMessage);
    visit("AcceptArchiveFailed", AcceptArchiveFailed);
    visit("EnterCryptKey", EnterCryptKey);
    visit("EnterDecryptKey", EnterDecryptKey);
    visit("KeyTooShort", KeyTooShort);
    visit("ConfirmCryptKey", ConfirmCryptKey);
    visit("KeyNotConfirmed", KeyNotConfirmed);
    visit("ArchiveIsReadOnly", ArchiveIsReadOnly);
    visit("ArchiveInUse", ArchiveInUse);
    visit("RemovedLeftover", RemovedLeftover);
    visit("CanNotCreateArchive", CanNotCreateArchive);
    visit("CannotCreateDir", CannotCreateDir);
    visit("SelectADirectory", SelectADirectory);
    visit("Ok", Ok);
    visit("Cancel", Cancel);
    visit("Information", Information);
    visit("Warning", Warning);
    visit("Confirmation", Confirmation);
    visit("Error", Error);
    visit("CanNotBuildTempFileName", CanNotBuildTempFileName);
    visit("Yes", Yes);
    visit("YesToAll", YesToAll);
    visit("No", No);
    visit("AFile", AFile);
    visit("CanContinue", CanContinue);
    visit("UnknownVersion", UnknownVersion);
    visit("CannotCreateFile", CannotCreateFile);
    visit("CannotOpenFile", CannotOpenFile);
    visit("ArchiverBusy", ArchiverBusy);
    visit("CantUseSolidArchiveWithExternalStream", CantUseSolidArchiveWithExternalStream);
    visit("KeyTooLong", KeyTooLong);
}

void TMessages::PublishCaptions() {
    TDialogTexts& t = DialogTexts();
    t.Ok = Ok;
    t.Cancel = Cancel;
    t.Information = Information;
    t.Warning = Warning;
    t.Confirmation = Confirmation;
    t.Error = Error;
    t.Yes = Yes;
    t.YesToAll = YesToAll;
    t.No = No;
    t.AFile = AFile;
    t.CanContinue = CanContinue;
}

TExtrMessages::TExtrMessages() {
    Initialise();
}

void TExtrMessages::ForEachKey(const KeyVisitor& visit) {
    TMessages::ForEachKey(visit);
    visit("CouldNotUncompressBlock", CouldNotUncompressBlock);
    visit("AskOverwrite", AskOverwrite);
    visit("NeedExtractPath", NeedExtractPath);
    visit("InsertDisk", InsertDisk);
    visit("LocateSegment", LocateSegment);
    visit("WrongSegment", WrongSegment);
    visit("InsertLastSegment", InsertLastSegment);
    visit("LocateLastSegment", LocateLastSegment);
    visit("WrongLastSegment", WrongLastSegment);
    visit("WrongNextSegment", WrongNextSegment);
    visit("BadCRC", BadCRC);
    visit("BadKey", BadKey);
    visit("ReplaceFile", ReplaceFile);
    visit("WithFile", WithFile);
    visit("ConfirmFileOverwrite", ConfirmFileOverwrite);
    visit("ExtractingFile", ExtractingFile);
    visit("LoadingArchiveContnent", LoadingArchiveContnent);
    visit("UncompressingSolidArchive", UncompressingSolidArchive);
    visit("CheckingFile", CheckingFile);
}

void TExtrMessages::PublishCaptions() {
    TMessages::PublishCaptions();
    TDialogTexts& t = DialogTexts();
    t.ReplaceFile = ReplaceFile;
    t.WithFile = WithFile;
    t.ConfirmFileOverwrite = ConfirmFileOverwrite;
}

TArchMessages::TArchMessages() {
    Initialise();
}

void TArchMessages::ForEachKey(const KeyVisitor& visit) {
    TExtrMessages::ForEachKey(visit);
    visit("CouldNotCompressBlock", CouldNotCompressBlock);
    visit("DeleteFileEventNeeded", DeleteFileEventNeeded);
    visit("CouldNotRenameArchive", CouldNotRenameArchive);
    visit("InsertNewDisk", InsertNewDisk);
    visit("SelectNewPlace", SelectNewPlace);
    visit("NotEnoughFreeSpaceOn", NotEnoughFreeSpaceOn);
    visit("UnableToDeleteFiles", UnableToDeleteFiles);
    visit("ConfirmFileDeletion", ConfirmFileDeletion);
    visit("MaxSegmentSizeTooSmall", MaxSegmentSizeTooSmall);
    visit("CantPerformThisOp", CantPerformThisOp);
    visit("AddingFile", AddingFile);
    visit("DeletingFiles", DeletingFiles);
    visit("DeleteFile", DeleteFile);
    visit("MakingSFXArchive", MakingSFXArchive);
    visit("CompressingSolidArchive", CompressingSolidArchive);
    visit("CopyingArchive", CopyingArchive);
    visit("CouldNotCopyArchive", CouldNotCopyArchive);
    visit("UpdatingFile", UpdatingFile);
    visit("ReplacingFile", ReplacingFile);
    visit("CantDeleteInExtStr", CantDeleteInExtStr);
    visit("FileTooLarge", FileTooLarge);
    visit("ArchiveTooLarge", ArchiveTooLarge);
    visit("SegmentAtFormatLimit", SegmentAtFormatLimit);
}
