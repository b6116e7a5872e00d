/*
 * Loads the categories of one coach and reduces each outcome to a list, a notice and an error
 * flag. cargar starts the coroutine _cargar, which awaits the service and passes status and body
 * to aplicarRespuesta; an answer or an exception ends in mostrar, which replaces all three at
 * once. Set codUsu before calling cargar, since changing it does not start a load.
 */
#include "coach_categories_state.h"

#include "models/lenient_fields.h"
#include "services/api_errors.h"
#include "services/staff_service.h"
#include "utils/json_codec.h"

#include <QPointer>

namespace {

const QString kSinConexion = QStringLiteral("Error de conexión al buscar categorías.");

} // namespace

CoachCategoriesState::CoachCategoriesState(QObject* parent) : QObject(parent) {}

void CoachCategoriesState::setCodUsu(qint64 codUsu) {
    if (codUsu == m_codUsu)
        return;
    m_codUsu = codUsu;
    emit codUsuChanged();
}

QCoro::Task<> CoachCategoriesState::_cargar() {
    QPointer<CoachCategoriesState> self(this);
    // Only the flag changes here: the previous categories and notice stay in place until mostrar
    // replaces them.
    m_cargando = true;
    emit resultadoChanged();
    try {
        const DirectAnswer answer = co_await StaffService::getCategoriasFormador(m_codUsu);
        // The object can be destroyed while the request is pending. self is then null, and no
        // member may be touched after the await.
        if (!self)
            co_return;
        aplicarRespuesta(answer.status, answer.body);
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        mostrar({}, refusalOr(error, kSinConexion), true);
    }
}

void CoachCategoriesState::cargar() {
    QCoro::connect(_cargar(), this, [] {});
}

void CoachCategoriesState::aplicarRespuesta(int status, const QByteArray& body) {
    if (status != 200) {
        mostrar({}, kSinConexion, true);
        return;
    }
    const QString ilegible = QStringLiteral("Error al leer categorías.");
    QVariantMap answer;
    try {
        answer = LenientFields::decodeObject(body);
    } catch (const std::exception&) {
        mostrar({}, ilegible, true);
        return;
    }
    // Any status but "success" counts as a coach without categories, so the notice is not marked
    // as an error.
    if (!LenientFields::statusIs(answer, "success")) {
        mostrar({}, QStringLiteral("No tiene categorías asignadas."), false);
        return;
    }
    const QVariant data = answer.value(QStringLiteral("data"));
    if (data.typeId() != QMetaType::QVariantList) {
        mostrar({}, ilegible, true);
        return;
    }
    QStringList categorias;
    for (const QVariant& nombre : data.toList())
        categorias.append(Json::textForm(nombre));
    mostrar(categorias, QString(), false);
}

void CoachCategoriesState::mostrar(QStringList categorias, const QString& aviso, bool esError) {
    m_cargando = false;
    m_categorias = std::move(categorias);
    m_aviso = aviso;
    m_avisoEsError = esError;
    emit resultadoChanged();
}
