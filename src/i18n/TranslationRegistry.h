#pragma once

#include <QEvent>
#include <QString>

#include <utility>
#include <vector>

class QWidget;

// The translation registry: which string property of which named object carries which
// string id. It is built once from the design values ("#909:Add") and lets a language
// switch re-apply the new texts to exactly those properties. Objects are identified by
// name, never by reference, so re-applying looks them up afresh each time.
//
// Forms are the windows registered with RegisterForm (TTranslatableForm does it in its
// constructor), in registration order: that is "the application's form list". The
// components owned by a form are its named QObject descendants in depth-first creation
// order, except other registered forms and what lies below them (a dialog parented to
// the main window is a form of its own).

// Sent synchronously to each form after its properties were re-applied: the form
// refills its item lists and header sections (TTranslatableForm::LanguageChanged).
inline constexpr int WM_LANGUAGE_CHANGED = 1025;
inline constexpr QEvent::Type LanguageChangedEvent = static_cast<QEvent::Type>(WM_LANGUAGE_CHANGED);

// One translatable string property of a component.
class TXXProperty {
public:
    QString Name;
    int Id = 0;
};

// The translatable properties of one named object, in the order of its meta-object.
class TXXComponent {
public:
    explicit TXXComponent(QString name) : Name(std::move(name)) {}

    int Count() const { return static_cast<int>(FItems.size()); }
    const TXXProperty& Items(int i) const { return FItems.at(i); }
    void Add(TXXProperty property) { FItems.push_back(std::move(property)); }

    QString Name;

private:
    std::vector<TXXProperty> FItems;
};

// One form: its own properties and one entry per owned component, also for components
// without a translatable property.
class TXXForm {
public:
    explicit TXXForm(const QString& name) : Name(name), FormComponent(name) {}

    int Count() const { return static_cast<int>(FItems.size()); }
    const TXXComponent& Items(int i) const { return FItems.at(i); }
    void Add(TXXComponent component) { FItems.push_back(std::move(component)); }
    // The first component named exactly name, or nullptr.
    const TXXComponent* FindByName(const QString& name) const;

    QString Name;
    TXXComponent FormComponent;

private:
    std::vector<TXXComponent> FItems;
};

// All forms, in the order of the application's form list.
class TXXForms {
public:
    int Count() const { return static_cast<int>(FItems.size()); }
    const TXXForm& Items(int i) const { return FItems.at(i); }
    void Add(TXXForm form) { FItems.push_back(std::move(form)); }
    // The first form named exactly name, or nullptr.
    const TXXForm* FindByName(const QString& name) const;

private:
    std::vector<TXXForm> FItems;
};

// Appends form to the application's form list (once); it leaves the list when destroyed.
void RegisterForm(QWidget* form);
// The live forms, in registration order.
std::vector<QWidget*> ApplicationForms();

// The registry, or nullptr before the first BuildTranslationRegistry.
const TXXForms* TranslationRegistry();

// Replaces any earlier registry by a scan of all open forms. Every registered property
// afterwards shows its design text without the "#id:" prefix.
void BuildTranslationRegistry();

// Re-applies the current table to every open form, in form list order; does nothing
// while no registry exists.
void TranslateAllForms();

// Re-applies the current table to one form, then sends it WM_LANGUAGE_CHANGED and
// returns once the form has handled it. A form unknown to the registry is left alone.
void TranslateForm(QWidget* form);

// A form made after the registry was built (the about and preferences windows, new at each
// opening): its design values are read as at start, the form joins the registry by its
// name, and the texts of the current language are applied to it. Without a registry the
// form only loses its "#id:" prefixes.
void TranslateNewForm(QWidget* form);
