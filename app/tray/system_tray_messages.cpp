/*
 * Shows notifications as messages of a tray icon that is created for the first message and reused
 * afterwards. desktopNotifier joins such a tray with the D-Bus notification service in one
 * notifier.
 */
#include "system_tray_messages.h"

#include "platform/dbus_notification_service.h"
#include "platform/desktop_notifier.h"
#include "qml/football_theme.h"

#include <QApplication>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QSystemTrayIcon>

namespace {

constexpr int kShownMilliseconds = 10000;

// The tray shows nothing without an icon: the window's icon, else a plain
// disc of the club's green.
QIcon trayIcon() {
    const QIcon window = QGuiApplication::windowIcon();
    if (!window.isNull())
        return window;
    QPixmap disc(64, 64);
    disc.fill(Qt::transparent);
    QPainter painter(&disc);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(FootballTheme::clubGreen));
    // The inset of 4 pixels on each side leaves a 56-pixel disc in the 64-pixel square.
    painter.drawEllipse(disc.rect().adjusted(4, 4, -4, -4));
    return QIcon(disc);
}

} // namespace

bool SystemTrayMessages::available() {
    // A plain QGuiApplication fails the cast, and the && then skips the tray query.
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr &&
           QSystemTrayIcon::isSystemTrayAvailable();
}

void SystemTrayMessages::show(const QString& title, const QString& body) {
    // The application owns the icon; the QPointer turns null once it is deleted, so no dangling
    // pointer is used here.
    if (!m_icon) {
        m_icon = new QSystemTrayIcon(trayIcon(), QCoreApplication::instance());
        m_icon->setToolTip(QCoreApplication::applicationName());
        m_icon->show();
    }
    m_icon->showMessage(title, body, QSystemTrayIcon::Information, kShownMilliseconds);
}

std::unique_ptr<Notifier> SystemTrayMessages::desktopNotifier() {
    return std::make_unique<DesktopNotifier>(std::make_shared<DBusNotificationService>(),
                                             std::make_shared<SystemTrayMessages>());
}
