/*
 * Logs a user in, keeps the session and binds the device for push notices. login posts the
 * credentials, picks token and user out of the answer, builds the UserModel and hands both to
 * saveSession, which fills the shared Session before persisting it.
 */
#include "services/auth_service.h"

#include "models/lenient_fields.h"
#include "services/api_errors.h"
#include "services/api_service.h"
#include "utils/json_codec.h"
#include "utils/session.h"

AuthService::AuthService(ApiService& api) : m_api(api) {}

AuthService::AuthService() : AuthService(ApiService::instance()) {}

QCoro::Task<UserModel> AuthService::login(QString email, QString password) {
    QVariantMap credentials;
    credentials.insert(QStringLiteral("emaUsu"), email);
    credentials.insert(QStringLiteral("passUsu"), password);
    const QVariant answer = co_await m_api.post(QStringLiteral("login.php"), credentials);
    const QVariantMap map = answer.toMap();

    // Server versions differ in where they put the token and the user.
    const QString token =
        LenientFields::text(LenientFields::firstPresent(map, {"token", "jwt", "access_token"}));
    const QVariant userValue = LenientFields::firstPresent(map, {"usuario", "user"});
    // Both checks come before saveSession, so an answer without a usable user leaves the current
    // session as it was.
    if (Json::isNull(userValue))
        throw ApiException(QStringLiteral("El servidor no devolvió datos de usuario"));
    if (!Json::isMap(userValue))
        throw UnexpectedAnswerError("Los datos de usuario del servidor no son un objeto JSON");

    const UserModel user = UserModel::fromJson(userValue.toMap());
    // Awaited before returning, so the caller gets the user only once persisting has finished; a
    // failure there leaves login as an exception.
    co_await saveSession(user, token);
    co_return user;
}

QCoro::Task<> AuthService::vincularPushDispositivo(qint64 codUsu, QString subscriptionId) {
    const QString path = QStringLiteral("actualizar_onesignal.php");
    const QVariantMap body{{QStringLiteral("codUsu"), codUsu},
                           {QStringLiteral("oneSignalId"), subscriptionId}};
    // The answer's content is dropped; a refusal shows up only as an exception from post.
    co_await m_api.post(path, body);
}

QCoro::Task<> AuthService::saveSession(UserModel user, QString token) {
    // The values are all set before persist() runs, so what gets written belongs to one user and
    // not partly to the previous one.
    Session::setToken(token);
    Session::setCodUsu(user.codUsu());
    Session::setDocUsu(user.docUsu());
    Session::setCodEqu(user.codEqu());
    Session::setNomUsu(user.nomUsu());
    Session::setFotoUsu(user.fotUsu());
    co_await Session::persist();
}
