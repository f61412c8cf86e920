#pragma once

#include <QApplication>

#include <utility>

// The hourglass while a long step runs; the cursor comes back also on failure.
class TWaitCursor {
public:
    TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;
};

// Runs a clean-up when the scope is left, also by an exception.
template <class TCleanUp>
class TFinally {
public:
    explicit TFinally(TCleanUp cleanUp) : cleanUp_(std::move(cleanUp)) {}
    ~TFinally() { cleanUp_(); }
    TFinally(const TFinally&) = delete;
    TFinally& operator=(const TFinally&) = delete;

private:
    TCleanUp cleanUp_;
};
