/*
 * Zeroes a byte range through explicit_bzero, skipping the call for size zero.
 */
#include "platform/SecureMemory.h"

#include <cstring>

void SecureZero(void* data, std::size_t size) {
    if (size != 0) explicit_bzero(data, size);
}
