/*
 * Drives the live match panel: it polls the server, runs the clock and sends the recorder's
 * actions through the device's outbox. A server answer goes through applyAnswer(), which updates
 * the match, the events and the right to record, and has rebuildBitacora() derive the log and the
 * pitch. Actions are written to the outbox first and sent after wake(); the results come back
 * through onDelivered() and onRefused(), which refresh the pending list. ensureOutbox() has to run
 * before m_outbox or m_sender is used. The coroutines hold a QPointer, since the screen may be
 * gone when a request returns.
 */
#include "screens/live/juego_en_vivo_screen.h"

#include "models/lenient_fields.h"
#include "services/live/live_match_service.h"
#include "services/live/match_outbox.h"
#include "services/live/outbox_line.h"
#include "services/live/outbox_sender.h"
#include "services/live/previa_partido_service.h"
#include "utils/json_codec.h"

#include <QDebug>
#include <QPointer>

namespace {

// Entries are told apart by comparing their stored endpoint with these two strings, so enqueueing
// and the delivery handlers must use the same values.
const QString kEventEndpoint = LiveMatchService::eventEndpoint();
const QString kFinishEndpoint = LiveMatchService::finishEndpoint();
const QString kCoachRole = QStringLiteral("Formador");
const QString kFinished = QStringLiteral("FINALIZADO");
// How many polls may try to load the match's players before giving up.
constexpr int kPlayerLoadAttempts = 3;

using LenientFields::textOr;
// Names shown on the pitch: blank ones and the word "null" show the default.
constexpr auto kName = LenientFields::TextRule::FilledText;

} // namespace

// The timers are only configured here. open() starts the clock and the poll, and
// mostrarEventoDestacado() starts the 4 s hide timer.
JuegoEnVivoScreenState::JuegoEnVivoScreenState(QObject* parent) : QObject(parent) {
    m_clockTimer.setInterval(1000);
    m_pollTimer.setInterval(10000);
    m_hideTimer.setInterval(4000);
    m_hideTimer.setSingleShot(true);
    connect(&m_clockTimer, &QTimer::timeout, this, [this] { tick(); });
    connect(&m_pollTimer, &QTimer::timeout, this, [this] { _cargarDatosPartido(true); });
    connect(&m_hideTimer, &QTimer::timeout, this, &JuegoEnVivoScreenState::_ocultarEventoDestacado);
}

// Defined here and not in the header because the unique_ptr member needs the complete OutboxLine
// type to destroy it, and the header only forward-declares it.
JuegoEnVivoScreenState::~JuegoEnVivoScreenState() = default;

QString JuegoEnVivoScreenState::marcador() const {
    if (m_partido.isEmpty())
        return QStringLiteral("0 - 0");
    return Json::textForm(m_partido.value(QStringLiteral("marcadorLocal"))) +
           QStringLiteral(" - ") + Json::textForm(m_partido.value(QStringLiteral("marcadorVis")));
}

QString JuegoEnVivoScreenState::rival() const {
    return textOr(m_partido.value(QStringLiteral("nomRivalExt")), QStringLiteral("Rival Club"),
                  kName);
}

QString JuegoEnVivoScreenState::bannerPendientes() const {
    // A finish under way also brings up the banner, although refreshPendientes() keeps it out of
    // the number shown.
    if (!m_sinConexion || (m_pendientes.isEmpty() && !m_finalizando))
        return {};
    return QStringLiteral("Sin conexión: %1 eventos pendientes").arg(m_pendientes.size());
}

bool JuegoEnVivoScreenState::finalizado() const {
    return m_partido.value(QStringLiteral("estado_juego")).toString() == kFinished;
}

void JuegoEnVivoScreenState::setJugadores(const QVariantList& jugadores) {
    if (m_jugadores == jugadores)
        return;
    m_jugadores = jugadores;
    emit jugadoresChanged();
    rebuildBitacora();
}

void JuegoEnVivoScreenState::rebuildBitacora() {
    QVariantList rows;
    // The outbox lists entries in recording order, so they are walked backwards to put the newest
    // on top, above the stored events.
    for (auto it = m_pendientes.crbegin(); it != m_pendientes.crend(); ++it)
        rows.append(LiveMatchRules::logRow(it->toMap(), m_jugadores, true));
    for (const QVariant& event : m_eventos)
        rows.append(LiveMatchRules::logRow(event.toMap(), m_jugadores, false));
    // Only stored events move players on the pitch. A pending substitution shows in the log but
    // changes no place until the server returns it.
    QVariantList places = LiveMatchRules::lineup(m_jugadores, m_eventos);
    // Unchanged answers change nothing on screen: the list keeps its
    // delegates and the window is not redrawn.
    if (rows == m_bitacora && places == m_alineacion)
        return;
    m_bitacora = rows;
    m_alineacion = places;
    emit bitacoraChanged();
}

QCoro::Task<> JuegoEnVivoScreenState::cargarJugadores(qint64 codPar) {
    // The screen can be destroyed while the request is awaited. The pointer then becomes null, and
    // no member may be touched after the co_await without checking it.
    QPointer<JuegoEnVivoScreenState> self(this);
    m_cargandoJugadores = true;
    PreviaPartidoService service;
    try {
        const QVariantList players = co_await service.getJugadoresEnCancha(codPar);
        if (!self)
            co_return;
        m_jugadoresCargados = true;
        // A list handed over during the wait wins over the loaded one. The signal is still sent
        // then, or when the answer is empty, because jugadoresListos now depends on
        // m_jugadoresCargados.
        if (m_jugadores.isEmpty() && !players.isEmpty())
            setJugadores(players);
        else
            emit jugadoresChanged();
    } catch (const std::exception& error) {
        // The next polls try again, a few times: a refusal stays one.
        qDebug().noquote() << "Error cargando jugadores del partido: "
                           << QString::fromUtf8(error.what());
        if (self)
            ++m_intentosJugadores;
    }
    // Cleared after success and failure alike; otherwise applyAnswer() would take the load as
    // still running and never try again.
    if (self)
        m_cargandoJugadores = false;
}

qint64 JuegoEnVivoScreenState::codPar() const {
    return LiveMatchRules::codeOf(m_partido.value(QStringLiteral("codPar")));
}

void JuegoEnVivoScreenState::setLoading(bool loading) {
    if (m_loading != loading) {
        m_loading = loading;
        emit loadingChanged();
    }
}

void JuegoEnVivoScreenState::setPuedeRegistrar(bool allowed) {
    if (m_puedeRegistrar != allowed) {
        m_puedeRegistrar = allowed;
        emit puedeRegistrarChanged();
    }
}

// Picks the outbox on the first call and does nothing later, so the signals are connected once.
// m_outboxPath is read only at that moment and must be set before.
void JuegoEnVivoScreenState::ensureOutbox() {
    if (m_outbox)
        return;
    if (!m_outboxPath.isEmpty())
        m_ownLine = std::make_unique<OutboxLine>(m_outboxPath);
    // m_outbox and m_sender are borrowed from the line, which is either owned by this screen or
    // shared by the process. With this as context object, Qt drops the connections when the screen
    // goes, even if the shared line lives on.
    OutboxLine& line = m_ownLine ? *m_ownLine : OutboxLine::forPath(MatchOutbox::defaultPath());
    m_outbox = &line.outbox();
    m_sender = &line.sender();
    connect(m_sender, &OutboxSender::delivered, this,
            [this](const MatchOutbox::Entry& entry, const QVariantMap&) {
                onDelivered(entry.endpoint, entry.body);
            });
    connect(m_sender, &OutboxSender::refused, this,
            [this](const MatchOutbox::Entry& entry, const QString& message) {
                onRefused(entry.endpoint, entry.body, message);
            });
    connect(m_sender, &OutboxSender::retryIn, this, [this] {
        setSinConexion(true);
        refreshPendientes();
    });
}

// The banner text depends on this flag and is notified by pendientesChanged, so the signal is sent
// even when the pending list itself is the same.
void JuegoEnVivoScreenState::setSinConexion(bool lost) {
    if (m_sinConexion == lost)
        return;
    m_sinConexion = lost;
    emit pendientesChanged();
}

void JuegoEnVivoScreenState::open() {
    ensureOutbox();
    // What an earlier session left has waited already.
    setSinConexion(m_outbox->count() > 0);
    // The match is not known yet when it has to be loaded, so entries of a real match are left out
    // for now; applyAnswer() refreshes the list again once codPar() is known.
    refreshPendientes();
    // Whatever an earlier session left in the outbox goes out first.
    m_sender->wake();
    if (!m_loadOnOpen) {
        // The state was given: only the clock runs.
        m_clockTimer.start();
        return;
    }
    // The lambda captures nothing and takes the pointer as a parameter. A coroutine copies its
    // parameters into its frame, while captures would die with the temporary lambda at the first
    // suspension.
    [](QPointer<JuegoEnVivoScreenState> self) -> QCoro::Task<> {
        co_await self->_cargarDatosPartido(false);
        // A failed first load is swallowed inside the awaited call, so the clock starts then too
        // and counts locally from zero.
        if (self && !self->finalizado())
            self->m_clockTimer.start();
    }(this);
    m_pollTimer.start();
}

// Fetches the match and passes the answer to applyAnswer(). Only the first load shows the loading
// state; polls run silently. Before a match is known the category alone selects it, afterwards its
// code goes along too.
QCoro::Task<> JuegoEnVivoScreenState::_cargarDatosPartido(bool isPolling) {
    QPointer<JuegoEnVivoScreenState> self(this);
    if (!isPolling)
        setLoading(true);
    // Once known, the match is followed by its code, to its final whistle.
    const std::optional<qint64> followed = codPar() > 0 ? std::optional(codPar()) : std::nullopt;
    LiveMatchService service;
    try {
        const QVariant answer = co_await service.getPartidoEnVivo(m_codCategoria, followed);
        if (!self)
            co_return;
        applyAnswer(answer);
    } catch (const std::exception&) {
        // A failed request leaves the match, events and rights as they were, and the next poll
        // simply asks again.
        if (self)
            setLoading(false);
    }
}

// Takes over one answer. The order matters: the match is stored first because finalizado() and
// codPar() read it, and unseen events are looked for before m_highestSeen is raised.
void JuegoEnVivoScreenState::applyAnswer(const QVariant& answer) {
    setLoading(false);
    const QVariantMap map = answer.toMap();
    const QVariant partido = map.value(QStringLiteral("partido"));
    const bool ok = LenientFields::okIsTrue(map);
    const bool coach = m_user.nomRol() == kCoachRole;
    std::optional<QVariantMap> nuevo;
    // An answer without a match object goes to the else branch, which keeps the previous m_partido
    // and only settles who may record.
    if (ok && partido.typeId() == QMetaType::QVariantMap) {
        const QVariantMap before = m_partido;
        m_partido = partido.toMap();
        // The events are compared on their own below.
        QVariantMap withoutEvents = m_partido;
        withoutEvents.remove(QStringLiteral("eventos"));
        QVariantMap beforeWithoutEvents = before;
        beforeWithoutEvents.remove(QStringLiteral("eventos"));
        // With the events left out, a new event alone does not announce a changed match. It also
        // makes the finish below run once, when the finished state first arrives, including on a
        // first load.
        const bool changed = withoutEvents != beforeWithoutEvents;
        if (changed && finalizado()) {
            // The whistle: the clock stops at the match's last minute.
            m_pollTimer.stop();
            m_clockTimer.stop();
            // The end time is parsed like a kick-off and then used as "now". A start at 18:00:00
            // and an end at 19:32:10 leave the clock at 92:10. If either time is unreadable, the
            // clock keeps its last value.
            if (const auto end = LiveMatchRules::kickOff(
                    m_partido.value(QStringLiteral("hora_fin_real")).toString())) {
                if (const auto last = LiveMatchRules::clockAt(
                        m_partido.value(QStringLiteral("hora_inicio_real")).toString(), *end))
                    m_clock = *last;
            }
            emit clockChanged();
        }
        if (changed)
            emit partidoChanged();
        // What an earlier session left waiting counts once the match is known.
        refreshPendientes();
        const qint64 cronista =
            LiveMatchRules::codeOf(m_partido.value(QStringLiteral("codUsuCronista")));
        // A coach or the match's own chronicler may record, and nobody may once the match is
        // finished.
        setPuedeRegistrar(!finalizado() && (coach || cronista == m_user.codUsu()));
        // Each poll passes here, so this is also the retry. It stops once players are there, a
        // load has succeeded, even with none, or three attempts have failed.
        if (m_jugadores.isEmpty() && !m_cargandoJugadores && !m_jugadoresCargados &&
            m_intentosJugadores < kPlayerLoadAttempts && codPar() > 0)
            cargarJugadores(codPar());
        const QVariant eventos = m_partido.value(QStringLiteral("eventos"));
        if (eventos.typeId() != QMetaType::QVariantList) {
            m_firstLoadDone = true;
            return;
        }
        const QVariantList list = eventos.toList();
        // Events of the first load are history and are not highlighted. This has to come before
        // the loop below, which raises m_highestSeen to the largest id in the list and would leave
        // nothing unseen.
        if (m_firstLoadDone)
            nuevo = LiveMatchRules::newestUnseen(list, m_highestSeen);
        bool titulares = false;
        for (const QVariant& event : list) {
            const QVariantMap row = event.toMap();
            m_highestSeen = std::max(m_highestSeen, LiveMatchRules::eventId(row));
            titulares = titulares || row.value(QStringLiteral("tipo")).toString() == u"TITULAR";
        }
        if (list != m_eventos) {
            m_eventos = list;
            emit eventosChanged();
            rebuildBitacora();
        }
        // A stored TITULAR event locks the button even if another device registered the starters.
        // Nothing in this class unlocks it again.
        if (titulares && !m_titularesBloqueados) {
            m_titularesBloqueados = true;
            emit titularesChanged();
        }
        m_firstLoadDone = true;
    } else {
        // Without a match the chronicler is known only from the opener. The null checks keep a
        // missing value, which codeOf() would turn into 0, from equalling a user code of 0.
        const bool cronista = !Json::isNull(m_codUsuCronista) && m_codUsuCronista.isValid() &&
                              LiveMatchRules::codeOf(m_codUsuCronista) == m_user.codUsu();
        setPuedeRegistrar(coach || cronista);
        m_firstLoadDone = true;
    }
    if (nuevo)
        mostrarEventoDestacado(*nuevo);
}

void JuegoEnVivoScreenState::tick(const QDateTime& now) {
    if (finalizado())
        return;
    m_blink = !m_blink;
    emit blinkChanged();
    const QVariant start = m_partido.value(QStringLiteral("hora_inicio_real"));
    std::optional<LiveMatchRules::Clock> fromKickOff;
    // Computing from the kick-off at each tick means late or missed ticks do not add up. Only
    // without a readable start is one second added to the last value.
    if (!m_partido.isEmpty() && !Json::isNull(start) && start.isValid())
        fromKickOff = LiveMatchRules::clockAt(start.toString(), now);
    m_clock = fromKickOff ? *fromKickOff : LiveMatchRules::advanced(m_clock);
    emit clockChanged();
}

QString JuegoEnVivoScreenState::nameOf(qint64 code) const {
    for (const QVariant& player : m_jugadores) {
        const QVariantMap map = player.toMap();
        // Code 0 stands for the rival, so it must not match a player whose own code is missing and
        // also reads as 0.
        if (code != 0 && LiveMatchRules::codeOf(map.value(QStringLiteral("codUsu"))) == code)
            return textOr(map.value(QStringLiteral("nomUsu")), QStringLiteral("Jugador"), kName);
    }
    return QStringLiteral("Equipo Rival");
}

QVariantList JuegoEnVivoScreenState::opcionesJugadores() const {
    QVariantList options;
    for (const QVariant& player : m_jugadores) {
        const QVariantMap map = player.toMap();
        options.append(QVariantMap{
            {QStringLiteral("code"), LiveMatchRules::codeOf(map.value(QStringLiteral("codUsu")))},
            {QStringLiteral("name"),
             textOr(map.value(QStringLiteral("nomUsu")), QStringLiteral("Jugador"), kName)}});
    }
    // nameOf() finds no player for code 0 and answers with this same name, so choosing this option
    // publishes the event under "Equipo Rival".
    options.append(QVariantMap{{QStringLiteral("code"), 0},
                               {QStringLiteral("name"), QStringLiteral("Equipo Rival")}});
    return options;
}

// The entry is stored before the sender is woken, and the pending list is refreshed in between so
// that the log shows it at once.
void JuegoEnVivoScreenState::enqueue(const QString& endpoint, const QVariantMap& body) {
    ensureOutbox();
    const auto entry = m_outbox->enqueue(endpoint, body, m_user.codUsu());
    Q_UNUSED(entry);
    refreshPendientes();
    m_sender->wake();
}

void JuegoEnVivoScreenState::_registrarTitulares() {
    if (m_jugadores.isEmpty() || m_titularesBloqueados)
        return;
    // Without a single usable player code there is nothing to send, and returning before the lock
    // leaves the button available.
    const auto bodies = LiveMatchRules::starterBodies(m_jugadores, codPar());
    if (bodies.isEmpty())
        return;
    // The button is off from here: the starters are registered once.
    m_titularesBloqueados = true;
    // Set before anything is queued, because onDelivered() counts it down once per confirmed
    // starter and reports the eleven when it reaches 0.
    m_titularesPorConfirmar = int(bodies.size());
    emit titularesChanged();
    for (const auto& body : bodies)
        enqueue(kEventEndpoint, body);
}

void JuegoEnVivoScreenState::publicarEvento(const QString& kind, qint64 mainCode, qint64 offCode,
                                            qint64 onCode, const QString& penaltyResult) {
    // The minute is the one shown when the user pressed, whenever it is sent.
    const qint64 minuto = m_clock.minuto;
    const auto publication =
        LiveMatchRules::publication(kind, {mainCode, nameOf(mainCode)}, {offCode, nameOf(offCode)},
                                    {onCode, nameOf(onCode)}, penaltyResult, codPar(), minuto);
    QString lastId;
    // The bodies are queued directly, not through enqueue(), because the client id is needed. Only
    // the last one is kept: for a CAMBIO that is the INGRESO, so two requests give one message.
    for (const auto& body : publication.bodies) {
        ensureOutbox();
        lastId = m_outbox->enqueue(kEventEndpoint, body, m_user.codUsu()).idCliente;
    }
    // Stored before wake(), so the id is already known when the delivery is reported.
    m_notifyOnDelivery.insert(lastId);
    refreshPendientes();
    m_sender->wake();
}

void JuegoEnVivoScreenState::finalizar() {
    // Ignores further presses until the finish is delivered or refused; both handlers clear the
    // flag.
    if (m_finalizando)
        return;
    m_finalizando = true;
    emit finalizandoChanged();
    ensureOutbox();
    // Only what waits before the finish is worth a word; the finish itself
    // is being sent.
    const bool pendiente = m_outbox->count() > 0;
    enqueue(kFinishEndpoint, {{QStringLiteral("codPar"), codPar()}});
    if (pendiente)
        emit snack(QStringLiteral("Enviando eventos pendientes antes del final..."),
                   QStringLiteral("info"));
}

// Rebuilds the list of waiting events from the outbox. The outbox can hold the finish and other
// matches' entries, so both are filtered out. The log is rebuilt only if the result differs.
void JuegoEnVivoScreenState::refreshPendientes() {
    QVariantList pending;
    if (m_outbox) {
        for (const auto& entry : m_outbox->entries()) {
            if (entry.endpoint != kEventEndpoint)
                continue;
            if (LiveMatchRules::codeOf(entry.body.value(QStringLiteral("codPar"))) != codPar())
                continue;
            pending.append(entry.body);
        }
    }
    if (pending != m_pendientes) {
        m_pendientes = pending;
        emit pendientesChanged();
        rebuildBitacora();
    }
}

void JuegoEnVivoScreenState::onDelivered(const QString& endpoint, const QVariantMap& body) {
    // A delivery proves that the server was reached, so the banner goes even if more entries still
    // wait.
    setSinConexion(false);
    refreshPendientes();
    if (endpoint == kFinishEndpoint) {
        m_finalizando = false;
        emit finalizandoChanged();
        // The server told the families when it stored the whistle.
        m_pollTimer.stop();
        m_clockTimer.stop();
        emit closeWith(QStringLiteral("Partido finalizado oficialmente 🏆"));
        return;
    }
    if (body.value(QStringLiteral("tipo")).toString() == u"TITULAR") {
        // The counter is 0 for starters left by an earlier session, so those are confirmed without
        // a message. With eleven queued, the first ten deliveries only count down and the eleventh
        // reloads and reports.
        if (m_titularesPorConfirmar > 0 && --m_titularesPorConfirmar == 0) {
            _cargarDatosPartido(true);
            emit snack(QStringLiteral("XI Inicial registrado. ¡Rueda el balón! ⚽"),
                       QStringLiteral("success"));
        }
        return;
    }
    const QString id = body.value(QStringLiteral("idCliente")).toString();
    if (!m_notifyOnDelivery.contains(id))
        return; // the first half of a substitution
    // The server made the families' notice with the event.
    m_notifyOnDelivery.remove(id);
    // Reloading at once brings the stored event into the log, where its pending row has just gone,
    // without waiting for the next poll.
    _cargarDatosPartido(true);
    emit snack(QStringLiteral("Evento publicado oficialmente 📡"), QStringLiteral("success"));
}

void JuegoEnVivoScreenState::onRefused(const QString& endpoint, const QVariantMap& body,
                                       const QString& message) {
    // A refusal is an answer too, so the connection counts as working.
    setSinConexion(false);
    refreshPendientes();
    if (endpoint == kFinishEndpoint) {
        // Releases the guard in finalizar(), so the user can try to finish again.
        m_finalizando = false;
        emit finalizandoChanged();
    } else if (body.value(QStringLiteral("tipo")).toString() == u"TITULAR") {
        // Refused starters (already registered, or not called up) are not
        // sent again by this screen.
        m_titularesPorConfirmar = std::max(0, m_titularesPorConfirmar - 1);
    }
    // Forgets the id, since no delivery will follow for it. Removing an id that is not in the set
    // does nothing.
    m_notifyOnDelivery.remove(body.value(QStringLiteral("idCliente")).toString());
    emit snack(QStringLiteral("No se registró: ") + message, QStringLiteral("error"));
}

void JuegoEnVivoScreenState::mostrarEventoDestacado(const QVariantMap& event) {
    // Restarting the timer gives an event that replaces another its own full 4 s, not the rest of
    // the previous one's time.
    m_hideTimer.stop();
    m_destacado = event;
    emit destacadoChanged();
    m_hideTimer.start();
}

void JuegoEnVivoScreenState::_ocultarEventoDestacado() {
    m_hideTimer.stop();
    // Hiding can be asked for from QML and by the timer; with nothing shown, no signal is sent.
    if (m_destacado.isEmpty())
        return;
    m_destacado.clear();
    emit destacadoChanged();
}

void JuegoEnVivoScreenState::setOutboxPace(std::chrono::milliseconds firstPause,
                                           std::chrono::milliseconds longestPause,
                                           std::chrono::milliseconds requestTimeout) {
    // Creates the outbox if needed, which fixes its path. On the shared line the new pace applies
    // to the process's sender, not just to this screen.
    ensureOutbox();
    m_sender->setBackoff(firstPause, longestPause);
    m_sender->setRequestTimeout(requestTimeout);
}
