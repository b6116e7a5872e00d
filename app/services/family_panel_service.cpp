/*
 * Reads a player's attendance, progress, honours and medical record, saves that record, and lists
 * a category's players from the medical endpoint. Requests get their URL from address, go out
 * directly and have their answer checked by okAnswer, so callers receive decoded data or an
 * exception. No result is kept between calls.
 */
#include "services/family_panel_service.h"

#include "models/lenient_fields.h"
#include "services/api_errors.h"
#include "services/direct_request.h"
#include "utils/constants.h"

#include <QUrl>
#include <QUrlQuery>

namespace FamilyPanelService {

namespace {

QUrl address(const QString& endpoint, const QList<std::pair<QString, QString>>& query) {
    QUrl url(Constants::baseUrl() + QLatin1Char('/') + endpoint);
    QUrlQuery items;
    for (const auto& [key, value] : query)
        items.addQueryItem(key, value);
    url.setQuery(items);
    return url;
}

QList<std::pair<QString, QString>> playerQuery(qint64 codUsu, int anio) {
    QList<std::pair<QString, QString>> query{{QStringLiteral("codUsu"), QString::number(codUsu)}};
    // A year of 0 or less is not sent: codUsu 15 with 2024 gives codUsu=15&anio=2024, and with 0
    // just codUsu=15, which is why palmares and ficha pass 0.
    if (anio > 0)
        query.append({QStringLiteral("anio"), QString::number(anio)});
    return query;
}

QUrl categoryAddress(qint64 codCat) {
    return address(QStringLiteral("fichas_medicas_categoria.php"),
                   {{QStringLiteral("codCat"), QString::number(codCat)}});
}

// Takes the URL by value so that the coroutine frame holds its own copy once the caller's
// temporary is gone.
QCoro::Task<QVariantMap> read(QUrl url) {
    const DirectAnswer answer = co_await DirectRequest::get(url);
    co_return okAnswer(answer.status, answer.body);
}

} // namespace

QVariantMap okAnswer(int status, const QByteArray& body) {
    // The status is tested first because an error page need not be a JSON object; a 200 must still
    // carry a true "ok".
    if (status != 200)
        throw ApiException(QStringLiteral("Error del servidor (%1)").arg(status));
    const QVariantMap answer = LenientFields::decodeObject(body);
    if (!LenientFields::okIsTrue(answer))
        throw ApiException(LenientFields::message(answer, {"error"},
                                                  QStringLiteral("Error en la operación")));
    return answer;
}

const QStringList& claves() {
    // Built once, on the first call, and kept until the program ends, so the returned reference
    // stays valid.
    static const QStringList keys{
        QStringLiteral("alergias"),          QStringLiteral("condiciones"),
        QStringLiteral("medicamentos"),      QStringLiteral("tipo_sangre"),
        QStringLiteral("eps"),               QStringLiteral("contacto_nombre"),
        QStringLiteral("contacto_telefono"), QStringLiteral("contacto_parentesco"),
        QStringLiteral("notas")};
    return keys;
}

QCoro::Task<QVariantMap> asistencia(qint64 codUsu, int anio) {
    return read(address(QStringLiteral("asistencia_jugador.php"), playerQuery(codUsu, anio)));
}

QCoro::Task<QVariantMap> progreso(qint64 codUsu, int anio) {
    return read(address(QStringLiteral("progreso_jugador.php"), playerQuery(codUsu, anio)));
}

QCoro::Task<QVariantMap> palmares(qint64 codUsu) {
    return read(address(QStringLiteral("palmares_jugador.php"), playerQuery(codUsu, 0)));
}

QCoro::Task<QVariantMap> ficha(qint64 codUsu) {
    return read(address(QStringLiteral("ficha_medica.php"), playerQuery(codUsu, 0)));
}

QCoro::Task<QVariantMap> guardarFicha(qint64 codUsu, QVariantMap ficha) {
    QVariantMap body;
    body.insert(QString::fromLatin1("codUsu"), codUsu);
    // Only the keys of claves() are copied. One missing from ficha is not sent, while one present
    // with an empty text is sent empty: a ficha with an empty "eps" and an "edad" sends codUsu and
    // "eps".
    for (const QString& key : claves()) {
        if (ficha.contains(key))
            body.insert(key, LenientFields::text(ficha.value(key)));
    }
    const QUrl url = address(QString::fromLatin1("ficha_medica.php"), {});
    const DirectAnswer answer = co_await DirectRequest::postJson(url, body);
    co_return okAnswer(answer.status, answer.body);
}

QCoro::Task<QList<qint64>> conFichaDeCuidado(qint64 codCat) {
    const QUrl url = categoryAddress(codCat);
    const QVariantMap answer = co_await read(url);
    QList<qint64> players;
    const QVariantList codes = LenientFields::list(answer.value(QString::fromLatin1("jugadores")));
    // Codes of 0 or below are dropped: 7, 0 and 12 give 7 and 12, in the server's order and with
    // repeats kept.
    for (const QVariant& code : codes)
        if (const qint64 codUsu = LenientFields::integer(code); codUsu > 0)
            players.append(codUsu);
    co_return players;
}

} // namespace FamilyPanelService
