/*
 * Keeps a guardian's dashboard current by polling three sources: the family's live match, the
 * club's live matches and the notices. Each loader awaits its service and passes the answer to the
 * matching aplicar method, which compares it with the stored state and signals only when there is
 * something new to draw. The loads run side by side and may finish in any order. They share the
 * live match's category, which notice rows fall back to. The user must be set before start(), as
 * the requests are built from it.
 */
#include "acudiente_view_state.h"

#include "models/lenient_fields.h"
#include "qml/football_theme.h"
#include "screens/matches/live_match_card.h"
#include "services/api_errors.h"
#include "services/event_service.h"
#include "services/live/live_match_service.h"
#include "utils/json_codec.h"

#include <QDebug>
#include <QPointer>

namespace {

constexpr int kMaxAvisos = 3;

// The live-match flag: "partido_activos", else "partido_activo"; false when
// both are missing or null. Any other value than a boolean is an error.
bool liveFlagOf(const QVariantMap& answer) {
    QVariant flag = answer.value(QStringLiteral("partido_activos"));
    if (Json::isNull(flag))
        flag = answer.value(QStringLiteral("partido_activo"));
    if (Json::isNull(flag))
        return false;
    // A text "true" or a number 1 ends here too. aplicarPartidoAcudiente catches the error and
    // leaves the state as it was, so a malformed flag does not read as "no match".
    if (flag.typeId() != QMetaType::Bool)
        throw UnexpectedAnswerError("el indicador de partido activo no es booleano");
    return flag.toBool();
}

} // namespace

AcudienteViewState::AcudienteViewState(QObject* parent) : QObject(parent) {
    m_timer.setInterval(8000);
    connect(&m_timer, &QTimer::timeout, this, &AcudienteViewState::tick);
}

void AcudienteViewState::setUser(const UserModel& user) {
    m_user = user;
    emit userChanged();
}

// Chooses by m_soyCronista alone and returns a filled map even while no match is live, so a view
// must ask partidoActivo whether to show it.
QVariantMap AcudienteViewState::alerta() const {
    if (m_soyCronista)
        return {
            {QStringLiteral("color"), FootballTheme::hex(FootballTheme::rose)},
            {QStringLiteral("icon"), QStringLiteral("sensors")},
            {QStringLiteral("titulo"), QStringLiteral("¡ERES EL CRONISTA HOY!")},
            {QStringLiteral("texto"),
             QStringLiteral("Tienes el permiso digital. Entra para registrar goles y tarjetas.")},
            {QStringLiteral("boton"), QStringLiteral("Abrir Cabina de Narración")}};
    return {{QStringLiteral("color"), FootballTheme::hex(FootballTheme::vividBlue)},
            {QStringLiteral("icon"), QStringLiteral("stadium")},
            {QStringLiteral("titulo"), QStringLiteral("TU EQUIPO ESTÁ JUGANDO")},
            {QStringLiteral("texto"),
             QStringLiteral("Sigue el minuto a minuto y estadísticas en vivo del partido.")},
            {QStringLiteral("boton"), QStringLiteral("Ver Transmisión")}};
}

QString AcudienteViewState::resumenPartidosClub() const {
    return QStringLiteral("Hay ") + QString::number(m_partidosClub.size()) +
           QStringLiteral(" partidos jugándose ahora");
}

// A "tipo" of exactly "partido" decides at once; otherwise the lowercased title is searched for
// parts of words, so "Golazo de Ana" matches through "gol" and "Penalti" through "penal". A title
// that is no text is read as "Aviso Importante", which holds none of the four and gives false.
bool AcudienteViewState::esAvisoDePartido(const QVariantMap& aviso) {
    if (Json::textForm(aviso.value(QStringLiteral("tipo"))) == QStringLiteral("partido"))
        return true;
    const QVariant titulo = aviso.value(QStringLiteral("titulo"));
    const QString lower =
        (titulo.typeId() == QMetaType::QString ? titulo.toString()
                                               : QStringLiteral("Aviso Importante"))
            .toLower();
    for (const char* word : {"partido", "gol", "penal", "tarjeta"}) {
        if (lower.contains(QLatin1String(word)))
            return true;
    }
    return false;
}

QVariantMap AcudienteViewState::avisoRow(const QVariantMap& aviso, qint64 codCategoriaActual) {
    const QVariant titulo = aviso.value(QStringLiteral("titulo"));
    const QVariant mensaje = aviso.value(QStringLiteral("mensaje"));
    const QVariant fecha = aviso.value(QStringLiteral("fecha"));
    const QString mensajeTexto = Json::isNull(mensaje)
                                     ? QStringLiteral("Toca para ver los detalles")
                                     : Json::textForm(mensaje);
    const bool esPartido = esAvisoDePartido(aviso);
    // The category has three cases: missing or null gives 0, a readable code gives itself, and one
    // parseCode cannot read gives codCategoriaActual. With 7 as the current category, an
    // unreadable code gives 7 and an absent one 0.
    const QVariant codigo = aviso.value(QStringLiteral("codCategoria"));
    return {
        {QStringLiteral("titulo"), titulo.typeId() == QMetaType::QString
                                       ? titulo.toString()
                                       : QStringLiteral("Aviso Importante")},
        {QStringLiteral("mensaje"), mensajeTexto},
        {QStringLiteral("subtitle"), Json::isNull(fecha) ? mensajeTexto : Json::textForm(fecha)},
        {QStringLiteral("esPartido"), esPartido},
        {QStringLiteral("icon"),
         esPartido ? QStringLiteral("sports_soccer") : QStringLiteral("campaign")},
        {QStringLiteral("codCategoria"),
         Json::isNull(codigo) ? 0 : LiveMatchCard::parseCode(codigo).value_or(codCategoriaActual)},
        // The whistle's notice opens its match's summary.
        {QStringLiteral("codPar"),
         LiveMatchCard::parseCode(aviso.value(QStringLiteral("codPar"))).value_or(0)},
        // A new event's notice and a reminder ask whether the players come.
        {QStringLiteral("pideDisponibilidad"),
         LenientFields::isTrue(aviso.value(QStringLiteral("pideDisponibilidad")))},
        {QStringLiteral("esFinal"),
         Json::textForm(aviso.value(QStringLiteral("tipo"))) == QStringLiteral("FINALIZADO")},
    };
}

QVariantList AcudienteViewState::avisos() const {
    QVariantList rows;
    for (int i = 0; i < m_avisos.size() && i < kMaxAvisos; ++i)
        rows.append(avisoRow(m_avisos.at(i).toMap(), m_codCategoria));
    return rows;
}

void AcudienteViewState::aplicarPartidoAcudiente(const QVariant& answer) {
    const QVariantMap map = answer.toMap();
    // A refused or malformed answer ends here without a signal, so one bad poll does not take a
    // live alert off the dashboard.
    if (!Json::isMap(answer) || !LenientFields::okIsTrue(map))
        return;
    bool activo = false;
    try {
        activo = liveFlagOf(map);
    } catch (const std::exception& error) {
        qDebug().noquote() << "Error verificando transmisiones de fondo: "
                           << QString::fromUtf8(error.what());
        return;
    }
    const QVariant partido = map.value(QStringLiteral("partido"));
    // The new values are gathered in copies that start from the current state, so they can be
    // compared as a whole before anything is stored. Only a live answer with a match map replaces
    // them; when the flag is false, the recorder flag and the category keep their last values.
    bool soyCronista = m_soyCronista;
    qint64 codCategoria = m_codCategoria;
    QVariant codUsuCronista = m_codUsuCronista;
    if (activo && Json::isMap(partido)) {
        const QVariantMap match = partido.toMap();
        soyCronista = LenientFields::isTrue(map.value(QStringLiteral("soy_cronista")));
        codCategoria =
            LiveMatchCard::parseCode(match.value(QStringLiteral("codCategoria"))).value_or(0);
        const auto codigo = LiveMatchCard::parseCode(match.value(QStringLiteral("codUsuCronista")));
        codUsuCronista = codigo ? QVariant(*codigo) : QVariant();
    }
    // The check runs every 8 seconds and nearly always answers the same:
    // only a real change redraws the alert.
    if (activo == m_partidoActivo && soyCronista == m_soyCronista &&
        codCategoria == m_codCategoria && codUsuCronista == m_codUsuCronista)
        return;
    // Has to be worked out before m_codCategoria is overwritten below; afterwards both sides would
    // be equal and the notice rows would not be redrawn with the new category.
    const bool categoriaCambia = codCategoria != m_codCategoria;
    m_partidoActivo = activo;
    m_soyCronista = soyCronista;
    m_codCategoria = codCategoria;
    m_codUsuCronista = codUsuCronista;
    emit partidoChanged();
    // A notice with an unreadable category opens the live match's.
    if (categoriaCambia)
        emit avisosChanged();
}

QCoro::Task<> AcudienteViewState::_verificarPartidoEnVivo() {
    QPointer<AcudienteViewState> self(this);
    LiveMatchService service;
    try {
        const QVariant answer =
            co_await service.getPartidoAcudiente(m_user.codEqu(), m_user.codUsu());
        // The dashboard can be closed during the wait; the QPointer is then null, and applying the
        // answer would write to a destroyed object. The catch block touches no member, so it needs
        // no such check.
        if (!self)
            co_return;
        aplicarPartidoAcudiente(answer);
    } catch (const std::exception& error) {
        qDebug().noquote() << "Error verificando transmisiones de fondo: "
                           << QString::fromUtf8(error.what());
    }
}

QCoro::Task<> AcudienteViewState::_obtenerPartidosEnVivoClub(bool) {
    QPointer<AcudienteViewState> self(this);
    LiveMatchService service;
    try {
        const QVariant answer = co_await service.getPartidosActivosClub(m_user.codEqu());
        if (!self)
            co_return;
        aplicarPartidosClub(answer);
    } catch (const std::exception& error) {
        qDebug().noquote() << "Error obtener partidos activos globales: "
                           << QString::fromUtf8(error.what());
    }
}

QCoro::Task<> AcudienteViewState::_cargarAvisos(bool silencioso) {
    QPointer<AcudienteViewState> self(this);
    if (!silencioso) {
        m_avisosCargando = true;
        emit avisosChanged();
    }
    EventService service;
    const std::optional<QVariantList> avisos =
        co_await service.leerNotificacionesPadres(m_user.codEqu());
    if (!self)
        co_return;
    // A background poll that fails keeps the notices shown; the first load
    // shows an empty list instead of a spinner for ever.
    if (!avisos && silencioso)
        co_return;
    aplicarAvisos(avisos.value_or(QVariantList()));
}

void AcudienteViewState::aplicarPartidosClub(const QVariant& answer) {
    // An answer in which partidosOf finds no list counts as an empty one and clears the club's
    // matches, unlike a request that throws, which never gets here.
    QVariantList partidos = LiveMatchCard::readAll(
        LiveMatchCard::partidosOf(answer).value_or(QVariantList()), m_user.nomEqu());
    if (partidos == m_partidosClub)
        return;
    m_partidosClub = std::move(partidos);
    emit partidosClubChanged();
}

void AcudienteViewState::aplicarAvisos(const QVariantList& avisos) {
    // Equal lists are skipped only while no load is being shown. After reload() an unchanged list
    // must still pass, because the lines below are what clears m_avisosCargando; otherwise the
    // spinner would stay.
    if (avisos == m_avisos && !m_avisosCargando)
        return;
    m_avisos = avisos;
    m_avisosCargando = false;
    emit avisosChanged();
}

void AcudienteViewState::start() {
    // Loading first spares the user a wait of one full interval until the first tick.
    // runningChanged comes after the timer's start, since running() reads isActive().
    reload();
    m_timer.start();
    emit runningChanged();
}

void AcudienteViewState::reload() {
    // The returned tasks are not awaited: each call runs up to its first wait and returns, and the
    // rest goes on from the event loop. reload() can therefore end before new content is there;
    // views learn of it through the signals.
    _cargarAvisos(false);
    _verificarPartidoEnVivo();
    _obtenerPartidosEnVivoClub(false);
}

void AcudienteViewState::tick() {
    _verificarPartidoEnVivo();
    _cargarAvisos(true);
    _obtenerPartidosEnVivoClub(true);
}

void AcudienteViewState::reloadClubSilently() {
    _obtenerPartidosEnVivoClub(true);
}
