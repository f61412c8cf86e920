#pragma once

#include "cli/ZykTexts.h"
#include "engine/ArchiveTypes.h"
#include "sfx/TagInfo.h"

#include <deque>
#include <functional>
#include <map>
#include <string>

// The targets of the symbolic links listed, by stored name.
using TLinkTargets = std::map<std::string, std::string>;
// The entries listed: a deque grows without copying what it holds.
using TListedEntries = std::deque<TFileEntry>;
// Where a listing goes, a line or a few at a time: a listing of many entries
// is never held whole.
using TTextSink = std::function<void(const std::string&)>;

// The entries as a table for people: size, packed size, ratio, date,
// mode (or attribute letters when no mode is stored) and name, a link with
// its target, with the totals under it; headings and totals in the texts'
// language.
void ListingTable(const TListedEntries& entries, const TLinkTargets& targets,
                  const TZykTexts& texts, const TTextSink& out);

// One line per entry, as tar tv shows them: mode, size, packed size, date
// and name ("name -> target" for a link); no heading and no totals, for scripts.
void ListingLong(const TListedEntries& entries, const TLinkTargets& targets, const TTextSink& out);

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
