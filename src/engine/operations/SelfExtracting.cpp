// Self-extracting archives: the stub and its settings in front of the
// archive, the size they state kept current, and copies made from archives.
#include "engine/CustomSFXGenerator.h"
#include "engine/Exceptions.h"
#include "engine/StoredNames.h"
#include "engine/TextFormat.h"
#include "engine/write/CustomArchiver.h"
#include "platform/FaultInjection.h"
#include "platform/FileInfo.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

void MakeRunnable(const std::string& fileName) {
    const mode_t mask = umask(0);
    umask(mask);
    chmod(fileName.c_str(), 0777 & ~mask);
}

namespace {

std::string WithExeExtension(const std::string& fileName) {
    const std::size_t slash = fileName.rfind('/');
    const std::size_t dot = fileName.rfind('.');
    const bool hasExtension =
        dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
    return (hasExtension ? fileName.substr(0, dot) : fileName) + ".exe";
}

} // namespace

void TCustomArchiver::WriteSFXCode(TStream& stream) {
    stream.Seek(0);
    if (sfxGenerator_ != nullptr)
        sfxGenerator_->WriteSFXCode(stream);
    else if (OnWriteSFXCode)
        OnWriteSFXCode(*this, stream);
}

void TCustomArchiver::AfterHeaderUpdate() {
    if (sfxGenerator_ != nullptr && IsExeFile(fileName_) && GetArchiveStart() > 0)
        sfxGenerator_->UpdateTag(*stream_);
    ReportWaiting();
    TArchiverRoot::AfterHeaderUpdate();
}

bool TCustomArchiver::MakeSFX(const std::string& exeName) {
    if (CheckBusy() || IsExeFile(fileName_)) return false;
    EnsureOpen();
    if (IsSegmented()) throw EArchiverRefused(Messages().CantPerformThisOp);
    if (!solid_) return MakeSFXCore(exeName);
    // A solid archive is made self-extracting as it is on disk: its inner
    // archive is packed back first, then opened again.
    const std::string inner = innerName_;
    const TOptions innerOptions = Options();
    const std::int32_t innerMaxSegmentSize = maxSegmentSize_;
    UpdateSolidArchive();
    fileName_ = savedFileName_;
    SplitFileName();
    // Packed back: only later changes are written again at closing.
    tempDate_ = GetFileDateTime(inner);
    modified_ = false;
    solid_ = false;
    bool made = false;
    try {
        OpenStream();
        made = MakeSFXCore(exeName);
    } catch (...) {
        CloseStream();
        solid_ = true;
        fileName_ = inner;
        OpenStream();
        throw;
    }
    CloseStream();
    solid_ = true;
    fileName_ = inner;
    SetOptions(innerOptions);
    maxSegmentSize_ = innerMaxSegmentSize;
    OpenStream();
    return made;
}

// The program is written under a working name beside its own and takes that
// name only once it is complete: a stop at any moment keeps the file that
// was there, and the next writer removes the working file.
bool TCustomArchiver::MakeSFXCore(const std::string& exeName) {
    const std::string name = exeName.empty() ? WithExeExtension(fileName_) : exeName;
    bool made = false;
    RunOperation(TOperation::opMakeSFX, [&] {
        DisplayMessage(Messages().MakingSFXArchive);
        AddToLog(Messages().MakingSFXArchive);
        EnsureOpen();
        // A copy a stopped run left goes first, as with every writer.
        RemoveLeftovers();
        std::string working;
        for (int k = 0; working.empty() || FileExists(working); ++k)
            working = WorkingFileName(name, getpid(), k);
        try {
            // The sizes of what the generator writes: the new file has none yet.
            if (sfxGenerator_ != nullptr) sfxGenerator_->ReadSFXSizes(working);
            TFileStream out(working, TFileMode::CreateNew);
            out.SetWriteFailureText(Format(Messages().CannotWriteFile, {working}));
            WriteSFXCode(out);
            stream_->Flush();
            TFileStream source(fileName_, TFileMode::OpenRead);
            CopyStream(source, out, false);
            if (sfxGenerator_ != nullptr) sfxGenerator_->UpdateTag(out);
            out.Sync();
            MakeRunnable(working);
            if (!RenameFile(working, name))
                throw EArchiver(Format(Messages().CannotCreateFile, {name}) + ": " +
                                std::strerror(errno));
            made = true;
        } catch (const EAbort&) {
            RemoveFile(working);
            throw;
        } catch (const std::exception& error) {
            RemoveFile(working);
            ReportProblem(name, error.what());
        }
    });
    return made;
}
