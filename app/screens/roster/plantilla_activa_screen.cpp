/*
 * Loads a team's roster, keeps it whole and derives the visible album from it. reload starts
 * _fetchPlantilla, whose answer goes through aplicarRespuesta to mostrarJugadores; that replaces
 * the full list and runs _aplicarFiltros, which fills the filtered list and has _buildAlbum
 * prepare the goalkeepers and the grid. A new search text or position enters at _aplicarFiltros,
 * without a request. Assigning a category sends its own request and, on success, loads the roster
 * again. Set the user before reload, because its codEqu selects the team.
 */
#include "plantilla_activa_screen.h"

#include "models/lenient_fields.h"
#include "platform/platform.h"
#include "qml/football_theme.h"
#include "roster_positions.h"
#include "services/api_errors.h"
#include "services/roster_service.h"
#include "utils/json_codec.h"
#include "utils/person_display.h"
#include "utils/whatsapp_links.h"

#include <QDateTime>
#include <QPointer>
#include <QUrl>
#include "utils/search_text.h"

namespace {

const QString kClubPorDefecto = QStringLiteral("CLUB DEPORTIVO");
const QString kErrorDeRed = QStringLiteral("Error de red. Verifica tu conexión.");

// The codes come from the dialog as texts; one that does not read is 0.
qint64 integerOrZero(const QString& text) {
    return LenientFields::integer(text);
}

} // namespace

PlantillaActivaScreenState::PlantillaActivaScreenState(QObject* parent)
    : QObject(parent), m_filtro(RosterPositions::todos), m_nombreClub(kClubPorDefecto) {}

// Only stores the user; the roster on screen stays until reload is called.
void PlantillaActivaScreenState::setUser(const UserModel& user) {
    m_user = user;
    emit userChanged();
}

void PlantillaActivaScreenState::setBusqueda(const QString& text) {
    if (text == m_busqueda)
        return;
    m_busqueda = text;
    emit busquedaChanged();
    _aplicarFiltros();
}

void PlantillaActivaScreenState::setFiltro(const QString& filtro) {
    if (filtro == m_filtro)
        return;
    m_filtro = filtro;
    emit filtroChanged();
    _aplicarFiltros();
}

QStringList PlantillaActivaScreenState::filtros() {
    return RosterPositions::filters();
}

QCoro::Task<> PlantillaActivaScreenState::_fetchPlantilla() {
    // The screen may be closed during the request; self is null then, and the coroutine must leave
    // without touching a member.
    QPointer<PlantillaActivaScreenState> self(this);
    setCargando(true);
    // A message left by an earlier failure would keep the album hidden, so it is cleared before
    // the new answer arrives.
    setMensaje(QString());
    try {
        const DirectAnswer answer = co_await RosterService().plantillaEquipo(m_user.codEqu());
        if (!self)
            co_return;
        aplicarRespuesta(answer.status, answer.body);
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        setMensaje(refusalOr(error, kErrorDeRed));
        setCargando(false);
    }
}

void PlantillaActivaScreenState::reload() {
    QCoro::connect(_fetchPlantilla(), this, [] {});
}

// Loading ends whether the rows are shown, the answer brings its own mensaje, or reading the body
// or a row throws.
void PlantillaActivaScreenState::aplicarRespuesta(int status, const QByteArray& body) {
    try {
        const RosterService::AlbumRoster roster = RosterService::albumRosterIn(status, body);
        if (roster.rows)
            mostrarJugadores(*roster.rows);
        else
            setMensaje(roster.mensaje);
    } catch (const std::exception&) {
        setMensaje(kErrorDeRed);
    }
    setCargando(false);
}

// Reads the whole roster before anything is replaced, so a row the screen
// cannot show leaves the previous roster in place.
void PlantillaActivaScreenState::mostrarJugadores(const QVariantList& rows) {
    // One time for the whole load, so that the photos and the club logo are versioned with the
    // same value.
    const qint64 nowMs = QDateTime::currentMSecsSinceEpoch();
    QList<RosterEntry> jugadores;
    jugadores.reserve(rows.size());
    for (int i = 0; i < rows.size(); ++i)
        jugadores.append(RosterEntry::fromRow(rows.at(i), i, nowMs));
    // An empty roster has no row to read the club from, so the previous name and logo stay. This
    // block must precede the move below, since first refers into jugadores.
    if (!jugadores.isEmpty()) {
        const QVariantMap& first = jugadores.first().row;
        setClub(LenientFields::textOr(first, QStringLiteral("nomEqu"), kClubPorDefecto,
                                      LenientFields::TextRule::TextOnly),
                PersonDisplay::versionedClubLogoUrl(
                    LenientFields::text(first.value(QStringLiteral("fotEqu"))), nowMs));
    }
    m_jugadores = std::move(jugadores);
    _aplicarFiltros();
}

void PlantillaActivaScreenState::_aplicarFiltros() {
    // Folded by the same function as the entries' search texts, so both sides compare in one form:
    // typing " Ana " searches for "ana".
    const QString query = SearchText::folded(m_busqueda.trimmed());
    QList<RosterEntry> filtrados;
    // Starts from the whole roster, not from the previous result, so that shortening the query
    // brings rows back.
    for (const RosterEntry& entry : std::as_const(m_jugadores))
        if (entry.matches(query, m_filtro))
            filtrados.append(entry);
    // hayJugadores reads this list and is notified by albumChanged, so the list is replaced before
    // _buildAlbum emits.
    m_filtrados = std::move(filtrados);
    _buildAlbum();
}

void PlantillaActivaScreenState::_buildAlbum() {
    QVariantList porteros;
    QList<RosterEntry> otros;
    for (const RosterEntry& entry : std::as_const(m_filtrados)) {
        if (!entry.isPortero())
            otros.append(entry);
        else if (porteros.size() < 2)
            porteros.append(entry.sticker());
    }
    m_mostrarFilaSuperior = m_filtro == RosterPositions::todos || !porteros.isEmpty();
    m_porteros = std::move(porteros);
    m_otros.setEntries(std::move(otros));
    emit albumChanged();
}

void PlantillaActivaScreenState::_showUserDetailsModal(int fila) {
    // fila counts in the full roster, as the index in each sticker does, not in the filtered list:
    // if a search leaves only row 7, its sticker still says 7. A value outside the roster is
    // ignored.
    if (fila < 0 || fila >= m_jugadores.size())
        return;
    // The card is stored before fichaRequested goes out, so the view that opens on that signal
    // reads this player's values.
    m_ficha = m_jugadores.at(fila).fileCard();
    emit fichaChanged();
    emit fichaRequested();
}

void PlantillaActivaScreenState::_makePhoneCall(const QString& number) {
    if (number.trimmed().isEmpty())
        return;
    QUrl address;
    address.setScheme(QStringLiteral("tel"));
    address.setPath(PersonDisplay::dialableNumber(number));
    openLink(address, QStringLiteral("No se pudo abrir la aplicación de llamadas."),
             QStringLiteral("Error al intentar llamar: "));
}

void PlantillaActivaScreenState::_openWhatsApp(const QString& number) {
    if (number.trimmed().isEmpty())
        return;
    openLink(WhatsAppLinks::chatLink(PersonDisplay::dialableNumber(number)),
             QStringLiteral("No se pudo abrir WhatsApp. Verifica si está instalado."),
             QStringLiteral("Error al abrir WhatsApp: "));
}

// A launcher that reports it opened nothing gets the same message as one
// that cannot open the link: the user would otherwise be left without a word.
void PlantillaActivaScreenState::openLink(const QUrl& address, const QString& cannotOpen,
                                          const QString& failurePrefix) {
    LinkLauncher& links = Platform::instance().links();
    try {
        // launch is tried only when canLaunch agrees. A false from either one shows cannotOpen,
        // while an exception shows failurePrefix and the error's text.
        if (!links.canLaunch(address) || !links.launch(address))
            showError(cannotOpen);
    } catch (const std::exception& error) {
        showError(failurePrefix + errorTextForUser(error));
    }
}

void PlantillaActivaScreenState::_mostrarDialogoAsignarCategoria(const QVariantMap& row) {
    // The code leaves as text and comes back as text through asignarCategoria, where it is read as
    // an integer.
    const QVariant codUsu = Json::fromScript(row.value(QStringLiteral("codUsu")));
    emit asignacionRequested(
        Json::textForm(codUsu),
        LenientFields::textOr(row, QStringLiteral("nomUsu"), QStringLiteral("Jugador")));
}

// The texts are taken by value because the coroutine can outlive the caller's strings once it
// suspends.
QCoro::Task<> PlantillaActivaScreenState::_enviarAsignacionCategoria(QString codUsu,
                                                                     QString codCat) {
    QPointer<PlantillaActivaScreenState> self(this);
    setCargando(true);
    const QVariant jugador = integerOrZero(codUsu);
    const qint64 categoria = integerOrZero(codCat);
    bool assigned = false;
    try {
        const DirectAnswer answer =
            co_await RosterService().asociarJugadorCategoria(jugador, categoria);
        if (!self)
            co_return;
        const RosterService::Outcome outcome = RosterService::albumAssignmentIn(answer.body);
        assigned = outcome.done;
        if (assigned)
            emit snackBar(outcome.message, FootballTheme::green700);
        else
            showError(outcome.message);
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        showError(refusalOr(error, QStringLiteral("Error de conexión al servidor.")));
    }
    // After a success the loading flag stays true and the reload clears it, so the view sees one
    // unbroken wait. No member is touched after this await, since the screen may be gone by then.
    if (assigned) {
        co_await _fetchPlantilla();
        co_return;
    }
    setCargando(false);
}

void PlantillaActivaScreenState::asignarCategoria(const QString& codUsu, const QString& codCat) {
    QCoro::connect(_enviarAsignacionCategoria(codUsu, codCat), this, [] {});
}

void PlantillaActivaScreenState::setCargando(bool cargando) {
    // The flag starts true, so the first load emits cargandoChanged only when it ends.
    if (cargando == m_cargando)
        return;
    m_cargando = cargando;
    emit cargandoChanged();
}

void PlantillaActivaScreenState::setMensaje(const QString& mensaje) {
    if (mensaje == m_mensaje)
        return;
    m_mensaje = mensaje;
    emit mensajeChanged();
}

void PlantillaActivaScreenState::setClub(const QString& nombre, const QString& logo) {
    m_nombreClub = nombre;
    m_logoClub = logo;
    emit clubChanged();
}

void PlantillaActivaScreenState::showError(const QString& text) {
    emit snackBar(text, FootballTheme::redAccent);
}
