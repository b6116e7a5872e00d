/*
 * Turns the command line into a checked ServerOptions and builds the help text. parseOptions works
 * in three steps: it sets the thread defaults, lets each argument overwrite a field, and then
 * derives the paths and the redirect URL that are still empty. The derived values and the
 * demo-account check come after the loop, so the order of the arguments does not matter to them.
 * Wrong input is reported as std::invalid_argument, which the caller can tell apart from other
 * failures. The help text takes its thread counts from the same calls as the parser, so the two
 * agree.
 */
#include "startup/options.h"

#include "startup/thread_defaults.h"
#include "store/open_store.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <stdexcept>
#include <string_view>

namespace fulvane::startup {

namespace {

// Reads `text` as a decimal number from `minimum` to `maximum`, both included, and throws naming
// the option otherwise. Number also sets the limits of the conversion itself: with std::uint16_t,
// "70000" fails as an overflow before the range is compared.
template <typename Number>
Number parseNumber(std::string_view option, std::string_view text, Number minimum, Number maximum) {
    Number value{};
    // from_chars ignores the locale and skips no leading spaces or plus sign, so " 5" and "+5" are
    // errors, and so is an empty text.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Comparing `end` with the end of the text refuses trailing characters: "80x" converts to 80
    // but stops at the x. `value` counts only when there was no error, hence the order of the
    // tests.
    if (error != std::errc() || end != text.data() + text.size() || value < minimum ||
        value > maximum) {
        throw std::invalid_argument(std::string(option) +
                                    ": not a number in range: " + std::string(text));
    }
    return value;
}

void parseListen(ServerOptions& options, std::string_view text) {
    // The last colon is the separator because an IPv6 address has colons of its own: "[::1]:8443"
    // splits into "[::1]" and "8443".
    const auto colon = text.rfind(':');
    // A colon at position 0 means an empty host, so ":8443" is refused. A missing port, as in
    // "localhost:", is left for parseNumber to refuse.
    if (colon == std::string_view::npos || colon == 0) {
        throw std::invalid_argument("--listen expects HOST:PORT");
    }
    // The brackets of an IPv6 host are kept; isLoopbackHost removes them on its own copy.
    options.host = std::string(text.substr(0, colon));
    // The bounds are the full range of the type, so it is the overflow check of from_chars that
    // refuses 65536. Port 0 is allowed and asks for a free port.
    options.port = parseNumber<std::uint16_t>("--listen", text.substr(colon + 1), 0, 65535);
}

} // namespace

// Decides from the text alone and looks no name up: apart from "localhost", a host name counts as
// not loopback even if it would resolve to 127.0.0.1. An empty or malformed host gives false,
// which makes parseOptions refuse --seed-demo.
bool isLoopbackHost(std::string_view host) {
    std::string text(host);
    // Turns "[::1]" into "::1", the form inet_pton reads. The size test leaves "[]" alone, and it
    // then matches nothing below.
    if (text.size() > 2 && text.front() == '[' && text.back() == ']') {
        text = text.substr(1, text.size() - 2);
    }
    std::string lower = text;
    // The lambda takes an unsigned char because std::tolower is undefined for negative values,
    // which a plain char can hold for bytes outside ASCII.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    if (lower == "localhost") {
        return true;
    }
    in_addr v4{};
    // inet_pton wants all four decimal parts, so a short form such as "127.1" is not taken as an
    // address here.
    if (::inet_pton(AF_INET, text.c_str(), &v4) == 1) {
        return (ntohl(v4.s_addr) >> 24) == 127;
    }
    in6_addr v6{};
    return ::inet_pton(AF_INET6, text.c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
}

namespace {
// Printed as it stands, line breaks included, except for the three @...@ marks that optionsHelp
// fills in. The other defaults are typed by hand, so a change to a default or an option has to be
// repeated here.
constexpr std::string_view kHelp = R"(Usage: fulvane-server [options]

  --listen HOST:PORT        address to serve on (default 127.0.0.1:8443; port 0 picks a free port)
  --db FILE|CONNINFO        SQLite database (default var/fulvane.db; folders are created),
                            or a PostgreSQL one: postgresql://user@host/dbname or a
                            libpq key=value string (files then default to var/)
  --tls-cert FILE           certificate (default <db folder>/tls/server.crt)
  --tls-key FILE            private key (default <db folder>/tls/server.key); when neither
                            file exists a self-signed certificate for localhost is made
  --uploads DIR             uploaded photos and videos (default <db folder>/uploads)
  --signing-key-file FILE   token signing key (default <db folder>/keys/jwt-signing.key)
  --sealing-key-file FILE   key that seals stored secrets (default <db folder>/keys/sealing.key)
  --payment-redirect-url URL  where the payment page sends families back (default
                            the server's own page https://<host>:<port>/pago.html)
  --seed-demo               create the demo club in an empty database (only when
                            listening on a loopback address)
  --print-demo-logins       print the demo accounts (role, e-mail, password) and exit
  --token-lifetime SECONDS  validity of a login token (default 86400)
  --io-threads N            network threads (default: one per usable core, at most 32;
                            here @NET@)
  --workers N               database worker threads (default: two per usable core, at
                            most 32; here @DB@)
  --max-body BYTES          largest request body answered (default 1048576)
  --max-connections N       open client connections at most (each family's app holds one
                            for its notices); more wait to be accepted (default 25000;
                            fewer when the hard open-file limit does not allow them)
  --queue N                 requests waiting for a database worker at most; more get a 503
                            (default 512)
  --login-workers N         threads that hash and check passwords (default: one per four
                            usable cores, 1 to 4; here @LOGIN@)
  --read-timeout SECONDS    an idle connection, or a request slower to arrive, is closed
                            (default 30)
  --hash-cost interactive|minimum
                            Argon2id cost of new password hashes (default interactive;
                            minimum is for tests only)
  --db-busy-timeout MS      how long a request waits for another writer's lock before
                            a 503 (default 5000)
  --login-max-failures N    failed logins of one account from one address within the
                            window before that pair gets 429 (default 5)
  --login-max-failures-per-address N
                            failed logins from one address (IPv6: its /64) over all
                            accounts within the window before it gets 429 (default 20)
  --login-slow-after N      failed logins of one account from all addresses within the
                            window after which its wrong answers wait 250 ms (default 10);
                            the right password is never refused for this count
  --login-window SECONDS    window of the failed-login counters (default 900)
  --reminder-tick-ms MS     how often due event reminders are looked for (default 5000)
  --reminder-clock-ahead SECONDS
                            the reminder clock runs this far ahead (tests only; default 0)
  --quiet                   no per-request log lines
  --backup FILE             copy the SQLite database (--db), even while a server runs on it,
                            to FILE (new, owner-only) and exit
  --restore FILE            put the copy FILE back as the SQLite database (--db) after
                            checking it, and exit; the server must be stopped
  --version                 print the version and exit
  --help                    this text
)";

// Replaces the first occurrence only. A mark that is not found leaves the text unchanged without
// an error, so renaming one in kHelp means renaming it in optionsHelp too.
void replaceOnce(std::string& text, std::string_view mark, std::size_t value) {
    const auto at = text.find(mark);
    if (at != std::string::npos) {
        text.replace(at, mark.size(), std::to_string(value));
    }
}
} // namespace

// The thread defaults are shown as this machine (and its CPU mask) makes them.
std::string optionsHelp() {
    // Works on a copy, since kHelp is a constant.
    std::string text(kHelp);
    // These are the defaults for this machine, not the values chosen with --io-threads, --workers
    // or --login-workers in the same call.
    const ThreadCounts threads = threadCountsFor(usableCores());
    replaceOnce(text, "@NET@", threads.network);
    replaceOnce(text, "@DB@", threads.database);
    replaceOnce(text, "@LOGIN@", threads.logins);
    return text;
}

// Starts at argv[1] and handles the arguments from left to right, so when an option is repeated
// its last value wins. Throws std::invalid_argument at the first argument it cannot accept.
ServerOptions parseOptions(int argc, char** argv) {
    ServerOptions options;
    const ThreadCounts threads = threadCountsFor(usableCores());
    // Set before the loop so that an explicit thread option overwrites the computed count.
    options.ioThreads = threads.network;
    options.workerThreads = threads.database;
    options.loginWorkerThreads = threads.logins;
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        // Fetches the argument after the current option and moves `i` past it, so the loop does
        // not read it as an option. Call it once per option, and only for options that take a
        // value. Whatever comes next is taken: "--db --quiet" names a database "--quiet".
        auto value = [&]() -> std::string_view {
            if (i + 1 >= argc) {
                throw std::invalid_argument(std::string(option) + " needs a value");
            }
            return argv[++i];
        };
        if (option == "--listen") {
            parseListen(options, value());
        } else if (option == "--db") {
            options.dbFile = value();
        } else if (option == "--tls-cert") {
            options.tlsCert = value();
        } else if (option == "--tls-key") {
            options.tlsKey = value();
        } else if (option == "--uploads") {
            options.uploadsDir = value();
        } else if (option == "--signing-key-file") {
            options.signingKeyFile = value();
        } else if (option == "--sealing-key-file") {
            options.sealingKeyFile = value();
        } else if (option == "--payment-redirect-url") {
            options.paymentRedirectUrl = value();
        } else if (option == "--seed-demo") {
            options.seedDemo = true;
        } else if (option == "--print-demo-logins") {
            options.printDemoLogins = true;
        } else if (option == "--token-lifetime") {
            // One minute to 90 days, which is 7776000 seconds.
            options.tokenLifetime =
                std::chrono::seconds(parseNumber<long>(option, value(), 60, 90L * 24 * 3600));
        } else if (option == "--io-threads") {
            options.ioThreads = parseNumber<std::size_t>(option, value(), 1, 64);
        } else if (option == "--workers") {
            options.workerThreads = parseNumber<std::size_t>(option, value(), 1, 64);
        } else if (option == "--max-connections") {
            options.maxConnections = parseNumber<std::size_t>(option, value(), 1, 100000);
        } else if (option == "--queue") {
            options.maxQueuedRequests = parseNumber<std::size_t>(option, value(), 1, 100000);
        } else if (option == "--login-workers") {
            options.loginWorkerThreads = parseNumber<std::size_t>(option, value(), 1, 64);
        } else if (option == "--read-timeout") {
            options.readTimeout = std::chrono::seconds(parseNumber<long>(option, value(), 1, 3600));
        } else if (option == "--max-body") {
            // From 1 KiB to 256 MiB, or 268435456 bytes, a product that still fits a 32-bit int.
            options.maxBodyBytes =
                parseNumber<std::size_t>(option, value(), 1024, 256 * 1024 * 1024);
        } else if (option == "--hash-cost") {
            // Kept in a variable because a second value() call would consume another argument.
            const std::string_view cost = value();
            if (cost == "interactive") {
                options.hashCost = domain::PasswordHasher::Cost::Interactive;
            } else if (cost == "minimum") {
                options.hashCost = domain::PasswordHasher::Cost::Minimum;
            } else {
                throw std::invalid_argument("--hash-cost expects interactive or minimum");
            }
        } else if (option == "--db-busy-timeout") {
            // The upper limit is ten minutes. Zero is refused, so a request cannot be set to give
            // up on a lock without waiting.
            options.dbBusyTimeout =
                std::chrono::milliseconds(parseNumber<long>(option, value(), 1, 600000));
        } else if (option == "--login-max-failures") {
            options.loginThrottle.maxFailuresPerAccountAddress =
                parseNumber<int>(option, value(), 1, 1000);
        } else if (option == "--login-slow-after") {
            options.loginThrottle.slowAfterAccountFailures =
                parseNumber<int>(option, value(), 1, 100000);
        } else if (option == "--login-max-failures-per-address") {
            options.loginThrottle.maxFailuresPerAddress =
                parseNumber<int>(option, value(), 1, 100000);
        } else if (option == "--login-window") {
            options.loginThrottle.window =
                std::chrono::seconds(parseNumber<long>(option, value(), 1, 24 * 3600));
        } else if (option == "--reminder-tick-ms") {
            // From 10 ms to one hour; the lower bound keeps the reminder search from running
            // without a pause.
            options.reminderTick =
                std::chrono::milliseconds(parseNumber<long>(option, value(), 10, 3600000));
        } else if (option == "--reminder-clock-ahead") {
            // Up to 366 days, or 31622400 seconds. The minimum of 0 means the reminder clock can
            // run ahead but not behind.
            options.reminderClockAhead =
                std::chrono::seconds(parseNumber<long>(option, value(), 0, 366L * 24 * 3600));
        } else if (option == "--quiet") {
            options.logRequests = false;
        } else if (option == "--backup") {
            // Only recorded here; main() refuses --backup together with --restore and does the
            // copying.
            options.backupFile = value();
        } else if (option == "--restore") {
            options.restoreFile = value();
        } else if (option == "--version") {
            options.version = true;
        } else if (option == "--help" || option == "-h") {
            options.help = true;
        } else {
            // Arguments without dashes end up here too, and so does "--db=club.db", because an
            // option and its value have to be separate arguments.
            throw std::invalid_argument("unknown option " + std::string(option));
        }
    }

    // With a PostgreSQL database the files stay where the SQLite default
    // would keep them; instances that share a database pass the shared
    // signing key and uploads folder explicitly.
    const std::filesystem::path dbFolder = std::filesystem::path(options.dbFile).parent_path();
    // "data/club.db" gives "data", and a bare "club.db" has no parent path and gives ".". The
    // connection string is tested first because its parent path would be a meaningless piece of
    // the string.
    const std::filesystem::path folder = store::isPostgresqlConnectionString(options.dbFile)
                                             ? std::filesystem::path("var")
                                         : dbFolder.empty() ? std::filesystem::path(".")
                                                            : dbFolder;
    // Empty stands for not given, so an option passed with an empty value also gets the default.
    // With the folder "data", the certificate becomes "data/tls/server.crt". This only puts paths
    // together; the files are made later, when the server starts.
    auto orDefault = [&](std::string& value, const std::filesystem::path& relative) {
        if (value.empty()) {
            value = (folder / relative).string();
        }
    };
    orDefault(options.tlsCert, "tls/server.crt");
    orDefault(options.tlsKey, "tls/server.key");
    orDefault(options.uploadsDir, "uploads");
    orDefault(options.signingKeyFile, "keys/jwt-signing.key");
    orDefault(options.sealingKeyFile, "keys/sealing.key");
    if (options.paymentRedirectUrl.empty()) {
        options.paymentRedirectUrl =
            "https://" + options.host + ":" + std::to_string(options.port) + "/pago.html";
    }

    // Demo passwords are published: such accounts must not be reachable
    // from other machines.
    if (options.seedDemo && !isLoopbackHost(options.host)) {
        throw std::invalid_argument(
            "--seed-demo creates accounts whose passwords are published, so it runs only "
            "when the server listens on a loopback address (127.0.0.0/8, ::1 or localhost), "
            "not on " +
            options.host);
    }
    return options;
}

} // namespace fulvane::startup
