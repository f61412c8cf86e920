/*
 * Keeps section 0 filling the header: both a resize of the header and a width change in another
 * section lead to Fit(), which recomputes it.
 */
#include "ui/main/NameColumnFill.h"

#include <QEvent>
#include <QHeaderView>

#include <algorithm>

TNameColumnFill::TNameColumnFill(QHeaderView* header)
    : QObject(header), header_(header), ownWidth_(header->sectionSize(0)) {
    header->installEventFilter(this);
    connect(header, &QHeaderView::sectionResized, this, [this](int section, int, int size) {
        if (fitting_) return;
        if (section == 0)
            ownWidth_ = size;
        else
            Fit();
    });
}

bool TNameColumnFill::eventFilter(QObject* watched, QEvent* event) {
    if (watched == header_ && event->type() == QEvent::Resize) Fit();
    return QObject::eventFilter(watched, event);
}

void TNameColumnFill::Fit() {
    int others = 0;
    for (int section = 1; section < header_->count(); ++section)
        others += header_->sectionSize(section);
    const int width = std::max(ownWidth_, header_->width() - others);
    if (width == header_->sectionSize(0)) return;
    // resizeSection emits sectionResized at once; without the flag the fitted width would be
    // stored as ownWidth_ and the column could not shrink again.
    fitting_ = true;
    header_->resizeSection(0, width);
    fitting_ = false;
}
