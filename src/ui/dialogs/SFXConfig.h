#pragma once

#include "i18n/TranslatableForm.h"

#include <QDialog>

#include <memory>

namespace Ui {
class SFXConfig;
}

struct TTagInfo;
class TSFXComments;
class THelpOnSFX;

// Edits the settings of the self-extractor generator: what runs after extraction, the choices
// of the person who runs it, the overwrite mode, caption, extraction folder and language.
//
//     SFXConfig->SetSettings(SFXGenerator1.TagInfo);
//     SFXConfig->SetCompanions(SFXComments, HelpOnSFX);
//     if (SFXConfig->exec() == QDialog::Accepted) ... // OK has stored the settings already
//
// Every showing starts from the settings, so Cancel leaves them unchanged.
class TSFXConfig : public TTranslatableForm<QDialog> {
    Q_OBJECT

public:
    // The widest texts the settings record holds.
    static constexpr int kMaxCommandLine = 80;
    static constexpr int kMaxCaption = 60;
    static constexpr int kMaxDefaultPath = 80;
    // Separates the program to run from its arguments in the command line.
    static constexpr char kArgumentSeparator = '|';

    explicit TSFXConfig(QWidget* parent = nullptr);
    ~TSFXConfig() override;

    // The settings shown at each showing and stored by OK; not owned, must outlive the dialog's
    // use.
    void SetSettings(TTagInfo& settings) { settings_ = &settings; }
    // The comments dialog (whose edits decide the comment kind) and the keyword help opened by
    // the buttons; not owned. Without comments the kind stored is "no comment".
    void SetCompanions(TSFXComments* comments, THelpOnSFX* keywordHelp);

protected:
    void LanguageChanged() override;
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void LoadSettings();
    void StoreSettings();

    std::unique_ptr<Ui::SFXConfig> ui;
    TTagInfo* settings_ = nullptr;
    TSFXComments* comments_ = nullptr;
    THelpOnSFX* keywordHelp_ = nullptr;
};
