#pragma once

#include <QCoroTask>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <optional>

// The club-wide announcements: publishing one, and the active ones a role's
// dashboard shows. Through the access layer, so its failures are raised as
// it raises them.
class AnnouncementService {
public:
    // None when the server answers "ok" true; otherwise its "error" or
    // "Error al publicar".
    QCoro::Task<std::optional<QString>> publicar(QVariantMap anuncio);

    // The announcements of a map answer whose "ok" is true and whose "data"
    // is set; none for any other answer. UnexpectedAnswerError when "data" is
    // not a list.
    static std::optional<QVariantList> activosIn(const QVariant& answer);
    QCoro::Task<std::optional<QVariantList>> activos(qint64 codRol);
};
