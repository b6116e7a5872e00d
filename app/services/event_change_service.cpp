/*
 * Changes and cancels events, manages their reminders, and reads and stores the players'
 * availability. Requests run through postTo or getFrom, which send with DirectRequest and pass the
 * answer to answerMap, so a failure reaches the caller as an exception; conteos is the exception
 * and swallows it. The static functions do the shaping without network access: cambioBody prepares
 * a body for editar, recordatorioRow and disponibilidadFrom turn server maps into display data,
 * and conteo makes the short summary conteos collects.
 */
#include "services/event_change_service.h"

#include "models/lenient_fields.h"
#include "services/api_errors.h"
#include "services/api_service.h"
#include "services/direct_request.h"
#include "utils/json_codec.h"

#include <QDateTime>
#include <QLocale>

namespace {

QUrl address(const QString& path, const QVariantMap& query = {}) {
    return ApiService::instance()._buildUri(path, query);
}

// The answer of a direct request read by the access layer's rules (a 4xx
// with a reason was already raised as ServerRefusal).
QVariantMap answerMap(const DirectAnswer& answer) {
    const QVariant decoded = ApiService::processResponse(answer.status, answer.body);
    // The callers look up named keys, so a JSON list is reported as an error here instead of
    // passing for an object with no keys.
    if (!Json::isMap(decoded))
        throw UnexpectedAnswerError("La respuesta del servidor no es un objeto");
    return decoded.toMap();
}

QCoro::Task<QVariantMap> postTo(QString path, QVariantMap body) {
    const QUrl url = address(path);
    const DirectAnswer answer = co_await DirectRequest::postJson(url, body);
    co_return answerMap(answer);
}

QCoro::Task<QVariantMap> getFrom(QString path, qint64 codPar) {
    const QUrl url = address(path, {{QStringLiteral("codPar"), codPar}});
    const DirectAnswer answer = co_await DirectRequest::get(url);
    co_return answerMap(answer);
}

QString cuando(qint64 minutosAntes) {
    // The largest unit that divides evenly wins, days before hours: 2880 gives "2 días antes",
    // 1500 gives "25 h antes" and 90 gives "90 min antes". Zero divides evenly by both units, so
    // the test for a positive number sends it on to "0 min antes".
    if (minutosAntes % 1440 == 0 && minutosAntes > 0)
        return minutosAntes == 1440 ? QStringLiteral("1 día antes")
                                    : QStringLiteral("%1 días antes").arg(minutosAntes / 1440);
    if (minutosAntes % 60 == 0 && minutosAntes > 0)
        return minutosAntes == 60 ? QStringLiteral("1 h antes")
                                  : QStringLiteral("%1 h antes").arg(minutosAntes / 60);
    return QStringLiteral("%1 min antes").arg(minutosAntes);
}

} // namespace

QVariantMap EventChangeService::cambioBody(const Cambio& cambio) {
    QVariantMap body{{QStringLiteral("codPar"), cambio.codPar}};
    // The table points at the fields instead of copying them, so it must not outlive the cambio
    // argument.
    const std::pair<const char*, const QVariant*> fields[] = {{"fecPar", &cambio.fecPar},
                                                               {"lugar", &cambio.lugar},
                                                               {"nomRivalExt", &cambio.nomRivalExt},
                                                               {"notas", &cambio.notas}};
    for (const auto& [key, value] : fields) {
        // An invalid QVariant marks a field that is not part of the change, and its key is left
        // out. A valid value is sent even when its text is empty.
        if (value->isValid())
            body.insert(QString::fromLatin1(key), *value);
    }
    return body;
}

QCoro::Task<QVariantMap> EventChangeService::editar(QVariantMap body) {
    // The body goes out as given, so "codPar" must already be in it, as cambioBody puts it.
    co_return co_await postTo(QStringLiteral("editar_evento.php"), body);
}

QCoro::Task<QString> EventChangeService::cancelar(qint64 codPar, QString motivo) {
    const QVariantMap body{{QStringLiteral("codPar"), codPar},
                           {QStringLiteral("motivo"), motivo.trimmed()}};
    const QVariantMap answer = co_await postTo(QStringLiteral("cancelar_evento.php"), body);
    co_return LenientFields::message(answer, {"msg", "message"},
                                     QStringLiteral("Evento cancelado"));
}

QVariantMap EventChangeService::recordatorioRow(const QVariantMap& record) {
    const qint64 minutos = LenientFields::integer(record.value(QStringLiteral("minutosAntes")));
    const QString estado = LenientFields::textOr(record.value(QStringLiteral("estado")),
                                                 QStringLiteral("pendiente"));
    const QString enviarEn = LenientFields::text(record.value(QStringLiteral("enviarEn")));
    // The text must match this pattern exactly. It is read as local time and shown without
    // conversion, so the clock time stays the one the server sent.
    const QDateTime when = QDateTime::fromString(enviarEn, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const QString hora = when.isValid()
                             ? QLocale(QLocale::Spanish).toString(when, QStringLiteral("ddd d MMM, HH:mm"))
                             : enviarEn;
    // The raw values stay beside the ready-made "texto". With 120 minutes, an unreadable
    // "enviarEn" of "pronto" and the state "pendiente", it reads "2 h antes · pronto · pendiente".
    return {{QStringLiteral("idRecordatorio"),
             LenientFields::integer(record.value(QStringLiteral("idRecordatorio")))},
            {QStringLiteral("minutosAntes"), minutos},
            {QStringLiteral("mensaje"), LenientFields::text(record.value(QStringLiteral("mensaje")))},
            {QStringLiteral("enviarEn"), enviarEn},
            {QStringLiteral("estado"), estado},
            {QStringLiteral("pendiente"), estado == QStringLiteral("pendiente")},
            {QStringLiteral("texto"), cuando(minutos) + QStringLiteral(" · ") + hora +
                                          QStringLiteral(" · ") + estado}};
}

QCoro::Task<QVariantList> EventChangeService::recordatorios(qint64 codPar) {
    const QVariantMap answer = co_await getFrom(QStringLiteral("recordatorios_evento.php"), codPar);
    QVariantList rows;
    // Entries that are not maps are dropped, and an answer without the list gives no rows.
    for (const QVariant& record : answer.value(QStringLiteral("recordatorios")).toList())
        if (Json::isMap(record))
            rows.append(recordatorioRow(record.toMap()));
    co_return rows;
}

QCoro::Task<QVariantMap> EventChangeService::programarRecordatorio(qint64 codPar,
                                                                  qint64 minutosAntes,
                                                                  QString mensaje) {
    QVariantMap body{{QStringLiteral("codPar"), codPar},
                     {QStringLiteral("minutosAntes"), minutosAntes}};
    // A blank message leaves the key out altogether, so the server can tell it from a written one.
    if (!mensaje.trimmed().isEmpty())
        body.insert(QStringLiteral("mensaje"), mensaje.trimmed());
    const QVariantMap answer = co_await postTo(QStringLiteral("programar_recordatorio.php"), body);
    // The row is built from what the server stored, not from the arguments, and has the same shape
    // as those of recordatorios. Without a "recordatorio" map the row still has all its keys.
    co_return recordatorioRow(answer.value(QStringLiteral("recordatorio")).toMap());
}

QCoro::Task<> EventChangeService::eliminarRecordatorio(qint64 idRecordatorio) {
    const QVariantMap body{{QStringLiteral("idRecordatorio"), idRecordatorio}};
    // The answer is not used; a refused or failed deletion raises inside postTo.
    co_await postTo(QStringLiteral("eliminar_recordatorio.php"), body);
}

QString EventChangeService::estadoTexto(int estado) {
    switch (estado) {
    case 1:
        return QStringLiteral("Asistiré");
    case 2:
        return QStringLiteral("No asistiré");
    case 3:
        return QStringLiteral("Tal vez");
    // Covers 0 and any number the cases above do not name, so an unknown state reads as
    // unanswered.
    default:
        return QStringLiteral("Sin respuesta");
    }
}

EventChangeService::Disponibilidad EventChangeService::disponibilidadFrom(const QVariant& answer) {
    const QVariantMap map = answer.toMap();
    Disponibilidad result;
    result.cancelado = LenientFields::isTrue(map.value(QStringLiteral("cancelado")));
    const QVariant resumen = map.value(QStringLiteral("resumen"));
    // Tells a missing summary from one whose counts are all zero, since the counts below are read
    // either way. conteos relies on it.
    result.conResumen = Json::isMap(resumen);
    const QVariantMap counts = resumen.toMap();
    result.asistire = LenientFields::integer(counts.value(QStringLiteral("asistire")));
    result.noAsistire = LenientFields::integer(counts.value(QStringLiteral("noAsistire")));
    result.talVez = LenientFields::integer(counts.value(QStringLiteral("talVez")));
    result.sinRespuesta = LenientFields::integer(counts.value(QStringLiteral("sinRespuesta")));
    result.total = LenientFields::integer(counts.value(QStringLiteral("total")));
    for (const QVariant& value : map.value(QStringLiteral("jugadores")).toList()) {
        const QVariantMap line = value.toMap();
        // Read once, so the number and its text in the row cannot disagree.
        const int estado = int(LenientFields::integer(line.value(QStringLiteral("estado"))));
        result.jugadores.append(QVariantMap{
            {QStringLiteral("codUsu"), LenientFields::integer(line.value(QStringLiteral("codUsu")))},
            {QStringLiteral("nomUsu"), LenientFields::text(line.value(QStringLiteral("nomUsu")))},
            {QStringLiteral("estado"), estado},
            {QStringLiteral("estadoTexto"), estadoTexto(estado)},
            {QStringLiteral("motivo"), LenientFields::text(line.value(QStringLiteral("motivo")))}});
    }
    // Just the names are kept here; the other fields of these entries are dropped.
    for (const QVariant& value : map.value(QStringLiteral("sinResponder")).toList())
        result.sinResponder.append(LenientFields::text(value.toMap().value(QStringLiteral("nomUsu"))));
    return result;
}

QString EventChangeService::conteo(const Disponibilidad& d) {
    // With 5, 2 and 1 this gives "5 ✓ · 2 ✗ · 1 ?". The unanswered count and the total are left
    // out.
    return QStringLiteral("%1 ✓ · %2 ✗ · %3 ?").arg(d.asistire).arg(d.noAsistire).arg(d.talVez);
}

QCoro::Task<EventChangeService::Disponibilidad> EventChangeService::disponibilidad(qint64 codPar) {
    const QVariantMap answer = co_await getFrom(QStringLiteral("disponibilidad_evento.php"), codPar);
    co_return disponibilidadFrom(answer);
}

QCoro::Task<QVariantMap> EventChangeService::guardarDisponibilidad(qint64 codPar, qint64 codUsu,
                                                                  int estado, QString motivo) {
    const QVariantMap body{{QStringLiteral("codPar"), codPar},
                           {QStringLiteral("codUsu"), codUsu},
                           {QStringLiteral("estado"), estado},
                           {QStringLiteral("motivo"), motivo.trimmed()}};
    const QVariantMap answer = co_await postTo(QStringLiteral("disponibilidad_guardar.php"), body);
    // Hands back the record as the server returned it, or an empty map when the answer has none.
    co_return answer.value(QStringLiteral("disponibilidad")).toMap();
}

QCoro::Task<QVariantMap> EventChangeService::conteos(QList<qint64> codPars) {
    QVariantMap result;
    // The events are asked one after another, so the waiting times add up. A repeated code is
    // requested again and its later result replaces the earlier one.
    for (const qint64 codPar : codPars) {
        try {
            const Disponibilidad answer = co_await disponibilidad(codPar);
            // An absent key means no counts to show: if event 7 fails and event 9 has a summary,
            // the result holds "9" alone. The keys are text because QVariantMap requires it.
            if (answer.conResumen)
                result.insert(QString::number(codPar), conteo(answer));
        } catch (const std::exception&) {
            // The card goes without counts.
        }
    }
    co_return result;
}
