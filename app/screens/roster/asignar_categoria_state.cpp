/*
 * Loads a team's categories and turns them into dialog entries, keeping the loading flag and the
 * chosen value beside them. cargar starts _cargarCategorias, which awaits the loader and hands its
 * rows to mostrarCategorias; a failed load leaves the earlier list in place and emits a message.
 * Set codEqu before calling cargar, since setting it starts no load.
 */
#include "asignar_categoria_state.h"

#include "models/category_row.h"
#include "models/lenient_fields.h"
#include "qml/football_theme.h"
#include "services/category_service.h"
#include "utils/json_codec.h"

#include <QPointer>

namespace {

QCoro::Task<QVariantList> categoriasDelEquipo(qint64 codEqu) {
    CategoryService service;
    co_return co_await service.getCategoriasPorEquipo(codEqu);
}

// A row without a nomCat is listed as "Sin nombre", but its icon is chosen from the name as sent,
// not from that fallback.
QVariantMap entrada(const QVariantMap& row) {
    const QVariant nomCat = row.value(QStringLiteral("nomCat"));
    const QString nombre = LenientFields::textOr(nomCat, QStringLiteral("Sin nombre"));
    return {{QStringLiteral("valor"), Json::textForm(row.value(QStringLiteral("codCat")))},
            {QStringLiteral("nombre"), nombre},
            {QStringLiteral("icono"), CategoryRow::iconName(LenientFields::text(nomCat))}};
}

} // namespace

AsignarCategoriaState::AsignarCategoriaState(QObject* parent)
    : QObject(parent), m_loader(categoriasDelEquipo) {}

void AsignarCategoriaState::setCodEqu(qint64 codEqu) {
    if (codEqu == m_codEqu)
        return;
    m_codEqu = codEqu;
    emit codEquChanged();
}

void AsignarCategoriaState::setSeleccion(const QString& valor) {
    if (valor == m_seleccion)
        return;
    m_seleccion = valor;
    emit seleccionChanged();
}

QCoro::Task<> AsignarCategoriaState::_cargarCategorias() {
    // The dialog may be destroyed while the request runs, so self is tested after the await,
    // before a member is touched.
    QPointer<AsignarCategoriaState> self(this);
    setCargando(true);
    try {
        const QVariantList rows = co_await m_loader(m_codEqu);
        if (!self)
            co_return;
        mostrarCategorias(rows);
        co_return;
    } catch (const std::exception&) {
        if (!self)
            co_return;
        emit snackBar(QStringLiteral("Error al cargar categorías."), FootballTheme::redAccent);
    }
    setCargando(false);
}

void AsignarCategoriaState::mostrarCategorias(const QVariantList& rows) {
    QVariantList categorias;
    for (const QVariant& row : rows)
        categorias.append(entrada(row.toMap()));
    m_categorias = categorias;
    emit categoriasChanged();
    setCargando(false);
}

void AsignarCategoriaState::cargar() {
    QCoro::connect(_cargarCategorias(), this, [] {});
}

void AsignarCategoriaState::setCargando(bool cargando) {
    if (cargando == m_cargando)
        return;
    m_cargando = cargando;
    emit cargandoChanged();
    // puedeGuardar also depends on the loading flag but notifies through seleccionChanged, so a
    // binding to it would go stale without this.
    emit seleccionChanged();
}
