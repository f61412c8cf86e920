#pragma once

#include <QFrame>

#include <array>

class QLabel;
class QStackedLayout;

// The status bar of the main window: two panels side by side (the first one half of the
// bar) or, in single-text mode, one text across the whole bar.
class TStatusBar : public QFrame {
    Q_OBJECT
public:
    explicit TStatusBar(QWidget* parent = nullptr);

    bool SimplePanel() const;
    void SetSimplePanel(bool on);
    QString SimpleText() const;
    void SetSimpleText(const QString& text);
    QString PanelText(int panel) const;
    void SetPanelText(int panel, const QString& text);

private:
    QStackedLayout* pages_;
    QLabel* simple_;
    std::array<QLabel*, 2> panels_{};
};
