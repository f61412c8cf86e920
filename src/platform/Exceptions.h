#pragma once

#include <stdexcept>
#include <string>

// The base of every failure the program raises itself.
class Exception : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The silent abort: a cancelled prompt or an abort request. No layer reports it.
class EAbort : public Exception {
public:
    EAbort() : Exception("Operation aborted") {}
};

// A stream could not deliver or take all the bytes asked for.
class EStreamError : public Exception {
public:
    using Exception::Exception;
};
class EReadError : public EStreamError {
public:
    using EStreamError::EStreamError;
};
class EWriteError : public EStreamError {
public:
    using EStreamError::EStreamError;
};
// A file could not be opened or created.
class EFOpenError : public EStreamError {
public:
    using EStreamError::EStreamError;
};
