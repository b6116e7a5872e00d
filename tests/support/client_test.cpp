/*
 * Builds the server once and merely empties it between tests, whereas the platform fakes are
 * installed anew each time.
 */
#include "client_test.h"

#include "services/api_service.h"

void ClientTest::initTestCase() { m_server = FakeServer::forClient(); }

void ClientTest::cleanupTestCase() { m_server.reset(); }

void ClientTest::init() {
    m_server->clear();
    m_fakes = PlatformFakes::install();
    ApiService::instance().setTimeout(ApiService::defaultTimeout);
}
