/*
 * Exercises the attendance form's state object against a fake server and a fake link launcher,
 * then the card state and the text helpers on their own. Loading fetches the players and the marks
 * already saved for the day. Tests then change marks with cambiarEstado, run _guardarAsistencia
 * and check the posted lines, the opened chat links and the request to close. The server's answers
 * have to be registered before the step that asks for them. The server also keeps a record of
 * requests, which loading fills too, so tests that count or search requests must allow for that.
 */
#include "await_task.h"
#include "client_test.h"
#include "models/user_model.h"
#include "screens/attendance/asistencia_format.h"
#include "screens/attendance/crear_asistencia_screen.h"
#include "screens/attendance/tarjeta_jugador_asistencia.h"
#include "services/api_service.h"
#include "utils/json_codec.h"

#include <QMetaProperty>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

using namespace std::chrono_literals;

namespace {

// Loading asks the first and the third of these paths; saving posts to the second, which is how
// savedBody() picks out the save.
const QString kPlayersPath = QStringLiteral("/fulvane_api/obtener_jugadores_categoria.php");
const QString kSavePath = QStringLiteral("/fulvane_api/guardar_asistencia_masiva.php");
const QString kDetailPath = QStringLiteral("/fulvane_api/get_detalle_asistencia.php");

// Builds players numbered from 1. Number 2 gets codUsu 102, the name "Jugador 2", docUsu "5002" as
// text and the guardian's phone "300000002". Tests derive their expected codes, documents and link
// paths from this pattern.
QByteArray playersJson(int count) {
    QVariantList players;
    for (int i = 1; i <= count; ++i)
        players.append(QVariantMap{{"codUsu", 100 + i},
                                   {"nomUsu", QStringLiteral("Jugador %1").arg(i)},
                                   {"docUsu", QStringLiteral("%1").arg(5000 + i)},
                                   {"telAcudiente", QStringLiteral("30000000%1").arg(i)},
                                   {"nomAcudiente", QStringLiteral("Acudiente %1").arg(i)}});
    return Json::encode(players);
}

// These numbers come back in the saved body: codUsu as codReg and docUsu as docReg.
UserModel coach() {
    return UserModel::fromJson({{"codUsu", 3}, {"docUsu", 1003}, {"codRol", 3}, {"codEqu", 8}});
}

} // namespace

// Taking a training's attendance: loading, counters, the search, the cards'
// rules, the save and the messages to absent players' guardians.
class CrearAsistenciaTest : public ClientTest {
    Q_OBJECT

    // `saved`: the day's marks the server already holds (none by default).
    std::unique_ptr<CrearAsistenciaScreenState> loaded(const QByteArray& players,
                                                       const QByteArray& saved = "[]") {
        // Both answers must be in place before _cargarJugadores runs, since loading asks for the
        // players and for the day's marks. The caller owns the form it gets back, already loaded.
        m_server->answer(kPlayersPath, FakeAnswer::json(200, players));
        m_server->answer(kDetailPath, FakeAnswer::json(200, saved));
        auto form = std::make_unique<CrearAsistenciaScreenState>();
        form->setCodEqu(8);
        form->setCodCategoria(3);
        form->setNomEquipo(QStringLiteral("Club"));
        form->setRegistrador(coach());
        // Without a pause between messages, a test with absent players does not have to wait.
        form->setPausaEntreMensajes(0ms);
        awaitTask(form->_cargarJugadores());
        return form;
    }

    // Returns the body of the first save on record, or an empty map if there was none. A test that
    // saves twice has to clear the record in between to see the second one.
    QVariantMap savedBody() const {
        for (const auto& request : m_server->requests())
            if (request.path == kSavePath)
                return Json::decode(request.body).toMap();
        return {};
    }

private slots:
    // The view's save button follows puedeGuardar through its notify signal.
    void theSaveButtonIsEnabledOnceThePlayersArrive() {
        m_server->answer(kPlayersPath, FakeAnswer::json(200, playersJson(2)));
        m_server->answer(kDetailPath, FakeAnswer::json(200, "[]"));
        CrearAsistenciaScreenState form;
        // Looked up by name through the meta object, the way a view binds to it. A property
        // without a notify signal would leave the button stuck in its first state.
        const QMetaProperty property =
            form.metaObject()->property(form.metaObject()->indexOfProperty("puedeGuardar"));
        // Attached before loading, because the notification is expected while the players arrive.
        QSignalSpy notified(&form, property.notifySignal());
        QVERIFY(!form.puedeGuardar());
        awaitTask(form._cargarJugadores());
        QVERIFY(form.puedeGuardar());
        QVERIFY(notified.size() > 0);
    }

    // A player without a saved mark starts as present, which already counts as marked. Twelve
    // fresh players therefore give 12/12 on the button and a progress of 1.0 before anyone touches
    // a card.
    void afterLoadingTwelvePlayersAllArePresent() {
        auto form = loaded(playersJson(12));
        QVERIFY(!form->cargando());
        QCOMPARE(form->jugadores().size(), 12);
        QCOMPARE(form->asistio(), 12);
        QCOMPARE(form->marcados(), 12);
        QCOMPARE(form->textoBoton(), "Guardar Asistencia (12/12)");
        QCOMPARE(form->progreso(), 1.0);
        // The first request on record is the one for the players; it carries the team and the
        // category and no date.
        QCOMPARE(Json::decode(m_server->requests().first().body).toMap(),
                 (QVariantMap{{"codEqu", 8}, {"codCategoria", 3}}));
        QCOMPARE(form->fecha(), QDate::currentDate().toString("yyyy-MM-dd"));
        QVERIFY(!form->yaTomada());
    }

    // `error` is the start of the expected text, because the details after it may vary. An empty
    // one means that errorTexto() must be empty too.
    void playerAnswers_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("players");
        QTest::addColumn<QString>("error");
        QTest::newRow("list") << playersJson(2) << 2 << "";
        QTest::newRow("ok with jugadores")
            << QByteArray(R"({"ok":true,"jugadores":[{"codUsu":1}]})") << 1 << "";
        // An "error" key outweighs both ok true and the list beside it: the player is not shown,
        // and no error text appears either.
        QTest::newRow("error map")
            << QByteArray(R"({"ok":true,"error":"x","jugadores":[{"codUsu":1}]})") << 0 << "";
        QTest::newRow("no jugadores") << QByteArray(R"({"ok":true})") << 0 << "";
        // One bad element discards the whole list, so the valid player before it is not shown.
        QTest::newRow("element not a map")
            << QByteArray(R"([{"codUsu":1},5])") << 0 << "Error al cargar jugadores: ";
        // codUsu has to be a JSON number; the text "1" is not converted but ends the load with an
        // error.
        QTest::newRow("code as text")
            << QByteArray(R"([{"codUsu":"1"}])") << 0 << "Error al cargar jugadores: ";
    }
    void playerAnswers() {
        QFETCH(QByteArray, body);
        QFETCH(int, players);
        QFETCH(QString, error);
        auto form = loaded(body);
        QCOMPARE(form->jugadores().size(), players);
        QVERIFY(!form->cargando());
        if (error.isEmpty())
            QCOMPARE(form->errorTexto(), QString());
        else
            QVERIFY2(form->errorTexto().startsWith(error), qPrintable(form->errorTexto()));
    }

    // A refused request is quiet, unlike a malformed list: no players, no error text, and the save
    // stays disabled.
    void aFailedLoadShowsNoPlayersAndNoError() {
        m_server->answer(kPlayersPath, FakeAnswer::json(500, R"({"ok":false,"error":"caído"})"));
        CrearAsistenciaScreenState form;
        awaitTask(form._cargarJugadores());
        QCOMPARE(form.jugadores().size(), 0);
        QCOMPARE(form.errorTexto(), QString());
        QVERIFY(!form.puedeGuardar());
        // With no players there is no total to divide by, so progress must be a plain 0.0.
        QCOMPARE(form.progreso(), 0.0);
    }

    void search_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("empty") << "" << QStringList{"Ana López", "Juliana Ruiz", "Pedro", "Ana"};
        QTest::newRow("only blanks")
            << "   " << QStringList{"Ana López", "Juliana Ruiz", "Pedro", "Ana"};
        // The blank at the end is part of the search. "ana " is found in "Ana López" and inside
        // "Juliana Ruiz", but not in the plain name "Ana". Only a text made of nothing but blanks
        // counts as empty.
        QTest::newRow("ana and a blank") << "ana " << QStringList{"Ana López", "Juliana Ruiz"};
        QTest::newRow("upper case") << "PEDRO" << QStringList{"Pedro"};
        // The document is searched too, and in any position: 777 lies inside 97771.
        QTest::newRow("document") << "777" << QStringList{"Pedro"};
        QTest::newRow("nothing") << "zz" << QStringList{};
        QTest::newRow("without its accent") << "lopez" << QStringList{"Ana López"};
        // Accents are ignored on both sides, in what is typed as well as in the stored name.
        QTest::newRow("accent typed on a plain name") << "pédro" << QStringList{"Pedro"};
        QTest::newRow("upper case accent") << "LÓP" << QStringList{"Ana López"};
    }
    void search() {
        QFETCH(QString, text);
        QFETCH(QStringList, names);
        // The documents come as text, as a number and not at all, so the search has to cope with
        // all three. Matches keep the order of this list.
        auto form = loaded(R"([{"codUsu":1,"nomUsu":"Ana López","docUsu":"1"},
                               {"codUsu":2,"nomUsu":"Juliana Ruiz","docUsu":2},
                               {"codUsu":3,"nomUsu":"Pedro","docUsu":"97771"},
                               {"codUsu":4,"nomUsu":"Ana"}])");
        form->setBusqueda(text);
        QStringList shown;
        for (const QVariant& player : form->jugadoresFiltrados())
            shown.append(player.toMap().value("nomUsu").toString());
        QCOMPARE(shown, names);
    }

    void countersFollowTheCards() {
        auto form = loaded(playersJson(5));
        // The filter leaves just player 101 visible, yet the marks below go to 102 and 103. The
        // counters must cover the full list, not the part on screen.
        form->setBusqueda(QStringLiteral("Jugador 1"));
        // State 1 counts as present, 2 as absent and 3 as excused. Of five players, one absent and
        // one excused leave three present.
        form->cambiarEstado(102, 2, QString());
        form->cambiarEstado(103, 3, QStringLiteral("Viaje"));
        QCOMPARE(form->asistio(), 3);
        QCOMPARE(form->falto(), 1);
        QCOMPARE(form->excusa(), 1);
        QCOMPARE(form->excusaDe(103), "Viaje");
        // Leaving state 3 drops the excuse, so a player marked present cannot keep an old one.
        form->cambiarEstado(103, 1, QString());
        QCOMPARE(form->excusaDe(103), QString());
        QCOMPARE(form->textoBoton(), "Guardar Asistencia (5/5)");
    }

    void cardRules() {
        TarjetaJugadorAsistenciaState card;
        QSignalSpy reports(&card, &TarjetaJugadorAsistenciaState::cambiado);
        // A blank excuse is refused before anything changes: the card stays in state 1 and reports
        // nothing.
        QVERIFY(!card.guardarExcusa(QStringLiteral("   ")));
        QCOMPARE(card.estadoActivo(), 1);
        QCOMPARE(reports.size(), 0);
        QVERIFY(card.guardarExcusa(QStringLiteral("  Viaje ")));
        QCOMPARE(card.estadoActivo(), 3);
        QCOMPARE(card.excusa(), "Viaje");
        QVERIFY(card.muestraExcusa());
        // The signal carries the new state and the trimmed excuse together, so a listener needs no
        // second call to learn the reason.
        QCOMPARE(reports.last(), (QVariantList{3, QStringLiteral("Viaje")}));
        // Marking absent also erases the excuse, and the report says so with an empty text.
        card.marcarFalto();
        QCOMPARE(card.estadoActivo(), 2);
        QCOMPARE(card.excusa(), QString());
        QCOMPARE(reports.last().at(1).toString(), QString());
        // Once blocked, the card ignores both actions and emits nothing. The count stays at two:
        // the excuse and the absence.
        card.setBloqueada(true);
        card.marcarAsistio();
        QVERIFY(!card.guardarExcusa(QStringLiteral("Otra")));
        QCOMPARE(card.estadoActivo(), 2);
        QCOMPARE(reports.size(), 2);
    }

    void saveRefusedBeforeSending_data() {
        QTest::addColumn<QByteArray>("players");
        QTest::addColumn<QString>("error");
        QTest::newRow("no players")
            << QByteArray("[]") << "No hay jugadores en la lista para guardar.";
        QTest::newRow("excuse missing")
            << playersJson(3) << "Falta la excusa del jugador Jugador 2";
    }
    void saveRefusedBeforeSending() {
        QFETCH(QByteArray, players);
        QFETCH(QString, error);
        auto form = loaded(players);
        // In the first row the list is empty and has no player 102, so the complaint about the
        // empty list must still come. In the second row the player becomes excused without a
        // reason, and the save has to name that player.
        form->cambiarEstado(102, 3, QString());
        // Drops the requests made while loading, so that a count of zero below speaks for the save
        // alone.
        m_server->clear();
        QSignalSpy closes(form.get(), &CrearAsistenciaScreenState::closeRequested);
        awaitTask(form->_guardarAsistencia());
        QCOMPARE(form->errorTexto(), error);
        QVERIFY(!form->guardando());
        QCOMPARE(m_server->requests().size(), 0);
        QCOMPARE(closes.size(), 0);
    }

    // Each row expects either a snack or an error, and the empty column marks the one that must
    // not appear.
    void saveAnswers_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("snack");
        QTest::addColumn<QString>("error");
        QTest::newRow("msg")
            << 200 << QByteArray(R"({"ok":true,"msg":"Asistencia registrada para 3 jugadores."})")
            << "Asistencia registrada para 3 jugadores."
            << "";
        QTest::newRow("no msg") << 200 << QByteArray(R"({"ok":true})")
                                << "Asistencia masiva registrada"
                                << "";
        // An answer that is a list and not a map still counts as success, with a text of its own.
        QTest::newRow("list") << 200 << QByteArray("[]") << "Procesado correctamente"
                              << "";
        QTest::newRow("refused") << 400
                                 << QByteArray(
                                        R"({"ok":false,"error":"Falta la excusa del jugador 7."})")
                                 << ""
                                 << "Falta la excusa del jugador 7.";
    }
    void saveAnswers() {
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(QString, snack);
        QFETCH(QString, error);
        auto form = loaded(playersJson(3));
        form->cambiarEstado(103, 3, QStringLiteral("Cita"));
        m_server->answer(kSavePath, FakeAnswer::json(status, answer));
        QSignalSpy snacks(form.get(), &CrearAsistenciaScreenState::snackBar);
        QSignalSpy closes(form.get(), &CrearAsistenciaScreenState::closeRequested);
        awaitTask(form->_guardarAsistencia());
        const QVariantMap body = savedBody();
        QCOMPARE(body.value("codReg").toLongLong(), 3);
        QCOMPARE(body.value("docReg").toLongLong(), 1003);
        const QVariantList lines = body.value("asistencias").toList();
        // There is one line for each player, although just one mark was changed.
        QCOMPARE(lines.size(), 3);
        // Lines follow the order of the player list, so index 2 is player 103, whose document came
        // as the text "5003".
        QCOMPARE(lines[2].toMap().value("excusaObs").toString(), "Cita");
        QCOMPARE(lines[2].toMap().value("docUsu").toLongLong(), 5003);
        QCOMPARE(form->errorTexto(), error);
        QVERIFY(!form->guardando());
        if (error.isEmpty()) {
            QCOMPARE(snacks.size(), 1);
            QCOMPARE(snacks[0][0].toString(), snack);
            // This constructor takes the value as ARGB but ignores the alpha part, so the colour
            // is opaque in any case.
            QCOMPARE(snacks[0][1].value<QColor>(), QColor(0xFF16A34A));
            QCOMPARE(closes.size(), 1);
            QCOMPARE(closes[0][0].toBool(), true);
        } else {
            // After a refusal the screen stays open and keeps the typed excuse, so the coach can
            // correct the form and save again.
            QCOMPARE(closes.size(), 0);
            QCOMPARE(form->excusaDe(103), "Cita");
        }
    }

    // Reopened the same day, the cards show what was saved; a mark of a
    // player no longer in the category is left to the server.
    void aDayTakenBeforeShowsItsSavedMarks() {
        // The marks arrive in another order than the players and are matched by codUsu. Players
        // 104 and 105 have none and stay present, which together with 101 makes three. The excuse
        // is trimmed on the way in. The saved marks use the names estado and excusa, while a save
        // sends codEstAsi and excusaObs.
        auto form = loaded(playersJson(5), R"([{"codUsu":102,"nomUsu":"Jugador 2","estado":2},
            {"codUsu":103,"nomUsu":"Jugador 3","estado":3,"excusa":" Cita médica "},
            {"codUsu":101,"nomUsu":"Jugador 1","estado":1},
            {"codUsu":999,"nomUsu":"Ya no está","estado":2}])");
        QVERIFY(form->yaTomada());
        // A day already taken can be saved again; yaTomada() informs but does not block.
        QVERIFY(form->puedeGuardar());
        QCOMPARE(form->estadoDe(102), 2);
        QCOMPARE(form->estadoDe(103), 3);
        QCOMPARE(form->excusaDe(103), "Cita médica");
        QCOMPARE(form->asistio(), 3);
        QCOMPARE(form->falto(), 1);
        QCOMPARE(form->excusa(), 1);
        QCOMPARE(form->jugadores().size(), 5);
        QVariantMap asked;
        for (const auto& request : m_server->requests())
            if (request.path == kDetailPath)
                asked = Json::decode(request.body).toMap();
        // Unlike the request for players, this one names the day, and that day is today.
        QCOMPARE(asked, (QVariantMap{{"codEqu", 8},
                                     {"codCategoria", 3},
                                     {"fecha", QDate::currentDate().toString("yyyy-MM-dd")}}));
    }

    // Taken twice the same day: the second save sends every card's mark,
    // those saved the first time included, and only the family of the
    // player newly absent gets a message.
    void attendanceTakenTwiceTellsOnlyTheNewlyAbsent() {
        auto first = loaded(playersJson(4));
        first->cambiarEstado(101, 2, QString());
        first->cambiarEstado(102, 3, QStringLiteral("Viaje"));
        // nuevosAusentes decides who gets a message: 101 is listed. Player 102 is excused and gets
        // none.
        m_server->answer(kSavePath, FakeAnswer::json(200, R"({"ok":true,"msg":"Asistencia registrada para 4 jugadores.","yaRegistrada":false,"nuevosAusentes":[101]})"));
        awaitTask(first->_guardarAsistencia());
        QCOMPARE(m_fakes.links->launched.size(), 1);
        QCOMPARE(m_fakes.links->launched[0].path(), "/300000001");

        // Without this, savedBody() would return the first save, and the message opened for 101
        // would be counted again.
        m_server->clear();
        m_fakes.links->launched.clear();
        auto second = loaded(playersJson(4), R"([{"codUsu":101,"estado":2},
            {"codUsu":102,"estado":3,"excusa":"Viaje"},{"codUsu":103,"estado":1},
            {"codUsu":104,"estado":1}])");
        QVERIFY(second->yaTomada());
        QCOMPARE(second->estadoDe(101), 2);
        // With the filter on, three of the four cards are hidden when the save runs; their marks
        // must be sent all the same.
        second->setBusqueda(QStringLiteral("Jugador 3"));
        second->cambiarEstado(103, 2, QString());
        m_server->answer(kSavePath, FakeAnswer::json(200, R"({"ok":true,"yaRegistrada":true,"nuevosAusentes":[103]})"));
        QSignalSpy closes(second.get(), &CrearAsistenciaScreenState::closeRequested);
        awaitTask(second->_guardarAsistencia());
        // Keyed by codUsu, so the comparison does not depend on the order of the lines.
        QMap<qint64, QPair<int, QString>> sent;
        for (const QVariant& line : savedBody().value("asistencias").toList()) {
            const QVariantMap map = line.toMap();
            sent.insert(map.value("codUsu").toLongLong(),
                        {map.value("codEstAsi").toInt(), map.value("excusaObs").toString()});
        }
        const QMap<qint64, QPair<int, QString>> expected{{101, {2, ""}},
                                                         {102, {3, "Viaje"}},
                                                         {103, {2, ""}},
                                                         {104, {1, ""}}};
        QCOMPARE(sent, expected);
        // Player 101 is still absent but is not in the second nuevosAusentes, so that family is
        // not told again; 103 is the one addressed.
        QCOMPARE(m_fakes.links->launched.size(), 1);
        QCOMPARE(m_fakes.links->launched[0].path(), "/300000003");
        QCOMPARE(closes.size(), 1);
    }

    // When the day's saved marks cannot be read, a save could overwrite them
    // unseen: it waits until a retry reads them.
    void unreadSavedMarksHoldTheSaveUntilARetry() {
        m_server->answer(kPlayersPath, FakeAnswer::json(200, playersJson(3)));
        m_server->answer(kDetailPath,
                         FakeAnswer::json(403, R"({"ok":false,"error":"Sin permiso."})"));
        CrearAsistenciaScreenState form;
        form.setRegistrador(coach());
        awaitTask(form._cargarJugadores());
        // Unread marks are a state of their own, apart from "no marks yet": here the players did
        // load, but the save is held back.
        QVERIFY(form.marcasDesconocidas());
        QVERIFY(!form.puedeGuardar());
        QVERIFY2(form.errorTexto().startsWith("No se pudo comprobar si la asistencia de hoy"),
                 qPrintable(form.errorTexto()));
        // The server's reason must be part of the text shown, but without the name of an exception
        // type.
        QVERIFY2(form.errorTexto().contains("Sin permiso."), qPrintable(form.errorTexto()));
        QVERIFY(!form.errorTexto().contains("Exception"));
        // Compared after the save attempt: an unchanged count proves that _guardarAsistencia
        // itself refuses, and not just the button.
        const int asked = m_server->requests().size();
        awaitTask(form._guardarAsistencia());
        QCOMPARE(m_server->requests().size(), asked);

        // The retry is simply another load. Once the marks can be read, it must clear the warning,
        // lift the block and apply the saved mark.
        m_server->answer(kDetailPath, FakeAnswer::json(200, R"([{"codUsu":102,"estado":2}])"));
        awaitTask(form._cargarJugadores());
        QVERIFY(!form.marcasDesconocidas());
        QCOMPARE(form.errorTexto(), QString());
        QVERIFY(form.puedeGuardar());
        QCOMPARE(form.estadoDe(102), 2);
    }

    void theScreenSaysWhichDayItRecords_data() {
        QTest::addColumn<int>("daysFromToday");
        QTest::addColumn<QString>("start");
        // -1000 stands for a form that is never given a training date, so setFechaEvento is
        // skipped for it.
        QTest::newRow("opened for no training") << -1000 << "Se registra la asistencia de hoy, ";
        QTest::newRow("today's training") << 0 << "Se registra la asistencia de hoy, ";
        QTest::newRow("a training in three days") << 3 << "Este entrenamiento es el ";
    }
    void theScreenSaysWhichDayItRecords() {
        QFETCH(int, daysFromToday);
        QFETCH(QString, start);
        auto form = loaded(playersJson(1));
        const QDate today = QDate::currentDate();
        if (daysFromToday != -1000)
            form->setFechaEvento(today.addDays(daysFromToday).toString(Qt::ISODate) + " 18:00");
        const QString aviso = form->avisoFecha();
        QVERIFY2(aviso.startsWith(start), qPrintable(aviso));
        // In all three rows the notice ends with today's date, even when the training lies in the
        // future.
        QVERIFY2(aviso.endsWith(AsistenciaFormat::fechaLegible(today.toString(Qt::ISODate)) + "."),
                 qPrintable(aviso));
        // For a later training the notice has to name that day as well, so that the reader can see
        // the two differ.
        if (daysFromToday > 0)
            QVERIFY(aviso.contains(
                AsistenciaFormat::fechaLegible(today.addDays(3).toString(Qt::ISODate))));
        awaitTask(form->_guardarAsistencia());
        // The saved date is today in all three rows; the training's date changes the notice but
        // not the record.
        QCOMPARE(savedBody().value("fecEveAsi").toString(), today.toString(Qt::ISODate));
    }

    // Two absent players, one without a phone: exactly one message opens.
    void absenceMessagesSkipPlayersWithoutPhone() {
        auto form = loaded(
            R"([{"codUsu":1,"nomUsu":"Ana","telAcudiente":"3001112233","nomAcudiente":"Marta"},
                               {"codUsu":2,"nomUsu":"Luis","telAcudiente":null,"nomAcudiente":"Pedro"},
                               {"codUsu":3,"nomUsu":"Sara"}])");
        form->cambiarEstado(1, 2, QString());
        form->cambiarEstado(2, 2, QString());
        // This answer has no nuevosAusentes, so the form goes by its own absent marks. Ana and
        // Luis are absent but Luis has no phone; Sara has none either, but she is present.
        m_server->answer(kSavePath, FakeAnswer::json(200, R"({"ok":true})"));
        QSignalSpy closes(form.get(), &CrearAsistenciaScreenState::closeRequested);
        awaitTask(form->_guardarAsistencia());
        QCOMPARE(m_fakes.links->launched.size(), 1);
        const QUrl link = m_fakes.links->launched[0];
        QCOMPARE(link.host(), "wa.me");
        // The phone goes into the path as stored, with no prefix added.
        QCOMPARE(link.path(), "/3001112233");
        // The message is percent-encoded inside the link, so it is decoded before being compared
        // with the text for Ana, the first player.
        QCOMPARE(QUrlQuery(link).queryItemValue("text", QUrl::FullyDecoded),
                 CrearAsistenciaScreenState::mensajeAusencia(form->jugadores()[0].toMap(),
                                                             form->fecha()));
        QCOMPARE(closes.size(), 1);
        QCOMPARE(closes[0][0].toBool(), true);
    }

    void unlaunchableLinksAreSkippedAndTheScreenStillCloses() {
        auto form = loaded(playersJson(2));
        form->cambiarEstado(101, 2, QString());
        // The launcher now says that it cannot open links. The one absent player's link is checked
        // once and not launched, and that must not keep the screen from closing.
        m_fakes.links->launchable = false;
        m_server->answer(kSavePath, FakeAnswer::json(200, R"({"ok":true})"));
        QSignalSpy closes(form.get(), &CrearAsistenciaScreenState::closeRequested);
        awaitTask(form->_guardarAsistencia());
        QCOMPARE(m_fakes.links->checked.size(), 1);
        QCOMPARE(m_fakes.links->launched.size(), 0);
        QCOMPARE(closes.size(), 1);
    }

    void absenceMessage_data() {
        QTest::addColumn<QVariantMap>("player");
        QTest::addColumn<QString>("message");
        // The message uses the date exactly as it is passed in, not the readable form that the
        // screen shows.
        const QString tail = QStringLiteral(
            " no asistió al entrenamiento programado para el día 2025-03-05. ¡Esperamos contar "
            "con su presencia en la próxima! ⚽");
        QTest::newRow("guardian named") << QVariantMap{{"nomUsu", "Ana"}, {"nomAcudiente", "Marta"}}
                                        << "Hola Marta. Notamos que el jugador Ana" + tail;
        // The literal text "null" counts as no name, just like an empty one: the greeting becomes
        // "Hola." without a name.
        QTest::newRow("guardian null text")
            << QVariantMap{{"nomUsu", "Ana"}, {"nomAcudiente", "null"}}
            << "Hola. Notamos que el jugador Ana" + tail;
        QTest::newRow("guardian empty") << QVariantMap{{"nomUsu", "Ana"}, {"nomAcudiente", ""}}
                                        << "Hola. Notamos que el jugador Ana" + tail;
        QTest::newRow("no name") << QVariantMap{{"nomAcudiente", "Marta"}}
                                 << "Hola Marta. Notamos que el jugador el jugador" + tail;
    }
    void absenceMessage() {
        QFETCH(QVariantMap, player);
        QFETCH(QString, message);
        QCOMPARE(CrearAsistenciaScreenState::mensajeAusencia(player, "2025-03-05"), message);
    }

    void readableDate_data() {
        QTest::addColumn<QString>("fecha");
        QTest::addColumn<QString>("legible");
        // The day loses its leading zero and the month becomes a short Spanish name with a dot:
        // 2025-03-05 gives "5 mar. 2025".
        QTest::newRow("march") << "2025-03-05"
                               << "5 mar. 2025";
        QTest::newRow("november") << "2025-11-02"
                                  << "2 nov. 2025";
        QTest::newRow("december") << "2024-12-31"
                                  << "31 dic. 2024";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("not a date") << "ayer"
                                    << "ayer";
        // It has the right shape but is no real date, so it comes back unchanged, as does any
        // other text that cannot be read as a date. An empty text stays empty.
        QTest::newRow("month 13") << "2025-13-01"
                                  << "2025-13-01";
    }
    void readableDate() {
        QFETCH(QString, fecha);
        QFETCH(QString, legible);
        QCOMPARE(AsistenciaFormat::fechaLegible(fecha), legible);
    }

    void initials_data() {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("iniciales");
        // At most two initials are taken, from the first two words and in upper case, so the third
        // word adds nothing.
        QTest::newRow("two words") << "ana maría lópez"
                                   << "AM";
        QTest::newRow("one word") << "pedro"
                                  << "P";
        // A name with no letters gives "?", so there is still something to show in its place.
        QTest::newRow("blanks") << "   "
                                << "?";
        // Runs of blanks and tabs count as one separator, and those at either end are ignored;
        // otherwise an empty word could take the place of an initial.
        QTest::newRow("runs of blanks") << "  luis \t  díaz "
                                        << "LD";
    }
    void initials() {
        QFETCH(QString, nombre);
        QFETCH(QString, iniciales);
        QCOMPARE(AsistenciaFormat::iniciales(nombre), iniciales);
    }
};

// The screen's logic lives in plain state objects, so the tests need an event loop but no display.
QTEST_GUILESS_MAIN(CrearAsistenciaTest)
#include "tst_crear_asistencia.moc"
