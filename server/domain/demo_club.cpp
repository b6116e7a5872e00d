/*
 * Fills an empty database with a demo club and draws its badge. Seeding hashes the passwords, then
 * in one transaction creates the club, its staff, guardians, categories with players,
 * competitions, matches and announcements, each step using the ids returned by earlier ones. The
 * account list is built separately from the same e-mail helpers and password table, so both must
 * change together. The badge is encoded as a PNG by hand, written under the uploads folder and
 * attached to the club by name, so it has to run after seeding to find its row.
 */
#include "domain/demo_club.h"

#include "domain/club_time_zone.h"
#include "domain/local_date_time.h"
#include "domain/password_hasher.h"
#include "domain/roles.h"
#include "store/stores.h"

#include <array>
#include <chrono>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <map>

namespace fulvane::domain {

namespace {

constexpr const char* kDomain = "@demo.fulvane.test";
// Guardian i takes kLastNames[i] with no wrap-around, so this must not exceed the ten names
// listed.
constexpr int kGuardianCount = 10;
// The index within a category also serves as the birth month (1 + i), so more than twelve would
// produce impossible dates.
constexpr int kPlayersPerCategory = 10;

struct DemoCategory {
    const char* name;
    int birthYear;
    const char* colour;
    int coachIndex; // 0 or 1: which of the two coaches leads it
};

// The order matters: seeding keeps the created ids in the same order, and competitions and matches
// pick their category and coach by index.
constexpr std::array kCategories{
    DemoCategory{"Sub 9", 2016, "10B981", 0},
    DemoCategory{"Sub 11", 2014, "2563EB", 0},
    DemoCategory{"Sub 13", 2012, "E11D48", 1},
    DemoCategory{"Sub 15", 2010, "8B5CF6", 1},
};

constexpr std::array kFirstNames{"Santiago", "Valentina", "Mateo",    "Isabella", "Samuel",
                                 "Mariana",  "Sebastián", "Gabriela", "Tomás",    "Lucía"};
constexpr std::array kLastNames{"Gómez", "Rodríguez", "Martínez", "López",  "García",
                                "Pérez", "Sánchez",   "Ramírez",  "Torres", "Díaz"};

// Read with at(), so a role that gets a demo account but has no entry here throws instead of
// creating a user without a password.
const std::map<std::int64_t, const char*> kPasswords{
    {kAdministrator, "Demo-Admin-2025"}, {kManager, "Demo-Gerente-2025"},
    {kCoach, "Demo-Formador-2025"},      {kScheduler, "Demo-Programador-2025"},
    {kGuardian, "Demo-Acudiente-2025"},  {kPlayer, "Demo-Jugador-2025"},
};

std::string email(const std::string& local) {
    return local + kDomain;
}

// Numbers start at 1 and are padded to two digits: index 0 gives "acudiente01", index 9
// "acudiente10".
std::string guardianEmail(int index) {
    return email(fmt::format("acudiente{:02}", index + 1));
}
std::string playerEmail(int index) {
    return email(fmt::format("jugador{:02}", index + 1));
}

// The demo club runs on Bogotá's clock, the clubs' default zone.
constexpr std::string_view kDemoZone = kDefaultClubTimeZone;

// A day `days` after the club's today, at `time` on its clock.
std::string todayPlusDays(int days, const char* time) {
    using namespace std::chrono;
    // The sum is done on a day count, so it rolls over months and years: 30 January plus 3 days is
    // 2 February.
    const year_month_day day{sys_days{clubToday(kDemoZone)} + std::chrono::days(days)};
    return fmt::format("{:04}-{:02}-{:02} {}", int(day.year()), unsigned(day.month()),
                       unsigned(day.day()), time);
}

// Expiry on the platform's clock (the default zone), as the app writes it.
std::string localMomentInDays(int days) {
    // Counts whole 24-hour spans from now; a negative number gives a moment already past, which
    // the expired announcement relies on.
    return formatClubDateTime(std::time(nullptr) + std::time_t(days) * 24 * 60 * 60, kDemoZone);
}

// The audience "everyRole" is read from the roles table, so the roles have to exist before this
// runs.
void addDemoAnnouncements(store::Stores& stores, store::Id author) {
    std::vector<store::Id> everyRole;
    for (const auto& role : stores.people.listRoles()) {
        everyRole.push_back(role.codRol);
    }
    const std::vector<store::Id> managers{kManager};
    // Expired yesterday: the feed must leave it out.
    stores.notices.createAnnouncement({"Cierre de inscripciones",
                                       "Las inscripciones del semestre cierran mañana.", "warning",
                                       localMomentInDays(-1), author, managers});
    stores.notices.createAnnouncement(
        {"Mantenimiento programado",
         "La plataforma no estará disponible el domingo de 2:00 a 4:00 a. m.", "warning",
         localMomentInDays(7), author, everyRole});
    stores.notices.createAnnouncement(
        {"Pagos en línea detenidos",
         "Revisa las credenciales de la pasarela de pagos del club: los "
         "cobros en línea no se están procesando.",
         "error", localMomentInDays(3), author, managers});
    stores.notices.createAnnouncement(
        {"Nueva temporada",
         "Ya están abiertas las inscripciones de la nueva temporada para "
         "todas las categorías.",
         "info", localMomentInDays(30), author, everyRole});
}

} // namespace

// Lists the logins that seeding creates, without touching the database: 5 staff, 10 guardians and
// 4 x 10 players, 55 in all.
std::vector<DemoAccount> demoAccounts() {
    std::vector<DemoAccount> accounts{
        {kAdministrator, email("admin"), kPasswords.at(kAdministrator)},
        {kManager, email("gerente"), kPasswords.at(kManager)},
        {kCoach, email("formador1"), kPasswords.at(kCoach)},
        {kCoach, email("formador2"), kPasswords.at(kCoach)},
        {kScheduler, email("programador"), kPasswords.at(kScheduler)},
    };
    for (int i = 0; i < kGuardianCount; ++i) {
        accounts.push_back({kGuardian, guardianEmail(i), kPasswords.at(kGuardian)});
    }
    // One running index covers all the categories, matching the player counter in seedDemoClub, so
    // the addresses agree.
    for (int i = 0; i < int(kCategories.size()) * kPlayersPerCategory; ++i) {
        accounts.push_back({kPlayer, playerEmail(i), kPasswords.at(kPlayer)});
    }
    return accounts;
}

SeedOutcome seedDemoClub(store::Stores& stores, const PasswordHasher& hasher) {
    SeedOutcome outcome = SeedOutcome::AlreadyHasClub;
    // One hash per demo password: these accounts are public demo data, and
    // fifty separate Argon2id runs would make the first start slow.
    std::map<std::int64_t, std::string> hashes;
    // Hashing is the slow part and is done before the transaction opens, so the database is not
    // held meanwhile. Accounts with the same role share one hash.
    for (const auto& [role, password] : kPasswords) {
        hashes[role] = hasher.hash(password);
    }

    stores.inTransaction([&] {
        // Any existing club, demo or not, stops the seeding here with nothing written, and the
        // outcome stays AlreadyHasClub. This makes a repeated call harmless to existing data.
        if (stores.clubs.hasAnyClub()) {
            return;
        }
        outcome = SeedOutcome::Seeded;
        const store::Id club =
            stores.clubs.createClub({"Club Deportivo Fulvane", 900123456, "Laura Restrepo",
                                     "Medellín", "2012-02-15", std::string(kDemoZone)});
        std::int64_t nextDocument = 1000000001;
        // Braced initialisers are evaluated left to right, so the phone number sees the document
        // number already incremented: the first user gets document 1000000001 and phone
        // 3000000002. Each call takes a new document number, which keeps both distinct among these
        // users.
        auto addUser = [&](std::int64_t role, std::string mail, std::string name, std::string birth,
                           std::optional<store::Id> position = std::nullopt,
                           std::optional<std::int64_t> shirt = std::nullopt) {
            return stores.people.createUser({nextDocument++, std::move(name), std::move(mail),
                                             hashes.at(role), role, club, std::move(birth),
                                             fmt::format("300{:07}", nextDocument % 10000000),
                                             position, shirt});
        };

        const store::Id administrator =
            addUser(kAdministrator, email("admin"), "Andrés Administrador", "1985-04-10");
        addUser(kManager, email("gerente"), "Gloria Gerente", "1980-09-22");
        // Positions in this array are what DemoCategory::coachIndex refers to.
        const std::array coaches{
            addUser(kCoach, email("formador1"), "Fernando Formador", "1990-01-30"),
            addUser(kCoach, email("formador2"), "Felipe Formador", "1988-06-05")};
        addUser(kScheduler, email("programador"), "Paula Programadora", "1992-11-12");

        std::vector<store::Id> guardians;
        // The birth date needs no padding because month and day digits stay in range: i = 8 gives
        // 1986-09-18, and i = 9 wraps the month to give 1987-01-19.
        for (int i = 0; i < kGuardianCount; ++i) {
            guardians.push_back(
                addUser(kGuardian, guardianEmail(i),
                        fmt::format("{} {}", kFirstNames[(i + 3) % 10], kLastNames[i]),
                        fmt::format("19{}-0{}-1{}", 78 + i % 10, 1 + i % 9, i % 10)));
        }

        std::vector<store::Id> categories;
        // Runs from 0 to 39 across the categories and is not reset, unlike the inner index i, so
        // e-mail addresses never repeat.
        int player = 0;
        for (const DemoCategory& demo : kCategories) {
            const store::Id category =
                stores.clubs.createCategory({club, demo.name, demo.birthYear, demo.colour});
            categories.push_back(category);
            stores.clubs.addCategoryCoach(category, coaches[demo.coachIndex]);
            for (int i = 0; i < kPlayersPerCategory; ++i, ++player) {
                // Cycles through the position ids 1 to 4, which must already be in the database.
                const store::Id position = 1 + player % 4;
                // The last name shifts by one per category, so equal first names get different
                // surnames. The day is 1, 8, 15 or 22, valid in every month. Player 13 (Sub 11, i
                // = 3) is Isabella García, born 2014-04-08, with shirt 4.
                const store::Id id = addUser(
                    kPlayer, playerEmail(player),
                    fmt::format("{} {}", kFirstNames[player % 10],
                                kLastNames[(player / 10 + i) % 10]),
                    fmt::format("{}-{:02}-{:02}", demo.birthYear, 1 + i, 1 + (player * 7) % 28),
                    position, 1 + i);
                stores.clubs.addCategoryPlayer(category, id);
                // Brothers and sisters share a guardian, one child per category.
                stores.people.linkGuardian(guardians[i % kGuardianCount], id);
            }
        }

        // Index 2 is Sub 13 and index 3, used for the cup below, is Sub 15; the matches further
        // down repeat this pairing.
        const store::Id league = stores.clubs.createCompetition(
            {club, categories[2], "Liga Metropolitana Infantil", "Liga Antioqueña de Fútbol",
             "Todos contra todos, partidos los sábados."});
        const store::Id cup = stores.clubs.createCompetition(
            {club, categories[3], "Copa Primavera", "Federación Regional",
             "Eliminación directa desde octavos de final."});

        constexpr std::array kRivals{"Atlético Laureles", "Deportivo Envigado Sur",
                                     "Club Los Pinos", "Real Itagüí"};
        // One match per category, 3, 5, 7 and 9 days ahead, so they are upcoming when the club is
        // seeded. Only the last two belong to a competition. kRivals is read with the same index
        // and needs an entry for each category.
        for (std::size_t i = 0; i < categories.size(); ++i) {
            stores.events.createEvent(
                {club, categories[i],
                 i == 2 ? std::optional(league) : (i == 3 ? std::optional(cup) : std::nullopt),
                 "PARTIDO", kRivals[i], "Cancha Principal",
                 todayPlusDays(3 + int(i) * 2, "10:00:00"), std::nullopt,
                 coaches[kCategories[i].coachIndex], coaches[kCategories[i].coachIndex]});
        }

        addDemoAnnouncements(stores, administrator);
    });
    return outcome;
}

namespace {

// Relative to the uploads folder; this same text is stored as the team's logo, so the file and the
// row must keep using one constant.
constexpr const char* kDemoLogo = "equipos/club-deportivo-fulvane.png";
constexpr int kLogoSize = 96;

// The CRC-32 that PNG requires, computed bit by bit without a table, which is fast enough for one
// small image.
std::uint32_t pngCrc(std::string_view bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        // The cast matters where char is signed: a byte such as 0x89 would otherwise widen with
        // its upper bits set and spoil the sum.
        crc ^= static_cast<unsigned char>(byte);
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc & 1) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
        }
    }
    return crc ^ 0xFFFFFFFFu;
}

// PNG integers and the zlib checksum put the highest byte first: 96 becomes 00 00 00 60.
void appendBigEndian(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(char((value >> shift) & 0xFF));
    }
}

// The length counts the data alone, while the CRC covers the type and the data. An empty chunk
// such as IEND is still written in full, with length 0.
void appendChunk(std::string& png, std::string_view type, std::string_view data) {
    appendBigEndian(png, std::uint32_t(data.size()));
    const std::string typed = std::string(type) + std::string(data);
    png += typed;
    appendBigEndian(png, pngCrc(typed));
}

// A zlib stream of stored (uncompressed) blocks: the logo is tiny, so no
// compression library is needed to write it.
std::string storedZlib(std::string_view raw) {
    std::string out("\x78\x01", 2);
    // Adler-32 over the uncompressed bytes, as zlib requires. Reducing at each step keeps both
    // sums below 65521, so they cannot overflow and each fits its 16-bit half of the result.
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (const char byte : raw) {
        a = (a + static_cast<unsigned char>(byte)) % 65521;
        b = (b + a) % 65521;
    }
    // The body runs at least once, so empty input still gets the final block that a valid stream
    // needs.
    do {
        // A stored block holds its length in 16 bits. The badge has 96 rows of 1 + 96 x 4 bytes,
        // 36960 in all, and fits in one block.
        const std::size_t length = std::min<std::size_t>(raw.size(), 65535);
        out.push_back(length == raw.size() ? 1 : 0); // final block?
        // Length and then its complement, both lowest byte first, unlike the big-endian checksum
        // at the end.
        out.push_back(char(length & 0xFF));
        out.push_back(char(length >> 8));
        out.push_back(char(~length & 0xFF));
        out.push_back(char((~length >> 8) & 0xFF));
        out.append(raw.substr(0, length));
        raw.remove_prefix(length);
    } while (!raw.empty());
    appendBigEndian(out, (b << 16) | a);
    return out;
}

// The demo club's badge: a green disc with a white ring and a gold band, on
// a transparent background (RGBA).
std::string demoLogoPng() {
    std::string raw;
    // The centre lies between pixels, at 47.5, which keeps the drawing symmetric. Distances are
    // divided by half the side, so 1.0 is about the edge and the corners, near 1.4, stay
    // transparent.
    const double centre = (kLogoSize - 1) / 2.0;
    for (int y = 0; y < kLogoSize; ++y) {
        raw.push_back(0); // no row filter
        for (int x = 0; x < kLogoSize; ++x) {
            const double distance = std::hypot(x - centre, y - centre) / (kLogoSize / 2.0);
            std::array<unsigned char, 4> pixel{0, 0, 0, 0};
            // Tested from the inside out, so each later limit describes only the ring beyond the
            // previous one. The gold band needs a row within 7.68 of the centre, which is rows 40
            // to 55, and is cut off at the disc's edge.
            if (distance <= 0.78) {
                pixel = std::abs(y - centre) < kLogoSize * 0.08
                            ? std::array<unsigned char, 4>{0xF4, 0xB9, 0x42, 0xFF}
                            : std::array<unsigned char, 4>{0x10, 0xB9, 0x81, 0xFF};
            } else if (distance <= 0.88) {
                pixel = {0xFF, 0xFF, 0xFF, 0xFF};
            } else if (distance <= 0.98) {
                pixel = {0x0D, 0x2B, 0x0E, 0xFF};
            }
            raw.append(pixel.begin(), pixel.end());
        }
    }
    std::string header;
    appendBigEndian(header, kLogoSize);
    appendBigEndian(header, kLogoSize);
    // The explicit length is needed because the text contains zero bytes, at which a plain C
    // string would end.
    header += std::string("\x08\x06\x00\x00\x00", 5); // 8-bit RGBA, not interlaced
    std::string png("\x89PNG\r\n\x1a\n", 8);
    appendChunk(png, "IHDR", header);
    appendChunk(png, "IDAT", storedZlib(raw));
    appendChunk(png, "IEND", "");
    return png;
}

} // namespace

// Writes the badge file first and then points the club's row at it. An existing file is
// overwritten, and when no active team has the name, the file is still written but no row changes.
void addDemoClubLogo(store::Stores& stores, const std::string& uploadsDir) {
    namespace fs = std::filesystem;
    const fs::path target = fs::path(uploadsDir) / kDemoLogo;
    fs::create_directories(target.parent_path());
    const std::string png = demoLogoPng();
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // permissions change. Binary mode keeps newline bytes in the image from being translated.
    std::ofstream(target, std::ios::binary).write(png.data(), std::streamsize(png.size()));
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
    stores.inTransaction([&] {
        for (const auto& team : stores.clubs.listActiveTeams()) {
            // Must equal the name given to createClub in seedDemoClub; renaming one alone leaves
            // the club without its badge.
            if (team.nomEqu == "Club Deportivo Fulvane") {
                stores.clubs.setTeamLogo(team.codEqu, kDemoLogo);
            }
        }
    });
}

} // namespace fulvane::domain
