#pragma once

#include "engine/ArchiveRecords.h"
#include "sfx/TagInfo.h"

#include <string>
#include <vector>

// The entries as a table for people: size, packed size, ratio, date,
// attributes and name, with the totals under it.
std::string ListingTable(const std::vector<TFileEntry>& entries);

// One line per entry, as tar tv shows them: mode, size, packed size, date
// and name; no heading and no totals, for scripts.
std::string ListingLong(const std::vector<TFileEntry>& entries);

// The header for people: flags, totals, segment, block size, comment.
std::string HeaderInfo(const std::string& archiveName, const TArchiveHeader& header);

// The settings of a self-extracting program for people: caption, the folder
// proposed, the overwrite mode (named as --sfx-overwrite names it), the
// command run after extracting and what the user may change.
std::string SfxSettingsInfo(const TTagInfo& tag, const std::string& overwriteMode);

// The comment as text for a terminal: line breaks kept, other control
// characters shown as "?".
std::string CommentText(const std::string& comment);

// The percentage saved, as CompressionRatio gives it, also for totals beyond
// the 32-bit range of entry sizes.
int TotalRatio(double size, double stored);
