// A Qt Designer form carries its design values ("#909:Add") in the .ui file; this drives
// the whole path from the build of the registry to a form's LanguageChanged.
#include "i18n/Language.h"
#include "i18n/TranslatableForm.h"
#include "i18n/TranslationTable.h"
#include "ui_TestForm.h"

#include <gtest/gtest.h>

#include <QDialog>

namespace {

// The constructor fills in the design values, so an instance must exist before
// BuildTranslationRegistry runs; the build finds them there and replaces them.
class TTestForm : public TTranslatableForm<QDialog> {
    Q_OBJECT
public:
    TTestForm() { ui.setupUi(this); }

    Ui::TTestForm ui;
    int Notifications = 0;

protected:
    // Single texts such as the window title are written through the registry. Item lists, radio
    // groups and header sections are refilled here from the table instead; the ids of a header go
    // by position, so 742 lands in column 0 and 748 in column 1.
    void LanguageChanged() override {
        ++Notifications;
        RefillItems(ui.cbPathStorage, 910);
        RefillItems(ui.rgFiles, 1403);
        RefillHeaderSections(ui.hcFiles->model(), {742, 748});
    }
};

// Visibility is asked relative to the parent because the dialog is never shown, and isVisible()
// would then be false for its buttons.
QStringList ButtonTexts(const QButtonGroup* group) {
    QStringList texts;
    for (const QAbstractButton* button : group->buttons())
        texts << (button->isVisibleTo(button->parentWidget()) ? button->text() : "(hidden)");
    return texts;
}

TEST(DesignerForm, StartsInEnglishAndSwitchesLanguage) {
    TTestForm form;
    BuildTranslationRegistry();
    EXPECT_EQ(form.ui.btSegment->text(), "S&egment");
    EXPECT_EQ(form.ui.lbPathStorage->text(), "Path storage :");

    ApplyLanguage(TLanguage::lgEnglish);
    // One and not two: the build already replaced the design values, but without calling
    // LanguageChanged.
    EXPECT_EQ(form.Notifications, 1);
    EXPECT_EQ(form.windowTitle(), "Add");
    EXPECT_EQ(form.ui.acCancel->text(), "&Cancel");
    EXPECT_EQ(form.ui.gbFiles->title(), "Files");
    EXPECT_EQ(form.ui.btSegment->text(), "S&egment") << "748 has no English text";
    EXPECT_EQ(form.ui.cbPathStorage->count(), 3);
    EXPECT_EQ(form.ui.cbPathStorage->itemText(2), "Relative");
    EXPECT_EQ(ButtonTexts(form.ui.rgFiles),
              QStringList({"&Selected Files", "&All files", "F&iles:"}));
    EXPECT_TRUE(form.ui.rbAll->isChecked());
    EXPECT_EQ(form.ui.hcFiles->headerItem()->text(0), "Name");
    EXPECT_EQ(form.ui.hcFiles->headerItem()->text(1), "");

    ApplyLanguage(TLanguage::lgFrench);
    EXPECT_EQ(form.Notifications, 2);
    EXPECT_EQ(form.windowTitle(), "Ajouter");
    EXPECT_EQ(form.ui.cbPathStorage->itemText(0), "Aucun");
    // The French wording is captured rather than spelled out, as the checks need only its
    // difference from the design text and its survival of the next switch.
    const QString frenchSegment = form.ui.btSegment->text();
    EXPECT_NE(frenchSegment, "S&egment");
    EXPECT_NE(form.ui.hcFiles->headerItem()->text(1), "");

    ApplyLanguage(TLanguage::lgEnglish);
    EXPECT_EQ(form.windowTitle(), "Add");
    EXPECT_EQ(form.ui.btSegment->text(), frenchSegment) << "kept from the previous language";
    EXPECT_EQ(form.ui.hcFiles->headerItem()->text(1), "") << "a section follows the table";
}

TEST(DesignerForm, RadioGroupHidesButtonsBeyondTheLines) {
    TTestForm form;
    BuildTranslationRegistry();
    LoadLanguageTable(TLanguage::lgAutomatic);
    // Two lines meet three buttons, so the third is hidden.
    AddTranslation(1403, "One\rTwo");
    TranslateAllForms();
    EXPECT_EQ(ButtonTexts(form.ui.rgFiles), QStringList({"One", "Two", "(hidden)"}));

    // With no text for 1403 there are no lines and every button is hidden, yet the checked one
    // must stay checked.
    LoadLanguageTable(TLanguage::lgAutomatic);
    TranslateAllForms();
    EXPECT_EQ(ButtonTexts(form.ui.rgFiles), QStringList({"(hidden)", "(hidden)", "(hidden)"}));
    EXPECT_TRUE(form.ui.rbAll->isChecked());
}

} // namespace

#include "DesignerFormTest.moc"
