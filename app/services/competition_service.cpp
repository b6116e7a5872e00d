/*
 * Calls the server's competition scripts through DirectRequest and judges each answer by its
 * status together with its "ok" flag. The two list requests hand back the raw DirectAnswer, and
 * the static readers competitionsIn and categoriesIn turn its status and body into rows, so the
 * caller has to pair them. Editing and deleting pass through requireOk, which raises when the
 * server did not agree, while insertar returns the reason as a value. No state is kept between
 * calls.
 */
#include "services/competition_service.h"

#include "models/lenient_fields.h"
#include "services/api_errors.h"
#include "services/direct_request.h"
#include "utils/constants.h"
#include "utils/json_codec.h"

namespace {

QUrl endpoint(const QString& path) {
    return QUrl(Constants::baseUrl() + QStringLiteral("/") + path);
}

QUrl withClub(const QString& path, qint64 codEqu) {
    QUrl address = endpoint(path);
    address.setQuery(QStringLiteral("codEqui=") + QString::number(codEqu));
    return address;
}

// Decoded before the status is looked at: a page that is not JSON fails here.
void requireOk(const DirectAnswer& answer, const QString& fallback) {
    const QVariant decoded = Json::decode(answer.body);
    if (answer.status == 200 && LenientFields::okIsTrue(LenientFields::map(decoded)))
        return;
    // A 200 whose "ok" is not true ends here as well. A decoded list becomes an empty map, so it
    // raises with the fallback text.
    throw ApiException(LenientFields::textOr(decoded.toMap(), QStringLiteral("error"), fallback));
}

} // namespace

std::optional<QVariantList> CompetitionService::competitionsIn(int status, const QByteArray& body) {
    const QVariant decoded = Json::decode(body);
    // An ok answer without a "data" list gives an empty list, which differs from no value: the
    // first means no competitions, the second a request that did not succeed.
    if (status == 200 && LenientFields::okIsTrue(LenientFields::map(decoded)))
        return decoded.toMap().value(QStringLiteral("data")).toList();
    return std::nullopt;
}

QCoro::Task<DirectAnswer> CompetitionService::listarPorEquipo(qint64 codEqu) {
    const QUrl address = withClub(QStringLiteral("competiciones_listar_por_equipo.php"), codEqu);
    co_return co_await DirectRequest::get(address);
}

QCoro::Task<> CompetitionService::editar(QVariant codCom, QString nomCom, QString orgCom,
                                         QString infCom) {
    const QVariantMap body{{QStringLiteral("codCom"), codCom},
                           {QStringLiteral("nomCom"), nomCom.trimmed()},
                           {QStringLiteral("orgCom"), orgCom.trimmed()},
                           {QStringLiteral("infCom"), infCom.trimmed()},
                           {QStringLiteral("fotCom"), QString()}};
    const QUrl address = endpoint(QStringLiteral("editar_competicion.php"));
    const DirectAnswer answer = co_await DirectRequest::postJson(address, body);
    requireOk(answer, QStringLiteral("Error en el servidor"));
}

QCoro::Task<> CompetitionService::eliminar(QVariant codCom) {
    const QVariantMap body{{QStringLiteral("codCom"), codCom}};
    const QUrl address = endpoint(QStringLiteral("eliminar_competicion.php"));
    const DirectAnswer answer = co_await DirectRequest::postJson(address, body);
    requireOk(answer, QStringLiteral("Error desconocido al eliminar"));
}

CompetitionService::Categories CompetitionService::categoriesIn(int status,
                                                                const QByteArray& body) {
    // Decoding comes first, so the status text below needs a JSON body: a 500 with {} gives "Error
    // HTTP: 500", a 500 with an HTML page raises instead.
    const QVariantMap answer = Json::decode(body).toMap();
    if (status == 200 && LenientFields::okIsTrue(answer))
        return {answer.value(QStringLiteral("data")).toList(), {}};
    // The server answered but did not agree: {"ok":false,"error":"Sin equipo"} gives "Error del
    // servidor: Sin equipo".
    if (status == 200)
        return {std::nullopt, QStringLiteral("Error del servidor: ") +
                                  LenientFields::textOr(answer, QStringLiteral("error"),
                                                        QStringLiteral("Desconocido"))};
    return {std::nullopt, QStringLiteral("Error HTTP: ") + QString::number(status)};
}

QCoro::Task<DirectAnswer> CompetitionService::categoriasDelEquipo(qint64 codEqu) {
    const QUrl address = withClub(QStringLiteral("categoria_listar_por_equipo.php"), codEqu);
    co_return co_await DirectRequest::get(address);
}

QList<MultipartPart> CompetitionService::partsOf(const NewCompetition& competition) {
    // Leaves the file name and content type empty, which makes multipartOf write a plain form
    // field.
    auto text = [](const char* name, const QString& value) {
        return MultipartPart{QString::fromLatin1(name), value.toUtf8(), {}, {}};
    };
    // Works on a copy because the competition is const. The name is overwritten, so the image goes
    // out as "fotCom" whatever name the caller gave it.
    MultipartPart logo = competition.logo;
    logo.name = QStringLiteral("fotCom");
    return {
        text("nomCom", competition.nomCom.trimmed()),
        text("orgCom", competition.orgCom.trimmed()),
        text("infCom", competition.infCom.trimmed()),
        text("codCat", QString::number(competition.codCat)),
        text("codEqu", QString::number(competition.codEqu)),
        logo,
    };
}

QCoro::Task<std::optional<QString>> CompetitionService::insertar(NewCompetition competition) {
    const QList<MultipartPart> parts = partsOf(competition);
    const QUrl address = endpoint(QStringLiteral("insertar_competicion.php"));
    const DirectAnswer answer = co_await DirectRequest::postMultipart(address, parts);
    const QVariantMap decoded = Json::decode(answer.body).toMap();
    // Only a 201 registered the competition; a 200 is not a success.
    if (answer.status == 201 && LenientFields::okIsTrue(decoded))
        co_return std::nullopt;
    // Returned text means failure and no value means success, so callers must not read an empty
    // optional as an error.
    co_return LenientFields::textOr(decoded, QStringLiteral("message"),
                                    QStringLiteral("Error desconocido"));
}
