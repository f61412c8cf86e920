/*
 * Exercises a message log that is filled by free functions and displayed by a window that may not
 * exist yet. Lines added without a window wait for the next one, while lines added to an existing
 * window appear at once unless the log is held. Held lines come through on a flush, on showing the
 * window or on release. The window and its text carry over from one test to the next.
 */
#include "ui/dialogs/LastOutput.h"

#include "i18n/Language.h"
#include "i18n/TranslationRegistry.h"

#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QTextEdit>
#include <QtTest>

#include <memory>

// The log outlives windows, so the order of these tests matters: the first runs before any
// window was made.
class TLastOutputTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs the private slots in the order they are declared here, so moving one changes
    // the state that later tests start from.
    void linesAddedBeforeTheWindowExistsWaitForIt();
    void oneLinePerMessageAndClearEmpties();
    void callsAfterTheWindowIsGoneAreSafe();
    void clipboardCopyOfTheSelection();
    void captionIsTranslated();
    void heldLinesWaitAndComeWholeInOrder();

private:
    void MakeWindow();
    QString Shown() const { return window->findChild<QTextEdit*>("RichEdit1")->toPlainText(); }

    std::unique_ptr<TLastOutput> window;
};

void TLastOutputTest::MakeWindow() {
    // Both callers arrive without a window. The language is applied after the window is made, so
    // its texts are English before a test reads them.
    window = std::make_unique<TLastOutput>();
    BuildTranslationRegistry();
    ApplyLanguage(TLanguage::lgEnglish);
}

void TLastOutputTest::linesAddedBeforeTheWindowExistsWaitForIt() {
    AddLastOutputLine(QStringLiteral("dropped by the clear"));
    ClearLastOutput();
    AddLastOutputLine(QString());
    AddLastOutputLine(QStringLiteral("<b>not bold</b>"));
    MakeWindow();
    // The null string counts as an empty line, hence the leading line break, and the tags show up
    // as typed instead of making bold text.
    QCOMPARE(Shown(), QStringLiteral("\n<b>not bold</b>"));
}

void TLastOutputTest::oneLinePerMessageAndClearEmpties() {
    ClearLastOutput();
    QCOMPARE(Shown(), QString());
    AddLastOutputLine(QStringLiteral("Adding a.txt"));
    AddLastOutputLine(QStringLiteral("Adding b.txt"));
    QCOMPARE(Shown(), QStringLiteral("Adding a.txt\nAdding b.txt"));
    ClearLastOutput();
    AddLastOutputLine(QStringLiteral("next operation"));
    // The first line after a clear starts at the top, with no empty line left above it.
    QCOMPARE(Shown(), QStringLiteral("next operation"));
}

void TLastOutputTest::callsAfterTheWindowIsGoneAreSafe() {
    window.reset();
    AddLastOutputLine(QStringLiteral("lost"));
    // There is no window at this point, so the clear has to drop the waiting line itself;
    // otherwise "lost" would appear in the next window.
    ClearLastOutput();
    AddLastOutputLine(QStringLiteral("kept"));
    MakeWindow();
    QCOMPARE(Shown(), QStringLiteral("kept"));
}

void TLastOutputTest::clipboardCopyOfTheSelection() {
    auto* text = window->findChild<QTextEdit*>("RichEdit1");
    // The text selected here is the line "kept" that the previous test left in the window.
    text->selectAll();
    // A known clipboard value makes sure that the text found afterwards was put there by the
    // button.
    QApplication::clipboard()->setText(QStringLiteral("before"));
    QTest::mouseClick(window->findChild<QPushButton*>("Button1"), Qt::LeftButton);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("kept"));
}

void TLastOutputTest::captionIsTranslated() {
    QCOMPARE(window->windowTitle(), QStringLiteral("View Last Output"));
    ApplyLanguage(TLanguage::lgGerman);
    QCOMPARE(window->windowTitle(), QStringLiteral("Letzte Ausgabe anzeigen"));
}

// An operation holds the log: its lines go in together, none lost, none reordered.
void TLastOutputTest::heldLinesWaitAndComeWholeInOrder() {
    ClearLastOutput();
    AddLastOutputLine(QStringLiteral("before"));
    HoldLastOutput(true);
    AddLastOutputLine(QStringLiteral("dropped by the clear"));
    ClearLastOutput();
    AddLastOutputLine(QStringLiteral("Adding a.txt"));
    AddLastOutputLine(QString());
    AddLastOutputLine(QStringLiteral("<b>c</b>"));
    // A clear works at once even while the log is held: "before" is gone from the window and the
    // waiting line is dropped. The three later lines are still waiting.
    QCOMPARE(Shown(), QString());
    // A flush delivers what has gathered but does not end the hold, so "d" waits again until the
    // window is shown.
    FlushLastOutput();
    QCOMPARE(Shown(), QStringLiteral("Adding a.txt\n\n<b>c</b>"));
    AddLastOutputLine(QStringLiteral("d"));
    // Shown while held, the window takes what waits.
    window->show();
    QCOMPARE(Shown(), QStringLiteral("Adding a.txt\n\n<b>c</b>\nd"));
    // Hidden again so that "e" has to wait and the release below is what delivers it.
    window->hide();
    AddLastOutputLine(QStringLiteral("e"));
    HoldLastOutput(false);
    QCOMPARE(Shown(), QStringLiteral("Adding a.txt\n\n<b>c</b>\nd\ne"));
    AddLastOutputLine(QStringLiteral("f"));
    QCOMPARE(Shown(), QStringLiteral("Adding a.txt\n\n<b>c</b>\nd\ne\nf"));
}

QTEST_MAIN(TLastOutputTest)
#include "LastOutputTest.moc"
