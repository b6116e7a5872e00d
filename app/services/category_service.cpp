/*
 * Lists a club's categories and coaches and creates a category with its coaches assigned. Two ways
 * of failing live side by side: getCategoriasPorEquipo and getFormadoresMiEquipo turn any failure
 * into an empty list, while categoriasDelEquipoOFallo and createCategoriaWithFormadores let it
 * reach the caller. Choose between them by whether the screen must tell "none" from "could not
 * ask".
 */
#include "services/category_service.h"

#include "models/lenient_fields.h"
#include "services/api_errors.h"
#include "services/api_service.h"
#include "utils/json_codec.h"

namespace {

// The maps of a list answer; none when the value is not a list or holds
// anything but maps.
std::optional<QVariantList> listOfMaps(const QVariant& value) {
    // An absent key arrives here as an invalid value and is refused like any other type that is
    // not a list.
    if (value.typeId() != QMetaType::QVariantList)
        return std::nullopt;
    QVariantList rows = value.toList();
    for (const QVariant& row : rows)
        if (!Json::isMap(row))
            return std::nullopt;
    return rows;
}

// The rows under key, or an empty list for any other answer.
QVariantList rowsUnder(const QVariant& answer, const QString& key) {
    if (!Json::isMap(answer))
        return {};
    // Here a refused list and an empty one become the same: [{"codCat": 4}, 5] gives no rows at
    // all, not the one good row.
    return listOfMaps(answer.toMap().value(key)).value_or(QVariantList{});
}

// The request bodies are built outside the coroutines: GCC 12 mishandles
// braced initialiser lists held in a coroutine frame.
QVariantMap listBody(qint64 codEqu) {
    return {{QStringLiteral("codEqu"), codEqu}};
}

QVariantMap createBody(qint64 anoCat, qint64 codEqu, const QString& colorCat,
                       const QList<qint64>& formadores, const QString& nomCat) {
    // The codes are copied into a QVariantList so that the body holds a plain list of values;
    // order and repeats stay as given.
    QVariantList codes;
    for (const qint64 code : formadores)
        codes.append(code);
    return {{QStringLiteral("nomCat"), nomCat},
            {QStringLiteral("anoCat"), anoCat},
            {QStringLiteral("codEqu"), codEqu},
            {QStringLiteral("formadores"), codes},
            {QStringLiteral("colorCat"), colorCat}};
}

} // namespace

CategoryService::CategoryService(ApiService& api) : m_api(api) {}
CategoryService::CategoryService() : CategoryService(ApiService::instance()) {}

QCoro::Task<QVariantList> CategoryService::getCategoriasPorEquipo(qint64 codEqu) {
    try {
        const QString endpoint = QStringLiteral("categoria_listar_por_equipo.php");
        const QVariantMap body = listBody(codEqu);
        const QVariant answer = co_await m_api.post(endpoint, body);
        co_return rowsUnder(answer, QStringLiteral("categorias"));
    } catch (...) {
        // Catches everything, the time-out and a lost connection included, so an empty result does
        // not prove that the club has no categories.
        co_return QVariantList();
    }
}

QCoro::Task<QVariantList> CategoryService::categoriasDelEquipoOFallo(qint64 codEqu) {
    const QString endpoint = QStringLiteral("categoria_listar_por_equipo.php");
    const QVariantMap body = listBody(codEqu);
    const QVariant answer = co_await m_api.post(endpoint, body);
    // Same endpoint as getCategoriasPorEquipo but with no catch, and more answer shapes are
    // accepted: a bare list is returned as it is, without checking that its rows are maps.
    if (answer.typeId() == QMetaType::QVariantList)
        co_return answer.toList();
    co_return LenientFields::firstList(LenientFields::map(answer), {"data", "categorias", "rows"});
}

QCoro::Task<QVariantMap>
CategoryService::createCategoriaWithFormadores(qint64 anoCat, qint64 codEqu, QString colorCat,
                                               QList<qint64> formadores, QString nomCat) {
    const QString endpoint = QStringLiteral("categoria_crear_y_asignar_formadores.php");
    const QVariantMap body = createBody(anoCat, codEqu, colorCat, formadores, nomCat);
    const QVariant answer = co_await m_api.post(endpoint, body);
    QVariant created =
        Json::isMap(answer) ? answer.toMap().value(QStringLiteral("categoria")) : QVariant();
    // Without a "categoria" value the answer itself is taken as the category: {"codCat": 4} is
    // returned whole, {"categoria": {"codCat": 4}} gives the inner map, and {"categoria": 5}
    // raises below because 5 is present but no map.
    if (!created.isValid() || Json::isNull(created))
        created = answer;
    if (!Json::isMap(created))
        throw UnexpectedAnswerError("La respuesta no trae la categoría creada");
    co_return created.toMap();
}

QCoro::Task<QVariantList> CategoryService::getFormadoresMiEquipo() {
    try {
        const QString endpoint = QStringLiteral("formadores_mi_equipo.php");
        // The body is empty: unlike the category requests, this one names no club.
        const QVariantMap empty;
        const QVariant answer = co_await m_api.post(endpoint, empty);
        co_return rowsUnder(answer, QStringLiteral("formadores"));
    } catch (...) {
        // As with the categories, a failed request and a club without coaches look alike to the
        // caller.
        co_return QVariantList();
    }
}
