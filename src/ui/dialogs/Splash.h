#pragma once

#include "i18n/TranslatableForm.h"

#include <QWidget>

class QLabel;

// The splash window: a borderless sky-blue window in the middle of the screen, filled
// with the program's picture while the program starts.
class TSplash : public TTranslatableForm<QWidget> {
    Q_OBJECT
public:
    explicit TSplash(QWidget* parent = nullptr);

    // Shows the window and paints it at once, before the program goes on starting: it
    // returns once the window system shows the picture.
    void MakeSplash();
    // Keeps the window on the screen, painted, for that long; the user's input waits.
    void Stay(int milliseconds);

private:
    QLabel* imgPicture;
};
