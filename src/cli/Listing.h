#pragma once

#include "engine/ArchiveRecords.h"

#include <string>
#include <vector>

// The entries as a table for people: size, packed size, ratio, date,
// attributes and name, with the totals under it.
std::string ListingTable(const std::vector<TFileEntry>& entries);

// The header for people: flags, totals, segment, block size, comment.
std::string HeaderInfo(const std::string& archiveName, const TArchiveHeader& header);

// The comment as text for a terminal: line breaks kept, other control
// characters shown as "?".
std::string CommentText(const std::string& comment);

// The percentage saved, as CompressionRatio gives it, also for totals beyond
// the 32-bit range of entry sizes.
int TotalRatio(double size, double stored);
