#pragma once

#include "i18n/TranslatableForm.h"

#include <QDialog>

#include <memory>

namespace Ui {
class About;
}

// The about window, modal: the product's name, version, archive formats, the libraries it
// runs on with their versions, and the licence. A new one is made for each click and deletes itself
// when closed.
class TAbout : public TTranslatableForm<QDialog> {
    Q_OBJECT

public:
    explicit TAbout(QWidget* parent = nullptr);
    ~TAbout() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::About> ui;
};

// The text under the product's name: version, formats, libraries and their versions, licence.
QString AboutText();
