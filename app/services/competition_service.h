#pragma once

#include "services/request_parts.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <optional>

// The club's competitions: the list, editing and deleting one, registering a
// new one with its logo, and the club's categories the form offers. Sent
// directly; a refusal with the server's reason raises ServerRefusal.
class CompetitionService {
public:
    // The competitions of a list answer: the "data" of a 200 whose "ok" is
    // true; none for any other answer. JsonDecodeError when it is not JSON.
    static std::optional<QVariantList> competitionsIn(int status, const QByteArray& body);
    QCoro::Task<DirectAnswer> listarPorEquipo(qint64 codEqu);

    // A refusal without the server's reason raises ApiException with its
    // "error", or the fallback.
    QCoro::Task<> editar(QVariant codCom, QString nomCom, QString orgCom, QString infCom);
    QCoro::Task<> eliminar(QVariant codCom);

    // The categories of a category answer, or the text that says why there
    // are none. JsonDecodeError when it is not JSON.
    struct Categories {
        std::optional<QVariantList> rows;
        QString failure;
    };
    static Categories categoriesIn(int status, const QByteArray& body);
    QCoro::Task<DirectAnswer> categoriasDelEquipo(qint64 codEqu);

    struct NewCompetition {
        QString nomCom;
        QString orgCom;
        QString infCom;
        qint64 codCat = 0;
        qint64 codEqu = 0;
        MultipartPart logo; // the picked image as the "fotCom" part
    };
    static QList<MultipartPart> partsOf(const NewCompetition& competition);
    // Only a 201 with "ok" true registers it; none then, otherwise the
    // server's "message" or "Error desconocido".
    QCoro::Task<std::optional<QString>> insertar(NewCompetition competition);
};
