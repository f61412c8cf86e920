#include "ui/dialogs/EnterCryptKey.h"
#include "ui_EnterCryptKey.h"

#include "cipher/BlowFish.h"
#include "engine/Messages.h"
#include "engine/Prompt.h"
#include "engine/TextFormat.h"
#include "engine/messages/MessageTexts.h"
#include "platform/SecureMemory.h"
#include "ui/dialogs/DialogFrame.h"

#include <QShowEvent>
#include <QValidator>

namespace {

constexpr int kMaxNewKeyLength = static_cast<int>(TBlowFish::MaxKeyLength);
// QLineEdit's own default, i.e. no practical limit.
constexpr int kNoMaxLength = 32767;

// What a user sees as characters: a surrogate pair is one.
int CharacterCount(const QString& text) {
    int count = 0;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (!(text[i].isLowSurrogate() && i > 0 && text[i - 1].isHighSurrogate())) ++count;
    return count;
}

// Counted without converting, so that no further copy of the key is made.
qsizetype Utf8Length(const QString& text) {
    qsizetype bytes = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        if (QChar::isHighSurrogate(unit) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            bytes += 4;
            ++i;
        } else {
            bytes += unit < 0x80 ? 1 : unit < 0x800 ? 2 : 3;
        }
    }
    return bytes;
}

// The cipher counts a key in bytes of its UTF-8 text and silently drops a longer one, which
// would leave the data encrypted with no key at all; for plain ASCII this is the same cap as the
// field's maximum length.
class TNewKeyValidator : public QValidator {
public:
    State validate(QString& input, int&) const override {
        return Utf8Length(input) <= kMaxNewKeyLength ? Acceptable : Invalid;
    }
};

} // namespace

TEnterCryptKey::TEnterCryptKey(QWidget* parent)
    : TTranslatableForm<QDialog>(parent), ui(std::make_unique<Ui::EnterCryptKey>()),
      newKeyLimit_(std::make_unique<TNewKeyValidator>()) {
    ui->setupUi(this);
    SetUpDialog(this);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

TEnterCryptKey::~TEnterCryptKey() {
    ForgetAcceptedKey();
}

void TEnterCryptKey::SetPrompt(const std::string& prompt) {
    ui->lPrompt->setText(QString::fromStdString(prompt));
}

void TEnterCryptKey::SetKey(const std::string& key) {
    ui->edKey->setText(QString::fromStdString(key));
}

std::string TEnterCryptKey::TakeKey() {
    // Copied, not moved: a moved-from short string keeps its characters in place.
    std::string key = acceptedKey_;
    ForgetAcceptedKey();
    return key;
}

void TEnterCryptKey::showEvent(QShowEvent* event) {
    TTranslatableForm<QDialog>::showEvent(event);
    // A window restored from the task bar is not a new prompt.
    if (event->spontaneous()) return;
    ForgetAcceptedKey();
    const bool limited = NewKey && BlowfishKey;
    ui->edKey->setMaxLength(limited ? kMaxNewKeyLength : kNoMaxLength);
    ui->edKey->setValidator(limited ? newKeyLimit_.get() : nullptr);
    // Selected, so that typing replaces a proposed key.
    ui->edKey->setFocus();
    ui->edKey->selectAll();
    CenterOnScreen(this);
}

void TEnterCryptKey::hideEvent(QHideEvent* event) {
    TTranslatableForm<QDialog>::hideEvent(event);
    if (event->spontaneous()) return;
    // setText, unlike clear, also drops the undo history that would still hold the key. The
    // limits go too, so that a long proposed key set before the next showing is kept whole.
    ui->edKey->setText(QString());
    ui->edKey->setMaxLength(kNoMaxLength);
    ui->edKey->setValidator(nullptr);
}

void TEnterCryptKey::done(int result) {
    if (result == QDialog::Accepted) {
        const int minimum = MinKeyLength();
        if (CharacterCount(ui->edKey->text()) < minimum) {
            WarnKeyTooShort(minimum);
            return;
        }
        acceptedKey_ = ui->edKey->text().toStdString();
    }
    TTranslatableForm<QDialog>::done(result);
}

int TEnterCryptKey::MinKeyLength() const {
    return NewKey ? MinNewKeyLength : kMinExistingKeyLength;
}

void TEnterCryptKey::WarnKeyTooShort(int minimum) {
    const std::string pattern =
        messages_ ? messages_->KeyTooShort
                  : std::string(MessageText(TLanguage::lgEnglish, "KeyTooShort").value_or(""));
    ShowMessageBox(Format(pattern, {minimum}), TMsgKind::mkWarning, {TMsgButton::mbOK});
    ui->edKey->setFocus();
    ui->edKey->selectAll();
}

void TEnterCryptKey::ForgetAcceptedKey() {
    SecureWipe(acceptedKey_);
}
