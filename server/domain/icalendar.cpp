/*
 * Builds the text of a calendar subscription from the club's stored events. calendarFeed turns
 * each start from club wall-clock time into a UTC moment and sends every content line through
 * foldedLine. Free text passes escapedText before that, because escaping adds octets that the fold
 * must count. The current time is never written: the stamps come from each event's stored change
 * time.
 */
#include "domain/icalendar.h"

#include "domain/club_time_zone.h"

#include <ctime>

namespace fulvane::domain {

namespace {

constexpr std::size_t kMaxOctets = 75;

// In UTF-8 the second and later bytes of a character have the bit form 10xxxxxx, so the top two
// bits tell them apart.
bool isContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// "yyyy-MM-dd HH:mm:ss" (UTC) as "yyyyMMddTHHmmssZ".
std::string utcStamp(std::string_view utc) {
    std::string stamp;
    // Cutting at 19 characters drops whatever follows the seconds: "2024-05-01 18:30:00.123"
    // becomes "20240501T183000Z".
    for (const char c : utc.substr(0, 19)) {
        if (c == ' ') {
            stamp += 'T';
        } else if (c != '-' && c != ':') {
            stamp += c;
        }
    }
    return stamp + 'Z';
}

std::string utcStampOf(std::time_t moment) {
    std::tm parts{};
    gmtime_r(&moment, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &parts);
    return text;
}

// How long each kind is shown; the club stores only the start.
long durationMinutes(std::string_view kind) {
    if (kind == "PARTIDO") {
        return 120;
    }
    if (kind == "ENTRENAMIENTO") {
        return 90;
    }
    return 60;
}

std::string summaryOf(const store::FeedEvent& event) {
    if (event.tipoEvento == "PARTIDO") {
        return event.nomEqu + " vs " +
               (event.nomRivalExt.empty() ? "Por definir" : event.nomRivalExt);
    }
    if (event.tipoEvento == "ENTRENAMIENTO") {
        return "Entrenamiento " + event.nomEqu;
    }
    // For the remaining kinds the rival field alone serves as the title.
    return event.nomRivalExt.empty() ? "Actividad del club" : event.nomRivalExt;
}

} // namespace

std::string escapedText(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        switch (c) {
        case '\\':
            escaped += "\\\\";
            break;
        case ';':
            escaped += "\\;";
            break;
        case ',':
            escaped += "\\,";
            break;
        case '\n':
            escaped += "\\n";
            break;
        // Dropping the carriage return makes a CRLF come out as one \n escape instead of two
        // breaks.
        case '\r':
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

std::string foldedLine(std::string_view line) {
    std::string folded;
    std::size_t limit = kMaxOctets;
    // 200 ASCII octets come out as pieces of 75, 74 and 51. The loop condition also keeps
    // line[cut] inside the text.
    while (line.size() > limit) {
        std::size_t cut = limit;
        // line[cut] would open the next piece; while it is a continuation byte the cut would split
        // a character, so it moves back to that character's first byte.
        while (cut > 0 && isContinuationByte(line[cut])) {
            --cut;
        }
        folded.append(line.substr(0, cut));
        folded += "\r\n ";
        line.remove_prefix(cut);
        // A continuation line starts with the space, which counts.
        limit = kMaxOctets - 1;
    }
    folded.append(line);
    folded += "\r\n";
    return folded;
}

std::string calendarFeed(const std::vector<store::FeedEvent>& events, std::string_view name,
                         std::string_view clubZone) {
    std::string text;
    const auto line = [&text](const std::string& content) { text += foldedLine(content); };
    line("BEGIN:VCALENDAR");
    line("VERSION:2.0");
    line("PRODID:-//Fulvane//Calendario del club//ES");
    line("CALSCALE:GREGORIAN");
    line("X-WR-CALNAME:" + escapedText(name));
    line("X-WR-TIMEZONE:" + escapedText(clubZone));
    for (const auto& event : events) {
        const auto start = parseClubDateTime(event.fecPar, clubZone);
        // An event whose start cannot be read has no moment to write, so it is left out and the
        // rest of the feed still goes out.
        if (!start) {
            continue;
        }
        const std::string modified = utcStamp(event.modifiedAt);
        line("BEGIN:VEVENT");
        line("UID:evento-" + std::to_string(event.codPar) + "@fulvane");
        line("DTSTAMP:" + modified);
        line("LAST-MODIFIED:" + modified);
        line("SEQUENCE:" + std::to_string(event.secuencia));
        line("DTSTART:" + utcStampOf(*start));
        // The moment counts seconds, hence the factor 60: a training adds 90 * 60 = 5400.
        line("DTEND:" + utcStampOf(*start + durationMinutes(event.tipoEvento) * 60));
        line("SUMMARY:" + escapedText(summaryOf(event)));
        if (!event.lugar.empty()) {
            line("LOCATION:" + escapedText(event.lugar));
        }
        // The parts are joined with a real line break, which escapedText then turns into the two
        // characters \n; a raw break would end the content line early.
        std::string description = event.nomCat.empty() ? "General" : event.nomCat;
        if (!event.notas.empty()) {
            description += "\n" + event.notas;
        }
        line("DESCRIPTION:" + escapedText(description));
        line("CATEGORIES:" + escapedText(event.tipoEvento));
        line(std::string("STATUS:") + (event.cancelado ? "CANCELLED" : "CONFIRMED"));
        line("END:VEVENT");
    }
    line("END:VCALENDAR");
    return text;
}

} // namespace fulvane::domain
