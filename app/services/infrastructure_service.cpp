/*
 * Prepares the bodies for pitches and materials, sends the requests under "/infrastructure/" and
 * turns the JSON answers into models or plain maps. The body builders only assemble data; the
 * caller passes their result to the matching create call. Each request runs in a try block with
 * two handlers whose order matters: ServerRefusal is rethrown untouched, and whatever else fails
 * is wrapped into one ApiException. Entries and withdrawals of stock share moverStock. No state is
 * kept between calls.
 */
#include "infrastructure_service.h"

#include "models/lenient_fields.h"
#include "services/api_errors.h"
#include "services/direct_request.h"
#include "utils/constants.h"
#include "utils/json_codec.h"

#include <QUrl>
#include <algorithm>

namespace {

QUrl address(const QString& path) {
    return QUrl(Constants::baseUrl() + QStringLiteral("/infrastructure/") + path);
}

// Only the text of the first failure survives: its type is gone after this, so a screen cannot
// tell an unreadable body from a lost connection except by the words.
ApiException wrapped(const std::exception& error) {
    return ApiException(QStringLiteral("Error de conexión: ") + errorText(error));
}

// The type is checked before toMap because toMap gives an empty map for a list or a number, and a
// wrong answer would then pass for one with no fields.
QVariantMap objectOf(const QByteArray& body) {
    const QVariant decoded = Json::decode(body);
    if (decoded.typeId() != QMetaType::QVariantMap)
        throw UnexpectedAnswerError("the answer is not a JSON object");
    return decoded.toMap();
}

// Works for a Model with a static fromJson that takes a map. A missing or null key means an empty
// list, while a value of another type raises, so a changed answer format is not mistaken for a
// club without pitches or materials.
template <typename Model> QList<Model> listOf(const QVariantMap& answer, const QString& key) {
    const QVariant value = answer.value(key);
    if (!value.isValid() || value.isNull())
        return {};
    if (value.typeId() != QMetaType::QVariantList)
        throw UnexpectedAnswerError("the list is not a list");
    QList<Model> models;
    for (const QVariant& row : value.toList()) {
        // One bad row fails the whole list, so the screen gets the complete list or an error, not
        // a list with silent gaps.
        if (row.typeId() != QMetaType::QVariantMap)
            throw UnexpectedAnswerError("a row is not a map");
        models.append(Model::fromJson(row.toMap()));
    }
    return models;
}

// A readable "ok": false answer is the server saying no, not a failed
// connection: its message goes to the user as it came, or `fallback` when
// it gave none.
[[noreturn]] void refuse(const DirectAnswer& answer, const QVariantMap& result,
                         const QString& fallback) {
    // The message may be of another JSON type, so it is brought to text first and then trimmed. A
    // message of blanks only, like "  ", ends up empty and gives way to `fallback`.
    const QVariant message = result.value(QStringLiteral("message"));
    const QString reason = message.isValid() && !message.isNull() ? Json::textForm(message).trimmed()
                                                                  : QString();
    throw ServerRefusal(answer.status, reason.isEmpty() ? fallback : reason);
}

// Registration answers: "ok" true, or the server's message.
bool registered(const DirectAnswer& answer, const QString& failure, const QString& refusal) {
    // Returns true or throws, and has no path to false, so the callers need not handle a false
    // result. `failure` is for an unexpected HTTP status, `refusal` for a readable answer that
    // gives no message.
    if (answer.status != 200 && answer.status != 201)
        throw ApiException(failure);
    const QVariantMap result = objectOf(answer.body);
    // Consent must be explicit: an answer without "ok" does not equal true and is treated as a
    // refusal. Since refuse does not return, nothing has to follow it.
    if (result.value(QStringLiteral("ok")) == QVariant(true))
        return true;
    refuse(answer, result, refusal);
}

} // namespace

QVariantMap InfrastructureService::canchaBody(qint64 codEqu, const QString& nombre,
                                              const QString& colorHex, const QString& ubicacion,
                                              const QString& estado, const QStringList& horarios) {
    // Sorts a copy and compares the slots as text, so the same choice gives the same body whatever
    // the order of tapping: "10:00 AM", "08:00 AM" is sent as "08:00 AM", "10:00 AM".
    QStringList franjas = horarios;
    std::sort(franjas.begin(), franjas.end());
    // The defaults come in after the sort and keep the order written here. Either way "horarios"
    // is encoded twice: first to the text of a list, then as a string within the body.
    if (franjas.isEmpty())
        franjas = {QStringLiteral("08:00 AM"), QStringLiteral("10:00 AM"),
                   QStringLiteral("04:00 PM")};
    return {
        {"cod_equ", codEqu},     {"nombre", nombre},
        {"color_hex", colorHex}, {"ubicacion", ubicacion},
        {"estado", estado},      {"horarios", QString::fromUtf8(Json::encode(QVariant(franjas)))}};
}

QVariantMap InfrastructureService::materialBody(qint64 codEqu, const QString& nombre,
                                                const QString& colorHex, qint64 stockTotal,
                                                const QString& icono) {
    return {{"cod_equ", codEqu},
            {"nombre", nombre},
            {"color_hex", colorHex},
            {"stock_total", stockTotal},
            {"icono", icono}};
}

QCoro::Task<InfrastructureData> InfrastructureService::getInfrastructure(qint64 codEqu) {
    try {
        const DirectAnswer answer = co_await DirectRequest::get(
            address("get_infrastructure.php?cod_equ=" + QString::number(codEqu)));
        // This exception is caught by the second handler below, so it reaches the screen with the
        // connection prefix in front and the HTTP code at its end.
        if (answer.status != 200)
            throw ApiException("Error al cargar infraestructura: " +
                               QString::number(answer.status));
        const QVariantMap result = objectOf(answer.body);
        // Only an explicit false is a refusal here. An answer without "ok" is read as a load,
        // which is laxer than registered and moverStock, where "ok" has to be true.
        if (result.value(QStringLiteral("ok")) == QVariant(false))
            refuse(answer, result, QStringLiteral("El servidor no entregó la infraestructura."));
        InfrastructureData data;
        // Both lists must be readable before anything is returned: an error in the second discards
        // the first as well. The materials travel under the key "inventario".
        data.canchas = listOf<CanchaModel>(result, QStringLiteral("canchas"));
        data.materiales = listOf<MaterialModel>(result, QStringLiteral("inventario"));
        const QVariant resumen = result.value(QStringLiteral("resumen"));
        // The zeros replace only a missing or null summary and are not counted from the lists
        // above. A summary that is not a map becomes an empty one, without either key.
        data.resumen = resumen.isValid() && !resumen.isNull()
                           ? resumen.toMap()
                           : QVariantMap{{"canchas", 0}, {"materiales", 0}};
        co_return data;
    } catch (const ServerRefusal&) {
        throw; // the server's reason, as it came, for the screen to show
    } catch (const std::exception& error) {
        throw wrapped(error);
    }
}

QCoro::Task<bool> InfrastructureService::createCancha(QVariantMap body) {
    try {
        const DirectAnswer answer =
            co_await DirectRequest::postJson(address("add_cancha.php"), body);
        co_return registered(answer, QStringLiteral("Error al registrar la cancha"),
                             QStringLiteral("El servidor no aceptó el registro de la cancha."));
    } catch (const ServerRefusal&) {
        throw; // the server's reason, as it came, for the screen to show
    } catch (const std::exception& error) {
        throw wrapped(error);
    }
}

QCoro::Task<bool> InfrastructureService::createMaterial(QVariantMap body) {
    try {
        const DirectAnswer answer =
            co_await DirectRequest::postJson(address("add_inventario.php"), body);
        co_return registered(answer, QStringLiteral("Error al registrar el material"),
                             QStringLiteral("El servidor no aceptó el registro del material."));
    } catch (const ServerRefusal&) {
        throw; // the server's reason, as it came, for the screen to show
    } catch (const std::exception& error) {
        throw wrapped(error);
    }
}

QCoro::Task<MaterialModel> InfrastructureService::ingresarStock(qint64 idMaterial,
                                                                qint64 cantidad) {
    co_return co_await moverStock(QStringLiteral("ingreso_inventario.php"), idMaterial, cantidad,
                                  QStringLiteral("Error al registrar el ingreso"));
}

QCoro::Task<MaterialModel> InfrastructureService::egresarStock(qint64 idMaterial, qint64 cantidad) {
    co_return co_await moverStock(QStringLiteral("egreso_inventario.php"), idMaterial, cantidad,
                                  QStringLiteral("Error al registrar el egreso"));
}

// The one path for both stock movements. The direction lies in the endpoint alone: `cantidad` is
// sent as given, with no sign change and no range check on this side. The strings are taken by
// value so that the coroutine keeps them across the co_await.
QCoro::Task<MaterialModel> InfrastructureService::moverStock(QString endpoint, qint64 idMaterial,
                                                             qint64 cantidad, QString fallback) {
    const QVariantMap body{{"id_material", idMaterial}, {"cantidad", cantidad}};
    try {
        const DirectAnswer answer = co_await DirectRequest::postJson(address(endpoint), body);
        // The body is decoded before the status is looked at, because a refusal carries its reason
        // in the JSON. A body that is not an object therefore fails as such, whatever the status.
        const QVariantMap result = objectOf(answer.body);
        // The server's refusal is shown as it gave it.
        if (answer.status != 200 || result.value(QStringLiteral("ok")) != QVariant(true)) {
            // These endpoints give their reason under "error", not under "message" as refuse
            // expects, so refuse cannot be used here.
            const QVariant why = result.value(QStringLiteral("error"));
            throw ApiException(why.isValid() && !why.isNull() ? why : QVariant(fallback));
        }
        // The server's record is returned instead of a stock computed here, so the figure shown is
        // the one the server holds after the movement.
        co_return MaterialModel::fromJson(result.value(QStringLiteral("material")).toMap());
    } catch (const ServerRefusal&) {
        throw; // the server's reason, as it came, for the screen to show
    } catch (const std::exception& error) {
        throw wrapped(error);
    }
}

QCoro::Task<QVariantList> InfrastructureService::movimientos(qint64 idMaterial) {
    try {
        const DirectAnswer answer = co_await DirectRequest::get(
            address("movimientos_inventario.php?id_material=" + QString::number(idMaterial)));
        if (answer.status != 200)
            throw ApiException("Error al cargar los movimientos: " +
                               QString::number(answer.status));
        const QVariantMap result = objectOf(answer.body);
        const QVariant rows = result.value(QStringLiteral("movimientos"));
        // Missing or null movements are a material without history, and toList then gives no rows.
        // Another type has to raise, or it would look like an empty history.
        if (rows.isValid() && !rows.isNull() && rows.typeId() != QMetaType::QVariantList)
            throw UnexpectedAnswerError("the movements are not a list");
        QVariantList list;
        // Rows are treated more loosely than in listOf: one that is not a map becomes an empty map
        // and still yields an entry, its fields filled by LenientFields.
        for (const QVariant& row : rows.toList()) {
            const QVariantMap map = row.toMap();
            // The keys are set here for the screen and differ from the server's in one place:
            // "stock_actual" becomes "stockActual".
            list.append(QVariantMap{
                {"tipo", LenientFields::text(map.value(QStringLiteral("tipo")))},
                {"cantidad", LenientFields::integer(map.value(QStringLiteral("cantidad")))},
                {"stockActual", LenientFields::integer(map.value(QStringLiteral("stock_actual")))},
                {"responsable", LenientFields::text(map.value(QStringLiteral("responsable")))},
                {"fecha", LenientFields::text(map.value(QStringLiteral("fecha")))}});
        }
        co_return list;
    } catch (const ServerRefusal&) {
        throw;
    } catch (const std::exception& error) {
        throw wrapped(error);
    }
}
