/*
 * Gives dialogs their common frame, once their layout exists, and centres them when shown.
 */
#include "ui/dialogs/DialogFrame.h"

#include "ui/dialogs/GradientBackground.h"

#include <QDialog>
#include <QLayout>
#include <QScreen>

void SetUpFixedDialog(QDialog* dialog) {
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint);
    dialog->layout()->setSizeConstraint(QLayout::SetFixedSize);
    ApplyGradientBackground(dialog);
}

void CenterOnScreen(QWidget* window) {
    const QScreen* screen = window->screen();
    if (!screen) return;
    QRect frame = window->frameGeometry();
    // The frame includes the title bar, and move() takes the frame's top left corner, so the whole
    // window is centred.
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}
