#include "ui/dialogs/LastOutput.h"
#include "ui_LastOutput.h"

#include "ui/dialogs/TextViewer.h"

#include <QPointer>
#include <QStringList>
#include <QTextCursor>

namespace {

struct TLog {
    QPointer<TLastOutput> Window;
    // Lines added while no window exists, or while the log is held.
    QStringList Waiting;
    bool Held = false;
};

TLog& Log() {
    static TLog log;
    return log;
}

} // namespace

void ClearLastOutput() {
    TLog& log = Log();
    log.Waiting.clear();
    if (log.Window) log.Window->Clear();
}

void AddLastOutputLine(const QString& line) {
    TLog& log = Log();
    log.Waiting.append(line);
    if (!log.Held) FlushLastOutput();
}

void HoldLastOutput(bool hold) {
    Log().Held = hold;
    if (!hold) FlushLastOutput();
}

void FlushLastOutput() {
    TLog& log = Log();
    if (!log.Window || log.Waiting.isEmpty()) return;
    log.Window->AppendLines(log.Waiting);
    log.Waiting.clear();
}

TLastOutput::TLastOutput(QWidget* parent)
    : TTranslatableForm<QDialog>(parent), ui(std::make_unique<Ui::LastOutput>()) {
    ui->setupUi(this);
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    PrepareFontChooser(FontDialog1);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->Button1, &QPushButton::clicked, this, [this] { CopySelectedText(*ui->RichEdit1); });
    connect(ui->Button2, &QPushButton::clicked, this,
            [this] { ChooseTextFont(FontDialog1, *ui->RichEdit1); });

    // A log of tens of thousands of lines needs no undo steps.
    ui->RichEdit1->setUndoRedoEnabled(false);
    Log().Window = this;
    FlushLastOutput();
}

TLastOutput::~TLastOutput() = default;

void TLastOutput::Clear() {
    ui->RichEdit1->clear();
    lineCount_ = 0;
}

void TLastOutput::showEvent(QShowEvent* event) {
    FlushLastOutput();
    TTranslatableForm<QDialog>::showEvent(event);
}

void TLastOutput::AppendLines(const QStringList& lines) {
    // Through a cursor, so that a line such as "<b>" stays text and is never read as markup;
    // all in one insertion, where each line break becomes a new block.
    QTextCursor cursor(ui->RichEdit1->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText((lineCount_ > 0 ? QStringLiteral("\n") : QString()) + lines.join(u'\n'));
    lineCount_ += static_cast<int>(lines.size());
}
