/*
 * Paints a window's background through its palette, as a vertical gradient.
 */
#include "ui/dialogs/GradientBackground.h"

#include <QLinearGradient>
#include <QPalette>
#include <QWidget>

void ApplyGradientBackground(QWidget* window) {
    QLinearGradient gradient(0, 0, 0, 1);
    // In this mode coordinates run from 0 to 1 across the painted object, so (0, 0) to (0, 1)
    // spans its height.
    gradient.setCoordinateMode(QGradient::ObjectMode);
    gradient.setColorAt(0, QColor(0x87, 0xCE, 0xEB)); // sky blue
    gradient.setColorAt(1, Qt::white);
    QPalette palette = window->palette();
    palette.setBrush(QPalette::Window, QBrush(gradient));
    window->setPalette(palette);
    window->setAutoFillBackground(true);
}
