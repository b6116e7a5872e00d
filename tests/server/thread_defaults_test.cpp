// The server's thread counts follow the machine it runs on: derived from
// the usable cores, and the usable cores come from the CPU mask, so a
// server started under `taskset` sizes itself for the cores it was given.
#include "startup/thread_defaults.h"

#include <gtest/gtest.h>
#include <sched.h>

using fulvane::startup::threadCountsFor;
using fulvane::startup::usableCores;

namespace {

struct CoresCase {
    std::size_t cores;
    std::size_t network;
    std::size_t database;
    std::size_t logins;
};

class ThreadCountsForCores : public ::testing::TestWithParam<CoresCase> {};

TEST_P(ThreadCountsForCores, FollowTheCoreCount) {
    const auto& expected = GetParam();
    const auto counts = threadCountsFor(expected.cores);
    EXPECT_EQ(counts.network, expected.network);
    EXPECT_EQ(counts.database, expected.database);
    EXPECT_EQ(counts.logins, expected.logins);
}

INSTANTIATE_TEST_SUITE_P(Machines, ThreadCountsForCores,
                         ::testing::Values(CoresCase{0, 1, 2, 1}, CoresCase{1, 1, 2, 1},
                                           CoresCase{2, 2, 4, 1}, CoresCase{4, 4, 8, 1},
                                           CoresCase{15, 15, 30, 3}, CoresCase{32, 32, 32, 4},
                                           CoresCase{256, 32, 32, 4}),
                         [](const auto& info) {
                             return std::to_string(info.param.cores) + "_cores";
                         });

TEST(UsableCores, FollowTheCpuMask) {
    cpu_set_t original;
    CPU_ZERO(&original);
    ASSERT_EQ(sched_getaffinity(0, sizeof(original), &original), 0);
    EXPECT_EQ(usableCores(), static_cast<std::size_t>(CPU_COUNT(&original)));

    int first = 0;
    while (!CPU_ISSET(first, &original)) {
        ++first;
    }
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof(one), &one), 0);
    const auto narrowed = usableCores();
    ASSERT_EQ(sched_setaffinity(0, sizeof(original), &original), 0);
    EXPECT_EQ(narrowed, 1u);
}

} // namespace
