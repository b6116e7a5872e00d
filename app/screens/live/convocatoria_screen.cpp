#include "screens/live/convocatoria_screen.h"

#include "screens/live/live_match_rules.h"
#include "services/api_errors.h"
#include "models/lenient_fields.h"
#include "services/api_service.h"
#include "services/live/previa_partido_service.h"
#include "utils/json_codec.h"

#include <QPointer>
#include <algorithm>

namespace {

QString textOr(const QVariantMap& map, const QString& key, const QString& fallback) {
    const QVariant value = map.value(key);
    return value.isValid() && !Json::isNull(value) ? value.toString() : fallback;
}

const char* const kRespuestas[] = {"Sin respuesta", "✓ Asistiré", "✗ No asistiré", "? Tal vez"};

template <typename R> QString detalle(const R& row) {
    QString text = row.nomPos + QStringLiteral(" · ") +
                   QString::fromUtf8(kRespuestas[std::clamp(row.disponibilidad, 0, 3)]);
    if (!row.motivo.trimmed().isEmpty())
        text += QStringLiteral(" (") + row.motivo.trimmed() + QStringLiteral(")");
    return text + QStringLiteral(" · %1' temporada").arg(row.minutos);
}

} // namespace

ConvocatoriaScreenState::ConvocatoriaScreenState(QObject* parent) : QObject(parent) {
    connect(this, &ConvocatoriaScreenState::changed, this, [this] { m_filasModel.setRows(filas()); });
}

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

bool ConvocatoriaScreenState::antes(const Row& a, const Row& b) {
    static constexpr int rank[] = {2, 0, 3, 1}; // by answer: none, 1, 2, 3
    const int ra = rank[std::clamp(a.disponibilidad, 0, 3)];
    const int rb = rank[std::clamp(b.disponibilidad, 0, 3)];
    if (ra != rb)
        return ra < rb;
    if (a.asistencias != b.asistencias)
        return a.asistencias > b.asistencias;
    return a.minutos < b.minutos;
}

bool ConvocatoriaScreenState::preseleccionable(const Row& row) const {
    return row.codUsu != 0 && row.asistencias >= m_minimo && row.disponibilidad != 2;
}

QString ConvocatoriaScreenState::badge() const {
    return QStringLiteral("%1 Seleccionados / %2 Total").arg(m_seleccion.size()).arg(m_rows.size());
}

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
        row.minutos = m_minutos.value(row.codUsu,
                                      LenientFields::integer(map.value(QStringLiteral("minutos"))));
    }
    std::stable_sort(m_rows.begin(), m_rows.end(), antes);
    m_loading = false;
    _aplicarFiltroDeConvocatoria();
}

void ConvocatoriaScreenState::_aplicarFiltroDeConvocatoria() {
    m_seleccion.clear();
    for (const Row& row : m_rows) {
        if (preseleccionable(row) && !m_seleccion.contains(row.codUsu))
            m_seleccion.append(row.codUsu);
    }
    emit changed();
}

void ConvocatoriaScreenState::toggle(int index) {
    if (index < 0 || index >= m_rows.size() || m_rows[index].asistencias < m_minimo)
        return;
    const qint64 code = m_rows[index].codUsu;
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
    QVariantList jugadores;
    for (const qint64 code : m_seleccion)
        jugadores.append(code);
    const QVariantMap body{{QStringLiteral("codPar"), m_codPar},
                           {QStringLiteral("jugadores"), jugadores},
                           {QStringLiteral("codUsuEmisor"), m_user.codUsu()}};
    const QList<qint64> chosen = m_seleccion;
    try {
        const QVariant answer =
            co_await ApiService::instance().post(QStringLiteral("guardar_convocatoria.php"), body);
        if (!self)
            co_return;
        const QVariantMap map = answer.toMap();
        if (map.value(QStringLiteral("ok")).typeId() == QMetaType::Bool &&
            map.value(QStringLiteral("ok")).toBool()) {
            emit snack(QStringLiteral("Convocatoria guardada y notificada ✅"),
                       QStringLiteral("success"));
            emit closeWith(chosen);
        } else {
            QString message = map.value(QStringLiteral("error")).toString();
            if (message.isEmpty())
                message = map.value(QStringLiteral("msg")).toString();
            if (message.isEmpty())
                message = QStringLiteral("Error desconocido en el servidor");
            emit snack(message, QStringLiteral("error"));
        }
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
