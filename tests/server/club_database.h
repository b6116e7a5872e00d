#pragma once

// Direct access to the test server's database: facts the API does not show
// (stored rows, notices) and a second club whose records the demo club's
// users must not reach.
#include "domain/club_time_zone.h"
#include "support/demo_server.h"

#include <chrono>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace fulvane::test {

// Direct access on either engine; `?` parameters are bound in order as
// texts, which both engines read as the column's type.
class ClubDatabase {
public:
    explicit ClubDatabase(const ServerProcess& server = DemoServer::instance().process())
        : db_(server.openDatabase()) {}

    // The first column of the first row (-1 without a row).
    long long number(const std::string& sql, const std::vector<std::string>& params = {}) {
        auto query = db_->prepare(sql);
        bindTexts(query, params);
        return query.step() ? query.integer(0) : -1;
    }

    std::string text(const std::string& sql, const std::vector<std::string>& params = {}) {
        auto query = db_->prepare(sql);
        bindTexts(query, params);
        if (!query.step()) {
            return "<no row>";
        }
        return query.isNull(0) ? "<null>" : query.text(0);
    }

    // Runs one statement; returns the first column of its first row (the
    // key an `INSERT … RETURNING` gives), 0 without a row.
    long long run(const std::string& sql, const std::vector<std::string>& params = {}) {
        auto query = db_->prepare(sql);
        bindTexts(query, params);
        const long long value = query.step() ? query.integer(0) : 0;
        query.run();
        return value;
    }

private:
    static void bindTexts(store::Statement& query, const std::vector<std::string>& params) {
        for (std::size_t i = 0; i < params.size(); ++i) {
            query.bind(static_cast<int>(i + 1), params[i]);
        }
    }

    std::unique_ptr<store::SqlConnection> db_;
};

// A moment `days` from now as the schema stores them (UTC, like SQLite's
// datetime('now')).
inline std::string utcMomentInDays(int days) {
    const std::time_t at = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now() +
                                                                std::chrono::hours(24 * days));
    std::tm fields{};
    gmtime_r(&at, &fields);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &fields);
    return text;
}

// A "yyyy-MM-dd HH:mm:00" on the demo club's clock (its zone, whatever the
// server's) `seconds` from now, in whole minutes as the app sends event times.
inline std::string localMinuteIn(long seconds) {
    const std::time_t at = std::time(nullptr) + seconds;
    return domain::formatClubDateTime(at - at % 60, domain::kDefaultClubTimeZone);
}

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
        made.club = db.run("INSERT INTO clubs (nom_equ) VALUES ('Club Vecino') RETURNING cod_equ");
        const std::string code = std::to_string(made.club);
        made.category = db.run("INSERT INTO categories (cod_equ, nom_cat, ano_cat) "
                               "VALUES (?, 'Sub 9', 2016) RETURNING cod_cat",
                               {code});
        made.coach = db.run("INSERT INTO users (doc_usu, nom_usu, cod_rol, cod_equ) "
                            "VALUES (7700000001, 'Otro Formador', 3, ?) RETURNING cod_usu",
                            {code});
        made.player = db.run("INSERT INTO users (doc_usu, nom_usu, cod_rol, cod_equ) "
                             "VALUES (7700000002, 'Otro Jugador', 2, ?) RETURNING cod_usu",
                             {code});
        db.run("INSERT INTO category_players (cod_cat, cod_usu) VALUES (?, ?)",
               {std::to_string(made.category), std::to_string(made.player)});
        made.match = db.run("INSERT INTO events (cod_equ, cod_cat, tipo_evento, fec_par) "
                            "VALUES (?, ?, 'PARTIDO', ?) RETURNING cod_par",
                            {code, std::to_string(made.category), utcMomentInDays(5)});
        return made;
    }();
    return club;
}

} // namespace fulvane::test
