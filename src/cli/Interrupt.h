#pragma once

// Ctrl+C asks the running operation to stop at its next block, so that the
// archive is left consistent and temporary files are removed; a second Ctrl+C
// ends the program at once.
void InstallInterruptHandler();
bool InterruptRequested();
