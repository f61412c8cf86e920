/*
 * Tests the viewer choice dialog: its title and first radio button carry a file and a program name
 * while it is shown, and go back to their %s patterns once it closes. Every test gets a new dialog
 * from init(), drives it through Show(), ClickItem() and Close(), and reads the outcome from the
 * window title, the button texts and UsingIndex(). The choice must outlast closing and a language
 * switch, but gives way when no program is known.
 */
#include "ui/dialogs/View.h"

#include "i18n/Language.h"
#include "i18n/TranslationRegistry.h"

#include <QButtonGroup>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <memory>

class TViewTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void filledWhileShownAndPatternsBackAfterwards_data();
    void filledWhileShownAndPatternsBackAfterwards();
    void showingTwiceGivesTheSameCaption();
    void choiceIsKeptBetweenShowings();
    void withoutAProgramOnlyTheInternalViewerIsOffered();
    void languageSwitchRefillsItemsAndKeepsTheChoice_data();
    void languageSwitchRefillsItemsAndKeepsTheChoice();

private:
    void Show(const QString& file, const QString& program);
    void Close(const char* button) {
        QTest::mouseClick(dialog->findChild<QPushButton*>(button), Qt::LeftButton);
    }
    // On the indicator: the middle of a wide button may lie beyond its text.
    void ClickItem(int index) {
        QAbstractButton* item = Item(index);
        // For an item 20 pixels high the click lands at (6, 10).
        QTest::mouseClick(item, Qt::LeftButton, {}, QPoint(6, item->height() / 2));
    }
    // Qt returns a group's buttons in the order they were added; the tests rely on 0 being the
    // associated program and 1 the internal viewer.
    QAbstractButton* Item(int index) const {
        return dialog->findChild<QButtonGroup*>("rgUsing")->buttons().at(index);
    }

    std::unique_ptr<TView> dialog;
};

// QtTest runs this before every data row too, so no row sees another's choice.
void TViewTest::init() {
    dialog = std::make_unique<TView>();
    BuildTranslationRegistry();
    ApplyLanguage(TLanguage::lgEnglish);
}

void TViewTest::cleanup() {
    dialog.reset();
}

// The names must be set before show(), because the showing fills them into the texts. A failed
// QVERIFY here leaves only this helper, and the calling test runs on.
void TViewTest::Show(const QString& file, const QString& program) {
    dialog->ViewedFile = file;
    dialog->AssociatedProgram = program;
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
}

void TViewTest::filledWhileShownAndPatternsBackAfterwards_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("item");

    QTest::newRow("with program") << "README.TXT"
                                  << "NOTEPAD.EXE"
                                  << "View : README.TXT"
                                  << "&Associated program (NOTEPAD.EXE)";
    QTest::newRow("no program") << "README.TXT" << QString() << "View : README.TXT"
                                << "&Associated program (Not available)";
    // The names are inserted as they are, never read as patterns or mnemonics.
    QTest::newRow("special characters") << "50%s.txt"
                                        << "R&D"
                                        << "View : 50%s.txt"
                                        << "&Associated program (R&&D)";
}

void TViewTest::filledWhileShownAndPatternsBackAfterwards() {
    QFETCH(QString, file);
    QFETCH(QString, program);
    QFETCH(QString, caption);
    QFETCH(QString, item);

    Show(file, program);
    QCOMPARE(dialog->windowTitle(), caption);
    // For R&D the raw text holds two ampersands, which a Qt button draws as one.
    QCOMPARE(Item(0)->text(), item);
    Close("BitBtn2");
    // The %s has to come back, or the next showing would have nowhere to insert its names.
    QCOMPARE(dialog->windowTitle(), QStringLiteral("View : %s"));
    QCOMPARE(Item(0)->text(), QStringLiteral("&Associated program (%s)"));
}

void TViewTest::showingTwiceGivesTheSameCaption() {
    Show("README.TXT", "NOTEPAD.EXE");
    Close("BitBtn1");
    Show("README.TXT", "NOTEPAD.EXE");
    QCOMPARE(dialog->windowTitle(), QStringLiteral("View : README.TXT"));
    QCOMPARE(Item(0)->text(), QStringLiteral("&Associated program (NOTEPAD.EXE)"));
    // show() on a shown window is no new showing.
    dialog->show();
    QCOMPARE(dialog->windowTitle(), QStringLiteral("View : README.TXT"));
}

void TViewTest::choiceIsKeptBetweenShowings() {
    Show("a.txt", "gedit");
    QCOMPARE(dialog->UsingIndex(), TView::kUsingInternal);
    ClickItem(0);
    Close("BitBtn1");
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QCOMPARE(dialog->UsingIndex(), TView::kUsingAssociated);
    Show("b.txt", "gedit");
    QCOMPARE(dialog->UsingIndex(), TView::kUsingAssociated);
}

// Without a program for the type the associated choice cannot be taken.
void TViewTest::withoutAProgramOnlyTheInternalViewerIsOffered() {
    // Take the associated program first, so that the next showing has a kept choice to override.
    Show("a.txt", "gedit");
    ClickItem(TView::kUsingAssociated);
    Close("BitBtn1");
    Show("b.bin", QString());
    QVERIFY(!Item(TView::kUsingAssociated)->isEnabled());
    // The kept choice gives way, as its button is now disabled.
    QCOMPARE(dialog->UsingIndex(), TView::kUsingInternal);
    Close("BitBtn1");
    Show("c.txt", "gedit");
    QVERIFY(Item(TView::kUsingAssociated)->isEnabled());
}

void TViewTest::languageSwitchRefillsItemsAndKeepsTheChoice_data() {
    QTest::addColumn<int>("choice");
    // The type of a value must equal that of its column, hence the int casts.
    QTest::newRow("associated program") << int(TView::kUsingAssociated);
    QTest::newRow("internal viewer") << int(TView::kUsingInternal);
}

void TViewTest::languageSwitchRefillsItemsAndKeepsTheChoice() {
    QFETCH(int, choice);
    Show("README.TXT", "NOTEPAD.EXE");
    ClickItem(choice);
    Close("BitBtn1");

    ApplyLanguage(TLanguage::lgGerman);
    // This text has no %s, so it can be compared while the dialog is closed.
    QCOMPARE(Item(1)->text(), QStringLiteral("&Interner ASCII-Textbetrachter"));
    QCOMPARE(dialog->UsingIndex(), choice);

    // A new showing must fill the German patterns and still leave the choice alone.
    Show("README.TXT", "NOTEPAD.EXE");
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Anzeigen: README.TXT"));
    QCOMPARE(Item(0)->text(), QStringLiteral("&Zugeordnetes Programm (NOTEPAD.EXE)"));
    QCOMPARE(dialog->UsingIndex(), choice);
}

QTEST_MAIN(TViewTest)
#include "ViewTest.moc"
