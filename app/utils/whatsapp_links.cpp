#include "utils/whatsapp_links.h"

namespace {

const QString webHost = QStringLiteral("https://wa.me/");

// The text as a URI component: everything but the unreserved characters
// percent-encoded, so line breaks, "&" and emoji survive the trip.
QString component(const QString& text) {
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

QUrl strict(const QString& address) {
    return QUrl(address, QUrl::StrictMode);
}

} // namespace

namespace WhatsAppLinks {

QUrl sendLink(const QString& phone, const QString& text) {
    return strict(QStringLiteral("whatsapp://send?phone=") + component(phone) +
                  QStringLiteral("&text=") + component(text));
}

QUrl webLink(const QString& text) {
    return strict(webHost + QStringLiteral("?text=") + component(text));
}

QUrl chatLink(const QString& number) {
    return strict(webHost + component(number));
}

QUrl chatMessageLink(const QString& number, const QString& text) {
    return strict(webHost + component(number) + QStringLiteral("?text=") + component(text));
}

} // namespace WhatsAppLinks
