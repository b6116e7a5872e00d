#include "password_rule.h"

namespace PasswordRule {

QString hint() {
    return QStringLiteral("Mínimo 8 caracteres. Los espacios al inicio y al final no cuentan.");
}

QString normalised(const QString& typed) {
    return typed.trimmed();
}

QString problem(const QString& typed) {
    const QString password = normalised(typed);
    if (password.isEmpty())
        return QStringLiteral("Ingresa contraseña");
    // Characters, not UTF-16 units: the server counts them the same way.
    if (password.toUcs4().size() < kMinCharacters)
        return QStringLiteral("Mínimo 8 caracteres");
    return {};
}

} // namespace PasswordRule
