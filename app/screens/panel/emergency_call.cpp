/*
 * Dials the emergency contact of a player's record through the platform's link launcher, and
 * returns the message to show together with its kind, "error" or "success".
 */
#include "emergency_call.h"

#include "platform/platform.h"

#include <QUrl>

namespace EmergencyCall {

Outcome llamar(const QVariantMap& ficha) {
    const QString phone = ficha.value(QStringLiteral("contacto_telefono")).toString();
    QString dialled;
    // Separators are dropped, so "(555) 01-23" is dialled as "5550123".
    for (const QChar c : phone)
        if (c.isDigit() || c == QLatin1Char('+'))
            dialled.append(c);
    // Covers a missing number as well as a text without digits, such as "no tiene".
    if (dialled.isEmpty())
        return {QStringLiteral("Sin teléfono de emergencia registrado"), QStringLiteral("error")};
    const QUrl link(QStringLiteral("tel:") + dialled);
    LinkLauncher& links = Platform::instance().links();
    if (!links.canLaunch(link) || !links.launch(link))
        return {QStringLiteral("No se pudo iniciar la llamada"), QStringLiteral("error")};
    const QString name = ficha.value(QStringLiteral("contacto_nombre")).toString().trimmed();
    return {QStringLiteral("Llamando a ") +
                (name.isEmpty() ? QStringLiteral("el contacto de emergencia") : name) +
                QStringLiteral("... 📞"),
            QStringLiteral("success")};
}

} // namespace EmergencyCall
