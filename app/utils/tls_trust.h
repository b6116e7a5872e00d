#pragma once

#include <QList>
#include <QSslCertificate>
#include <QString>

// Extra certificate authorities the client trusts besides the system's:
// the local server's own CA in local builds, the test server's in tests.
// Verification itself always stays on.
namespace TlsTrust {

// Adds the certificates to the default SSL configuration, which every
// request made afterwards starts from.
void addCaCertificates(const QList<QSslCertificate>& certificates);

// Adds the PEM certificates of a file; false when it holds none.
bool addCaFile(const QString& path);

// Trusts the CA file named in the build settings, once; a build without one
// changes nothing.
void applyBuildSettings();

} // namespace TlsTrust
