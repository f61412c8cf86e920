#pragma once

#include "platform/DateTime.h"

#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <string>
#include <vector>

// One entry of a test archive. Without data the record carries the sizes given and no
// blocks: enough for listing, sorting and status texts.
struct TTestEntry {
    std::string Name;
    std::int32_t Size = 0;
    std::int32_t CompressedSize = 0;
    TDateTime Date = 45000.5;
    std::uint16_t Segment = 1;
    bool WithData = false; // Size bytes of real, compressed blocks instead
    std::int32_t Attributes = 0x20;
};

// Writes a new archive holding the entries in the given order.
void WriteTestArchive(const std::string& path, const std::vector<TTestEntry>& entries);

// A private folder for a test, with the user's data and configuration folders pointed
// into it so that the program's start writes nothing into the real ones.
class TTestHome {
public:
    TTestHome();
    QString Path(const QString& name) const { return folder_.filePath(name); }

private:
    QTemporaryDir folder_;
};
