#pragma once

#include <string>

namespace fulvane::startup {

// Makes a self-signed certificate for localhost (SAN DNS:localhost and
// IP:127.0.0.1) and its key when neither file exists yet, so a fresh
// installation serves HTTPS at once. Both files are written 0600.
void ensureLocalhostCertificate(const std::string& certFile, const std::string& keyFile);

} // namespace fulvane::startup
