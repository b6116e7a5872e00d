#pragma once

#include <QString>
#include <QUrl>

// Links that open a WhatsApp chat: the app's own send link (only where the
// app is installed) and the web click-to-chat links that work everywhere.
namespace WhatsAppLinks {

// whatsapp://send?phone=<phone>&text=<text>
QUrl sendLink(const QString& phone, const QString& text);
// https://wa.me/?text=<text>: the user picks the chat.
QUrl webLink(const QString& text);
// https://wa.me/<number>: a chat with that number.
QUrl chatLink(const QString& number);
// https://wa.me/<number>?text=<text>: a prepared message to that number.
QUrl chatMessageLink(const QString& number, const QString& text);

} // namespace WhatsAppLinks
