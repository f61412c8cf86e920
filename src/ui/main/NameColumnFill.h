#pragma once

#include <QObject>

class QHeaderView;

// Lets the Name column take the room the other columns leave in the list, so that a wider
// window shows longer names; it never becomes narrower than the user (or the font) made it.
class TNameColumnFill : public QObject {
public:
    explicit TNameColumnFill(QHeaderView* header);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Fit();

    QHeaderView* header_;
    int ownWidth_;
    bool fitting_ = false;
};
