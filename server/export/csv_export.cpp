/*
 * Writes the event sheet as one CSV text: the byte-order mark, the column names, then a row per
 * event from eventCells. Event cells pass through neutralizedFormula before quoting, while the
 * fixed column names go straight to quoting.
 */
#include "export/csv_export.h"

namespace fulvane::exporting {

namespace {

void appendField(std::string& out, std::string_view text) {
    // Quotes inside a field are doubled, so a"b is written as "a""b"; commas and line breaks need
    // nothing more.
    out += '"';
    for (const char c : text) {
        if (c == '"') {
            out += '"';
        }
        out += c;
    }
    out += '"';
}

template <typename Cells> void appendRow(std::string& out, const Cells& cells, bool neutralize) {
    bool first = true;
    for (const auto& cell : cells) {
        if (!first) {
            out += ',';
        }
        first = false;
        appendField(out, neutralize ? neutralizedFormula(cell) : std::string(cell));
    }
    out += "\r\n";
}

} // namespace

std::string neutralizedFormula(std::string_view text) {
    // Only the first character decides: "-5" becomes "'-5", but a score such as "2 - 1" stays
    // unchanged.
    if (!text.empty() && (text.front() == '=' || text.front() == '+' || text.front() == '-' ||
                          text.front() == '@' || text.front() == '\t' || text.front() == '\r')) {
        return "'" + std::string(text);
    }
    return std::string(text);
}

std::string eventsCsv(const EventSheet& sheet) {
    std::string out = "\xEF\xBB\xBF";
    // Only a size estimate to save reallocations; longer rows still fit.
    out.reserve(64 + sheet.events.size() * 120);
    appendRow(out, kEventColumns, false);
    for (const auto& event : sheet.events) {
        appendRow(out, eventCells(event), true);
    }
    return out;
}

} // namespace fulvane::exporting
