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
// wall-clock times of the club's zone (`clubZone`, an IANA name), written
// as the UTC moments they are, which every calendar shows on its own
// clock; X-WR-TIMEZONE names the club's zone. The same events always give
// the same text, so its hash can serve as an ETag.
std::string calendarFeed(const std::vector<store::FeedEvent>& events, std::string_view name,
                         std::string_view clubZone);

// Splits a content line into lines of at most 75 octets joined by CRLF and
// a space, and ends it with CRLF.
std::string foldedLine(std::string_view line);
// A TEXT value: backslash, semicolon, comma and line breaks escaped.
std::string escapedText(std::string_view text);

} // namespace fulvane::domain
