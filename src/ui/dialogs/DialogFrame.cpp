#include "ui/dialogs/DialogFrame.h"

#include "ui/dialogs/GradientBackground.h"

#include <QComboBox>
#include <QDialog>
#include <QLayout>
#include <QScreen>

void SetUpDialog(QDialog* dialog) {
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint);
    dialog->layout()->setSizeConstraint(QLayout::SetMinimumSize);
    dialog->setSizeGripEnabled(true);
    // A list sized to its items is never made narrower than its widest item, however
    // small the user makes the dialog.
    for (QComboBox* list : dialog->findChildren<QComboBox*>())
        if (list->sizeAdjustPolicy() == QComboBox::AdjustToContents)
            list->setSizePolicy(QSizePolicy::Minimum, list->sizePolicy().verticalPolicy());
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
