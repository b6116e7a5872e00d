#pragma once

#include "models/role_model.h"
#include "models/user_model.h"
#include "services/direct_request.h"

#include <QCoroTask>
#include <QList>
#include <QString>

class ApiService;

// Login against "login.php" and the session it leaves behind; the roles,
// guardians and registration that staff use to create accounts.
class AuthService {
public:
    explicit AuthService(ApiService& api);
    AuthService();

    // Posts the credentials, saves the session and gives the user record.
    // Raises ApiException("El servidor no devolvió datos de usuario") when
    // the answer has no user, UnexpectedAnswerError when it is not a map,
    // and whatever the access layer raises.
    QCoro::Task<UserModel> login(QString email, QString password);

    // Binds the device's push subscription to the user, so the server's
    // notices reach this device. The access layer's failures raise.
    QCoro::Task<> vincularPushDispositivo(qint64 codUsu, QString subscriptionId);

    // Sets every session value in memory, then writes them to the stores.
    static QCoro::Task<> saveSession(UserModel user, QString token);

    // The roles the server offers: its "roles", or the answer itself when it
    // is a bare list; any other answer gives none. Raises
    // UnexpectedAnswerError for an entry that is not a map.
    QCoro::Task<QList<RoleModel>> getRoles();

    // Guardians of the caller's club matching the query (all when empty),
    // at most 60.
    // codEqu above 0 asks for that club's guardians only (the administrator
    // registers for any club; others get their own club's anyway).
    QCoro::Task<QList<UserModel>> getAcudientes(QString query, qint64 codEqu = 0);

    // One multipart post of the registration form to the given address; the
    // registered user. The access layer's answer rules apply.
    QCoro::Task<UserModel> registerMultipart(QList<MultipartPart> parts, QString address);

private:
    ApiService& m_api;
};
