/*
 * Drives the registry from design values of the form "#id:text" to translated forms.
 * BuildTranslationRegistry scans the forms alive at that moment, records form, component and
 * property with the id, and puts the design text in place of the raw value. TranslateAllForms
 * later looks the recorded names up again, writes the texts of the current table and calls
 * LanguageChanged on each recorded form. Registry and table are shared by the whole process, so
 * each test on forms creates its forms first, then builds, then sets a table and translates. The
 * last tests cover the helpers for line lists and headers.
 */
#include "i18n/TranslationRegistry.h"
#include "i18n/TranslatableForm.h"
#include "i18n/TranslationTable.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QWidget>

#include <functional>
#include <utility>

namespace {

// Replaces the current table by the given pairs.
void UseTable(std::initializer_list<std::pair<int, const char*>> entries) {
    LoadLanguageTable(TLanguage::lgAutomatic); // leaves the table empty
    // The pairs need not ascend by id, as AddTranslation puts each one in its place.
    for (const auto& [id, text] : entries)
        AddTranslation(id, text);
}

// A window whose LanguageChanged calls back into the test.
class TRecordingForm : public TTranslatableForm<QWidget> {
public:
    explicit TRecordingForm(const QString& name) { setObjectName(name); }
    // The empty default matters: calling a std::function that holds nothing would throw.
    std::function<void()> OnLanguageChanged = [] {};

protected:
    void LanguageChanged() override { OnLanguageChanged(); }
};

// A form with a few named objects, one of them below an unnamed container.
struct TSampleForm {
    // The tooltip "#12" has no colon and so is no design value; it has to survive build and
    // translation unchanged.
    explicit TSampleForm(const QString& name = "TSample") : Form(name) {
        Form.setWindowTitle("#909:Add");
        Label.setObjectName("lbName");
        Label.setText("#901:Name :");
        Label.setToolTip("#12");
        Button.setObjectName("btOk");
        Button.setText("#2:&OK");
        Group.setObjectName("gbFolders");
        Group.setTitle("#902:Folders");
        Action.setObjectName("acAdd");
        Action.setText("#702:&Add");
        Action.setStatusTip("#781:Add files to the archive");
    }

    // Must stay the first member. It is then destroyed last, after the children have removed
    // themselves from it; in another order its destructor would try to delete members that were
    // never allocated with new.
    TRecordingForm Form;
    QLabel Label{&Form};
    QWidget UnnamedContainer{&Form};
    QPushButton Button{&UnnamedContainer};
    QGroupBox Group{&Form};
    QAction Action{&Form};
};

QStringList ComponentNames(const TXXForm& form) {
    QStringList names;
    for (int i = 0; i < form.Count(); ++i)
        names << form.Items(i).Name;
    return names;
}

TEST(TranslationRegistry, DesignValuesRegisterAndShowTheirTextOthersStayAsTheyAre) {
    // "#7:a:b" splits at the first colon into id 7 and "a:b". "#abc:x" is registered with id 0, as
    // its id is no number. "#12:" counts and shows an empty text, while the shorter "#1:" is left
    // as it is, and so is "#:xyz", which has no id at all.
    const struct {
        const char* Design;
        bool Registered;
        int Id;
        const char* Shown;
    } cases[] = {
        {"#909:Add", true, 909, "Add"}, {"#1:", false, 0, "#1:"},         {"#12", false, 0, "#12"},
        {"#:x", false, 0, "#:x"},       {"#abc:x", true, 0, "x"},         {"#12:", true, 12, ""},
        {"#7:a:b", true, 7, "a:b"},     {"909:Add", false, 0, "909:Add"}, {"", false, 0, ""},
        {"#1234", false, 0, "#1234"},   {"#:xyz", false, 0, "#:xyz"},
    };
    for (const auto& c : cases) {
        TSampleForm sample;
        sample.Label.setText(c.Design);
        BuildTranslationRegistry();

        const TXXComponent* label =
            TranslationRegistry()->FindByName("TSample")->FindByName("lbName");
        ASSERT_NE(label, nullptr);
        // The tooltip of the sample is not registered, so this count depends on the text alone.
        ASSERT_EQ(label->Count(), c.Registered ? 1 : 0) << c.Design;
        if (c.Registered) {
            EXPECT_EQ(label->Items(0).Name, "text");
            EXPECT_EQ(label->Items(0).Id, c.Id) << c.Design;
        }
        EXPECT_EQ(sample.Label.text(), c.Shown) << c.Design;
    }
}

TEST(TranslationRegistry, ScansTheFormAndEveryNamedObjectItOwnsInCreationOrder) {
    TSampleForm sample;
    BuildTranslationRegistry();

    const TXXForm* form = TranslationRegistry()->FindByName("TSample");
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->FormComponent.Name, "TSample");
    ASSERT_EQ(form->FormComponent.Count(), 1);
    EXPECT_EQ(form->FormComponent.Items(0).Name, "windowTitle");
    EXPECT_EQ(form->FormComponent.Items(0).Id, 909);
    // The unnamed container has no entry of its own, but the scan goes on below it and finds btOk.
    EXPECT_EQ(ComponentNames(*form), QStringList({"lbName", "btOk", "gbFolders", "acAdd"}));

    const TXXComponent* action = form->FindByName("acAdd");
    // QAction derives an icon text and a tooltip from its text when none is set; a count of two
    // shows that neither becomes an entry.
    ASSERT_EQ(action->Count(), 2);
    EXPECT_EQ(action->Items(0).Name, "text");
    EXPECT_EQ(action->Items(1).Name, "statusTip");
    EXPECT_EQ(sample.Action.statusTip(), "Add files to the archive");
    EXPECT_EQ(sample.Form.windowTitle(), "Add");
    EXPECT_EQ(sample.Group.title(), "Folders");
    EXPECT_EQ(form->FindByName("lbname"), nullptr) << "names compare with letter case";
}

TEST(TranslationRegistry, ComponentWithoutTranslatablePropertyStillHasAnEntry) {
    TSampleForm sample;
    QComboBox plain(&sample.Form);
    plain.setObjectName("cbPlain");
    BuildTranslationRegistry();

    const TXXComponent* combo = TranslationRegistry()->FindByName("TSample")->FindByName("cbPlain");
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->Count(), 0);
}

TEST(TranslationRegistry, AFormOwnedByAnotherIsAFormOfItsOwn) {
    TSampleForm main("TMain");
    TSampleForm dialog("TDialog");
    // The Qt::Dialog flag keeps the dialog a window although it now has a parent. Being declared
    // after main, it is also destroyed first and leaves its parent in time.
    dialog.Form.setParent(&main.Form, Qt::Dialog);
    BuildTranslationRegistry();

    const TXXForms& registry = *TranslationRegistry();
    // Exactly two, even if earlier tests in the same process have built a registry: a build starts
    // anew.
    ASSERT_EQ(registry.Count(), 2);
    EXPECT_EQ(registry.Items(0).Name, "TMain");
    EXPECT_EQ(registry.Items(1).Name, "TDialog");
    // Equal lists also show that TMain did not take in the components of the dialog it owns.
    EXPECT_EQ(ComponentNames(registry.Items(0)), ComponentNames(registry.Items(1)));
}

TEST(TranslationRegistry, SwitchingKeepsTextsTheNewLanguageLacks) {
    TSampleForm sample;
    sample.Button.setText("#abc:x");
    BuildTranslationRegistry();

    // Id 2 is normally the button's, but here the button was registered with id 0, so this text
    // must not reach it.
    UseTable({{2, "&D'accord"}, {901, "Nom :"}, {909, "Ajouter"}});
    TranslateAllForms();
    EXPECT_EQ(sample.Label.text(), "Nom :");
    EXPECT_EQ(sample.Form.windowTitle(), "Ajouter");

    UseTable({{901, "Name:"}});
    TranslateAllForms();
    EXPECT_EQ(sample.Label.text(), "Name:");
    EXPECT_EQ(sample.Form.windowTitle(), "Ajouter") << "909 missing: previous text stays";
    EXPECT_EQ(sample.Group.title(), "Folders") << "902 never given: design text stays";
    EXPECT_EQ(sample.Label.toolTip(), "#12");
    EXPECT_EQ(sample.Button.text(), "x") << "no table has id 0";
}

TEST(TranslationRegistry, ComponentsAreFoundByNameEachTime) {
    TSampleForm sample;
    BuildTranslationRegistry();

    // The label is replaced by another of the same name, and the button's name now belongs
    // to a widget that has no text property.
    QLabel replacement(&sample.Form);
    // Renamed first, so that only the replacement answers to lbName when the form is translated.
    sample.Label.setObjectName("lbOld");
    replacement.setObjectName("lbName");
    QWidget textless(&sample.Form);
    textless.setObjectName("btOk");
    sample.Button.setObjectName("btGone");

    UseTable({{901, "Nom :"}, {2, "OK"}});
    TranslateAllForms();
    EXPECT_EQ(replacement.text(), "Nom :");
    EXPECT_EQ(sample.Label.text(), "Name :");
    // QObject::setProperty on an undeclared name would create a dynamic property, so none may
    // appear on the widget without text.
    EXPECT_TRUE(textless.dynamicPropertyNames().isEmpty());
    EXPECT_EQ(sample.Button.text(), "&OK");
}

TEST(TranslationRegistry, EachFormIsNotifiedAfterItsPropertiesInFormListOrder) {
    TSampleForm first("TFirst");
    TSampleForm second("TSecond");
    QStringList events;
    // Each callback records the label as it reads at that moment: "Nom :" in the event proves that
    // the properties were written before the call.
    first.Form.OnLanguageChanged = [&] { events << "TFirst:" + first.Label.text(); };
    second.Form.OnLanguageChanged = [&] { events << "TSecond:" + second.Label.text(); };
    BuildTranslationRegistry();

    UseTable({{901, "Nom :"}});
    TranslateAllForms();
    // Two events in all, so the build itself notified nobody.
    EXPECT_EQ(events, QStringList({"TFirst:Nom :", "TSecond:Nom :"}));
}

TEST(TranslationRegistry, FormsCreatedAfterTheBuildAreNeitherTranslatedNorNotified) {
    TSampleForm known;
    BuildTranslationRegistry();
    TSampleForm late("TLate");
    bool notified = false;
    late.Form.OnLanguageChanged = [&] { notified = true; };

    UseTable({{901, "Nom :"}});
    TranslateAllForms();
    EXPECT_FALSE(notified);
    EXPECT_EQ(late.Label.text(), "#901:Name :");
    EXPECT_EQ(known.Label.text(), "Nom :");
}

TEST(TranslationHelpers, SplitLinesAtCrLfOrCrLf) {
    // CR LF is one break, while two CRs enclose an empty line. A break at the end adds no line,
    // and an empty text gives no lines rather than one empty line.
    const struct {
        const char* Text;
        QStringList Lines;
    } cases[] = {
        {"a\rb\rc", {"a", "b", "c"}},
        {"a\r\nb\nc", {"a", "b", "c"}},
        {"a\r\rb", {"a", "", "b"}},
        {"a\r", {"a"}},
        {"", {}},
        {"one", {"one"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitLines(c.Text), c.Lines) << c.Text;
}

TEST(TranslationHelpers, ListsAndHeadersFollowTheTableEvenWhenAnIdHasNoText) {
    QComboBox list;
    list.addItems({"x", "y", "z"});
    list.setCurrentIndex(2);
    int changes = 0;
    // Connected after the selection is made, so that only changes caused by the refills are
    // counted.
    QObject::connect(&list, &QComboBox::currentIndexChanged, [&] { ++changes; });
    QStandardItemModel header(0, 3);

    UseTable({{742, "Nom"}, {910, "Aucun\rComplet\rRelatif"}});
    RefillItems(&list, 910);
    RefillHeaderSections(&header, {742, 748, 743});
    EXPECT_EQ(list.itemText(0), "Aucun");
    EXPECT_EQ(list.count(), 3);
    EXPECT_EQ(list.currentIndex(), 2);
    EXPECT_EQ(header.headerData(0, Qt::Horizontal).toString(), "Nom");
    // An untitled section would report its number, here 2; the empty string shows that the missing
    // 748 was written as an empty title.
    EXPECT_EQ(header.headerData(1, Qt::Horizontal).toString(), "");

    // Now 910 is missing and the list is emptied, unlike a registered property, which would keep
    // its previous text. The index falls from 2 to none, still without a signal.
    UseTable({{743, "Date"}});
    RefillItems(&list, 910);
    RefillHeaderSections(&header, {742, 748, 743});
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(header.headerData(0, Qt::Horizontal).toString(), "");
    EXPECT_EQ(header.headerData(2, Qt::Horizontal).toString(), "Date");
    EXPECT_EQ(changes, 0) << "a refill is not a choice of the user";
}

} // namespace
