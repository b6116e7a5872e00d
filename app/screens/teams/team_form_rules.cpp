/*
 * Each check trims its input and returns the message to show, or an empty string when the field
 * passes. Callers therefore test isEmpty() for success.
 */
#include "team_form_rules.h"

#include "utils/json_codec.h"

#include <QRegularExpression>

namespace TeamFormRules {

QString required(const QString& text, const char* message) {
    return text.trimmed().isEmpty() ? QString::fromUtf8(message) : QString();
}

QString nit(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return QStringLiteral("NIT obligatorio");
    // Empty text has already been answered, so nothing parsed here means not a whole number; "0"
    // parses but falls to the lower bound.
    const std::optional<qint64> nit = Json::parseInteger(trimmed);
    if (!nit || *nit < 1)
        return QStringLiteral("NIT inválido");
    return {};
}

QString fecha(const QString& text) {
    static const QRegularExpression format(QStringLiteral("^[0-9]{4}-[0-9]{2}-[0-9]{2}$"));
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return QStringLiteral("Fecha obligatoria");
    if (!format.match(trimmed).hasMatch())
        return QStringLiteral("Formato inválido YYYY-MM-DD");
    return {};
}

} // namespace TeamFormRules
