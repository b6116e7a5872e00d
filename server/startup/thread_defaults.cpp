/*
 * Sizes the server's three thread pools from a core count, and finds that count from the process's
 * CPU affinity mask, falling back to the machine's own number.
 */
#include "startup/thread_defaults.h"

#include <algorithm>
#include <sched.h>
#include <thread>

namespace fulvane::startup {

namespace {
constexpr std::size_t kMostNetworkThreads = 32;
constexpr std::size_t kMostDatabaseWorkers = 32;
constexpr std::size_t kMostLoginThreads = 4;
constexpr std::size_t kCoresPerLoginThread = 4;
} // namespace

ThreadCounts threadCountsFor(std::size_t cores) {
    cores = std::max<std::size_t>(cores, 1);
    // With 6 cores this gives 6 network, 12 database and 1 login thread; with 64 cores the caps
    // give 32, 32 and 4.
    return {.network = std::min(cores, kMostNetworkThreads),
            .database = std::min(2 * cores, kMostDatabaseWorkers),
            .logins = std::clamp<std::size_t>(cores / kCoresPerLoginThread, 1, kMostLoginThreads)};
}

std::size_t usableCores() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof(allowed), &allowed) == 0) {
        const int count = CPU_COUNT(&allowed);
        if (count > 0) {
            return static_cast<std::size_t>(count);
        }
    }
    // hardware_concurrency() may return 0 when the count is unknown, hence the floor of 1.
    return std::max<std::size_t>(std::thread::hardware_concurrency(), 1);
}

} // namespace fulvane::startup
