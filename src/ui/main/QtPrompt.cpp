/*
 * Asks the engine's questions as modal dialogs, blocking until the user answers, and returns an
 * identifier, or true with the text written back. A message box turns the button style into a list
 * of Qt buttons and finds the answer in the same list; the overwrite and continue questions use
 * TChoiceDialog, whose buttons carry their identifiers themselves. Texts that may come from an
 * archive have their control characters replaced first, and the labels show plain text, so markup
 * in a file name is not interpreted.
 */
#include "ui/main/QtPrompt.h"

#include "i18n/TranslationTable.h"
#include "ui/main/UiText.h"

#include "engine/StoredNames.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <utility>
#include <vector>

namespace {

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// A text that may hold an archive's names or comment, its control characters shown as "?".
QString Shown(const std::string& text) {
    return QString::fromStdString(DisplayLines(text));
}

// Null while none of the program's windows is active; the dialog then simply has no parent.
QWidget* Owner() {
    return QApplication::activeWindow();
}

// mkCustom has no icon of its own and falls through to the information icon.
QMessageBox::Icon IconFor(TMsgKind kind) {
    switch (kind) {
    case TMsgKind::mkWarning:
        return QMessageBox::Warning;
    case TMsgKind::mkError:
        return QMessageBox::Critical;
    case TMsgKind::mkConfirmation:
        return QMessageBox::Question;
    case TMsgKind::mkInformation:
    case TMsgKind::mkCustom:
        break;
    }
    return QMessageBox::Information;
}

// The buttons a style shows, each with the identifier it returns.
std::vector<std::pair<QMessageBox::StandardButton, int>> ButtonsOf(TButtonStyle style) {
    using B = QMessageBox::StandardButton;
    // The order here does not fix the order on screen: Qt arranges standard buttons by their
    // roles, as the platform does.
    switch (style) {
    case TButtonStyle::OKCancel:
        return {{B::Ok, idOk}, {B::Cancel, idCancel}};
    case TButtonStyle::YesNo:
        return {{B::Yes, idYes}, {B::No, idNo}};
    case TButtonStyle::YesNoCancel:
        return {{B::Yes, idYes}, {B::No, idNo}, {B::Cancel, idCancel}};
    case TButtonStyle::RetryCancel:
        return {{B::Retry, idRetry}, {B::Cancel, idCancel}};
    case TButtonStyle::AbortRetryIgnore:
        return {{B::Abort, idAbort}, {B::Retry, idRetry}, {B::Ignore, idIgnore}};
    case TButtonStyle::OK:
        break;
    }
    return {{B::Ok, idOk}};
}

// A dialog whose result is the identifier of the button that closed it; closing it
// without a button gives 0.
class TChoiceDialog : public QDialog {
public:
    TChoiceDialog(const QString& title, QWidget* owner)
        : QDialog(owner), body_(new QGridLayout), buttons_(new QDialogButtonBox(this)) {
        setWindowTitle(title);
        auto* layout = new QVBoxLayout(this);
        // body_ is created without a parent; adding it to the dialog's layout hands it to the
        // dialog, which deletes it.
        layout->addLayout(body_);
        layout->addWidget(buttons_);
    }

    QGridLayout& Body() { return *body_; }

    // ActionRole makes the button box emit neither accepted nor rejected, so the click handler
    // alone ends the dialog, with `result` as its code. An identifier of 0 could not be told from
    // closing the window.
    QPushButton* AddButton(const std::string& caption, int result, const QString& name) {
        auto* button = buttons_->addButton(Q(caption), QDialogButtonBox::ActionRole);
        button->setObjectName(name);
        connect(button, &QPushButton::clicked, this, [this, result] { done(result); });
        return button;
    }

    // Call it after the last label and button are added: the size is fixed from the layout's hint
    // at this moment and does not grow later.
    int Run() {
        setFixedSize(sizeHint());
        return exec();
    }

private:
    QGridLayout* body_;
    QDialogButtonBox* buttons_;
};

QLabel* AddLabel(TChoiceDialog& dialog, const QString& text, const QString& name, int row,
                 int column) {
    auto* label = new QLabel(text, &dialog);
    label->setObjectName(name);
    // QLabel otherwise guesses the format, and a text such as "<b>x</b>" would lose its tags and
    // turn bold.
    label->setTextFormat(Qt::PlainText);
    dialog.Body().addWidget(label, row, column);
    return label;
}

// "1,234 bytes  10/23/13 14:05:00" in the interface's language and formats.
QString SizeAndDate(std::int64_t size, TDateTime date) {
    // Text 723 is used for exactly 1 byte and 724 for any other size, 0 included. The double holds
    // whole sizes exactly up to 2^53.
    return FormatText(GetTranslation(size == 1 ? 723 : 724), {static_cast<double>(size)}) +
           QStringLiteral("  ") + FormatShortDate(date) + u' ' + FormatLongTime(date);
}

// The icon takes column 0 over `rows` rows, so labels belong in column 1; `rows` should match the
// number of label rows.
void AddQuestionIcon(TChoiceDialog& dialog, int rows) {
    auto* icon = new QLabel(&dialog);
    const int size = dialog.style()->pixelMetric(QStyle::PM_MessageBoxIconSize);
    icon->setPixmap(dialog.style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(size));
    dialog.Body().addWidget(icon, 0, 0, rows, 1, Qt::AlignTop);
}

// `value` is the starting text as well as the result, and it stays untouched unless the dialog is
// accepted.
bool QueryText(const std::string& caption, const std::string& prompt, std::string& value,
               bool password) {
    QDialog dialog(Owner());
    dialog.setWindowTitle(Shown(caption));
    auto* label = new QLabel(Shown(prompt), &dialog);
    label->setTextFormat(Qt::PlainText);
    label->setObjectName(QStringLiteral("Prompt"));
    auto* edit = new QLineEdit(Q(value), &dialog);
    edit->setObjectName(QStringLiteral("Value"));
    // This also cuts a starting text that is longer, so accepting it unchanged writes the
    // shortened text back.
    edit->setMaxLength(static_cast<int>(kMaxQueryLength));
    if (password) edit->setEchoMode(QLineEdit::Password);
    auto* buttons = new QDialogButtonBox(&dialog);
    auto* ok = buttons->addButton(Q(DialogTexts().Ok), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("Ok"));
    // Enter in the edit field presses this button.
    ok->setDefault(true);
    buttons->addButton(Q(DialogTexts().Cancel), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("Cancel"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(label);
    layout->addWidget(edit);
    layout->addWidget(buttons);
    dialog.setMinimumWidth(400);
    edit->setFocus();
    if (dialog.exec() != QDialog::Accepted) return false;
    value = edit->text().toStdString();
    return true;
}

} // namespace

int TQtPrompt::ShowMessageBox(const std::string& msg, TMsgKind kind, TMsgButtons buttons) {
    QMessageBox box(IconFor(kind), Q(DialogTexts().CaptionFor(kind)), Shown(msg),
                    QMessageBox::NoButton, Owner());
    box.setTextFormat(Qt::PlainText);
    // The box starts with NoButton and gets its buttons from this list, which later also
    // translates the pressed one, so the two cannot disagree.
    const auto choices = ButtonsOf(ButtonStyleFor(buttons));
    for (const auto& [button, result] : choices)
        box.addButton(button);
    // The window's questions are whether to destroy something: Enter must not say yes.
    if (kind == TMsgKind::mkConfirmation && box.button(QMessageBox::No) != nullptr)
        box.setDefaultButton(QMessageBox::No);
    // For a standard button exec() returns its StandardButton value, and only standard buttons
    // were added, so the cast holds.
    const auto pressed = static_cast<QMessageBox::StandardButton>(box.exec());
    // Closing a Yes/No box from the title bar also ends in this loop with idNo, since Qt takes the
    // only button of the No role as the escape button.
    for (const auto& [button, result] : choices)
        if (button == pressed) return result;
    // Closed from the title bar: the box's escape button answered.
    return choices.size() == 1 ? choices.front().second : idCancel;
}

bool TQtPrompt::QueryString(const std::string& caption, const std::string& prompt,
                            std::string& value) {
    return QueryText(caption, prompt, value, false);
}

// Only the echo mode differs from QueryString; a value passed in is filled in masked.
bool TQtPrompt::QueryPassword(const std::string& caption, const std::string& prompt,
                              std::string& value) {
    return QueryText(caption, prompt, value, true);
}

int TQtPrompt::QueryOverwrite(const std::string& fileName1, const std::string& fileName2,
                              std::int64_t size1, std::int64_t size2, TDateTime date1,
                              TDateTime date2) {
    const TDialogTexts& texts = DialogTexts();
    TChoiceDialog dialog(Q(texts.ConfirmFileOverwrite), Owner());
    // The labels below fill rows 0 to 5, hence 6.
    AddQuestionIcon(dialog, 6);
    AddLabel(dialog, Q(texts.ReplaceFile), QStringLiteral("ReplaceFile"), 0, 1);
    AddLabel(dialog, Shown(fileName1), QStringLiteral("FileName1"), 1, 1);
    AddLabel(dialog, SizeAndDate(size1, date1), QStringLiteral("SizeDate1"), 2, 1);
    AddLabel(dialog, Q(texts.WithFile), QStringLiteral("WithFile"), 3, 1);
    AddLabel(dialog, ShownStoredName(fileName2), QStringLiteral("FileName2"), 4, 1);
    AddLabel(dialog, SizeAndDate(size2, date2), QStringLiteral("SizeDate2"), 5, 1);
    dialog.AddButton(texts.Yes, idYes, QStringLiteral("Yes"))->setDefault(true);
    // "No" gives idNoToThis, not the idNo of a message box, so callers must compare with that one.
    dialog.AddButton(texts.No, idNoToThis, QStringLiteral("No"));
    dialog.AddButton(texts.YesToAll, idYesToAll, QStringLiteral("YesToAll"));
    dialog.AddButton(texts.Cancel, idCancel, QStringLiteral("Cancel"));
    return dialog.Run();
}

int TQtPrompt::QueryContinue(const std::string& msg, const std::string& fileName, std::int64_t size,
                             TDateTime date) {
    const TDialogTexts& texts = DialogTexts();
    TChoiceDialog dialog(Q(texts.Confirmation), Owner());
    AddQuestionIcon(dialog, 6);
    AddLabel(dialog, Q(texts.Error) + QStringLiteral(" :"), QStringLiteral("ErrorLabel"), 0, 1);
    AddLabel(dialog, Shown(msg), QStringLiteral("Message"), 1, 1);
    AddLabel(dialog, Q(texts.AFile) + QStringLiteral(" :"), QStringLiteral("FileLabel"), 2, 1);
    AddLabel(dialog, Shown(fileName), QStringLiteral("FileName"), 3, 1);
    AddLabel(dialog, SizeAndDate(size, date), QStringLiteral("SizeDate"), 4, 1);
    AddLabel(dialog, Q(texts.CanContinue), QStringLiteral("CanContinue"), 5, 1);
    dialog.AddButton(texts.Yes, idYes, QStringLiteral("Yes"))->setDefault(true);
    dialog.AddButton(texts.YesToAll, idYesToAll, QStringLiteral("YesToAll"));
    // Refusing gives idCancel, though the button says No; closing the window still gives 0, so
    // callers should handle both.
    dialog.AddButton(texts.No, idCancel, QStringLiteral("No"));
    return dialog.Run();
}

// `folder` is where the dialog starts and, on success, the result. Qt returns an empty string on
// cancel, and `folder` then keeps its value.
bool TQtPrompt::SelectFolder(const std::string& title, std::string& folder) {
    const QString chosen = QFileDialog::getExistingDirectory(Owner(), Q(title), Q(folder));
    if (chosen.isEmpty()) return false;
    folder = chosen.toStdString();
    return true;
}

// Works like SelectFolder; getOpenFileName returns only existing files, so it does not suit
// choosing a name for a new one.
bool TQtPrompt::SelectFile(const std::string& title, std::string& fileName) {
    const QString chosen = QFileDialog::getOpenFileName(Owner(), Q(title), Q(fileName));
    if (chosen.isEmpty()) return false;
    fileName = chosen.toStdString();
    return true;
}
