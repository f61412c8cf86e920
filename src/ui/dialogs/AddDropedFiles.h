#pragma once

#include "i18n/TranslatableForm.h"
#include "ui/dialogs/AddOptions.h"

#include <QDialog>
#include <QStringList>

#include <memory>

namespace Ui {
class AddDropedFiles;
}

// The add-dropped-files dialog: the dropped paths, the mask for the files of dropped
// folders, and the options of the operation. Everything keeps its state between showings.
class TAddDropedFiles : public TTranslatableForm<QDialog> {
    Q_OBJECT

public:
    explicit TAddDropedFiles(QWidget* parent = nullptr);
    ~TAddDropedFiles() override;

    // The option controls: Options().Load(...) before a showing, Options().Settings() after.
    TAddOptions& Options() const;
    // Replaces the lines of lbFiles by paths, in drop order.
    void SetDroppedPaths(const QStringList& paths);
    QStringList DroppedPaths() const;
    // The text of edName, the mask: "*.*" at first.
    QString Name() const;

protected:
    void showEvent(QShowEvent* event) override;
    void LanguageChanged() override;

private:
    std::unique_ptr<Ui::AddDropedFiles> ui;
};
