#pragma once

#include "export/event_sheet.h"

#include <string>

namespace fulvane::exporting {

// A printable A4 landscape PDF: a title with the club and the month, a table
// by day and pitch whose header row opens every page, and "Página N de M"
// at the foot. Text is laid out by Pango (accents, wrapping, fallback fonts).
std::string eventsPdf(const EventSheet& sheet);

} // namespace fulvane::exporting
