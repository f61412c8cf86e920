// The operation bracket: nesting, progress, abort, keys and error decisions.
#include "ArchiverTestSupport.h"

#include "engine/Exceptions.h"

namespace {

// Counts the operation events and keeps the reported percentages in order. The handlers capture
// this, so the operations they watch have to run while the Counter is alive.
struct Counter {
    int starts = 0, finishes = 0;
    std::vector<int> percents;
    void Attach(TArchiverRoot& a) {
        a.OnStartOperation = [this](TArchiverRoot&) { ++starts; };
        a.OnFinishOperation = [this](TArchiverRoot&) { ++finishes; };
        a.OnFileProgress = [this](TArchiverRoot&, int p) { percents.push_back(p); };
    }
};

// Each test gets a newly opened archive and a scripted prompt in place of a user. Members are
// destroyed in reverse order, so the archiver goes first, while the guard, the prompt and the
// folder still exist.
class OperationControl : public ::testing::Test {
protected:
    void SetUp() override {
        a.SetFileName(dir / "op.zyk");
        a.Open();
    }
    TempFolder dir;
    TScriptedPrompt prompt;
    TPromptGuard guard{prompt};
    TestArchiver a;
};

} // namespace

TEST_F(OperationControl, OnlyTheOutermostOperationReports) {
    Counter c;
    c.Attach(a);
    a.StartOperation();
    // The second start only deepens the nesting: no further start event is sent, and it takes two
    // finishes to end the operation.
    a.StartOperation();
    EXPECT_EQ(c.starts, 1);
    EXPECT_TRUE(a.IsBusy());
    a.FinishOperation();
    EXPECT_EQ(c.finishes, 0);
    EXPECT_TRUE(a.IsBusy());
    a.FinishOperation();
    EXPECT_EQ(c.finishes, 1);
    EXPECT_FALSE(a.IsBusy());
    a.FinishOperation(); // unbalanced finish: nothing
    EXPECT_EQ(c.finishes, 1);
}

TEST_F(OperationControl, PercentFollowsStoredBytes) {
    Counter c;
    c.Attach(a);
    a.StartOperation();
    EXPECT_EQ(c.percents.back(), 0); // Total 0
    // Total() and Processed() return references, so the test sets the byte counts directly instead
    // of storing files.
    a.Total() = 200;
    a.Processed() = 101;
    a.UpdateProgress();
    EXPECT_EQ(c.percents.back(), 50); // 50.5 rounds half to even
    a.Processed() = 200;
    a.UpdateProgress();
    EXPECT_EQ(c.percents.back(), 100);
    a.FinishOperation();
}

// With oOpenSingleSegment the percentage comes from files instead of bytes: 1 of 4 files done
// gives 25, although no byte totals are set here.
TEST_F(OperationControl, SingleSegmentProgressCountsFiles) {
    Counter c;
    c.Attach(a);
    a.SetOptions(a.Options() + TOption::oOpenSingleSegment);
    a.Header.SegmentInfo.FileCount = 4;
    a.StartOperation();
    a.FilesDone() = 1;
    a.UpdateProgress();
    EXPECT_EQ(c.percents.back(), 25);
    a.FinishOperation();
}

TEST_F(OperationControl, AbortEndsTheOperationAtTheNextProgress) {
    Counter c;
    c.Attach(a);
    a.SetOperation(TOperation::opExtract);
    a.StartOperation();
    // The request only leaves a mark; the exception is raised by the next UpdateProgress, on the
    // stack of the running operation.
    a.RequestAbort();
    EXPECT_THROW(a.UpdateProgress(), EAbort);
    // The bracket still has to be closed after the exception. That sends the finish event, sets
    // the operation back to opNone and drops the request.
    a.FinishOperation();
    EXPECT_EQ(c.finishes, 1);
    EXPECT_EQ(a.Operation(), TOperation::opNone);
    // A new operation starts without the old request.
    a.StartOperation();
    EXPECT_NO_THROW(a.UpdateProgress());
    a.FinishOperation();
}

TEST_F(OperationControl, NewKeyNeedsEightToSixtyFiveCharactersAndAConfirmation) {
    // A key of the wrong length is refused before its confirmation is asked for, so the first two
    // answers use up one question each. The third and fourth differ, which starts again from the
    // first question, and the last two agree.
    prompt.PasswordAnswers = {"1234567",            // too short
                              std::string(66, 'k'), // too long
                              "12345678",
                              "12345679", // not confirmed
                              "12345678",
                              "12345678"};
    a.SetOperation(TOperation::opAdd);
    a.StartOperation();
    a.CheckKey();
    EXPECT_EQ(a.Key(), "12345678");
    const std::vector<std::string> expected = {
        "QueryPassword System Message: Enter the encrypt key:",
        "MessageBox Warning: The key is too short. It must contain 8 chars at least.",
        "QueryPassword System Message: Enter the encrypt key:",
        "MessageBox Warning: The key is too long. It must contain 65 chars at most.",
        "QueryPassword System Message: Enter the encrypt key:",
        "QueryPassword System Message: Confirm the encrypt key:",
        "MessageBox Warning: The key could not be confirmed. Enter it again.",
        "QueryPassword System Message: Enter the encrypt key:",
        "QueryPassword System Message: Confirm the encrypt key:",
    };
    EXPECT_EQ(prompt.Log, expected);
    a.FinishOperation();
    EXPECT_EQ(a.Key(), ""); // the archive is not encrypted as a whole
}

// Two answers are enough: the 300 characters pass the length check at once, and the second answer
// confirms them.
TEST_F(OperationControl, AFormat2KeyHasNoUpperLimit) {
    const std::string longKey(300, 'k');
    prompt.PasswordAnswers = {longKey, longKey};
    a.Header.Version = kWideVersion;
    a.SetOperation(TOperation::opAdd);
    a.StartOperation();
    a.CheckKey();
    EXPECT_EQ(a.Key(), longKey);
    a.FinishOperation();
}

TEST_F(OperationControl, AKeyFromAnEventIsHeldToTheCiphersLimits) {
    // Blowfish takes 8 to 65 bytes; format 2 derives its key from any length.
    // Nobody can be asked again: the operation ends with the reason.
    const struct {
        std::int32_t Version;
        std::string Key;
        bool Taken;
    } cases[] = {{kArchiveVersion, "1234567", false},
                 {kArchiveVersion, "12345678", true},
                 {kArchiveVersion, std::string(66, 'k'), false},
                 {kWideVersion, "k", true},
                 {kWideVersion, std::string(300, 'k'), true}};
    for (const auto& c : cases) {
        a.Header.Version = c.Version;
        a.OnEnterCryptKey = [&](TArchiverRoot&, std::string& key) { key = c.Key; };
        // Set anew in each round, because FinishOperation resets the operation to opNone and
        // CheckKey would then not see that a new key is wanted.
        a.SetOperation(TOperation::opAdd);
        a.StartOperation();
        if (c.Taken) {
            a.CheckKey();
        } else {
            // A refused key from the event raises EArchiverKeyLength, where a refused answer at
            // the prompt leads to another question.
            EXPECT_THROW(a.CheckKey(), EArchiverKeyLength) << c.Key;
        }
        // KeyLengthProblem gives an empty text for an acceptable length, so it has to agree with
        // what CheckKey just did.
        EXPECT_EQ(a.KeyLengthProblem(c.Key.size()).empty(), c.Taken) << c.Key;
        a.FinishOperation();
    }
    a.Header.Version = kWideVersion;
    EXPECT_EQ(a.MinNewKeyLength(), 1u);
    a.Header.Version = kArchiveVersion;
    EXPECT_EQ(a.MinNewKeyLength(), 8u);
}

// The window asks the rule while its key dialog is up: it is that of the
// archive being written, encrypted as a whole or file by file.
TEST_F(OperationControl, TheKeyRuleAskedForANewKeyIsTheNewArchivesFormats) {
    MakeTree(dir / "src", {{"a.txt", TextBytes(100)}});
    for (const int format : {1, 2})
        for (const TOption encryption : {TOption::oCrypt, TOption::oEncryptFiles}) {
            TArchiver w;
            w.SetArchiveFormat(format);
            // Low memory and time settings keep the key derivation of format 2 short.
            w.SetKdfMemory(8 * 1024);
            w.SetKdfTime(1);
            w.SetOptions(w.Options() + encryption);
            // Starts at 0, which neither format expects, so the test also fails if the event never
            // comes.
            std::size_t least = 0;
            w.OnEnterCryptKey = [&](TArchiverRoot& sender, std::string& key) {
                least = sender.MinNewKeyLength();
                key = "k";
            };
            w.SetFileName(dir / ("new" + std::to_string(format) + ".zyk"));
            // The one-character key from the event is below the minimum of 8 in format 1, so
            // adding fails there; format 2 accepts it.
            if (format == 1) {
                EXPECT_ANY_THROW(w.AddFile(dir / "src/a.txt"));
            } else {
                w.AddFile(dir / "src/a.txt");
            }
            EXPECT_EQ(least, format == 1 ? 8u : 1u) << format;
            w.Close();
            // Both encryption options use the same file name. Without this the second would meet
            // the archive left by the first instead of creating one.
            std::filesystem::remove(dir / ("new" + std::to_string(format) + ".zyk"));
        }
}

// An empty optional stands for a cancelled dialog. It ends in EAbort, the same exception as a
// requested abort, and not in an error about the key.
TEST_F(OperationControl, CancelledKeyPromptIsTheSilentAbort) {
    prompt.PasswordAnswers = {std::nullopt};
    a.SetOperation(TOperation::opAdd);
    a.StartOperation();
    EXPECT_THROW(a.CheckKey(), EAbort);
    a.FinishOperation();
}

// Three characters are accepted when an archive is read, and one answer suffices because there is
// no confirmation: the key either fits the existing data or does not.
TEST_F(OperationControl, DecryptionKeyHasNoLengthCheck) {
    prompt.PasswordAnswers = {"abc"};
    a.SetOperation(TOperation::opCheck);
    a.StartOperation();
    a.CheckKey();
    EXPECT_EQ(a.Key(), "abc");
    a.FinishOperation();
}

// Reading asks through OnRequestCryptKey, while a key for new data comes through OnEnterCryptKey.
// An assigned event keeps the prompt from being shown at all.
TEST_F(OperationControl, KeyEventReplacesThePrompt) {
    a.OnRequestCryptKey = [](TArchiverRoot&, std::string& key) { key = "from event"; };
    a.SetOperation(TOperation::opExtract);
    a.StartOperation();
    a.CheckKey();
    EXPECT_EQ(a.Key(), "from event");
    EXPECT_TRUE(prompt.Log.empty());
    a.FinishOperation();
}

// The flag afCrypted decides how long the key lives: with it the key outlasts FinishOperation and
// is cleared by Close, without it the key is cleared when the operation finishes.
TEST_F(OperationControl, EncryptedArchiveKeepsItsKeyUntilClose) {
    a.Header.ArchiveFlags |= afCrypted;
    a.SetKey("the archive key");
    a.StartOperation();
    a.FinishOperation();
    EXPECT_EQ(a.Key(), "the archive key");
    a.Close();
    EXPECT_EQ(a.Key(), "");
}

TEST_F(OperationControl, YesToAllHoldsForTheRestOfTheOperation) {
    // The first answer covers both errors of the first operation; idCancel is left for the second
    // operation, which shows that the earlier answer was forgotten.
    prompt.ContinueAnswers = {idYesToAll, idCancel};
    const EArchiverBadCRC error("Bad CRC: data stored in the archive is corrupted");
    TFileEntry entry;
    entry.Name = "folder\\file.txt";
    entry.Size = 10;
    a.SetErrorEntry(entry);
    a.StartOperation();
    EXPECT_TRUE(a.HandleError(error));
    EXPECT_TRUE(a.HandleError(error));
    EXPECT_EQ(prompt.Log.size(), 1u);
    // Each error that is passed over counts the entry's full size as processed, so that the
    // progress can still reach its end: 2 times 10 bytes.
    EXPECT_EQ(a.Processed(), 20);
    a.FinishOperation();

    a.StartOperation(); // the next operation asks again
    EXPECT_FALSE(a.HandleError(error));
    EXPECT_EQ(prompt.Log.size(), 2u);
    a.FinishOperation();
}

// HandleError returns true to carry on and false to stop. An assigned OnError has the last word
// through its action parameter, and with eaContinue, eaAbort or an event the prompt is not used.
TEST_F(OperationControl, ErrorDecisionFollowsErrorActionAndOnError) {
    const EArchiver error("failure");
    a.StartOperation();
    a.SetErrorAction(TErrorAction::eaContinue);
    EXPECT_TRUE(a.HandleError(error));
    a.SetErrorAction(TErrorAction::eaAbort);
    EXPECT_FALSE(a.HandleError(error));
    a.OnError = [](TArchiverRoot&, const std::exception& e, const TFileEntry&,
                   TErrorAction& action) {
        EXPECT_STREQ(e.what(), "failure");
        EXPECT_EQ(action, TErrorAction::eaAbort); // preset from the property
        action = TErrorAction::eaContinue;
    };
    EXPECT_TRUE(a.HandleError(error));
    EXPECT_TRUE(prompt.Log.empty());
    a.FinishOperation();
}
