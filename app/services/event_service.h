#pragma once

#include "services/request_parts.h"

#include <QCoroTask>
#include <QDate>
#include <QList>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <optional>

class ApiService;

// The club's events of a date range, read into one event record shape, and
// the notices addressed to the players' parents.
//
// An event record is a QVariantMap with the keys idEvento, codPar,
// tipoEvento, codeQuLocal, codequVis, nomEquipo, nomRivalExt, estPar,
// estado_juego, marcadorLocal, marcadorVis, lugar, codCategoria, dateTime
// (a local QDateTime, or null when the server's date does not read) and
// fecPar. The codes keep the type the server sent them in (number or text).
class EventService {
public:
    explicit EventService(ApiService& api);
    EventService();

    struct Rango {
        QString desde;
        QString hasta;
    };
    // First and last day of the date's month, "yyyy-MM-dd".
    static Rango rangoMes(QDate date);

    // The given code, else the logged-in user's; raises ApiException("No
    // hay sesión activa (codUsu inválido).") when that is not above 0.
    static qint64 _requireCodUsu(std::optional<qint64> codUsu = std::nullopt);

    struct FuturosQuery {
        QList<qint64> equipos;
        QList<qint64> categorias;
        // "yyyy-MM-dd"; blank means no bound.
        QString desde = {};
        QString hasta = {};
        std::optional<qint64> codUsu = std::nullopt;
    };
    // Event records in the server's order. An answer of an unexpected shape
    // gives none; the access layer's failures pass through.
    QCoro::Task<QVariantList> listarFuturos(FuturosQuery query);

    // The request body listarFuturos posts; raises like _requireCodUsu.
    static QVariantMap futurosBody(const FuturosQuery& query);
    // The records of an answer already decoded.
    static QVariantList eventosFrom(const QVariant& answer);
    // One server event as an event record.
    static QVariantMap normalizarEvento(const QVariantMap& event);

    struct Notificacion {
        QString titulo;
        QString mensaje;
        qint64 codCategoria = 0;
        qint64 codequ = 0;
        qint64 codUsuEmisor = 0;
        qint64 codUsuDelegado = 0;
        QString tipoEvento = {};
    };
    // True only when the server answers "ok" true; never raises: a failure
    // goes to the development log and gives false.
    QCoro::Task<bool> enviarNotificacionPadres(Notificacion notificacion);

    // The club's parent notices as the server sends them; never raises:
    // every failure gives an empty list.
    QCoro::Task<QVariantList> obtenerNotificacionesPadres(qint64 codequ);
    // The same, telling a failure (none) from an empty list, so that a
    // background poll that fails keeps what was shown.
    QCoro::Task<std::optional<QVariantList>> leerNotificacionesPadres(qint64 codequ);

    // The event form's requests, sent directly with "Accept: application/json"
    // and the form's own 15-second time-out.
    // The categories the form offers: {codCat, nomCat} rows of a 200 answer
    // (a map's "data" or "categorias", or the list itself); ApiException for
    // a refusal, a non-200 status or a code that is not a number.
    static QCoro::Task<QVariantList> categoriasDelFormulario();
    // An event as the form sends it; keys in the order the server's form
    // reads them. A blank place is sent trimmed, blank notes as null.
    struct NuevoEvento {
        qint64 codUsuCronista = 0;
        QString tipoEvento;
        qint64 codeQuLocal = 0;
        QVariant nomRivalExt; // the rival or activity name, or null
        QString lugar;
        QString fecPar; // "yyyy-MM-dd HH:mm:ss"
        qint64 codCategoria = 0;
        QString notas;
    };
    static QVariantMap eventoBody(const NuevoEvento& evento);
    static QCoro::Task<DirectAnswer> guardarEvento(QVariantMap body);
    // Why the server did not store the event of a 200 answer whose "ok" is
    // false (its "detail" or "error", or a fallback); none when it is stored
    // (an answer that is not JSON counts as stored). ApiException with
    // parseApiError's text for any other status.
    static std::optional<QString> eventoRechazado(const DirectAnswer& answer);
    // The server's "error" (when not blank) or "message", else "HTTP <status>".
    static QString parseApiError(int status, const QByteArray& body);

    // The calendar feed's secret address below the API base; ApiException
    // when the answer holds no "ruta".
    static QCoro::Task<QString> rutaSuscripcion();

    // The month's events as a file.
    struct Exportacion {
        QString formato; // "PDF", "Excel" or anything else for CSV
        qint64 codEqui = 0;
        QDate mes;
        QList<qint64> categorias;
    };
    static QString exportEndpoint(const QString& formato);
    static QUrl exportAddress(const Exportacion& exportacion);
    // The file's bytes: a 2xx or 3xx answer with a body; ApiException otherwise.
    static QCoro::Task<QByteArray> exportar(QUrl address);

private:
    ApiService& m_api;
};
