/*
 * Holds the state behind the club's finance screen and turns server answers into what the QML
 * shows. Requests run as coroutines on FinanceService; the aplicar methods store the rows much as
 * they arrived, and the getters build display maps and money texts from them each time they are
 * read. One change signal covers the balance, totals, movements and duplicates, so those fields
 * are set before it is emitted. The user must be set before abrir, because each request reads the
 * club's code from it. After an await, a coroutine checks a QPointer to the screen before touching
 * members, since the screen may be gone by then.
 */
#include "finanzas_equipo_screen.h"

#include "models/lenient_fields.h"
#include "qml/football_theme.h"
#include "services/finance_service.h"
#include "utils/json_codec.h"
#include "utils/money_format.h"

#include <QDebug>
#include <QPointer>
#include <QUrl>
#include <utility>

namespace {

// An answer's body as a map; an empty map when it is not a JSON object.
QVariantMap objectOf(const QByteArray& body) {
    try {
        return LenientFields::decodeObject(body);
    } catch (const std::exception&) {
        return {};
    }
}

// A missing "data" key gives an empty list, so callers can loop over the result without a check.
QVariantList listOf(const QVariantMap& answer) {
    return answer.value(QStringLiteral("data")).toList();
}

// The fallback covers a missing key and a JSON null, not an empty string: a concepto of "" stays
// "" and does not become "Sin concepto".
QString orDefault(const QVariantMap& map, const char* key, const QString& fallback) {
    const QVariant value = map.value(QString::fromLatin1(key));
    return value.isNull() || !value.isValid() ? fallback : value.toString();
}

} // namespace

FinanzasEquipoScreenState::FinanzasEquipoScreenState(QObject* parent) : QObject(parent) {
    // This sets the interval without starting the timer; abrir starts it, so a screen that is
    // built but not opened sends no requests.
    m_refresh.setInterval(kRefreshMs);
    connect(&m_refresh, &QTimer::timeout, this,
            [this] { QCoro::connect(_actualizarEnCaliente(), this, [] {}); });
}

// Changing the user loads nothing by itself. The figures of the previous user stay until the next
// reload or refresh.
void FinanzasEquipoScreenState::setUser(const UserModel& user) {
    m_user = user;
    emit userChanged();
}

QString FinanzasEquipoScreenState::balanceTexto() const {
    return Money::format(m_balance);
}
QString FinanzasEquipoScreenState::ingresosTexto() const {
    return Money::format(m_ingresos);
}
QString FinanzasEquipoScreenState::gastosTexto() const {
    return Money::format(m_gastos);
}

// The sign comes from tipo, not from the amount: "ingreso" gets "+", and any other value, a
// missing one included, gets "-". _calcularResumenReciente splits the totals by the same test, so
// the two must change together. The full movements screen builds its rows with this function too.
QVariantMap movimientoMostrado(const QVariantMap& movement) {
    const bool ingreso = movement.value(QStringLiteral("tipo")).toString() == "ingreso";
    const double monto = Money::parse(movement.value(QStringLiteral("monto")));
    return QVariantMap{{"ingreso", ingreso},
                       {"concepto", orDefault(movement, "concepto", QStringLiteral("Sin concepto"))},
                       {"fecha", orDefault(movement, "fecha", QString())},
                       {"montoTexto", QString(ingreso ? "+" : "-") + Money::format(monto)}};
}

QVariantList FinanzasEquipoScreenState::movimientos() const {
    QVariantList shown;
    for (const QVariant& row : m_movimientos)
        shown.append(movimientoMostrado(row.toMap()));
    return shown;
}

// Built like the movement rows but without a sign, because these amounts are kept apart from
// income and expense.
QVariantList FinanzasEquipoScreenState::duplicados() const {
    QVariantList shown;
    for (const QVariant& row : m_duplicados) {
        const QVariantMap duplicate = row.toMap();
        shown.append(QVariantMap{
            {"nombre", orDefault(duplicate, "nomUsu", QString())},
            {"concepto", orDefault(duplicate, "concepto", QStringLiteral("Sin concepto"))},
            {"fecha", orDefault(duplicate, "fecha", QString())},
            {"montoTexto", Money::format(Money::parse(duplicate.value(QStringLiteral("monto"))))}});
    }
    return shown;
}

// Summed from the raw rows at each read, so it cannot drift from the list that duplicados shows.
QString FinanzasEquipoScreenState::duplicadosTotalTexto() const {
    double total = 0;
    for (const QVariant& row : m_duplicados)
        total += Money::parse(row.toMap().value(QStringLiteral("monto")));
    return Money::format(total);
}

// There is one entry per row of m_jugadores, in the same order, because registrarCobro takes the
// position chosen here as an index into that list. Skipping or sorting entries would charge a
// different player.
QStringList FinanzasEquipoScreenState::opcionesJugadores() const {
    QStringList options;
    for (const QVariant& row : m_jugadores) {
        const QVariantMap player = row.toMap();
        options.append(player.value(QStringLiteral("nomUsu")).toString() +
                       " (Doc: " + player.value(QStringLiteral("docUsu")).toString() + ")");
    }
    return options;
}

// Calling this again loads again and restarts the 30-second count, since QTimer::start restarts a
// running timer.
void FinanzasEquipoScreenState::abrir() {
    reload();
    m_refresh.start();
}

void FinanzasEquipoScreenState::reload() {
    QCoro::connect(_cargarDatosIniciales(), this, [] {});
}

QCoro::Task<> FinanzasEquipoScreenState::_cargarDatosIniciales() {
    QPointer<FinanzasEquipoScreenState> self(this);
    setCargando(true);
    // Both loads run at once; each applies its own answer.
    auto finanzas = _fetchFinanzas();
    auto jugadores = _fetchJugadoresEquipo();
    // QCoro tasks start when they are called, so both requests are already on their way and these
    // awaits just wait for the two to end. Each fetch catches its own standard exceptions, so a
    // failed one still lets the loading flag be cleared below.
    co_await std::move(finanzas);
    co_await std::move(jugadores);
    if (self)
        setCargando(false);
}

QCoro::Task<> FinanzasEquipoScreenState::_fetchFinanzas() {
    QPointer<FinanzasEquipoScreenState> self(this);
    try {
        const DirectAnswer answer = co_await FinanceService::getFinanzas(m_user.codEqu());
        // Any other status leaves the figures as they were. The pointer is tested first, because
        // the screen may have been destroyed during the await.
        if (self && answer.status == 200)
            aplicarFinanzas(answer.body);
    } catch (const std::exception& error) {
        qDebug().noquote() << "Error obteniendo finanzas: " + QString::fromUtf8(error.what());
    }
}

QCoro::Task<> FinanzasEquipoScreenState::_fetchJugadoresEquipo() {
    QPointer<FinanzasEquipoScreenState> self(this);
    try {
        const DirectAnswer answer = co_await FinanceService::getJugadoresFinanzas(m_user.codEqu());
        if (self && answer.status == 200)
            aplicarJugadores(answer.body);
    } catch (const std::exception& error) {
        qDebug().noquote() << "Error obteniendo jugadores: " + QString::fromUtf8(error.what());
    }
}

// Runs on each timer tick and after an accepted charge. It leaves the loading flag alone, and
// passing soloExito as true means an "empty" answer does not wipe the figures on screen.
QCoro::Task<> FinanzasEquipoScreenState::_actualizarEnCaliente() {
    QPointer<FinanzasEquipoScreenState> self(this);
    try {
        const DirectAnswer answer = co_await FinanceService::getFinanzas(m_user.codEqu());
        if (self && answer.status == 200)
            aplicarFinanzas(answer.body, true);
    } catch (const std::exception&) {
        // The live refresh keeps what is shown, silently.
    }
}

// "success" replaces everything, "empty" clears the balance and movements unless soloExito is set,
// and any other status changes nothing. A body that cannot be decoded arrives here as an empty
// map.
void FinanzasEquipoScreenState::aplicarFinanzas(const QByteArray& body, bool soloExito) {
    const QVariantMap answer = objectOf(body);
    // Duplicate payments to refund come with the desk's answer, empty or not.
    const QVariantList duplicados = answer.value(QStringLiteral("duplicados")).toList();
    if (LenientFields::statusIs(answer, "success")) {
        m_duplicados = duplicados;
        m_balance = Money::parse(answer.value(QStringLiteral("balance")));
        m_movimientos = listOf(answer);
        // This must follow the assignment of m_movimientos, which it sums, and of the balance and
        // duplicates, because it also emits finanzasChanged.
        _calcularResumenReciente();
        // A server that lists only its latest movements sends the totals of
        // the whole ledger as well; they replace the sums of the listed ones.
        if (answer.contains(QStringLiteral("ingresos")) &&
            answer.contains(QStringLiteral("gastos"))) {
            // For example, if the listed movements add up to 80000 of income and the answer says
            // ingresos is 500000, m_ingresos goes from 80000 to 500000. Both keys must be present,
            // so a sum is not mixed with a ledger total. The signal goes out again because the one
            // from the summary carried the sums.
            m_ingresos = Money::parse(answer.value(QStringLiteral("ingresos")));
            m_gastos = Money::parse(answer.value(QStringLiteral("gastos")));
            emit finanzasChanged();
        }
    } else if (!soloExito && LenientFields::statusIs(answer, "empty")) {
        m_balance = 0;
        m_movimientos.clear();
        m_duplicados = duplicados;
        _calcularResumenReciente();
    }
}

// A status other than "success" or "empty" keeps the players already loaded, so the drop-down is
// not emptied by a failed answer.
void FinanzasEquipoScreenState::aplicarJugadores(const QByteArray& body) {
    const QVariantMap answer = objectOf(body);
    if (LenientFields::statusIs(answer, "success")) {
        m_jugadores = listOf(answer);
        emit jugadoresChanged();
    } else if (LenientFields::statusIs(answer, "empty")) {
        m_jugadores.clear();
        emit jugadoresChanged();
    }
}

// Whatever is not "ingreso" counts as expense. Rows of ingreso 100, egreso 30 and one of 20
// without tipo give m_ingresos 100 and m_gastos 50. The balance is not derived here; it comes from
// the server.
void FinanzasEquipoScreenState::_calcularResumenReciente() {
    m_ingresos = 0;
    m_gastos = 0;
    for (const QVariant& row : std::as_const(m_movimientos)) {
        const QVariantMap movement = row.toMap();
        const double monto = Money::parse(movement.value(QStringLiteral("monto")));
        if (movement.value(QStringLiteral("tipo")).toString() == "ingreso")
            m_ingresos += monto;
        else
            m_gastos += monto;
    }
    emit finanzasChanged();
}

QString FinanzasEquipoScreenState::validarCobro(int jugador, const QString& concepto,
                                                const QString& monto) const {
    // An index of -1, which a drop-down gives when nothing is chosen, is refused here, as is one
    // past the end of a list that has since become shorter.
    if (jugador < 0 || jugador >= m_jugadores.size())
        return QStringLiteral("Selecciona un jugador.");
    if (concepto.trimmed().isEmpty())
        return QStringLiteral("Ingresa un concepto.");
    return Money::parseWholeAmount(monto).message;
}

// Uses the same parser as validarCobro, so the preview and the final check agree. A blank field is
// not valid but carries no text, so no complaint appears before anything is typed.
QVariantMap FinanzasEquipoScreenState::montoACobrar(const QString& monto) const {
    if (monto.trimmed().isEmpty())
        return {{"valido", false}, {"texto", QString()}};
    const Money::WholeAmount amount = Money::parseWholeAmount(monto);
    return {{"valido", amount.ok},
            {"texto", amount.ok ? "Se cobrará " + Money::format(static_cast<double>(amount.amount))
                                : amount.message}};
}

// Checks again before sending and returns without a signal when the input is refused; the caller
// gets the reason from validarCobro. That check also guarantees the index that at() needs below.
void FinanzasEquipoScreenState::registrarCobro(int jugador, const QString& concepto,
                                               const QString& monto) {
    if (!validarCobro(jugador, concepto, monto).isEmpty())
        return;
    const QString docUsu =
        m_jugadores.at(jugador).toMap().value(QStringLiteral("docUsu")).toString();
    // Stored before the coroutine is called, since it starts running at once. It keeps the text as
    // typed, untrimmed, so a refused charge can put the same values back in the sheet.
    m_cobroEscrito = {{"jugador", jugador}, {"concepto", concepto}, {"monto", monto}};
    QCoro::connect(
        _crearObligacion(docUsu, concepto.trimmed(), Money::parseWholeAmount(monto).amount), this,
        [] {});
}

// The strings are taken by value because the coroutine outlives the call that started it;
// references to the caller's strings would dangle after the first suspension.
QCoro::Task<> FinanzasEquipoScreenState::_crearObligacion(QString docUsu, QString concepto,
                                                          qint64 monto) {
    QPointer<FinanzasEquipoScreenState> self(this);
    setProcesando(true);
    const FinanceService::Outcome outcome =
        co_await FinanceService::crearObligacion(m_user.codEqu(), docUsu, concepto, monto);
    if (!self)
        co_return;
    setProcesando(false);
    emit snackBar(outcome.message, outcome.ok ? FootballTheme::hex(FootballTheme::emerald)
                                              : FootballTheme::hex(FootballTheme::redAccent));
    // Taking the values out also empties the member, so they cannot be reported for a later
    // charge. They are empty when this coroutine was started without registrarCobro, and then no
    // cobroRechazado is emitted.
    const QVariantMap escrito = std::exchange(m_cobroEscrito, {});
    // A new charge shows at once in the players' accounts and the desk.
    if (outcome.ok)
        QCoro::connect(_actualizarEnCaliente(), this, [] {});
    else if (!escrito.isEmpty())
        emit cobroRechazado(escrito);
}

// Keys made up of spaces count as missing. An empty result means the keys may be sent.
QString FinanzasEquipoScreenState::validarCredenciales(const QString& publicKey,
                                                       const QString& eventSecret,
                                                       const QString& integritySecret) const {
    if (publicKey.trimmed().isEmpty() || eventSecret.trimmed().isEmpty() ||
        integritySecret.trimmed().isEmpty())
        return QStringLiteral("Las tres llaves de Wompi son obligatorias.");
    return {};
}

void FinanzasEquipoScreenState::guardarCredenciales(const QString& publicKey,
                                                    const QString& eventSecret,
                                                    const QString& integritySecret) {
    if (!validarCredenciales(publicKey, eventSecret, integritySecret).isEmpty())
        return;
    QCoro::connect(
        _guardarCredenciales(publicKey.trimmed(), eventSecret.trimmed(), integritySecret.trimmed()),
        this, [] {});
}

// The by-value copies survive the await and are handed back in credencialesRechazadas if the save
// fails. Unlike a refused charge, they come back trimmed, because guardarCredenciales trims before
// calling.
QCoro::Task<> FinanzasEquipoScreenState::_guardarCredenciales(QString publicKey,
                                                              QString eventSecret,
                                                              QString integritySecret) {
    QPointer<FinanzasEquipoScreenState> self(this);
    setProcesando(true);
    const FinanceService::Outcome outcome = co_await FinanceService::guardarCredencialesWompi(
        m_user.codEqu(), publicKey, eventSecret, integritySecret);
    if (!self)
        co_return;
    setProcesando(false);
    emit snackBar(outcome.message, outcome.ok ? FootballTheme::hex(FootballTheme::emerald)
                                              : FootballTheme::hex(FootballTheme::redAccent));
    if (!outcome.ok)
        emit credencialesRechazadas(publicKey, eventSecret, integritySecret);
}

void FinanzasEquipoScreenState::abrirCuentas() {
    QCoro::connect(_fetchCuentas(), this, [] {});
}

QCoro::Task<> FinanzasEquipoScreenState::_fetchCuentas() {
    QPointer<FinanzasEquipoScreenState> self(this);
    // Switches the sheet to "cargando" and drops the previous list before the request, so old
    // accounts are not shown while new ones load.
    setCuentas(QStringLiteral("cargando"), {}, false);
    try {
        const DirectAnswer answer = co_await FinanceService::getEstadoJugadores(m_user.codEqu());
        if (self)
            aplicarCuentas(answer.status, answer.body);
    } catch (const std::exception&) {
        // Status 0 stands for a request that threw; it takes the same branch as any status other
        // than 200 and shows the connection message.
        if (self)
            aplicarCuentas(0, {});
    }
}

// The checks run from the outside in: the HTTP status, then whether the body is a JSON object,
// then the status inside it, then the rows. Every path ends in one setCuentas call, so the sheet
// always leaves "cargando".
void FinanzasEquipoScreenState::aplicarCuentas(int status, const QByteArray& body) {
    if (status != 200) {
        setCuentas(QStringLiteral("mensaje"), QStringLiteral("Error al conectar con el servidor."),
                   false);
        return;
    }
    // A body that does not parse becomes an invalid QVariant, which then fails the map test
    // together with valid JSON that is not an object. objectOf would not do here: its empty map
    // would look like an answer without rows.
    const QVariant decoded = [&] {
        try {
            return Json::decode(body);
        } catch (const std::exception&) {
            return QVariant();
        }
    }();
    if (decoded.typeId() != QMetaType::QVariantMap) {
        setCuentas(QStringLiteral("mensaje"),
                   QStringLiteral("El servidor devolvió un error interno.\nRevisa la consulta "
                                  "SQL en PHP."),
                   true);
        return;
    }
    const QVariantMap answer = decoded.toMap();
    if (LenientFields::statusIs(answer, "error")) {
        setCuentas(QStringLiteral("mensaje"),
                   "Error BD:\n" + answer.value(QStringLiteral("message")).toString(), true);
        return;
    }
    const QVariantList rows = listOf(answer);
    // An answer without rows counts as empty whatever its status says, so "lista" is not shown
    // with nothing in it.
    if (LenientFields::statusIs(answer, "empty") || rows.isEmpty()) {
        setCuentas(QStringLiteral("mensaje"),
                   QStringLiteral("Aún no hay obligaciones registradas."), false);
        return;
    }
    QVariantList cuentas;
    for (const QVariant& row : rows) {
        const QVariantMap account = row.toMap();
        const QString nombre = orDefault(account, "nomUsu", QStringLiteral("Desconocido"));
        const double pendiente = Money::parse(account.value(QStringLiteral("total_pendiente")));
        const double pagado = Money::parse(account.value(QStringLiteral("total_pagado")));
        // A player is up to date when nothing is pending, whatever was paid: pendiente 20000 with
        // pagado 30000 gives alDia false, while pendiente 0 gives true. A null or missing name
        // shows as "Desconocido" with the initial "D"; an empty name is kept and has no initial.
        cuentas.append(
            QVariantMap{{"inicial", nombre.isEmpty() ? QString() : nombre.left(1).toUpper()},
                        {"nombre", nombre},
                        {"documento", "Doc: " + account.value(QStringLiteral("docUsu")).toString()},
                        {"alDia", pendiente <= 0},
                        {"debeTexto", "Debe: " + Money::format(pendiente)},
                        {"abonadoTexto", "Abonado: " + Money::format(pagado)}});
    }
    setCuentas(QStringLiteral("lista"), {}, false, std::move(cuentas));
}

// All four fields change before the single signal, so the QML does not read a new state with an
// old message. Leaving out the last argument clears the list, which the states other than "lista"
// rely on.
void FinanzasEquipoScreenState::setCuentas(const QString& estado, const QString& mensaje,
                                           bool error, QVariantList cuentas) {
    m_cuentasEstado = estado;
    m_cuentasMensaje = mensaje;
    m_cuentasMensajeError = error;
    m_cuentas = std::move(cuentas);
    emit cuentasChanged();
}

// Signals real changes only. The flag starts as true, so the first load's setCargando(true) emits
// nothing.
void FinanzasEquipoScreenState::setCargando(bool cargando) {
    if (cargando == m_cargando)
        return;
    m_cargando = cargando;
    emit cargandoChanged();
}

void FinanzasEquipoScreenState::setProcesando(bool procesando) {
    if (procesando == m_procesando)
        return;
    m_procesando = procesando;
    emit procesandoChanged();
}
