#include "ui/dialogs/LastOutput.h"
#include "ui_LastOutput.h"

#include "ui/dialogs/TextViewer.h"

#include <QPointer>
#include <QStringList>
#include <QTextCursor>

namespace {

struct TLog {
    QPointer<TLastOutput> Window;
    // Lines added while no window exists.
    QStringList Waiting;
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
    if (log.Window)
        log.Window->AppendLine(line);
    else
        log.Waiting.append(line);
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

    TLog& log = Log();
    log.Window = this;
    for (const QString& line : std::as_const(log.Waiting))
        AppendLine(line);
    log.Waiting.clear();
}

TLastOutput::~TLastOutput() = default;

void TLastOutput::Clear() {
    ui->RichEdit1->clear();
    lineCount_ = 0;
}

void TLastOutput::AppendLine(const QString& line) {
    // Through a cursor, so that a line such as "<b>" stays text and is never read as markup.
    QTextCursor cursor(ui->RichEdit1->document());
    cursor.movePosition(QTextCursor::End);
    if (lineCount_ > 0) cursor.insertBlock();
    cursor.insertText(line);
    ++lineCount_;
}
