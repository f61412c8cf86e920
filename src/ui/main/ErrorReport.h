#pragma once

#include <functional>

// Runs a command and shows any error that escapes it in an error box with the error's
// message, as the program's general error handler; the silent abort is not shown.
// Returns false when an error escaped.
bool RunReportingErrors(const std::function<void()>& command);
