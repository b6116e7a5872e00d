#pragma once

#include "export/event_sheet.h"

#include <string>

namespace fulvane::exporting {

// A real .xlsx workbook: a title row, a frozen header row with an
// auto-filter, the day and the time as typed date and time cells, every text
// as a text cell (never a formula, whatever it begins with), set widths.
std::string eventsXlsx(const EventSheet& sheet);

} // namespace fulvane::exporting
