#pragma once

#include "i18n/TranslatableForm.h"

#include <QDialog>

#include <memory>
#include <string>

namespace Ui {
class EnterCryptKey;
}

class QValidator;
class TMessages;

// Asks for every key the archive component needs: a new key for encrypting (the caller asks
// twice to confirm it) or the key of existing encrypted data. The dialog refuses OK while the
// key is too short and takes no more of a new key than the cipher uses.
//
//     EnterCryptKey->NewKey = false;
//     EnterCryptKey->SetKey(proposed);
//     EnterCryptKey->SetPrompt(messages.EnterDecryptKey);
//     if (EnterCryptKey->exec() != QDialog::Accepted) throw EAbort();
//     key = EnterCryptKey->TakeKey();
//
// The key is a secret: the field is emptied whenever the dialog hides, so the typed key is
// only available through TakeKey, once, after OK.
class TEnterCryptKey : public TTranslatableForm<QDialog> {
    Q_OBJECT

public:
    // A key of existing data is taken as typed, so that keys of archives written earlier open.
    static constexpr int kMinExistingKeyLength = 4;

    explicit TEnterCryptKey(QWidget* parent = nullptr);
    ~TEnterCryptKey() override;

    // True while a new key or its confirmation is asked, false while the key of existing data
    // is asked; chooses the length limits at the next showing.
    bool NewKey = false;
    // A new key for Blowfish (format 1) is cut to what Blowfish takes; format 2 takes any length.
    bool BlowfishKey = true;
    // The fewest characters of a new key: what the archive component says its format takes.
    int MinNewKeyLength = 8;

    // The message set whose KeyTooShort text warns about a short key; it is read at each
    // warning, so it follows the set's language. Not owned; must outlive the dialog's use.
    // Without one, the English text is used.
    void SetMessages(const TMessages* messages) { messages_ = messages; }
    // The prompt above the key field, UTF-8 as the message sets hold it.
    void SetPrompt(const std::string& prompt);
    // The key shown (masked) in the field at the next showing, UTF-8; empty for none.
    void SetKey(const std::string& key);
    // The key confirmed with the last OK, UTF-8; the dialog forgets it. Empty after Cancel.
    std::string TakeKey();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    // The length check: any result other than OK closes; OK only with a long enough key.
    void done(int result) override;

private:
    int MinKeyLength() const;
    void WarnKeyTooShort(int minimum);
    void ForgetAcceptedKey();

    std::unique_ptr<Ui::EnterCryptKey> ui;
    std::unique_ptr<QValidator> newKeyLimit_;
    const TMessages* messages_ = nullptr;
    std::string acceptedKey_;
};
