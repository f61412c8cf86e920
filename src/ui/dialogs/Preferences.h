#pragma once

#include "i18n/TranslatableForm.h"

#include <QDialog>

#include <memory>

namespace Ui {
class Preferences;
}

// The preferences window: the address the web-site button opens, stored as the second line of
// the preferences file. A new window is made for each opening and deletes itself when closed.
//
//     auto* preferences = new TPreferences(this);
//     preferences->SetAddress(WebSiteAddress);
//     preferences->SetPreferencesFile(MarkerFilePath("pref"));
//     connect(preferences, &TPreferences::AddressChanged, ...);
//     preferences->show();
class TPreferences : public TTranslatableForm<QDialog> {
    Q_OBJECT

public:
    explicit TPreferences(QWidget* parent = nullptr);
    ~TPreferences() override;

    // The address shown at the next showing.
    void SetAddress(const QString& address) { address_ = address; }
    // The file OK rewrites.
    void SetPreferencesFile(const QString& path) { preferencesFile_ = path; }

signals:
    // OK stored a new address in the preferences file.
    void AddressChanged(const QString& address);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Store();
    bool WritePreferences(const QString& address);

    std::unique_ptr<Ui::Preferences> ui;
    QString address_;
    QString preferencesFile_;
};
