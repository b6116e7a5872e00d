/*
 * Builds the proposal for a match call-up and sends the coach's final choice. Loaded rows go
 * through setJugadores, which sorts them, and _aplicarFiltroDeConvocatoria, which preselects
 * players; toggle then edits that selection and guardar sends it. The selection is a list of
 * player codes kept apart from the rows, and filas combines the two for display. Changes to rows,
 * selection or flags must end in the changed signal, because that is also what refreshes the list
 * model.
 */
#include "screens/live/convocatoria_screen.h"

#include "models/lenient_fields.h"
#include "screens/live/live_match_rules.h"
#include "services/api_errors.h"
#include "services/call_up_service.h"
#include "services/live/previa_partido_service.h"
#include "utils/json_codec.h"

#include <QPointer>
#include <algorithm>

namespace {

using LenientFields::textOr;

// Indexed by `disponibilidad`, so the order must stay in step with the codes 0 to 3 described at
// Row and with the rank table in antes.
const char* const kRespuestas[] = {"Sin respuesta", "✓ Asistiré", "✗ No asistiré", "? Tal vez"};

// A template because Row is private to the class: a free function cannot name the type but can
// deduce it. Position "Jugador", answer 2, reason "viaje" and 90 minutes give "Jugador · ✗ No
// asistiré (viaje) · 90' temporada".
template <typename R> QString detalle(const R& row) {
    QString text = row.nomPos + QStringLiteral(" · ") +
                   QString::fromUtf8(kRespuestas[std::clamp(row.disponibilidad, 0, 3)]);
    if (!row.motivo.trimmed().isEmpty())
        text += QStringLiteral(" (") + row.motivo.trimmed() + QStringLiteral(")");
    // The arg call applies to this literal alone, before the concatenation, so a "%1" inside a
    // typed reason is left untouched.
    return text + QStringLiteral(" · %1' temporada").arg(row.minutos);
}

} // namespace

ConvocatoriaScreenState::ConvocatoriaScreenState(QObject* parent) : QObject(parent) {
    // Hooked to changed so the list model follows every update without each method having to
    // refresh it.
    connect(this, &ConvocatoriaScreenState::changed, this, [this] { m_filasModel.setRows(filas()); });
}

// A new minimum rebuilds the selection from scratch, which discards the choices the coach made by
// hand.
void ConvocatoriaScreenState::setMinimo(int minimo) {
    if (m_minimo == minimo)
        return;
    m_minimo = minimo;
    _aplicarFiltroDeConvocatoria();
}

QVariantList ConvocatoriaScreenState::filas() const {
    QVariantList rows;
    for (const Row& row : m_rows) {
        rows.append(
            QVariantMap{{QStringLiteral("codUsu"), row.codUsu},
                        {QStringLiteral("nomUsu"), row.nomUsu},
                        {QStringLiteral("nomPos"), row.nomPos},
                        {QStringLiteral("asistencias"), row.asistencias},
                        {QStringLiteral("elegible"), row.asistencias >= m_minimo},
                        {QStringLiteral("seleccionado"), m_seleccion.contains(row.codUsu)},
                        {QStringLiteral("disponibilidad"), row.disponibilidad},
                        {QStringLiteral("minutos"), row.minutos},
                        {QStringLiteral("detalle"), detalle(row)}});
    }
    return rows;
}

QString ConvocatoriaScreenState::orden() const {
    return QStringLiteral("Orden: primero quienes asistirán, luego más entrenos esta semana, "
                          "luego menos minutos en la temporada.");
}

// Strict ordering for the sort. A player who answered "Asistiré" with 1 attendance comes before a
// "Tal vez" with 5, because attendance is compared only between equal answers.
bool ConvocatoriaScreenState::antes(const Row& a, const Row& b) {
    // A lower rank comes first: answer 1 has rank 0, answer 3 rank 1, no answer rank 2 and answer
    // 2 rank 3. Clamping keeps an unexpected code inside the table, so 7 is ranked like 3.
    static constexpr int rank[] = {2, 0, 3, 1}; // by answer: none, 1, 2, 3
    const int ra = rank[std::clamp(a.disponibilidad, 0, 3)];
    const int rb = rank[std::clamp(b.disponibilidad, 0, 3)];
    if (ra != rb)
        return ra < rb;
    if (a.asistencias != b.asistencias)
        return a.asistencias > b.asistencias;
    return a.minutos < b.minutos;
}

// Decides the proposal only. A player who answered "No asistiré" is left out here, yet toggle can
// still add them if their attendance reaches the minimum.
bool ConvocatoriaScreenState::preseleccionable(const Row& row) const {
    return row.codUsu != 0 && row.asistencias >= m_minimo && row.disponibilidad != 2;
}

QString ConvocatoriaScreenState::badge() const {
    return QStringLiteral("%1 Seleccionados / %2 Total").arg(m_seleccion.size()).arg(m_rows.size());
}

// Called from componentComplete, when QML has already assigned the codes the request needs. With
// loadOnOpen false no request is made and the rows come from a call to setJugadores.
void ConvocatoriaScreenState::open() {
    if (m_loadOnOpen)
        _cargarJugadores();
}

QCoro::Task<> ConvocatoriaScreenState::_cargarJugadores() {
    QPointer<ConvocatoriaScreenState> self(this);
    PreviaPartidoService service;
    const QVariantList rows =
        co_await service.getJugadoresPorCategoria(m_user.codEqu(), m_codCategoria, m_codPar);
    if (!self)
        co_return;
    const QHash<qint64, qint64> minutos = co_await service.minutosTemporada(m_codCategoria);
    if (!self)
        co_return;
    // The minutes must be stored before setJugadores runs, since it looks them up for each row and
    // sorts by them.
    m_minutos = minutos;
    setJugadores(rows);
}

void ConvocatoriaScreenState::setJugadores(const QVariantList& rows) {
    m_rows.clear();
    for (const QVariant& value : rows) {
        const QVariantMap map = value.toMap();
        m_rows.append({LiveMatchRules::codeOf(map.value(QStringLiteral("codUsu"))),
                       textOr(map, QStringLiteral("nomUsu"), QStringLiteral("Desconocido")),
                       textOr(map, QStringLiteral("nomPos"), QStringLiteral("Jugador")),
                       LiveMatchRules::codeOf(map.value(QStringLiteral("asistencias_semana")))});
        Row& row = m_rows.last();
        row.disponibilidad =
            int(LenientFields::integer(map.value(QStringLiteral("disponibilidad"))));
        row.motivo = LenientFields::text(map.value(QStringLiteral("motivoDisponibilidad")));
        // The season map takes precedence; the row's own "minutos" field is used only for a player
        // missing from the map.
        row.minutos = m_minutos.value(row.codUsu,
                                      LenientFields::integer(map.value(QStringLiteral("minutos"))));
    }
    // The stable sort keeps players who tie on answer, attendance and minutes in the order they
    // arrived.
    std::stable_sort(m_rows.begin(), m_rows.end(), antes);
    m_loading = false;
    _aplicarFiltroDeConvocatoria();
}

// Starts from an empty selection and follows the sorted rows. The contains check keeps a player
// listed twice from being selected twice.
void ConvocatoriaScreenState::_aplicarFiltroDeConvocatoria() {
    m_seleccion.clear();
    for (const Row& row : m_rows) {
        if (preseleccionable(row) && !m_seleccion.contains(row.codUsu))
            m_seleccion.append(row.codUsu);
    }
    emit changed();
}

// `index` is a position in the sorted rows, the same as in filas. Rows below the minimum are
// ignored, so the coach can change only eligible players.
void ConvocatoriaScreenState::toggle(int index) {
    if (index < 0 || index >= m_rows.size() || m_rows[index].asistencias < m_minimo)
        return;
    const qint64 code = m_rows[index].codUsu;
    // removeOne returns false when the code was not selected, and that case adds it at the end of
    // the list.
    if (!m_seleccion.removeOne(code))
        m_seleccion.append(code);
    emit changed();
}

void ConvocatoriaScreenState::guardar() {
    if (m_seleccion.isEmpty() || m_saving)
        return;
    _guardar();
}

QCoro::Task<> ConvocatoriaScreenState::_guardar() {
    QPointer<ConvocatoriaScreenState> self(this);
    m_saving = true;
    emit changed();
    // A copy, so toggles made while the request is pending affect neither what is sent nor what
    // closeWith reports.
    const QList<qint64> chosen = m_seleccion;
    CallUpService callUps;
    try {
        co_await callUps.guardarConvocatoria(m_codPar, chosen, m_user.codUsu());
        if (!self)
            co_return;
        emit snack(QStringLiteral("Convocatoria guardada y notificada ✅"),
                   QStringLiteral("success"));
        // A handler may close the screen and destroy this object, so `self` is checked again
        // before the saving flag is cleared.
        emit closeWith(chosen);
    } catch (const CallUpService::NotSaved& refused) {
        // A refusal shows its own message, without the connection error prefix used for other
        // exceptions.
        if (self)
            emit snack(refused.message().toString(), QStringLiteral("error"));
    } catch (const std::exception& error) {
        if (self)
            emit snack(QStringLiteral("Error de conexión: ") + errorTextForUser(error),
                       QStringLiteral("error"));
    }
    if (self) {
        m_saving = false;
        emit changed();
    }
}
