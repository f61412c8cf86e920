/*
 * Drives a settings dialog for self-extracting archives and checks what it leaves in a TTagInfo.
 * SetSettings ties the dialog to the record, opening shows the record's values, OK writes the
 * fields back and Cancel leaves the record alone. The same dialog object can be opened repeatedly.
 * The type of comment also depends on a separate comments dialog, which has to be confirmed before
 * the settings are.
 */
#include "ui/dialogs/SFXConfig.h"
#include "ui/dialogs/SFXComments.h"

#include "AddExtractSupport.h"

#include "sfx/TagInfo.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest>

namespace {

void ClickButton(QDialog& dialog, const char* name) {
    QTest::mouseClick(Control<QPushButton>(&dialog, name), Qt::LeftButton);
}

QLineEdit* Edit(QDialog& dialog, const char* name) {
    return Control<QLineEdit>(&dialog, name);
}

} // namespace

class SFXConfigTest : public QObject {
    Q_OBJECT

private slots:
    void showsTheGeneratorDefaults();
    void commandLineWithArgumentsRoundTrips();
    void commandLineCuts_data();
    void commandLineCuts();
    void cancelLeavesTheSettings();
    void languageNumberFollowsTheListOrder();
    void commentKindFollowsConfirmedComments_data();
    void commentKindFollowsConfirmedComments();
};

void SFXConfigTest::showsTheGeneratorDefaults() {
    // The dialog writes to this record on OK, so the record is declared first and outlives it. The
    // values expected below are those of a default TTagInfo.
    TTagInfo info;
    TSFXConfig dialog;
    dialog.SetSettings(info);
    ShowInLanguage(TLanguage::lgEnglish);
    dialog.show();
    for (const char* box :
         {"cbExecFile", "cbSelectFilesToExtract", "cbSelectOverwriteMode", "cbDontRun"})
        QVERIFY(Control<QCheckBox>(&dialog, box)->isChecked());
    QCOMPARE(Control<QComboBox>(&dialog, "cbOverwriteMode")->currentText(),
             QStringLiteral("Ask confirmation"));
    QCOMPARE(Control<QComboBox>(&dialog, "cbOverwriteMode")->count(), 6);
    QCOMPARE(Edit(dialog, "edCaption")->text(), QStringLiteral("SFX Archive"));
    QCOMPARE(Edit(dialog, "edExtractPath")->text(), QStringLiteral("<TD>"));
    QCOMPARE(Control<QComboBox>(&dialog, "cbLanguage")->currentText(), QStringLiteral("English"));
}

void SFXConfigTest::commandLineWithArgumentsRoundTrips() {
    TTagInfo info;
    TSFXConfig dialog;
    dialog.SetSettings(info);
    dialog.show();
    // keyClicks adds to whatever the field holds, so the program field is emptied before typing.
    Edit(dialog, "edCommandLine")->clear();
    QTest::keyClicks(Edit(dialog, "edCommandLine"), "setup.exe");
    QTest::keyClicks(Edit(dialog, "edArgs"), "/q");
    ClickButton(dialog, "btnOk");
    // Program and arguments share one string, joined by a bar.
    QCOMPARE(info.CommandLine, std::string("setup.exe|/q"));

    // Reopening splits the string at the bar again, and saving it unchanged must give the same
    // value, with no second bar and no lost part.
    dialog.show();
    QCOMPARE(Edit(dialog, "edCommandLine")->text(), QStringLiteral("setup.exe"));
    QCOMPARE(Edit(dialog, "edArgs")->text(), QStringLiteral("/q"));
    ClickButton(dialog, "btnOk");
    QCOMPARE(info.CommandLine, std::string("setup.exe|/q"));
}

void SFXConfigTest::commandLineCuts_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("arguments");
    QTest::addColumn<QString>("stored");
    const QString full(80, QLatin1Char('p'));
    // Without arguments the bar is left out as well.
    QTest::newRow("no arguments") << "run"
                                  << ""
                                  << "run";
    // A program of 80 characters fills the whole string, so neither the bar nor any argument fits.
    QTest::newRow("full program loses its arguments") << full << "/q" << full;
    // 75 characters and the bar make 76, which leaves room for 4 more: of "/a /b /c" only "/a /"
    // is kept.
    QTest::newRow("arguments cut at 80") << QString(75, QLatin1Char('p')) << "/a /b /c"
                                         << QString(75, QLatin1Char('p')) + QStringLiteral("|/a /");
}

void SFXConfigTest::commandLineCuts() {
    QFETCH(QString, program);
    QFETCH(QString, arguments);
    QFETCH(QString, stored);
    TTagInfo info;
    TSFXConfig dialog;
    dialog.SetSettings(info);
    dialog.show();
    Edit(dialog, "edCommandLine")->setText(program);
    Edit(dialog, "edArgs")->setText(arguments);
    // The caption is 10 characters over its limit of 60, and the path below is 10 over its limit
    // of 80. Plain ASCII letters are used, so the byte counts of the stored strings equal the
    // character counts.
    Edit(dialog, "edCaption")->setText(QString(70, QLatin1Char('c')));
    Edit(dialog, "edExtractPath")->setText(QString(90, QLatin1Char('d')));
    ClickButton(dialog, "btnOk");
    QCOMPARE(QString::fromStdString(info.CommandLine), stored);
    QCOMPARE(info.Caption.size(), std::size_t{60});
    QCOMPARE(info.DefaultPath.size(), std::size_t{80});
}

void SFXConfigTest::cancelLeavesTheSettings() {
    TTagInfo info;
    info.CommandLine = "a.sh|x";
    TSFXConfig dialog;
    dialog.SetSettings(info);
    dialog.show();
    Edit(dialog, "edCommandLine")->setText(QStringLiteral("other"));
    Control<QCheckBox>(&dialog, "cbExecFile")->setChecked(false);
    ClickButton(dialog, "btnCancel");
    QCOMPARE(info.CommandLine, std::string("a.sh|x"));
    // The box was cleared before Cancel, so the default value true has to survive in the record.
    QVERIFY(info.ExecuteFile);
    // Reopening must show the record again and not the abandoned entry "other".
    dialog.show();
    QCOMPARE(Edit(dialog, "edCommandLine")->text(), QStringLiteral("a.sh"));
}

void SFXConfigTest::languageNumberFollowsTheListOrder() {
    TTagInfo info;
    TSFXConfig dialog;
    dialog.SetSettings(info);
    // The list is searched by English names while the interface is German, so its entries must not
    // be translated. The stored number then depends on the order of the list, and inserting or
    // sorting entries would change it.
    ShowInLanguage(TLanguage::lgGerman);
    auto* languages = Control<QComboBox>(&dialog, "cbLanguage");
    for (const auto& [name, number] : {std::pair{"Portuguese", 4}, std::pair{"Russian", 7}}) {
        dialog.show();
        languages->setCurrentText(QString::fromLatin1(name));
        ClickButton(dialog, "btnOk");
        QCOMPARE(int(info.SFXLanguage), number);
    }
    ApplyLanguage(TLanguage::lgEnglish);
}

void SFXConfigTest::commentKindFollowsConfirmedComments_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<int>("kind");
    // The expected kind adds 1 for a text before and 2 for a text after, so both together give 3.
    QTest::newRow("none") << ""
                          << "" << true << 0;
    QTest::newRow("before only") << "hello"
                                 << "" << true << 1;
    QTest::newRow("after only") << ""
                                << "bye" << true << 2;
    QTest::newRow("both") << "hello"
                          << "bye" << true << 3;
    // Cancelled comments count as none: the kind is 0 although both fields were filled in.
    QTest::newRow("both, cancelled") << "hello"
                                     << "bye" << false << 0;
}

void SFXConfigTest::commentKindFollowsConfirmedComments() {
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(bool, confirm);
    QFETCH(int, kind);
    TTagInfo info;
    TSFXComments comments;
    TSFXConfig dialog;
    dialog.SetSettings(info);
    // The settings dialog looks at the comments dialog, which is declared earlier and so outlives
    // it. The second companion is not needed here and is passed as null.
    dialog.SetCompanions(&comments, nullptr);
    comments.show();
    Control<QPlainTextEdit>(&comments, "mmBefore")->setPlainText(before);
    Control<QPlainTextEdit>(&comments, "mmAfter")->setPlainText(after);
    Close(comments, confirm ? TClosing::OkButton : TClosing::CancelButton);
    // The typed text reaches CommentBefore only through OK; after Cancel it is still empty.
    QCOMPARE(comments.CommentBefore, confirm ? before : QString());
    dialog.show();
    // The kind reaches the record only when the settings dialog itself is confirmed, so the
    // comments have to be finished by then.
    ClickButton(dialog, "btnOk");
    QCOMPARE(int(info.CommentKind), kind);
}

QTEST_MAIN(SFXConfigTest)
#include "SFXConfigTest.moc"
