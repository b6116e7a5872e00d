/*
 * Drives the team list: loading it, showing one team's details, handing a team to the edit view
 * and deleting after a confirmation. Details must be open before an edit or a deletion can be
 * asked for, and the team then moves from the selection to the pending deletion to the coroutine
 * that sends it. A successful edit or deletion loads the list again instead of patching it in
 * memory. Loading, error and dialog state are announced by signals.
 */
#include "teams_list_screen.h"

#include "qml/football_theme.h"
#include "services/api_errors.h"
#include "services/team_service.h"
#include "utils/constants.h"

#include <QDateTime>
#include <QPointer>

namespace {

QString valueOrDash(const QString& value) {
    const QString trimmed = value.trimmed();
    return trimmed.isEmpty() ? QStringLiteral("-") : trimmed;
}

} // namespace

TeamsListScreenState::TeamsListScreenState(QObject* parent) : QObject(parent) {}

QVariantList TeamsListScreenState::equipos() const {
    QVariantList list;
    for (const TeamModel& team : m_equipos)
        list.append(QVariant::fromValue(team));
    return list;
}

void TeamsListScreenState::setEquipos(const QVariantList& equipos) {
    m_equipos.clear();
    for (const QVariant& entry : equipos) {
        // Entries may be TeamModel values or plain maps; maps go through the JSON reader, so both
        // end up as the same type.
        m_equipos.append(entry.canConvert<TeamModel>() ? entry.value<TeamModel>()
                                                       : TeamModel::fromJson(entry.toMap()));
    }
    emit equiposChanged();
}

QString TeamsListScreenState::confirmacionTexto() const {
    if (!m_pendiente)
        return {};
    return QStringLiteral("¿Estás seguro de que deseas eliminar permanentemente a '") +
           m_pendiente->nomEqu() + QStringLiteral("'? Esta acción no se puede deshacer.");
}

int TeamsListScreenState::columnasPara(qreal width) {
    // Tested from the widest down, with inclusive limits: 900 gives 4 columns, 899 and 650 give 3,
    // 649 gives 2.
    if (width >= 900)
        return 4;
    if (width >= 650)
        return 3;
    return 2;
}

QString TeamsListScreenState::logoUrl(const QString& fotEqu) {
    const QString address = Constants::fotoEquipoUrl(fotEqu);
    // Checked before the suffix is added, because "?v=..." alone would no longer be empty and
    // would pass for a logo.
    if (address.isEmpty())
        return {};
    // The current milliseconds change the address, so an image cached under an earlier one is not
    // reused.
    return address + QStringLiteral("?v=") + QString::number(QDateTime::currentMSecsSinceEpoch());
}

QVariantList TeamsListScreenState::detalles(const TeamModel& team) {
    auto row = [](const char* label, const QString& value) {
        return QVariantMap{{QStringLiteral("label"), QString::fromUtf8(label)},
                           {QStringLiteral("value"), valueOrDash(value)}};
    };
    return {
        row("Código", QString::number(team.codEqu())), row("NIT", QString::number(team.nitEqu())),
        row("Representante", team.repEqu()),           row("Lugar", team.lugEqu()),
        row("Año creación", team.anoCreEqu()),
    };
}

// A failure keeps the teams already held and only sets the error text. Loading is switched off at
// the end for both outcomes; m_isLoading starts true, so the first load announces only its end.
QCoro::Task<> TeamsListScreenState::_loadEquipos() {
    QPointer<TeamsListScreenState> self(this);
    setLoading(true);
    setErrorText({});
    try {
        QList<TeamModel> teams = co_await TeamService().getEquipos();
        // The screen can be gone once the request finishes; the coroutine then ends without
        // touching a member, in the failure branch too.
        if (!self)
            co_return;
        m_equipos = std::move(teams);
        emit equiposChanged();
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        setErrorText(errorTextForUser(error));
    }
    setLoading(false);
}

void TeamsListScreenState::cargar() {
    QCoro::connect(_loadEquipos(), this, [] {});
}

void TeamsListScreenState::abrirDetalles(int index) {
    if (index < 0 || index >= m_equipos.size())
        return;
    m_seleccionado = m_equipos.at(index);
    m_detallesAbiertos = true;
    emit detallesChanged();
}

void TeamsListScreenState::cerrarDetalles() {
    if (!m_detallesAbiertos)
        return;
    // Only the flag drops. m_seleccionado keeps its team, so bindings still have one to read after
    // closing.
    m_detallesAbiertos = false;
    emit detallesChanged();
}

void TeamsListScreenState::editar() {
    if (!m_detallesAbiertos)
        return;
    // Copied first, so handlers that run while the dialog closes cannot change which team is sent
    // to the edit view.
    const TeamModel team = m_seleccionado;
    cerrarDetalles();
    emit editarEquipo(team);
}

void TeamsListScreenState::edicionGuardada() {
    emit snackBar(QStringLiteral("Equipo actualizado ✔"), FootballTheme::green500);
    cargar();
}

void TeamsListScreenState::pedirEliminacion() {
    if (!m_detallesAbiertos)
        return;
    // A copy of its own: closing the details or selecting another team does not change what the
    // question names and the answer deletes.
    m_pendiente = m_seleccionado;
    emit confirmacionChanged();
}

void TeamsListScreenState::responderConfirmacion(bool eliminar) {
    if (!m_pendiente)
        return;
    // Taken out before the reset destroys it. With the pending team cleared first, a second answer
    // stops at the check above and cannot start another deletion.
    const TeamModel team = *m_pendiente;
    m_pendiente.reset();
    emit confirmacionChanged();
    if (eliminar)
        QCoro::connect(_eliminarEquipo(team), this, [] {});
}

// The team is taken by value because the coroutine outlives the caller's local variable and still
// needs the name after the request.
QCoro::Task<> TeamsListScreenState::_eliminarEquipo(TeamModel team) {
    QPointer<TeamsListScreenState> self(this);
    cerrarDetalles();
    setLoading(true);
    try {
        co_await TeamService().eliminarEquipo(team.codEqu());
        if (!self)
            co_return;
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        // This path ends without a reload, so it must switch loading off itself.
        setLoading(false);
        emit snackBar(QStringLiteral("Error al eliminar: ") + errorTextForUser(error),
                      FootballTheme::redAccent);
        co_return;
    }
    emit snackBar(QStringLiteral("Equipo '") + team.nomEqu() +
                      QStringLiteral("' eliminado correctamente."),
                  FootballTheme::green500);
    // Loading is still on from above, and the reload switches it off when it finishes, so the
    // indicator stays on without a gap.
    co_await _loadEquipos();
}

void TeamsListScreenState::setLoading(bool loading) {
    if (loading == m_isLoading)
        return;
    m_isLoading = loading;
    emit isLoadingChanged();
}

void TeamsListScreenState::setErrorText(const QString& text) {
    if (text == m_errorText)
        return;
    m_errorText = text;
    emit errorTextChanged();
}
