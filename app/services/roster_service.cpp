#include "services/roster_service.h"

#include "services/direct_request.h"
#include "utils/constants.h"

#include <QUrl>
#include <QVariantMap>

namespace {

QUrl endpoint(const QString& path) {
    return QUrl(Constants::baseUrl() + QStringLiteral("/") + path);
}

// Built outside the coroutine: GCC 12 mishandles an initializer list's
// array inside a coroutine frame.
QVariantMap assignmentBody(const QVariant& codUsu, qint64 codCat) {
    return {{QStringLiteral("codUsu"), codUsu}, {QStringLiteral("codCat"), codCat}};
}

} // namespace

QCoro::Task<DirectAnswer> RosterService::plantillaEquipo(qint64 codEqu) {
    const QUrl address =
        endpoint(QStringLiteral("get_plantilla_equipo.php?codEqu=") + QString::number(codEqu));
    co_return co_await DirectRequest::get(address);
}

QCoro::Task<DirectAnswer> RosterService::asociarJugadorCategoria(QVariant codUsu, qint64 codCat) {
    const QUrl address = endpoint(QStringLiteral("asociar_jugador_categoria.php"));
    const QVariantMap body = assignmentBody(codUsu, codCat);
    co_return co_await DirectRequest::postJson(address, body);
}

QCoro::Task<DirectAnswer> RosterService::crearJugador(QList<std::pair<QString, QString>> fields) {
    const QUrl address = endpoint(QStringLiteral("crear_jugador.php"));
    co_return co_await DirectRequest::postForm(address, fields);
}
