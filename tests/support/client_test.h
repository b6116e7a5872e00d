#pragma once

#include "fake_server.h"
#include "platform/fakes/install_fakes.h"

#include <QObject>
#include <memory>

// The life most client tests share: one HTTPS fake server for the whole test
// case (m_server) and, before each test, its answers and requests cleared,
// fresh platform fakes (m_fakes) and the requests' default time-out, so that
// no test sees what another one answered, stored or shortened. A test class
// derives from it; an initTestCase(), cleanupTestCase() or init() of its own
// starts with the one of this class.
class ClientTest : public QObject {
    Q_OBJECT

protected:
    std::unique_ptr<FakeServer> m_server;
    PlatformFakes m_fakes;

protected slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
};
