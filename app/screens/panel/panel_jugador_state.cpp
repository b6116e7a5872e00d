/*
 * Keeps whose panel is shown and runs the loads that the pages share. reload() starts cargar(),
 * which for a guardian first fetches the children and then awaits cargarJugador(); a player goes
 * there directly. cargarJugador() awaits the page's own leer() and hands the answer to its
 * aplicar(), so a page's load code handles neither the loading flag nor the refusal text. Choosing
 * another child or season enters at cargarJugador() and keeps the list of children.
 */
#include "panel_jugador_state.h"

#include "models/lenient_fields.h"
#include "services/api_errors.h"
#include "services/finance_service.h"

#include <QDate>
#include <QPointer>

namespace {

constexpr qint64 kRolAcudiente = 4;

// "Tigres" and "Sub 12" give "Tigres • Sub 12". When one is missing, joining the two leaves the
// other alone, without the bullet.
QString lineaEquipo(const QVariantMap& child) {
    const QString equipo = LenientFields::textOr(child, QStringLiteral("nomEqu"), QString());
    const QString categoria = LenientFields::textOr(child, QStringLiteral("nomCat"), QString());
    if (!equipo.isEmpty() && !categoria.isEmpty())
        return equipo + QStringLiteral(" • ") + categoria;
    return (equipo + categoria).trimmed();
}

} // namespace

PanelJugadorState::PanelJugadorState(QObject* parent) : QObject(parent) {}

// For a player the code and the name come from m_user, so jugadorChanged goes out too. No load
// starts here; that takes a call to reload().
void PanelJugadorState::setUser(const UserModel& user) {
    m_user = user;
    emit userChanged();
    emit jugadorChanged();
}

bool PanelJugadorState::esAcudiente() const {
    return m_user.codRol() == kRolAcudiente;
}

QVariantList PanelJugadorState::hijos() const {
    QVariantList entries;
    for (const QVariant& row : m_hijos) {
        const QVariantMap child = row.toMap();
        entries.append(QVariantMap{
            {QStringLiteral("nombre"),
             LenientFields::filledOr(LenientFields::text(child.value(QStringLiteral("nomUsu"))),
                                     QStringLiteral("Sin Nombre"))},
            {QStringLiteral("equipo"), lineaEquipo(child)}});
    }
    return entries;
}

// Gives 0 while a guardian has no child to choose: m_indice starts at 0 with an empty list, so the
// range check is needed before at().
qint64 PanelJugadorState::codJugador() const {
    if (!esAcudiente())
        return m_user.codUsu();
    if (m_indice < 0 || m_indice >= m_hijos.size())
        return 0;
    return LenientFields::integer(m_hijos.at(m_indice).toMap().value(QStringLiteral("codUsu")));
}

QString PanelJugadorState::nombreJugador() const {
    if (!esAcudiente())
        return m_user.nomUsu();
    if (m_indice < 0 || m_indice >= m_hijos.size())
        return {};
    // Read through hijos(), so a child without a name gets the same "Sin Nombre" as in the
    // selector.
    return hijos().at(m_indice).toMap().value(QStringLiteral("nombre")).toString();
}

QVariantList PanelJugadorState::temporadas() const {
    if (!porTemporada())
        return {};
    QVariantList seasons;
    const int year = QDate::currentDate().year();
    // In 2024 this gives 2024, 2023, 2022, 2021 and 2020; the loop stops at 2019.
    for (int anio = year; anio > year - 5; --anio)
        seasons.append(QVariantMap{{QStringLiteral("anio"), anio},
                                   {QStringLiteral("etiqueta"),
                                    QStringLiteral("Temporada ") + QString::number(anio)}});
    return seasons;
}

void PanelJugadorState::elegirTemporada(int anio) {
    // The lower bound also turns away 0, so once a year is chosen this method cannot go back to
    // the server's current season.
    if (!porTemporada() || anio < 1900 || anio == m_temporada)
        return;
    m_temporada = anio;
    emit temporadaChanged();
    QCoro::connect(cargarJugador(), this, [] {});
}

void PanelJugadorState::setCargando(bool cargando) {
    if (m_cargando == cargando)
        return;
    m_cargando = cargando;
    emit cargandoChanged();
}

void PanelJugadorState::setMensaje(const QString& mensaje) {
    if (m_mensaje == mensaje)
        return;
    m_mensaje = mensaje;
    emit mensajeChanged();
}

void PanelJugadorState::reload() {
    QCoro::connect(cargar(), this, [] {});
}

void PanelJugadorState::leerHijos(int status, const QByteArray& body) {
    m_hijos = FinanceService::hijosFrom(status, body);
    // A new list may be shorter or in another order, so the old index means nothing in it. The
    // chosen player depends on the list as well, hence both signals.
    m_indice = 0;
    emit hijosChanged();
    emit jugadorChanged();
}

QCoro::Task<> PanelJugadorState::cargar() {
    QPointer<PanelJugadorState> self(this);
    setCargando(true);
    setMensaje(QString());
    if (esAcudiente()) {
        try {
            const DirectAnswer answer = co_await FinanceService::getHijosAcudiente(m_user.docUsu());
            if (!self)
                co_return;
            leerHijos(answer.status, answer.body);
        } catch (const std::exception& error) {
            if (!self)
                co_return;
            setMensaje(refusalOr(error, QStringLiteral("No se pudieron cargar tus deportistas.")));
            // cargarJugador() is not reached from here, so the loading state has to be ended
            // before returning.
            setCargando(false);
            co_return;
        }
        if (m_hijos.isEmpty()) {
            setMensaje(QStringLiteral("No tienes deportistas asignados."));
            setCargando(false);
            co_return;
        }
    }
    co_await cargarJugador();
}

QCoro::Task<> PanelJugadorState::cargarJugador() {
    QPointer<PanelJugadorState> self(this);
    // Quick changes of child or season can leave several loads pending. With loads 1 and 2 under
    // way, only the answer that still matches m_carga, 2, is applied, whichever arrives first.
    const int carga = ++m_carga;
    const qint64 codUsu = codJugador();
    setCargando(true);
    setMensaje(QString());
    try {
        const QVariantMap answer = co_await leer(codUsu);
        if (!self || carga != m_carga)
            co_return;
        aplicar(answer);
    } catch (const std::exception& error) {
        if (!self || carga != m_carga)
            co_return;
        setMensaje(refusalOr(error, errorDeCarga()));
    }
    // A replaced load has returned above, so the flag stays on until the latest one ends.
    setCargando(false);
}

void PanelJugadorState::seleccionarHijo(int indice) {
    if (indice == m_indice || indice < 0 || indice >= m_hijos.size())
        return;
    m_indice = indice;
    emit jugadorChanged();
    QCoro::connect(cargarJugador(), this, [] {});
}

// Fills the selector without loading a page; the loading state stays as it is until
// aplicarRespuesta() ends it.
void PanelJugadorState::aplicarHijos(const QByteArray& body) {
    leerHijos(200, body);
}

void PanelJugadorState::aplicarRespuesta(const QByteArray& body) {
    aplicar(LenientFields::decodeObject(body));
    setMensaje(QString());
    setCargando(false);
}
