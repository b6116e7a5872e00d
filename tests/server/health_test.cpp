// The health check a load balancer asks: no token needed, nothing secret.
#include "store/migrations.h"
#include "support/demo_server.h"

#include <gtest/gtest.h>

using namespace fulvane;
using fulvane::test::DemoServer;

TEST(Health, AnswersWithoutATokenWithTheDatabaseAndVersions) {
    const auto response = DemoServer::instance().client().get("health");
    ASSERT_EQ(response.status, 200) << response.body;
    EXPECT_EQ(response.headers.at("content-type"), "application/json; charset=utf-8");
    const auto answer = response.json();
    EXPECT_EQ(answer["ok"], true);
    EXPECT_EQ(answer["database"], "ok");
    EXPECT_EQ(answer["schemaVersion"], static_cast<int>(store::allMigrations().size()));
    EXPECT_TRUE(answer["version"].is_string());
    // Exactly these keys: a new one must be looked at before it is exposed.
    EXPECT_EQ(answer.size(), 4u) << answer.dump();
}

TEST(Health, OnlyGetIsServed) {
    const auto response = DemoServer::instance().client().post("health", "{}");
    EXPECT_EQ(response.status, 405) << response.body;
}
