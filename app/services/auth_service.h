#pragma once

#include "models/user_model.h"

#include <QCoroTask>
#include <QString>

class ApiService;

// Login against "login.php" and the session it leaves behind.
class AuthService {
public:
    explicit AuthService(ApiService& api);
    AuthService();

    // Posts the credentials, saves the session and gives the user record.
    // Raises ApiException("El servidor no devolvió datos de usuario") when
    // the answer has no user, UnexpectedAnswerError when it is not a map,
    // and whatever the access layer raises.
    QCoro::Task<UserModel> login(QString email, QString password);

    // Sets every session value in memory, then writes them to the stores.
    static QCoro::Task<> saveSession(UserModel user, QString token);

private:
    ApiService& m_api;
};
