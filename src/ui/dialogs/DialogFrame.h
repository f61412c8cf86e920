#pragma once

class QDialog;
class QWidget;

// The frame of the add, extract and delete dialogs: a dialog with only a close box in its
// title bar, painted from sky blue to white, whose size is that of its contents (so it
// grows with longer texts of another language but cannot be resized by the user).
void SetUpFixedDialog(QDialog* dialog);

// Places window in the middle of the screen it is on; called each time it is shown.
void CenterOnScreen(QWidget* window);
