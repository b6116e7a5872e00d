#pragma once

#include "store/event_notice_records.h"

#include <string>
#include <string_view>
#include <vector>

namespace fulvane::domain {

// A calendar of the club's events in the iCalendar form (RFC 5545) that
// calendar applications subscribe to: CRLF line ends, lines folded at 75
// octets (never inside a UTF-8 character), texts escaped, one VEVENT per
// event with a stable UID, DTSTAMP and LAST-MODIFIED at its last change and
// its SEQUENCE, and STATUS:CANCELLED for cancelled events. Event times are
// the club's local times (the server's zone), written in UTC. The same
// events always give the same text, so its hash can serve as an ETag.
std::string calendarFeed(const std::vector<store::FeedEvent>& events, std::string_view name);

// Splits a content line into lines of at most 75 octets joined by CRLF and
// a space, and ends it with CRLF.
std::string foldedLine(std::string_view line);
// A TEXT value: backslash, semicolon, comma and line breaks escaped.
std::string escapedText(std::string_view text);

} // namespace fulvane::domain
