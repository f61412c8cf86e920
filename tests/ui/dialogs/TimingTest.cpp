/*
 * Checks that the timing window starts at 00:00:00 for both elapsed and remaining time each time
 * it is shown. The one test builds it under a parent, applies English, then goes twice through
 * show, check, set, check and hide, reading the labels by object name.
 */
#include "ui/dialogs/Timing.h"

#include "i18n/Language.h"
#include "i18n/TranslationRegistry.h"

#include <QLabel>
#include <QtTest>

class TTimingTest : public QObject {
    Q_OBJECT

private slots:
    void everyShowingStartsFromZero();

private:
    static QString Value(const TTiming& timing, const char* name) {
        return timing.findChild<QLabel*>(name)->text();
    }
};

void TTimingTest::everyShowingStartsFromZero() {
    QWidget mainWindow;
    TTiming timing(&mainWindow);
    BuildTranslationRegistry();
    ApplyLanguage(TLanguage::lgEnglish);
    timing.hide();
    mainWindow.show();

    // The second round is the real check: it starts with 00:00:03 and 01:02:03 left over.
    for (int operation = 0; operation < 2; ++operation) {
        timing.show();
        QCOMPARE(Value(timing, "lElapsed"), QStringLiteral("00:00:00"));
        QCOMPARE(Value(timing, "lRemaining"), QStringLiteral("00:00:00"));
        timing.SetElapsed(QStringLiteral("00:00:03"));
        timing.SetRemaining(QStringLiteral("01:02:03"));
        QCOMPARE(Value(timing, "lElapsed"), QStringLiteral("00:00:03"));
        QCOMPARE(Value(timing, "lRemaining"), QStringLiteral("01:02:03"));
        timing.hide();
    }
}

QTEST_MAIN(TTimingTest)
#include "TimingTest.moc"
