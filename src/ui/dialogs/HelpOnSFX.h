#pragma once

#include "i18n/TranslatableForm.h"

#include <QDialog>

#include <memory>

namespace Ui {
class HelpOnSFX;
}

// Explains the folder keywords that a self-extractor's command line and extraction folder may
// hold; the self-extracting program replaces them when it runs.
class THelpOnSFX : public TTranslatableForm<QDialog> {
    Q_OBJECT

public:
    explicit THelpOnSFX(QWidget* parent = nullptr);
    ~THelpOnSFX() override;

protected:
    void LanguageChanged() override;
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::HelpOnSFX> ui;
};
