#pragma once

#include <cstddef>

namespace fulvane::startup {

// How many threads of each kind the server starts when the command line
// does not say, so that one binary uses a small and a large machine alike.
struct ThreadCounts {
    std::size_t network;  // TLS and HTTP, and the cached answers
    std::size_t database; // database workers (each with its own connection)
    std::size_t logins;   // password hashing, apart from the database workers
};

// The counts for a machine with `cores` usable cores (0 is taken as 1).
// Network threads: one per core, as TLS is CPU work. Database workers: two
// per core, as they mostly wait on the disk or a lock, at most 32 so two
// instances stay inside PostgreSQL's default 100 connections. Password
// threads: one per four cores, at most 4, as each hash holds 64 MiB.
ThreadCounts threadCountsFor(std::size_t cores);

// The cores this process may run on: the CPU affinity mask (so `taskset`
// and container CPU sets are honoured), else the machine's count, at least 1.
std::size_t usableCores();

} // namespace fulvane::startup
