#pragma once

#include "engine/FlagSet.h"
#include "platform/DateTime.h"

#include <cstdint>
#include <string>

// Everything the engine asks of a person goes through one prompt interface:
// Qt dialogs in the window, terminal questions in zyk and the stub, scripted
// answers in tests.

enum class TMsgKind { mkWarning, mkError, mkInformation, mkConfirmation, mkCustom };
enum class TMsgButton { mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore };
using TMsgButtons = TFlagSet<TMsgButton>;

// Button identifiers returned by the prompts.
inline constexpr int idOk = 1;
inline constexpr int idCancel = 2;
inline constexpr int idAbort = 3;
inline constexpr int idRetry = 4;
inline constexpr int idIgnore = 5;
inline constexpr int idYes = 6;
inline constexpr int idNo = 7;
inline constexpr int idNoToThis = 101; // "No" of the overwrite question
inline constexpr int idYesToAll = 102;

// The set of buttons a message box really shows for a requested set.
enum class TButtonStyle { OK, OKCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
TButtonStyle ButtonStyleFor(TMsgButtons buttons);

// The captions of the message box and the query dialogs; English until a
// message set publishes the texts of its language.
struct TDialogTexts {
    std::string Ok = "OK";
    std::string Cancel = "&Cancel";
    std::string Information = "Information";
    std::string Warning = "Warning";
    std::string Confirmation = "Confirmation";
    std::string Error = "Error";
    std::string Yes = "&Yes";
    std::string YesToAll = "Yes to &All";
    std::string No = "&No";
    std::string ReplaceFile = "Replace File :";
    std::string WithFile = "With File :";
    std::string ConfirmFileOverwrite = "Confirm File Overwrite";
    std::string AFile = "File";
    std::string CanContinue = "Do you want to continue ?";
    std::string SizeAndDate = "%.0n bytes  %s";

    const std::string& CaptionFor(TMsgKind kind) const;
};
TDialogTexts& DialogTexts();

class TSecureText;

class TPrompt {
public:
    virtual ~TPrompt() = default;
    // Returns the identifier of the button pressed.
    virtual int ShowMessageBox(const std::string& msg, TMsgKind kind, TMsgButtons buttons) = 0;
    // True and the typed text in value when confirmed; value untouched otherwise.
    virtual bool QueryString(const std::string& caption, const std::string& prompt,
                             std::string& value) = 0;
    virtual bool QueryPassword(const std::string& caption, const std::string& prompt,
                               std::string& value) = 0;
    // A key, typed into locked memory; true when confirmed. By default asked
    // with QueryPassword, whose string is wiped at once; a prompt that can
    // read straight into `key` does.
    virtual bool QueryKey(const std::string& caption, const std::string& prompt, TSecureText& key);
    // idYes, idNoToThis, idYesToAll, idCancel, or 0 when closed without a button.
    virtual int QueryOverwrite(const std::string& fileName1, const std::string& fileName2,
                               std::int64_t size1, std::int64_t size2, TDateTime date1,
                               TDateTime date2) = 0;
    // idYes, idYesToAll, idCancel (No), or 0 when closed without a button.
    virtual int QueryContinue(const std::string& msg, const std::string& fileName,
                              std::int64_t size, TDateTime date) = 0;
    virtual bool SelectFolder(const std::string& title, std::string& folder) = 0;
    virtual bool SelectFile(const std::string& title, std::string& fileName) = 0;
};

// The process-wide prompt; the terminal one until a program installs its own.
// The prompt is not owned; it must outlive its use.
TPrompt& CurrentPrompt();
void SetPrompt(TPrompt* prompt);

// The shared routines; text queries return at most 511 characters.
inline constexpr std::size_t kMaxQueryLength = 511;
int ShowMessageBox(const std::string& msg, TMsgKind kind, TMsgButtons buttons);
bool QueryString(const std::string& caption, const std::string& prompt, std::string& value);
bool QueryPassword(const std::string& caption, const std::string& prompt, std::string& value);
bool QueryKey(const std::string& caption, const std::string& prompt, TSecureText& key);
int QueryOverwrite(const std::string& fileName1, const std::string& fileName2, std::int64_t size1,
                   std::int64_t size2, TDateTime date1, TDateTime date2);
int QueryContinue(const std::string& msg, const std::string& fileName, std::int64_t size,
                  TDateTime date);
