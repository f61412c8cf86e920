#pragma once

class QDialog;
class QWidget;

// The frame of the program's dialogs: only a close box in the title bar, painted from sky
// blue to white, resizable by the user but never smaller than its contents need (so it
// grows with longer texts of another language).
void SetUpDialog(QDialog* dialog);

// Places window in the middle of the screen it is on; called each time it is shown.
void CenterOnScreen(QWidget* window);
