/*
 * Exercises the state objects behind the call-up and pre-match screens without building any user
 * interface. Each test feeds rows in directly or through fake server answers, calls the action a
 * button would trigger, and checks the resulting selection, the signals (snack, closeWith,
 * openLive) and the JSON that was posted. Properties such as user, codPar and codCategoria are set
 * before a load or save, since the requests are built from them. Toggles take a row's position in
 * the displayed list, not the player's code.
 */
#include "await_task.h"
#include "client_test.h"
#include "screens/live/convocatoria_screen.h"
#include "screens/live/previa_partido_screen.h"
#include "utils/json_codec.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Both arguments are QVariant so that a row can carry a number, a numeric string or text that is
// no number. An invalid attended leaves the key out altogether, which differs from sending 0.
QVariantMap player(const QVariant& code, const QVariant& attended) {
    QVariantMap row{{QStringLiteral("codUsu"), code},
                    {QStringLiteral("nomUsu"), QStringLiteral("P")}};
    if (attended.isValid())
        row.insert(QStringLiteral("asistencias_semana"), attended);
    return row;
}

// Code 50 is what later tests expect as the sender of the call-up and as the default recorder of
// the match.
UserModel coach() {
    return UserModel::fromJson({{QStringLiteral("codUsu"), 50},
                                {QStringLiteral("nomRol"), QStringLiteral("Formador")},
                                {QStringLiteral("codEqu"), 1}});
}

} // namespace

// The call-up's filter and selection, and the pre-match board's presence,
// delegation, start and phone button.
class MatchPreparationTest : public ClientTest {
    Q_OBJECT

private slots:
    void callUpFilter_data() {
        QTest::addColumn<int>("minimo");
        QTest::addColumn<QList<qint64>>("selected");
        // Rows: 1 with 3, 2 without attendances, "x" (code 0) with 5, 4 with "2", 5 with 1;
        // the list runs from the most attended down.
        QTest::newRow("minimum 2") << 2 << QList<qint64>{1, 4};
        // A missing attendance counts as 0 and so passes a minimum of 0, after 3, "2" and 1. Row
        // "x" would come first with 5, but its code reads as 0 and it is never selected.
        QTest::newRow("no limit: every code but 0") << 0 << QList<qint64>{1, 4, 5, 2};
        // Only row "x" reaches 5, and without a usable code it leaves the selection empty.
        QTest::newRow("minimum 5") << 5 << QList<qint64>{};
    }
    void callUpFilter() {
        QFETCH(int, minimo);
        QFETCH(QList<qint64>, selected);
        ConvocatoriaScreenState state;
        state.setJugadores({player(1, 3), player(2, QVariant()), player(QStringLiteral("x"), 5),
                            player(4, QStringLiteral("2")), player(5, 1)});
        // Changing the minimum rebuilds the selection from the rows already loaded, so
        // setJugadores has to come first here.
        state.setMinimo(minimo);
        QCOMPARE(state.seleccion(), selected);
    }

    void callUpSelectionKeepsInsertionOrderAndIsRebuiltByTheFilter() {
        ConvocatoriaScreenState state;
        state.setJugadores({player(1, 3), player(2, 3), player(3, 0)});
        // No minimum has been set, so the initial one applies: it lets 3 attendances through and
        // keeps 0 out.
        QCOMPARE(state.seleccion(), (QList<qint64>{1, 2}));
        // Trace: {1, 2} loses 1 here and becomes {2}, the toggle of row 2 changes nothing, and the
        // second toggle of row 0 appends 1 at the end, giving {2, 1}.
        state.toggle(0);
        state.toggle(2); // below the minimum: no reaction
        state.toggle(0);
        QCOMPARE(state.seleccion(), (QList<qint64>{2, 1}));
        // This takes 2 out by hand, leaving {1}. The next call rebuilds the selection from the
        // filter, so 2 returns and the manual order is lost.
        state.toggle(1);
        state.setMinimo(3);
        QCOMPARE(state.seleccion(), (QList<qint64>{1, 2}));
        // The total counts every row, including player 3, who is below the minimum.
        QCOMPARE(state.badge(), QStringLiteral("2 Seleccionados / 3 Total"));
    }

    // The proposal from the families' answers: who comes first, then who
    // trained more this week, then who played least this season; "No
    // asistiré" is never proposed, whatever the attendance.
    void callUpProposalFollowsAvailability_data() {
        QTest::addColumn<QByteArray>("minutes");
        QTest::addColumn<QList<qint64>>("order");
        QTest::addColumn<QList<qint64>>("selected");
        // 1: no answer, 3 att.; 2: "No asistiré", 5 att.; 3: "Asistiré", 2 att.;
        // 4: "Tal vez", 4 att.; 5: "Asistiré", 2 att.; 6: "Asistiré", 1 att.
        const QByteArray played = R"({"ok":true,"jugadores":[{"codUsu":3,"minutos":300},)"
                                  R"({"codUsu":5,"minutos":40},{"codUsu":6,"minutos":0}]})";
        // Players 5 and 3 both said yes and have 2 attendances, so 40 minutes puts 5 ahead of 300.
        // Player 6 has 0 minutes but only 1 attendance, so comes after them: attendance is
        // compared first. Then come "Tal vez" (4), no answer (1) and the absent player (2). The
        // selection keeps this order but drops 6, below the initial minimum, and 2.
        QTest::newRow("fewer minutes break the tie")
            << played << QList<qint64>{5, 3, 6, 4, 1, 2} << QList<qint64>{5, 3, 4, 1};
        // A failed minutes request must not stop the load. Without minutes the tie between 3 and 5
        // stays as the server listed them, so 3 comes first.
        QTest::newRow("minutes unavailable: attendance alone")
            << QByteArray(R"({"ok":false,"error":"No"})") << QList<qint64>{3, 5, 6, 4, 1, 2}
            << QList<qint64>{3, 5, 4, 1};
    }
    // In the rows below, disponibilidad 0 is no answer, 1 yes, 2 no and 3 maybe. Player 6 sends it
    // as the string "1", which has to count the same as the number.
    void callUpProposalFollowsAvailability() {
        QFETCH(QByteArray, minutes);
        QFETCH(QList<qint64>, order);
        QFETCH(QList<qint64>, selected);
        m_server->answer("/fulvane_api/obtener_jugadores_categoria.php",
                         FakeAnswer::json(200, R"({"ok":true,"jugadores":[)"
                                               R"({"codUsu":1,"asistencias_semana":3,"disponibilidad":0},)"
                                               R"({"codUsu":2,"asistencias_semana":5,"disponibilidad":2,"motivoDisponibilidad":"Viaje"},)"
                                               R"({"codUsu":3,"asistencias_semana":2,"disponibilidad":1},)"
                                               R"({"codUsu":4,"asistencias_semana":4,"disponibilidad":3},)"
                                               R"({"codUsu":5,"asistencias_semana":2,"disponibilidad":1},)"
                                               R"({"codUsu":6,"asistencias_semana":1,"disponibilidad":"1"}]})"));
        m_server->answer("/fulvane_api/get_minutos_temporada.php", FakeAnswer::json(200, minutes));
        ConvocatoriaScreenState state;
        // The properties are set before loading because the request carries codPar, which is
        // checked further down.
        state.setProperty("user", QVariant::fromValue(coach()));
        state.setProperty("codCategoria", 4);
        state.setProperty("codPar", 23);
        awaitTask(state._cargarJugadores());
        QList<qint64> shown;
        for (const QVariant& row : state.filas())
            shown.append(row.toMap().value("codUsu").toLongLong());
        // The displayed rows include players who aren't proposed, so the order is checked apart
        // from the selection.
        QCOMPARE(shown, order);
        QCOMPARE(state.seleccion(), selected);
        // Loading also asks for the season's minutes, so the request is looked up by path instead
        // of taking the last one.
        const QVariantMap body =
            Json::decode(m_server->lastRequestTo("/fulvane_api/obtener_jugadores_categoria.php").body)
                .toMap();
        QCOMPARE(body.value("codPar").toLongLong(), 23);
        // Player 2 has the most attendances, 5, and still ends up last, because availability is
        // compared before attendance.
        const QVariantMap away = state.filas().last().toMap();
        QVERIFY2(away.value("detalle").toString().contains("No asistiré (Viaje)"),
                 qPrintable(away.value("detalle").toString()));
        // The coach still decides: the absent player can be added by hand.
        state.toggle(int(state.filas().size()) - 1);
        // Toggling worked because the 5 attendances are above the minimum; availability only
        // affects the proposal and doesn't lock the row.
        QVERIFY(state.seleccion().contains(2));
    }

    void savingTheCallUp_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<QString>("message");
        QTest::newRow("ok") << 200 << QByteArray(R"({"ok":true})") << true
                            << "Convocatoria guardada y notificada ✅";
        // A 200 status is not enough to close the screen: without ok the save counts as failed,
        // and msg supplies the text when there is one.
        QTest::newRow("map without ok")
            << 200 << QByteArray(R"({"msg":"Raro"})") << false << "Raro";
        QTest::newRow("empty map")
            << 200 << QByteArray("{}") << false << "Error desconocido en el servidor";
        // A refusal by HTTP status takes another path than a 200 without ok, hence the prefix
        // before the server's error text.
        QTest::newRow("refused") << 409 << QByteArray(R"({"ok":false,"error":"Ya comenzó"})")
                                 << false << "Error de conexión: Ya comenzó";
    }
    // Every row sends the same selection, so the checks on the request body hold whether the
    // server accepts it or not.
    void savingTheCallUp() {
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(bool, closes);
        QFETCH(QString, message);
        m_server->answer(QStringLiteral("/fulvane_api/guardar_convocatoria.php"),
                         FakeAnswer::json(status, answer));
        ConvocatoriaScreenState state;
        state.setProperty("user", QVariant::fromValue(coach()));
        state.setProperty("codPar", 9);
        state.setJugadores({player(7, 3), player(3, 3)});
        state.toggle(0);
        state.toggle(0); // 7 goes behind 3
        // The spies are attached after the toggles, so they record only what saving emits.
        QSignalSpy closed(&state, &ConvocatoriaScreenState::closeWith);
        QSignalSpy snacks(&state, &ConvocatoriaScreenState::snack);
        awaitTask(state._guardar());
        QCOMPARE(snacks.last().at(0).toString(), message);
        QCOMPARE(closed.size(), closes ? 1 : 0);
        const QVariantMap sent = Json::decode(m_server->lastRequest().body).toMap();
        // The players are posted in selection order, {3, 7}, and not in the order of the rows.
        QCOMPARE(sent.value(QStringLiteral("jugadores")).toList(), (QVariantList{3, 7}));
        QCOMPARE(sent.value(QStringLiteral("codUsuEmisor")).toLongLong(), 50);
        // The flag has to be cleared after failures too, or the screen would stay busy and the
        // coach couldn't try again.
        QVERIFY(!state.saving());
    }

    void preMatchPresenceAndDelegation() {
        PreviaPartidoScreenState state;
        QSignalSpy snacks(&state, &PreviaPartidoScreenState::snack);
        // The second argument is the list of guardians. It is left empty so that there is nobody
        // to delegate to later in this test.
        state.applyLoad(QVariantMap{{QStringLiteral("ok"), true},
                                    {QStringLiteral("data"),
                                     QVariantList{player(11, QVariant()),
                                                  player(QStringLiteral("abc"), QVariant()),
                                                  player(12, QVariant())}}},
                        {});
        // Rows with a numeric code start as present, while "abc" starts as absent, which gives 2
        // of 3.
        QCOMPARE(state.badge(), QStringLiteral("2 Presentes / 3"));
        state.togglePresente(1); // the non-numeric row counts, but never goes to the pitch
        QCOMPARE(state.presentes(), 3);
        // presentes() counts marked rows, but this list leaves out the one without a usable code,
        // so the two can differ: 3 against 2.
        QCOMPARE(state.jugadoresPresentes().size(), 2);
        // Turning delegation on without a guardian is refused with a message, and the flag stays
        // off.
        state.setDelegacion(true);
        QVERIFY(!state.delegated());
        QCOMPARE(snacks.last().at(0).toString(),
                 QStringLiteral("Debes seleccionar un acudiente primero."));
    }

    void startingTheMatch_data() {
        QTest::addColumn<bool>("delegate");
        QTest::addColumn<qint64>("cronista");
        QTest::newRow("the coach records") << false << qint64(50);
        // Code 70 belongs to the first guardian in the list. The test never picks one, so loading
        // or switching delegation on has to choose her.
        QTest::newRow("handed to the first guardian") << true << qint64(70);
    }
    void startingTheMatch() {
        QFETCH(bool, delegate);
        QFETCH(qint64, cronista);
        m_server->answer(QStringLiteral("/fulvane_api/iniciar_partido.php"),
                         FakeAnswer::json(200, R"({"ok":true})"));
        // The notification endpoint would answer normally, so if the client did send a notice it
        // would succeed and be counted below.
        m_server->answer(QStringLiteral("/fulvane_api/enviar_notificacion.php"),
                         FakeAnswer::json(200, R"({"ok":true})"));
        PreviaPartidoScreenState state;
        state.setProperty("user", QVariant::fromValue(coach()));
        state.setProperty("codPar", 9);
        state.setProperty("codCategoria", 3);
        state.applyLoad(QVariantMap{{QStringLiteral("ok"), true},
                                    {QStringLiteral("data"),
                                     QVariantList{player(11, QVariant()), player(12, QVariant())}}},
                        {QVariantMap{{QStringLiteral("codUsu"), QStringLiteral("70")},
                                     {QStringLiteral("nomUsu"), QStringLiteral("Marta")}},
                         QVariantMap{{QStringLiteral("codUsu"), 71},
                                     {QStringLiteral("nomUsu"), QStringLiteral("Luis")}}});
        // Both players start as present, so this marks 11 as absent and leaves only 12 to play.
        state.togglePresente(0);
        state.setDelegacion(delegate);
        QSignalSpy live(&state, &PreviaPartidoScreenState::openLive);
        awaitTask(state._lanzar());
        QCOMPARE(live.size(), 1);
        // The second argument of openLive is the list of present players handed to the live
        // screen; it has to match what is posted with the start.
        const QVariantList handed = live.first().at(1).toList();
        QCOMPARE(handed.size(), 1);
        QCOMPARE(handed.first().toMap().value(QStringLiteral("codUsu")).toLongLong(), 12);
        // Requests are sorted by path, so the test doesn't depend on the order in which they were
        // sent.
        QVariantMap start;
        int notices = 0;
        for (const auto& request : m_server->requests()) {
            if (request.path.endsWith(QStringLiteral("iniciar_partido.php")))
                start = Json::decode(request.body).toMap();
            else if (request.path.endsWith(QStringLiteral("enviar_notificacion.php")))
                ++notices;
        }
        QCOMPARE(start.value(QStringLiteral("codUsuCronista")).toLongLong(), cronista);
        // The present players go with the start; the server tells the families.
        QCOMPARE(start.value(QStringLiteral("presentes")).toList(), QVariantList{12});
        QCOMPARE(notices, 0);
    }

    // Opened for a match that has started (the coach's "Gestionar Previa"
    // on a live match, a card of the board), the pre-match hands over to the
    // live screen at once; another live match of the category does not.
    void aStartedMatchOpensTheLiveScreen_data() {
        QTest::addColumn<QString>("live");
        QTest::addColumn<bool>("opensLive");
        QTest::newRow("this match is live")
            << R"({"ok":true,"partido":{"codPar":9,"estado_juego":"EN_VIVO"}})" << true;
        // The code arrives as the string "9" and must still match the number 9. A finished match
        // opens the live screen as well, not only one in play.
        QTest::newRow("this match finished")
            << R"({"ok":true,"partido":{"codPar":"9","estado_juego":"FINALIZADO"}})" << true;
        QTest::newRow("another match of the category")
            << R"({"ok":true,"partido":{"codPar":8,"estado_juego":"EN_VIVO"}})" << false;
        // A null partido means no match is live, so the normal pre-match data is loaded.
        QTest::newRow("nothing live") << R"({"ok":true,"partido":null})" << false;
    }
    // All three endpoints get an answer, so whether the called-up players are loaded depends on
    // the live check and not on a failed request.
    void aStartedMatchOpensTheLiveScreen() {
        QFETCH(QString, live);
        QFETCH(bool, opensLive);
        m_server->answer(QStringLiteral("/fulvane_api/get_partido_envivo.php"),
                         FakeAnswer::json(200, live.toUtf8()));
        m_server->answer(QStringLiteral("/fulvane_api/obtener_convocados.php"),
                         FakeAnswer::json(200, R"({"ok":true,"data":[{"codUsu":11}]})"));
        m_server->answer(QStringLiteral("/fulvane_api/obtener_acudientes.php"),
                         FakeAnswer::json(200, R"({"ok":true,"acudientes":[]})"));
        PreviaPartidoScreenState state;
        state.setProperty("user", QVariant::fromValue(coach()));
        state.setProperty("codPar", 9);
        state.setProperty("codCategoria", 3);
        QSignalSpy opened(&state, &PreviaPartidoScreenState::openLive);
        awaitTask(state._cargarDatosDeLaCategoria());
        QCOMPARE(opened.size(), opensLive ? 1 : 0);
        // On a handover the list stays empty, because the screen stops before filling it;
        // otherwise the single player from the answer is there.
        QCOMPARE(state.convocados().size(), opensLive ? 0 : 1);
        int starts = 0;
        // Opening a match that is already under way must not start it again, so no start request
        // may appear in any row.
        for (const auto& request : m_server->requests())
            starts += request.path.endsWith(QStringLiteral("iniciar_partido.php")) ? 1 : 0;
        QCOMPARE(starts, 0);
    }

    void callingAGuardian_data() {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<bool>("launchable");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("link");
        // The spaces are removed from the number in the link: "300 123 4567" becomes
        // tel:3001234567.
        QTest::newRow("dialler opens") << "300 123 4567" << true << "Llamando a Marta... 📞"
                                       << "tel:3001234567";
        QTest::newRow("nothing opens tel:")
            << "3001234567" << false << "No se pudo iniciar la llamada"
            << "";
        // The launcher would work in this row, so the message and the missing link come from the
        // empty phone alone.
        QTest::newRow("no phone") << "" << true << "Sin teléfono registrado"
                                  << "";
    }
    void callingAGuardian() {
        QFETCH(QString, phone);
        QFETCH(bool, launchable);
        QFETCH(QString, message);
        QFETCH(QString, link);
        // The fake launcher decides whether opening a link succeeds, so no real dialler is
        // involved.
        m_fakes.links->launchable = launchable;
        PreviaPartidoScreenState state;
        QSignalSpy snacks(&state, &PreviaPartidoScreenState::snack);
        state.llamar({{QStringLiteral("nomUsu"), QStringLiteral("Marta")},
                      {QStringLiteral("telUsu"), phone}});
        QCOMPARE(snacks.last().at(0).toString(), message);
        // When launching fails the expected link is empty, whatever the fake may have recorded, so
        // only a successful launch has its address compared.
        QCOMPARE(m_fakes.links->launched.isEmpty() || !launchable
                     ? QString()
                     : m_fakes.links->launched.first().toString(),
                 link);
    }
};

QTEST_MAIN(MatchPreparationTest)
#include "tst_match_preparation.moc"
