/*
 * Turns failures into text for the screens, using the dynamic type to tell this program's own
 * exceptions from the others.
 */
#include "services/api_errors.h"

#include "utils/json_codec.h"

// Members initialise in declaration order: the text reads the stored message and the UTF-8 copy
// reads the text. Since what() points into that copy, it stays valid as long as the exception
// does.
ApiException::ApiException(QVariant message)
    : m_message(std::move(message)),
      m_text(QStringLiteral("Exception: ") + Json::textForm(m_message)), m_utf8(m_text.toUtf8()) {}

QString errorText(const std::exception& error) {
    if (const auto* api = dynamic_cast<const ApiException*>(&error))
        return api->text();
    return QString::fromUtf8(error.what());
}

QString errorTextForUser(const std::exception& error) {
    return errorText(error).remove(QStringLiteral("Exception: "));
}

ServerRefusal::ServerRefusal(int status, QString reason)
    : ApiException(std::move(reason)), m_status(status) {}

QString refusalOr(const std::exception& error, const QString& otherwise) {
    if (const auto* refusal = dynamic_cast<const ServerRefusal*>(&error))
        return refusal->reason();
    return otherwise;
}
