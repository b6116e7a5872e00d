// The iCalendar text of the calendar feed: a small fixture against a
// hand-written file, and the folding and escaping rules.
#include "domain/icalendar.h"

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

// Checks a whole calendar feed against a stored file, then the folding of single lines and the
// escaping of one text. The folding cases share one parameterised test that takes the folded text
// apart again, so both the line sizes and the content are checked. The stored file is read in
// binary so that its line ends reach the comparison unchanged; a file that cannot be opened reads
// as empty text.
std::string fileText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

class IcalendarText : public ::testing::Test {
protected:
    // The process runs in another zone than the club's: only the club's
    // (Bogotá, 5 hours behind UTC, no daylight saving) may count.
    void SetUp() override {
        // The 1 replaces a TZ that is already set, and tzset makes the C library take it up. Read
        // as Tokyo time, 16:30 would be 07:30 UTC instead of 21:30.
        setenv("TZ", "Asia/Tokyo", 1);
        tzset();
    }
};

TEST_F(IcalendarText, ASmallClubMatchesTheHandWrittenFile) {
    using fulvane::store::FeedEvent;
    // One event has its texts filled in, with a comma and a semicolon to escape; the other is
    // cancelled and leaves rival, place, notes and category empty.
    const std::vector<FeedEvent> events{
        {.codPar = 7,
         .tipoEvento = "PARTIDO",
         .nomEqu = "Club Deportivo Fulvane",
         .nomRivalExt = "Club Los Pinos",
         .lugar = "Estadio Municipal, cancha 2",
         .fecPar = "2031-03-08 16:30:00",
         .notas = "Llegar 45 minutos antes; uniforme azul",
         .estado = "PROGRAMADO",
         .nomCat = "Sub 13",
         .secuencia = 2,
         .modifiedAt = "2031-03-01 12:00:05",
         .cancelado = false},
        {.codPar = 9,
         .tipoEvento = "ENTRENAMIENTO",
         .nomEqu = "Club Deportivo Fulvane",
         .nomRivalExt = "",
         .lugar = "",
         .fecPar = "2031-03-10 07:05:00",
         .notas = "",
         .estado = "PROGRAMADO",
         .nomCat = "",
         .secuencia = 0,
         .modifiedAt = "2031-02-27 09:00:00",
         .cancelado = true},
    };
    EXPECT_EQ(fulvane::domain::calendarFeed(events, "Fulvane", "America/Bogota"),
              fileText(std::string(FULVANE_TEST_DATA_DIR) + "/small_feed.ics"));
}

struct FoldCase {
    const char* name;
    std::string line;
    std::vector<std::size_t> lineOctets; // each physical line, CRLF excluded
};

class Folding : public ::testing::TestWithParam<FoldCase> {};

TEST_P(Folding, LinesStayWithin75OctetsAndUnfoldToTheOriginal) {
    const std::string folded = fulvane::domain::foldedLine(GetParam().line);
    ASSERT_TRUE(folded.ends_with("\r\n"));
    std::vector<std::size_t> sizes;
    std::string unfolded;
    std::size_t start = 0;
    while (start < folded.size()) {
        // The check above for a final CRLF keeps this search from failing: npos + 2 would wrap to
        // 1 and the loop would not end.
        const std::size_t end = folded.find("\r\n", start);
        const std::string physical = folded.substr(start, end - start);
        sizes.push_back(physical.size());
        // Continuation lines carry one extra leading octet that is not content.
        unfolded += start == 0 ? physical : physical.substr(1);
        start = end + 2;
    }
    EXPECT_EQ(sizes, GetParam().lineOctets);
    EXPECT_EQ(unfolded, GetParam().line);
}

std::string repeated(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

// Continuations count their leading octet: 200 letters split as 75, 74 and 51, giving 75, 75 and
// 52. Eighteen four-octet emoji fill 72, as a nineteenth would reach 76; the last two give 8 + 1 =
// 9.
INSTANTIATE_TEST_SUITE_P(
    Cases, Folding,
    ::testing::Values(FoldCase{"short", "SUMMARY:Hola", {12}},
                      FoldCase{"exactly_75", std::string(75, 'a'), {75}},
                      FoldCase{"76_octets", std::string(76, 'a'), {75, 2}},
                      FoldCase{"long", std::string(200, 'a'), {75, 75, 52}},
                      // "ñ" is two octets: the cut falls before a character, never inside.
                      FoldCase{"two_octet_characters", "X" + repeated("ñ", 40), {75, 7}},
                      FoldCase{"emoji", repeated("📢", 20), {72, 9}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IcalendarEscaping, SpecialCharactersAreEscaped) {
    EXPECT_EQ(fulvane::domain::escapedText("a,b;c\\d\ne\r\nf"), "a\\,b\\;c\\\\d\\ne\\nf");
}

} // namespace
