/*
 * Lists, registers, edits and archives clubs over two routes. Listing and archiving go through the
 * ApiService held by reference, while the forms with a picture go out as multipart uploads through
 * DirectRequest. createTeam still has its upload's answer read by ApiService::processResponse;
 * crearEquipo and editarEquipo share one sender that applies its own test of status and "ok". The
 * parts of a form are put together in plain functions before any request is awaited.
 */
#include "services/team_service.h"

#include "models/lenient_fields.h"
#include "platform/media_picker.h"
#include "services/api_errors.h"
#include "services/api_service.h"
#include "services/direct_request.h"
#include "utils/constants.h"
#include "utils/json_codec.h"

#include <QUrl>

namespace {

const char* const kCreateAnswerNotMap =
    "la respuesta del servidor al registrar el equipo no es un objeto JSON";
const char* const kDeleteAnswerNotMap =
    "la respuesta del servidor al eliminar el equipo no es un objeto JSON";

// Checks before converting, because toMap on a list or a text would quietly give an empty map that
// looks like an answer without fields.
QVariantMap answerMap(const QVariant& answer, const char* what) {
    if (!Json::isMap(answer))
        throw UnexpectedAnswerError(what);
    return answer.toMap();
}

// Built outside the coroutine: GCC 12 mishandles initializer lists held
// across a coroutine's suspension.
QList<MultipartPart> teamParts(const QString& nomEqu, qint64 nitEqu, const QString& repEqu,
                               const QString& lugEqu, const QString& anoCreEqu,
                               const QByteArray& photo, const QString& photoFileName) {
    // Takes bytes that are already encoded, so the UTF-8 texts and the digits of nitEqu can share
    // it. The empty file name marks each of these parts as a plain text field.
    auto text = [](const char* name, const QByteArray& value) {
        return MultipartPart{QString::fromLatin1(name), value, {}, {}};
    };
    QList<MultipartPart> parts;
    parts.append(text("nomEqu", nomEqu.toUtf8()));
    parts.append(text("nitEqu", QByteArray::number(nitEqu)));
    parts.append(text("repEqu", repEqu.toUtf8()));
    parts.append(text("lugEqu", lugEqu.toUtf8()));
    parts.append(text("anoCreEqu", anoCreEqu.toUtf8()));
    // photoFileName must not be empty, or the picture would count as a text field. The content
    // type is worked out by PickedImage from the same bytes and name.
    parts.append(MultipartPart{QStringLiteral("fotEqu"), photo, photoFileName,
                               PickedImage{photo, photoFileName}.contentType()});
    return parts;
}

} // namespace

// Only a reference is kept, so the ApiService must outlive this object and any of its requests
// still running.
TeamService::TeamService(ApiService& api) : m_api(api) {}
TeamService::TeamService() : TeamService(ApiService::instance()) {}

QCoro::Task<QList<TeamModel>> TeamService::getEquipos() {
    const QVariant answer = co_await m_api.get(QStringLiteral("get_equipos.php"));
    const QVariantMap map = answer.toMap();
    QVariant equipos = map.value(QStringLiteral("equipos"));
    // The fallback is for a missing or null "equipos". An empty list is not null, so it stands as
    // the answer and "data" is not looked at.
    if (Json::isNull(equipos))
        equipos = map.value(QStringLiteral("data"));
    QList<TeamModel> teams;
    if (equipos.typeId() != QMetaType::QVariantList)
        co_return teams;
    for (const QVariant& entry : equipos.toList()) {
        if (Json::isMap(entry))
            teams.append(TeamModel::fromJson(entry.toMap()));
    }
    co_return teams;
}

QCoro::Task<QVariantMap> TeamService::createTeam(QString anoCreEqu, QByteArray photo,
                                                 QString photoFileName, QString lugEqu,
                                                 qint64 nitEqu, QString nomEqu, QString repEqu) {
    QString base = Constants::baseUrl();
    // A base ending in "/api" becomes "/api/" and one ending in "/api/" stays as it is, so the
    // script name is neither glued to the last segment nor set after a double slash.
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    const QUrl address(base + QStringLiteral("agregar_equipo.php"));
    const QList<MultipartPart> parts =
        teamParts(nomEqu, nitEqu, repEqu, lugEqu, anoCreEqu, photo, photoFileName);
    const DirectAnswer answer = co_await DirectRequest::postMultipart(address, parts);
    co_return answerMap(ApiService::processResponse(answer.status, answer.body),
                        kCreateAnswerNotMap);
}

QCoro::Task<QVariantMap> TeamService::eliminarEquipo(qint64 codEqu) {
    QVariantMap body;
    body.insert(QStringLiteral("codEqu"), codEqu);
    const QVariant answer = co_await m_api.post(QStringLiteral("eliminar_equipo.php"), body);
    co_return answerMap(answer, kDeleteAnswerNotMap);
}

QList<MultipartPart> TeamService::partsOf(const NewClub& club) {
    auto text = [](const char* name, const QString& value) {
        return MultipartPart{QString::fromLatin1(name), value.toUtf8(), {}, {}};
    };
    QList<MultipartPart> parts;
    parts.append(text("nomEqu", club.nomEqu.trimmed()));
    parts.append(text("nitEqu", club.nitEqu.trimmed()));
    parts.append(text("repEqu", club.repEqu.trimmed()));
    parts.append(text("lugEqu", club.lugEqu.trimmed()));
    parts.append(text("anoCreEqu", club.anoCreEqu));
    if (!club.zonaHoraria.trimmed().isEmpty())
        parts.append(text("zonaHoraria", club.zonaHoraria.trimmed()));
    if (club.logo) {
        // Works on a copy so that the part can be renamed whatever name the caller gave it, while
        // the club stays unchanged. Bytes, file name and content type are kept.
        MultipartPart logo = *club.logo;
        logo.name = QStringLiteral("fotEqu");
        parts.append(logo);
    }
    return parts;
}

namespace {

// A club form sent directly: done only by a 200 answer whose "ok" is true.
QCoro::Task<> sendClubForm(QString endpoint, QList<MultipartPart> parts) {
    const QUrl address(Constants::baseUrl() + QLatin1Char('/') + endpoint);
    const DirectAnswer answer = co_await DirectRequest::postMultipart(address, parts);
    // The body is decoded before the status is looked at, so one that is not JSON raises
    // JsonDecodeError even with status 500. A 500 with {"error": "x"} ends in an ApiException
    // carrying "x".
    const QVariant decoded = Json::decode(answer.body);
    const QVariantMap map = decoded.toMap();
    if (answer.status == 200 && LenientFields::okIsTrue(map))
        co_return;
    const QVariant error = map.value(QStringLiteral("error"));
    throw ApiException(
        Json::isNull(error) ? QVariant(QStringLiteral("Error desconocido en el servidor")) : error);
}

} // namespace

QCoro::Task<> TeamService::crearEquipo(NewClub club) {
    // Not a coroutine itself: partsOf runs at once and the task returned is the sender's own. That
    // task holds its own list of parts, so it does not need club after this function returns.
    return sendClubForm(QStringLiteral("crear_equipo.php"), partsOf(club));
}

QCoro::Task<> TeamService::editarEquipo(qint64 codEqu, NewClub club) {
    QList<MultipartPart> parts = partsOf(club);
    // The code goes in front of the fields shared with registration; partsOf knows nothing of it.
    parts.prepend(MultipartPart{QStringLiteral("codEqu"), QByteArray::number(codEqu), {}, {}});
    return sendClubForm(QStringLiteral("editar_equipo.php"), parts);
}
