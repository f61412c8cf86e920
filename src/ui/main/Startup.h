#pragma once

class TSingleInstance;

// The program: one instance per user, the splash window, the main window with all its
// long-lived windows, then the event loop until the main window has closed. Expects the
// QApplication to exist; returns the process's exit code.
int RunQuenvar();

// False, after telling the user, when another instance of the program runs.
bool AcceptInstance(const TSingleInstance& guard);
