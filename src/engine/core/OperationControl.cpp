// The operation bracket of the archive component: nesting, progress, timing,
// abort requests, busy refusal, keys, per-entry error decisions and the two
// block buffers.
#include "engine/Exceptions.h"
#include "engine/StoredNames.h"
#include "engine/TextFormat.h"
#include "engine/core/ArchiverRoot.h"
#include "platform/Clock.h"
#include "platform/SecureMemory.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

// Brackets each operation between StartOperation and FinishOperation, which count nesting so that
// only the outermost pair takes the lock, allocates and wipes the buffers, fires the start and
// finish events and resets the counters. In between, the working code calls UpdateProgress, which
// reports percentage and timing and is also the one place here where an abort request turns into
// an EAbort. Keys are fetched on demand into keyRing_ from a key given beforehand, an event
// handler or a dialog, in that order. The clock is paused while the user is asked something, so
// waiting does not lower the measured rate.
bool TArchiverRoot::CheckBusy() {
    if (!IsBusy()) return false;
    if (options_.Contains(TOption::oShowBusyMessage))
        ShowMessageBox(Format(messages_->ArchiverBusy, {"TArchiver"}), TMsgKind::mkWarning,
                       {TMsgButton::mbOK});
    return true;
}

// Sets only a flag; the operation ends at its next UpdateProgress. A request made while solid
// compression runs is dropped, not kept for later, and one made while idle is cleared by the next
// outermost StartOperation.
void TArchiverRoot::RequestAbort() {
    if (CanAbort()) abortRequested_ = true;
}

bool TArchiverRoot::CanAbort() const {
    return !InState(TState::sCompressingSolid);
}

TDateTime TArchiverRoot::GetElapsedTime() const {
    return MSecsToDays(elapsed_);
}

void TArchiverRoot::StartOperation() {
    // The lock comes before the count: if it throws, depth_ is still 0 and there is nothing to
    // finish.
    if (depth_ == 0) LockForOperation();
    if (depth_++ > 0) return;
    abortRequested_ = false;
    problems_ = 0;
    total_ = 0;
    processed_ = 0;
    filesDone_ = 0;
    ResetOperationAnswers();
    startTime_ = Now();
    elapsed_ = 0;
    ResumeTiming();
    // A failure in here is finished here, so callers keep StartOperation outside their own try
    // block; otherwise FinishOperation would run twice and could close an enclosing operation.
    try {
        AllocBuffers();
        if (OnStartOperation) OnStartOperation(*this);
        // Lets an abort requested by the start handler take effect before any work is done.
        UpdateProgress();
    } catch (...) {
        FinishOperation();
        throw;
    }
}

void TArchiverRoot::FinishOperation() {
    if (depth_ == 0) return;
    if (--depth_ > 0) return;
    FreeBuffers();
    UnlockUntilNextOperation();
    endTime_ = Now();
    PauseTiming();
    // The handler runs with the component idle again, so it may start the next
    // operation; what follows only resets counters.
    if (OnFinishOperation) OnFinishOperation(*this);
    total_ = 0;
    operation_ = TOperation::opNone;
    // An archive encrypted as a whole keeps its key until Close.
    if (!Header.Has(afCrypted)) keyRing_.Clear();
}

void TArchiverRoot::RunOperation(TOperation operation, const std::function<void()>& body) {
    // Set before the start so that the handlers already see it. A nested run leaves its own value
    // behind, because only the outermost finish returns to opNone.
    operation_ = operation;
    StartOperation();
    try {
        body();
    } catch (...) {
        FinishOperation();
        throw;
    }
    FinishOperation();
}

void TArchiverRoot::UpdateProgress() {
    if (abortRequested_) throw EAbort();
    double percent = 0;
    if (options_.Contains(TOption::oOpenSingleSegment)) {
        const std::int32_t count = Header.SegmentInfo.FileCount;
        if (count > 0) percent = std::nearbyint(static_cast<double>(filesDone_) / count * 100);
    } else if (total_ > 0) {
        percent = std::nearbyint(processed_ / total_ * 100);
    }
    // Totals come from the archive's header: a damaged one may say anything.
    int value = std::isfinite(percent) ? static_cast<int>(std::clamp(percent, 0.0, 100.0)) : 0;
    // Opening a solid archive shows one bar for two passes: 80% of the unpacking shows as 40, 80%
    // of the listing after it as 90.
    if (InState(TState::sUncompressingSolid))
        value /= 2;
    else if (InState(TState::sEnumeratingAfterOpen))
        value = value / 2 + 50;
    if (OnFileProgress) OnFileProgress(*this, value);
    ShowTiming();
}

// Adds the time since the last tick and moves the tick, so no span counts twice. The rate is the
// average per millisecond: 1,000,000 bytes in 2,000 ms give 500, and 2,000,000 bytes still to do
// give 4,000 ms in ShowTiming.
void TArchiverRoot::PauseTiming() {
    elapsed_ += static_cast<std::int32_t>(TickCount() - resumeTick_);
    resumeTick_ = TickCount();
    rate_ = elapsed_ > 0 ? processed_ / elapsed_ : processed_;
}

void TArchiverRoot::ResumeTiming() {
    resumeTick_ = TickCount();
}

void TArchiverRoot::ShowTiming() {
    PauseTiming();
    double remaining = 0;
    if (rate_ != 0 && total_ > processed_) remaining = std::round((total_ - processed_) / rate_);
    if (OnShowTiming) OnShowTiming(*this, MSecsToDays(elapsed_), remaining / 86400000.0);
    ResumeTiming();
}

void TArchiverRoot::AdjustTotal() {
    if (operation_ != TOperation::opExtract && operation_ != TOperation::opEnumerate &&
        operation_ != TOperation::opCheck)
        return;
    const double newTotal = Header.ArchiveInfo.CompressedSize;
    if (newTotal <= archiveTotal_) return;
    // Only a total that stood for the whole archive grows with it. With archiveTotal_ at 100 and
    // the header now at 250, a total_ of 100 becomes 250, while a total_ of 40 stays.
    if (total_ == archiveTotal_) total_ = newTotal;
    archiveTotal_ = newTotal;
    UpdateProgress();
}

// ---- Keys

void TArchiverRoot::CheckKey() {
    if (!keyRing_.Empty()) return;
    if (operation_ == TOperation::opAdd)
        EnterCryptKey();
    else if (operation_ == TOperation::opExtract || operation_ == TOperation::opCheck)
        RequestCryptKey();
}

void TArchiverRoot::TakeKeyFromEvent(const TCryptKeyEvent& event) {
    std::string given;
    given.reserve(1024); // assigned without moving, so nothing is left behind unwiped
    try {
        event(*this, given);
    } catch (...) {
        // The ring never takes over this text, so whatever the handler had assigned before
        // throwing is wiped here.
        SecureWipe(given);
        throw;
    }
    keyRing_.TakeFrom(given);
}

void TArchiverRoot::SetGivenKey(TSecureText&& key) {
    givenKey_.Clear();
    if (!key.Empty()) givenKey_.Fresh() = std::move(key);
}

void TArchiverRoot::EnterCryptKey() {
    PauseTiming();
    keyRing_.Clear();
    // A new key has proved nothing yet; DirectoryKey relies on this to have it checked again.
    keyVerified_ = false;
    if (!givenKey_.Empty() || OnEnterCryptKey) {
        if (!givenKey_.Empty())
            keyRing_.Share(givenKey_);
        else
            TakeKeyFromEvent(OnEnterCryptKey);
        // Nobody to ask again: a key outside the cipher's limits ends the operation.
        const std::string problem =
            keyRing_.Empty() ? std::string() : KeyLengthProblem(keyRing_.Text().size());
        if (!problem.empty()) {
            keyRing_.Clear();
            throw EArchiverKeyLength(problem);
        }
        ResumeTiming();
        return;
    }
    const TMessages& m = *messages_;
    for (;;) {
        if (!QueryKey(m.SystemMessage, m.EnterCryptKey, keyRing_.Fresh())) {
            keyRing_.Clear();
            throw EAbort();
        }
        const std::string problem = KeyLengthProblem(keyRing_.Text().size());
        if (!problem.empty()) {
            // The cipher treats a key outside these limits as no key at all.
            keyRing_.Clear();
            ShowMessageBox(problem, TMsgKind::mkWarning, {TMsgButton::mbOK});
            continue;
        }
        TSecureText confirmation;
        const bool confirmed = QueryKey(m.SystemMessage, m.ConfirmCryptKey, confirmation);
        if (!confirmed) {
            keyRing_.Clear();
            throw EAbort();
        }
        // A mismatch starts over with both prompts, as either entry may hold the typing error.
        if (confirmation.Equals(keyRing_.Text())) break;
        keyRing_.Clear();
        ShowMessageBox(m.KeyNotConfirmed, TMsgKind::mkWarning, {TMsgButton::mbOK});
    }
    ResumeTiming();
}

void TArchiverRoot::RequestCryptKey() {
    PauseTiming();
    keyRing_.Clear();
    keyVerified_ = false;
    // A given key comes back unchanged on each call, which RequireArchiveKey recognises as known
    // to be wrong and stops. Length is not checked here, unlike for a new key.
    if (!givenKey_.Empty()) {
        keyRing_.Share(givenKey_);
    } else if (OnRequestCryptKey) {
        TakeKeyFromEvent(OnRequestCryptKey);
    } else if (!QueryKey(messages_->SystemMessage, messages_->EnterDecryptKey, keyRing_.Fresh())) {
        keyRing_.Clear();
        throw EAbort();
    }
    ResumeTiming();
}

// ---- Errors per entry

bool TArchiverRoot::HandleError(const std::exception& e) {
    TErrorAction action = errorAction_;
    if (OnError) OnError(*this, e, currentEntry_, action);
    bool continuing = action == TErrorAction::eaContinue;
    if (action == TErrorAction::eaAsk) continuing = AskContinue(e);
    // The skipped entry counts as done, so percentage and remaining time move past it.
    if (continuing) processed_ += currentEntry_.Size;
    return continuing;
}

bool TArchiverRoot::AskContinue(const std::exception& e) {
    if (continueForAll_) return true;
    PauseTiming();
    const int answer = QueryContinue(e.what(), ShortenFileName(currentEntry_.Name, 50),
                                     currentEntry_.Size, currentEntry_.Date);
    ResumeTiming();
    if (answer == idYesToAll) continueForAll_ = true;
    return answer == idYesToAll || answer == idYes;
}

// ---- The two block buffers of an operation

std::int32_t TArchiverRoot::BlockBufferSize() {
    return Header.BlockSize;
}

void TArchiverRoot::AllocBuffers() {
    // The maximum is taken while the value is still signed: a negative block size turned into
    // size_t first would ask for an enormous buffer.
    const auto size = static_cast<std::size_t>(std::max(BlockBufferSize(), kMinBlockSize));
    readBuffer_.resize(size);
    workBuffer_.resize(size);
}

void TArchiverRoot::FreeBuffers() {
    // Blocks of encrypted entries pass through these buffers.
    SecureZero(readBuffer_.data(), readBuffer_.size());
    SecureZero(workBuffer_.data(), workBuffer_.size());
    // Emptied only after the wiping, which goes by size() and would otherwise cover nothing.
    readBuffer_ = {};
    workBuffer_ = {};
}

// Needs the buffers of a running operation; after FreeBuffers both are empty.
TBlockJob TArchiverRoot::OwnBlockJob() {
    TBlockJob job;
    job.In = readBuffer_;
    job.Out = workBuffer_;
    return job;
}
