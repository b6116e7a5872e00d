#include "client_test.h"
#include "screens/live/juego_en_vivo_screen.h"
#include "screens/live/live_match_rules.h"
#include "utils/json_codec.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using LiveMatchRules::Choice;

namespace {

const QString kEventPath = QStringLiteral("/fulvane_api/registrar_evento_vivo.php");
const QString kFinishPath = QStringLiteral("/fulvane_api/finalizar_partido.php");
const QString kLivePath = QStringLiteral("/fulvane_api/get_partido_envivo.php");

QVariantList players(int count) {
    QVariantList list;
    for (int i = 1; i <= count; ++i)
        list.append(QVariantMap{{QStringLiteral("codUsu"), 100 + i},
                                {QStringLiteral("nomUsu"), QStringLiteral("Jugador %1").arg(i)}});
    return list;
}

QVariantMap answerWith(qint64 cronista, const QVariantList& eventos) {
    return {{QStringLiteral("ok"), true},
            {QStringLiteral("partido"), QVariantMap{{QStringLiteral("codPar"), 7},
                                                    {QStringLiteral("codUsuCronista"), cronista},
                                                    {QStringLiteral("hora_inicio_real"),
                                                     QStringLiteral("2025-05-01 10:00:00")},
                                                    {QStringLiteral("marcadorLocal"), 1},
                                                    {QStringLiteral("marcadorVis"), 0},
                                                    {QStringLiteral("eventos"), eventos}}}};
}

QVariantMap eventRow(qint64 id, const QString& tipo) {
    return {{QStringLiteral("idEvento"), id},
            {QStringLiteral("tipo"), tipo},
            {QStringLiteral("minuto"), 3},
            {QStringLiteral("descripcion"), QStringLiteral("x")}};
}

UserModel userWith(const QString& role, qint64 codUsu) {
    return UserModel::fromJson({{QStringLiteral("codUsu"), codUsu},
                                {QStringLiteral("nomRol"), role},
                                {QStringLiteral("codEqu"), 1}});
}

} // namespace

// The live match screen's rules, and the recording that waits in the outbox
// until the server confirms it.
class JuegoEnVivoTest : public ClientTest {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;

    // A recorder's screen on match 7, already loaded, its clock at 12:34.
    std::unique_ptr<JuegoEnVivoScreenState> recorder(const QVariantList& handed) {
        auto state = std::make_unique<JuegoEnVivoScreenState>();
        state->setProperty("user", QVariant::fromValue(userWith(QStringLiteral("Formador"), 5)));
        state->setProperty("codCategoria", 3);
        state->setProperty("jugadores", handed);
        state->setProperty("loadOnOpen", false);
        state->setProperty("outboxPath", m_dir->filePath(QStringLiteral("outbox.sqlite")));
        state->open();
        state->applyAnswer(answerWith(0, {}));
        state->tick(QDateTime(QDate(2025, 5, 1), QTime(10, 12, 34), Qt::UTC));
        return state;
    }

private slots:
    void init() {
        ClientTest::init();
        m_dir = std::make_unique<QTemporaryDir>();
        m_server->answer(kLivePath, FakeAnswer::json(200, R"({"ok":true,"partido":null})"));
    }

    void clock_data() {
        QTest::addColumn<QString>("kickOff");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("shown");
        const QDateTime at(QDate(2025, 5, 1), QTime(10, 0), Qt::UTC);
        QTest::newRow("blank and no zone read as UTC")
            << "2025-05-01 10:00:00" << at.addSecs(754) << "12:34";
        QTest::newRow("T and Z") << "2025-05-01T10:00:00Z" << at.addSecs(59) << "00:59";
        QTest::newRow("an offset") << "2025-05-01T12:00:00+02:00" << at.addSecs(60) << "01:00";
        QTest::newRow("past ninety") << "2025-05-01 10:00:00" << at.addSecs(95 * 60 + 7) << "95:07";
        QTest::newRow("kick-off ahead") << "2025-05-01 10:00:00" << at.addSecs(-30) << "00:00";
    }
    void clock() {
        QFETCH(QString, kickOff);
        QFETCH(QDateTime, now);
        QFETCH(QString, shown);
        const auto clock = LiveMatchRules::clockAt(kickOff, now);
        QVERIFY(clock);
        QCOMPARE(LiveMatchRules::clockText(*clock), shown);
    }

    void clockWithoutKickOffCountsLocally() {
        QVERIFY(!LiveMatchRules::clockAt(QStringLiteral("ayer"), QDateTime::currentDateTimeUtc()));
        LiveMatchRules::Clock clock{0, 58};
        clock = LiveMatchRules::advanced(LiveMatchRules::advanced(clock));
        QCOMPARE(LiveMatchRules::clockText(clock), QStringLiteral("01:00"));
    }

    void starters_data() {
        QTest::addColumn<QVariantList>("handed");
        QTest::addColumn<QList<qint64>>("codes");
        QTest::newRow("fourteen: the first eleven")
            << players(14) << QList<qint64>{101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111};
        QVariantList withText = players(12);
        withText[2] = QVariantMap{{QStringLiteral("codUsu"), QStringLiteral("abc")}};
        withText[3] = QVariantMap{{QStringLiteral("codUsu"), QStringLiteral("42")}};
        QTest::newRow("non-numeric skipped, not replaced")
            << withText << QList<qint64>{101, 102, 42, 105, 106, 107, 108, 109, 110, 111};
        QTest::newRow("none handed") << QVariantList{} << QList<qint64>{};
    }
    void starters() {
        QFETCH(QVariantList, handed);
        QFETCH(QList<qint64>, codes);
        QList<qint64> sent;
        for (const auto& body : LiveMatchRules::starterBodies(handed, 7)) {
            QCOMPARE(body.value(QStringLiteral("tipo")).toString(), QStringLiteral("TITULAR"));
            QCOMPARE(body.value(QStringLiteral("minuto")).toInt(), 0);
            QCOMPARE(body.value(QStringLiteral("descripcion")).toString(),
                     QStringLiteral("Arranca de Titular"));
            sent << body.value(QStringLiteral("codUsu")).toLongLong();
        }
        QCOMPARE(sent, codes);
    }

    void publication_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<qint64>("main");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QStringList>("tipos");
        QTest::addColumn<QStringList>("descripciones");
        QTest::addColumn<QString>("titulo");
        QTest::newRow("goal") << "GOL" << qint64(101) << "GOL" << QStringList{"GOL"}
                              << QStringList{"Ana"} << "¡GOL!";
        QTest::newRow("rival") << "GOL" << qint64(0) << "GOL" << QStringList{"GOL"}
                               << QStringList{"Equipo Rival"} << "¡GOL!";
        QTest::newRow("penalty saved")
            << "PENAL" << qint64(101) << "ATAJADA" << QStringList{"PENAL"}
            << QStringList{"Ana (ATAJADA)"} << "Penal Atajado";
        QTest::newRow("penalty scored") << "PENAL" << qint64(101) << "GOL" << QStringList{"PENAL"}
                                        << QStringList{"Ana (GOL)"} << "¡Gol de Penal!";
        QTest::newRow("substitution: off then on")
            << "CAMBIO" << qint64(101) << "GOL" << QStringList{"SALIDA", "INGRESO"}
            << QStringList{"Sustitución - Sale del campo", "Sustitución - Entra al campo"}
            << "Sustitución";
        QTest::newRow("red card") << "TARJETA_ROJA" << qint64(101) << "GOL"
                                  << QStringList{"TARJETA_ROJA"} << QStringList{"Ana"}
                                  << "Tarjeta Roja Directa";
    }
    void publication() {
        QFETCH(QString, kind);
        QFETCH(qint64, main);
        QFETCH(QString, result);
        QFETCH(QStringList, tipos);
        QFETCH(QStringList, descripciones);
        QFETCH(QString, titulo);
        const Choice chosen{main,
                            main == 0 ? QStringLiteral("Equipo Rival") : QStringLiteral("Ana")};
        const auto out = LiveMatchRules::publication(kind, chosen, {101, QStringLiteral("Ana")},
                                                     {102, QStringLiteral("Beto")}, result, 7, 33);
        QStringList sentKinds, sentTexts;
        for (const auto& body : out.bodies) {
            sentKinds << body.value(QStringLiteral("tipo")).toString();
            sentTexts << body.value(QStringLiteral("descripcion")).toString();
            QCOMPARE(body.value(QStringLiteral("minuto")).toLongLong(), 33);
        }
        QCOMPARE(sentKinds, tipos);
        QCOMPARE(sentTexts, descripciones);
        QCOMPARE(out.titulo, titulo);
        if (kind == u"CAMBIO") {
            QCOMPARE(out.bodies[0].value(QStringLiteral("codUsu")).toLongLong(), 101);
            QCOMPARE(out.bodies[1].value(QStringLiteral("codUsu")).toLongLong(), 102);
            QCOMPARE(out.mensaje, QStringLiteral("Entra: Beto | Sale: Ana"));
        } else {
            QCOMPARE(out.bodies[0].value(QStringLiteral("codUsu")).toLongLong(), main);
        }
    }

    void highlight_data() {
        QTest::addColumn<QVariantList>("events");
        QTest::addColumn<qint64>("seen");
        QTest::addColumn<qint64>("highlighted"); // 0: none
        QTest::newRow("two between polls: the last in the answer's order")
            << QVariantList{eventRow(12, "GOL"), eventRow(11, "FALTA"), eventRow(10, "GOL")}
            << qint64(10) << qint64(11);
        QTest::newRow("nothing new")
            << QVariantList{eventRow(10, "GOL")} << qint64(10) << qint64(0);
        QTest::newRow("ids as text")
            << QVariantList{QVariantMap{{"idEvento", "15"}, {"tipo", "GOL"}}} << qint64(10)
            << qint64(15);
    }
    void highlight() {
        QFETCH(QVariantList, events);
        QFETCH(qint64, seen);
        QFETCH(qint64, highlighted);
        const auto found = LiveMatchRules::newestUnseen(events, seen);
        QCOMPARE(found ? LiveMatchRules::eventId(*found) : 0, highlighted);
    }

    void recordingRight_data() {
        QTest::addColumn<QString>("role");
        QTest::addColumn<qint64>("cronista");
        QTest::addColumn<bool>("withMatch");
        QTest::addColumn<QVariant>("openerCronista");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("coach") << "Formador" << qint64(0) << true << QVariant() << true;
        QTest::newRow("named chronicler") << "Acudiente" << qint64(5) << true << QVariant() << true;
        QTest::newRow("another guardian")
            << "Acudiente" << qint64(9) << true << QVariant() << false;
        QTest::newRow("no match, opener's chronicler")
            << "Acudiente" << qint64(0) << false << QVariant(5) << true;
        QTest::newRow("no match, someone else")
            << "Jugador" << qint64(0) << false << QVariant(9) << false;
    }
    void recordingRight() {
        QFETCH(QString, role);
        QFETCH(qint64, cronista);
        QFETCH(bool, withMatch);
        QFETCH(QVariant, openerCronista);
        QFETCH(bool, allowed);
        JuegoEnVivoScreenState state;
        state.setProperty("user", QVariant::fromValue(userWith(role, 5)));
        state.setProperty("codUsuCronista", openerCronista);
        QVERIFY(!state.puedeRegistrar());
        state.applyAnswer(withMatch ? answerWith(cronista, {})
                                    : QVariantMap{{QStringLiteral("ok"), true}});
        QCOMPARE(state.puedeRegistrar(), allowed);
    }

    void theFirstLoadHighlightsNothingALaterOneTheNewest() {
        JuegoEnVivoScreenState state;
        state.applyAnswer(answerWith(0, {eventRow(3, "GOL")}));
        QVERIFY(state.destacado().isEmpty());
        state.applyAnswer(
            answerWith(0, {eventRow(5, "PENAL"), eventRow(4, "FALTA"), eventRow(3, "GOL")}));
        QCOMPARE(LiveMatchRules::eventId(state.destacado()), 4);
        QCOMPARE(state.marcador(), QStringLiteral("1 - 0"));
    }

    void anEventWaitsAsPendingUntilTheServerStoresIt() {
        FakeAnswer down;
        down.drop = true;
        m_server->answer(kEventPath, down);
        auto state = recorder(players(3));
        QSignalSpy snacks(state.get(), &JuegoEnVivoScreenState::snack);
        state->publicarEvento(QStringLiteral("GOL"), 102, 101, 102, QStringLiteral("GOL"));
        QCOMPARE(state->pendientes().size(), 1);
        QCOMPARE(state->bannerPendientes(), QStringLiteral("Sin conexión: 1 eventos pendientes"));
        QTRY_VERIFY(m_server->requests().size() >= 1);
        // The clock runs on; the minute stays the one shown at the press.
        state->tick(QDateTime(QDate(2025, 5, 1), QTime(10, 20, 0), Qt::UTC));
        QVERIFY(!snacks.size() || snacks.last().at(0).toString() !=
                                      QStringLiteral("Evento publicado oficialmente 📡"));

        m_server->answer(kEventPath, FakeAnswer::json(200, R"({"ok":true})"));
        QTRY_VERIFY_WITH_TIMEOUT(state->pendientes().isEmpty(), 10000);
        QTRY_VERIFY(!snacks.isEmpty() && snacks.last().at(0).toString() ==
                                             QStringLiteral("Evento publicado oficialmente 📡"));
        QVERIFY(state->bannerPendientes().isEmpty());
        QList<QVariantMap> sent;
        for (const auto& request : m_server->requests())
            if (request.path == kEventPath)
                sent << Json::decode(request.body).toMap();
        QVERIFY(sent.size() >= 2);
        for (const auto& body : sent) {
            QCOMPARE(body.value(QStringLiteral("minuto")).toInt(), 12);
            QCOMPARE(body.value(QStringLiteral("idCliente")),
                     sent.first().value(QStringLiteral("idCliente")));
        }
    }

    void aScreenOpenedAgainShowsWhatTheLastOneLeftWaiting() {
        FakeAnswer down;
        down.drop = true;
        m_server->answer(kEventPath, down);
        QVariantList waiting;
        {
            auto closing = recorder(players(2));
            closing->publicarEvento(QStringLiteral("GOL"), 101, 101, 102, QStringLiteral("GOL"));
            closing->publicarEvento(QStringLiteral("FALTA"), 102, 101, 102, QStringLiteral("GOL"));
            waiting = closing->pendientes();
        }
        QCOMPARE(waiting.size(), 2);
        // The banner counts them as soon as the reopened screen knows its
        // match, before the sender has tried anything.
        auto reopened = recorder(players(2));
        QCOMPARE(reopened->pendientes(), waiting);
        QCOMPARE(reopened->bannerPendientes(),
                 QStringLiteral("Sin conexión: 2 eventos pendientes"));
    }

    void aRefusalIsShownAndDropped() {
        m_server->answer(
            kEventPath,
            FakeAnswer::json(
                409, R"({"ok":false,"error":"El partido ya finalizó: no admite más eventos."})"));
        auto state = recorder(players(2));
        QSignalSpy snacks(state.get(), &JuegoEnVivoScreenState::snack);
        state->publicarEvento(QStringLiteral("FALTA"), 101, 101, 102, QStringLiteral("GOL"));
        QTRY_VERIFY(!snacks.isEmpty());
        QCOMPARE(snacks.last().at(1).toString(), QStringLiteral("error"));
        QVERIFY(snacks.last().at(0).toString().contains(QStringLiteral("ya finalizó")));
        QVERIFY(state->pendientes().isEmpty());
        // Sent once, never retried (a late request of an earlier case may
        // still reach the server, so only this event is counted).
        int sent = 0;
        for (const auto& request : m_server->requests())
            if (request.path == kEventPath &&
                Json::decode(request.body).toMap().value(QStringLiteral("tipo")) ==
                    QStringLiteral("FALTA"))
                ++sent;
        QCOMPARE(sent, 1);
    }

    void theStartersAreSentOnce() {
        m_server->answer(kEventPath, FakeAnswer::json(200, R"({"ok":true})"));
        auto state = recorder(players(14));
        QSignalSpy snacks(state.get(), &JuegoEnVivoScreenState::snack);
        state->_registrarTitulares();
        QVERIFY(state->titularesBloqueados());
        state->_registrarTitulares();
        QTRY_VERIFY(!snacks.isEmpty());
        QCOMPARE(snacks.last().at(0).toString(),
                 QStringLiteral("XI Inicial registrado. ¡Rueda el balón! ⚽"));
        int starters = 0;
        for (const auto& request : m_server->requests())
            starters += request.path == kEventPath ? 1 : 0;
        QCOMPARE(starters, 11);
    }

    void finishingClosesOnlyOnceTheServerConfirmed() {
        FakeAnswer down;
        down.drop = true;
        m_server->answer(kFinishPath, down);
        auto state = recorder(players(2));
        QSignalSpy closed(state.get(), &JuegoEnVivoScreenState::closeWith);
        state->finalizar();
        QVERIFY(state->finalizando());
        QVERIFY(!state->bannerPendientes().isEmpty());
        QTRY_VERIFY(!m_server->requests().isEmpty());
        QCOMPARE(closed.size(), 0);
        m_server->answer(kFinishPath, FakeAnswer::json(200, R"({"ok":true})"));
        QTRY_VERIFY_WITH_TIMEOUT(closed.size() == 1, 10000);
        QCOMPARE(closed.first().at(0).toString(),
                 QStringLiteral("Partido finalizado oficialmente 🏆"));
    }
};

QTEST_MAIN(JuegoEnVivoTest)
#include "tst_juego_en_vivo.moc"
