#pragma once

#include "i18n/TranslatableForm.h"

#include <QDialog>

#include <memory>

namespace Ui {
class SFXComments;
}

// The comments a self-extracting archive shows before and after it extracts. The dialog keeps
// the texts last confirmed with OK; any other closing brings them back into the edits.
class TSFXComments : public TTranslatableForm<QDialog> {
    Q_OBJECT

public:
    explicit TSFXComments(QWidget* parent = nullptr);
    ~TSFXComments() override;

    // The texts confirmed with the last OK; empty at start.
    QString CommentBefore;
    QString CommentAfter;

    // What the edits hold now, as the configuration dialog and the New command read them.
    QString BeforeText() const;
    QString AfterText() const;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void ShowKeptTexts();

    std::unique_ptr<Ui::SFXComments> ui;
};
