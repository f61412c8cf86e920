#pragma once

#include "engine/ArchiveTypes.h"

#include <string_view>

// The help's texts in another language, by key: an option's long name
// ("key-file"), "@" and a command's name ("@add"), or "#" and the name of a
// paragraph ("#segments", "#sizes", "#paths", "#patterns", "#exit"). English,
// or a key the language lacks, gives `english`.
std::string_view HelpTranslation(TLanguage language, std::string_view key,
                                 std::string_view english);
