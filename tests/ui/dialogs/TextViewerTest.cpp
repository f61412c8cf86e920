/*
 * Takes a text viewer window through loading files, filling its caption, copying to the clipboard
 * and choosing a font. Qt Test calls init before and cleanup after each test, and for each data
 * row, so every run starts with a new English window. Test files are written as raw bytes to
 * control their encoding, then loaded by name. Buttons are found by object name and clicked with
 * the mouse.
 */
#include "ui/dialogs/TextViewer.h"

#include "i18n/Language.h"
#include "i18n/TranslationRegistry.h"

#include <QApplication>
#include <QClipboard>
#include <QFontDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>

#include <memory>

class TTextViewerTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void captionFilledWhileShownOnly();
    void loadsTextAsPlainText_data();
    void loadsTextAsPlainText();
    void unreadableFileKeepsTheText();
    void clipboardCopy_data();
    void clipboardCopy();
    void fontChooser_data();
    void fontChooser();

private:
    void Click(const char* button) {
        QTest::mouseClick(viewer->findChild<QPushButton*>(button), Qt::LeftButton);
    }
    QTextEdit* Text() const { return viewer->findChild<QTextEdit*>("RichEdit1"); }
    QString WriteFile(const QByteArray& bytes);

    std::unique_ptr<TTextViewer> viewer;
    // Lives as long as the test object, so all tests share it; each WriteFile call overwrites the
    // same view.txt.
    QTemporaryDir folder;
};

void TTextViewerTest::init() {
    viewer = std::make_unique<TTextViewer>();
    BuildTranslationRegistry();
    ApplyLanguage(TLanguage::lgEnglish);
}

void TTextViewerTest::cleanup() {
    viewer.reset();
}

QString TTextViewerTest::WriteFile(const QByteArray& bytes) {
    const QString name = folder.filePath(QStringLiteral("view.txt"));
    QFile file(name);
    // A failed or short write gives an empty name instead of the name of an incomplete file. On
    // success the QFile closes as the function returns, so the caller can load the full contents.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) return {};
    return name;
}

void TTextViewerTest::captionFilledWhileShownOnly() {
    // Closing has to put the %s back into the caption. Without it the second showing would have no
    // place left for the file name.
    for (int showing = 0; showing < 2; ++showing) {
        viewer->ViewedFile = QStringLiteral("README.TXT");
        viewer->show();
        QCOMPARE(viewer->windowTitle(), QStringLiteral("View: README.TXT"));
        Click("BitBtn1");
        QCOMPARE(viewer->windowTitle(), QStringLiteral("View: %s"));
    }
    // The language changes while the window is hidden, and ViewedFile still holds the name from
    // the loop, so the next showing fills it into the Russian caption.
    ApplyLanguage(TLanguage::lgRussian);
    viewer->show();
    QCOMPARE(viewer->windowTitle(), QStringLiteral("Просмотр: README.TXT"));
}

void TTextViewerTest::loadsTextAsPlainText_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("markup stays text")
        << QByteArray("<b>bold</b>\nline 2") << "<b>bold</b>\nline 2";
    // The literal is split because a hex escape takes every hex digit that follows; written
    // together, the final e would become part of \x9f.
    QTest::newRow("UTF-8") << QByteArray("Gr\xc3\xbc\xc3\x9f"
                                         "e")
                           << "Grüße";
    // The bytes FC and DF do not form valid UTF-8 here. The viewer has to fall back to a
    // single-byte reading, where they are ü and ß.
    QTest::newRow("not UTF-8") << QByteArray("Gr\xfc\xdf"
                                             "e")
                               << "Grüße";
}

void TTextViewerTest::loadsTextAsPlainText() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QVERIFY(viewer->LoadFromFile(WriteFile(bytes)));
    QCOMPARE(Text()->toPlainText(), text);
}

void TTextViewerTest::unreadableFileKeepsTheText() {
    QVERIFY(viewer->LoadFromFile(WriteFile("kept")));
    // A failed load returns false and must leave the text of the earlier file in place.
    QVERIFY(!viewer->LoadFromFile(folder.filePath(QStringLiteral("missing.txt"))));
    QCOMPARE(Text()->toPlainText(), QStringLiteral("kept"));
}

void TTextViewerTest::clipboardCopy_data() {
    QTest::addColumn<int>("selectionStart");
    QTest::addColumn<int>("selectionLength");
    QTest::addColumn<QString>("clipboard");
    // Positions count from 0, so in "hello world" the w is at 6 and five characters from there
    // give "world".
    QTest::newRow("selection") << 6 << 5 << "world";
    // Without a selection the button must leave the clipboard as it was, instead of emptying it.
    QTest::newRow("no selection") << 3 << 0 << "before";
}

void TTextViewerTest::clipboardCopy() {
    QFETCH(int, selectionStart);
    QFETCH(int, selectionLength);
    QFETCH(QString, clipboard);

    QVERIFY(viewer->LoadFromFile(WriteFile("hello world")));
    viewer->show();
    QTextCursor cursor = Text()->textCursor();
    cursor.setPosition(selectionStart);
    // KeepAnchor leaves the other end at the start position, which creates the selection; a length
    // of 0 selects nothing. The cursor is a copy and takes effect only through setTextCursor.
    cursor.setPosition(selectionStart + selectionLength, QTextCursor::KeepAnchor);
    Text()->setTextCursor(cursor);
    QApplication::clipboard()->setText(QStringLiteral("before"));

    Click("Button1");
    QCOMPARE(QApplication::clipboard()->text(), clipboard);
}

void TTextViewerTest::fontChooser_data() {
    QTest::addColumn<bool>("accept");
    QTest::newRow("OK") << true;
    QTest::newRow("Cancel") << false;
}

void TTextViewerTest::fontChooser() {
    QFETCH(bool, accept);
    viewer->show();
    const QFont before = Text()->font();
    QFont chosen = before;
    // Seven points more make sure that the chosen size differs from the old one, so OK and Cancel
    // give different results.
    chosen.setPointSize(before.pointSize() + 7);

    // The chooser is modal: answer it once it runs.
    QFont preset;
    // The locals can be captured by reference because the click below does not return until the
    // chooser is closed. The preset is read before the new font is set, to catch what the chooser
    // opened with.
    QTimer::singleShot(0, this, [&] {
        auto* chooser = viewer->findChild<QFontDialog*>("FontDialog1");
        preset = chooser->currentFont();
        chooser->setCurrentFont(chosen);
        accept ? chooser->accept() : chooser->reject();
    });
    Click("Button2");

    QCOMPARE(preset.pointSize(), before.pointSize());
    // OK carries the chosen size over to the text, while Cancel drops it even though the chooser
    // already had it selected.
    QCOMPARE(Text()->font().pointSize(), accept ? chosen.pointSize() : before.pointSize());
}

QTEST_MAIN(TTextViewerTest)
#include "TextViewerTest.moc"
