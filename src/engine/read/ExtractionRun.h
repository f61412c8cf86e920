#pragma once

#include "engine/format/ArchiveRecords.h"
#include "engine/read/DiskOutput.h"
#include "engine/read/Publisher.h"

#include <memory>
#include <string>
#include <vector>

// A link entry met during the walk: links are made once every other entry is
// in place, so that each is judged by where it leads in the finished tree.
struct TPendingLink {
    TFileEntry Entry;
    std::string Dest;
    std::string Target;
};

// What one extraction run holds: its disk side, the links it makes at its end
// and what it asks the system once rather than per file.
struct TExtractionRun {
    TDiskOutput Disk;
    std::vector<TPendingLink> Links;
    unsigned Umask = 022;
    bool KeepsAll = false;
    // The current entry is announced.
    bool Announced = false;
    // Files written where nothing stood may be named on the publisher's thread.
    bool PublishLater = false;
    // What a failed write of a file raises ("Cannot write \"%s\"" in the
    // user's language), the same for the run and read from any thread.
    std::shared_ptr<const std::string> CannotWrite;
    // Declared last: it is gone, its jobs done or dropped, before the disk side.
    TPublisher Publisher;
};
