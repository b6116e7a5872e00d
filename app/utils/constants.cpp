/*
 * Derives the server addresses from two host names, kept in one process-wide record that is filled
 * from the build settings on first access. The getters read that record at each call, so a changed
 * host shows in later calls, while texts already handed out keep the old one. The setters rebuild
 * the whole record, which keeps the derived addresses in step with the hosts.
 */
#include "utils/constants.h"

#include "build_settings.h"

namespace {

struct Addresses {
    QString serverHost;
    QString mediaHost;
    QString baseUrl;
    QString uploadsBaseUrl;
    QString uploadsEquiposBaseUrl;
};

Addresses build(const QString& serverHost, const QString& mediaHost) {
    const QString server = QStringLiteral("https://") + serverHost;
    return Addresses{
        .serverHost = serverHost,
        .mediaHost = mediaHost.isEmpty() ? serverHost : mediaHost,
        .baseUrl = server + QStringLiteral("/fulvane_api"),
        .uploadsBaseUrl = server + QStringLiteral("/fulvane_api/uploads/usuarios"),
        .uploadsEquiposBaseUrl = server + QStringLiteral("/fulvane_api/uploads"),
    };
}

// Returned by reference because the setters assign a new record through it.
Addresses& addresses() {
    static Addresses current = build(QString::fromUtf8(BuildSettings::serverHost),
                                     QString::fromUtf8(BuildSettings::mediaHost));
    return current;
}

// "default.png" is the server's placeholder name: it means "no photo".
bool isNoPhoto(const QString& trimmed) {
    // Expects text that is already trimmed; the comparison is case-sensitive.
    return trimmed.isEmpty() || trimmed == QStringLiteral("default.png");
}

} // namespace

QString Constants::baseUrl() {
    return addresses().baseUrl;
}

QString Constants::uploadsBaseUrl() {
    return addresses().uploadsBaseUrl;
}

QString Constants::uploadsEquiposBaseUrl() {
    return addresses().uploadsEquiposBaseUrl;
}

QString Constants::registroUsuarioUrl() {
    return baseUrl() + QStringLiteral("/registro_usuario.php");
}

QString Constants::registroPersonalUrl() {
    return baseUrl() + QStringLiteral("/registro_personal.php");
}

QString Constants::convocatoriasUrl() {
    return baseUrl() + QStringLiteral("/get_convocatorias.php");
}

QString Constants::registroWebUrl() {
    return QStringLiteral("https://") + addresses().serverHost + QStringLiteral("/registro.html");
}

QString Constants::whatsappReportPhone() {
    return QString::fromUtf8(BuildSettings::reportPhone);
}

QString Constants::fotoUrl(const QString& fileName) {
    const QString name = fileName.trimmed();
    if (isNoPhoto(name))
        return {};
    return uploadsBaseUrl() + u'/' + name;
}

QString Constants::fotoEquipoUrl(const QString& fileName) {
    const QString name = fileName.trimmed();
    // The text "null" also counts as no photo here; fotoUrl() would turn it into an address ending
    // in "/null".
    if (isNoPhoto(name) || name == QStringLiteral("null"))
        return {};
    return uploadsEquiposBaseUrl() + u'/' + name;
}

QString Constants::mediaFotoUsuarioUrl(const QString& fileName) {
    // Unlike fotoUrl(), this neither trims nor looks for the placeholder: the caller passes a bare
    // file name, and an empty one gives an address ending in "/".
    return QStringLiteral("https://") + addresses().mediaHost +
           QStringLiteral("/fulvane_api/uploads/usuarios/") + fileName;
}

QString Constants::mediaVideoEquipoUrl(const QString& fileName) {
    return QStringLiteral("https://") + addresses().mediaHost +
           QStringLiteral("/fulvane_api/uploads/equipos/") + fileName;
}

void Constants::setServerHost(const QString& host) {
    const Addresses old = addresses();
    // Equal hosts are read as "media follows the server". With both on A, a change to B moves
    // both; with media on M, M stays.
    const bool mediaFollowsServer = old.mediaHost == old.serverHost;
    addresses() = build(host, mediaFollowsServer ? QString() : old.mediaHost);
}

void Constants::setMediaHost(const QString& host) {
    addresses() = build(addresses().serverHost, host);
}
