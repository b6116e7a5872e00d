#pragma once

#include <QString>

// The server addresses, built from the build settings the first time they
// are asked for. Every address is HTTPS and has no trailing "/".
class Constants {
public:
    static QString baseUrl();
    static QString uploadsBaseUrl();
    static QString uploadsEquiposBaseUrl();
    static QString registroUsuarioUrl();
    static QString registroPersonalUrl();
    static QString convocatoriasUrl();
    // The club's public sign-up page.
    static QString registroWebUrl();
    // The number the players' report is sent to (a build setting).
    static QString whatsappReportPhone();

    // Photo of a user / of a team from its stored file name; the empty text
    // when there is no photo to show.
    static QString fotoUrl(const QString& fileName);
    static QString fotoEquipoUrl(const QString& fileName);

    // Links on the media host, which may differ from the server host.
    static QString mediaFotoUsuarioUrl(const QString& fileName);
    static QString mediaVideoEquipoUrl(const QString& fileName);

    // For tests and tools that talk to a server chosen at run time; call
    // before the first request. An empty media host means the server host.
    static void setServerHost(const QString& host);
    static void setMediaHost(const QString& host);
};
