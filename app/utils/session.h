#pragma once

#include "models/user_model.h"

#include <QCoroTask>
#include <QString>
#include <stdexcept>

// A stored session value whose type is not the one we wrote (for example a
// text that is no number under "cod_usu").
class SessionStoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The logged-in user's values that screens need without being handed the
// user record. They live in memory for the whole process and are mirrored in
// the platform stores so that they survive a restart: the bearer token in the
// secure store, the other values in the preference store.
class Session {
public:
    static inline const QString codUsuKey = QStringLiteral("cod_usu");
    static inline const QString docUsuKey = QStringLiteral("doc_usu");
    static inline const QString codEquKey = QStringLiteral("cod_equ");
    static inline const QString nomUsuKey = QStringLiteral("nom_usu");
    static inline const QString fotoUsuKey = QStringLiteral("foto_usu");
    static inline const QString tokenKey = QStringLiteral("jwt_token");

    static qint64 codUsu() { return s_codUsu; }
    static qint64 docUsu() { return s_docUsu; }
    static qint64 codEqu() { return s_codEqu; }
    static QString nomUsu() { return s_nomUsu; }
    // A bare file name after login, a full address after a profile change.
    static QString fotoUsu() { return s_fotoUsu; }
    static QString token() { return s_token; }
    // Memory only: the stores are not read.
    static bool hasToken() { return !s_token.trimmed().isEmpty(); }

    // Memory only; writing the stores is saveSession's and updateFoto's job.
    static void setCodUsu(qint64 value) { s_codUsu = value; }
    static void setDocUsu(qint64 value) { s_docUsu = value; }
    static void setCodEqu(qint64 value) { s_codEqu = value; }
    static void setNomUsu(const QString& value) { s_nomUsu = value; }
    static void setFotoUsu(const QString& value) { s_fotoUsu = value; }
    static void setToken(const QString& value) { s_token = value; }

    // Reads every value from the stores; missing numbers give 0, missing
    // texts the empty text. Raises SessionStoreError for a wrong-typed value
    // and SecureStoreError when the secure store fails.
    static QCoro::Task<> restore();

    // Empties memory at once, then removes every key from the stores.
    static QCoro::Task<> clear();

    static void updateFoto(const QString& foto);

    // The signed-in user's record as the server last gave it: the login's,
    // replaced by the answer of each saved profile change, so that a screen
    // opened later never writes an older name or e-mail back. Memory only;
    // empty (code 0) before a login and after clear().
    static UserModel user() { return s_user; }
    static void setUser(const UserModel& record) { s_user = record; }
    // The freshest record of the given user: the session's when it is the
    // same account, else the given one, which the session then keeps.
    static UserModel adoptUser(const UserModel& given);

    // Writes memory to the stores: the token first, then the other values.
    static QCoro::Task<> persist();

private:
    static inline qint64 s_codUsu = 0;
    static inline qint64 s_docUsu = 0;
    static inline qint64 s_codEqu = 0;
    static inline QString s_nomUsu;
    static inline QString s_fotoUsu;
    static inline QString s_token;
    static inline UserModel s_user;
};
