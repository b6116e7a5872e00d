/*
 * Moves the session between static memory and the platform's two stores. restore() fills memory
 * through storedInteger and storedText, which turn a missing key into 0 or an empty text and throw
 * on a wrong type; persist() goes the other way, and clear() empties both sides. adoptUser()
 * touches memory only, and the user record it keeps is in neither store, so it does not survive a
 * restart. updateFoto() writes its one value through at once, without waiting for persist().
 */
#include "utils/session.h"

#include "platform/platform.h"
#include "utils/json_codec.h"

namespace {

// The desktop preference store keeps numbers as text ("15"), so a text that
// reads as a whole number is a number here.
qint64 storedInteger(const QString& key) {
    const QVariant value = Platform::instance().preferences().value(key);
    if (!value.isValid())
        return 0;
    if (Json::isInteger(value))
        return value.toLongLong();
    if (value.typeId() == QMetaType::QString) {
        if (const auto number = Json::parseInteger(value.toString()))
            return *number;
    }
    throw SessionStoreError("El valor guardado en \"" + key.toStdString() +
                            "\" no es un número entero");
}

QString storedText(const QString& key) {
    const QVariant value = Platform::instance().preferences().value(key);
    if (!value.isValid())
        return {};
    if (value.typeId() == QMetaType::QString)
        return value.toString();
    throw SessionStoreError("El valor guardado en \"" + key.toStdString() + "\" no es un texto");
}

} // namespace

QCoro::Task<> Session::restore() {
    // Values are assigned one by one, so a throw from a later key leaves the earlier members
    // already replaced and the token as it was.
    s_codUsu = storedInteger(codUsuKey);
    s_docUsu = storedInteger(docUsuKey);
    s_codEqu = storedInteger(codEquKey);
    s_nomUsu = storedText(nomUsuKey);
    s_fotoUsu = storedText(fotoUsuKey);
    const std::optional<QString> token = co_await Platform::instance().secureStore().read(tokenKey);
    s_token = token.value_or(QString());
}

QCoro::Task<> Session::clear() {
    s_codUsu = 0;
    s_docUsu = 0;
    s_codEqu = 0;
    s_nomUsu.clear();
    s_fotoUsu.clear();
    s_token.clear();
    s_user = UserModel();
    PreferenceStore& preferences = Platform::instance().preferences();
    for (const QString& key : {codUsuKey, docUsuKey, codEquKey, nomUsuKey, fotoUsuKey})
        preferences.remove(key);
    // Older installations kept the token among the preferences; never leave
    // a copy there.
    preferences.remove(tokenKey);
    co_await Platform::instance().secureStore().remove(tokenKey);
}

UserModel Session::adoptUser(const UserModel& given) {
    // Code 0 is the empty record's, so without the "> 0" test a given record with code 0 would
    // match an empty session and be swapped for it.
    if (given.codUsu() > 0 && s_user.codUsu() == given.codUsu())
        return s_user;
    s_user = given;
    return given;
}

void Session::updateFoto(const QString& foto) {
    s_fotoUsu = foto;
    Platform::instance().preferences().setValue(fotoUsuKey, foto);
}

QCoro::Task<> Session::persist() {
    // The secure write comes first: if it raises, the preferences are still untouched, including
    // an old token copy there.
    co_await Platform::instance().secureStore().write(tokenKey, s_token);
    PreferenceStore& preferences = Platform::instance().preferences();
    preferences.remove(tokenKey);
    preferences.setValue(codUsuKey, s_codUsu);
    preferences.setValue(docUsuKey, s_docUsu);
    preferences.setValue(codEquKey, s_codEqu);
    preferences.setValue(nomUsuKey, s_nomUsu);
    preferences.setValue(fotoUsuKey, s_fotoUsu);
}
