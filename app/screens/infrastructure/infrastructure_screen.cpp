/*
 * Feeds the infrastructure screen with pitch and material cards and sends registrations and stock
 * movements to the service. A load goes through _loadData to mostrar, which replaces the lists and
 * emits datosChanged, so the card getters are read again. Writes run as coroutines that set a busy
 * flag, await the service, signal success and then call reload, so new stock figures come from a
 * fresh load and not from local arithmetic. Each coroutine holds a QPointer to its own object and
 * checks it after awaiting, since the screen may be gone by then.
 */
#include "infrastructure_screen.h"

#include "qml/football_theme.h"
#include "services/api_errors.h"
#include "utils/json_codec.h"

#include <QPointer>
#include <algorithm>

namespace {

// A decimal integer as typed; 0 when it is not one.
qint64 enteroOCero(const QString& text) {
    // Text such as "12.5" gives 0 here, the same result as a typed "0", so a caller that must tell
    // them apart has to check with unidades first, as guardarRegistro does.
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok ? value : 0;
}

struct EstadoColores {
    QRgb fondo;
    QRgb borde;
    QRgb texto;
};

// The match is exact and case-sensitive: a state other than "Disponible" or "Ocupada", including
// an empty one, gets the orange set.
EstadoColores coloresDe(const QString& estado) {
    if (estado == "Disponible")
        return {FootballTheme::green50, FootballTheme::green200, FootballTheme::green700};
    if (estado == "Ocupada")
        return {FootballTheme::red50, FootballTheme::red200, FootballTheme::red700};
    return {FootballTheme::orange50, FootballTheme::orange200, FootballTheme::orange700};
}

} // namespace

InfrastructureScreenState::InfrastructureScreenState(QObject* parent) : QObject(parent) {}

// Only stores the user and notifies; it starts no load. The next reload or request body reads
// codEqu() from the new user.
void InfrastructureScreenState::setUser(const UserModel& user) {
    m_user = user;
    emit userChanged();
}

QVariantList InfrastructureScreenState::canchas() const {
    QVariantList cards;
    for (const CanchaModel& pitch : m_canchas) {
        const EstadoColores colores = coloresDe(pitch.estado);
        cards.append(QVariantMap{{"nombre", pitch.nombre},
                                 {"ubicacion", pitch.ubicacion},
                                 {"estado", pitch.estado},
                                 {"color", pitch.color()},
                                 {"estadoFondo", FootballTheme::hex(colores.fondo)},
                                 {"estadoBorde", FootballTheme::hex(colores.borde)},
                                 {"estadoTexto", FootballTheme::hex(colores.texto)},
                                 {"horarios", pitch.horarios}});
    }
    return cards;
}

// Cards keep the order of m_materiales because QML passes a card's position back as `indice` to
// confirmarIngreso, confirmarEgreso and verMovimientos. Sorting or filtering here alone would make
// those calls act on another material.
QVariantList InfrastructureScreenState::materiales() const {
    QVariantList cards;
    for (const MaterialModel& material : m_materiales) {
        // The level is capped at 1.0, so a ratio of 1.2 still reads as a full bar, while
        // stockActual and stockTotal keep their real values.
        cards.append(QVariantMap{{"nombre", material.nombre},
                                 {"stockActual", material.stockActual},
                                 {"stockTotal", material.stockTotal},
                                 {"color", material.color()},
                                 {"icono", Infrastructure::iconName(material.icono)},
                                 {"nivel", std::min(material.ratio(), 1.0)},
                                 {"nivelColor", material.levelColor()}});
    }
    return cards;
}

// The task is tied to this object through QCoro::connect; the empty callback is enough because
// _loadData reports its outcome through signals.
void InfrastructureScreenState::reload() {
    QCoro::connect(_loadData(), this, [] {});
}

// On failure the lists from the last successful load stay in place and just a snack bar is
// emitted. Both outcomes reach setCargando(false) at the end, except when the object was destroyed
// during the wait.
QCoro::Task<> InfrastructureScreenState::_loadData() {
    QPointer<InfrastructureScreenState> self(this);
    setCargando(true);
    try {
        const InfrastructureData data = co_await m_service.getInfrastructure(m_user.codEqu());
        if (!self)
            co_return;
        // The new data is in place before loadFinished is emitted, so a handler of that signal
        // already reads the fresh lists.
        mostrar(data);
        emit loadFinished();
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        emit snackBar(refusalOr(error, "Error: " + errorTextForUser(error)),
                      FootballTheme::hex(FootballTheme::errorRed), 0);
    }
    setCargando(false);
}

// One datosChanged covers the summary, both lists and the visibility flag, so it has to come after
// all four assignments. The flag is not set back to false here or on a failed load, so sections
// once shown stay visible.
void InfrastructureScreenState::mostrar(const InfrastructureData& data) {
    m_resumen = data.resumen;
    m_canchas = data.canchas;
    m_materiales = data.materiales;
    m_seccionesVisibles = true;
    emit datosChanged();
}

QVariantMap InfrastructureScreenState::cuerpoCancha(const QString& nombre, const QString& colorHex,
                                                    const QString& ubicacion, const QString& estado,
                                                    const QStringList& horarios) const {
    return InfrastructureService::canchaBody(m_user.codEqu(), nombre, colorHex, ubicacion, estado,
                                             horarios);
}

// Takes the amount as typed text and converts it without reporting an error; the check for a valid
// count belongs to guardarRegistro.
QVariantMap InfrastructureScreenState::cuerpoMaterial(const QString& nombre,
                                                      const QString& colorHex,
                                                      const QString& cantidad,
                                                      const QString& icono) const {
    return InfrastructureService::materialBody(m_user.codEqu(), nombre, colorHex,
                                               enteroOCero(cantidad), icono);
}

// Spaces around the number are accepted, so " 12 " gives 12. With `minimo` 1, "0" gives none,
// while with `minimo` 0 it gives 0.
std::optional<qint64> InfrastructureScreenState::unidades(const QString& text, qint64 minimo) {
    const QString trimmed = text.trimmed();
    // At most nine characters pass, which caps the value at 999999999 and keeps the conversion
    // below from overflowing. Leading zeros count too: "0000000012" has ten characters and is
    // refused.
    if (trimmed.isEmpty() || trimmed.size() > 9)
        return std::nullopt;
    // Comparing with '0' to '9' refuses signs, decimal points and inner spaces, and also digits of
    // other scripts, which QChar::isDigit would accept.
    for (const QChar c : trimmed)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    const qint64 value = trimmed.toLongLong();
    if (value < minimo)
        return std::nullopt;
    return value;
}

// `segundo` has two meanings: the location for "Cancha" and the typed amount for every other
// `tipo`. `estado` and `horarios` are used just for a pitch, `icono` just for a material.
void InfrastructureScreenState::guardarRegistro(const QString& tipo, const QString& nombre,
                                                const QString& segundo, const QString& colorHex,
                                                const QString& estado, const QStringList& horarios,
                                                const QString& icono) {
    if (nombre.isEmpty() || segundo.isEmpty()) {
        emit snackBar(QStringLiteral("Completa todos los campos principales"), QString(), 4000);
        return;
    }
    // "veinte" or "12.5" would be stored as no units at all.
    if (tipo != "Cancha" && !unidades(segundo, 0)) {
        emit snackBar(QStringLiteral("La cantidad debe ser un número entero, sin letras ni "
                                     "decimales."),
                      FootballTheme::hex(FootballTheme::errorRed), 0);
        return;
    }
    // The body is built before the coroutine starts, so it carries the user's codEqu() of this
    // moment even if the user changes while the request is under way.
    const QVariantMap cuerpo = tipo == "Cancha"
                                   ? cuerpoCancha(nombre, colorHex, segundo, estado, horarios)
                                   : cuerpoMaterial(nombre, colorHex, segundo, icono);
    QCoro::connect(_saveData(tipo, cuerpo), this, [](bool) {});
}

// The parameters are taken by value because the coroutine outlives the caller's arguments once it
// suspends; references could dangle after the first co_await.
QCoro::Task<bool> InfrastructureScreenState::_saveData(QString tipo, QVariantMap cuerpo) {
    QPointer<InfrastructureScreenState> self(this);
    setGuardando(true);
    bool saved = false;
    try {
        if (tipo == "Cancha")
            saved = co_await m_service.createCancha(cuerpo);
        else
            saved = co_await m_service.createMaterial(cuerpo);
        if (!self)
            co_return false;
        emit registroGuardado();
        emit snackBar(tipo + " guardado con éxito", FootballTheme::hex(FootballTheme::emerald), 0);
        // The reload runs on its own and is not awaited, so guardando drops back to false without
        // waiting for the new lists.
        reload();
    } catch (const std::exception& error) {
        if (!self)
            co_return false;
        emit snackBar(refusalOr(error, "Error al guardar: " + errorTextForUser(error)),
                      FootballTheme::hex(FootballTheme::errorRed), 0);
    }
    setGuardando(false);
    co_return saved;
}

void InfrastructureScreenState::confirmarIngreso(int indice, const QString& cantidad) {
    confirmarMovimiento(indice, cantidad, true);
}

void InfrastructureScreenState::confirmarEgreso(int indice, const QString& cantidad) {
    confirmarMovimiento(indice, cantidad, false);
}

// Shared path of entries and exits. A call is dropped silently while another movement is running
// or when the index is outside the current list; a bad count gets a snack bar instead.
void InfrastructureScreenState::confirmarMovimiento(int indice, const QString& cantidad,
                                                    bool entrada) {
    if (m_ingresando || indice < 0 || indice >= m_materiales.size())
        return;
    // The minimum is 1 because a movement of 0 units changes nothing, whereas registering a
    // material accepts an amount of 0.
    const std::optional<qint64> units = unidades(cantidad, 1);
    if (!units) {
        emit snackBar(QStringLiteral("Escribe una cantidad entera mayor que 0."),
                      FootballTheme::hex(FootballTheme::errorRed), 0);
        return;
    }
    // The index is turned into an id right away, since a reload may replace m_materiales and shift
    // positions while the request is pending.
    const qint64 id = m_materiales.at(indice).idMaterial;
    if (entrada)
        QCoro::connect(_registrarIngreso(id, *units), this, [](bool) {});
    else
        QCoro::connect(_registrarEgreso(id, *units), this, [](bool) {});
}

QCoro::Task<bool> InfrastructureScreenState::_registrarEgreso(qint64 idMaterial, qint64 cantidad) {
    co_return co_await _registrarMovimiento(idMaterial, cantidad, false);
}

QCoro::Task<bool> InfrastructureScreenState::_registrarIngreso(qint64 idMaterial, qint64 cantidad) {
    co_return co_await _registrarMovimiento(idMaterial, cantidad, true);
}

// A QCoro task starts running at the call, so ingresando is already true when confirmarMovimiento
// returns and a second tap is stopped there. The flag serves exits as well as entries.
QCoro::Task<bool> InfrastructureScreenState::_registrarMovimiento(qint64 idMaterial,
                                                                  qint64 cantidad, bool entrada) {
    QPointer<InfrastructureScreenState> self(this);
    setIngresando(true);
    bool stored = false;
    try {
        if (entrada)
            co_await m_service.ingresarStock(idMaterial, cantidad);
        else
            co_await m_service.egresarStock(idMaterial, cantidad);
        if (!self)
            co_return false;
        // Reached only when the service call did not throw, so the confirmation signals and the
        // reload never follow a failed request.
        stored = true;
        if (entrada) {
            emit ingresoConfirmado();
        } else {
            emit egresoConfirmado();
            emit snackBar(QStringLiteral("Egreso registrado"),
                          FootballTheme::hex(FootballTheme::emerald), 0);
        }
        reload();
    } catch (const std::exception& error) {
        if (!self)
            co_return false;
        emit snackBar(refusalOr(error, "Error al guardar: " + errorTextForUser(error)),
                      FootballTheme::hex(FootballTheme::errorRed), 0);
    }
    setIngresando(false);
    co_return stored;
}

void InfrastructureScreenState::verMovimientos(int indice) {
    if (indice < 0 || indice >= m_materiales.size())
        return;
    QCoro::connect(_cargarMovimientos(m_materiales.at(indice).idMaterial), this, [] {});
}

// Clears the previous list and notifies before the request, so the view does not show one
// material's movements under another. After an error `loaded` is still empty, and the code below
// publishes that empty list and ends the loading state.
QCoro::Task<> InfrastructureScreenState::_cargarMovimientos(qint64 idMaterial) {
    QPointer<InfrastructureScreenState> self(this);
    // Remembers which material was opened last. If 5 is opened and then 8, the answer for 5 finds
    // 8 here and is discarded, leaving the loading flag to the request for 8.
    m_movimientosDe = idMaterial;
    m_movimientos.clear();
    m_cargandoMovimientos = true;
    emit movimientosChanged();
    QVariantList loaded;
    try {
        loaded = co_await m_service.movimientos(idMaterial);
    } catch (const std::exception& error) {
        if (self)
            emit snackBar(refusalOr(error, "Error: " + errorTextForUser(error)),
                          FootballTheme::hex(FootballTheme::errorRed), 0);
    }
    // Another material opened meanwhile keeps its own list.
    if (!self || m_movimientosDe != idMaterial)
        co_return;
    m_movimientos = loaded;
    m_cargandoMovimientos = false;
    emit movimientosChanged();
}

// Notifies on real changes only. m_cargando starts as true, so the first load emits
// cargandoChanged just once, when it ends.
void InfrastructureScreenState::setCargando(bool cargando) {
    if (cargando == m_cargando)
        return;
    m_cargando = cargando;
    emit cargandoChanged();
}

void InfrastructureScreenState::setGuardando(bool guardando) {
    if (guardando == m_guardando)
        return;
    m_guardando = guardando;
    emit guardandoChanged();
}

void InfrastructureScreenState::setIngresando(bool ingresando) {
    if (ingresando == m_ingresando)
        return;
    m_ingresando = ingresando;
    emit ingresandoChanged();
}
