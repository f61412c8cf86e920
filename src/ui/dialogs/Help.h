#pragma once

#include "i18n/TranslatableForm.h"

#include <QDialog>

#include <memory>

namespace Ui {
class Help;
}

// The help window shown at start until the user ticks "Don't remind me this later".
//
//     fmHelp->SetMarkerFile(MarkerFilePath("help"));
//     connect(fmHelp, &THelp::RemindersDeclined, ...); // HelpMarker = 1
//     if (HelpMarker != 1) fmHelp->show();
class THelp : public TTranslatableForm<QDialog> {
    Q_OBJECT

public:
    // The help document built into the program.
    static inline const QString kDefaultDocument = QStringLiteral(":/help.html");

    explicit THelp(QWidget* parent = nullptr);
    ~THelp() override;

    // The rich-text document loaded at each showing.
    void SetDocument(const QString& path) { document_ = path; }
    // The file whose single line "1" keeps the window from showing at start.
    void SetMarkerFile(const QString& path) { markerFile_ = path; }

signals:
    // The marker file now holds "1".
    void RemindersDeclined();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void LoadDocument();
    void Confirm();
    bool WriteMarker();

    std::unique_ptr<Ui::Help> ui;
    QString document_ = kDefaultDocument;
    QString markerFile_;
};
