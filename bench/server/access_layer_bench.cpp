// What a database access library would cost on the SQLite read path: the
// same two reads through our own SqliteConnection (statements prepared once
// and cached per connection) and through SOCI's sqlite3 back-end, both with a
// statement prepared once and, as SOCI's `session <<` form does, prepared
// at every call. The reads are the token check that every authenticated
// request makes (one user by code) and the roles list (six rows).
//
//   access_layer_bench                      google-benchmark timings
//   access_layer_bench count VARIANT N      N reads of one variant, for
//                                           valgrind --tool=callgrind
#include "store/migrations.h"
#include "store/sqlite/sqlite_connection.h"
#include "store/stores.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <soci/soci.h>
#include <string>
#include <unistd.h>

using namespace fulvane;

namespace {

constexpr const char* kCallerSql =
    "SELECT cod_usu, cod_rol, cod_equ FROM users WHERE cod_usu = ? AND estado = 'activo' AND "
    "NOT EXISTS (SELECT 1 FROM clubs a WHERE a.cod_equ = users.cod_equ "
    "AND a.archived_at IS NOT NULL)";
constexpr const char* kCallerSqlSoci =
    "SELECT cod_usu, cod_rol, cod_equ FROM users WHERE cod_usu = :id AND estado = 'activo' AND "
    "NOT EXISTS (SELECT 1 FROM clubs a WHERE a.cod_equ = users.cod_equ "
    "AND a.archived_at IS NOT NULL)";
constexpr const char* kRolesSql = "SELECT cod_rol, nom_rol FROM roles ORDER BY cod_rol";

struct Fixture {
    std::string path;
    store::Id user = 0;

    Fixture() {
        char folder[] = "/tmp/fulvane-access-bench.XXXXXX";
        path = std::string(mkdtemp(folder)) + "/bench.db";
        store::Stores setup(std::make_unique<store::SqliteConnection>(path));
        store::applyMigrations(setup.connection());
        const auto club = setup.clubs.createClub({"Club", 1, "", "", ""});
        user = setup.people.createUser({555, "Usuaria", "u@club.test", "hash", 1, club,
                                        "1980-01-01", "", std::nullopt, std::nullopt});
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

// Each variant builds one reader bound to its own connection and returns the
// number of rows it read, so nothing is optimised away.
using Reader = std::function<std::size_t()>;

struct OwnLayer {
    store::Stores store{std::make_unique<store::SqliteConnection>(fixture().path)};
    Reader caller() {
        return [this] { return store.people.findActiveCaller(fixture().user) ? 1u : 0u; };
    }
    Reader roles() {
        return [this] { return store.people.listRoles().size(); };
    }
};

struct Soci {
    // By name: the back-end's header wraps sqlite3.h in a namespace of its own,
    // which clashes with ours.
    soci::session sql{"sqlite3", "db=" + fixture().path};
    long long id = fixture().user;
    long long codUsu = 0, codRol = 0, codEqu = 0;
    soci::indicator equIndicator{};
    int roleCode = 0;
    std::string roleName;
    soci::statement callerStatement{(sql.prepare << kCallerSqlSoci, soci::use(id),
                                     soci::into(codUsu), soci::into(codRol),
                                     soci::into(codEqu, equIndicator))};
    soci::statement rolesStatement{
        (sql.prepare << kRolesSql, soci::into(roleCode), soci::into(roleName))};

    Reader callerPrepared() {
        return [this] { return callerStatement.execute(true) ? 1u : 0u; };
    }
    Reader rolesPrepared() {
        return [this] {
            std::vector<store::Role> roles;
            rolesStatement.execute();
            while (rolesStatement.fetch()) {
                roles.push_back({roleCode, roleName});
            }
            return roles.size();
        };
    }
    Reader callerEachTime() {
        return [this] {
            long long usu = 0, rol = 0, equ = 0;
            soci::indicator ind{};
            sql << kCallerSqlSoci, soci::use(id), soci::into(usu), soci::into(rol),
                soci::into(equ, ind);
            return sql.got_data() ? 1u : 0u;
        };
    }
    Reader rolesEachTime() {
        return [this] {
            std::vector<store::Role> roles;
            soci::rowset<soci::row> rows = (sql.prepare << kRolesSql);
            for (const auto& row : rows) {
                roles.push_back({row.get<int>(0), row.get<std::string>(1)});
            }
            return roles.size();
        };
    }
};

std::map<std::string, std::function<Reader()>> variants() {
    static OwnLayer own;
    static Soci soci;
    return {
        {"caller-own", [] { return own.caller(); }},
        {"caller-soci-prepared", [] { return soci.callerPrepared(); }},
        {"caller-soci-each-time", [] { return soci.callerEachTime(); }},
        {"roles-own", [] { return own.roles(); }},
        {"roles-soci-prepared", [] { return soci.rolesPrepared(); }},
        {"roles-soci-each-time", [] { return soci.rolesEachTime(); }},
    };
}

void run(benchmark::State& state, const std::string& name) {
    const Reader read = variants().at(name)();
    for (auto _ : state) {
        benchmark::DoNotOptimize(read());
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "count") {
        const Reader read = variants().at(argv[2])();
        const long n = std::atol(argv[3]);
        std::size_t rows = 0;
        for (long i = 0; i < n; ++i) {
            rows += read();
        }
        std::printf("%s: %zu rows in %ld reads\n", argv[2], rows, n);
        return rows == 0 ? 1 : 0;
    }
    for (const auto& [name, make] : variants()) {
        benchmark::RegisterBenchmark(name.c_str(), run, name);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
