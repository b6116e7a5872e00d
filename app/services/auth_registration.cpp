/*
 * Fetches the roles and guardians offered when an account is created, and posts the registration
 * form. The two lists go through ApiService::get, while the multipart form goes out by
 * DirectRequest and its answer is then fed to ApiService::processResponse, so both routes fail in
 * the same way. Entries are checked to be maps before a model is built from them.
 */
#include "services/api_errors.h"
#include "services/api_service.h"
#include "services/auth_service.h"
#include "utils/json_codec.h"

#include <QUrl>

namespace {

// Raises instead of skipping, so one malformed entry fails the whole list; what becomes the
// exception's message.
QVariantMap entryMap(const QVariant& entry, const char* what) {
    if (!Json::isMap(entry))
        throw UnexpectedAnswerError(what);
    return entry.toMap();
}

} // namespace

QCoro::Task<QList<RoleModel>> AuthService::getRoles() {
    const QVariant answer = co_await m_api.get(QStringLiteral("get_roles.php"));
    QVariantList entries;
    if (Json::isMap(answer) && answer.toMap().contains(QStringLiteral("roles")))
        entries = answer.toMap().value(QStringLiteral("roles")).toList();
    else if (answer.typeId() == QMetaType::QVariantList)
        entries = answer.toList();
    QList<RoleModel> roles;
    for (const QVariant& entry : entries)
        roles.append(RoleModel::fromJson(entryMap(entry, "Un rol del servidor no es un objeto")));
    co_return roles;
}

QCoro::Task<QList<UserModel>> AuthService::getAcudientes(QString query, qint64 codEqu) {
    QVariantMap params;
    if (!query.isEmpty())
        params.insert(QStringLiteral("q"), query);
    // The default of 0 leaves the key out, and the server then chooses the club.
    if (codEqu > 0)
        params.insert(QStringLiteral("codEqu"), QString::number(codEqu));
    params.insert(QStringLiteral("limit"), QStringLiteral("60"));
    const QVariant answer = co_await m_api.get(QStringLiteral("acudientes_listar.php"), params);
    QList<UserModel> guardians;
    // An answer without "acudientes" converts to an empty list and gives no guardians; only a
    // wrong entry inside the list raises.
    for (const QVariant& entry : answer.toMap().value(QStringLiteral("acudientes")).toList())
        guardians.append(
            UserModel::fromJson(entryMap(entry, "Un acudiente del servidor no es un objeto")));
    co_return guardians;
}

QCoro::Task<UserModel> AuthService::registerMultipart(QList<MultipartPart> parts, QString address) {
    const DirectAnswer answer = co_await DirectRequest::postMultipart(QUrl(address), parts);
    const QVariant decoded = ApiService::processResponse(answer.status, answer.body);
    const QVariantMap map = decoded.toMap();
    QVariant user = map.value(QStringLiteral("usuario"));
    if (Json::isNull(user))
        user = map.value(QStringLiteral("user"));
    // With neither key holding a map, the answer itself is taken as the user, so {"codUsu": 7}
    // works like {"usuario": {"codUsu": 7}}. The check below then fails only when the whole answer
    // is not a map.
    if (!Json::isMap(user))
        user = decoded;
    co_return UserModel::fromJson(entryMap(user, "La respuesta del registro no es un objeto"));
}
