#pragma once

#include <QSslCertificate>
#include <QSslKey>

// A self-signed certificate for "localhost" and 127.0.0.1 with its key,
// made once per test process so no key material lives in the repository.
struct TestCertificate {
    QSslCertificate certificate;
    QSslKey key;

    // The one the client trusts through FakeServer::trustInClient.
    static const TestCertificate& shared();
    // A fresh one nobody trusts.
    static TestCertificate make();
};
