#pragma once

class QWidget;

// Most dialogs are painted from sky blue at the top to white at the bottom.
// The gradient follows the window's height when it is resized.
void ApplyGradientBackground(QWidget* window);
