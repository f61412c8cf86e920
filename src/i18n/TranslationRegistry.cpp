#include "i18n/TranslationRegistry.h"

#include "i18n/Accelerators.h"
#include "i18n/TranslationTable.h"

#include <QCoreApplication>
#include <QMetaProperty>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <optional>

namespace {

std::vector<QPointer<QWidget>>& FormList() {
    static std::vector<QPointer<QWidget>> forms;
    return forms;
}

std::optional<TXXForms>& Registry() {
    static std::optional<TXXForms> registry;
    return registry;
}

template <class TList>
auto FindFirstNamed(const TList& items, const QString& name) -> decltype(&items.front()) {
    const auto found = std::find_if(items.begin(), items.end(),
                                    [&name](const auto& item) { return item.Name == name; });
    return found == items.end() ? nullptr : &*found;
}

bool IsForm(const QObject* object, const std::vector<QWidget*>& forms) {
    return std::find(forms.begin(), forms.end(), object) != forms.end();
}

void CollectComponents(const QObject* parent, const std::vector<QWidget*>& forms,
                       std::vector<QObject*>& components) {
    for (QObject* child : parent->children()) {
        if (IsForm(child, forms)) continue;
        if (!child->objectName().isEmpty()) components.push_back(child);
        CollectComponents(child, forms, components);
    }
}

// The named objects a form owns, depth first in creation order. A registered form below
// it (a dialog parented to the main window) is a form of its own and is left out with
// everything under it.
std::vector<QObject*> OwnedComponents(const QWidget* form) {
    std::vector<QObject*> components;
    CollectComponents(form, ApplicationForms(), components);
    return components;
}

// The plain text properties: readable and writable QString properties of the meta-object.
// objectName is left out because the registry finds objects by it.
bool IsTranslatableProperty(const QMetaProperty& property) {
    return property.typeId() == QMetaType::QString && property.isReadable() &&
           property.isWritable() && qstrcmp(property.name(), "objectName") != 0;
}

struct TDesignValue {
    int Id;
    QString Text;
};

// "#909:Add" gives (909, "Add"); the value needs more than 3 characters and its first ":"
// at index 2 or later. An id that is not a number reads as 0, which no table holds.
std::optional<TDesignValue> ParseDesignValue(const QString& value) {
    if (value.size() <= 3 || value.front() != u'#') return std::nullopt;
    const qsizetype colon = value.indexOf(u':');
    if (colon < 2) return std::nullopt;
    bool isNumber = false;
    const int id = value.mid(1, colon - 1).toInt(&isNumber, 10);
    return TDesignValue{isNumber ? id : 0, value.mid(colon + 1)};
}

// A window title shows its text literally: the "&" of a text shared with a menu or
// button ("&Extract", "解壓縮(&E)") is left out there.
QString ShownText(QAnyStringView property, const QString& text) {
    return property == QLatin1StringView("windowTitle") ? WithoutAccelerators(text) : text;
}

TXXComponent ScanComponent(QObject* object) {
    TXXComponent component(object->objectName());
    const QMetaObject* meta = object->metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        if (!IsTranslatableProperty(property)) continue;
        const std::optional<TDesignValue> design =
            ParseDesignValue(property.read(object).toString());
        if (!design) continue;
        component.Add({QString::fromLatin1(property.name()), design->Id});
        property.write(object, ShownText(property.name(), design->Text));
    }
    return component;
}

TXXForm ScanForm(QWidget* form) {
    TXXForm scanned(form->objectName());
    scanned.FormComponent = ScanComponent(form);
    for (QObject* component : OwnedComponents(form))
        scanned.Add(ScanComponent(component));
    return scanned;
}

// An id without text in the current language leaves the property as it is, so it keeps
// the previous language's text (or its design text).
void ApplyComponent(const TXXComponent& component, QObject* object) {
    const QMetaObject* meta = object->metaObject();
    for (int i = 0; i < component.Count(); ++i) {
        const TXXProperty& registered = component.Items(i);
        const QString text = GetTranslation(registered.Id);
        if (text.isEmpty()) continue;
        const int index = meta->indexOfProperty(registered.Name.toLatin1().constData());
        if (index >= 0) meta->property(index).write(object, ShownText(registered.Name, text));
    }
}

} // namespace

const TXXComponent* TXXForm::FindByName(const QString& name) const {
    return FindFirstNamed(FItems, name);
}

const TXXForm* TXXForms::FindByName(const QString& name) const {
    return FindFirstNamed(FItems, name);
}

void RegisterForm(QWidget* form) {
    std::vector<QPointer<QWidget>>& forms = FormList();
    if (std::find(forms.begin(), forms.end(), form) == forms.end()) forms.emplace_back(form);
}

std::vector<QWidget*> ApplicationForms() {
    std::vector<QPointer<QWidget>>& forms = FormList();
    std::erase_if(forms, [](const QPointer<QWidget>& form) { return form.isNull(); });
    return {forms.begin(), forms.end()};
}

const TXXForms* TranslationRegistry() {
    const std::optional<TXXForms>& registry = Registry();
    return registry ? &*registry : nullptr;
}

void BuildTranslationRegistry() {
    std::optional<TXXForms>& registry = Registry();
    registry.emplace();
    for (QWidget* form : ApplicationForms())
        registry->Add(ScanForm(form));
}

void TranslateAllForms() {
    if (!TranslationRegistry()) return;
    // A copy of guarded pointers: a LanguageChanged handler may close or create windows.
    const std::vector<QPointer<QWidget>> forms = FormList();
    for (const QPointer<QWidget>& form : forms)
        if (form) TranslateForm(form);
}

void TranslateForm(QWidget* form) {
    const TXXForms* registry = TranslationRegistry();
    const TXXForm* registered = registry ? registry->FindByName(form->objectName()) : nullptr;
    if (!registered) return;
    ApplyComponent(registered->FormComponent, form);
    for (QObject* component : OwnedComponents(form))
        if (const TXXComponent* scanned = registered->FindByName(component->objectName()))
            ApplyComponent(*scanned, component);
    QEvent languageChanged(LanguageChangedEvent);
    QCoreApplication::sendEvent(form, &languageChanged);
}

void TranslateNewForm(QWidget* form) {
    TXXForm scanned = ScanForm(form);
    std::optional<TXXForms>& registry = Registry();
    if (!registry) return;
    if (!registry->FindByName(scanned.Name)) registry->Add(std::move(scanned));
    TranslateForm(form);
}
