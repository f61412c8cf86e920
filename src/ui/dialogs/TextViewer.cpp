/*
 * Loads a file as text and shows it under a caption that names it. LoadFromFile fills the edit
 * independently of showing; showEvent turns the caption pattern into the final caption, and
 * hideEvent puts the pattern back for the next round. The free functions at the end hold the copy
 * and font commands, so that another window can use them with its own edit and chooser.
 */
#include "ui/dialogs/TextViewer.h"
#include "ui_TextViewer.h"

#include "engine/TextFormat.h"

#include <QFile>
#include <QShowEvent>
#include <QStringDecoder>

TTextViewer::TTextViewer(QWidget* parent)
    : TTranslatableForm<QDialog>(parent), ui(std::make_unique<Ui::TextViewer>()) {
    ui->setupUi(this);
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    PrepareFontChooser(FontDialog1);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->Button1, &QPushButton::clicked, this, [this] { CopySelectedText(*ui->RichEdit1); });
    connect(ui->Button2, &QPushButton::clicked, this,
            [this] { ChooseTextFont(FontDialog1, *ui->RichEdit1); });
}

TTextViewer::~TTextViewer() = default;

bool TTextViewer::LoadFromFile(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = file.readAll();
    // readAll returns what it got even on failure, so error tells a broken read from an empty
    // file.
    if (file.error() != QFileDevice::NoError) return false;
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    // The bytes E9 74 are invalid UTF-8, as E9 needs continuation bytes; as Latin-1 they read
    // "ét".
    if (utf8.hasError()) text = QString::fromLatin1(bytes);
    ui->RichEdit1->setPlainText(text);
    return true;
}

void TTextViewer::showEvent(QShowEvent* event) {
    TTranslatableForm<QDialog>::showEvent(event);
    // A window restored from the task bar already shows the filled-in caption.
    if (event->spontaneous()) return;
    CaptionPattern = windowTitle();
    setWindowTitle(
        QString::fromStdString(Format(CaptionPattern.toStdString(), {ViewedFile.toStdString()})));
}

void TTextViewer::hideEvent(QHideEvent* event) {
    TTranslatableForm<QDialog>::hideEvent(event);
    // Minimising keeps the filled-in caption for the task bar.
    if (event->spontaneous()) return;
    setWindowTitle(CaptionPattern);
}

void PrepareFontChooser(QFontDialog& chooser) {
    chooser.setObjectName(QStringLiteral("FontDialog1"));
    chooser.setOption(QFontDialog::DontUseNativeDialog);
}

void CopySelectedText(QTextEdit& edit) {
    if (edit.textCursor().hasSelection()) edit.copy();
}

void ChooseTextFont(QFontDialog& chooser, QTextEdit& edit) {
    chooser.setCurrentFont(edit.font());
    if (chooser.exec() == QDialog::Accepted) edit.setFont(chooser.selectedFont());
}
