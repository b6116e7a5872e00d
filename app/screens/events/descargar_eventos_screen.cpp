/*
 * Exports a month of a team's events to a local file. The month, format and selected categories
 * held here feed both the request address and the file name; _descargar then asks for storage
 * permission, fetches the bytes, writes them, remembers the path and opens the file. cargar reads
 * the team's categories separately and prunes the selection to match. Both coroutines report
 * failures through snackBar and check that the object still exists before using it after a wait.
 */
#include "descargar_eventos_screen.h"

#include "models/lenient_fields.h"
#include "platform/own_files.h"
#include "platform/platform.h"
#include "qml/football_theme.h"
#include "services/api_errors.h"
#include "services/category_service.h"
#include "services/event_service.h"
#include "utils/json_codec.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QSaveFile>
#include <QStandardPaths>
#include <algorithm>

namespace {

// Written whole or not at all: a failed write leaves any earlier file as it was.
void escribirArchivo(const QString& path, const QByteArray& bytes) {
    // QSaveFile creates no folders, so the path is made first. If that fails, open fails below and
    // the error is reported there.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    // Each step runs only if the one before it succeeded. After a short write commit is not
    // reached, and the destructor drops the temporary file instead of moving it into place.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw ApiException(QStringLiteral("No se pudo guardar el archivo: ") + file.errorString());
}

} // namespace

DescargarEventosScreenState::DescargarEventosScreenState(QObject* parent)
    : QObject(parent), m_mes(QDate::currentDate()) {}

// Setting the team does not read its categories: cargar does, for the team set by then.
void DescargarEventosScreenState::setCodEqui(qint64 codEqui) {
    m_codEqui = codEqui;
    emit codEquiChanged();
}

void DescargarEventosScreenState::setFormato(const QString& formato) {
    if (formato == m_formato)
        return;
    m_formato = formato;
    emit formatoChanged();
}

// March 2025 gives "2025-03"; the day in m_mes plays no part.
QString DescargarEventosScreenState::mesTexto() const {
    return QString::number(m_mes.year()) + QLatin1Char('-') +
           QStringLiteral("%1").arg(m_mes.month(), 2, 10, QLatin1Char('0'));
}

// The rows are rebuilt at each read, so "seleccionada" follows m_seleccionadas; that is why a
// toggle signals categoriasChanged though the categories are the same. A category 12 without a
// name is labelled "Cat 12".
QVariantList DescargarEventosScreenState::categorias() const {
    QVariantList rows;
    for (const QVariant& row : m_categorias) {
        const QVariantMap map = row.toMap();
        const qint64 codCat = LenientFields::integer(map.value(QStringLiteral("codCat")));
        const QVariant nombre = map.value(QStringLiteral("nomCat"));
        rows.append(QVariantMap{
            {QStringLiteral("codCat"), codCat},
            {QStringLiteral("etiqueta"),
             LenientFields::textOr(nombre, QStringLiteral("Cat ") + QString::number(codCat))},
            {QStringLiteral("seleccionada"), m_seleccionadas.contains(codCat)}});
    }
    return rows;
}

QVariantList DescargarEventosScreenState::formatos() {
    return {QVariantMap{{QStringLiteral("value"), QStringLiteral("PDF")},
                        {QStringLiteral("label"), QStringLiteral("PDF (Recomendado)")}},
            QVariantMap{{QStringLiteral("value"), QStringLiteral("Excel")},
                        {QStringLiteral("label"), QStringLiteral("Excel (.xlsx)")}},
            QVariantMap{{QStringLiteral("value"), QStringLiteral("CSV")},
                        {QStringLiteral("label"), QStringLiteral("CSV")}}};
}

// The picked day stands for its month: 17 March 2025 is kept as 1 March 2025. An invalid date
// changes nothing.
void DescargarEventosScreenState::elegirFecha(QDate fecha) {
    if (!fecha.isValid())
        return;
    m_mes = QDate(fecha.year(), fecha.month(), 1);
    emit mesChanged();
}

// removeOne tells whether the code was there, so one call both tests and deselects, and a code is
// never in the list twice.
void DescargarEventosScreenState::toggleCategoria(qint64 codCat) {
    if (!m_seleccionadas.removeOne(codCat))
        m_seleccionadas.append(codCat);
    emit categoriasChanged();
}

QDate DescargarEventosScreenState::primeraFecha() {
    return QDate(QDate::currentDate().year() - 2, 1, 1);
}

QDate DescargarEventosScreenState::ultimaFecha() {
    return QDate(QDate::currentDate().year() + 2, 12, 31);
}

QString DescargarEventosScreenState::endpoint(const QString& formato) {
    return EventService::exportEndpoint(formato);
}

// Whatever is neither "PDF" nor "Excel" gets the CSV extension.
QString DescargarEventosScreenState::extension(const QString& formato) {
    if (formato == QLatin1String("PDF"))
        return QStringLiteral("pdf");
    if (formato == QLatin1String("Excel"))
        return QStringLiteral("xlsx");
    return QStringLiteral("csv");
}

QUrl DescargarEventosScreenState::_buildUrl() const {
    return EventService::exportAddress(
        {.formato = m_formato, .codEqui = m_codEqui, .mes = m_mes, .categorias = m_seleccionadas});
}

// The month's file; an export of some categories gets a file of its own
// ("_cat_" and the codes in ascending order, as the server names it), so it
// never replaces the whole month's file.
QString DescargarEventosScreenState::_fileName() const {
    // Example: team 7, March 2025, categories 12 and 3 selected, format "Excel" gives
    // "eventos_7_2025_03_cat_3-12.xlsx"; with no category selected it is "eventos_7_2025_03.xlsx".
    QString name = QStringLiteral("eventos_") + QString::number(m_codEqui) + QLatin1Char('_') +
                   QString::number(m_mes.year()) + QLatin1Char('_') +
                   QStringLiteral("%1").arg(m_mes.month(), 2, 10, QLatin1Char('0'));
    if (!m_seleccionadas.isEmpty()) {
        // A copy is sorted so the selection keeps its own order, while choosing 12 then 3 still
        // names the same file as 3 then 12.
        QList<qint64> codes = m_seleccionadas;
        std::sort(codes.begin(), codes.end());
        QStringList texts;
        for (const qint64 code : codes)
            texts << QString::number(code);
        name += QStringLiteral("_cat_") + texts.join(QLatin1Char('-'));
    }
    return name + QLatin1Char('.') + extension(m_formato);
}

QString DescargarEventosScreenState::carpetaDestino() {
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

void DescargarEventosScreenState::setDescargando(bool descargando) {
    if (descargando == m_descargando)
        return;
    m_descargando = descargando;
    emit descargandoChanged();
}

QCoro::Task<> DescargarEventosScreenState::_loadCategoriasDelEquipo() {
    QPointer<DescargarEventosScreenState> self(this);
    m_cargandoCategorias = true;
    emit categoriasChanged();
    try {
        CategoryService service;
        QVariantList rows = co_await service.getCategoriasPorEquipo(m_codEqui);
        if (!self)
            co_return;
        m_categorias = rows;
        QList<qint64> existentes;
        for (const QVariant& row : m_categorias)
            existentes.append(LenientFields::integer(row.toMap().value(QStringLiteral("codCat"))));
        // Drops selected codes that the new list lacks; otherwise they would still go into the
        // address and the file name with no row left to deselect them. A failed load skips this
        // and keeps both lists.
        m_seleccionadas.removeIf([&](qint64 code) { return !existentes.contains(code); });
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        emit snackBar(QStringLiteral("Error cargando categorías: ") + errorTextForUser(error),
                      FootballTheme::red600);
    }
    m_cargandoCategorias = false;
    emit categoriasChanged();
}

void DescargarEventosScreenState::cargar() {
    QCoro::connect(_loadCategoriasDelEquipo(), this, [] {});
}

QCoro::Task<> DescargarEventosScreenState::_descargar() {
    QPointer<DescargarEventosScreenState> self(this);
    setDescargando(true);
    // The name is the app's own, never one from the server's answer.
    const QUrl url = _buildUrl();
    // Fixed before the download is awaited, like the address, so a month, format or category
    // changed meanwhile affects neither and the name still fits the content.
    const QString path = carpetaDestino() + QLatin1Char('/') + _fileName();
    try {
        // A refusal is thrown so that it reaches the user the same way as a failed download.
        if (!Platform::instance().storagePermission().request())
            throw ApiException(QStringLiteral("Permiso de almacenamiento denegado"));
        const QByteArray file = co_await EventService::exportar(url);
        escribirArchivo(path, file);
        OwnFiles::remember(path);
        // The file is written and remembered even if the screen closed during the download; only
        // the message and the opening depend on it.
        if (self) {
            emit snackBar(QStringLiteral("Archivo guardado correctamente"),
                          FootballTheme::grassGreen);
            Platform::instance().links().launch(QUrl::fromLocalFile(path));
        }
    } catch (const std::exception& error) {
        if (self)
            emit snackBar(QStringLiteral("Error al descargar: ") + errorTextForUser(error),
                          FootballTheme::red600);
    }
    if (self)
        setDescargando(false);
}

void DescargarEventosScreenState::descargar() {
    // _descargar sets this flag before its first wait, so a second press finds it set and starts
    // no parallel download to the same path.
    if (m_descargando)
        return;
    QCoro::connect(_descargar(), this, [] {});
}
