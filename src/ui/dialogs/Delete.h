#pragma once

#include "i18n/TranslatableForm.h"

#include <QDialog>

#include <memory>

namespace Ui {
class Delete;
}

// Which entries the delete dialog takes; the ordinal is the item index of rgFiles.
enum class TDeleteFiles {
    dfEntireArchive,
    dfSelected, // the entries selected in the contents list
    dfMatching  // the entries whose file name matches Mask()
};

// The delete dialog: which entries go. The main window sets the choice before a showing and
// reads it after OK; the mask keeps its text between showings. OK is refused while
// dfMatching is chosen with an empty mask.
class TDelete : public TTranslatableForm<QDialog> {
    Q_OBJECT

public:
    explicit TDelete(QWidget* parent = nullptr);
    ~TDelete() override;

    void SetFiles(TDeleteFiles files);
    TDeleteFiles Files() const;
    // The text of edFiles.
    QString Mask() const;

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void LanguageChanged() override;

private:
    std::unique_ptr<Ui::Delete> ui;
};
