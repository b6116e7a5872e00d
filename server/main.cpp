/*
 * Turns the command line into one run of the program: print something and exit, copy or restore
 * the database, or serve HTTPS until a stop. main() parses the options, picks the mode and turns
 * exceptions into exit codes; serve() does the long-running work. Everything the server needs is a
 * local of serve(), built in the order of its dependencies and destroyed in reverse, so moving a
 * declaration also changes what is still alive during shutdown. The schema is brought up to date
 * and demo data added before the worker pools open their own stores.
 */
#include "domain/demo_club.h"
#include "domain/password_hasher.h"
#include "domain/secret_sealing.h"
#include "handlers/api_endpoints.h"
#include "handlers/reminder_scheduler.h"
#include "http/endpoint_registry.h"
#include "http/https_server.h"
#include "http/recent_callers.h"
#include "http/request_context.h"
#include "http/server_log.h"
#include "http/token_service.h"
#include "http/worker_pool.h"
#include "startup/backup.h"
#include "startup/options.h"
#include "startup/private_files.h"
#include "startup/secret_files.h"
#include "startup/self_signed_certificate.h"
#include "store/migrations.h"
#include "store/open_store.h"

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <sodium.h>

using namespace fulvane;

namespace {

constexpr std::size_t kSigningKeyBytes = 32;
// Logins waiting for a password thread at most; each costs a fraction of a
// second at the interactive cost, so beyond this a 503 ("come back") is kinder
// than a wait of many seconds.
constexpr std::size_t kMaxQueuedLogins = 64;

// Writes one account per line as role, e-mail and password with tabs between them, and no heading
// line.
void printDemoLogins() {
    for (const auto& account : domain::demoAccounts()) {
        std::cout << account.codRol << '\t' << account.email << '\t' << account.password << '\n';
    }
}

int serve(const startup::ServerOptions& options) {
    // Stays ahead of the key, certificate and database calls, because those may create files.
    startup::restrictNewFilesToOwner();
    startup::preparePrivateData(options);

    const std::string signingKey =
        startup::loadOrCreateKey(options.signingKeyFile, kSigningKeyBytes);
    const domain::SecretSealer sealer(
        startup::loadOrCreateKey(options.sealingKeyFile, crypto_secretbox_KEYBYTES));
    // The certificate step comes first so that the owner-only check covers a key that was just
    // made as well as one supplied by the operator.
    startup::ensureLocalhostCertificate(options.tlsCert, options.tlsKey);
    startup::requireOwnerOnlyKey(options.tlsKey);

    const domain::PasswordHasher hasher(options.hashCost);
    {
        // Lives only in this block, so this connection is gone before the pools open theirs. It
        // gets no notice signal, which does not exist yet.
        const auto setup = store::openStores(options.dbFile, options.dbBusyTimeout);
        const int applied = store::applyMigrations(setup->connection());
        if (applied > 0) {
            http::logMessage("database schema updated (" + std::to_string(applied) +
                             " migrations)");
        }
        if (options.seedDemo) {
            const auto outcome = domain::seedDemoClub(*setup, hasher);
            // The logo is added only along with a club created in this run; a database that
            // already held a club is left as it was.
            if (outcome == domain::SeedOutcome::Seeded) {
                domain::addDemoClubLogo(*setup, options.uploadsDir);
            }
            http::logMessage(outcome == domain::SeedOutcome::Seeded
                                 ? "demo club created"
                                 : "the database already holds a club; demo data not added");
        }
    }
    // For SQLite this opens the file without creating it, so it needs the database opened above to
    // exist. It throws while a restore holds the lock, which main() turns into exit code 1.
    startup::holdInstanceLock(options.dbFile);

    const http::TokenService tokens(signingKey, options.tokenLifetime);
    // Outlives the worker pools below; its listening thread (PostgreSQL)
    // ends when serve() returns after a stop.
    const auto notices = store::openNoticeSignal(options.dbFile);
    http::RecentCallers recentCallers;
    // Filled by position, so the order here has to match the order in which ServerServices takes
    // its values.
    const http::ServerServices services{hasher,   tokens, options.loginThrottle, options.uploadsDir,
                                        *notices, sealer, options.paymentRedirectUrl,
                                        recentCallers};
    http::EndpointRegistry api;
    handlers::registerApiEndpoints(api);
    // Each pool calls this once per thread while it is being constructed: 4 workers and 2 login
    // workers make 6 calls. It captures locals by reference, so it must not be used after serve()
    // returns.
    const auto openStores = [&] {
        return store::openStores(options.dbFile, options.dbBusyTimeout, notices.get());
    };
    http::WorkerPool databaseWorkers(options.workerThreads, options.maxQueuedRequests, openStores);
    // A separate pool keeps slow password hashing from occupying the threads that answer other
    // database requests.
    http::WorkerPool passwordWorkers(options.loginWorkerThreads, kMaxQueuedLogins, openStores);
    http::setRequestLogging(options.logRequests);
    // Stops before the notice signal it publishes to goes.
    const handlers::ReminderScheduler reminders(
        openStores, {.tick = options.reminderTick, .clockAhead = options.reminderClockAhead});

    http::HttpsServerConfig config{.host = options.host,
                                   .port = options.port,
                                   .certFile = options.tlsCert,
                                   .keyFile = options.tlsKey,
                                   .ioThreads = options.ioThreads,
                                   .maxBodyBytes = options.maxBodyBytes,
                                   .uploadsDir = options.uploadsDir,
                                   .maxConnections = options.maxConnections,
                                   .readTimeout = options.readTimeout};
    // Returns only after a stop. The pools are then destroyed and run their queued tasks to the
    // end, so whatever a task uses must be declared above them.
    http::runHttpsServer(
        config, api, {databaseWorkers, passwordWorkers}, services, [&](std::uint16_t port) {
            // Prints the port handed to the callback, since options.port is 0 when a free one was
            // asked for. The flush lets a program reading through a pipe see the line at once.
            std::cout << "listening on https://" << options.host << ':' << port << std::endl;
        });
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    try {
        // The whole command line is checked before any mode is chosen, so even --help beside an
        // unknown option ends with exit code 2.
        const auto options = startup::parseOptions(argc, argv);
        if (options.help) {
            std::cout << startup::optionsHelp();
            return 0;
        }
        if (options.version) {
            std::cout << "fulvane-server " << FULVANE_VERSION << '\n';
            return 0;
        }
        if (options.printDemoLogins) {
            printDemoLogins();
            return 0;
        }
        if (!options.backupFile.empty() && !options.restoreFile.empty()) {
            throw std::invalid_argument("--backup and --restore cannot be used together");
        }
        if (!options.backupFile.empty()) {
            startup::backupDatabase(options.dbFile, options.backupFile);
            std::cout << "backup written to " << options.backupFile << std::endl;
            return 0;
        }
        if (!options.restoreFile.empty()) {
            startup::restoreDatabase(options.dbFile, options.restoreFile);
            std::cout << options.dbFile << " restored from " << options.restoreFile << std::endl;
            return 0;
        }
        return serve(options);
    } catch (const std::invalid_argument& error) {
        // Handlers are tried in order and std::invalid_argument is also a std::exception, so this
        // one must come first. Code 2 with the option list means wrong usage; code 1 below means a
        // failure while running.
        std::cerr << "fulvane-server: " << error.what() << "\n\n" << startup::optionsHelp();
        return 2;
    } catch (const std::exception& error) {
        std::cerr << "fulvane-server: " << error.what() << '\n';
        return 1;
    }
}
