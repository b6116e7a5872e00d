/*
 * Checks how EventService asks for events, turns varied server answers into one record shape, and
 * sends and reads the parents' notices. Most tests are tables: a row gives the server's answer or
 * the arguments, and the test compares the result, the posted body or both. The calls go through
 * awaitTask to the fake server, while rangoMes and normalizarEvento are plain functions called
 * directly. Listing events lets failures through as ApiException, whereas the notice calls turn
 * them into false or an empty list. The session's user is shared by the whole process, so init
 * sets it to 0 before each test.
 */
#include "await_task.h"
#include "client_test.h"
#include "services/api_errors.h"
#include "services/event_service.h"
#include "utils/json_codec.h"
#include "utils/session.h"

#include <QTest>

namespace {

const QString kEventsPath = QStringLiteral("/fulvane_api/obtener_partidos.php");

// Reads the last request of any path, so it has to be called before another one is sent.
QVariantMap postedBody(const FakeServer& server) {
    return Json::decode(server.lastRequest().body).toMap();
}

} // namespace

// Events of a range read into one record shape; the parents' notices.
class EventServiceTest : public ClientTest {
    Q_OBJECT

    QVariantList listWith(const QByteArray& answer) {
        // The category, team and user are fixed, because the tests using this look only at what is
        // made of the answer. The user is passed explicitly since init leaves the session without
        // one.
        m_server->answer(kEventsPath, FakeAnswer::json(200, answer));
        EventService service;
        return awaitTask(service.listarFuturos({.equipos = {3}, .categorias = {9}, .codUsu = 41}));
    }

private slots:
    void init() {
        ClientTest::init();
        Session::setCodUsu(0);
    }

    // The dates fall in the middle, on the first and on the last day of a month, so the range
    // cannot depend on the day given. Both ends are inclusive: 15 February 2024 gives 1 to 29
    // February, as 2024 is a leap year.
    void rangoMes_data() {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("desde");
        QTest::addColumn<QString>("hasta");
        QTest::newRow("leap February") << QDate(2024, 2, 15) << "2024-02-01"
                                       << "2024-02-29";
        QTest::newRow("plain February") << QDate(2025, 2, 1) << "2025-02-01"
                                        << "2025-02-28";
        // The last day of December must not be worked out with a month 13 or slip into the next
        // year.
        QTest::newRow("December stays in its year") << QDate(2025, 12, 31) << "2025-12-01"
                                                    << "2025-12-31";
        QTest::newRow("30-day month") << QDate(2025, 4, 30) << "2025-04-01"
                                      << "2025-04-30";
    }
    void rangoMes() {
        QFETCH(QDate, date);
        QFETCH(QString, desde);
        QFETCH(QString, hasta);
        const EventService::Rango rango = EventService::rangoMes(date);
        QCOMPARE(rango.desde, desde);
        QCOMPARE(rango.hasta, hasta);
    }

    void body_data() {
        QTest::addColumn<QString>("desde");
        QTest::addColumn<QString>("hasta");
        // Holds only the date keys that should be in the body. A bound that is blank after
        // trimming is left out altogether, not sent as an empty text.
        QTest::addColumn<QVariantMap>("bounds");
        QTest::newRow("both trimmed")
            << " 2025-03-01 "
            << "2025-03-31\t" << QVariantMap{{"desde", "2025-03-01"}, {"hasta", "2025-03-31"}};
        QTest::newRow("blank desde not sent")
            << "   "
            << "2025-03-31" << QVariantMap{{"hasta", "2025-03-31"}};
        QTest::newRow("none") << ""
                              << "" << QVariantMap{};
    }
    void body() {
        QFETCH(QString, desde);
        QFETCH(QString, hasta);
        QFETCH(QVariantMap, bounds);
        m_server->answer(kEventsPath, FakeAnswer::json(200, R"({"eventos":[]})"));
        EventService service;
        awaitTask(service.listarFuturos(
            {.equipos = {3, 4}, .categorias = {9}, .desde = desde, .hasta = hasta, .codUsu = 41}));
        QVariantMap expected{
            {"codUsu", 41}, {"equipos", QVariantList{3, 4}}, {"categorias", QVariantList{9}}};
        // Adds the row's bounds to the keys that are there every time. The whole map is compared
        // below, so an unexpected extra key fails as well.
        expected.insert(bounds);
        QCOMPARE(m_server->lastRequest().method, "POST");
        QCOMPARE(m_server->lastRequest().path, kEventsPath);
        QCOMPARE(postedBody(*m_server), expected);
    }

    void sessionUserWhenNoneGiven() {
        Session::setCodUsu(77);
        m_server->answer(kEventsPath, FakeAnswer::json(200, R"([])"));
        EventService service;
        // codUsu is not named, so the optional stays empty and the session's 77 is sent in its
        // place.
        awaitTask(service.listarFuturos({.equipos = {3}, .categorias = {}}));
        QCOMPARE(postedBody(*m_server).value("codUsu"), 77);
    }

    void noSession_data() {
        QTest::addColumn<qint64>("session");
        QTest::addColumn<std::optional<qint64>>("given");
        QTest::newRow("no session, none given") << qint64(0) << std::optional<qint64>();
        // An optional that holds 0 counts as given, so the valid session user 77 does not replace
        // it and the call is refused. Only an empty optional falls back to the session.
        QTest::newRow("given 0 beats the session") << qint64(77) << std::optional<qint64>(0);
        QTest::newRow("negative given") << qint64(0) << std::optional<qint64>(-4);
    }
    void noSession() {
        QFETCH(qint64, session);
        QFETCH(std::optional<qint64>, given);
        Session::setCodUsu(session);
        EventService service;
        // Written out instead of using QVERIFY_THROWS_EXCEPTION, because the text of the exception
        // is compared too. QFAIL is reached only when nothing was thrown.
        try {
            awaitTask(service.listarFuturos({.equipos = {3}, .categorias = {9}, .codUsu = given}));
            QFAIL("no failure");
        } catch (const ApiException& error) {
            QCOMPARE(error.text(), "Exception: No hay sesión activa (codUsu inválido).");
        }
        // The user is checked before anything is sent.
        QVERIFY(m_server->requests().isEmpty());
    }

    void answerShapes_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QVariantList>("codes");
        QTest::newRow("eventos") << QByteArray(R"({"eventos":[{"codPar":1},{"codPar":2}]})")
                                 << QVariantList{1, 2};
        // A null eventos is treated like a missing one, so data is tried next.
        QTest::newRow("null eventos read from data")
            << QByteArray(R"({"eventos":null,"data":[{"codPar":5}]})") << QVariantList{5};
        // The code stays the text "7". It is not turned into a number, and a QVariant with a text
        // does not equal one with an integer.
        QTest::newRow("bare list") << QByteArray(R"([{"codPar":"7"}])") << QVariantList{"7"};
        QTest::newRow("ok without lists") << QByteArray(R"({"ok":true})") << QVariantList{};
        // The answer is a JSON text whose content is JSON again, hence the double escaping. It has
        // to be decoded twice before the list with code 8 appears.
        QTest::newRow("JSON inside a text")
            << QByteArray("\"{\\\"eventos\\\":[{\\\"codPar\\\":8}]}\"") << QVariantList{8};
        // The second decoding fails here, which gives an empty list and no exception.
        QTest::newRow("a text that is no JSON") << QByteArray("\"sin eventos\"") << QVariantList{};
        QTest::newRow("number") << QByteArray("3") << QVariantList{};
        // The null and the "x" are dropped one by one, and the event between them is kept.
        QTest::newRow("elements that are no events skipped")
            << QByteArray(R"({"data":[null,{"codPar":4},"x"]})") << QVariantList{4};
    }
    void answerShapes() {
        QFETCH(QByteArray, answer);
        QFETCH(QVariantList, codes);
        QVariantList got;
        for (const QVariant& record : listWith(answer))
            got.append(record.toMap().value("codPar"));
        QCOMPARE(got, codes);
    }

    void refusalPassesThrough() {
        // The status is 200, yet the call has to throw: a refusal is told by ok being false in the
        // body.
        m_server->answer(kEventsPath,
                         FakeAnswer::json(200, R"({"ok":false,"error":"Sin acceso"})"));
        EventService service;
        QVERIFY_THROWS_EXCEPTION(
            ApiException,
            awaitTask(service.listarFuturos({.equipos = {3}, .categorias = {}, .codUsu = 1})));
    }

    // One server event per row; `expected` lists the record's keys that
    // differ from the record of an empty event.
    void normalisation_data() {
        QTest::addColumn<QVariantMap>("event");
        QTest::addColumn<QVariantMap>("expected");
        // The reference for the rows below: with nothing received, each key gets the default
        // listed in normalisation().
        QTest::newRow("empty event") << QVariantMap{} << QVariantMap{};
        // The single codPar fills both idEvento and codPar, and codCat lands in codCategoria. The
        // texts "12" and "4" stay texts and 3 and 9 stay numbers.
        QTest::newRow("codes kept as received")
            << QVariantMap{{"codPar", "12"}, {"codEquLocal", 3}, {"codequVis", "4"}, {"codCat", 9}}
            << QVariantMap{{"idEvento", "12"},
                           {"codPar", "12"},
                           {"codeQuLocal", 3},
                           {"codequVis", "4"},
                           {"codCategoria", 9}};
        // Where two spellings are present, one wins: codeQuLocal 1 over codEquLocal 2,
        // codCategoria 8 over codCat 9. The fallback runs one way only: idEvento takes its own 5,
        // but codPar is not filled from it and stays 0.
        QTest::newRow("idEvento when no codPar, codeQuLocal first")
            << QVariantMap{{"idEvento", 5},
                           {"codeQuLocal", 1},
                           {"codEquLocal", 2},
                           {"codCategoria", 8},
                           {"codCat", 9}}
            << QVariantMap{{"idEvento", 5}, {"codeQuLocal", 1}, {"codCategoria", 8}};
        // The word "null" as a text is handled like a real null, so the name returns to "Mi
        // Equipo", the scores to "0" and the event type to "PARTIDO".
        QTest::newRow("texts of null and empty")
            << QVariantMap{{"nomEquipo", "null"},   {"nomRivalExt", "null"},
                           {"lugar", "null"},       {"marcadorLocal", ""},
                           {"marcadorVis", "null"}, {"tipoEvento", Json::null()}}
            << QVariantMap{};
        // An empty team name gets the default too. Scores arriving as numbers become texts, so 2
        // is expected as "2".
        QTest::newRow("empty name and numbers as text")
            << QVariantMap{{"nomEquipo", ""},          {"marcadorLocal", 2},
                           {"marcadorVis", 1},         {"lugar", "Cancha 3"},
                           {"nomRivalExt", "Águilas"}, {"tipoEvento", "Entrenamiento"}}
            << QVariantMap{{"marcadorLocal", "2"},
                           {"marcadorVis", "1"},
                           {"lugar", "Cancha 3"},
                           {"nomRivalExt", "Águilas"},
                           {"tipoEvento", "Entrenamiento"}};
        // An empty estado_juego still counts as present, so FINALIZADO in estPar is never looked
        // at and both keys fall to PROGRAMADO. Compare the next row, where a null does let estPar
        // through.
        QTest::newRow("empty estado_juego hides estPar")
            << QVariantMap{{"estado_juego", ""}, {"estPar", "FINALIZADO"}} << QVariantMap{};
        // Whichever state is chosen is written under both keys, so they agree.
        QTest::newRow("estPar when estado_juego null")
            << QVariantMap{{"estado_juego", Json::null()}, {"estPar", "EN_JUEGO"}}
            << QVariantMap{{"estPar", "EN_JUEGO"}, {"estado_juego", "EN_JUEGO"}};
        // Date and time are separated by a blank here, not by a T, and still have to be read. The
        // text is kept as it came beside the parsed dateTime.
        QTest::newRow("fecPar with a blank")
            << QVariantMap{{"fecPar", "2025-03-08 16:30:00"}}
            << QVariantMap{{"fecPar", "2025-03-08 16:30:00"},
                           {"dateTime", QDateTime(QDate(2025, 3, 8), QTime(16, 30))}};
        QTest::newRow("fecha when no fecPar")
            << QVariantMap{{"fecha", "2025-05-01 09:00:00"}}
            << QVariantMap{{"fecPar", "2025-05-01 09:00:00"},
                           {"dateTime", QDateTime(QDate(2025, 5, 1), QTime(9, 0))}};
        // For dates the text "null" is not treated as missing: it stays in fecPar and keeps fecha
        // from being used, so dateTime remains null.
        QTest::newRow("fecPar null text")
            << QVariantMap{{"fecPar", "null"}, {"fecha", "2025-05-01"}}
            << QVariantMap{{"fecPar", "null"}};
        QTest::newRow("the category's name as the server gives it")
            << QVariantMap{{"nomCategoria", "Sub 11"}, {"codCategoria", 2}}
            << QVariantMap{{"nomCategoria", "Sub 11"}, {"codCategoria", 2}};
        // An unreadable date is no error. Its text is kept and dateTime stays null.
        QTest::newRow("fecPar that does not read")
            << QVariantMap{{"fecPar", "mañana"}} << QVariantMap{{"fecPar", "mañana"}};
    }
    void normalisation() {
        QFETCH(QVariantMap, event);
        QFETCH(QVariantMap, expected);
        // The record of an empty event. The zeros are written as qint64 because the loop below
        // compares types as well as values, and a plain int 0 would fail there.
        QVariantMap record{
            {"idEvento", qint64(0)},     {"codPar", qint64(0)},      {"tipoEvento", "PARTIDO"},
            {"codeQuLocal", qint64(0)},  {"codequVis", qint64(0)},   {"nomEquipo", "Mi Equipo"},
            {"nomRivalExt", ""},         {"estPar", "PROGRAMADO"},   {"estado_juego", "PROGRAMADO"},
            {"marcadorLocal", "0"},      {"marcadorVis", "0"},       {"lugar", ""},
            {"codCategoria", qint64(0)}, {"dateTime", Json::null()}, {"fecPar", ""},
            {"nomCategoria", ""},
        };
        // Inserting a map replaces the values of keys already present, so a row has to list only
        // its differences.
        record.insert(expected);
        const QVariantMap got = EventService::normalizarEvento(event);
        // QMap gives its keys in sorted order, so this compares the two sets of names: a missing
        // key and an extra one both fail.
        QCOMPARE(got.keys(), record.keys());
        for (const QString& key : record.keys()) {
            // QVariant finds numbers of different types equal, such as int 3 and qint64 3, so the
            // type is compared separately. The message names the key, as the loop would otherwise
            // not tell which one differed.
            QVERIFY2(got.value(key) == record.value(key) &&
                         got.value(key).typeId() == record.value(key).typeId(),
                     qPrintable(key + ": " + Json::textForm(got.value(key))));
        }
    }

    void sendsNotification_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("sent");
        QTest::newRow("ok true") << 200 << QByteArray(R"({"ok":true})") << true;
        QTest::newRow("no ok") << 200 << QByteArray(R"({"msg":"hecho"})") << false;
        // Only a real true counts as sent; the number 1 does not, although it would convert to
        // true.
        QTest::newRow("ok as number") << 200 << QByteArray(R"({"ok":1})") << false;
        QTest::newRow("refusal is caught") << 200 << QByteArray(R"({"ok":false})") << false;
        // The body is not JSON and the status is 500, but the caller still gets false and no
        // exception, so a failed notice cannot interrupt what it was doing.
        QTest::newRow("server error is caught") << 500 << QByteArray("<html></html>") << false;
    }
    void sendsNotification() {
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(bool, sent);
        m_server->answer("/fulvane_api/enviar_notificacion.php", FakeAnswer::json(status, answer));
        EventService service;
        QCOMPARE(awaitTask(service.enviarNotificacionPadres({.titulo = "Inicio",
                                                             .mensaje = "Arranca el partido",
                                                             .codCategoria = 9,
                                                             .codequ = 3,
                                                             .codUsuEmisor = 41,
                                                             .tipoEvento = "INICIO"})),
                 sent);
        // codUsuDelegado was not given above, yet it is expected in the body as 0: here an unset
        // code is sent, unlike the blank date bounds of the event list.
        const QVariantMap expected{{"titulo", "Inicio"},    {"mensaje", "Arranca el partido"},
                                   {"codCategoria", 9},     {"codequ", 3},
                                   {"codUsuEmisor", 41},    {"codUsuDelegado", 0},
                                   {"tipoEvento", "INICIO"}};
        QCOMPARE(postedBody(*m_server), expected);
    }

    void readsNotifications_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("count");
        QTest::newRow("ok with two")
            << QByteArray(R"({"ok":true,"notificaciones":[{"titulo":"a"},{"titulo":"b"}]})") << 2;
        // A null list after ok is read as no notices.
        QTest::newRow("ok with null list")
            << QByteArray(R"({"ok":true,"notificaciones":null})") << 0;
        QTest::newRow("JSON inside a text")
            << QByteArray("\"{\\\"ok\\\":true,\\\"notificaciones\\\":[{}]}\"") << 1;
        // One notice is present but the result is 0: without ok being true the list is not used.
        QTest::newRow("no ok") << QByteArray(R"({"notificaciones":[{"titulo":"a"}]})") << 0;
        QTest::newRow("refusal") << QByteArray(R"({"ok":false,"error":"x"})") << 0;
        // A broken body gives an empty list as well, so the caller cannot tell a failure from
        // having no notices.
        QTest::newRow("not JSON") << QByteArray("{") << 0;
    }
    void readsNotifications() {
        QFETCH(QByteArray, answer);
        QFETCH(int, count);
        m_server->answer("/fulvane_api/obtener_notificaciones.php", FakeAnswer::json(200, answer));
        EventService service;
        QCOMPARE(awaitTask(service.obtenerNotificacionesPadres(3)).size(), count);
        // The single argument 3 is the team. The category was not given and is sent as 0. This is
        // checked for the failing rows too, since the request is the same whatever comes back.
        QCOMPARE(postedBody(*m_server), (QVariantMap{{"codCategoria", 0}, {"codequ", 3}}));
    }
};

// Nothing is drawn, so the tests run on a core application without a display.
QTEST_GUILESS_MAIN(EventServiceTest)
#include "tst_event_service.moc"
