/*
 * Fetches a feed path, joins it to the server's base address and holds the result in memory for
 * copiar and abrir, which do nothing until there is one. The changed signal covers address, busy
 * flag and error together, sent when a request starts and when it ends.
 */
#include "calendar_subscription_state.h"

#include "platform/platform.h"
#include "services/api_errors.h"
#include "services/event_service.h"
#include "utils/constants.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>
#include <QUrl>

// Swaps just the scheme; host, path and query stay as they are.
QString CalendarSubscriptionState::webcal() const {
    QUrl address(m_direccion);
    address.setScheme(QStringLiteral("webcal"));
    return address.toString();
}

// A failed request sets only the error and leaves m_direccion as it was.
QCoro::Task<> CalendarSubscriptionState::_generar() {
    QPointer<CalendarSubscriptionState> self(this);
    m_cargando = true;
    m_error.clear();
    emit changed();
    try {
        const QString ruta = co_await EventService::rutaSuscripcion();
        if (!self)
            co_return;
        m_direccion = Constants::baseUrl() + u'/' + ruta;
    } catch (const std::exception& failure) {
        if (!self)
            co_return;
        m_error = errorTextForUser(failure);
    }
    m_cargando = false;
    emit changed();
}

void CalendarSubscriptionState::copiar() {
    if (m_direccion.isEmpty())
        return;
    // The clipboard belongs to QGuiApplication, hence the cast.
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        app->clipboard()->setText(m_direccion);
    emit snackBar(QStringLiteral("Dirección copiada"), false);
}

void CalendarSubscriptionState::abrir() {
    if (m_direccion.isEmpty())
        return;
    const QUrl link(webcal());
    LinkLauncher& links = Platform::instance().links();
    if (!links.canLaunch(link) || !links.launch(link))
        emit snackBar(QStringLiteral("No se pudo abrir la aplicación de calendario."), true);
}
