/*
 * Loads the system announcements of a role and turns them into banner maps. reload and
 * reloadSilently run the same coroutine, which stores a good answer through setAnunciosSistema;
 * banners derives its maps from that list at each read. Only reload takes part in the count of
 * running loads behind the spinner.
 */
#include "dashboard_state.h"

#include "alert_kinds.h"
#include "models/lenient_fields.h"
#include "services/announcement_service.h"
#include "services/api_errors.h"
#include "utils/json_codec.h"

#include <QDebug>
#include <QPointer>

namespace {

// The server sends texts; a number or other value is shown in its text form
// rather than breaking the banner.
using LenientFields::textOr;

} // namespace

DashboardState::DashboardState(QObject* parent) : QObject(parent) {}

// A new role starts no load by itself; the next load reads it.
void DashboardState::setCodRol(qint64 codRol) {
    if (m_codRol == codRol)
        return;
    m_codRol = codRol;
    emit codRolChanged();
}

void DashboardState::setAnunciosSistema(const QVariantList& anuncios) {
    m_anunciosSistema = anuncios;
    emit anunciosSistemaChanged();
}

QVariantList DashboardState::banners() const {
    QVariantList banners;
    for (const QVariant& anuncio : m_anunciosSistema)
        banners.append(bannerOf(anuncio.toMap()));
    return banners;
}

QVariantMap DashboardState::withDefaults(const QVariantMap& anuncio) {
    return {
        {QStringLiteral("tipo_alerta"),
         textOr(anuncio, QStringLiteral("tipo_alerta"), QStringLiteral("warning"))},
        {QStringLiteral("titulo"),
         textOr(anuncio, QStringLiteral("titulo"), QStringLiteral("Aviso del Sistema"))},
        {QStringLiteral("mensaje"), textOr(anuncio, QStringLiteral("mensaje"), QString())},
    };
}

// Example: a map holding only tipo_alerta "error" gives the title "Aviso del Sistema", an empty
// message, the icon "warning" and errorRed. That icon name belongs to the error kind, not to the
// warning kind.
QVariantMap DashboardState::bannerOf(const QVariantMap& anuncio) {
    const QVariantMap read = withDefaults(anuncio);
    const AlertKind& kind =
        AlertKinds::forTipo(read.value(QStringLiteral("tipo_alerta")).toString());
    return {
        {QStringLiteral("titulo"), read.value(QStringLiteral("titulo"))},
        {QStringLiteral("mensaje"), read.value(QStringLiteral("mensaje"))},
        {QStringLiteral("icon"), kind.icon},
        {QStringLiteral("color"), kind.color},
    };
}

QCoro::Task<> DashboardState::_obtenerAnunciosSistema() {
    QPointer<DashboardState> self(this);
    try {
        const std::optional<QVariantList> anuncios =
            co_await AnnouncementService().activos(m_codRol);
        // The dashboard may be gone after the wait, so self is tested before a member is touched.
        // An answer without a list keeps the announcements already held.
        if (!self || !anuncios)
            co_return;
        setAnunciosSistema(*anuncios);
    } catch (const std::exception& error) {
        qDebug().noquote() << QStringLiteral("Error obteniendo anuncios de sistema: ") +
                                  errorText(error);
    }
}

void DashboardState::reloadSilently() {
    QCoro::connect(_obtenerAnunciosSistema(), this, [] {});
}

void DashboardState::reload() {
    // Counted before the task starts, since it runs at once up to its first wait and could already
    // end there.
    countReload(+1);
    QCoro::connect(_obtenerAnunciosSistema(), this, [this] { countReload(-1); });
}

// Pulls may overlap; the spinner stays until the last one ends.
void DashboardState::countReload(int change) {
    // Two overlapping pulls count 0, 1, 2, 1, 0 and signal only at the first and the last step.
    const bool before = reloading();
    m_runningReloads += change;
    if (reloading() != before)
        emit reloadingChanged();
}

void DashboardState::componentComplete() {
    reloadSilently();
}
