// How statement texts and --db values are read before any database is
// touched: `?` parameters numbered for PostgreSQL, and which engine a --db
// value names.
#include "store/open_store.h"
#include "store/postgresql/pg_connection.h"

#include <gtest/gtest.h>

using namespace fulvane;

namespace {

// Two tables of plain strings, each run through one store function without opening a database. The
// first compares a statement and its parameter count after numbering; the second compares the yes
// or no given for a --db value. A new rule needs only a new row.
struct Numbering {
    const char* name;
    const char* sql;
    const char* numbered;
    int parameters;
};

class ParameterNumbering : public ::testing::TestWithParam<Numbering> {};

// The count is the highest number used, not the number of marks: "?1, ?1, ?2" counts 2, and a lone
// "?10" counts 10.
TEST_P(ParameterNumbering, GivesPostgresqlItsNumberedParameters) {
    const auto [numbered, count] = store::numberParameters(GetParam().sql);
    EXPECT_EQ(numbered, GetParam().numbered);
    EXPECT_EQ(count, GetParam().parameters);
}

// Marks inside single or double quotes stay as they are and use up no number. A doubled quote does
// not end the text, so in 'it''s ?' the mark is still text and the next one becomes $1.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParameterNumbering,
    ::testing::Values(Numbering{"none", "SELECT 1", "SELECT 1", 0},
                      Numbering{"in_order", "WHERE a = ? AND b = ?", "WHERE a = $1 AND b = $2", 2},
                      Numbering{"numbered_and_repeated", "WHERE a = ?1 OR b = ?1 AND c = ?2",
                                "WHERE a = $1 OR b = $1 AND c = $2", 2},
                      Numbering{"two_digits", "VALUES (?10)", "VALUES ($10)", 10},
                      Numbering{"inside_a_text", "WHERE a = '?' AND b = ?",
                                "WHERE a = '?' AND b = $1", 1},
                      Numbering{"quote_doubled_in_a_text", "WHERE a = 'it''s ?' AND b = ?",
                                "WHERE a = 'it''s ?' AND b = $1", 1},
                      Numbering{"inside_a_quoted_name", "SELECT \"a?\" FROM t WHERE b = ?",
                                "SELECT \"a?\" FROM t WHERE b = $1", 1}),
    [](const auto& info) { return info.param.name; });

struct DbValue {
    const char* name;
    const char* db;
    // False means that the value is taken as a file path.
    bool postgresql;
};

class EngineOfDbValue : public ::testing::TestWithParam<DbValue> {};

TEST_P(EngineOfDbValue, NamesTheRightEngine) {
    EXPECT_EQ(store::isPostgresqlConnectionString(GetParam().db), GetParam().postgresql);
}

// An equals sign alone does not decide: "var/a=b/fulvane.db" is a file, while "service=fulvane" is
// a connection string.
INSTANTIATE_TEST_SUITE_P(
    Cases, EngineOfDbValue,
    ::testing::Values(DbValue{"default_file", "var/fulvane.db", false},
                      DbValue{"absolute_file", "/srv/club/fulvane.db", false},
                      DbValue{"bare_file", "fulvane.db", false},
                      DbValue{"file_with_equals_in_folder", "var/a=b/fulvane.db", false},
                      DbValue{"uri", "postgresql://fulvane@db.example/fulvane", true},
                      DbValue{"short_uri", "postgres://db/fulvane", true},
                      DbValue{"key_value", "host=/tmp/pg port=5432 dbname=fulvane", true},
                      DbValue{"key_value_service", "service=fulvane", true}),
    [](const auto& info) { return info.param.name; });

} // namespace
