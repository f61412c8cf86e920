#pragma once

#include "i18n/TranslatableForm.h"

#include <QDialog>
#include <QString>

#include <memory>

namespace Ui {
class View;
}

class QAbstractButton;

// Asks how a stored file is to be viewed: with the program associated with its type or with
// the built-in text viewer. The caption and the first choice carry "%s" patterns, filled from
// ViewedFile and AssociatedProgram only while the dialog is shown, so that a language switch
// in between replaces the patterns, not a filled-in text.
class TView : public TTranslatableForm<QDialog> {
    Q_OBJECT

public:
    // The items of rgUsing.
    static constexpr int kUsingAssociated = 0;
    static constexpr int kUsingInternal = 1;

    explicit TView(QWidget* parent = nullptr);
    ~TView() override;

    // Set by the caller before showing: the file name shown in the caption and the name of the
    // associated program shown in the first choice (may be empty).
    QString ViewedFile;
    QString AssociatedProgram;

    // The chosen item of rgUsing, kept between showings.
    int UsingIndex() const;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void LanguageChanged() override;

private:
    QAbstractButton* AssociatedItem() const;

    std::unique_ptr<Ui::View> ui;
    // The caption and the first choice as they were before filling in.
    QString CaptionPattern;
    QString ItemPattern;
};
