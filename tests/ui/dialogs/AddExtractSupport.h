#pragma once

// Helpers shared by the tests of the add, add-dropped-files, extract and delete dialogs.
// Header only: every *Support file of the folder goes into every test program.

#include "i18n/Language.h"
#include "i18n/TranslationRegistry.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QPushButton>
#include <QStringList>
#include <QTest>

// Registers the dialogs created so far (only once per dialog: the first scan strips the
// design values) and shows them in language.
inline void ShowInLanguage(TLanguage language) {
    BuildTranslationRegistry();
    ApplyLanguage(language);
}

// Makes folder the process's current folder, where the folder lists of the dialogs start,
// for the guard's lifetime.
class TCurrentFolder {
public:
    explicit TCurrentFolder(const QString& folder) { QDir::setCurrent(folder); }
    ~TCurrentFolder() { QDir::setCurrent(FPrevious); }
    TCurrentFolder(const TCurrentFolder&) = delete;
    TCurrentFolder& operator=(const TCurrentFolder&) = delete;

private:
    const QString FPrevious = QDir::currentPath();
};

// The control named name on form; a missing control ends the test program, since every
// later check would be meaningless.
template <class TControl>
TControl* Control(const QObject* form, const char* name) {
    auto* control = form->findChild<TControl*>(QString::fromLatin1(name));
    if (!control) qFatal("no control %s", name);
    return control;
}

inline QStringList ItemTexts(const QComboBox* list) {
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts.append(list->itemText(i));
    return texts;
}

inline QStringList ButtonTexts(const QButtonGroup* group) {
    QStringList texts;
    for (const QAbstractButton* button : group->buttons())
        texts.append(button->text());
    return texts;
}

// The row of path in a view over a file system model, once the model has loaded the rows
// of the folder that holds it (rows in all) and the view shows it, scrolled into sight;
// invalid after QTest's usual waiting time.
inline QModelIndex WaitForRow(QAbstractItemView* view, const QString& path, int rows) {
    const auto* model = static_cast<const QFileSystemModel*>(view->model());
    const QModelIndex folder = model->index(QFileInfo(path).absolutePath());
    QModelIndex row;
    const bool shown = QTest::qWaitFor([&] {
        if (model->rowCount(folder) != rows) return false;
        row = model->index(path);
        if (!row.isValid()) return false;
        view->scrollTo(row); // as the user scrolls to it
        return view->viewport()->rect().contains(view->visualRect(row));
    });
    return shown ? row : QModelIndex();
}

inline void ClickRow(QAbstractItemView* view, const QModelIndex& row) {
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(row).center());
}

// As a mouse does it: a click, then the double click event (which item views only honour on
// the item the click pressed).
inline void DoubleClickRow(QAbstractItemView* view, const QModelIndex& row) {
    ClickRow(view, row);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(row).center());
}

// How the user tries to close a dialog whose OK and Cancel buttons are BitBtn1 and BitBtn2.
enum class TClosing { OkButton, CancelButton, CloseBox };

inline void Close(QDialog& dialog, TClosing closing) {
    switch (closing) {
    case TClosing::OkButton:
        QTest::mouseClick(Control<QPushButton>(&dialog, "BitBtn1"), Qt::LeftButton);
        break;
    case TClosing::CancelButton:
        QTest::mouseClick(Control<QPushButton>(&dialog, "BitBtn2"), Qt::LeftButton);
        break;
    case TClosing::CloseBox:
        dialog.close();
        break;
    }
}
