/*
 * Turns a short Read or Write into an exception; a count of zero returns without calling either.
 */
#include "platform/Stream.h"

#include "platform/Exceptions.h"

void TStream::ReadBuffer(void* buffer, std::size_t count) {
    if (count != 0 && Read(buffer, count) != count) throw EReadError("Stream read error");
}

void TStream::WriteBuffer(const void* buffer, std::size_t count) {
    if (count != 0 && Write(buffer, count) != count) throw EWriteError("Stream write error");
}
