#pragma once

#include "engine/ArchiveTypes.h"

#include <cstdint>

// One entry of the open archive's directory: a copy of its record and four
// values that belong to the component's user (the component never reads them).
struct TFileObject {
    TFileEntry FileEntry;
    std::intptr_t UserFields[4] = {};
};
