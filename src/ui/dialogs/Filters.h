#pragma once

#include "i18n/TranslatableForm.h"

#include <QDialog>
#include <QStringList>

#include <memory>

namespace Ui {
class Filters;
}

// The masks that decide which files offered for adding are taken: a file must match one of
// them (require) or none of them (exclude). The masks are kept as typed: they match as the
// window's other masks do, letter case included.
//
//     Filters->SetMasks(FilterMasks);
//     Filters->SetKind(FilterKind);
//     if (Filters->exec() == QDialog::Accepted) { FilterMasks = Filters->Masks(); ... }
class TFilters : public TTranslatableForm<QDialog> {
    Q_OBJECT

public:
    enum TFilterKind { fkRequire, fkExclude };

    explicit TFilters(QWidget* parent = nullptr);
    ~TFilters() override;

    void SetMasks(const QStringList& masks);
    QStringList Masks() const;
    void SetKind(TFilterKind kind);
    TFilterKind Kind() const;

protected:
    void LanguageChanged() override;
    void showEvent(QShowEvent* event) override;

private:
    void AddMask();
    void EditMask();
    void DeleteMask();

    std::unique_ptr<Ui::Filters> ui;
};
