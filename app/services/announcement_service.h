#pragma once

#include <QCoroTask>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <optional>

// The club-wide announcements: publishing one, and the active ones a role's
// dashboard shows. Through the access layer, so its failures are raised as
// it raises them.
class AnnouncementService {
public:
    struct Anuncio {
        qint64 codRolUsu = 0; // the sender's role, sent as text
        QString titulo;       // sent trimmed
        QString mensaje;      // sent trimmed
        bool todos = false;   // "TODOS", else the roles joined by commas
        QStringList roles;
        QString tipoAlerta;
        QDateTime expira; // sent as "yyyy-MM-dd HH:mm:ss"
    };
    static QVariantMap bodyOf(const Anuncio& anuncio);

    // None when the server answers "ok" true; otherwise its "error" or
    // "Error al publicar".
    QCoro::Task<std::optional<QString>> publicar(QVariantMap anuncio);

    // The announcements of a map answer whose "ok" is true and whose "data"
    // is set; none for any other answer. UnexpectedAnswerError when "data" is
    // not a list.
    static std::optional<QVariantList> activosIn(const QVariant& answer);
    QCoro::Task<std::optional<QVariantList>> activos(qint64 codRol);
};
