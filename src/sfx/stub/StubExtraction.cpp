#include "sfx/stub/StubExtraction.h"

#include "engine/Extractor.h"
#include "engine/Masks.h"
#include "engine/StoredNames.h"
#include "platform/Interrupt.h"

#include <algorithm>

namespace {

// A stored name for showing and matching: UTF-8 with "/" between folders.
std::string DisplayName(const std::string& storedName) {
    std::string name = StoredNameToUtf8(storedName);
    std::replace(name.begin(), name.end(), '\\', '/');
    return name;
}

bool Matches(const std::vector<std::string>& masks, const std::string& storedName) {
    if (masks.empty()) return true;
    const std::string name = DisplayName(storedName);
    const std::string fileName = StoredNameToUtf8(ExtractFileName(storedName));
    return std::any_of(masks.begin(), masks.end(), [&](const std::string& mask) {
        return MatchMask(mask, name) || MatchMask(mask, fileName);
    });
}

} // namespace

// The archive starts behind the settings record whatever the file is called:
// a self-extracting file may have been renamed. Any other file it opens (the
// inner archive of a solid one) starts at 0.
class TSelfArchive::TStubArchiver : public TExtractor {
public:
    TStubArchiver(std::string ownPath, std::int64_t archiveStart)
        : ownPath_(std::move(ownPath)), start_(archiveStart) {}
    ~TStubArchiver() override { CloseOnDestroy(); }

protected:
    void DetectArchiveStart(const std::string& fileName) override {
        sfxSize_ = static_cast<std::int32_t>(start_);
        archiveStart_ = fileName == ownPath_ ? start_ : 0;
    }
    // A running program cannot be opened for writing, and the stub never
    // writes its own file.
    TOpenMode GetOpenMode() override { return TOpenMode::omReadShared; }

private:
    std::string ownPath_;
    std::int64_t start_;
};

TRestoreAction RestoreActionOf(int overwriteMode) {
    static constexpr TRestoreAction kActions[] = {
        TRestoreAction::raAsk,    TRestoreAction::raOverwrite,    TRestoreAction::raSkip,
        TRestoreAction::raUpdate, TRestoreAction::raExistingOnly, TRestoreAction::raUpdateExisting};
    return overwriteMode >= 0 && overwriteMode < static_cast<int>(std::size(kActions))
               ? kActions[overwriteMode]
               : TRestoreAction::raAsk;
}

TSelfArchive::TSelfArchive(const TOwnFile& own, TLanguage language)
    : archiver_(std::make_unique<TStubArchiver>(own.Path, own.ArchiveStart)) {
    archiver_->SetLanguage(language);
    archiver_->SetFileName(own.Path);
    archiver_->OnShowComment = [this](TArchiverRoot&, const std::string& comment) {
        // The first comment is the self-extracting archive's; a solid one's
        // inner archive may have its own.
        if (comment_.empty()) comment_ = comment;
    };
}

TSelfArchive::~TSelfArchive() = default;

void TSelfArchive::Open(TSecureText& key) {
    archiver_->SetGivenKey(std::move(key));
    archiver_->Open();
}

TExtractionResult TSelfArchive::Extract(const TExtractionRequest& request, std::ostream& out,
                                        std::ostream& err) {
    TExtractionResult result;
    TStubArchiver& a = *archiver_;
    a.SetExtractPath(request.Folder);
    a.SetRestoreAction(request.Restore);
    if (!request.AskOnError) a.SetErrorAction(TErrorAction::eaContinue);
    a.OnExtractFile = [&](TCustomExtractor&, const TFileEntry& entry, std::string&, bool& accept) {
        accept = Matches(request.Masks, entry.Name);
    };
    a.OnFileExtracted = [&](TCustomExtractor&, const TFileEntry& entry,
                            const std::string& destPath) {
        ++result.Extracted;
        result.Written.insert(DestinationOfFileName(destPath, ExtractFileName(entry.Name)));
        out << "  " << DisplayText(DisplayName(entry.Name)) << "\n" << std::flush;
    };
    a.OnError = [&](TArchiverRoot&, const std::exception& e, const TFileEntry& entry,
                    TErrorAction&) {
        ++result.Failed;
        err << DisplayText(DisplayName(entry.Name)) << ": " << DisplayLines(e.what()) << "\n"
            << std::flush;
    };
    a.OnProblem = [&](TArchiverRoot&, const std::string& file, const std::string& reason) {
        ++result.Failed;
        err << DisplayLines(file) << ": " << DisplayLines(reason) << "\n" << std::flush;
    };
    a.OnFileProgress = [](TArchiverRoot& sender, int) {
        if (InterruptRequested()) sender.RequestAbort();
    };
    a.ExtractFiles();
    return result;
}
