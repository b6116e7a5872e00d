/*
 * Drives a registration form: it loads the lists to choose from, checks the fields and posts the
 * new account as multipart parts. Choosing a role or team clears the choices that depended on the
 * old one; for a player role, the dependent lists are then loaded one after another. Work that
 * awaits a request holds a QPointer to the state, since the screen can be destroyed before the
 * answer comes. Changes announced by formChanged or selectionChanged re-check the fields that
 * failed the last save. Saving runs validate(), firstBlockingCheck() and formParts() in that order
 * and ends in a result card driven by timers.
 */
#include "register_screen.h"

#include "models/lenient_fields.h"
#include "platform/platform.h"
#include "qml/football_theme.h"
#include "services/api_errors.h"
#include "services/auth_service.h"
#include "services/category_service.h"
#include "services/photo_fit.h"
#include "services/position_service.h"
#include "services/team_service.h"
#include "utils/constants.h"
#include "utils/json_codec.h"
#include "utils/password_rule.h"
#include "utils/session.h"

#include <QDate>
#include <QFileInfo>
#include <QPointer>
#include <QRegularExpression>

namespace {

// These role codes are compared with both the registrar's role and the role being registered, so
// they must match the codes in the role list.
constexpr qint64 kAdministrator = 7;
constexpr qint64 kCoach = 3;
constexpr qint64 kGuardian = 4;
constexpr int kAdultAge = 18;
constexpr int kShownGuardians = 5;

// The comparison is case-sensitive and the words are plain Latin-1, so callers pass text that has
// been through _norm() and words in small letters without accents.
bool containsAny(const QString& text, std::initializer_list<const char*> words) {
    return std::any_of(words.begin(), words.end(),
                       [&](const char* word) { return text.contains(QLatin1String(word)); });
}

// Later entries with the same code replace earlier ones in their place.
template <typename T, typename CodeOf>
QList<T> withoutDuplicates(const QList<T>& items, CodeOf codeOf) {
    // For codes A, B, A the result is the second A, then B: the list keeps the order of first
    // appearance but holds the latest data.
    QList<T> result;
    // Maps a code to its index in result. The indexes stay valid because items are replaced or
    // appended, not removed.
    QHash<QString, qsizetype> positions;
    for (const T& item : items) {
        const QString code = codeOf(item);
        if (const auto found = positions.constFind(code); found != positions.cend()) {
            result[*found] = item;
        } else {
            // The size before the append is the index the new item is about to get, so this line
            // must come first.
            positions.insert(code, result.size());
            result.append(item);
        }
    }
    return result;
}

// The type of the code matters: the role list passes a number and the team list a text, matching
// what seleccionarRol() and seleccionarEquipo() take back.
QVariantMap row(const QVariant& code, const QString& label) {
    return {{QStringLiteral("code"), code}, {QStringLiteral("label"), label}};
}

// The two empty members are the file name and content type, which the photo part in formParts()
// fills in.
MultipartPart textPart(const char* name, const QString& value) {
    return MultipartPart{QString::fromLatin1(name), value.toUtf8(), {}, {}};
}

} // namespace

RegisterScreenState::RegisterScreenState(QObject* parent) : QObject(parent) {
    // Starting a running timer restarts it, so a burst of typing leads to one search, after the
    // last change. The text is read when the timer fires, not when it was started.
    m_searchTimer.setSingleShot(true);
    m_searchTimer.setInterval(kSearchDelayMs);
    connect(&m_searchTimer, &QTimer::timeout, this,
            [this] { QCoro::connect(_buscarAcudientes(m_busqueda.trimmed()), this, [] {}); });
    // Code that changes a field or a choice has to emit one of these two signals, or an error
    // already shown for it would stay on screen.
    connect(this, &RegisterScreenState::formChanged, this, &RegisterScreenState::revalidate);
    connect(this, &RegisterScreenState::selectionChanged, this, &RegisterScreenState::revalidate);
}

// Lists already loaded are not filtered again here. _loadRoles() reads the registrar's role when
// its answer arrives, so the user has to be set by then.
void RegisterScreenState::setUser(const UserModel& user) {
    m_user = user;
    emit userChanged();
}

// Makes role names comparable: "  Súper   Usuario " becomes "super usuario". Lower-casing comes
// first, so the table below needs the small accented letters alone.
QString RegisterScreenState::_norm(const QString& text) {
    QString result = text.toLower().trimmed();
    static const std::pair<QChar, QChar> plain[] = {{u'á', u'a'}, {u'é', u'e'}, {u'í', u'i'},
                                                    {u'ó', u'o'}, {u'ú', u'u'}, {u'ñ', u'n'}};
    for (const auto& [accented, bare] : plain)
        result.replace(accented, bare);
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    return result.replace(spaces, QStringLiteral(" "));
}

// Removes repeated codes, then filters by the registrar's role. An administrator gets the whole
// list, and a registrar who is neither administrator nor coach gets it without the administrator
// role and "super usuario".
QList<RoleModel> RegisterScreenState::rolesOfferedTo(qint64 registrarRol,
                                                     const QList<RoleModel>& roles) {
    const QList<RoleModel> unique = withoutDuplicates(
        roles, [](const RoleModel& role) { return QString::number(role.codRol); });
    QList<RoleModel> offered;
    for (const RoleModel& role : unique) {
        const QString name = _norm(role.nomRol);
        bool keep = true;
        // A coach may register players and their families, recognised by words in the name: "Padre
        // de familia" stays, "Entrenador" goes.
        if (registrarRol == kCoach)
            keep = containsAny(name, {"jugador", "padre", "familia", "acudiente", "tutor"});
        else if (registrarRol != kAdministrator)
            keep = name != QLatin1String("super usuario") && role.codRol != kAdministrator;
        if (keep)
            offered.append(role);
    }
    return offered;
}

// The role's name, not its code, picks the endpoint: "Jugador" goes to the user address,
// "Entrenador" to the staff address. Renaming a role on the server can therefore change where its
// registration is sent.
QString RegisterScreenState::registrationAddress(const QString& roleName) {
    return containsAny(_norm(roleName), {"jugador", "acudiente", "padre"})
               ? Constants::registroUsuarioUrl()
               : Constants::registroPersonalUrl();
}

// False while no role is chosen. The answer decides whether position, category and guardian are
// loaded, required and sent.
bool RegisterScreenState::isJugadorSeleccionado() const {
    return m_selectedRol && _norm(m_selectedRol->nomRol).contains(QLatin1String("jugador"));
}

// Either the code or the name is enough, so a guardian role under another code still gets the age
// check in problems().
bool RegisterScreenState::isAcudienteSeleccionado() const {
    return m_selectedRol && (m_selectedRol->codRol == kGuardian ||
                             _norm(m_selectedRol->nomRol).contains(QLatin1String("acudiente")));
}

// The 18th birthday itself counts: born 2006-05-10, a person is an adult from 2024-05-10 on.
bool RegisterScreenState::isAdult(const QDate& birth, const QDate& today) {
    QDate adult(birth.year() + kAdultAge, birth.month(), birth.day());
    // A birth on 29 February 2004 would give 29 February 2022, which does not exist, so the limit
    // moves to 1 March 2022.
    if (!adult.isValid())
        adult = QDate(birth.year() + kAdultAge, 3, 1);
    return today >= adult;
}

// The order in which validate() looks for the first error. The names must equal the keys used in
// problems(); a key missing here would fail without being announced by primerError.
const QStringList& RegisterScreenState::fieldOrder() {
    static const QStringList order{
        QStringLiteral("nombre"),   QStringLiteral("documento"), QStringLiteral("fecha"),
        QStringLiteral("telefono"), QStringLiteral("correo"),    QStringLiteral("password"),
        QStringLiteral("rol"),      QStringLiteral("equipo"),    QStringLiteral("posicion"),
        QStringLiteral("categoria"), QStringLiteral("acudiente")};
    return order;
}

// Other registrars are tied to their own team, while the director has to choose one. Callers turn
// the empty result into 0 and treat values below 1 as no team.
std::optional<qint64> RegisterScreenState::_codEquParaJugador() const {
    if (!isDirectorRol7())
        return m_user.codEqu();
    if (m_selectedEquipo.isEmpty())
        return std::nullopt;
    return Json::parseInteger(m_selectedEquipo);
}

QVariantList RegisterScreenState::roles() const {
    QVariantList rows;
    for (const RoleModel& role : m_roles)
        rows.append(row(role.codRol, role.nomRol));
    return rows;
}

QVariantList RegisterScreenState::equipos() const {
    QVariantList rows;
    for (const TeamModel& team : m_equipos)
        rows.append(row(QString::number(team.codEqu()), team.nomEqu()));
    return rows;
}

// The name doubles as the code, because the form sends the position by name.
QVariantList RegisterScreenState::posiciones() const {
    QVariantList rows;
    for (const PositionModel& position : m_posiciones)
        rows.append(row(position.nomPos, position.nomPos));
    return rows;
}

// Labels join name and year: "Sub 10" with year 2014 reads "Sub 10 (2014)".
QVariantList RegisterScreenState::categorias() const {
    QVariantList rows;
    for (const QVariant& value : m_categorias) {
        const QVariantMap category = value.toMap();
        rows.append(row(LenientFields::text(category.value(QStringLiteral("codCat"))),
                        LenientFields::text(category.value(QStringLiteral("nomCat"))) + " (" +
                            LenientFields::text(category.value(QStringLiteral("anoCat"))) + ")"));
    }
    return rows;
}

// Rows keep the order of m_resultados, so a row's index can go straight to seleccionarAcudiente().
// A document number of 0 counts as missing and is left out of the detail.
QVariantList RegisterScreenState::acudientes() const {
    QVariantList rows;
    for (const UserModel& guardian : m_resultados.mid(0, kShownGuardians)) {
        QStringList detail;
        if (guardian.docUsu() != 0)
            detail.append(QStringLiteral("Doc: ") + QString::number(guardian.docUsu()));
        if (!guardian.emaUsu().isEmpty())
            detail.append(guardian.emaUsu());
        rows.append(QVariantMap{{QStringLiteral("nombre"), guardian.nomUsu()},
                                {QStringLiteral("detalle"), detail.join(QStringLiteral(" • "))}});
    }
    return rows;
}

// The four conditions keep the "nothing found" message away while a search runs, while the field
// is blank, and after a guardian was chosen, when the result list has been emptied on purpose.
bool RegisterScreenState::sinResultados() const {
    return m_resultados.isEmpty() && !m_buscando && !m_busqueda.isEmpty() && !m_acudiente;
}

// The two loads run side by side and set their own loading flags. With m_loadOnOpen off no request
// leaves, and the lists can be filled through mostrarDatos() instead.
void RegisterScreenState::open() {
    if (!m_loadOnOpen)
        return;
    QCoro::connect(_loadRoles(), this, [] {});
    if (isDirectorRol7())
        QCoro::connect(_loadEquipos(), this, [] {});
}

void RegisterScreenState::showError(const QString& prefix, const std::exception& error) {
    emit snackBar(prefix + errorTextForUser(error), FootballTheme::red600);
}

QCoro::Task<> RegisterScreenState::_loadRoles() {
    // Becomes null if the screen is destroyed during the request. It is checked after the await on
    // both the normal and the error path, before a member is touched.
    QPointer<RegisterScreenState> self(this);
    m_rolesLoading = true;
    emit rolesChanged();
    try {
        AuthService auth;
        const QList<RoleModel> received = co_await auth.getRoles();
        if (!self)
            co_return;
        // An empty answer is not an error: the user is warned and the load still finishes with an
        // empty list.
        if (received.isEmpty())
            emit snackBar(
                QStringLiteral("⚠️ Tu API no devolvió ningún rol. Revisa tu backend."),
                FootballTheme::amber);
        m_roles = rolesOfferedTo(m_user.codRol(), received);
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        m_roles.clear();
        showError(QStringLiteral("Error cargando roles: "), error);
    }
    // Reached after success and failure alike. The old choice goes because its role may not be in
    // the new list, and selectionChanged then re-checks the form.
    m_selectedRol.reset();
    m_rolesLoading = false;
    emit rolesChanged();
    emit selectionChanged();
}

QCoro::Task<> RegisterScreenState::_loadEquipos() {
    QPointer<RegisterScreenState> self(this);
    m_equiposLoading = true;
    emit equiposChanged();
    try {
        TeamService teams;
        const QList<TeamModel> received = co_await teams.getEquipos();
        if (!self)
            co_return;
        m_equipos = withoutDuplicates(
            received, [](const TeamModel& team) { return QString::number(team.codEqu()); });
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        m_equipos.clear();
        showError(QStringLiteral("Error cargando equipos: "), error);
    }
    // As with the roles, the chosen team is dropped whenever the list is replaced, so the code
    // kept cannot refer to a team no longer listed.
    m_selectedEquipo.clear();
    m_equiposLoading = false;
    emit equiposChanged();
    emit selectionChanged();
}

QCoro::Task<> RegisterScreenState::_loadPosiciones() {
    QPointer<RegisterScreenState> self(this);
    m_posicionesLoading = true;
    emit posicionesChanged();
    QList<PositionModel> received;
    try {
        PositionService positions;
        received = co_await positions.getPosiciones();
    } catch (const std::exception&) {
        // Only the list empties: the form shows "No hay posiciones".
    }
    // One check after the try block covers both outcomes, since the handler touches no member.
    if (!self)
        co_return;
    m_posiciones = received;
    m_selectedPosicion.clear();
    m_posicionesLoading = false;
    emit posicionesChanged();
    emit selectionChanged();
}

// Loads the categories of the team that _codEquParaJugador() gives. Without a player role or a
// team code above 0 it leaves the list empty and sends nothing.
QCoro::Task<> RegisterScreenState::_cargarCategoriasSiAplica() {
    const std::optional<qint64> codEqu = _codEquParaJugador();
    // Cleared before the request, so that a category of the former team cannot be chosen or sent
    // while the new list is on its way.
    m_categorias.clear();
    m_codCat.clear();
    if (!isJugadorSeleccionado() || codEqu.value_or(0) <= 0) {
        emit categoriasChanged();
        emit selectionChanged();
        co_return;
    }
    QPointer<RegisterScreenState> self(this);
    m_categoriasLoading = true;
    emit categoriasChanged();
    emit selectionChanged();
    CategoryService categories;
    const QVariantList received = co_await categories.getCategoriasPorEquipo(*codEqu);
    if (!self)
        co_return;
    QList<QVariant> unique = withoutDuplicates(received, [](const QVariant& category) {
        return LenientFields::text(category.toMap().value(QStringLiteral("codCat")));
    });
    m_categorias = unique;
    m_categoriasLoading = false;
    emit categoriasChanged();
}

// For a change of role: positions go as well as everything tied to the team. The caller emits
// selectionChanged afterwards.
void RegisterScreenState::clearPlayerChoices() {
    m_posiciones.clear();
    m_selectedPosicion.clear();
    emit posicionesChanged();
    clearTeamChoices();
}

// Drops the category, the guardian and the search text, which belong to one team. It does not emit
// selectionChanged, so callers must do that once their own change is complete.
void RegisterScreenState::clearTeamChoices() {
    m_categorias.clear();
    m_resultados.clear();
    m_codCat.clear();
    m_acudiente.reset();
    // Keeps a search that was waiting for a pause in typing from starting after its text has been
    // dropped.
    m_searchTimer.stop();
    m_busqueda.clear();
    emit categoriasChanged();
    emit acudientesChanged();
    emit busquedaAcudienteChanged();
}

void RegisterScreenState::loadPlayerLists(bool withPositions) {
    // The pointer is handed over as a parameter, not captured: a coroutine copies its parameters
    // into its own frame, whereas the captures of this temporary lambda would be gone after the
    // first suspension.
    QPointer<RegisterScreenState> self(this);
    // One chain, so the requests leave in this order: positions, the team's
    // categories, then the first guardian list.
    QCoro::connect(
        [](QPointer<RegisterScreenState> state, bool positions) -> QCoro::Task<> {
            if (positions) {
                co_await state->_loadPosiciones();
                if (!state)
                    co_return;
            }
            co_await state->_cargarCategoriasSiAplica();
            if (!state)
                co_return;
            co_await state->_buscarAcudientes(QString());
        }(self, withPositions),
        this, [] {});
}

void RegisterScreenState::seleccionarRol(qint64 codRol) {
    const auto found = std::find_if(m_roles.cbegin(), m_roles.cend(),
                                    [&](const RoleModel& role) { return role.codRol == codRol; });
    // A code that is not in the offered list is ignored and the current choice stays, so a role
    // filtered out by rolesOfferedTo() cannot be selected.
    if (found == m_roles.cend())
        return;
    m_selectedRol = *found;
    clearPlayerChoices();
    emit selectionChanged();
    if (!isJugadorSeleccionado() || !m_loadOnOpen)
        return;
    loadPlayerLists(true);
}

void RegisterScreenState::seleccionarEquipo(const QString& codEqu) {
    m_selectedEquipo = codEqu;
    // With the remembered query gone, an answer still under way for text typed under the former
    // team no longer matches and is dropped in _buscarAcudientes().
    m_lastQuery.clear();
    clearTeamChoices();
    emit selectionChanged();
    if (!isJugadorSeleccionado() || !m_loadOnOpen)
        return;
    // Positions are not loaded again, because their request does not depend on the team.
    loadPlayerLists(false);
}

void RegisterScreenState::seleccionarPosicion(const QString& nomPos) {
    m_selectedPosicion = nomPos;
    emit selectionChanged();
}

void RegisterScreenState::seleccionarCategoria(const QString& codCat) {
    m_codCat = codCat;
    emit selectionChanged();
}

void RegisterScreenState::setBusquedaAcudiente(const QString& text) {
    if (text == m_busqueda)
        return;
    m_busqueda = text;
    emit busquedaAcudienteChanged();
    // Editing the text undoes the choice unless it still equals the chosen name, spaces at the
    // ends aside: with "Ana" chosen, "Ana " keeps the guardian and "An" drops it. Otherwise the
    // form could send a guardian other than the one displayed.
    if (m_acudiente && text.trimmed() != m_acudiente->nomUsu().trimmed()) {
        m_acudiente.reset();
        emit selectionChanged();
    }
    // sinResultados() depends on the text too, so the list's signal is needed even though the
    // results have not changed.
    emit acudientesChanged();
    if (isJugadorSeleccionado())
        m_searchTimer.start();
}

// The search flag shares the signal of the guardian list, so results stored just before this call
// are announced together with it.
void RegisterScreenState::setBuscando(bool buscando) {
    m_buscando = buscando;
    emit acudientesChanged();
}

// The query is taken by value because the coroutine still compares it after the await, when the
// caller's string may be gone.
QCoro::Task<> RegisterScreenState::_buscarAcudientes(QString query) {
    if (!isJugadorSeleccionado())
        co_return;
    // A director's search is limited to the chosen team, so without one the results and the chosen
    // guardian are cleared instead.
    if (isDirectorRol7() && _codEquParaJugador().value_or(0) < 1) {
        m_resultados.clear();
        m_acudiente.reset();
        emit acudientesChanged();
        emit selectionChanged();
        co_return;
    }
    if (!Session::hasToken())
        co_return;
    // Repeating the last query is skipped only while its results are still there; after an empty
    // or failed answer the same text is asked again.
    if (query == m_lastQuery && !m_resultados.isEmpty())
        co_return;
    // Also marks this search as the newest one. If "an" is followed by "ana", the answer to "an"
    // finds "ana" here and is discarded, whichever arrives first.
    m_lastQuery = query;
    QPointer<RegisterScreenState> self(this);
    setBuscando(true);
    QList<UserModel> found;
    try {
        AuthService auth;
        // The administrator's search covers the chosen club only: a guardian
        // of another club could not be saved with this player.
        found = co_await auth.getAcudientes(
            query, isDirectorRol7() ? _codEquParaJugador().value_or(0) : 0);
    } catch (const std::exception&) {
        // The list empties; the field shows "No se encontraron resultados".
    }
    if (!self)
        co_return;
    // A newer search started meanwhile: its answer counts, not this one.
    if (m_lastQuery != query)
        co_return;
    // Stored before the flag is lowered: in the opposite order, an empty old list would briefly
    // count as "nothing found".
    m_resultados = found;
    setBuscando(false);
}

// Accepts just the rows on display: with 12 results the valid indexes are 0 to 4, with 2 results 0
// and 1.
void RegisterScreenState::seleccionarAcudiente(int index) {
    if (index < 0 || index >= std::min<qsizetype>(m_resultados.size(), kShownGuardians))
        return;
    // Copied before the results are cleared, and set before the name is written to the search
    // field, because setBusquedaAcudiente() compares the text with this guardian to decide whether
    // to keep the choice.
    m_acudiente = m_resultados.at(index);
    m_resultados.clear();
    emit selectionChanged();
    emit acudientesChanged();
    setBusquedaAcudiente(m_acudiente->nomUsu());
}

QCoro::Task<> RegisterScreenState::_elegirFoto() {
    QPointer<RegisterScreenState> self(this);
    std::optional<PickedImage> picked =
        co_await PhotoFit::pick(MediaPicker::Source::Gallery, kPhotoQuality);
    // A cancelled pick leaves the earlier photo in place, and so does an unreadable image below.
    if (!self || !picked)
        co_return;
    if (!PhotoFit::readable(*picked)) {
        emit snackBar(QStringLiteral("No se pudo leer la imagen elegida. Elige una foto en PNG o JPEG."),
                      FootballTheme::red600);
        co_return;
    }
    m_foto = std::move(picked);
    emit fotoChanged();
}

void RegisterScreenState::elegirFoto() {
    QCoro::connect(_elegirFoto(), this, [] {});
}

QDate RegisterScreenState::fechaMinima() {
    return QDate(1950, 1, 1);
}

// Worked out at each call, so the limit follows the current day.
QDate RegisterScreenState::fechaMaxima() {
    return QDate::currentDate();
}

QDate RegisterScreenState::fechaInicial() {
    return QDate(2005, 1, 1);
}

// problems() and categoryMisfit() parse this text with the same format, so the three must change
// together. An invalid date gives an empty text, which problems() reports as no date chosen.
void RegisterScreenState::setFecha(const QDate& date) {
    m_fechaNacimiento = date.toString(QStringLiteral("yyyy-MM-dd"));
    emit formChanged();
}

// Fills the lists from a map without sending requests. A missing key empties its list, the roles
// pass through the same filter as loaded ones, and the signals come last, when the lists are
// complete.
void RegisterScreenState::mostrarDatos(const QVariantMap& fixture) {
    auto maps = [&](const char* key) {
        QList<QVariantMap> entries;
        for (const QVariant& entry : fixture.value(QString::fromLatin1(key)).toList())
            entries.append(entry.toMap());
        return entries;
    };
    QList<RoleModel> roles;
    for (const QVariantMap& entry : maps("roles"))
        roles.append(RoleModel::fromJson(entry));
    m_roles = rolesOfferedTo(m_user.codRol(), roles);
    m_rolesLoading = false;
    m_equipos.clear();
    for (const QVariantMap& entry : maps("equipos"))
        m_equipos.append(TeamModel::fromJson(entry));
    m_posiciones.clear();
    for (const QVariantMap& entry : maps("posiciones"))
        m_posiciones.append(PositionModel::fromJson(entry));
    m_categorias = fixture.value(QStringLiteral("categorias")).toList();
    m_resultados.clear();
    for (const QVariantMap& entry : maps("acudientes"))
        m_resultados.append(UserModel::fromJson(entry));
    emit rolesChanged();
    emit equiposChanged();
    emit posicionesChanged();
    emit categoriasChanged();
    emit acudientesChanged();
}

// Returns the message for a player born before the category's year, or an empty text. Without a
// valid birth date, or if the chosen code is not in the list, there is nothing to judge.
QString RegisterScreenState::categoryMisfit() const {
    const QDate born = QDate::fromString(m_fechaNacimiento, QStringLiteral("yyyy-MM-dd"));
    if (!born.isValid())
        return {};
    for (const QVariant& value : m_categorias) {
        const QVariantMap category = value.toMap();
        if (LenientFields::text(category.value(QStringLiteral("codCat"))) != m_codCat)
            continue;
        const QString year = LenientFields::text(category.value(QStringLiteral("anoCat")));
        const std::optional<qint64> anoCat = Json::parseInteger(year.trimmed());
        // Only the years are compared: for 2014, a birth in 2013 is refused, while 2014 and 2015
        // pass. A category whose year is unreadable or not positive sets no limit.
        if (!anoCat || *anoCat <= 0 || born.year() >= *anoCat)
            return {};
        return QStringLiteral("La categoría ") +
               LenientFields::text(category.value(QStringLiteral("nomCat"))) +
               QStringLiteral(" es para nacidos desde ") + QString::number(*anoCat) +
               QLatin1Char('.');
    }
    return {};
}

// Maps each failing field to its message without changing the state, so validate() and
// revalidate() can share the same rules.
QVariantMap RegisterScreenState::problems() const {
    QVariantMap errors;
    auto fail = [&](const char* field, const char* message) {
        errors.insert(QString::fromLatin1(field), QString::fromUtf8(message));
    };
    if (m_nombre.trimmed().isEmpty())
        fail("nombre", "Ingresa el nombre");
    if (m_documento.trimmed().isEmpty())
        fail("documento", "Ingresa documento");
    else if (!Json::parseInteger(m_documento.trimmed()))
        fail("documento", "Documento inválido");
    if (m_fechaNacimiento.isEmpty())
        fail("fecha", "Selecciona una fecha");
    else if (isAcudienteSeleccionado() &&
             !isAdult(QDate::fromString(m_fechaNacimiento, QStringLiteral("yyyy-MM-dd")),
                      QDate::currentDate()))
        fail("fecha", "El acudiente debe ser mayor de edad (18 años o más).");
    if (m_telefono.trimmed().isEmpty())
        fail("telefono", "Ingresa un número telefónico");
    if (m_correo.trimmed().isEmpty())
        fail("correo", "Ingresa correo");
    else if (!m_correo.contains(QLatin1Char('@')))
        fail("correo", "Correo inválido");
    if (const QString problem = PasswordRule::problem(m_password); !problem.isEmpty())
        errors.insert(QStringLiteral("password"), problem);
    if (!m_selectedRol)
        fail("rol", "Selecciona un rol");
    // Other registrars are not asked for a team, since _codEquParaJugador() takes their own.
    if (isDirectorRol7() && m_selectedEquipo.isEmpty())
        fail("equipo", "Selecciona un equipo");
    if (isJugadorSeleccionado()) {
        if (m_selectedPosicion.isEmpty())
            fail("posicion", "Selecciona una posición");
        if (m_codCat.isEmpty())
            fail("categoria", "Selecciona una categoría");
        else if (const QString misfit = categoryMisfit(); !misfit.isEmpty())
            errors.insert(QStringLiteral("categoria"), misfit);
        if (!m_acudiente)
            fail("acudiente", "Selecciona un acudiente de la lista");
    }
    return errors;
}

// Shows the current errors, remembers their fields for revalidate() and returns whether saving may
// go on.
bool RegisterScreenState::validate() {
    m_errores = problems();
    m_vigilados = m_errores.keys();
    emit erroresChanged();
    // The map's keys are sorted by name, so its first key may not be the first field of the form:
    // with errors in "correo" and "documento", this loop announces "documento".
    for (const QString& campo : fieldOrder()) {
        if (m_errores.contains(campo)) {
            emit primerError(campo);
            break;
        }
    }
    return m_errores.isEmpty();
}

// Does nothing until a save attempt has failed, so errors do not appear during the first filling.
// A corrected field loses its message and regains it if it fails again; fields outside the watched
// list wait for the next validate().
void RegisterScreenState::revalidate() {
    if (m_vigilados.isEmpty())
        return;
    const QVariantMap now = problems();
    QVariantMap shown;
    for (const QString& campo : std::as_const(m_vigilados)) {
        if (now.contains(campo))
            shown.insert(campo, now.value(campo));
    }
    if (shown == m_errores)
        return;
    m_errores = shown;
    emit erroresChanged();
}

QString RegisterScreenState::passwordHint() {
    return PasswordRule::hint();
}

// A second gate after validate(), returning one message for the result card. It adds the
// permission rule for the administrator role and checks the team's number: a team code of "0" is
// not empty, so it passes problems(), but is stopped here.
QString RegisterScreenState::firstBlockingCheck() const {
    if (!m_selectedRol)
        return QStringLiteral("Selecciona un rol");
    if (isJugadorSeleccionado()) {
        if (m_selectedPosicion.isEmpty())
            return QStringLiteral("Selecciona una posición");
        if (m_codCat.isEmpty())
            return QStringLiteral("Selecciona una categoría");
        if (!m_acudiente)
            return QStringLiteral("Selecciona un acudiente");
    }
    if (!isDirectorRol7() && m_selectedRol->codRol == kAdministrator)
        return QStringLiteral("No tienes permisos para este rol");
    if (isDirectorRol7() && _codEquParaJugador().value_or(0) < 1)
        return QStringLiteral("Selecciona un equipo");
    return {};
}

QList<MultipartPart> RegisterScreenState::formParts() const {
    const QString documento = m_documento.trimmed();
    // The same team code goes out under two field names below; both must keep the same value.
    const QString equipo = QString::number(_codEquParaJugador().value_or(0));
    QList<MultipartPart> parts{
        textPart("nombre", m_nombre.trimmed()),
        textPart("documento", documento),
        textPart("fecha_nacimiento", m_fechaNacimiento.trimmed()),
        textPart("telefono", m_telefono.trimmed()),
        textPart("correo", m_correo.trimmed()),
        textPart("password", m_password.trimmed()),
        textPart("rol", QString::number(m_selectedRol ? m_selectedRol->codRol : 0)),
        textPart("cod_equipo", equipo),
        textPart("codigo_equipo", equipo),
    };
    // These parts are left out for other roles. The guardian is identified by document number, not
    // by user code.
    if (isJugadorSeleccionado()) {
        parts.append(textPart("posicion", m_selectedPosicion));
        parts.append(
            textPart("doc_acudiente", m_acudiente ? QString::number(m_acudiente->docUsu()) : ""));
        parts.append(textPart("codCat", m_codCat));
    }
    // The file is named after the person's document: "IMG.1.PNG" with document 123 is sent as
    // "perfil_123.png" of type image/png. Suffixes other than png are declared as JPEG.
    if (m_foto) {
        const QString suffix = m_foto->fileName.contains(QLatin1Char('.'))
                                   ? m_foto->fileName.section(QLatin1Char('.'), -1).toLower()
                                   : QString();
        const QString stem =
            documento.isEmpty() ? QStringLiteral("perfil") : QStringLiteral("perfil_") + documento;
        parts.append(MultipartPart{QStringLiteral("foto"), m_foto->bytes,
                                   stem + QLatin1Char('.') + suffix,
                                   suffix == QLatin1String("png") ? QStringLiteral("image/png")
                                                                  : QStringLiteral("image/jpeg")});
    }
    return parts;
}

QCoro::Task<> RegisterScreenState::_doRegister() {
    // The saving flag is tested first, so a second press during a request neither sends again nor
    // re-runs the checks.
    if (m_saving || !validate())
        co_return;
    if (const QString blocked = firstBlockingCheck(); !blocked.isEmpty()) {
        _showResult(false, blocked);
        co_return;
    }
    QPointer<RegisterScreenState> self(this);
    setSaving(true);
    // Parts and address are fixed before the await, so edits made while the request runs do not
    // affect what is sent.
    const QList<MultipartPart> parts = formParts();
    const QString address = registrationAddress(m_selectedRol->nomRol);
    try {
        AuthService auth;
        co_await auth.registerMultipart(parts, address);
        if (!self)
            co_return;
        _showResult(true, QStringLiteral("Usuario registrado exitosamente"));
        // The delay leaves time to see the success card. The timer is bound to this object, so
        // nothing is emitted if the screen closes earlier.
        QTimer::singleShot(kCloseAfterSuccessMs, this, [this] { emit closeRequested(true); });
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        _showResult(false, errorTextForUser(error));
    }
    setSaving(false);
}

void RegisterScreenState::guardar() {
    QCoro::connect(_doRegister(), this, [] {});
}

// Opens the card unfinished, marks it finished after kBadgeDelayMs, and hides a failure
// kFailureCardMs later. A success card stays up until the screen closes.
void RegisterScreenState::_showResult(bool success, const QString& message) {
    // Numbers the cards so that old timers can tell they are outdated: if card 2 opens while card
    // 1 is waiting to hide, card 1's timer sees the mismatch and leaves card 2 alone.
    const int serial = ++m_resultSerial;
    m_resultShown = true;
    m_resultFinished = false;
    m_resultSuccess = success;
    m_resultMessage = message;
    emit resultChanged();
    QTimer::singleShot(kBadgeDelayMs, this, [this, serial, success] {
        if (serial != m_resultSerial)
            return;
        m_resultFinished = true;
        emit resultChanged();
        if (success)
            return;
        QTimer::singleShot(kFailureCardMs, this, [this, serial] {
            if (serial != m_resultSerial)
                return;
            m_resultShown = false;
            emit resultChanged();
        });
    });
}

void RegisterScreenState::setSaving(bool saving) {
    if (saving == m_saving)
        return;
    m_saving = saving;
    emit savingChanged();
}
