#pragma once

#include "i18n/Accelerators.h"
#include "i18n/TranslationRegistry.h"

#include <QDialog>
#include <QEvent>
#include <QList>
#include <QStringList>

#include <type_traits>
#include <utility>

class QAbstractItemModel;
class QButtonGroup;
class QComboBox;

// Base of every window of the program: QMainWindow, QDialog or QWidget as TBase.
//
//     class TAdd : public TTranslatableForm<QDialog> {
//         Q_OBJECT
//     protected:
//         void LanguageChanged() override {
//             RefillItems(ui.cbPathStorage, 910);
//             RefillItems(ui.cbComprLevel, 911);
//         }
//     };
//
// The constructor puts the window on the application's form list, so the translation
// registry scans it. Design values such as "#909:Add" go straight into the .ui file as
// the text of any QString property (text, title, windowTitle, toolTip, statusTip, ...).
// Item lists, radio items, tab titles and header sections are not properties: fill them
// in LanguageChanged with the helpers below or GetTranslation. A radio group is a
// QGroupBox (title "#1402:Files") whose radio buttons share a QButtonGroup named like
// the group (rgFiles); the button group's order is the item index.
template <class TBase>
class TTranslatableForm : public TBase {
public:
    // Constrained so that it never stands in for the (deleted) copy constructor.
    template <class... TArgs>
    requires std::is_constructible_v<TBase, TArgs...>
    explicit TTranslatableForm(TArgs&&... args) : TBase(std::forward<TArgs>(args)...) {
        RegisterForm(this);
    }

protected:
    // Called after a language switch re-applied the form's properties.
    virtual void LanguageChanged() {}

    // After a switch, and whenever the window is shown with the texts it was given since,
    // each Alt+letter of the window has one owner.
    // A dialog grows to show the longer texts of another language; the user may make it
    // larger still.
    bool event(QEvent* event) override {
        if (event->type() == QEvent::Show) {
            // After the window's own showEvent, which may fill in texts.
            const bool handled = TBase::event(event);
            AfterTextsChanged();
            return handled;
        }
        if (event->type() != LanguageChangedEvent) return TBase::event(event);
        LanguageChanged();
        AfterTextsChanged();
        return true;
    }

private:
    void AfterTextsChanged() {
        GiveAcceleratorsOneOwner(this);
        if constexpr (std::is_base_of_v<QDialog, TBase>) GrowToContents(this);
    }
};

// Makes a window at least as large as its contents want, within its screen.
void GrowToContents(QWidget* window);

// The lines of a text, split at CR, LF or CR LF. A line break at the very end starts no
// further line, and the empty text has no lines.
QStringList SplitLines(const QString& text);

// Replaces the items of list by the lines of id's text, even when it has none; the
// selected index is kept while it still exists.
void RefillItems(QComboBox* list, int id);

// The same for a radio group: line i becomes the text of the group's button i (in the
// order the buttons were added); buttons without a line are hidden. The checked button
// stays checked.
void RefillItems(QButtonGroup* group, int id);

// Section i of the model's horizontal header takes the text of ids[i] as it is, also
// when it is empty.
void RefillHeaderSections(QAbstractItemModel* model, const QList<int>& ids);
