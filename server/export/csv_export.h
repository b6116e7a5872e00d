#pragma once

#include "export/event_sheet.h"

#include <string>
#include <string_view>

namespace fulvane::exporting {

// A text typed by users that a spreadsheet program would read as a formula
// (it begins with "=", "+", "-", "@", a tab or a carriage return) gets a
// leading apostrophe, so that it is shown as the text it is.
std::string neutralizedFormula(std::string_view text);

// RFC 4180: UTF-8 with a byte-order mark (spreadsheet programs then read the
// accents), CRLF line ends, every field quoted; a header row first.
std::string eventsCsv(const EventSheet& sheet);

} // namespace fulvane::exporting
