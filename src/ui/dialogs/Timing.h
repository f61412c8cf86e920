#pragma once

#include "i18n/TranslatableForm.h"

#include <QFrame>
#include <QString>

#include <memory>

namespace Ui {
class Timing;
}

// The elapsed and remaining time of a running operation: a small panel inside the main window,
// which positions it, shows it and writes both values.
class TTiming : public TTranslatableForm<QFrame> {
    Q_OBJECT

public:
    explicit TTiming(QWidget* parent = nullptr);
    ~TTiming() override;

    // The values as the main window formats them ("hh:nn:ss").
    void SetElapsed(const QString& text);
    void SetRemaining(const QString& text);

protected:
    // Every operation starts from zero.
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::Timing> ui;
};
