/*
 * Shows either two text panels side by side or one text across the bar, as two pages of a stacked
 * layout. Both pages exist from construction and keep their texts, so text set on the hidden page
 * appears at the next switch.
 */
#include "ui/main/StatusBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStackedLayout>

namespace {

// A label that never widens the window for a long text.
QLabel* NewPanel(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

TStatusBar::TStatusBar(QWidget* parent) : QFrame(parent), pages_(new QStackedLayout(this)) {
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(0x87, 0xCE, 0xEB)); // sky blue
    setPalette(palette);
    // Without this the background colour set above would not be painted.
    setAutoFillBackground(true);

    simple_ = NewPanel(this);
    auto* panelPage = new QWidget(this);
    auto* row = new QHBoxLayout(panelPage);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    for (QLabel*& panel : panels_) {
        panel = NewPanel(panelPage);
        // Equal stretch: the first panel always takes half of the bar.
        row->addWidget(panel, 1);
    }
    // The order fixes the page numbers SetSimplePanel uses: 0 for the panels, 1 for the single
    // text.
    pages_->addWidget(panelPage);
    pages_->addWidget(simple_);
}

bool TStatusBar::SimplePanel() const {
    return pages_->currentWidget() == simple_;
}

void TStatusBar::SetSimplePanel(bool on) {
    pages_->setCurrentIndex(on ? 1 : 0);
}

QString TStatusBar::SimpleText() const {
    return simple_->text();
}

void TStatusBar::SetSimpleText(const QString& text) {
    simple_->setText(text);
}

QString TStatusBar::PanelText(int panel) const {
    // Only 0 and 1 are valid; at() throws std::out_of_range otherwise, also for a negative number,
    // which the cast turns into a huge index.
    return panels_.at(static_cast<std::size_t>(panel))->text();
}

void TStatusBar::SetPanelText(int panel, const QString& text) {
    panels_.at(static_cast<std::size_t>(panel))->setText(text);
}
