#pragma once

#include "i18n/TranslatableForm.h"

#include <QDialog>
#include <QFontDialog>
#include <QString>
#include <QStringList>

#include <memory>

namespace Ui {
class LastOutput;
}

// The log of the last archive operation, one line per message; the last-output window shows
// and owns it. Both are safe at any time: lines added before that window exists wait for it,
// and without a window (never made, or already destroyed) they only keep those waiting lines.
void ClearLastOutput();
void AddLastOutputLine(const QString& line);
// An operation logs a line per file, faster than the log's document takes them one by one:
// while held, lines wait and go in together at FlushLastOutput, when the window is shown,
// and when the hold ends. Nothing is dropped.
void HoldLastOutput(bool hold);
void FlushLastOutput();

// Shows the log of the last archive operation. The most recently made window holds the log.
class TLastOutput : public TTranslatableForm<QDialog> {
    Q_OBJECT

public:
    explicit TLastOutput(QWidget* parent = nullptr);
    ~TLastOutput() override;

private:
    friend void ClearLastOutput();
    friend void FlushLastOutput();

    void showEvent(QShowEvent* event) override;
    void Clear();
    void AppendLines(const QStringList& lines);

    std::unique_ptr<Ui::LastOutput> ui;
    // Made once, so that its choice and state last as long as the window.
    QFontDialog FontDialog1{this};
    // An empty first line leaves the document empty, so lines are counted.
    int lineCount_ = 0;
};
