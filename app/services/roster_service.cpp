/*
 * Fetches a club's roster, assigns players to categories and creates players through direct
 * requests, and reads the answers in separate static functions. The sending methods hand back
 * status and body untouched; the caller then picks the reading function that fits its screen, so
 * one roster answer can be judged by two sets of rules. The object keeps no state between calls.
 * The readings of an assignment or a creation take the body alone, so the status plays no part in
 * their result.
 */
#include "services/roster_service.h"

#include "models/lenient_fields.h"
#include "services/api_errors.h"
#include "services/direct_request.h"
#include "utils/constants.h"
#include "utils/json_codec.h"

#include <QUrl>
#include <QVariantMap>

namespace {

// The path may carry a query, and the joined text is parsed as one address. Whatever is put in the
// query must therefore be ready for an address, as the plain number in plantillaEquipo is.
QUrl endpoint(const QString& path) {
    return QUrl(Constants::baseUrl() + QStringLiteral("/") + path);
}

// Built outside the coroutine: GCC 12 mishandles an initializer list's
// array inside a coroutine frame.
QVariantMap assignmentBody(const QVariant& codUsu, qint64 codCat) {
    return {{QStringLiteral("codUsu"), codUsu}, {QStringLiteral("codCat"), codCat}};
}

} // namespace

QCoro::Task<DirectAnswer> RosterService::plantillaEquipo(qint64 codEqu) {
    const QUrl address =
        endpoint(QStringLiteral("get_plantilla_equipo.php?codEqu=") + QString::number(codEqu));
    co_return co_await DirectRequest::get(address);
}

QCoro::Task<DirectAnswer> RosterService::asociarJugadorCategoria(QVariant codUsu, qint64 codCat) {
    const QUrl address = endpoint(QStringLiteral("asociar_jugador_categoria.php"));
    const QVariantMap body = assignmentBody(codUsu, codCat);
    co_return co_await DirectRequest::postJson(address, body);
}

// Texts go out as given, neither trimmed nor checked for being empty. The birth date must be valid
// by now, since an invalid QDate formats as empty text; 5 March 2010 gives "2010-03-05
// 00:00:00.000".
QList<std::pair<QString, QString>> RosterService::fieldsOf(const NuevoJugador& jugador) {
    return {
        {QStringLiteral("codEqu"), QString::number(jugador.codEqu)},
        {QStringLiteral("codCat"), QString::number(jugador.codCat)},
        {QStringLiteral("nomUsu"), jugador.nomUsu},
        {QStringLiteral("docUsu"), jugador.docUsu},
        {QStringLiteral("fecNacUsu"), jugador.fecNacUsu.toString(QStringLiteral("yyyy-MM-dd")) +
                                          QStringLiteral(" 00:00:00.000")},
        {QStringLiteral("nomPos"), jugador.nomPos},
        {QStringLiteral("telUsu"), jugador.telUsu},
        {QStringLiteral("emaUsu"), jugador.emaUsu},
        {QStringLiteral("numDorsal"), jugador.numDorsal},
    };
}

// The player is taken by value so that the coroutine owns its copy, whatever becomes of the
// caller's object while the request is running.
QCoro::Task<DirectAnswer> RosterService::crearJugador(NuevoJugador jugador) {
    const QList<std::pair<QString, QString>> fields = fieldsOf(jugador);
    const QUrl address = endpoint(QStringLiteral("crear_jugador.php"));
    co_return co_await DirectRequest::postForm(address, fields);
}

RosterService::AlbumRoster RosterService::albumRosterIn(int status, const QByteArray& body) {
    if (status != 200)
        return {std::nullopt, QStringLiteral("Error de servidor HTTP: ") + QString::number(status)};
    const QVariantMap answer = LenientFields::decodeObject(body);
    if (LenientFields::statusIs(answer, "success")) {
        const QVariant data = answer.value(QStringLiteral("data"));
        // A missing "data" is an invalid QVariant and so raises here too, whereas candidatesIn
        // takes it for a roster without rows.
        if (data.typeId() != QMetaType::QVariantList)
            throw UnexpectedAnswerError("\"data\" is not a list");
        return {data.toList(), {}};
    }
    if (LenientFields::statusIs(answer, "empty"))
        return {std::nullopt,
                QStringLiteral("No hay jugadores registrados en tu equipo actualmente.")};
    return {std::nullopt, LenientFields::textOr(answer, QStringLiteral("message"),
                                                QStringLiteral("Error al cargar la plantilla."))};
}

std::optional<QVariantList> RosterService::candidatesIn(int status, const QByteArray& body) {
    if (status != 200)
        return std::nullopt;
    const QVariantMap map = Json::decode(body).toMap();
    // Either mark is enough: {"ok": true} passes without a "status", and "status" "success" passes
    // whatever "ok" holds.
    if (!LenientFields::statusIs(map, "success") &&
        !LenientFields::isTrue(map.value(QStringLiteral("ok"))))
        return std::nullopt;
    const QVariant data = map.value(QStringLiteral("data"));
    // A missing or null "data" gets past this check, and toList then gives an empty list. The
    // caller receives a list without rows, not nullopt.
    if (!Json::isNull(data) && data.typeId() != QMetaType::QVariantList)
        throw UnexpectedAnswerError("\"data\" no es una lista");
    return data.toList();
}

RosterService::Outcome RosterService::albumAssignmentIn(const QByteArray& body) {
    const QVariantMap result = LenientFields::decodeObject(body);
    if (LenientFields::okIsTrue(result))
        return {true, LenientFields::textOr(result, QStringLiteral("msg"),
                                            QStringLiteral("¡Operación exitosa!"))};
    return {false, LenientFields::textOr(result, QStringLiteral("error"),
                                         QStringLiteral("Error desconocido al asignar."))};
}

RosterService::Outcome RosterService::assignmentIn(const QByteArray& body, const QString& success) {
    // toMap turns JSON that is not an object into an empty map, so such a body is read as an
    // answer without fields; albumAssignmentIn raises for it instead.
    const QVariantMap answer = Json::decode(body).toMap();
    if (LenientFields::okIsTrue(answer))
        return {true, LenientFields::message(answer, {"msg"}, success)};
    return {false,
            LenientFields::message(answer, {"error"}, QStringLiteral("Error al asignar jugador."))};
}

RosterService::Outcome RosterService::creationIn(const QByteArray& body) {
    const QVariantMap answer = Json::decode(body).toMap();
    if (LenientFields::okIsTrue(answer) || LenientFields::statusIs(answer, "success"))
        return {true, {}};
    return {false, LenientFields::message(answer, {"error", "message"},
                                          QStringLiteral("Error al crear jugador"))};
}
