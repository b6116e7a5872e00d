#include "utils/tls_trust.h"

#include "build_settings.h"

#include <QDebug>
#include <QFileInfo>
#include <QSslConfiguration>

namespace TlsTrust {

void addCaCertificates(const QList<QSslCertificate>& certificates) {
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    // setCaCertificates() replaces the whole list, so the additions start from a copy of the
    // current one; otherwise the existing authorities would be dropped.
    QList<QSslCertificate> trusted = configuration.caCertificates();
    for (const QSslCertificate& certificate : certificates) {
        if (!trusted.contains(certificate))
            trusted.append(certificate);
    }
    configuration.setCaCertificates(trusted);
    QSslConfiguration::setDefaultConfiguration(configuration);
}

bool addCaFile(const QString& path) {
    const QList<QSslCertificate> certificates = QSslCertificate::fromPath(path, QSsl::Pem);
    if (certificates.isEmpty())
        return false;
    addCaCertificates(certificates);
    return true;
}

void applyBuildSettings() {
    static const bool applied = [] {
        // An installed app names a place for the club's certificate; a club
        // whose server has a publicly trusted one leaves that place empty.
        const QString path = QString::fromUtf8(BuildSettings::trustedCaFile);
        if (!path.isEmpty() && QFileInfo::exists(path) && !addCaFile(path))
            qWarning() << "No CA certificate could be read from" << path;
        return true;
    }();
    Q_UNUSED(applied);
}

} // namespace TlsTrust
