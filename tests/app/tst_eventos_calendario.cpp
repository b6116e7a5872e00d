/*
 * Runs the calendar page's state object with no window, and checks what it would hand to a view.
 * Events reach it in two ways: rows passed straight to mostrarEventos, or a month load through
 * _fetchEventsForMonth, answered by the fake server and awaited before the checks. Both end in the
 * same readable state: the selected day, its tiles, the marks per date and the error text. The
 * pre-match tests then call irAPrevia with the id of an event already shown and watch the
 * openScreen signal, so the events have to be loaded first.
 */
#include "await_task.h"
#include "client_test.h"
#include "screens/events/eventos_calendario_page.h"
#include "services/event_service.h"
#include "utils/json_codec.h"
#include "utils/session.h"

#include <QSignalSpy>
#include <QTest>

namespace {

const QString kEventsPath = QStringLiteral("/fulvane_api/obtener_partidos.php");

// Codes are numbered from 1 in the order of the list, whatever the dates, so a test can tell which
// row a tile came from after the page has sorted them. An empty list gives an empty "eventos"
// array.
QByteArray eventsOn(const QStringList& moments) {
    QStringList rows;
    int code = 1;
    for (const QString& moment : moments)
        rows.append(QStringLiteral(R"({"codPar":%1,"tipoEvento":"ENTRENAMIENTO","fecPar":"%2"})")
                        .arg(code++)
                        .arg(moment));
    return (R"({"ok":true,"eventos":[)" + rows.join(',') + "]}").toUtf8();
}

} // namespace

// The team's month calendar: the event tiles, the jump to the first event
// day, the order within a day, and the month loads with their failures.
class EventosCalendarioTest : public ClientTest {
    Q_OBJECT

    std::unique_ptr<EventosCalendarioPageState> page() {
        // Each call builds a fresh state, so no selection or loaded month carries over. The user
        // and team are set by property name, before any load reads them.
        auto state = std::make_unique<EventosCalendarioPageState>();
        state->setProperty("codUsu", 41);
        state->setProperty("codEqu", 3);
        return state;
    }

private slots:
    void init() {
        ClientTest::init();
        // With no user in the session, the code 41 seen in a request can only come from the page's
        // own property.
        Session::setCodUsu(0);
    }

    void tiles_data() {
        QTest::addColumn<QVariantMap>("server");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("colour");
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("label");
        // A visitor code of 0 counts as no rival, and the absent place and category get their
        // default texts too.
        QTest::newRow("match without rival, visitor 0")
            << QVariantMap{{"tipoEvento", "PARTIDO"}, {"nomEquipo", "Sol"}, {"codequVis", 0}}
            << "🏆 Sol vs Por definir"
            << "#e11d48"
            << "Por definir"
            << "🏷️ Plantel General";
        // The category comes as the string "5" here and as a number in preMatchArguments; both
        // forms have to be read.
        QTest::newRow("match against visitor 7") << QVariantMap{{"tipoEvento", "PARTIDO"},
                                                                {"nomEquipo", "Sol"},
                                                                {"codequVis", 7},
                                                                {"codCategoria", "5"},
                                                                {"lugar", "Norte"}}
                                                 << "🏆 Sol vs Equipo 7"
                                                 << "#e11d48"
                                                 << "Norte"
                                                 << "🏷️ Categoría Sub-5";
        // The type is matched in mixed case as well, and a place of "0" means no place. Without
        // nomEquipo the title falls back to "Mi Equipo".
        QTest::newRow("training") << QVariantMap{{"tipoEvento", "Entrenamiento"}, {"lugar", "0"}}
                                  << "⚽ Entreno: Mi Equipo"
                                  << "#0b63f6"
                                  << "Por definir"
                                  << "🏷️ Plantel General";
        QTest::newRow("another activity shows its description")
            << QVariantMap{{"tipoEvento", "OTROS"}, {"nomRivalExt", "Rifa del club"}}
            << "Rifa del club"
            << "#000000"
            << "Por definir"
            << "🏷️ Plantel General";
        // An unknown type becomes the title itself, and the text "null" is treated as a missing
        // place.
        QTest::newRow("free text keeps its words")
            << QVariantMap{{"tipoEvento", "Reunión de padres"}, {"lugar", "null"}}
            << "Reunión de padres"
            << "#000000"
            << "Por definir"
            << "🏷️ Plantel General";
    }
    void tiles() {
        QFETCH(QVariantMap, server);
        QFETCH(QString, title);
        QFETCH(QString, colour);
        QFETCH(QString, place);
        QFETCH(QString, label);
        server.insert("fecPar", "2031-05-04 16:30:00");
        auto state = page();
        // The date passed is the 20th but the event is on the 4th, so the single tile also proves
        // that the day list went to the event's day.
        state->mostrarEventos({server}, QDate(2031, 5, 20), {});
        const QVariantList tiles = state->eventosDelDia();
        QCOMPARE(tiles.size(), 1);
        const QVariantMap tile = tiles.first().toMap();
        QCOMPARE(tile.value("titulo").toString(), title);
        // QColor::name() gives lowercase "#rrggbb", so the expected colours must be written that
        // way.
        QCOMPARE(tile.value("color").value<QColor>().name(), colour);
        QCOMPARE(tile.value("lugar").toString(), place);
        QCOMPARE(tile.value("etiqueta").toString(), label);
        // 16:30 is shown on a twelve-hour clock; only the start is compared, which leaves the
        // am/pm suffix unchecked.
        QVERIFY(tile.value("hora").toString().startsWith("04:30"));
    }

    void jumpsOnceToTheFirstEventDay() {
        const QDate today = QDate::currentDate();
        const QDate third(today.year(), today.month(), 3);
        const QDate fifth(today.year(), today.month(), 5);
        // Sent out of order on purpose: code 1 is the 5th, code 2 the 3rd at 18:00 and code 3 the
        // 3rd at 09:00. Taking the first row as it comes would select the 5th.
        m_server->answer(kEventsPath,
                         FakeAnswer::json(200, eventsOn({fifth.toString("yyyy-MM-dd 18:00:00"),
                                                         third.toString("yyyy-MM-dd 18:00:00"),
                                                         third.toString("yyyy-MM-dd 09:00:00")})));
        auto state = page();
        awaitTask(state->_fetchEventsForMonth(today));
        QCOMPARE(state->selectedDay(), third);
        QCOMPARE(state->focusedDay(), third);
        // Same day, earliest first.
        const QVariantList tiles = state->eventosDelDia();
        QCOMPARE(tiles.size(), 2);
        QVERIFY(tiles.at(0).toMap().value("hora").toString().startsWith("09:00"));
        // Code 3 was sent last but is the earliest of its day, so it must lead the list.
        QCOMPARE(tiles.at(0).toMap().value("id").toString(), "3");
        // Moving months does not jump again; the selection moves to the 1st.
        const QDate next = today.addMonths(1);
        // The server still answers with this month's rows, so none of them falls in the month
        // being opened.
        awaitTask(state->_fetchEventsForMonth(next));
        QCOMPARE(state->selectedDay(), QDate(next.year(), next.month(), 1));
        QCOMPARE(state->focusedDay(), next);
        const QVariantMap body = Json::decode(m_server->lastRequestTo(kEventsPath).body).toMap();
        // The team filter is built from codEqu, and the categories stay empty because the page was
        // given none.
        QCOMPARE(body.value("equipos").toList(), QVariantList{3});
        QCOMPARE(body.value("categorias").toList(), QVariantList{});
        QCOMPARE(body.value("codUsu").toLongLong(), 41);
    }

    void sixEventsShowFourDots() {
        QVariantList events;
        for (int i = 0; i < 6; ++i)
            events.append(QVariantMap{{"codPar", i + 1}, {"fecPar", "2031-05-04 10:00:00"}});
        auto state = page();
        state->mostrarEventos(events, QDate(2031, 5, 4), {});
        // The marks of a day stop at 4, while the list below still holds all 6 events.
        QCOMPARE(state->marcas().value("2031-05-04").toInt(), 4);
        QCOMPARE(state->eventosDelDia().size(), 6);
    }

    void failures_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("error");
        QTest::newRow("server refusal")
            << 500 << QByteArray(R"({"ok":false,"error":"caído"})") << "caído";
    }
    void failures() {
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(QString, error);
        m_server->answer(kEventsPath, FakeAnswer::json(200, eventsOn({QDate::currentDate().toString(
                                                                "yyyy-MM-dd 10:00:00")})));
        auto state = page();
        // A good load has to come first, so that there is a list for the failed one to keep.
        awaitTask(state->_fetchEventsForMonth(QDate::currentDate()));
        QCOMPARE(state->eventosDelDia().size(), 1);
        m_server->answer(kEventsPath, FakeAnswer::json(status, answer));
        awaitTask(state->_fetchEventsForMonth(QDate::currentDate()));
        // The loading flag must drop on failure too, or the page would stay busy.
        QVERIFY(!state->cargando());
        QCOMPARE(state->error(), error);
        // The day list keeps the last good load.
        QCOMPARE(state->eventosDelDia().size(), 1);
    }

    void aMissingUserFailsWithTheSessionMessage() {
        auto state = page();
        // The session's user is 0 as well, so there is no other code to fall back on.
        state->setProperty("codUsu", 0);
        awaitTask(state->_fetchEventsForMonth(QDate::currentDate()));
        QCOMPARE(state->error(), "No hay sesión activa (codUsu inválido).");
        // The user is checked before anything is sent.
        QVERIFY(m_server->requests().isEmpty());
    }

    // Only who may prepare the match is led to the pre-match: a player or a
    // guardian would end in a refusal.
    void onlyMatchStaffGoToThePreMatch_data() {
        QTest::addColumn<int>("rol");
        QTest::addColumn<bool>("offered");
        QTest::newRow("manager") << 1 << true;
        QTest::newRow("coach") << 3 << true;
        QTest::newRow("administrator") << 7 << true;
        QTest::newRow("player") << 2 << false;
        QTest::newRow("guardian") << 4 << false;
        QTest::newRow("scheduler") << 6 << false;
    }
    void onlyMatchStaffGoToThePreMatch() {
        QFETCH(int, rol);
        QFETCH(bool, offered);
        auto state = page();
        state->setProperty("rolCodigo", rol);
        state->mostrarEventos({QVariantMap{{"codPar", "12"},
                                           {"tipoEvento", "PARTIDO"},
                                           {"fecPar", "2031-05-04 10:00:00"}}},
                              QDate(2031, 5, 4), {});
        QCOMPARE(state->gestionaPartidos(), offered);
        // The spy is attached after the events are shown, so it counts only what irAPrevia emits.
        QSignalSpy opened(state.get(), &EventosCalendarioPageState::openScreen);
        state->irAPrevia("12");
        // irAPrevia applies the role rule itself: calling it directly with role 2 must emit
        // nothing, even though the event exists.
        QCOMPARE(opened.size(), offered ? 1 : 0);
    }

    void preMatchArguments() {
        auto state = page();
        state->setProperty("rolCodigo", 3);
        state->mostrarEventos({QVariantMap{{"codPar", "12"},
                                           {"tipoEvento", "PARTIDO"},
                                           {"nomEquipo", "Sol"},
                                           {"codCategoria", 5},
                                           {"fecPar", "2031-05-04 10:00:00"}}},
                              QDate(2031, 5, 4), {});
        QSignalSpy opened(state.get(), &EventosCalendarioPageState::openScreen);
        state->irAPrevia("12");
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened.first().at(0).toString(), "PreviaPartidoScreen");
        const QVariantMap args = opened.first().at(1).toMap();
        QCOMPARE(args.value("codPar").toLongLong(), 12);
        QCOMPARE(args.value("codCategoria").toLongLong(), 5);
        const QVariantMap user = args.value("user").toMap();
        // No user name was set, so the default one is expected. The team code comes from the page
        // and the team name from the event.
        QCOMPARE(user.value("nomUsu").toString(), "Formador");
        QCOMPARE(user.value("codEqu").toLongLong(), 3);
        QCOMPARE(user.value("nomEqu").toString(), "Sol");
    }
};

// No GUI application is needed, since the state object is used without any window.
QTEST_GUILESS_MAIN(EventosCalendarioTest)
#include "tst_eventos_calendario.moc"
