// Moments the app sends without a zone, read in the server's local time.
#include "domain/local_date_time.h"

#include <cstdlib>
#include <gtest/gtest.h>

using namespace fulvane;

namespace {

// Central European rules written out, so no zone database is needed:
// 31 March 2030 skips 02:00-03:00, 27 October 2030 repeats 02:00-03:00.
class CentralEuropeanTime : public ::testing::Environment {
public:
    void SetUp() override {
        // POSIX writes offsets with the sign reversed, so CET-1 is one hour ahead of UTC. M3.5.0
        // and M10.5.0 are the last Sundays of March and October. The final 1 replaces a TZ the
        // machine may already have.
        setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
        // The C library keeps the zone it last read, so it must be told to look at TZ again.
        tzset();
    }
};
// The variable exists only so that the registration runs during static initialization, before the
// tests start. GoogleTest owns and deletes the environment.
const auto* const kZone = ::testing::AddGlobalTestEnvironment(new CentralEuropeanTime);

struct Reading {
    const char* name;
    const char* text;
    bool namesAMoment;
};

// clang-format off
const Reading kReadings[] = {
    {"ordinary",                "2030-06-15 12:30:45", true},
    {"first_second_of_a_year",  "2031-01-01 00:00:00", true},
    {"leap_day",                "2032-02-29 23:59:59", true},
    {"repeated_autumn_hour",    "2030-10-27 02:30:00", true},
    {"skipped_spring_hour",     "2030-03-31 02:30:00", false},
    {"leap_day_of_common_year", "2030-02-29 10:00:00", false},
    {"thirty_first_of_april",   "2030-04-31 10:00:00", false},
    {"month_13",                "2030-13-01 10:00:00", false},
    {"hour_24",                 "2030-06-15 24:00:00", false},
    {"minute_60",               "2030-06-15 10:60:00", false},
    {"unpadded_month",          "2030-6-15 12:30:45", false},
    {"trailing_space",          "2030-06-15 12:30:45 ", false},
    {"signed_year",             "-030-06-15 12:30:45", false},
    {"signed_minute",           "2030-06-15 12:+3:45", false},
    {"slashes",                 "2030/06/15 12:30:45", false},
    {"empty",                   "", false},
};
// clang-format on

class LocalDateTimeReading : public ::testing::TestWithParam<Reading> {};

// A text that parses must also come back unchanged. The repeated hour passes with either of its
// two moments, as both format to 02:30, so this row does not fix which one is chosen.
TEST_P(LocalDateTimeReading, NamesAMomentOnlyForAnExistingLocalTime) {
    const Reading& row = GetParam();
    const auto moment = domain::parseLocalDateTime(row.text);
    ASSERT_EQ(moment.has_value(), row.namesAMoment);
    if (moment) {
        EXPECT_EQ(domain::formatLocalDateTime(*moment), row.text);
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, LocalDateTimeReading, ::testing::ValuesIn(kReadings),
                         [](const auto& info) { return std::string(info.param.name); });

// 1907748000 is 2030-06-15 10:00 UTC; reading the text as UTC would give 7200 more.
TEST(LocalDateTime, IsReadInTheServersZone) {
    // 12:00 in Central European summer time is 10:00 UTC.
    EXPECT_EQ(domain::parseLocalDateTime("2030-06-15 12:00:00"), std::time_t(1907748000));
}

} // namespace
