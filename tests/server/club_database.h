#pragma once

// Direct access to the test server's database: facts the API does not show
// (stored rows, notices) and a second club whose records the demo club's
// users must not reach.
#include "support/demo_server.h"

#include <sqlite3.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace fulvane::test {

class ClubDatabase {
public:
    ClubDatabase() {
        if (sqlite3_open(DemoServer::instance().process().dbFile().c_str(), &db_) != SQLITE_OK) {
            throw std::runtime_error("cannot open the test database");
        }
        sqlite3_busy_timeout(db_, 5000);
    }
    ClubDatabase(const ClubDatabase&) = delete;
    ClubDatabase& operator=(const ClubDatabase&) = delete;
    ~ClubDatabase() { sqlite3_close(db_); }

    // The first column of the first row (-1 without a row); `?` parameters
    // bound in order as texts, which SQLite compares with numbers by affinity.
    long long number(const std::string& sql, const std::vector<std::string>& params = {}) {
        sqlite3_stmt* stmt = prepare(sql, params);
        const long long value =
            sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int64(stmt, 0) : -1;
        sqlite3_finalize(stmt);
        return value;
    }

    std::string text(const std::string& sql, const std::vector<std::string>& params = {}) {
        sqlite3_stmt* stmt = prepare(sql, params);
        std::string value = "<no row>";
        if (sqlite3_step(stmt) == SQLITE_ROW) {
            const auto* bytes = sqlite3_column_text(stmt, 0);
            value = bytes == nullptr ? "<null>" : reinterpret_cast<const char*>(bytes);
        }
        sqlite3_finalize(stmt);
        return value;
    }

    // Runs one statement; returns the row id it inserted.
    long long run(const std::string& sql, const std::vector<std::string>& params = {}) {
        sqlite3_stmt* stmt = prepare(sql, params);
        const int rc = sqlite3_step(stmt);
        sqlite3_finalize(stmt);
        if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
            throw std::runtime_error(std::string("sqlite: ") + sqlite3_errmsg(db_) + " in " + sql);
        }
        return sqlite3_last_insert_rowid(db_);
    }

private:
    sqlite3_stmt* prepare(const std::string& sql, const std::vector<std::string>& params) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
            throw std::runtime_error(std::string("sqlite: ") + sqlite3_errmsg(db_) + " in " + sql);
        }
        for (std::size_t i = 0; i < params.size(); ++i) {
            sqlite3_bind_text(stmt, int(i + 1), params[i].c_str(), -1, SQLITE_TRANSIENT);
        }
        return stmt;
    }

    sqlite3* db_ = nullptr;
};

// A second club with one category, a coach, a player in it and an upcoming
// match, made once per test process.
struct OtherClub {
    long long club;
    long long category;
    long long coach;
    long long player;
    long long match;
};

inline const OtherClub& otherClub() {
    static const OtherClub club = [] {
        ClubDatabase db;
        OtherClub made{};
        made.club = db.run("INSERT INTO clubs (nom_equ) VALUES ('Club Vecino')");
        const std::string code = std::to_string(made.club);
        made.category = db.run("INSERT INTO categories (cod_equ, nom_cat, ano_cat) "
                               "VALUES (?, 'Sub 9', 2016)",
                               {code});
        made.coach = db.run("INSERT INTO users (doc_usu, nom_usu, cod_rol, cod_equ) "
                            "VALUES (7700000001, 'Otro Formador', 3, ?)",
                            {code});
        made.player = db.run("INSERT INTO users (doc_usu, nom_usu, cod_rol, cod_equ) "
                             "VALUES (7700000002, 'Otro Jugador', 2, ?)",
                             {code});
        db.run("INSERT INTO category_players (cod_cat, cod_usu) VALUES (?, ?)",
               {std::to_string(made.category), std::to_string(made.player)});
        made.match = db.run("INSERT INTO events (cod_equ, cod_cat, tipo_evento, fec_par) "
                            "VALUES (?, ?, 'PARTIDO', datetime('now', '+5 days'))",
                            {code, std::to_string(made.category)});
        return made;
    }();
    return club;
}

} // namespace fulvane::test
