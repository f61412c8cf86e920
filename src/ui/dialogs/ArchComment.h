#pragma once

#include "i18n/TranslatableForm.h"

#include <QDialog>
#include <QString>

#include <memory>

namespace Ui {
class ArchComment;
}

// Shows or edits an archive comment. The caller sets the caption (setWindowTitle), the text
// and whether Cancel is offered, shows it modally and reads the text after OK.
class TArchComment : public TTranslatableForm<QDialog> {
    Q_OBJECT

public:
    explicit TArchComment(QWidget* parent = nullptr);
    ~TArchComment() override;

    void SetCommentText(const QString& text);
    QString CommentText() const;
    // Hidden when the comment is only shown.
    void SetCancelVisible(bool visible);

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::ArchComment> ui;
};
