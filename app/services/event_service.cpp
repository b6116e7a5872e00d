/*
 * Asks the server for a date range's events and for the notices to parents, and brings its varying
 * answers into fixed shapes. An event request goes from futurosBody through the access layer to
 * eventosFrom, which unwraps the list and passes each map in it to normalizarEvento. The instance
 * methods share nothing but the reference to the access layer. Failures take two paths:
 * listarFuturos lets them through to the caller, while the notice methods catch them and give
 * false, none or an empty list.
 */
#include "services/event_service.h"

#include "models/lenient_fields.h"
#include "services/api_errors.h"
#include "services/api_service.h"
#include "utils/json_codec.h"
#include "utils/session.h"

#include <QDateTime>
#include <QDebug>

namespace {

const QString kDateFormat = QStringLiteral("yyyy-MM-dd");

QVariantList numbers(const QList<qint64>& codes) {
    QVariantList list;
    list.reserve(codes.size());
    for (qint64 code : codes)
        list.append(code);
    return list;
}

// Some servers send their JSON answer as a JSON text; an undecodable text
// counts as no answer.
QVariant decodedIfText(const QVariant& answer) {
    // One level is unwrapped: a text holding a JSON list gives that list, but a text holding
    // another JSON text stays a text, which eventosFrom then reads as no events.
    if (answer.typeId() != QMetaType::QString)
        return answer;
    try {
        return Json::decode(answer.toString().toUtf8());
    } catch (const JsonDecodeError&) {
        return {};
    }
}

using LenientFields::isTrue;

QVariant receivedOrZero(const QVariantMap& event, std::initializer_list<const char*> keys) {
    const QVariant value = LenientFields::firstPresent(event, keys);
    // A value that is present keeps its type, so the text "12" stays text; a null or missing one
    // becomes the number 0.
    return Json::isNull(value) ? QVariant(qint64(0)) : value;
}

// The text form of the first key present; the fallback for a missing value
// and for each of the texts listed in `asFallback` (the event record's own
// rule: older servers write "null" or "" for a missing value).
QString eventText(const QVariantMap& event, std::initializer_list<const char*> keys,
                  const QString& fallback, const QStringList& asFallback) {
    // The fallback applies in two steps: textOr covers a missing value, and the list covers texts
    // that stand for one. With fallback "0" and both "null" and "" listed, "null" becomes "0"
    // while "3" stays "3".
    const QString text = LenientFields::textOr(LenientFields::firstPresent(event, keys), fallback);
    return asFallback.contains(text) ? fallback : text;
}

QVariant localDateTime(const QString& fecPar) {
    if (fecPar.isEmpty() || fecPar == QLatin1String("null"))
        return Json::null();
    QString iso = fecPar;
    // ISO 8601 parts date and time with a T, so "2024-05-10 18:30:00" becomes
    // "2024-05-10T18:30:00" before it is parsed.
    iso.replace(QLatin1Char(' '), QLatin1Char('T'));
    const QDateTime moment = QDateTime::fromString(iso, Qt::ISODateWithMs);
    if (!moment.isValid())
        return Json::null();
    // A text without an offset is taken as local and keeps its clock time; one ending in Z is
    // converted, so 18:30Z becomes 20:30 on a machine two hours ahead of UTC.
    return moment.toLocalTime();
}

} // namespace

// The access layer is held by reference and not owned, so an object passed in must outlive the
// service.
EventService::EventService(ApiService& api) : m_api(api) {}

EventService::EventService() : EventService(ApiService::instance()) {}

EventService::Rango EventService::rangoMes(QDate date) {
    const QDate first(date.year(), date.month(), 1);
    // Stepping back one day from the next month's first gets month lengths and leap years right:
    // 2024-02-15 gives "2024-02-01" and "2024-02-29".
    return {first.toString(kDateFormat), first.addMonths(1).addDays(-1).toString(kDateFormat)};
}

qint64 EventService::_requireCodUsu(std::optional<qint64> codUsu) {
    // The session's code stands in only when none is given; an explicit 0 is not replaced and
    // raises.
    const qint64 code = codUsu.value_or(Session::codUsu());
    if (code <= 0)
        throw ApiException(QStringLiteral("No hay sesión activa (codUsu inválido)."));
    return code;
}

QVariantMap EventService::futurosBody(const FuturosQuery& query) {
    // The user code is checked while the body is being built, so listarFuturos raises before it
    // sends anything.
    QVariantMap body{
        {QStringLiteral("codUsu"), _requireCodUsu(query.codUsu)},
        {QStringLiteral("equipos"), numbers(query.equipos)},
        {QStringLiteral("categorias"), numbers(query.categorias)},
    };
    // A blank bound leaves its key out of the body instead of sending an empty text; " 2024-05-01
    // " is sent without its spaces.
    if (!query.desde.trimmed().isEmpty())
        body.insert(QStringLiteral("desde"), query.desde.trimmed());
    if (!query.hasta.trimmed().isEmpty())
        body.insert(QStringLiteral("hasta"), query.hasta.trimmed());
    return body;
}

QVariantMap EventService::normalizarEvento(const QVariantMap& event) {
    // Fields using nullOrEmpty need something to show, so an empty text takes their default too.
    // With onlyNull an empty text is a fitting value and just the word "null" is cleared.
    // QString() matches any empty text in this comparison.
    const QStringList nullOrEmpty{QStringLiteral("null"), QString()};
    const QStringList onlyNull{QStringLiteral("null")};
    // One state is worked out and written under both estPar and estado_juego, so readers of either
    // key agree whichever one the server sent.
    const QString estado =
        eventText(event, {"estado_juego", "estPar"}, QStringLiteral("PROGRAMADO"), nullOrEmpty);
    const QVariant fecha = LenientFields::firstPresent(event, {"fecPar", "fecha"});
    // A null date becomes an empty text here, which localDateTime in turn maps to a null dateTime.
    const QString fecPar = Json::isNull(fecha) ? QString() : Json::textForm(fecha);
    // idEvento prefers codPar, but codPar does not fall back to idEvento: an event sent with just
    // idEvento 5 gives idEvento 5 and codPar 0.
    return {
        {QStringLiteral("idEvento"), receivedOrZero(event, {"codPar", "idEvento"})},
        {QStringLiteral("codPar"), receivedOrZero(event, {"codPar"})},
        {QStringLiteral("tipoEvento"),
         eventText(event, {"tipoEvento"}, QStringLiteral("PARTIDO"), {})},
        {QStringLiteral("codeQuLocal"), receivedOrZero(event, {"codeQuLocal", "codEquLocal"})},
        {QStringLiteral("codequVis"), receivedOrZero(event, {"codequVis"})},
        {QStringLiteral("nomEquipo"),
         eventText(event, {"nomEquipo"}, QStringLiteral("Mi Equipo"), nullOrEmpty)},
        {QStringLiteral("nomRivalExt"), eventText(event, {"nomRivalExt"}, QString(), onlyNull)},
        {QStringLiteral("estPar"), estado},
        {QStringLiteral("estado_juego"), estado},
        {QStringLiteral("marcadorLocal"),
         eventText(event, {"marcadorLocal"}, QStringLiteral("0"), nullOrEmpty)},
        {QStringLiteral("marcadorVis"),
         eventText(event, {"marcadorVis"}, QStringLiteral("0"), nullOrEmpty)},
        {QStringLiteral("lugar"), eventText(event, {"lugar"}, QString(), onlyNull)},
        {QStringLiteral("codCategoria"), receivedOrZero(event, {"codCategoria", "codCat"})},
        // The category's name as the server keeps it; empty from older servers.
        {QStringLiteral("nomCategoria"), eventText(event, {"nomCategoria"}, QString(), onlyNull)},
        {QStringLiteral("dateTime"), localDateTime(fecPar)},
        {QStringLiteral("fecPar"), fecPar},
    };
}

QVariantList EventService::eventosFrom(const QVariant& answer) {
    QVariant value = decodedIfText(answer);
    if (Json::isMap(value)) {
        // The list may come bare or under either key; a map with neither stays a map and fails the
        // list test below, giving no records.
        const QVariant list = LenientFields::firstPresent(value.toMap(), {"eventos", "data"});
        if (!Json::isNull(list))
            value = list;
    }
    QVariantList records;
    if (value.typeId() != QMetaType::QVariantList)
        return records;
    const QVariantList events = value.toList();
    records.reserve(events.size());
    for (const QVariant& event : events) {
        // An element that is no event at all would show as a phantom match.
        if (Json::isMap(event))
            records.append(normalizarEvento(event.toMap()));
    }
    return records;
}

QCoro::Task<QVariantList> EventService::listarFuturos(FuturosQuery query) {
    const QVariantMap body = futurosBody(query);
    // Arguments live in named values: GCC 12 mishandles temporaries in an
    // expression that suspends.
    const QString path = QStringLiteral("obtener_partidos.php");
    const QVariant answer = co_await m_api.post(path, body);
    co_return eventosFrom(answer);
}

QCoro::Task<bool> EventService::enviarNotificacionPadres(Notificacion notificacion) {
    const QVariantMap body{
        {QStringLiteral("titulo"), notificacion.titulo},
        {QStringLiteral("mensaje"), notificacion.mensaje},
        {QStringLiteral("codCategoria"), notificacion.codCategoria},
        {QStringLiteral("codequ"), notificacion.codequ},
        {QStringLiteral("codUsuEmisor"), notificacion.codUsuEmisor},
        {QStringLiteral("codUsuDelegado"), notificacion.codUsuDelegado},
        {QStringLiteral("tipoEvento"), notificacion.tipoEvento},
    };
    const QString path = QStringLiteral("enviar_notificacion.php");
    // The await stands inside the try block, so a failure that arrives after the suspension is
    // caught as well.
    try {
        const QVariant answer = co_await m_api.post(path, body);
        // An answer that is not a map counts as not sent, even though the request itself went
        // through.
        co_return Json::isMap(answer) && isTrue(answer.toMap().value(QStringLiteral("ok")));
    } catch (const std::exception& error) {
        qDebug().noquote() << "Error al enviar notificación masiva: " + errorText(error);
    }
    co_return false;
}

// Built outside the coroutine: GCC 12 mishandles braced initialiser lists
// held in a coroutine frame.
static QVariantMap notificacionesBody(qint64 codequ) {
    return {{QStringLiteral("codCategoria"), 0}, {QStringLiteral("codequ"), codequ}};
}

QCoro::Task<QVariantList> EventService::obtenerNotificacionesPadres(qint64 codequ) {
    const std::optional<QVariantList> notificaciones = co_await leerNotificacionesPadres(codequ);
    co_return notificaciones.value_or(QVariantList());
}

QCoro::Task<std::optional<QVariantList>> EventService::leerNotificacionesPadres(qint64 codequ) {
    const QVariantMap body = notificacionesBody(codequ);
    const QString path = QStringLiteral("obtener_notificaciones.php");
    try {
        const QVariant reply = co_await m_api.post(path, body);
        // The reply has to be unwrapped before "ok" is looked up, since a JSON text has no keys to
        // read.
        const QVariant answer = decodedIfText(reply);
        const QVariantMap map = answer.toMap();
        // Without a true "ok" the result is none; a true "ok" with no "notificaciones" gives an
        // empty list, which callers take as a real answer with nothing in it.
        if (!Json::isMap(answer) || !isTrue(map.value(QStringLiteral("ok"))))
            co_return std::nullopt;
        QVariantList notificaciones;
        // An element that is not a map is kept as an empty map, where eventosFrom would drop it,
        // so the count still matches the server's list.
        for (const QVariant& element : map.value(QStringLiteral("notificaciones")).toList())
            notificaciones.append(element.toMap());
        co_return notificaciones;
    } catch (const std::exception&) {
        co_return std::nullopt;
    }
}
