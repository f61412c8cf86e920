#pragma once

#include "i18n/TranslatableForm.h"
#include "ui/dialogs/AddOptions.h"

#include <QDialog>
#include <QFileSystemModel>

#include <memory>

namespace Ui {
class Add;
}

// The add dialog: the source folder and a file name or mask, and the options of the
// operation. After OK a Name() without "*" is one file of Directory(), else the mask of
// the files to add from Directory(). Everything keeps its state between showings.
class TAdd : public TTranslatableForm<QDialog> {
    Q_OBJECT

public:
    explicit TAdd(QWidget* parent = nullptr);
    ~TAdd() override;

    // The option controls: Options().Load(...) before a showing, Options().Settings() after.
    TAddOptions& Options() const;
    // The text of edName: "*.*" at first.
    QString Name() const;
    // The source folder: the current folder of the folder list.
    QString Directory() const;

protected:
    void showEvent(QShowEvent* event) override;
    void LanguageChanged() override;

private:
    void ShowFilesOf(const QString& folder);
    void FileListBox1Change();
    void FileListBox1DblClick(const QModelIndex& file);

    std::unique_ptr<Ui::Add> ui;
    QFileSystemModel FFiles;
};
