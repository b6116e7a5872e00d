/*
 * Builds the finance requests, sends them through DirectRequest and reads the answers in one of
 * two ways. Most loads hand the DirectAnswer back untouched, so the caller must check its status
 * before its body; hijosFrom is that second step for one of them. The writes and the payment link
 * pass through outcomeOf, which turns status, envelope and default texts into one Outcome, while a
 * failure on the way becomes an Outcome with status 0. getMovimientos stands between the two: it
 * checks the answer itself and raises when it has no map to give.
 */
#include "services/finance_service.h"

#include "models/lenient_fields.h"
#include "services/api_errors.h"
#include "utils/constants.h"
#include "utils/json_codec.h"

#include <QUrlQuery>

namespace FinanceService {

namespace {

// The finance screens act on the status of every answer themselves (a 409
// for a charge paid meanwhile reloads the statement), so refusals come back
// as answers and their reason is read with refusalOf.
const DirectRequest::Options kAnswersWithStatus{.refusalsAsAnswers = true};

// A JSON list or number has to fail here: toMap would turn it into an empty map, and the callers
// would take that for an envelope without fields. The type thrown does not matter to them, since
// they catch std::exception.
QVariantMap objectOf(const QByteArray& body) {
    const QVariant decoded = Json::decode(body);
    if (decoded.typeId() != QMetaType::QVariantMap)
        throw std::runtime_error("not a JSON object");
    return decoded.toMap();
}

// The texts of one write's answer rules.
struct Texts {
    // Only the pointers are stored, so the texts must outlive the request, as string literals do.
    // The calls fill these fields by position, which makes their order part of the contract.
    const char* success;     // status 200, "success" without a message
    const char* refused;     // status 200, another status without a message
    const char* httpPrefix;  // another HTTP status without a reason: + the code
    const char* unreachable; // no answer, or one that is not JSON
};

// Any status but 200 leaves `answer` empty and keeps the code, so a screen can still act on a 409.
// With no reason from the server, a 503 and the prefix "Error del servidor: " give "Error del
// servidor: 503".
Outcome outcomeOf(const DirectAnswer& answer, const Texts& texts) {
    if (answer.status != 200) {
        const QString reason = refusalOf(answer);
        return {false,
                reason.isEmpty()
                    ? QString::fromUtf8(texts.httpPrefix) + QString::number(answer.status)
                    : reason,
                {},
                answer.status};
    }
    // Throws when the body of a 200 is not a JSON object. Both callers catch that and answer with
    // their connection text and status 0, so an unreadable 200 looks the same as no answer at all.
    const QVariantMap result = objectOf(answer.body);
    // A 200 alone is not success: if "status" is missing or says something else, the outcome is a
    // refusal, though it keeps its map and its code 200.
    const bool ok = result.value(QStringLiteral("status")).toString() == "success";
    return {ok,
            LenientFields::textOr(result, QStringLiteral("message"),
                                  QString::fromUtf8(ok ? texts.success : texts.refused),
                                  LenientFields::TextRule::NonEmpty),
            result, answer.status};
}

// The parameters are taken by value because the callers return this task without awaiting it:
// their locals are gone while the request still runs, so the coroutine must own what it uses.
QCoro::Task<Outcome> post(QString endpoint, QVariantMap body, Texts texts) {
    try {
        const DirectAnswer answer =
            co_await DirectRequest::postJson(address(endpoint), body, kAnswersWithStatus);
        co_return outcomeOf(answer, texts);
    } catch (const std::exception&) {
        co_return Outcome{false, QString::fromUtf8(texts.unreachable), {}};
    }
}

} // namespace

QUrl address(const QString& endpointAndQuery) {
    return QUrl(Constants::baseUrl() + "/" + endpointAndQuery);
}

QVariantList hijosFrom(int status, const QByteArray& body) {
    if (status != 200) {
        // The presence of a reason decides, not its length: even an empty text raises
        // ServerRefusal. Only without one does the general error appear, such as "Error en el
        // servidor: 500".
        if (const std::optional<QString> reason = DirectRequest::refusalReason(status, body))
            throw ServerRefusal(status, *reason);
        throw ApiException(QStringLiteral("Error en el servidor: ") + QString::number(status));
    }
    const QVariantMap answer = LenientFields::decodeObject(body);
    return LenientFields::statusIs(answer, "success")
               ? LenientFields::list(answer.value(QStringLiteral("data")))
               : QVariantList();
}

// A missing reason and an empty one become the same empty string, so outcomeOf and getMovimientos
// test isEmpty before they fall back to their own text.
QString refusalOf(const DirectAnswer& answer) {
    return DirectRequest::refusalReason(answer.status, answer.body).value_or(QString());
}

QCoro::Task<DirectAnswer> getFinanzas(qint64 codEqu) {
    return DirectRequest::get(address("get_finanzas.php?codEqu=" + QString::number(codEqu)),
                              kAnswersWithStatus);
}

QCoro::Task<QVariantMap> getMovimientos(qint64 codEqu, int pagina, QString tipo, QString mes) {
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("codEqu"), QString::number(codEqu));
    query.addQueryItem(QStringLiteral("pagina"), QString::number(pagina));
    // An empty filter is left out of the query instead of being sent blank. Club 7, page 2, tipo
    // "ingreso" and an empty mes give "codEqu=7&pagina=2&tipo=ingreso".
    if (!tipo.isEmpty())
        query.addQueryItem(QStringLiteral("tipo"), tipo);
    if (!mes.isEmpty())
        query.addQueryItem(QStringLiteral("mes"), mes);
    QUrl url = address(QStringLiteral("get_movimientos.php"));
    url.setQuery(query);
    const DirectAnswer answer = co_await DirectRequest::get(url, kAnswersWithStatus);
    if (answer.status != 200) {
        const QString reason = refusalOf(answer);
        if (!reason.isEmpty())
            throw ServerRefusal(answer.status, reason);
        throw ApiException(QStringLiteral("Error del servidor HTTP: ") +
                           QString::number(answer.status));
    }
    QVariantMap result;
    try {
        // Only the decoding sits in this try block, so a failure of the request itself reaches the
        // caller as DirectRequest raised it and is not reported as an invalid answer.
        result = objectOf(answer.body);
    } catch (const std::exception&) {
        throw ApiException(QStringLiteral("El servidor devolvió una respuesta inválida."));
    }
    const QString status = result.value(QStringLiteral("status")).toString();
    // "empty" is a normal result and goes back with its map; the caller has to expect both values.
    // Another status, or none, raises with the server's message or the default text.
    if (status != QLatin1String("success") && status != QLatin1String("empty"))
        throw ApiException(LenientFields::textOr(result, QStringLiteral("message"),
                                                 QStringLiteral("Error al cargar los movimientos."),
                                                 LenientFields::TextRule::NonEmpty));
    co_return result;
}

QCoro::Task<DirectAnswer> getJugadoresFinanzas(qint64 codEqu) {
    return DirectRequest::get(
        address("get_jugadores_finanzas.php?codEqu=" + QString::number(codEqu)),
        kAnswersWithStatus);
}

QCoro::Task<DirectAnswer> getEstadoJugadores(qint64 codEqu) {
    return DirectRequest::get(address("get_estado_jugadores.php?codEqu=" + QString::number(codEqu)),
                              kAnswersWithStatus);
}

QCoro::Task<Outcome> crearObligacion(qint64 codEqu, QString docUsu, QString concepto,
                                     qint64 monto) {
    QVariantMap body{
        {"cod_equipo", codEqu}, {"docUsu", docUsu}, {"concepto", concepto}, {"monto", monto}};
    // The texts follow the order of Texts: success, refusal, HTTP prefix, unreachable. Swapping
    // two of them still compiles and shows the wrong message.
    return post(QStringLiteral("crear_obligacion.php"), std::move(body),
                {"Cobro guardado exitosamente.", "Error al procesar el cobro.",
                 "Error del servidor HTTP: ", "Error de red. Verifica tu conexión."});
}

QCoro::Task<Outcome> guardarCredencialesWompi(qint64 codEqu, QString publicKey, QString eventSecret,
                                              QString integritySecret) {
    // The app keeps no copy of the secrets: they live only in this request.
    QVariantMap body{{"cod_equipo", codEqu},
                     {"public_key", publicKey},
                     {"event_secret", eventSecret},
                     {"integrity_secret", integritySecret}};
    return post(QStringLiteral("guardar_credenciales_wompi.php"), std::move(body),
                {"Credenciales encriptadas correctamente.", "Error al guardar.",
                 "Error del servidor: ", "Error de conexión al guardar."});
}

QCoro::Task<DirectAnswer> getHijosAcudiente(qint64 docAcudiente) {
    return DirectRequest::get(
        address("get_hijos_acudiente.php?codAcudiente=" + QString::number(docAcudiente)),
        kAnswersWithStatus);
}

QCoro::Task<DirectAnswer> getObligacionesUsuario(QString docUsu) {
    return DirectRequest::get(address("get_obligaciones_usuario.php?docUsu=" + docUsu),
                              kAnswersWithStatus);
}

// The link is asked for with a GET, so post cannot serve here and its try block is repeated, with
// the same promise to end in an Outcome.
QCoro::Task<Outcome> generarPagoWompi(qint64 idObligacion) {
    const QUrl link =
        address("generar_pago_wompi.php?id_obligacion=" + QString::number(idObligacion));
    try {
        const DirectAnswer answer = co_await DirectRequest::get(link, kAnswersWithStatus);
        // The success text is empty, so `message` may be blank on success; what counts then is the
        // address in the answer map. outcomeOf does not read the last text, and the handler below
        // supplies it.
        co_return outcomeOf(answer, {"", "Error al procesar el pago.", "Error del servidor: ",
                                     "Error de conexión. Inténtalo de nuevo."});
    } catch (const std::exception&) {
        co_return Outcome{false, QStringLiteral("Error de conexión. Inténtalo de nuevo."), {}};
    }
}

} // namespace FinanceService
