#pragma once

#include "cli/Listing.h"
#include "engine/ArchiveTypes.h"

#include <string>
#include <string_view>

// A JSON string literal for UTF-8 text: quotes, backslashes and control
// characters escaped, everything else as it stands.
std::string JsonString(std::string_view utf8);

// The listing as one JSON object: "archive" (the header) and "entries".
// Stored names and the comment are decoded as stored names are, so the text is
// valid UTF-8 whatever program wrote the archive; a link carries "linkTarget".
void ListingJson(const TArchiveHeader& header, const TListedEntries& entries,
                 const TLinkTargets& targets, const TTextSink& out);
