#pragma once

#include "i18n/TranslatableForm.h"

#include <QDialog>
#include <QFontDialog>
#include <QString>

#include <memory>

namespace Ui {
class TextViewer;
}

class QTextEdit;

// Shows a text file. The caption carries a "%s" pattern, filled from ViewedFile only while
// the window is shown.
class TTextViewer : public TTranslatableForm<QDialog> {
    Q_OBJECT

public:
    explicit TTextViewer(QWidget* parent = nullptr);
    ~TTextViewer() override;

    // Set by the caller before showing: the file name shown in the caption.
    QString ViewedFile;

    // Replaces the shown text by the file's content as plain text: UTF-8, or Latin-1 when it
    // is not valid UTF-8. False, with the text left as it was, when the file cannot be read.
    bool LoadFromFile(const QString& fileName);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    std::unique_ptr<Ui::TextViewer> ui;
    // Made once, so that its choice and state last as long as the window.
    QFontDialog FontDialog1{this};
    // The caption as it was before filling in.
    QString CaptionPattern;
};

// The commands that the text viewer and the last-output window share.

// Names the window's font chooser and keeps it inside the program, the same on every desktop.
void PrepareFontChooser(QFontDialog& chooser);
// Button1Click: copies the selected text; without a selection the clipboard stays unchanged.
void CopySelectedText(QTextEdit& edit);
// Button2Click: opens the chooser preset with the edit's font; on OK the edit takes the choice.
void ChooseTextFont(QFontDialog& chooser, QTextEdit& edit);
