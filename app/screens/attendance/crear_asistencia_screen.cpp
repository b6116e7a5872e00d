/*
 * Takes the attendance of one team category for the current day. Loading fetches the players, then
 * the marks already saved for that day, and ponerJugadores() merges both into m_jugadores,
 * m_estados and m_excusas, the last two keyed by codUsu. The coach's changes go through
 * cambiarEstado(), and guardar() turns the marks into lines, sends them in one request, opens a
 * WhatsApp message for each newly absent player whose guardian can be reached, and asks to close.
 * A save is refused while the saved marks could not be read, and each coroutine checks after its
 * awaits that the screen still exists.
 */
#include "crear_asistencia_screen.h"

#include "asistencia_format.h"
#include "models/lenient_fields.h"
#include "platform/platform.h"
#include "qml/football_theme.h"
#include "services/api_errors.h"
#include "services/asistencia_service.h"
#include "services/live/previa_partido_service.h"
#include "utils/json_codec.h"
#include "utils/whatsapp_links.h"

#include <QCoroTimer>
#include <QPointer>
#include "utils/search_text.h"

namespace {

QString nombreDe(const QVariantMap& jugador) {
    return LenientFields::text(jugador.value(QStringLiteral("nomUsu")));
}

// A usable value of a guardian's field: not missing, empty or "null".
QString utilizable(const QVariant& value) {
    const QString text = LenientFields::text(value);
    return text == QLatin1String("null") ? QString() : text;
}

// Each element must be a map whose codUsu is an integer.
QVariantList comoJugadores(const QVariantList& rows) {
    // One bad row rejects the whole answer. Marks are keyed by codUsu, and codigoDe() would read a
    // missing code as 0, so such players would share a single mark.
    QVariantList jugadores;
    for (const QVariant& row : rows) {
        if (!Json::isMap(row))
            throw UnexpectedAnswerError("un jugador de la respuesta no es un objeto");
        if (!Json::isInteger(row.toMap().value(QStringLiteral("codUsu"))))
            throw UnexpectedAnswerError("un jugador de la respuesta no tiene codUsu entero");
        jugadores.append(row.toMap());
    }
    return jugadores;
}

qint64 codigoDe(const QVariant& jugador) {
    return jugador.toMap().value(QStringLiteral("codUsu")).toLongLong();
}

} // namespace

CrearAsistenciaScreenState::CrearAsistenciaScreenState(QObject* parent)
    : QObject(parent), m_fecha(AsistenciaFormat::fechaDeHoy()) {}

void CrearAsistenciaScreenState::setCodEqu(qint64 codEqu) {
    m_codEqu = codEqu;
    emit argumentosChanged();
}

void CrearAsistenciaScreenState::setCodCategoria(qint64 codCategoria) {
    m_codCategoria = codCategoria;
    emit argumentosChanged();
}

void CrearAsistenciaScreenState::setNomEquipo(const QString& nombre) {
    m_nomEquipo = nombre;
    emit argumentosChanged();
}

void CrearAsistenciaScreenState::setRegistrador(const UserModel& user) {
    m_registrador = user;
    emit argumentosChanged();
}

void CrearAsistenciaScreenState::setFechaEvento(const QString& fecha) {
    // Keeps the date part of a longer timestamp: "2025-03-05T18:00:00" becomes "2025-03-05", the
    // form m_fecha has, so avisoFecha() can compare the two as text.
    m_fechaEvento = fecha.trimmed().left(10);
    emit argumentosChanged();
}

QVariantList CrearAsistenciaScreenState::jugadoresFiltrados() const {
    if (m_busqueda.trimmed().isEmpty())
        return m_jugadores;
    // Query and fields are folded the same way before comparing. A player stays when either the
    // name or docUsu contains the query.
    const QString buscado = SearchText::folded(m_busqueda);
    QVariantList filtrados;
    for (const QVariant& jugador : m_jugadores) {
        const QVariantMap map = jugador.toMap();
        if (SearchText::folded(nombreDe(map)).contains(buscado) ||
            SearchText::folded(LenientFields::text(map.value(QStringLiteral("docUsu"))))
                .contains(buscado))
            filtrados.append(jugador);
    }
    return filtrados;
}

void CrearAsistenciaScreenState::setBusqueda(const QString& texto) {
    if (texto == m_busqueda)
        return;
    m_busqueda = texto;
    emit filtroChanged();
}

QString CrearAsistenciaScreenState::fechaLegible() const {
    return AsistenciaFormat::fechaLegible(m_fecha);
}

QString CrearAsistenciaScreenState::avisoFecha() const {
    const QString hoy = AsistenciaFormat::fechaLegible(m_fecha);
    // Without an event date, or when it is today, the short notice is enough; otherwise both dates
    // are named, because the marks are saved under m_fecha and not under the event's day.
    if (m_fechaEvento.isEmpty() || m_fechaEvento == m_fecha)
        return QStringLiteral("Se registra la asistencia de hoy, ") + hoy + QStringLiteral(".");
    return QStringLiteral("Este entrenamiento es el ") +
           AsistenciaFormat::fechaLegible(m_fechaEvento) +
           QStringLiteral(", pero la asistencia se registra con la fecha de hoy, ") + hoy +
           QStringLiteral(".");
}

// Counts over the full list, not the filtered one, so a search does not change the totals. A
// player without a mark counts as state 1: with three players, one marked 1, one marked 2 and one
// unmarked, contar(1) gives 2.
int CrearAsistenciaScreenState::contar(int estado) const {
    int count = 0;
    for (const QVariant& jugador : m_jugadores)
        count += m_estados.value(codigoDe(jugador), 1) == estado ? 1 : 0;
    return count;
}

double CrearAsistenciaScreenState::progreso() const {
    // An empty list gives 0.0 instead of dividing by zero.
    return m_jugadores.isEmpty() ? 0.0 : double(marcados()) / double(m_jugadores.size());
}

QString CrearAsistenciaScreenState::textoBoton() const {
    return QStringLiteral("Guardar Asistencia (%1/%2)").arg(marcados()).arg(m_jugadores.size());
}

void CrearAsistenciaScreenState::cambiarEstado(qint64 codUsu, int estado, const QString& excusa) {
    m_estados.insert(codUsu, estado);
    // An excuse text lives only as long as the excuse state: moving to another state, or passing a
    // null text, removes the old one. An empty text that is not null is stored, but saving still
    // demands words.
    if (estado == AsistenciaEstado::excusa && !excusa.isNull())
        m_excusas.insert(codUsu, excusa);
    else
        m_excusas.remove(codUsu);
    emit estadosChanged();
}

void CrearAsistenciaScreenState::cerrarError() {
    setErrorTexto(QString());
}

void CrearAsistenciaScreenState::setCargando(bool cargando) {
    if (cargando == m_cargando)
        return;
    m_cargando = cargando;
    emit cargandoChanged();
    // The marks are announced too, so whatever listens to estadosChanged is refreshed when loading
    // starts or ends.
    emit estadosChanged();
}

void CrearAsistenciaScreenState::setGuardando(bool guardando) {
    if (guardando == m_guardando)
        return;
    m_guardando = guardando;
    emit guardandoChanged();
    emit estadosChanged();
}

void CrearAsistenciaScreenState::setErrorTexto(const QString& texto) {
    if (texto == m_errorTexto)
        return;
    m_errorTexto = texto;
    emit errorTextoChanged();
}

QCoro::Task<> CrearAsistenciaScreenState::_cargarJugadores() {
    QPointer<CrearAsistenciaScreenState> self(this);
    setCargando(true);
    setErrorTexto(QString());
    // The day is taken afresh on each load, since the screen may have stayed open past midnight,
    // and the saved marks are then read for that same day.
    m_fecha = AsistenciaFormat::fechaDeHoy();
    emit argumentosChanged();
    PreviaPartidoService players;
    const QVariantList rows = co_await players.getJugadoresPorCategoria(m_codEqu, m_codCategoria);
    if (!self)
        co_return;
    QVariantList guardadas;
    bool desconocidas = false;
    QString motivo;
    if (!rows.isEmpty()) {
        // A day taken again shows what was saved, so that a save changes only
        // what the coach changes on screen.
        try {
            AsistenciaService service;
            guardadas = co_await service.obtenerDetalleAsistencia(m_codEqu, m_codCategoria, m_fecha);
        } catch (const std::exception& error) {
            // The failure is only noted here, so the players still appear; the flag set further
            // down is what blocks saving.
            desconocidas = true;
            motivo = errorTextForUser(error);
        }
        // Placed after the catch because success and failure both resume here, and the screen may
        // be gone in either case.
        if (!self)
            co_return;
    }
    try {
        ponerJugadores(rows, guardadas);
    } catch (const std::exception& error) {
        setErrorTexto(QStringLiteral("Error al cargar jugadores: ") + errorTextForUser(error));
    }
    // Unread marks matter only when there are players to save. Every player then shows as present,
    // and saving that could overwrite a day already taken, so _guardarAsistencia() refuses until a
    // load succeeds.
    m_marcasDesconocidas = desconocidas && !m_jugadores.isEmpty();
    if (m_marcasDesconocidas)
        setErrorTexto(QStringLiteral("No se pudo comprobar si la asistencia de hoy ya fue "
                                     "tomada (") +
                      motivo + QStringLiteral("). Reintenta antes de guardar."));
    setCargando(false);
}

void CrearAsistenciaScreenState::mostrarJugadores(const QVariantList& rows) {
    ponerJugadores(rows, {});
}

void CrearAsistenciaScreenState::aplicarMarcasGuardadas(const QVariantList& lineas) {
    // Rebuilds the marks from the given lines: players not named in them return to present, and
    // unsaved changes are lost.
    ponerJugadores(m_jugadores, lineas);
}

void CrearAsistenciaScreenState::ponerJugadores(const QVariantList& rows,
                                                const QVariantList& guardadas) {
    // Validation comes first and everything is built in locals, so a throw leaves the current list
    // and marks untouched. The copy also matters because rows may be m_jugadores itself, which is
    // replaced below.
    QVariantList jugadores = comoJugadores(rows);
    QHash<qint64, int> estados;
    QHash<qint64, QString> excusas;
    // Everyone starts present and the saved lines override that. With players 7, 8 and 9 and saved
    // lines for 8 absent, 9 excused and 12 absent, 7 stays present, 8 and 9 take their marks and
    // 12 is ignored.
    for (const QVariant& jugador : jugadores)
        estados.insert(codigoDe(jugador), AsistenciaEstado::presente);
    for (const QVariant& linea : guardadas) {
        const QVariantMap map = linea.toMap();
        const qint64 codUsu = LenientFields::integer(map.value(QStringLiteral("codUsu")));
        if (!estados.contains(codUsu))
            continue; // no longer in the category: the server keeps its mark
        const qint64 estado = LenientFields::integer(map.value(QStringLiteral("estado")));
        if (estado == AsistenciaEstado::ausente) {
            estados.insert(codUsu, AsistenciaEstado::ausente);
        } else if (estado == AsistenciaEstado::excusa) {
            estados.insert(codUsu, AsistenciaEstado::excusa);
            excusas.insert(codUsu, LenientFields::trimmedText(map.value(QStringLiteral("excusa"))));
        }
    }
    m_jugadores = std::move(jugadores);
    m_estados = std::move(estados);
    m_excusas = std::move(excusas);
    // Any saved line counts as a day already taken, even if its player has left the category.
    m_yaTomada = !guardadas.isEmpty();
    // Announced once, with every mark in place: a card takes its first state
    // when it is made, and the list may make one as soon as it is told.
    emit jugadoresChanged();
    emit filtroChanged();
    emit estadosChanged();
}

void CrearAsistenciaScreenState::cargar() {
    QCoro::connect(_cargarJugadores(), this, [] {});
}

QString CrearAsistenciaScreenState::mensajeAusencia(const QVariantMap& jugador,
                                                    const QString& fecha) {
    const QString acudiente = utilizable(jugador.value(QStringLiteral("nomAcudiente")));
    const QString saludo = acudiente.isEmpty()
                               ? QStringLiteral("Hola. ")
                               : QStringLiteral("Hola ") + acudiente + QStringLiteral(". ");
    const QString nombre = LenientFields::textOr(jugador.value(QStringLiteral("nomUsu")),
                                                 QStringLiteral("el jugador"));
    return saludo + QStringLiteral("Notamos que el jugador ") + nombre +
           QStringLiteral(" no asistió ") + QStringLiteral("al entrenamiento") +
           QStringLiteral(" programado para el día ") + fecha +
           QStringLiteral(". ¡Esperamos contar con su presencia en la próxima! ⚽");
}

std::optional<QUrl> CrearAsistenciaScreenState::enlaceAusencia(const QVariantMap& jugador,
                                                               const QString& fecha) {
    const QString telefono = utilizable(jugador.value(QStringLiteral("telAcudiente")));
    // No usable number, which includes the literal text "null", means no link, and the sender
    // passes over that player.
    if (telefono.isEmpty())
        return std::nullopt;
    return WhatsAppLinks::chatMessageLink(telefono, mensajeAusencia(jugador, fecha));
}

QCoro::Task<> CrearAsistenciaScreenState::enviarMensajesAusencia(QVariantList ausentes) {
    QPointer<CrearAsistenciaScreenState> self(this);
    // Date and pause are copied before the first wait, so the loop needs no member after resuming.
    // The list is a by-value parameter for the same reason: the coroutine keeps its own copy.
    const QString fecha = m_fecha;
    const std::chrono::milliseconds pausa = m_pausa;
    for (const QVariant& jugador : ausentes) {
        const auto enlace = enlaceAusencia(jugador.toMap(), fecha);
        if (!enlace)
            continue;
        // Best effort: a link that cannot be opened is skipped silently.
        LinkLauncher& links = Platform::instance().links();
        if (!links.canLaunch(*enlace))
            continue;
        links.launch(*enlace);
        // Spaces the links out so they do not all open at once; the wait follows each opened link,
        // the last included, while skipped players cost no time.
        co_await QCoro::sleepFor(pausa);
        if (!self)
            co_return;
    }
}

QCoro::Task<> CrearAsistenciaScreenState::_guardarAsistencia() {
    QPointer<CrearAsistenciaScreenState> self(this);
    setGuardando(true);
    setErrorTexto(QString());
    try {
        // These checks throw inside the try, so a local refusal and a failed request both end in
        // the catch below, which shows the text and keeps the screen open.
        if (m_jugadores.isEmpty())
            throw ApiException(QStringLiteral("No hay jugadores en la lista para guardar."));
        if (m_marcasDesconocidas)
            throw ApiException(QStringLiteral("Reintenta leer la asistencia de hoy antes de "
                                              "guardar: podría ya estar tomada."));
        QVariantList lineas;
        QVariantList ausentes;
        for (const QVariant& jugador : m_jugadores) {
            const QVariantMap map = jugador.toMap();
            const qint64 codUsu = codigoDe(jugador);
            const int estado = m_estados.value(codUsu, AsistenciaEstado::presente);
            const QString excusa = m_excusas.value(codUsu);
            // The lines are complete before anything is sent, so a single missing excuse stops the
            // whole save and names the player.
            if (estado == AsistenciaEstado::excusa && excusa.isEmpty())
                throw ApiException(QStringLiteral("Falta la excusa del jugador ") + nombreDe(map));
            lineas.append(AsistenciaService::lineaAsistencia(
                codUsu, map.value(QStringLiteral("docUsu")), estado, excusa));
            if (estado == AsistenciaEstado::ausente)
                ausentes.append(map);
        }
        AsistenciaService service;
        const QVariantMap respuesta = co_await service.guardarAsistenciaMasiva(
            lineas, m_registrador.codUsu(), m_registrador.docUsu(), m_fecha, m_informacion);
        if (!self)
            co_return;
        const QVariant msg = respuesta.value(QStringLiteral("msg"));
        emit snackBar(LenientFields::textOr(msg, QStringLiteral("Asistencia masiva registrada")),
                      FootballTheme::grassGreen);
        // Only the families not told yet: a day saved again names the players
        // absent now who were not before.
        QList<qint64> enviados;
        for (const QVariant& jugador : ausentes)
            enviados.append(codigoDe(jugador));
        // If players 4 and 9 are absent and only 9 comes back as new, just 9's family gets a
        // message.
        const QList<qint64> nuevos = AsistenciaService::nuevosAusentes(respuesta, enviados);
        QVariantList avisar;
        for (const QVariant& jugador : ausentes)
            if (nuevos.contains(codigoDe(jugador)))
                avisar.append(jugador);
        // Awaited before closing, because the sending stops as soon as this screen is destroyed.
        if (!avisar.isEmpty())
            co_await enviarMensajesAusencia(avisar);
        if (!self)
            co_return;
        // The busy state lasts through the messages and ends just before closeRequested, whose
        // receiver may destroy the screen; no member is used after it.
        setGuardando(false);
        emit closeRequested(true);
        co_return;
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        setErrorTexto(errorTextForUser(error));
    }
    setGuardando(false);
}

void CrearAsistenciaScreenState::guardar() {
    // The guard stands here because _guardarAsistencia() does not test the flag itself. It sets it
    // before its first wait, so a second tap finds it already true.
    if (m_guardando)
        return;
    QCoro::connect(_guardarAsistencia(), this, [] {});
}
