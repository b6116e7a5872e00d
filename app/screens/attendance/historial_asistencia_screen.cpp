/*
 * Drives two screen states: the attendance history of a coach's categories and the lines of one
 * training. For the history, cargar fetches the team's categories, keeps the coach's own, chooses
 * the first and goes on to its trainings; elegirCategoria and reload repeat only that last step. A
 * loaded history or detail is stored as received, and the getters turn it into display values when
 * read. The team code and the other arguments must be set before cargar, because the setters start
 * no load.
 */
#include "historial_asistencia_screen.h"

#include "asistencia_format.h"
#include "models/lenient_fields.h"
#include "qml/football_theme.h"
#include "services/api_errors.h"
#include "services/asistencia_service.h"
#include "services/category_service.h"
#include "utils/json_codec.h"

#include <QColor>
#include <QPointer>

namespace {

using LenientFields::integer;

// Counts and states are read only from JSON integers; anything else is the default.
constexpr auto kSoloEnteros = LenientFields::IntegerRule::JsonIntegerOnly;

} // namespace

void HistorialAsistenciaScreenState::setCodEqu(qint64 codEqu) {
    m_codEqu = codEqu;
    emit argumentosChanged();
}

void HistorialAsistenciaScreenState::setCategoriasCoach(const QVariantList& codigos) {
    // Codes given through QML arrive as JavaScript numbers (5 as 5.0).
    m_categoriasCoach = Json::fromScript(QVariant(codigos)).toList();
    emit argumentosChanged();
}

void HistorialAsistenciaScreenState::setNomEquipo(const QString& nombre) {
    m_nomEquipo = nombre;
    emit argumentosChanged();
}

// Keeps the raw date beside the readable one. The total goes out as text with "0" as its default,
// the three counters as ints with 0.
QVariantList HistorialAsistenciaScreenState::historial() const {
    QVariantList rows;
    for (const QVariant& entry : m_historial) {
        const QVariantMap map = entry.toMap();
        const QString fecha = LenientFields::text(map.value(QStringLiteral("fecha")));
        const QVariant total = map.value(QStringLiteral("total"));
        rows.append(QVariantMap{
            {QStringLiteral("fecha"), fecha},
            {QStringLiteral("fechaLegible"), AsistenciaFormat::fechaLegible(fecha)},
            {QStringLiteral("total"), LenientFields::textOr(total, QStringLiteral("0"))},
            {QStringLiteral("asistieron"),
             int(LenientFields::integerOr(map.value(QStringLiteral("asistieron")), 0,
                                          kSoloEnteros))},
            {QStringLiteral("faltaron"),
             int(LenientFields::integerOr(map.value(QStringLiteral("faltaron")), 0, kSoloEnteros))},
            {QStringLiteral("excusados"),
             int(LenientFields::integerOr(map.value(QStringLiteral("excusados")), 0,
                                          kSoloEnteros))}});
    }
    return rows;
}

QCoro::Task<> HistorialAsistenciaScreenState::_cargarCategoriasConNombres() {
    // The object can be destroyed while the coroutine waits, so each path after the wait tests
    // this pointer before it touches a member.
    QPointer<HistorialAsistenciaScreenState> self(this);
    if (m_categoriasCoach.isEmpty()) {
        m_cargando = false;
        m_errorTexto = QStringLiteral("No tienes categorías asignadas.");
        emit cambiado();
        co_return;
    }
    try {
        const QVariantList filas = co_await CategoryService().categoriasDelEquipoOFallo(m_codEqu);
        if (!self)
            co_return;
        QList<qint64> propias;
        for (const QVariant& code : m_categoriasCoach)
            propias.append(integer(code));
        // Cleared only once the answer is in, so a failed request leaves the earlier categories in
        // place.
        m_categorias.clear();
        for (const QVariant& row : filas) {
            const QVariantMap map = row.toMap();
            const qint64 codCat = integer(map.value(QStringLiteral("codCat")));
            // The club's order decides, not the coach's: with own codes 5 and 9 and club rows 3,
            // 9, 5 the list is 9, 5, and 9 becomes the chosen one.
            if (!propias.contains(codCat))
                continue;
            const QVariant nombre = map.value(QStringLiteral("nomCat"));
            // Only etiqueta falls back to the code, as in "Categoría 7"; nomCat gets no such
            // label.
            m_categorias.append(
                QVariantMap{{QStringLiteral("codCat"), codCat},
                            {QStringLiteral("nomCat"), LenientFields::text(nombre)},
                            {QStringLiteral("etiqueta"),
                             LenientFields::textOr(nombre, QStringLiteral("Categoría ") +
                                                               QString::number(codCat))}});
        }
        if (m_categorias.isEmpty()) {
            m_cargando = false;
            m_errorTexto = QStringLiteral("Tus categorías no coinciden con las del club.");
            emit cambiado();
            co_return;
        }
        m_elegida = m_categorias.first().toMap().value(QStringLiteral("codCat")).toLongLong();
        emit cambiado();
    } catch (...) {
        if (!self)
            co_return;
        m_cargando = false;
        m_errorTexto = QStringLiteral("Error al cargar los nombres de las categorías.");
        emit cambiado();
        co_return;
    }
    // Awaited outside the try, so that a failure while loading the trainings is not reported as a
    // failure to load category names.
    co_await _cargarHistorial();
}

QCoro::Task<> HistorialAsistenciaScreenState::_cargarHistorial() {
    // 0 stands for no category chosen yet, so a reload before the categories arrive does nothing.
    if (m_elegida == 0)
        co_return;
    QPointer<HistorialAsistenciaScreenState> self(this);
    m_cargando = true;
    m_errorTexto.clear();
    emit cambiado();
    const qint64 categoria = m_elegida;
    // If load 1 is waiting when load 2 starts, m_carga is 2 and load 1 leaves without a trace. It
    // must not clear m_cargando either, since load 2 is still running.
    const quint64 carga = ++m_carga;
    try {
        AsistenciaService service;
        QVariantList entries = co_await service.obtenerHistorial(m_codEqu, categoria);
        if (!self || carga != m_carga)
            co_return;
        m_historial = entries;
    } catch (const std::exception& error) {
        // A late failure is dropped like a late answer, or its text would appear over the newer
        // load. The pointer is tested first because m_carga belongs to the object.
        if (!self || carga != m_carga)
            co_return;
        m_errorTexto = errorTextForUser(error);
    }
    m_cargando = false;
    emit cambiado();
}

void HistorialAsistenciaScreenState::cargar() {
    // The empty callback is enough because the coroutine reports through cambiado. Passing this
    // ties only the callback to the object's life, not the coroutine.
    QCoro::connect(_cargarCategoriasConNombres(), this, [] {});
}

void HistorialAsistenciaScreenState::reload() {
    QCoro::connect(_cargarHistorial(), this, [] {});
}

void HistorialAsistenciaScreenState::elegirCategoria(qint64 codCat) {
    if (codCat == m_elegida)
        return;
    // Must be set before reload, which reads the category from m_elegida.
    m_elegida = codCat;
    emit cambiado();
    reload();
}

QVariantList DetalleAsistenciaScreenState::lineas() const {
    QVariantList rows;
    for (const QVariant& line : m_lineas) {
        const QVariantMap map = line.toMap();
        // A missing or non-integer state counts as 1, present.
        const int estado =
            int(LenientFields::integerOr(map.value(QStringLiteral("estado")), 1, kSoloEnteros));
        const QVariant nombre = map.value(QStringLiteral("nomUsu"));
        const QString excusa = LenientFields::text(map.value(QStringLiteral("excusa")));
        // States other than 1 and 2 get dark amber, so an unexpected 7 is coloured like 3. The
        // excuse is passed on only for state 3 and when not blank: a line with state 2 and a
        // stored excuse shows "".
        rows.append(QVariantMap{
            {QStringLiteral("nomUsu"), LenientFields::textOr(nombre, QStringLiteral("Jugador"))},
            {QStringLiteral("estado"), estado},
            {QStringLiteral("etiqueta"), AsistenciaFormat::etiquetaChip(estado)},
            {QStringLiteral("color"), estado == 3 || (estado != 1 && estado != 2)
                                          ? QColor(FootballTheme::darkAmber)
                                          : AsistenciaFormat::color(estado)},
            {QStringLiteral("excusa"),
             estado == 3 && !excusa.trimmed().isEmpty() ? excusa : QString()}});
    }
    return rows;
}

QCoro::Task<> DetalleAsistenciaScreenState::_cargarDetalle() {
    QPointer<DetalleAsistenciaScreenState> self(this);
    try {
        AsistenciaService service;
        QVariantList lines =
            co_await service.obtenerDetalleAsistencia(m_codEqu, m_codCategoria, m_fecha);
        if (!self)
            co_return;
        m_lineas = lines;
    } catch (...) {
        // A failed detail shows an empty list.
    }
    // Tested again because the catch path arrives here without having checked.
    if (!self)
        co_return;
    m_cargando = false;
    emit cambiado();
}

void DetalleAsistenciaScreenState::cargar() {
    QCoro::connect(_cargarDetalle(), this, [] {});
}
