#pragma once

// For the terminal programs: Ctrl+C asks the running operation to stop at its
// next block, so that the archive is left consistent and no half-written file
// stays, and cancels a question waiting on the terminal; a second Ctrl+C ends
// the program at once.
void InstallInterruptHandler();
bool InterruptRequested();
