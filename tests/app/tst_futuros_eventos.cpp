/*
 * Checks the events screen in two layers: rule functions called directly on event maps, and a
 * FuturosEventosScreenState that talks to a fake server. init() runs before each test row and
 * gives the server a default month of three events; a test that needs another answer sets it
 * before calling loaded(), which builds the state and waits for the month. Tests then address
 * events by their index in the loaded list, run an action by its key, and read the outcome from
 * signal spies and from the requests the server recorded. A _data function feeds the test of the
 * same name, so its column names and types must match the QFETCH lines.
 */
#include "await_task.h"
#include "client_test.h"
#include "screens/events/futuros_eventos_rules.h"
#include "screens/events/futuros_eventos_screen.h"
#include "services/event_service.h"
#include "utils/json_codec.h"
#include "utils/session.h"

#include <QSignalSpy>
#include <QUrlQuery>
#include <QTest>

namespace {

const QString kEventsPath = QStringLiteral("/fulvane_api/obtener_partidos.php");
const QString kNoticePath = QStringLiteral("/fulvane_api/enviar_notificacion.php");

// The title and action tests write events with the server's keys, so the map goes through the
// service's normaliser before the rules read it. realState skips this step and hands its map
// straight to the rule.
QVariantMap record(const QVariantMap& server) {
    return EventService::normalizarEvento(server);
}

// Keeps the tile order, so comparing the result with an expected list checks the sequence of the
// actions as well as their presence.
QStringList titlesOf(const QVariantList& tiles) {
    QStringList titles;
    for (const QVariant& tile : tiles)
        titles.append(tile.toMap().value("titulo").toString());
    return titles;
}

// A month with a training and a match of category 4 and a match of
// category 9, all on the 10th of the month of `day`.
QByteArray monthOf(QDate day) {
    // The 10th exists in any month, so the date is valid whenever the tests run. The single arg()
    // call fills the three %1 marks. The order of the events matters, because tests use the
    // positions: 0 is the training, 1 the match of category 4, 2 the match of category 9. Their
    // hours, 09:00, 18:00 and 11:00, are deliberately not ascending.
    const QString date = QDate(day.year(), day.month(), 10).toString("yyyy-MM-dd");
    return QStringLiteral(
               R"({"ok":true,"eventos":[)"
               R"({"codPar":1,"tipoEvento":"ENTRENAMIENTO","codCategoria":4,"fecPar":"%1 09:00:00","lugar":"Cancha 2"},)"
               R"({"codPar":2,"tipoEvento":"PARTIDO","codCategoria":4,"fecPar":"%1 18:00:00"},)"
               R"({"codPar":3,"tipoEvento":"PARTIDO","codCategoria":9,"fecPar":"%1 11:00:00"}]})")
        .arg(date)
        .toUtf8();
}

} // namespace

// The upcoming-events hub: how an event reads, which actions each role
// gets, the month load with its player filter, the map link and the
// reminder to parents, over HTTPS to the fake server.
class FuturosEventosTest : public ClientTest {
    Q_OBJECT

    std::unique_ptr<FuturosEventosScreenState> loaded(int rol, QVariantList categorias = {}) {
        // The state is a QObject and can be neither copied nor moved, so it is handed out by
        // pointer. Role, teams and categories are set before the load starts: the request carries
        // the teams, and the number of events kept depends on role and categories.
        auto screen = std::make_unique<FuturosEventosScreenState>();
        screen->setProperty("rolCodigo", rol);
        screen->setEquipos({3});
        screen->setCategorias(categorias);
        // Waiting here means callers find the events in place, and a spy they create afterwards
        // records nothing of this first load.
        awaitTask(screen->_cargarMes(QDate::currentDate()));
        return screen;
    }

private slots:
    // This slot hides the base class's init(), so the base one has to be called by hand, and
    // first, because the lines after it build on the fixture. User 41 comes back in the
    // expectations: as codUsu in the month request, as codUsuEmisor in the reminder and as "Yo" in
    // the call-up list.
    void init() {
        ClientTest::init();
        Session::setCodUsu(41);
        m_server->answer(kEventsPath, FakeAnswer::json(200, monthOf(QDate::currentDate())));
    }

    // The code is not simply the age: 12 reads "Sub 17", and 13 and 14 share "Sub 15". Code 9
    // covers the fallback that puts the code after "Sub ", and 0 has a name of its own, "General".
    void categoryNames_data() {
        QTest::addColumn<qint64>("code");
        QTest::addColumn<QString>("name");
        QTest::newRow("12") << qint64(12) << "Sub 17";
        QTest::newRow("13") << qint64(13) << "Sub 15";
        QTest::newRow("14") << qint64(14) << "Sub 15";
        QTest::newRow("0") << qint64(0) << "General";
        QTest::newRow("9") << qint64(9) << "Sub 9";
    }
    void categoryNames() {
        QFETCH(qint64, code);
        QFETCH(QString, name);
        QCOMPARE(FuturosEventosRules::_obtenerNombreCategoria(code), name);
    }

    // Two keys can carry the state. estPar is trimmed, read without regard to case, and its
    // "en_juego" becomes "EN_VIVO"; estado_juego counts when estPar is absent; with neither, the
    // event is "PROGRAMADO".
    void realState_data() {
        QTest::addColumn<QVariantMap>("event");
        QTest::addColumn<QString>("state");
        QTest::newRow("en_juego with blanks")
            << QVariantMap{{"estPar", "  en_juego "}} << "EN_VIVO";
        // The keys disagree on purpose: a match closed in estPar must not come back to life
        // because estado_juego still says it is live.
        QTest::newRow("estPar finished wins")
            << QVariantMap{{"estPar", "FINALIZADO"}, {"estado_juego", "EN_VIVO"}} << "FINALIZADO";
        QTest::newRow("live by estado_juego")
            << QVariantMap{{"estado_juego", "en_vivo"}} << "EN_VIVO";
        QTest::newRow("nothing") << QVariantMap{} << "PROGRAMADO";
    }
    void realState() {
        QFETCH(QVariantMap, event);
        QFETCH(QString, state);
        QCOMPARE(FuturosEventosRules::_determinarEstadoReal(event), state);
    }

    // The colour follows the type first, red for a match and blue for a training or another
    // activity, but a finished match turns grey while its title stays the same.
    void titlesAndColours_data() {
        QTest::addColumn<QVariantMap>("server");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("colour");
        QTest::newRow("training") << QVariantMap{{"tipoEvento", "entrenamiento"},
                                                 {"nomEquipo", "Sol"}}
                                  << "⚽ Entreno: Sol"
                                  << "#2563eb";
        // The rival is trimmed before the title is put together, so " Luna " gives "Sol vs Luna"
        // without a doubled or trailing blank.
        QTest::newRow("match with rival") << QVariantMap{{"tipoEvento", "PARTIDO"},
                                                         {"nomEquipo", "Sol"},
                                                         {"nomRivalExt", " Luna "}}
                                          << "🏆 Sol vs Luna"
                                          << "#e11d48";
        QTest::newRow("match without rival")
            << QVariantMap{{"tipoEvento", "PARTIDO"}, {"nomEquipo", "Sol"}} << "🏆 Partido: Sol"
            << "#e11d48";
        QTest::newRow("other activity") << QVariantMap{{"tipoEvento", "OTROS"}} << "Actividad Club"
                                        << "#2563eb";
        // For type OTROS the rival field holds the description of the activity, so it becomes the
        // whole title, trimmed and without an icon.
        QTest::newRow("other activity keeps its description")
            << QVariantMap{{"tipoEvento", "OTROS"}, {"nomRivalExt", " Reunión de padres "}}
            << "Reunión de padres"
            << "#2563eb";
        // This is the four-letter text "null", not a missing value. It must count as no
        // description, or the word itself would be shown as the title.
        QTest::newRow("other activity described as null")
            << QVariantMap{{"tipoEvento", "OTROS"}, {"nomRivalExt", "null"}} << "Actividad Club"
            << "#2563eb";
        QTest::newRow("finished match") << QVariantMap{{"tipoEvento", "PARTIDO"},
                                                       {"estPar", "FINALIZADO"},
                                                       {"nomEquipo", "Sol"}}
                                        << "🏆 Partido: Sol"
                                        << "#bdbdbd";
    }
    void titlesAndColours() {
        QFETCH(QVariantMap, server);
        QFETCH(QString, title);
        QFETCH(QString, colour);
        const QVariantMap event = record(server);
        QCOMPARE(FuturosEventosRules::_tituloDinamico(event), title);
        // name() writes the colour as #rrggbb in lower case, so the expected values have to be
        // written the same way.
        QCOMPARE(FuturosEventosRules::_colorIndicador(event).name(), colour);
    }

    // The enabled column runs parallel to the titles: the flag at a position belongs to the title
    // at that position, so adding a tile to a row means adding a flag too.
    void actionsByRole_data() {
        QTest::addColumn<QVariantMap>("server");
        QTest::addColumn<qint64>("role");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QList<bool>>("enabled");
        // Only the training has a place. That is why "Ver en Mapa" is enabled in the training rows
        // and disabled, though still listed, in the match rows.
        const QVariantMap training{{"tipoEvento", "ENTRENAMIENTO"}, {"lugar", "Cancha 2"}};
        const QVariantMap match{{"tipoEvento", "PARTIDO"}};
        QTest::newRow("training, coach")
            << training << qint64(3)
            << QStringList{"Ver en Mapa", "Tomar Asistencia", "Enviar Recordatorio", "Editar",
                           "Eliminar",    "Recordar",         "Disponibilidad"}
            << QList<bool>{true, true, true, true, true, true, true};
        QTest::newRow("training, guardian")
            << training << qint64(4) << QStringList{"Ver en Mapa", "¿Asistirás?"}
            << QList<bool>{true, true};
        // A guardian keeps a disabled "Partido No Iniciado" tile until the match is live. The row
        // for a live match shows the player's enabled "Ver Partido en Vivo" instead.
        QTest::newRow("match not live, guardian")
            << match << qint64(4)
            << QStringList{"Ver en Mapa", "Partido No Iniciado", "¿Asistirás?"}
            << QList<bool>{false, false, true};
        QTest::newRow("live match, player")
            << QVariantMap{{"tipoEvento", "PARTIDO"}, {"estPar", "EN_VIVO"}} << qint64(2)
            << QStringList{"Ver en Mapa", "Estado de Convocatoria", "Ver Partido en Vivo"}
            << QList<bool>{false, true, true};
        // Role 6 gets neither "Editar" nor "Eliminar" here, nor the call-up and pre-match tiles
        // that role 3 has on a match.
        QTest::newRow("live match, scheduler: no change, the answers stay readable")
            << QVariantMap{{"tipoEvento", "PARTIDO"}, {"estPar", "EN_VIVO"}} << qint64(6)
            << QStringList{"Ver en Mapa", "Enviar Recordatorio", "Disponibilidad"}
            << QList<bool>{false, true, true};
        QTest::newRow("match, coach")
            << match << qint64(3)
            << QStringList{"Ver en Mapa", "Armar Convocatoria", "Gestionar Previa",
                           "Enviar Recordatorio", "Editar", "Eliminar", "Recordar",
                           "Disponibilidad"}
            << QList<bool>{false, true, true, true, true, true, true, true};
        // The state comes from estado_juego alone, with no estPar. Once finished, the manager's
        // list shrinks to the map and the summary.
        QTest::newRow("finished match, manager")
            << QVariantMap{{"tipoEvento", "PARTIDO"}, {"estado_juego", "FINALIZADO"}} << qint64(1)
            << QStringList{"Ver en Mapa", "Resumen del Partido"} << QList<bool>{false, true};
    }
    void actionsByRole() {
        QFETCH(QVariantMap, server);
        QFETCH(qint64, role);
        QFETCH(QStringList, titles);
        QFETCH(QList<bool>, enabled);
        const QVariantList tiles = FuturosEventosRules::acciones(record(server), role);
        QCOMPARE(titlesOf(tiles), titles);
        // The flags are gathered in tile order and compared as one list, after the titles, so a
        // failure tells whether the wrong tiles appeared or the right ones were wrongly enabled.
        QList<bool> found;
        for (const QVariant& tile : tiles)
            found.append(tile.toMap().value("enabled").toBool());
        QCOMPARE(found, enabled);
    }

    // A role of 0 on the screen means it was not given: the stored codRol is used next, and 3 when
    // that is missing too. The category filter applies to the player and not to role 3. With
    // category 4 the player keeps the training and the first match, 2 of 3 events; with category 9
    // only the last match, 1 of 3; the coach with category 4 still has 3.
    void monthLoad_data() {
        QTest::addColumn<int>("rol");
        QTest::addColumn<QVariant>("storedRole");
        QTest::addColumn<QVariantList>("categorias");
        QTest::addColumn<int>("count");
        QTest::addColumn<qint64>("acting");
        QTest::newRow("coach sees every event")
            << 3 << QVariant() << QVariantList{4} << 3 << qint64(3);
        QTest::newRow("stored player keeps own categories")
            << 0 << QVariant(2) << QVariantList{4} << 2 << qint64(2);
        // The preference may come back as text, so "2" must lead to the same role and the same
        // filter as the number 2.
        QTest::newRow("stored role as text")
            << 0 << QVariant("2") << QVariantList{9} << 1 << qint64(2);
        QTest::newRow("no role anywhere acts as coach")
            << 0 << QVariant() << QVariantList{4} << 3 << qint64(3);
    }
    void monthLoad() {
        QFETCH(int, rol);
        QFETCH(QVariant, storedRole);
        QFETCH(QVariantList, categorias);
        QFETCH(int, count);
        QFETCH(qint64, acting);
        // An invalid QVariant stands for a preference that was never written. Storing it would
        // create the key, and the row would no longer test the missing case.
        if (storedRole.isValid())
            m_fakes.preferences->setValue("codRol", storedRole);
        const auto screen = loaded(rol, categorias);
        QVERIFY(!screen->cargando());
        QCOMPARE(screen->eventos().size(), count);
        QCOMPARE(screen->actingRole(), acting);
        const QVariantMap body = Json::decode(m_server->lastRequestTo(kEventsPath).body).toMap();
        QCOMPARE(body.value("codUsu").toLongLong(), 41);
        QCOMPARE(body.value("equipos").toList(), QVariantList{3});
        // The expected bounds come from rangoMes itself, so this checks that the request carries
        // the range of the month asked for, and leaves the arithmetic to that helper.
        const EventService::Rango rango = EventService::rangoMes(QDate::currentDate());
        QCOMPARE(body.value("desde").toString(), rango.desde);
        QCOMPARE(body.value("hasta").toString(), rango.hasta);
    }

    void theDayListsItsEventsInAnswerOrder() {
        const auto screen = loaded(3, {4});
        const QDate tenth(QDate::currentDate().year(), QDate::currentDate().month(), 10);
        // The day is selected explicitly because the events fall on the 10th, while the month was
        // loaded with today's date.
        screen->seleccionarDia(tenth);
        const QVariantList cards = screen->eventosDelDia();
        QCOMPARE(cards.size(), 3);
        QCOMPARE(cards.at(0).toMap().value("hora").toString(), "09:00");
        // 18:00 comes second although an event at 11:00 exists, which shows that the cards keep
        // the order of the answer and are not sorted by hour.
        QCOMPARE(cards.at(1).toMap().value("hora").toString(), "18:00");
        // The calendar marks are keyed by ISO date and hold the number of events of that day, 3
        // for the 10th.
        QCOMPARE(screen->marcas().value(tenth.toString(Qt::ISODate)).toInt(), 3);
    }

    void aFailedLoadKeepsTheEvents() {
        const auto screen = loaded(3);
        QCOMPARE(screen->eventos().size(), 3);
        // The first load has to succeed with the default answer, so that there is something to
        // keep. Only then does the server start to fail, for the second load of the same month.
        m_server->answer(kEventsPath, FakeAnswer::json(500, R"({"ok":false,"error":"caído"})"));
        QSignalSpy snacks(screen.get(), &FuturosEventosScreenState::snackBar);
        awaitTask(screen->_cargarMes(QDate::currentDate()));
        QVERIFY(!screen->cargando());
        QCOMPARE(screen->eventos().size(), 3);
        // The failure is silent: the loading flag is cleared and the old events stay, but no
        // message is shown.
        QVERIFY(snacks.isEmpty());
    }

    void map_data() {
        QTest::addColumn<QString>("place");
        QTest::addColumn<bool>("launchable");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("error");
        // The place has to be percent-encoded as a single value: the blank becomes %20 and "&"
        // becomes %26. A bare "&" would end the query there and "Sur" would be lost from the
        // search.
        QTest::newRow("a place")
            << "Cancha 2 & Sur" << true
            << "https://www.google.com/maps/search/?api=1&query=Cancha%202%20%26%20Sur"
            << "";
        // "Cancha Principal" is treated as if no place had been given. Links could be opened in
        // this row, yet none is launched and the user gets a message instead.
        QTest::newRow("no place") << "Cancha Principal" << true << ""
                                  << "Ubicación no especificada para este evento.";
        QTest::newRow("cannot open") << "Sede" << false << ""
                                     << "No se pudo abrir el mapa.";
    }
    void map() {
        QFETCH(QString, place);
        QFETCH(bool, launchable);
        QFETCH(QString, url);
        QFETCH(QString, error);
        m_fakes.links->launchable = launchable;
        // No month is loaded here, as _abrirEnMapa works from the place it is given and needs no
        // event.
        FuturosEventosScreenState screen;
        QSignalSpy snacks(&screen, &FuturosEventosScreenState::snackBar);
        screen._abrirEnMapa(place);
        // FullyEncoded keeps the escapes visible for the comparison. When nothing was launched, a
        // null QString is compared with the "" of the row, and Qt treats the two as equal.
        QCOMPARE(m_fakes.links->launched.isEmpty()
                     ? QString()
                     : m_fakes.links->launched.first().toString(QUrl::FullyEncoded),
                 url);
        QCOMPARE(snacks.isEmpty() ? QString() : snacks.first().at(0).toString(), error);
    }

    // A player's "Estado de Convocatoria" shows whether they are called up,
    // with the list; "Mi Asistencia" their mark for the training's day.
    void aPlayerReadsTheCallUp_data() {
        // The logged-in user is 41, so the message depends on whether that code is in the list. An
        // empty list is a case of its own: it says that there is no call-up yet, not that the
        // player was left out.
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("called up")
            << QByteArray(R"({"ok":true,"data":[{"codUsu":7,"nomUsu":"Ana"},{"codUsu":41,"nomUsu":"Yo"}]})")
            << "¡Estás convocado para este partido!" << QStringList{"Ana", "Yo"};
        QTest::newRow("not called up")
            << QByteArray(R"({"ok":true,"data":[{"codUsu":7,"nomUsu":"Ana"}]})")
            << "No estás en la convocatoria de este partido." << QStringList{"Ana"};
        QTest::newRow("no call-up yet") << QByteArray(R"({"ok":true,"data":[]})")
                                        << "Aún no hay convocatoria para este partido."
                                        << QStringList{};
    }
    void aPlayerReadsTheCallUp() {
        QFETCH(QByteArray, answer);
        QFETCH(QString, message);
        QFETCH(QStringList, names);
        m_server->answer(QStringLiteral("/fulvane_api/obtener_convocados.php"),
                         FakeAnswer::json(200, answer));
        const auto screen = loaded(2);
        QSignalSpy snacks(screen.get(), &FuturosEventosScreenState::snackBar);
        QSignalSpy shown(screen.get(), &FuturosEventosScreenState::consultaLista);
        const int match = 1; // the match of category 4
        QVERIFY(titlesOf(screen->acciones(match)).contains("Estado de Convocatoria"));
        screen->ejecutarAccion(match, "estadoConvocatoria");
        // The answer arrives through a signal some time after the action returns, so the test
        // keeps the event loop running until the list has been shown.
        QTRY_COMPARE(shown.size(), 1);
        // The first message is the notice that the search has begun; the result itself goes out
        // through consultaLista, with the text and the names as separate arguments.
        QCOMPARE(snacks.first().at(0).toString(), "Buscando lista de convocados...");
        QCOMPARE(shown.first().at(1).toString(), message);
        QCOMPARE(shown.first().at(2).toStringList(), names);
        // The event at index 1 has codPar 2. The request must carry that code and not the position
        // in the list.
        QCOMPARE(Json::decode(m_server->lastRequestTo("/fulvane_api/obtener_convocados.php").body)
                     .toMap()
                     .value("codPar")
                     .toLongLong(),
                 2);
    }

    // A %1 in the marks is replaced by the day of the training, so those rows match it. The row
    // dated 2000-01-01 has no %1 and keeps its date, which makes it a mark for some other day that
    // must be ignored. The refused row leaves the marks empty, as they are not used when the
    // status is not 200.
    void aPlayerReadsTheirAttendance_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("marks");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("isError");
        QTest::newRow("present") << 200 << QByteArray(R"({"fecha":"%1","estado":1})")
                                 << "Asististe a este entrenamiento." << false;
        QTest::newRow("excused") << 200
                                 << QByteArray(R"({"fecha":"%1","estado":3,"excusa":"Cita"})")
                                 << "Tu excusa quedó registrada: Cita." << false;
        QTest::newRow("another day only")
            << 200 << QByteArray(R"({"fecha":"2000-01-01","estado":2})")
            << "Aún no hay asistencia registrada para este entrenamiento." << false;
        QTest::newRow("refused") << 403 << QByteArray() << "No puedes ver este panel." << true;
    }
    void aPlayerReadsTheirAttendance() {
        QFETCH(int, status);
        QFETCH(QByteArray, marks);
        QFETCH(QString, message);
        QFETCH(bool, isError);
        const QDate day = QDate(QDate::currentDate().year(), QDate::currentDate().month(), 10);
        // Two fillings, one inside the other: the inner arg() puts the day into the mark, the
        // outer one puts the finished mark into "dias". For a 10th of March that gives a day such
        // as {"fecha":"2025-03-10","estado":1} within the month.
        const QByteArray answer =
            status == 200 ? QStringLiteral(R"({"ok":true,"meses":[{"mes":"x","dias":[%1]}]})")
                                .arg(QString::fromUtf8(marks).arg(day.toString(Qt::ISODate)))
                                .toUtf8()
                          : QByteArray(R"({"ok":false,"error":"No puedes ver este panel."})");
        m_server->answer(QStringLiteral("/fulvane_api/asistencia_jugador.php"),
                         FakeAnswer::json(status, answer));
        const auto screen = loaded(2);
        QSignalSpy snacks(screen.get(), &FuturosEventosScreenState::snackBar);
        QSignalSpy shown(screen.get(), &FuturosEventosScreenState::consultaLista);
        screen->ejecutarAccion(0, "miAsistencia");
        // Either outcome makes two signals: the search notice plus the list, or the search notice
        // plus an error message. Waiting for the sum lets one line serve both, without knowing
        // which will come.
        QTRY_COMPARE(shown.size() + snacks.size(), 2);
        QCOMPARE(snacks.first().at(0).toString(), "Buscando estado de asistencia...");
        if (isError) {
            QCOMPARE(snacks.last().at(0).toString(), message);
            // The second argument of snackBar marks the message as an error; the text is the one
            // the server sent with its refusal.
            QCOMPARE(snacks.last().at(1).toBool(), true);
        } else {
            QCOMPARE(shown.first().at(1).toString(), message);
        }
        // This call passes its values in the query string, unlike the call-up, which sends a JSON
        // body. The year is that of the training's day.
        const QUrlQuery query = m_server->lastRequestTo("/fulvane_api/asistencia_jugador.php").queryItems();
        QCOMPARE(query.queryItemValue("codUsu"), "41");
        QCOMPARE(query.queryItemValue("anio"), QString::number(day.year()));
    }

    // Success needs both a good status and "ok":true. A 200 with "ok":false is reported with the
    // same message as a 403, and a message of blanks ends without a request or a snack.
    void reminder_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("sent");
        QTest::addColumn<QString>("snack");
        QTest::newRow("stored") << " Traer uniforme " << 200
                                << QByteArray(R"({"ok":true,"enviados":4})") << true
                                << "📢 ¡Recordatorio enviado con éxito!";
        QTest::newRow("refused") << "x" << 403 << QByteArray(R"({"ok":false,"error":"no"})")
                                 << false << "Error al procesar el envío masivo.";
        QTest::newRow("not stored") << "x" << 200 << QByteArray(R"({"ok":false})") << false
                                    << "Error al procesar el envío masivo.";
        QTest::newRow("blank message sends nothing")
            << "   " << 200 << QByteArray("{}") << false << "";
    }
    void reminder() {
        QFETCH(QString, message);
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(bool, sent);
        QFETCH(QString, snack);
        m_server->answer(kNoticePath, FakeAnswer::json(status, answer));
        const auto screen = loaded(3);
        QSignalSpy snacks(screen.get(), &FuturosEventosScreenState::snackBar);
        QSignalSpy asked(screen.get(), &FuturosEventosScreenState::recordatorioRequested);
        // The action only asks: it emits the heading and a suggested title for the dialog. Sending
        // is a separate step, made below with what the user would have entered.
        screen->ejecutarAccion(0, "recordatorio");
        QCOMPARE(asked.size(), 1);
        // The event at index 0 has category 4 and no name from the server, so both texts use the
        // name built from the code, "Sub 4".
        QCOMPARE(asked.first().at(1).toString(), "Notificar a Padres\nSub 4");
        QCOMPARE(asked.first().at(2).toString(), "Aviso Importante: Sub 4");
        // The title is passed with blanks around it, and so is the message in the first row. The
        // request must carry both trimmed.
        const bool result =
            awaitTask(screen->_enviarRecordatorio(0, " Aviso Importante: Sub 4 ", message));
        QCOMPARE(result, sent);
        QCOMPARE(snacks.isEmpty() ? QString() : snacks.last().at(0).toString(), snack);
        // With no request recorded there is no body to look at, so the blank row stops here. The
        // count of 0 also shows that the action above sent nothing by itself.
        if (message.trimmed().isEmpty()) {
            QCOMPARE(m_server->requestsTo(kNoticePath), 0);
            return;
        }
        const QVariantMap body = Json::decode(m_server->lastRequestTo(kNoticePath).body).toMap();
        QCOMPARE(body.value("titulo").toString(), "Aviso Importante: Sub 4");
        QCOMPARE(body.value("mensaje").toString(), message.trimmed());
        QCOMPARE(body.value("codCategoria").toLongLong(), 4);
        // The key is "codequ" in this body, while the navigation arguments spell it "codEqu". Map
        // keys are case-sensitive, so the two spellings cannot be swapped.
        QCOMPARE(body.value("codequ").toLongLong(), 1);
        QCOMPARE(body.value("codUsuEmisor").toLongLong(), 41);
    }

    // The category's name is the server's when it gives one; the name from
    // the code ("Sub " and the code) only stands in for an older server.
    void theCategoryNameIsTheServers() {
        const QString date = QDate::currentDate().toString("yyyy-MM-dd");
        m_server->answer(kEventsPath,
                         FakeAnswer::json(200, QStringLiteral(R"({"ok":true,"eventos":[)"
                                                              R"({"codPar":2,"tipoEvento":"PARTIDO","codCategoria":2,)"
                                                              R"("nomCategoria":"Sub 11","fecPar":"%1 09:00:00"},)"
                                                              R"({"codPar":3,"tipoEvento":"PARTIDO","codCategoria":5,)"
                                                              R"("fecPar":"%1 10:00:00"}]})")
                                                   .arg(date)
                                                   .toUtf8()));
        const auto screen = loaded(3);
        // Code 2 is named "Sub 11" by the server, so a name built from the code, "Sub 2", would be
        // noticed. The second event brings no name and falls back to "Sub 5".
        QCOMPARE(screen->detalle(0).value("categoria").toString(), "Sub 11");
        QCOMPARE(screen->detalle(1).value("categoria").toString(), "Sub 5");
    }

    void navigationArguments() {
        const auto screen = loaded(3);
        QSignalSpy opened(screen.get(), &FuturosEventosScreenState::openScreen);
        // Index 1 is a match that is not live, so the pre-match screen opens; index 0 is the
        // training, which leads to the attendance screen.
        screen->ejecutarAccion(1, "previa");
        screen->ejecutarAccion(0, "asistencia");
        QCOMPARE(opened.size(), 2);
        QCOMPARE(opened.at(0).at(0).toString(), "PreviaPartidoScreen");
        const QVariantMap previa = opened.at(0).at(1).toMap();
        QCOMPARE(previa.value("codPar").toLongLong(), 2);
        QCOMPARE(previa.value("codCategoria").toLongLong(), 4);
        // The user passed on carries the acting role under codRol, so the next screen works with
        // the same role as this one.
        QCOMPARE(previa.value("user").toMap().value("codRol").toLongLong(), 3);
        QCOMPARE(previa.value("user").toMap().value("codEqu").toLongLong(), 1);
        QCOMPARE(opened.at(1).at(0).toString(), "CrearAsistenciaScreen");
        QCOMPARE(opened.at(1).at(1).toMap().value("codCategoria").toLongLong(), 4);
    }

    // A match being played opens the live screen, never the pre-match (a
    // second start would reset its recording): the coach's "Gestionar
    // Previa" as the recorder, a family's "Ver Partido en Vivo" as a
    // spectator, who may not manage the call-up.
    void aLiveMatchOpensTheLiveScreen_data() {
        QTest::addColumn<int>("rol");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("nomRol");
        QTest::newRow("coach's pre-match") << 3 << "previa" << "Formador";
        QTest::newRow("guardian's live tile") << 4 << "enVivo" << "";
        QTest::newRow("player's live tile") << 2 << "enVivo" << "";
    }
    void aLiveMatchOpensTheLiveScreen() {
        QFETCH(int, rol);
        QFETCH(QString, action);
        QFETCH(QString, nomRol);
        // This answer replaces the default month and holds a single event, so the match is at
        // index 0 here and not at 1.
        const QString date = QDate::currentDate().toString("yyyy-MM-dd");
        m_server->answer(kEventsPath,
                         FakeAnswer::json(200, QStringLiteral(R"({"ok":true,"eventos":[{"codPar":2,)"
                                                              R"("tipoEvento":"PARTIDO","codCategoria":4,)"
                                                              R"("estado_juego":"EN_VIVO","fecPar":"%1 18:00:00"}]})")
                                                   .arg(date)
                                                   .toUtf8()));
        const auto screen = loaded(rol);
        // ejecutarAccion takes a key, so the tile is checked first to show that the role is really
        // offered the action. The coach's tile still reads "Gestionar Previa" during a live match;
        // the change of destination happens when the action runs.
        QVERIFY(titlesOf(screen->acciones(0)).contains(
            action == "previa" ? "Gestionar Previa" : "Ver Partido en Vivo"));
        QSignalSpy opened(screen.get(), &FuturosEventosScreenState::openScreen);
        screen->ejecutarAccion(0, action);
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened.first().at(0).toString(), "JuegoEnVivoScreen");
        const QVariantMap args = opened.first().at(1).toMap();
        QCOMPARE(args.value("codCategoria").toLongLong(), 4);
        QCOMPARE(args.value("jugadores").toList().size(), 0);
        // A missing key also reads as an empty string, so the guardian and player rows accept an
        // absent role name as well as an empty one.
        QCOMPARE(args.value("user").toMap().value("nomRol").toString(), nomRol);
    }
};

// The tests work on state objects and no window, so an application without a GUI is enough. The
// moc file is included because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(FuturosEventosTest)
#include "tst_futuros_eventos.moc"
