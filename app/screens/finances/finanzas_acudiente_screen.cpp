/*
 * Loads a user's children and the chosen child's charges, and turns the raw rows into display maps
 * for QML. The first load picks the first child and goes on to the charges; choosing another child
 * repeats only the charge step. The getters build their texts on call from the raw lists and
 * m_indice, so those must be updated before the matching signal is emitted. Launching a checkout
 * link sets m_pagoEnCurso, and the next alVolverALaApp then refreshes children and charges without
 * the loading state. Coroutines test a QPointer after waiting, because the screen may be gone by
 * then.
 */
#include "finanzas_acudiente_screen.h"

#include "models/lenient_fields.h"
#include "platform/platform.h"
#include "services/finance_service.h"
#include "utils/money_format.h"

#include <QPointer>
#include <QUrl>

namespace {

using LenientFields::textOr;

// Goes through text so that an id sent as 42 or as "42" gives the same number. A missing or
// non-numeric id gives 0.
qint64 chargeId(const QVariantMap& charge) {
    bool ok = false;
    const qint64 id = charge.value(QStringLiteral("id_obligacion")).toString().toLongLong(&ok);
    return ok ? id : 0;
}

} // namespace

FinanzasAcudienteScreenState::FinanzasAcudienteScreenState(QObject* parent) : QObject(parent) {}

void FinanzasAcudienteScreenState::setUser(const UserModel& user) {
    m_user = user;
    emit userChanged();
}

// Gives an empty map when no child is at the index, as before the first load; callers then fall
// back to their default texts.
QVariantMap FinanzasAcudienteScreenState::hijo() const {
    return m_indice >= 0 && m_indice < m_hijos.size() ? m_hijos.at(m_indice).toMap()
                                                      : QVariantMap();
}

QString FinanzasAcudienteScreenState::_obtenerEquipoCategoria() const {
    if (m_hijos.isEmpty())
        return QStringLiteral("Sin equipo");
    const QVariantMap child = hijo();
    const QString equipo = textOr(child, QStringLiteral("nomEqu"), QString());
    const QString categoria = textOr(child, QStringLiteral("nomCat"), QString());
    // The separator appears only when both parts exist. With one missing, joining the two simply
    // yields the other, and with both missing the line is empty; "Sin equipo" is kept for having
    // no children at all.
    if (!equipo.isEmpty() && !categoria.isEmpty())
        return equipo + " • " + categoria;
    return (equipo + categoria).trimmed();
}

QVariantList FinanzasAcudienteScreenState::hijos() const {
    QVariantList entries;
    for (int i = 0; i < m_hijos.size(); ++i) {
        const QVariantMap child = m_hijos.at(i).toMap();
        const QString equipo = textOr(child, QStringLiteral("nomEqu"), QString());
        const QString categoria = textOr(child, QStringLiteral("nomCat"), QString());
        entries.append(QVariantMap{
            {"nombre", textOr(child, QStringLiteral("nomUsu"), QStringLiteral("Sin Nombre"))},
            {"equipo", !equipo.isEmpty() && !categoria.isEmpty()
                           ? equipo + " • " + categoria
                           : (equipo + categoria).trimmed()}});
    }
    return entries;
}

QVariantMap FinanzasAcudienteScreenState::tarjeta() const {
    const QVariantMap child = hijo();
    const QString nombre = textOr(child, QStringLiteral("nomUsu"), QString());
    // Only the first word of the name goes on the chip: "Ana María Ruiz" gives "Ana".
    const QString primero =
        nombre.isEmpty() ? QStringLiteral("Deportista") : nombre.split(' ').first();
    // Only a positive balance counts as debt. Zero shows "ESTÁS AL DÍA", while a negative one such
    // as -5000 shows its amount under "Estado de Cuenta" with deuda false.
    const double saldo = Money::parse(child.value(QStringLiteral("saldoPendiente")));
    return {{"chip", primero + " • " + _obtenerEquipoCategoria()},
            {"deuda", saldo > 0},
            {"titulo", saldo > 0 ? "Deuda Consolidada" : "Estado de Cuenta"},
            {"saldoTexto", saldo == 0 ? QStringLiteral("ESTÁS AL DÍA") : Money::format(saldo)}};
}

// Keeps the order and length of m_pendientes, because pagar takes a displayed row number and looks
// it up in the raw list. Filtering or sorting here would charge the wrong row.
QVariantList FinanzasAcudienteScreenState::pendientes() const {
    QVariantList shown;
    for (const QVariant& row : m_pendientes) {
        const QVariantMap charge = row.toMap();
        shown.append(QVariantMap{
            {"idObligacion", chargeId(charge)},
            {"concepto", textOr(charge, "concepto", QStringLiteral("Cuota Pendiente"))},
            {"montoTexto", Money::format(Money::parse(charge.value(QStringLiteral("monto"))))}});
    }
    return shown;
}

// Rows match m_pagados one to one, which recibo relies on when it is given a row number.
QVariantList FinanzasAcudienteScreenState::pagados() const {
    QVariantList shown;
    for (const QVariant& row : m_pagados) {
        const QVariantMap charge = row.toMap();
        // The date shown is fecha_pago, then fecha, then nothing.
        shown.append(QVariantMap{
            {"concepto", textOr(charge, "concepto", QStringLiteral("Pago Recibido"))},
            {"linea", _obtenerEquipoCategoria() + " • " +
                          textOr(charge, "fecha_pago", textOr(charge, "fecha", QString()))},
            {"montoTexto", Money::format(Money::parse(charge.value(QStringLiteral("monto"))))}});
    }
    return shown;
}

QVariantMap FinanzasAcudienteScreenState::recibo(int fila) const {
    // A row outside the list, for example after the charges were replaced, gives an empty receipt.
    if (fila < 0 || fila >= m_pagados.size())
        return {};
    const QVariantMap charge = m_pagados.at(fila).toMap();
    return {{"nombre", textOr(hijo(), "nomUsu", QStringLiteral("Tu Deportista"))},
            {"equipo", _obtenerEquipoCategoria()},
            {"montoTexto", Money::format(Money::parse(charge.value(QStringLiteral("monto"))))},
            {"concepto", textOr(charge, "concepto", QStringLiteral("Pago de Mensualidad"))},
            // The day it was paid; the charge's own date only from a server
            // that does not tell it.
            {"fecha", textOr(charge, "fecha_pago",
                             textOr(charge, "fecha", QStringLiteral("Fecha no disponible")))},
            {"medio", QStringLiteral("Pasarela Wompi")}};
}

// The callback is empty because results reach QML through the property signals.
void FinanzasAcudienteScreenState::reload() {
    QCoro::connect(_cargarDatosAcudiente(), this, [] {});
}

QCoro::Task<> FinanzasAcudienteScreenState::_cargarDatosAcudiente() {
    QPointer<FinanzasAcudienteScreenState> self(this);
    setCargando(true);
    // A non-empty message is the error state, so a retry has to clear the old one first.
    setMensaje(QString());
    try {
        const DirectAnswer answer = co_await FinanceService::getHijosAcudiente(m_user.docUsu());
        if (!self)
            co_return;
        if (answer.status != 200) {
            setCargando(false);
            setMensaje("Error en el servidor: " + QString::number(answer.status));
            co_return;
        }
        const QVariantMap result = LenientFields::decodeObject(answer.body);
        const QVariantList children = result.value(QStringLiteral("data")).toList();
        // Requires at least one child, so that index 0 is valid for hijo() when the signals below
        // make QML read it.
        if (LenientFields::statusIs(result, "success") && !children.isEmpty()) {
            m_hijos = children;
            m_indice = 0;
            emit hijosChanged();
            emit hijoChanged();
            // The loading flag stays up across this second request; _fetchHistorialHijo lowers it
            // once the charges are in.
            co_await _fetchHistorialHijo();
            co_return;
        }
        setCargando(false);
        // An "empty" status and a success without rows both mean that no children are assigned, so
        // they share a default text that differs from the failure one.
        if (LenientFields::statusIs(result, "success") || LenientFields::statusIs(result, "empty"))
            setMensaje(
                textOr(result, "message", QStringLiteral("No tienes deportistas asignados.")));
        else
            setMensaje(textOr(result, "message", QStringLiteral("Error al obtener datos.")));
    } catch (const std::exception&) {
        if (!self)
            co_return;
        setCargando(false);
        setMensaje(QStringLiteral("Error de red. Revisa tu conexión a internet."));
    }
}

QCoro::Task<> FinanzasAcudienteScreenState::_fetchHistorialHijo() {
    QPointer<FinanzasAcudienteScreenState> self(this);
    // Failures are swallowed inside this call, so the loading flag is lowered after a failed load
    // too. Keeping the flag out of the call lets _actualizarEstado use it in the background.
    co_await _cargarCobrosDelHijo();
    if (self)
        setCargando(false);
}

QCoro::Task<> FinanzasAcudienteScreenState::_cargarCobrosDelHijo() {
    QPointer<FinanzasAcudienteScreenState> self(this);
    const QString docUsu = hijo().value(QStringLiteral("docUsu")).toString();
    try {
        const DirectAnswer answer = co_await FinanceService::getObligacionesUsuario(docUsu);
        // An answer other than 200 changes nothing, the same as a network failure.
        if (self && answer.status == 200)
            aplicarCobros(answer.body);
    } catch (const std::exception&) {
        // A failed load keeps the lists as they were, silently.
    }
}

// No status is checked here; a body without "data" leaves an empty list and the cards fall back to
// their default texts.
void FinanzasAcudienteScreenState::aplicarHijos(const QByteArray& body) {
    const QVariantMap result = LenientFields::decodeObject(body);
    m_hijos = result.value(QStringLiteral("data")).toList();
    m_indice = 0;
    emit hijosChanged();
    emit hijoChanged();
}

void FinanzasAcudienteScreenState::aplicarCobros(const QByteArray& body) {
    const QVariantMap result = LenientFields::decodeObject(body);
    QVariantList pendientes;
    QVariantList pagados;
    for (const QVariant& row : result.value(QStringLiteral("data")).toList()) {
        // Only the exact text "pagado" counts as paid. Any other estado, a missing one included,
        // puts the charge among the pending.
        if (row.toMap().value(QStringLiteral("estado")).toString() == "pagado")
            pagados.append(row);
        else
            pendientes.append(row);
    }
    // Both lists are replaced before the single signal, so QML doesn't see a charge in neither
    // list or in both.
    m_pendientes = std::move(pendientes);
    m_pagados = std::move(pagados);
    emit cobrosChanged();
}

void FinanzasAcudienteScreenState::seleccionarHijo(int indice) {
    if (indice == m_indice || indice < 0 || indice >= m_hijos.size())
        return;
    m_indice = indice;
    emit hijoChanged();
    // Raised here because _fetchHistorialHijo only lowers the flag. hijoChanged comes first, so
    // the card switches without waiting for the charges.
    setCargando(true);
    QCoro::connect(_fetchHistorialHijo(), this, [] {});
}

void FinanzasAcudienteScreenState::pagar(int fila) {
    if (fila < 0 || fila >= m_pendientes.size())
        return;
    // The row is turned into a charge id before the request starts, so a list replaced meanwhile
    // can't redirect the payment to another charge.
    QCoro::connect(_procederAPagarConWompi(chargeId(m_pendientes.at(fila).toMap())), this, [] {});
}

QCoro::Task<> FinanzasAcudienteScreenState::_procederAPagarConWompi(qint64 idObligacion) {
    QPointer<FinanzasAcudienteScreenState> self(this);
    setProcesando(true);
    const FinanceService::Outcome outcome = co_await FinanceService::generarPagoWompi(idObligacion);
    if (!self)
        co_return;
    setProcesando(false);
    if (!outcome.ok) {
        emit alerta(outcome.message);
        // The server refuses a link for a charge paid meanwhile: show it paid.
        if (outcome.status == 409)
            QCoro::connect(_actualizarEstado(), this, [] {});
        co_return;
    }
    const QUrl link(outcome.answer.value(QStringLiteral("url")).toString());
    LinkLauncher& links = Platform::instance().links();
    // An answer without a url gives an empty QUrl, which is not valid and ends in the alert.
    if (link.isValid() && links.canLaunch(link)) {
        links.launch(link);
        // Set only once a link was launched. It says nothing about whether the payment succeeded;
        // the reload on return finds that out from the server.
        m_pagoEnCurso = true;
    } else {
        emit alerta(QStringLiteral("No se pudo abrir la pasarela de pagos."));
    }
}

void FinanzasAcudienteScreenState::alVolverALaApp() {
    if (!m_pagoEnCurso)
        return;
    // Cleared before the refresh, so one checkout causes one refresh and later returns to the app
    // do nothing until another link is opened.
    m_pagoEnCurso = false;
    QCoro::connect(_actualizarEstado(), this, [] {});
}

QCoro::Task<> FinanzasAcudienteScreenState::_actualizarEstado() {
    // In the background: the chosen child stays chosen, nothing shows a
    // spinner, and a failure keeps what is shown.
    QPointer<FinanzasAcudienteScreenState> self(this);
    // Remembers the child by docUsu because its position may change. If the chosen child was
    // second and the new list has it third, indice becomes 2; if it is no longer listed, the first
    // child is chosen.
    const QString elegido = hijo().value(QStringLiteral("docUsu")).toString();
    try {
        const DirectAnswer answer = co_await FinanceService::getHijosAcudiente(m_user.docUsu());
        if (!self || answer.status != 200)
            co_return;
        const QVariantMap result = LenientFields::decodeObject(answer.body);
        const QVariantList children = result.value(QStringLiteral("data")).toList();
        if (!LenientFields::statusIs(result, "success") || children.isEmpty())
            co_return;
        int indice = 0;
        for (int i = 0; i < children.size(); ++i) {
            if (children.at(i).toMap().value(QStringLiteral("docUsu")).toString() == elegido)
                indice = i;
        }
        // Replaced only after the status and the rows were checked, so an unusable answer leaves
        // the screen as it was.
        m_hijos = children;
        m_indice = indice;
        emit hijosChanged();
        emit hijoChanged();
    } catch (const std::exception&) {
        co_return;
    }
    // The signals above may have led to the screen being deleted, hence another test before using
    // it.
    if (self)
        co_await _cargarCobrosDelHijo();
}

// Signals only a real change, so repeated calls with the same value don't make QML bindings run
// again. The two setters below follow the same rule.
void FinanzasAcudienteScreenState::setCargando(bool cargando) {
    if (cargando == m_cargando)
        return;
    m_cargando = cargando;
    emit cargandoChanged();
}

void FinanzasAcudienteScreenState::setMensaje(const QString& mensaje) {
    if (mensaje == m_mensaje)
        return;
    m_mensaje = mensaje;
    emit mensajeChanged();
}

void FinanzasAcudienteScreenState::setProcesando(bool procesando) {
    if (procesando == m_procesando)
        return;
    m_procesando = procesando;
    emit procesandoChanged();
}
