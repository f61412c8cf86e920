/*
 * Shows an archive comment as plain text for reading or editing. The text lives in the Comment
 * widget alone, so CommentText() returns the current edits even after Cancel, and the caller must
 * check the result.
 */
#include "ui/dialogs/ArchComment.h"
#include "ui_ArchComment.h"

#include "ui/dialogs/DialogFrame.h"

#include <QShowEvent>

TArchComment::TArchComment(QWidget* parent)
    : TTranslatableForm<QDialog>(parent), ui(std::make_unique<Ui::ArchComment>()) {
    ui->setupUi(this);
    // Added to the existing flags, as setWindowFlags replaces the whole set.
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    connect(ui->btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TArchComment::~TArchComment() = default;

void TArchComment::SetCommentText(const QString& text) {
    ui->Comment->setPlainText(text);
}

QString TArchComment::CommentText() const {
    return ui->Comment->toPlainText();
}

void TArchComment::SetCancelVisible(bool visible) {
    ui->btnCancel->setVisible(visible);
}

void TArchComment::showEvent(QShowEvent* event) {
    TTranslatableForm<QDialog>::showEvent(event);
    // Spontaneous events come from the window system, such as a restore after minimising; centring
    // then would undo the user's move.
    if (event->spontaneous()) return;
    CenterOnScreen(this);
}
