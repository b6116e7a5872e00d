/*
 * Runs the screen that puts a player into one category, by two routes that share m_saving so that
 * one request runs at a time. The roster route goes from load() to candidatesFor(), which leaves
 * the players not yet in the category; a tapped row waits in m_pendiente until the user confirms
 * or cancels. The form route checks the typed fields and sends them as a new player. codEqu and
 * codCat have to be set before load(), because the setters do not fetch anything. Either route
 * ends in a snack bar, and a success also asks the view to close with true.
 */
#include "agregar_jugador_screen.h"

#include "models/lenient_fields.h"
#include "qml/football_theme.h"
#include "services/api_errors.h"
#include "services/roster_service.h"
#include "utils/constants.h"
#include "utils/json_codec.h"

#include <QDateTime>
#include <QDebug>
#include <QPointer>
#include <QSet>
#include "utils/search_text.h"

namespace {

const QString kRequerido = QStringLiteral("Requerido");

// 3650 days before now: a child of about ten.
constexpr qint64 kInitialAgeSeconds = 315'360'000;

using LenientFields::message;
using LenientFields::textOr;

// The two keys must match those given to m_shown in the constructor, since the model has one role
// per key.
QVariantMap candidateView(const QVariantMap& row) {
    return {
        {QStringLiteral("nombre"), textOr(row.value(QStringLiteral("nomUsu")), "Sin nombre")},
        {QStringLiteral("detalle"),
         QStringLiteral("Doc: ") + textOr(row.value(QStringLiteral("docUsu")), "S/D") +
             QStringLiteral(" • Pos: ") + textOr(row.value(QStringLiteral("nomPos")), "S/P")},
    };
}

} // namespace

AgregarJugadorScreenState::AgregarJugadorScreenState(QObject* parent)
    : QObject(parent), m_shown({QStringLiteral("nombre"), QStringLiteral("detalle")}) {}

void AgregarJugadorScreenState::setCodCat(qint64 code) {
    m_codCat = code;
    emit argumentsChanged();
}

void AgregarJugadorScreenState::setNomCat(const QString& nombre) {
    m_nomCat = nombre;
    emit argumentsChanged();
}

void AgregarJugadorScreenState::setCodEqu(qint64 code) {
    m_codEqu = code;
    emit argumentsChanged();
}

void AgregarJugadorScreenState::setBusqueda(const QString& busqueda) {
    if (busqueda == m_busqueda)
        return;
    m_busqueda = busqueda;
    emit busquedaChanged();
    // The filter runs on the rows already in memory, so typing sends no request.
    _filtrarPlantilla();
}

void AgregarJugadorScreenState::setFechaNacimiento(QDate fecha) {
    m_fecha = fecha;
    // formChanged also announces fechaTexto, which is derived from this date.
    emit formChanged();
}

QString AgregarJugadorScreenState::fechaTexto() const {
    return m_fecha.isValid() ? m_fecha.toString(QStringLiteral("d/M/yyyy"))
                             : QStringLiteral("Fecha de Nacimiento");
}

QStringList AgregarJugadorScreenState::posiciones() {
    return {QStringLiteral("Portero"), QStringLiteral("Defensa"), QStringLiteral("Volante"),
            QStringLiteral("Delantero")};
}

QDate AgregarJugadorScreenState::fechaMinima() {
    return QDate(1990, 1, 1);
}

QDate AgregarJugadorScreenState::fechaMaxima() {
    return QDate::currentDate();
}

// Starts the picker about ten years back but not before fechaMinima(). At midday on 10 March 2025
// it gives 13 March 2015: 3650 days leave out the three leap days in between.
QDate AgregarJugadorScreenState::fechaInicial() {
    return std::max(fechaMinima(),
                    QDateTime::currentDateTime().addSecs(-kInitialAgeSeconds).date());
}

void AgregarJugadorScreenState::_mostrarExito(const QString& text) {
    emit snackBar(text, FootballTheme::emerald);
}

void AgregarJugadorScreenState::_mostrarError(const QString& text) {
    emit snackBar(text, FootballTheme::redAccent);
}

// m_rosterLoading starts out true, so the first load emits nothing on entry and the view hears of
// the change when the load ends.
void AgregarJugadorScreenState::setRosterLoading(bool loading) {
    if (loading == m_rosterLoading)
        return;
    m_rosterLoading = loading;
    emit rosterLoadingChanged();
}

void AgregarJugadorScreenState::setSaving(bool saving) {
    if (saving == m_saving)
        return;
    m_saving = saving;
    emit savingChanged();
}

// The roster can hold one row per player and category, so one pass over the rows is not enough: a
// player's row for this category may come after a row for another one. With codCat 3 and the rows
// (7, cat 5), (8, cat 5), (7, cat 3), the first pass collects 7 and the second keeps just 8.
QList<QVariantMap> AgregarJugadorScreenState::candidatesFor(const QVariantList& rows,
                                                            qint64 codCat) {
    // Codes are compared in their text form, so a code sent as a number and the same code sent as
    // text can match.
    const QString category = QString::number(codCat);
    QSet<QString> inCategory;
    for (const QVariant& row : rows) {
        const QVariantMap map = row.toMap();
        if (Json::textForm(map.value(QStringLiteral("codCat"))) == category)
            inCategory.insert(Json::textForm(map.value(QStringLiteral("codUsu"))));
    }
    QList<QVariantMap> kept;
    QSet<QString> keptCodes;
    for (const QVariant& row : rows) {
        if (!Json::isMap(row))
            continue;
        const QVariantMap map = row.toMap();
        const QString code = Json::textForm(map.value(QStringLiteral("codUsu")));
        if (inCategory.contains(code) || keptCodes.contains(code))
            continue;
        keptCodes.insert(code);
        kept.append(map);
    }
    return kept;
}

QCoro::Task<> AgregarJugadorScreenState::_fetchPlantillaEquipo() {
    // The screen may be destroyed while the request is out. self turns null then, and has to be
    // tested after each co_await, also in the catch, before a member is touched.
    QPointer<AgregarJugadorScreenState> self(this);
    setRosterLoading(true);
    try {
        const DirectAnswer answer = co_await RosterService().plantillaEquipo(m_codEqu);
        if (!self)
            co_return;
        // Without a value the current candidates stay as they are, and the loading flag is still
        // cleared below.
        if (const std::optional<QVariantList> rows =
                RosterService::candidatesIn(answer.status, answer.body))
            showRoster(*rows);
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        // A failed roster load is just logged, with no snack bar; the form can be used without the
        // roster.
        qDebug().noquote() << "Error cargando plantilla: " + errorText(error);
    }
    setRosterLoading(false);
}

void AgregarJugadorScreenState::showRoster(const QVariantList& rows) {
    m_plantilla = candidatesFor(rows, m_codCat);
    QList<QVariantMap> views;
    views.reserve(m_plantilla.size());
    for (const QVariantMap& row : m_plantilla)
        views.append(candidateView(row));
    // m_shownRows and m_shown must change together and in the same order, because a tapped index
    // from the view is looked up in m_shownRows.
    m_shownRows = m_plantilla;
    m_shown.setRows(std::move(views));
}

void AgregarJugadorScreenState::load() {
    QCoro::connect(_fetchPlantillaEquipo(), this, [] {});
}

void AgregarJugadorScreenState::_filtrarPlantilla() {
    // The query and both fields go through the same folding, so they are compared in one form. A
    // search of blanks trims to nothing and brings back the whole roster.
    const QString query = SearchText::folded(m_busqueda.trimmed());
    QList<QVariantMap> rows;
    QList<QVariantMap> views;
    for (const QVariantMap& row : m_plantilla) {
        const QString nombre =
            SearchText::folded(LenientFields::text(row.value(QStringLiteral("nomUsu"))));
        const QString documento =
            SearchText::folded(LenientFields::text(row.value(QStringLiteral("docUsu"))));
        if (query.isEmpty() || nombre.contains(query) || documento.contains(query)) {
            rows.append(row);
            views.append(candidateView(row));
        }
    }
    m_shownRows = std::move(rows);
    m_shown.setRows(std::move(views));
}

void AgregarJugadorScreenState::_asignarJugadorExistente(int index) {
    if (index < 0 || index >= m_shownRows.size() || m_saving)
        return;
    // Keeps a copy of the row, not its index: the list may be filtered again while the question is
    // open, and the index would then point at another player.
    m_pendiente = m_shownRows.at(index);
    emit assignmentConfirmationRequested(
        QStringLiteral("¿Deseas asignar a ") +
        LenientFields::text(m_pendiente.value(QStringLiteral("nomUsu"))) +
        QStringLiteral(" a la categoría ") + m_nomCat + QLatin1Char('?'));
}

void AgregarJugadorScreenState::cancelarAsignacion() {
    m_pendiente.clear();
}

void AgregarJugadorScreenState::finishWithSuccess(const QString& text) {
    _mostrarExito(text);
    emit closeRequested(true);
}

QCoro::Task<> AgregarJugadorScreenState::asignarPendiente() {
    if (m_pendiente.isEmpty() || m_saving)
        co_return;
    // Taking the row out before the request means that a second confirmation finds nothing to
    // send. After a failure the user has to pick the player again.
    const QVariantMap row = std::exchange(m_pendiente, {});
    QPointer<AgregarJugadorScreenState> self(this);
    setSaving(true);
    try {
        // The code goes back exactly as the roster sent it, number or text.
        const QVariant codUsu = row.value(QStringLiteral("codUsu"));
        const DirectAnswer answer =
            co_await RosterService().asociarJugadorCategoria(codUsu, m_codCat);
        if (!self)
            co_return;
        // Stays inside the try because reading the answer can raise as well, and the catch then
        // reports it.
        showAssignmentAnswer(answer.body, row);
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        _mostrarError(refusalOr(error, QStringLiteral("Error de red. Verifica tu conexión.")));
    }
    setSaving(false);
}

void AgregarJugadorScreenState::showAssignmentAnswer(const QByteArray& body,
                                                     const QVariantMap& row) {
    const QString nombre = LenientFields::text(row.value(QStringLiteral("nomUsu")));
    const RosterService::Outcome outcome = RosterService::assignmentIn(
        body, QStringLiteral("¡") + nombre + QStringLiteral(" asignado correctamente!"));
    if (outcome.done)
        finishWithSuccess(outcome.message);
    else
        _mostrarError(outcome.message);
}

void AgregarJugadorScreenState::confirmarAsignacion() {
    QCoro::connect(asignarPendiente(), this, [] {});
}

bool AgregarJugadorScreenState::validarFormulario() {
    // Blanks alone count as missing. All three errors are set before the signal, so the view marks
    // every missing field at once instead of one per attempt.
    auto required = [](const QString& value) {
        return value.trimmed().isEmpty() ? kRequerido : QString();
    };
    m_nombreError = required(m_nombre);
    m_documentoError = required(m_documento);
    m_telefonoError = required(m_telefono);
    emit validacionChanged();
    return m_nombreError.isEmpty() && m_documentoError.isEmpty() && m_telefonoError.isEmpty();
}

RosterService::NuevoJugador AgregarJugadorScreenState::jugadorNuevo() const {
    // Designated initializers must follow the order in which NuevoJugador declares its members, so
    // a new field goes in at its declared place.
    return {.codEqu = m_codEqu,
            .codCat = m_codCat,
            .nomUsu = m_nombre,
            .docUsu = m_documento,
            .fecNacUsu = m_fecha,
            .nomPos = m_posicion,
            .telUsu = m_telefono,
            .emaUsu = m_email,
            .numDorsal = m_dorsal};
}

QCoro::Task<> AgregarJugadorScreenState::_guardarJugadorNuevo() {
    // The saving test comes first, so a second tap during a request does not touch the error
    // texts. Date and position have no error text of their own and are reported by snack bar, one
    // at a time.
    if (m_saving || !validarFormulario())
        co_return;
    if (!m_fecha.isValid()) {
        _mostrarError(QStringLiteral("Debes seleccionar la fecha de nacimiento"));
        co_return;
    }
    if (m_posicion.isEmpty()) {
        _mostrarError(QStringLiteral("Debes seleccionar una posición"));
        co_return;
    }
    QPointer<AgregarJugadorScreenState> self(this);
    setSaving(true);
    try {
        // A named local lives in the coroutine's frame until the request ends, and later edits to
        // the form do not change what was sent.
        const RosterService::NuevoJugador jugador = jugadorNuevo();
        const DirectAnswer answer = co_await RosterService().crearJugador(jugador);
        if (!self)
            co_return;
        showCreationAnswer(answer.body);
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        _mostrarError(refusalOr(error, QStringLiteral("Error de conexión")));
    }
    setSaving(false);
}

void AgregarJugadorScreenState::showCreationAnswer(const QByteArray& body) {
    const RosterService::Outcome outcome = RosterService::creationIn(body);
    if (outcome.done)
        finishWithSuccess(QStringLiteral("¡") + m_nombre + QStringLiteral(" creado y asignado!"));
    else
        _mostrarError(outcome.message);
}

void AgregarJugadorScreenState::guardar() {
    // The coroutine outlives this call. The task is tied to this object just for the empty
    // callback; the QPointer inside the coroutine is what guards its use of members.
    QCoro::connect(_guardarJugadorNuevo(), this, [] {});
}
