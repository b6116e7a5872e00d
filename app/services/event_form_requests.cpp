/*
 * Carries the event form's traffic with the server: it reads the categories on offer, posts a new
 * event and interprets the verdict, and it also fetches the calendar feed path and the month's
 * export. Storing an event runs through eventoBody, guardarEvento and eventoRechazado in that
 * order; guardarEvento hands back the raw answer, so a refusal in it shows only once
 * eventoRechazado has read it. The methods here are static and keep no state between calls. The
 * form's own requests share formOptions, while rutaSuscripcion goes through ApiService and
 * exportar passes no options.
 */
#include "models/lenient_fields.h"
#include "services/api_errors.h"
#include "services/api_service.h"
#include "services/direct_request.h"
#include "services/event_service.h"
#include "utils/constants.h"
#include "utils/json_codec.h"

#include <QUrlQuery>
#include <algorithm>

namespace {

constexpr std::chrono::milliseconds kFormTimeOut(15000);

QUrl endpoint(const QString& name) {
    return QUrl(Constants::baseUrl() + u'/' + name);
}

// The form waits less than the access layer does, never more: a shorter
// setting (tests) applies to it too.
DirectRequest::Options formOptions() {
    // With an access layer setting of 5 s the form waits 5 s; with 30 s it waits 15 s.
    return {.timeOut = std::min(kFormTimeOut, ApiService::instance().timeout()),
            .acceptJson = true};
}

// The category list of an answer: a map's "data", else its "categorias";
// anything else must itself be the list.
QVariantList categoryRows(const QVariant& answer) {
    if (!Json::isMap(answer))
        return answer.toList();
    // A map with neither key ends as an empty list, so the form gets no categories instead of an
    // error.
    const QVariant rows = LenientFields::firstPresent(answer.toMap(), {"data", "categorias"});
    return Json::isNull(rows) ? QVariantList() : rows.toList();
}

} // namespace

QString EventService::parseApiError(int status, const QByteArray& body) {
    // The body of a failed request may be an HTML page or empty, so a decoding failure is
    // swallowed and the status text serves instead. For status 500, a blank "error" beside the
    // "message" "Sin cupo" gives "Sin cupo", and an HTML page gives "HTTP 500".
    try {
        const QVariant answer = Json::decode(body);
        if (Json::isMap(answer)) {
            const QVariantMap map = answer.toMap();
            const QString error = Json::textForm(map.value(QStringLiteral("error")));
            if (map.contains(QStringLiteral("error")) && !error.trimmed().isEmpty())
                return error;
            if (map.contains(QStringLiteral("message")))
                return Json::textForm(map.value(QStringLiteral("message")));
        }
    } catch (const std::exception&) {
    }
    return QStringLiteral("HTTP %1").arg(status);
}

QCoro::Task<QVariantList> EventService::categoriasDelFormulario() {
    const QUrl address = endpoint(QStringLiteral("categorias_listar.php"));
    const QVariantMap body;
    const DirectAnswer answer = co_await DirectRequest::postJson(address, body, formOptions());
    // The status is tested before decoding because the body of an error answer need not be JSON; a
    // 200 body that does not decode raises from Json::decode itself.
    if (answer.status != 200)
        throw ApiException(parseApiError(answer.status, answer.body));
    const QVariant decoded = Json::decode(answer.body);
    const QVariantMap map = decoded.toMap();
    if (Json::isMap(decoded) && LenientFields::isFalse(map.value(QStringLiteral("ok")))) {
        const QVariant error = map.value(QStringLiteral("error"));
        throw ApiException(error.isValid() ? Json::textForm(error) : QStringLiteral("Error API"));
    }
    QVariantList categorias;
    for (const QVariant& row : categoryRows(decoded)) {
        const QVariantMap fields = row.toMap();
        // Going through the text form lets a code sent as 7 and one sent as "7" both become the
        // integer 7.
        const auto code =
            Json::parseInteger(Json::textForm(fields.value(QStringLiteral("codCat"))));
        // One unreadable code fails the whole request, so the form is never given a silently
        // shortened list.
        if (!code)
            throw ApiException(QStringLiteral("codCat inválido"));
        categorias.append(QVariantMap{
            {QStringLiteral("codCat"), *code},
            {QStringLiteral("nomCat"), Json::textForm(fields.value(QStringLiteral("nomCat")))}});
    }
    co_return categorias;
}

QVariantMap EventService::eventoBody(const NuevoEvento& evento) {
    const QString notas = evento.notas.trimmed();
    QVariantMap body;
    body.insert(QStringLiteral("codUsuCronista"), evento.codUsuCronista);
    body.insert(QStringLiteral("tipoEvento"), evento.tipoEvento);
    body.insert(QStringLiteral("codeQuLocal"), evento.codeQuLocal);
    // Passed on as the caller set it, so a null stays null; trimming applies to the place and the
    // notes.
    body.insert(QStringLiteral("nomRivalExt"), evento.nomRivalExt);
    body.insert(QStringLiteral("lugar"), evento.lugar.trimmed());
    body.insert(QStringLiteral("fecPar"), evento.fecPar);
    body.insert(QStringLiteral("codCategoria"), evento.codCategoria);
    body.insert(QStringLiteral("notas"), notas.isEmpty() ? Json::null() : QVariant(notas));
    return body;
}

// The body is taken by value so that the coroutine frame owns it while the request is under way.
QCoro::Task<DirectAnswer> EventService::guardarEvento(QVariantMap body) {
    const QUrl address = endpoint(QStringLiteral("guardar_evento.php"));
    co_return co_await DirectRequest::postJson(address, body, formOptions());
}

std::optional<QString> EventService::eventoRechazado(const DirectAnswer& answer) {
    if (answer.status != 200)
        throw ApiException(parseApiError(answer.status, answer.body));
    QVariant decoded;
    try {
        decoded = Json::decode(answer.body);
    } catch (const std::exception&) {
        return std::nullopt; // an answer that is not JSON counts as stored
    }
    const QVariantMap map = decoded.toMap();
    // A decoded value that is not a map, such as a list, has no "ok" to read and counts as stored
    // too.
    if (!Json::isMap(decoded) || !LenientFields::isFalse(map.value(QStringLiteral("ok"))))
        return std::nullopt;
    return LenientFields::textOr(LenientFields::firstPresent(map, {"detail", "error"}),
                                 QStringLiteral("No se pudo guardar en la base de datos"));
}

QCoro::Task<QString> EventService::rutaSuscripcion() {
    const QVariant answer =
        co_await ApiService::instance().post(QStringLiteral("calendario_suscripcion.php"));
    // An answer that is not a map becomes an empty map here, so it ends in the same exception as a
    // missing "ruta".
    const QString ruta = LenientFields::text(answer.toMap().value(QStringLiteral("ruta")));
    if (ruta.isEmpty())
        throw ApiException(QStringLiteral("Respuesta inesperada del servidor"));
    co_return ruta;
}

QString EventService::exportEndpoint(const QString& formato) {
    // The comparison is exact: "pdf" in small letters falls through to the CSV endpoint.
    if (formato == QLatin1String("PDF"))
        return QStringLiteral("export_eventos_pdf.php");
    if (formato == QLatin1String("Excel"))
        return QStringLiteral("export_eventos_excel.php");
    return QStringLiteral("export_eventos_csv.php");
}

QUrl EventService::exportAddress(const Exportacion& exportacion) {
    QString base = Constants::baseUrl();
    // The slash is added only when the base lacks one, which keeps a double slash out of the path.
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    QUrl url(base + exportEndpoint(exportacion.formato));
    // For codEqui 4, May 2024 and categories 3 and 7 the query reads
    // codEqui=4&year=2024&month=5&codCat=3%2C7; with no categories chosen, codCat is left out
    // altogether.
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("codEqui"), QString::number(exportacion.codEqui));
    query.addQueryItem(QStringLiteral("year"), QString::number(exportacion.mes.year()));
    query.addQueryItem(QStringLiteral("month"), QString::number(exportacion.mes.month()));
    if (!exportacion.categorias.isEmpty()) {
        QStringList codes;
        for (const qint64 code : exportacion.categorias)
            codes.append(QString::number(code));
        // The comma travels percent-encoded, as a query component.
        query.addQueryItem(QStringLiteral("codCat"),
                           QString::fromLatin1(QUrl::toPercentEncoding(codes.join(','))));
    }
    url.setQuery(query);
    return url;
}

QCoro::Task<QByteArray> EventService::exportar(QUrl address) {
    const DirectAnswer answer = co_await DirectRequest::get(address);
    if (answer.status < 200 || answer.status > 399)
        throw ApiException(QStringLiteral("Error del servidor (HTTP %1)").arg(answer.status));
    // A good status with no bytes still raises, so a caller never takes an empty body for a
    // finished export.
    if (answer.body.isEmpty())
        throw ApiException(QStringLiteral("Respuesta vacía del servidor"));
    co_return answer.body;
}
