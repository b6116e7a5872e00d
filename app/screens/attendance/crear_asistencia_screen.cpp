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

QVariantList CrearAsistenciaScreenState::jugadoresFiltrados() const {
    if (m_busqueda.trimmed().isEmpty())
        return m_jugadores;
    const QString buscado = m_busqueda.toLower();
    QVariantList filtrados;
    for (const QVariant& jugador : m_jugadores) {
        const QVariantMap map = jugador.toMap();
        if (nombreDe(map).toLower().contains(buscado) ||
            LenientFields::text(map.value(QStringLiteral("docUsu"))).toLower().contains(buscado))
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

int CrearAsistenciaScreenState::contar(int estado) const {
    int count = 0;
    for (const QVariant& jugador : m_jugadores)
        count += m_estados.value(codigoDe(jugador), 1) == estado ? 1 : 0;
    return count;
}

double CrearAsistenciaScreenState::progreso() const {
    return m_jugadores.isEmpty() ? 0.0 : double(marcados()) / double(m_jugadores.size());
}

QString CrearAsistenciaScreenState::textoBoton() const {
    return QStringLiteral("Guardar Asistencia (%1/%2)").arg(marcados()).arg(m_jugadores.size());
}

void CrearAsistenciaScreenState::cambiarEstado(qint64 codUsu, int estado, const QString& excusa) {
    m_estados.insert(codUsu, estado);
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
    m_fecha = AsistenciaFormat::fechaDeHoy();
    emit argumentosChanged();
    PreviaPartidoService players;
    const QVariantList rows = co_await players.getJugadoresPorCategoria(m_codEqu, m_codCategoria);
    if (!self)
        co_return;
    try {
        mostrarJugadores(rows);
    } catch (const std::exception& error) {
        setErrorTexto(QStringLiteral("Error al cargar jugadores: ") + errorText(error));
    }
    setCargando(false);
}

void CrearAsistenciaScreenState::mostrarJugadores(const QVariantList& rows) {
    m_jugadores = comoJugadores(rows);
    m_estados.clear();
    m_excusas.clear();
    for (const QVariant& jugador : m_jugadores)
        m_estados.insert(codigoDe(jugador), AsistenciaEstado::presente);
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
    if (telefono.isEmpty())
        return std::nullopt;
    return WhatsAppLinks::chatMessageLink(telefono, mensajeAusencia(jugador, fecha));
}

QCoro::Task<> CrearAsistenciaScreenState::enviarMensajesAusencia(QVariantList ausentes) {
    QPointer<CrearAsistenciaScreenState> self(this);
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
        if (m_jugadores.isEmpty())
            throw ApiException(QStringLiteral("No hay jugadores en la lista para guardar."));
        QVariantList lineas;
        QVariantList ausentes;
        for (const QVariant& jugador : m_jugadores) {
            const QVariantMap map = jugador.toMap();
            const qint64 codUsu = codigoDe(jugador);
            const int estado = m_estados.value(codUsu, AsistenciaEstado::presente);
            const QString excusa = m_excusas.value(codUsu);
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
        if (!ausentes.isEmpty())
            co_await enviarMensajesAusencia(ausentes);
        if (!self)
            co_return;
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
    if (m_guardando)
        return;
    QCoro::connect(_guardarAsistencia(), this, [] {});
}
