/*
 * Covers the live match on two levels: the pure functions of LiveMatchRules, fed with tables of
 * input, and JuegoEnVivoScreenState, fed with server answers and clock ticks by hand. Recording an
 * event puts it in an outbox file, from where it is sent and retried until the server accepts or
 * refuses it; the pending list, banner and snack messages show where it stands. recorder() builds
 * a ready screen in a fixed order, and its outbox lives in a temporary directory made anew for
 * each test, so two screens of one test share it. Waits are needed wherever the sender is
 * involved, as it works through the event loop.
 */
#include "await_task.h"
#include "client_test.h"
#include "screens/live/juego_en_vivo_screen.h"
#include "screens/live/live_match_rules.h"
#include "utils/constants.h"
#include "utils/json_codec.h"
#include "utils/session.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using LiveMatchRules::Choice;

namespace {

const QString kEventPath = QStringLiteral("/fulvane_api/registrar_evento_vivo.php");
const QString kFinishPath = QStringLiteral("/fulvane_api/finalizar_partido.php");
const QString kLivePath = QStringLiteral("/fulvane_api/get_partido_envivo.php");
const QString kCalledUpPath = QStringLiteral("/fulvane_api/obtener_convocados.php");
const QString kNoticePath = QStringLiteral("/fulvane_api/enviar_notificacion.php");

// Codes run from 101 and names from "Jugador 1", so the player at index i has code 101 + i. The
// expected lists below rely on that.
QVariantList players(int count) {
    QVariantList list;
    for (int i = 1; i <= count; ++i)
        list.append(QVariantMap{{QStringLiteral("codUsu"), 100 + i},
                                {QStringLiteral("nomUsu"), QStringLiteral("Jugador %1").arg(i)}});
    return list;
}

// An answer about match 7, kicked off at 10:00:00 with no zone given. The score is a fixed 1 to 0
// whatever the events say, and a cronista of 0 means that nobody is named.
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

// Carries no player code, so it suits the tests that care about ids and kinds only.
QVariantMap eventRow(qint64 id, const QString& tipo) {
    return {{QStringLiteral("idEvento"), id},
            {QStringLiteral("tipo"), tipo},
            {QStringLiteral("minuto"), 3},
            {QStringLiteral("descripcion"), QStringLiteral("x")}};
}

// The role's name and the user's code are what the recording right depends on; the team is the
// same for all.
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
        // The order matters: the properties, outbox path included, are set before open(), then the
        // match is applied, and the tick comes last because the clock needs the kick-off. 10:12:34
        // less 10:00:00 gives 12:34, so events recorded now get minute 12.
        auto state = std::make_unique<JuegoEnVivoScreenState>();
        state->setProperty("user", QVariant::fromValue(userWith(QStringLiteral("Formador"), 5)));
        state->setProperty("codCategoria", 3);
        state->setProperty("jugadores", handed);
        // The screen does not load on opening, so the match comes only from the answer applied
        // below and no request has to be waited for.
        state->setProperty("loadOnOpen", false);
        // A second recorder() within the same test opens this same file and finds what the first
        // one left.
        state->setProperty("outboxPath", m_dir->filePath(QStringLiteral("outbox.sqlite")));
        state->open();
        state->applyAnswer(answerWith(0, {}));
        state->tick(QDateTime(QDate(2025, 5, 1), QTime(10, 12, 34), Qt::UTC));
        return state;
    }

private slots:
    // Sets up the session, an empty outbox directory and a harmless answer for polls.
    void init() {
        ClientTest::init();
        // The recorder of recorder() is signed in.
        Session::setToken(QStringLiteral("token-del-formador"));
        // The same code as the user given to recorder(), so session and screen agree on who is
        // recording.
        Session::setCodUsu(5);
        // Replacing the pointer deletes the previous directory together with its outbox, so no
        // event waits over into the next test.
        m_dir = std::make_unique<QTemporaryDir>();
        // A poll that does run gets a valid answer without a match. The matches in these tests are
        // applied by hand instead.
        m_server->answer(kLivePath, FakeAnswer::json(200, R"({"ok":true,"partido":null})"));
    }

    // Kick-off texts in three notations and the clock they lead to. All rows count from 10:00 UTC.
    void clock_data() {
        QTest::addColumn<QString>("kickOff");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("shown");
        const QDateTime at(QDate(2025, 5, 1), QTime(10, 0), Qt::UTC);
        // 754 seconds are 12 minutes and 34 seconds. A text without a zone is read as UTC and not
        // as local time, or the clock would be off by the device's offset.
        QTest::newRow("blank and no zone read as UTC")
            << "2025-05-01 10:00:00" << at.addSecs(754) << "12:34";
        QTest::newRow("T and Z") << "2025-05-01T10:00:00Z" << at.addSecs(59) << "00:59";
        // 12:00 at +02:00 is 10:00 UTC, so sixty seconds later the clock shows 01:00.
        QTest::newRow("an offset") << "2025-05-01T12:00:00+02:00" << at.addSecs(60) << "01:00";
        // Minutes run on past 59 and 90 and never turn into hours.
        QTest::newRow("past ninety") << "2025-05-01 10:00:00" << at.addSecs(95 * 60 + 7) << "95:07";
        // A device clock that lags behind the server would give a negative time; it is held at
        // zero.
        QTest::newRow("kick-off ahead") << "2025-05-01 10:00:00" << at.addSecs(-30) << "00:00";
    }
    void clock() {
        QFETCH(QString, kickOff);
        QFETCH(QDateTime, now);
        QFETCH(QString, shown);
        const auto clock = LiveMatchRules::clockAt(kickOff, now);
        // The result is optional, so it has to be checked before it is dereferenced.
        QVERIFY(clock);
        QCOMPARE(LiveMatchRules::clockText(*clock), shown);
    }

    // A kick-off that cannot be read gives no clock at all, not a zero one, so the caller can tell
    // the two apart. Counting then goes on second by second: 00:58 becomes 00:59 and then 01:00,
    // with the carry into the minutes.
    void clockWithoutKickOffCountsLocally() {
        QVERIFY(!LiveMatchRules::clockAt(QStringLiteral("ayer"), QDateTime::currentDateTimeUtc()));
        LiveMatchRules::Clock clock{0, 58};
        clock = LiveMatchRules::advanced(LiveMatchRules::advanced(clock));
        QCOMPARE(LiveMatchRules::clockText(clock), QStringLiteral("01:00"));
    }

    // Starters are the first eleven entries handed over, with unusable codes dropped afterwards.
    void starters_data() {
        QTest::addColumn<QVariantList>("handed");
        QTest::addColumn<QList<qint64>>("codes");
        QTest::newRow("fourteen: the first eleven")
            << players(14) << QList<qint64>{101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111};
        // The third entry has no numeric code and the fourth has its number as text. The first is
        // skipped and "42" is read as 42, which leaves ten starters: 112 is not moved up to fill
        // the gap, since the cut at eleven is made before the skipping.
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
            // All starters share the kind, minute 0 and description, whatever the clock says at
            // the moment of sending.
            QCOMPARE(body.value(QStringLiteral("tipo")).toString(), QStringLiteral("TITULAR"));
            QCOMPARE(body.value(QStringLiteral("minuto")).toInt(), 0);
            QCOMPARE(body.value(QStringLiteral("descripcion")).toString(),
                     QStringLiteral("Arranca de Titular"));
            sent << body.value(QStringLiteral("codUsu")).toLongLong();
        }
        QCOMPARE(sent, codes);
    }

    // What one press on "publish" turns into: one body for most kinds, two for a substitution. The
    // result column is given in every row but shows only in a penalty's description, where it
    // follows the name in brackets.
    void publication_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<qint64>("main");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QStringList>("tipos");
        QTest::addColumn<QStringList>("descripciones");
        QTest::newRow("goal") << "GOL" << qint64(101) << "GOL" << QStringList{"GOL"}
                              << QStringList{"Ana"};
        // Code 0 stands for the rival team, which is named in the description because it has no
        // player.
        QTest::newRow("rival") << "GOL" << qint64(0) << "GOL" << QStringList{"GOL"}
                               << QStringList{"Equipo Rival"};
        QTest::newRow("penalty saved") << "PENAL" << qint64(101) << "ATAJADA"
                                       << QStringList{"PENAL"} << QStringList{"Ana (ATAJADA)"};
        QTest::newRow("penalty scored") << "PENAL" << qint64(101) << "GOL" << QStringList{"PENAL"}
                                        << QStringList{"Ana (GOL)"};
        // Leaving comes before entering. lineup() depends on that order, because the player coming
        // on takes the place that was just vacated.
        QTest::newRow("substitution: off then on")
            << "CAMBIO" << qint64(101) << "GOL" << QStringList{"SALIDA", "INGRESO"}
            << QStringList{"Sustitución - Sale del campo", "Sustitución - Entra al campo"};
        QTest::newRow("red card") << "TARJETA_ROJA" << qint64(101) << "GOL"
                                  << QStringList{"TARJETA_ROJA"} << QStringList{"Ana"};
    }
    void publication() {
        QFETCH(QString, kind);
        QFETCH(qint64, main);
        QFETCH(QString, result);
        QFETCH(QStringList, tipos);
        QFETCH(QStringList, descripciones);
        // The main player follows the row, while the players going off and coming on are passed in
        // every case. A goal must therefore ignore the latter two.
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
        // A substitution takes its codes from the other two choices, 101 off and 102 on; the other
        // kinds take the main one.
        if (kind == u"CAMBIO") {
            QCOMPARE(out.bodies[0].value(QStringLiteral("codUsu")).toLongLong(), 101);
            QCOMPARE(out.bodies[1].value(QStringLiteral("codUsu")).toLongLong(), 102);
        } else {
            QCOMPARE(out.bodies[0].value(QStringLiteral("codUsu")).toLongLong(), main);
        }
    }

    // Which event is highlighted after a poll: the last one in the answer's order whose id is
    // above the highest seen.
    void highlight_data() {
        QTest::addColumn<QVariantList>("events");
        QTest::addColumn<qint64>("seen");
        QTest::addColumn<qint64>("highlighted"); // 0: none
        // The answer is newest first, so with 10 already seen both 12 and 11 qualify, and 11 is
        // picked because it stands later in the list.
        QTest::newRow("two between polls: the last in the answer's order")
            << QVariantList{eventRow(12, "GOL"), eventRow(11, "FALTA"), eventRow(10, "GOL")}
            << qint64(10) << qint64(11);
        QTest::newRow("nothing new")
            << QVariantList{eventRow(10, "GOL")} << qint64(10) << qint64(0);
        // An id that comes as text is compared as a number, 15 against 10.
        QTest::newRow("ids as text")
            << QVariantList{QVariantMap{{"idEvento", "15"}, {"tipo", "GOL"}}} << qint64(10)
            << qint64(15);
    }
    void highlight() {
        QFETCH(QVariantList, events);
        QFETCH(qint64, seen);
        QFETCH(qint64, highlighted);
        const auto found = LiveMatchRules::newestUnseen(events, seen);
        // An empty result is turned into 0 to fit the table, so no real event may use that id
        // here.
        QCOMPARE(found ? LiveMatchRules::eventId(*found) : 0, highlighted);
    }

    // The user always has code 5. A coach may record in any case; others only if they are the
    // match's chronicler. While there is no match, the code handed over by whoever opened the
    // screen decides instead.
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
        // Before the first answer nobody may record, not even the coach: whether there is a match
        // is not known yet.
        QVERIFY(!state.puedeRegistrar());
        // An answer that is fine but holds no match is the case where the opener's chronicler
        // counts.
        state.applyAnswer(withMatch ? answerWith(cronista, {})
                                    : QVariantMap{{QStringLiteral("ok"), true}});
        QCOMPARE(state.puedeRegistrar(), allowed);
    }

    // How a stored photo value becomes an address: full addresses are kept, a path under uploads/
    // gets the server in front, and a bare file name also gets the users' folder. Blanks around
    // the value are trimmed, and the literal text "null" counts as no photo.
    void photoAddress_data() {
        QTest::addColumn<QVariant>("fotUsu");
        QTest::addColumn<QString>("address");
        // Taken from the constants and not written out, so the rows hold for whichever server is
        // configured.
        const QString api = Constants::baseUrl();
        QTest::newRow("an address as it is")
            << QVariant("http://fotos.example/a.jpg") << "http://fotos.example/a.jpg";
        QTest::newRow("under uploads/") << QVariant(" uploads/usuarios/b.png ")
                                        << api + "/uploads/usuarios/b.png";
        QTest::newRow("a bare file name") << QVariant("c.jpg") << api + "/uploads/usuarios/c.jpg";
        QTest::newRow("the text null") << QVariant("null") << "";
        QTest::newRow("missing") << QVariant() << "";
    }
    void photoAddress() {
        QFETCH(QVariant, fotUsu);
        QFETCH(QString, address);
        QCOMPARE(LiveMatchRules::photoAddress(fotUsu), address);
    }

    // The pitch follows the log: starters, substitutions fill the place of
    // who went off, a red card leaves it empty.
    void theLineupFollowsTheLog() {
        // One more than a team needs: eleven places, three on the bench (112 to 114).
        QVariantList squad = players(14);
        auto withPhoto = squad[0].toMap();
        withPhoto.insert(QStringLiteral("fotUsu"), QStringLiteral("p1.jpg"));
        squad[0] = withPhoto;
        // Unlike eventRow(), these events name a player, which is what moves people on and off the
        // pitch.
        const auto ev = [](qint64 id, const char* tipo, qint64 codUsu) {
            return QVariant(QVariantMap{{QStringLiteral("idEvento"), id},
                                        {QStringLiteral("tipo"), QString::fromLatin1(tipo)},
                                        {QStringLiteral("codUsu"), codUsu}});
        };
        // Reduces the places to their codes. An empty place has no code and reads as 0, which
        // keeps its position visible in the comparison.
        const auto codes = [](const QVariantList& places) {
            QList<qint64> list;
            for (const QVariant& place : places)
                list << place.toMap().value(QStringLiteral("codUsu")).toLongLong();
            return list;
        };
        // No starters registered yet: the first eleven.
        QVariantList places = LiveMatchRules::lineup(squad, {});
        QCOMPARE(codes(places),
                 (QList<qint64>{101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111}));
        // The photo comes out as a full address, not as the bare file name that the squad holds.
        QVERIFY(places[0].toMap().value(QStringLiteral("foto")).toString().endsWith("/p1.jpg"));
        // Newest first, as the server answers: 103 off for 113, then a red
        // card for 110, then 113 off for 114.
        const QVariantList log{ev(9, "INGRESO", 114), ev(8, "SALIDA", 113), ev(7, "TARJETA_ROJA", 110),
                               ev(6, "INGRESO", 113),  ev(5, "SALIDA", 103), ev(4, "GOL", 105)};
        // Read from its end, the log plays forward: 113 takes the third place from 103, the red
        // card empties the tenth, and 114 takes the third place from 113. The goal moves nobody,
        // and as no starter is logged the first eleven are the starting point.
        places = LiveMatchRules::lineup(squad, log);
        QCOMPARE(codes(places),
                 (QList<qint64>{101, 102, 114, 104, 105, 106, 107, 108, 109, 0, 111}));
        QCOMPARE(places[2].toMap().value(QStringLiteral("nomUsu")).toString(),
                 QStringLiteral("Jugador 14"));
        // Registered starters decide who started, in the squad's order.
        QVariantList started;
        // Logged as 112, 101, 103 but shown as 101, 103, 112. The other eight places stay empty:
        // once any starter is registered, the rest is not filled up from the squad.
        for (qint64 code : {112, 101, 103})
            started << ev(code, "TITULAR", code);
        QCOMPARE(codes(LiveMatchRules::lineup(squad, started)),
                 (QList<qint64>{101, 103, 112, 0, 0, 0, 0, 0, 0, 0, 0}));
    }

    // Splits an event into a name and a detail so that the row never says the name twice. The code
    // finds the player first; without a usable code the description is searched for a name.
    void aLogRowNamesItsPlayer_data() {
        QTest::addColumn<QVariantMap>("event");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("detalle");
        const auto ev = [](const char* tipo, QVariant codUsu, const QString& descripcion) {
            return QVariantMap{{QStringLiteral("tipo"), QString::fromLatin1(tipo)},
                               {QStringLiteral("codUsu"), codUsu},
                               {QStringLiteral("descripcion"), descripcion}};
        };
        // The fixed description is shown in its own casing, with a small "titular".
        QTest::newRow("a starter") << ev("TITULAR", 102, "Arranca de Titular") << "Jugador 2"
                                   << "Arranca de titular";
        // The code is text here and still finds its player. The common start "Sustitución - " is
        // dropped, as the row's kind already says it.
        QTest::newRow("going off") << ev("SALIDA", "101", "Sustitución - Sale del campo")
                                   << "Jugador 1" << "Sale del campo";
        QTest::newRow("coming on") << ev("INGRESO", 103, "Sustitución - Entra al campo")
                                   << "Jugador 3" << "Entra al campo";
        // The description is just the player's name, so nothing remains for the detail.
        QTest::newRow("a goal: the name once") << ev("GOL", 102, "Jugador 2") << "Jugador 2" << "";
        // Only the name is cut from the description, and the result in brackets remains.
        QTest::newRow("a saved penalty") << ev("PENAL", 101, "Jugador 1 (ATAJADA)")
                                         << "Jugador 1" << "(ATAJADA)";
        QTest::newRow("the rival") << ev("TARJETA_AMARILLA", 0, "Equipo Rival") << "Equipo Rival"
                                   << "";
        // Code 0 alone does not make it the rival: the description matches a known player's name.
        QTest::newRow("by name when no code") << ev("FALTA", 0, "Jugador 3") << "Jugador 3" << "";
        // Code 999 is not among the three players, so the name stays empty and the whole
        // description is kept as the detail; the information is not lost.
        QTest::newRow("someone not handed over")
            << ev("FALTA", 999, "Invitado") << "" << "Invitado";
    }
    void aLogRowNamesItsPlayer() {
        QFETCH(QVariantMap, event);
        QFETCH(QString, nombre);
        QFETCH(QString, detalle);
        const QVariantMap row = LiveMatchRules::logRow(event, players(3), false);
        QCOMPARE(row.value(QStringLiteral("nombre")).toString(), nombre);
        QCOMPARE(row.value(QStringLiteral("detalle")).toString(), detalle);
    }

    // A poll that brings the same match changes nothing the view binds to.
    void anUnchangedPollChangesNothing() {
        // The view rebuilds what a change signal announces, so a poll with identical content has
        // to stay silent.
        JuegoEnVivoScreenState state;
        state.setJugadores(players(3));
        const QVariantMap answer = answerWith(0, {eventRow(3, "GOL"), eventRow(2, "TITULAR")});
        state.applyAnswer(answer);
        // The spies are attached after the first answer, whose signals are expected and would
        // spoil the count.
        QSignalSpy partido(&state, &JuegoEnVivoScreenState::partidoChanged);
        QSignalSpy eventos(&state, &JuegoEnVivoScreenState::eventosChanged);
        QSignalSpy bitacora(&state, &JuegoEnVivoScreenState::bitacoraChanged);
        state.applyAnswer(answer);
        // Sizes cannot be negative, so a sum of zero means that all three signals stayed quiet.
        QCOMPARE(partido.size() + eventos.size() + bitacora.size(), 0);
        // One more event on top: the list and the log are each announced once, not once per row.
        state.applyAnswer(answerWith(0, {eventRow(4, "FALTA"), eventRow(3, "GOL"), eventRow(2, "TITULAR")}));
        QCOMPARE(eventos.size(), 1);
        QCOMPARE(bitacora.size(), 1);
        QCOMPARE(state.bitacora().size(), 3);
    }

    // Events found on the first load are old news and only set the mark of what has been seen.
    // With 3 as that mark, the next answer brings 5 and 4, and 4 is highlighted by the rule tested
    // in highlight().
    void theFirstLoadHighlightsNothingALaterOneTheNewest() {
        JuegoEnVivoScreenState state;
        state.applyAnswer(answerWith(0, {eventRow(3, "GOL")}));
        QVERIFY(state.destacado().isEmpty());
        state.applyAnswer(
            answerWith(0, {eventRow(5, "PENAL"), eventRow(4, "FALTA"), eventRow(3, "GOL")}));
        QCOMPARE(LiveMatchRules::eventId(state.destacado()), 4);
        // The score is read from the match's own fields, not counted from the listed events.
        QCOMPARE(state.marcador(), QStringLiteral("1 - 0"));
    }

    // An event survives a lost connection: it is pending from the press, retried in the background
    // and reported as published only after the server's "ok".
    void anEventWaitsAsPendingUntilTheServerStoresIt() {
        // Dropped requests are what the screen sees as being offline, unlike an answer with an
        // error status.
        FakeAnswer down;
        down.drop = true;
        m_server->answer(kEventPath, down);
        auto state = recorder(players(3));
        QSignalSpy snacks(state.get(), &JuegoEnVivoScreenState::snack);
        state->publicarEvento(QStringLiteral("GOL"), 102, 101, 102, QStringLiteral("GOL"));
        // Checked without running the event loop: the event is in the outbox as soon as the call
        // returns.
        QCOMPARE(state->pendientes().size(), 1);
        // On its way is not "no connection"; a failed try is.
        QVERIFY(state->bannerPendientes().isEmpty());
        QTRY_COMPARE(state->bannerPendientes(),
                     QStringLiteral("Sin conexión: 1 eventos pendientes"));
        // The banner appeared after a real attempt, not merely because something is waiting.
        QVERIFY(m_server->requests().size() >= 1);
        // The clock runs on; the minute stays the one shown at the press.
        state->tick(QDateTime(QDate(2025, 5, 1), QTime(10, 20, 0), Qt::UTC));
        // No success message may have been shown while the server was still unreachable.
        QVERIFY(!snacks.size() || snacks.last().at(0).toString() !=
                                      QStringLiteral("Evento publicado oficialmente 📡"));

        m_server->answer(kEventPath, FakeAnswer::json(200, R"({"ok":true})"));
        // The sender pauses between tries, so the next one may take longer than the usual timeout
        // of five seconds.
        QTRY_VERIFY_WITH_TIMEOUT(state->pendientes().isEmpty(), 10000);
        QTRY_VERIFY(!snacks.isEmpty() && snacks.last().at(0).toString() ==
                                             QStringLiteral("Evento publicado oficialmente 📡"));
        QVERIFY(state->bannerPendientes().isEmpty());
        QList<QVariantMap> sent;
        for (const auto& request : m_server->requests())
            if (request.path == kEventPath)
                sent << Json::decode(request.body).toMap();
        // At least the failed try and the successful one.
        QVERIFY(sent.size() >= 2);
        for (const auto& body : sent) {
            // Minute 12 in every try, although the clock was moved to 20:00 in between. The client
            // id stays the same as well, which is what lets a repeated request be told from a
            // second goal.
            QCOMPARE(body.value(QStringLiteral("minuto")).toInt(), 12);
            QCOMPARE(body.value(QStringLiteral("idCliente")),
                     sent.first().value(QStringLiteral("idCliente")));
        }
    }

    // The outbox outlives the screen that filled it. The inner block destroys the first screen
    // before the second opens the same file, as leaving and returning would.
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
        // Compared as a whole: the same events, in the same order and with the same content.
        QCOMPARE(reopened->pendientes(), waiting);
        QCOMPARE(reopened->bannerPendientes(),
                 QStringLiteral("Sin conexión: 2 eventos pendientes"));
    }

    // An answer that refuses is final. Sending the event again would bring the same refusal, so it
    // leaves the outbox and the user sees the server's reason as an error.
    void aRefusalIsShownAndDropped() {
        m_server->answer(
            kEventPath,
            FakeAnswer::json(
                409, R"({"ok":false,"error":"El partido ya finalizó: no admite más eventos."})"));
        auto state = recorder(players(2));
        QSignalSpy snacks(state.get(), &JuegoEnVivoScreenState::snack);
        state->publicarEvento(QStringLiteral("FALTA"), 101, 101, 102, QStringLiteral("GOL"));
        QTRY_VERIFY(!snacks.isEmpty());
        // The signal's second argument gives the kind of message, which marks this one as an
        // error.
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

    // The lock is set as soon as the starters are queued, before any answer, so a quick second
    // press finds it closed.
    void theStartersAreSentOnce() {
        m_server->answer(kEventPath, FakeAnswer::json(200, R"({"ok":true})"));
        auto state = recorder(players(14));
        QSignalSpy snacks(state.get(), &JuegoEnVivoScreenState::snack);
        state->_registrarTitulares();
        QVERIFY(state->titularesBloqueados());
        state->_registrarTitulares();
        // The message comes only after the last starter is through, which is why all requests can
        // be counted right after it.
        QTRY_VERIFY(!snacks.isEmpty());
        QCOMPARE(snacks.last().at(0).toString(),
                 QStringLiteral("XI Inicial registrado. ¡Rueda el balón! ⚽"));
        int starters = 0;
        for (const auto& request : m_server->requests())
            starters += request.path == kEventPath ? 1 : 0;
        // Eleven out of fourteen players; a second round would make it 22.
        QCOMPARE(starters, 11);
    }

    // Finishing goes through the same outbox as the events. The screen reports that it is
    // finishing at once, but it asks to be closed only after the server's confirmation, so the
    // whistle is not lost when the connection is down.
    void finishingClosesOnlyOnceTheServerConfirmed() {
        FakeAnswer down;
        down.drop = true;
        m_server->answer(kFinishPath, down);
        auto state = recorder(players(2));
        QSignalSpy closed(state.get(), &JuegoEnVivoScreenState::closeWith);
        state->finalizar();
        QVERIFY(state->finalizando());
        // Both waits make sure that a try was made and failed before the spy is read; otherwise
        // zero closings would prove little.
        QTRY_VERIFY(!state->bannerPendientes().isEmpty());
        QTRY_VERIFY(!m_server->requests().isEmpty());
        QCOMPARE(closed.size(), 0);
        m_server->answer(kFinishPath, FakeAnswer::json(200, R"({"ok":true})"));
        // Room for the pause before the next try, as with the events.
        QTRY_VERIFY_WITH_TIMEOUT(closed.size() == 1, 10000);
        QCOMPARE(closed.first().at(0).toString(),
                 QStringLiteral("Partido finalizado oficialmente 🏆"));
        // The server tells the families of the whistle, not the app.
        for (const auto& request : m_server->requests())
            QVERIFY(request.path != kNoticePath);
    }

    // "Enviando eventos pendientes..." only when something waits before the
    // finish: the finish itself being sent is not worth a word.
    void theFinishSpeaksOfPendingEventsOnlyWhenThereAreSome_data() {
        QTest::addColumn<bool>("eventWaiting");
        QTest::newRow("nothing waits") << false;
        QTest::newRow("an event waits") << true;
    }
    void theFinishSpeaksOfPendingEventsOnlyWhenThereAreSome() {
        QFETCH(bool, eventWaiting);
        FakeAnswer down;
        down.drop = true;
        // With both paths down, the event is certain to be still waiting when the finish is
        // pressed.
        m_server->answer(kEventPath, down);
        m_server->answer(kFinishPath, down);
        auto state = recorder(players(2));
        if (eventWaiting)
            state->publicarEvento(QStringLiteral("GOL"), 101, 101, 102, QStringLiteral("GOL"));
        // Attached after the event was published, so only messages from the finish onwards are
        // recorded.
        QSignalSpy snacks(state.get(), &JuegoEnVivoScreenState::snack);
        state->finalizar();
        bool spoke = false;
        // Read without running the event loop, so the message has to be given by finalizar()
        // itself and not later by the sender.
        for (const auto& snack : snacks)
            spoke = spoke || snack.at(0).toString() ==
                                 QStringLiteral("Enviando eventos pendientes antes del final...");
        QCOMPARE(spoke, eventWaiting);
    }

    // Opened without players (a dashboard card, the guardian's "Abrir
    // Cabina de Narración", a restart), the screen loads the match's
    // present players once it knows the match.
    void aScreenOpenedWithoutPlayersLoadsThoseOnThePitch_data() {
        // The presence flag filters only if somebody has it: with 101 and 103 marked, 102 is left
        // out. If the answer marks nobody, all who were called up are offered, or the recorder
        // would have no one to choose.
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QList<qint64>>("expected");
        QTest::newRow("the present ones")
            << QByteArray(R"({"ok":true,"data":[{"codUsu":101,"nomUsu":"Ana","presente":true},)"
                          R"({"codUsu":102,"nomUsu":"Bea","presente":false},)"
                          R"({"codUsu":103,"nomUsu":"Caro","presente":true}]})")
            << QList<qint64>{101, 103};
        QTest::newRow("nobody marked: the whole call-up")
            << QByteArray(R"({"ok":true,"data":[{"codUsu":101,"nomUsu":"Ana"},)"
                          R"({"codUsu":102,"nomUsu":"Bea"}]})")
            << QList<qint64>{101, 102};
    }
    void aScreenOpenedWithoutPlayersLoadsThoseOnThePitch() {
        QFETCH(QByteArray, answer);
        QFETCH(QList<qint64>, expected);
        m_server->answer(kCalledUpPath, FakeAnswer::json(200, answer));
        // No players are handed over. Applying the answer inside recorder() tells the screen its
        // match, and that starts the load.
        auto state = recorder({});
        QTRY_COMPARE(state->jugadores().size(), expected.size());
        QList<qint64> codes;
        // codeOf() reads the code the way the rules do, whether it came as a number or as text.
        for (const QVariant& player : state->jugadores())
            codes << LiveMatchRules::codeOf(player.toMap().value(QStringLiteral("codUsu")));
        QCOMPARE(codes, expected);
        // The sheet offers them before the rival.
        const QVariantList options = state->opcionesJugadores();
        // One more than the players: the rival is an option too, and it comes after them.
        QCOMPARE(options.size(), expected.size() + 1);
        QCOMPARE(options.first().toMap().value(QStringLiteral("code")).toLongLong(),
                 expected.first());
        int loads = 0;
        for (const auto& request : m_server->requests()) {
            if (request.path != kCalledUpPath)
                continue;
            ++loads;
            // The call-up is asked for by the match's code, which the screen knew only from the
            // applied answer.
            QCOMPARE(Json::decode(request.body).toMap().value(QStringLiteral("codPar")).toInt(), 7);
        }
        QCOMPARE(loads, 1);
        // Later polls do not load them again.
        state->applyAnswer(answerWith(0, {}));
        // Gives a wrongly repeated load time to reach the server before the count.
        QTest::qWait(50);
        int after = 0;
        for (const auto& request : m_server->requests())
            after += request.path == kCalledUpPath ? 1 : 0;
        QCOMPARE(after, 1);
    }

    // A refused load is tried on a few polls, then no more; an empty
    // call-up is loaded once.
    void aRefusedPlayerLoadIsNotRepeatedForEver_data() {
        // A refusal may pass, so it is tried three times in all. An empty call-up is a successful
        // answer, and asking again would not change it.
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("loads");
        QTest::newRow("refused")
            << 403 << QByteArray(R"({"ok":false,"error":"No tienes permiso."})") << 3;
        QTest::newRow("empty call-up") << 200 << QByteArray(R"({"ok":true,"data":[]})") << 1;
    }
    void aRefusedPlayerLoadIsNotRepeatedForEver() {
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(int, loads);
        m_server->answer(kCalledUpPath, FakeAnswer::json(status, answer));
        auto state = recorder({});
        // Counts the call-up requests so far; other paths are ignored.
        const auto sent = [this] {
            int count = 0;
            for (const auto& request : m_server->requests())
                count += request.path == kCalledUpPath ? 1 : 0;
            return count;
        };
        // The answer applied in recorder() starts the first load, and each later poll may start
        // another. For a refusal the expected minimum goes 1, 2, 3 and then stays at 3, although
        // six more polls follow.
        for (int poll = 0; poll < 6; ++poll) {
            QTRY_VERIFY(sent() >= std::min(poll + 1, loads));
            // Lets the previous answer arrive before the next poll, so that each poll meets a
            // finished load and not one still under way.
            QTest::qWait(30);
            state->applyAnswer(answerWith(0, {}));
        }
        QTest::qWait(50);
        // An exact count after the last wait: the loop above only proved that there were enough
        // loads, not that they stopped.
        QCOMPARE(sent(), loads);
        QVERIFY(state->jugadores().isEmpty());
    }

    // After the whistle a follower's screen shows the end: the clock stands
    // at the last minute, nobody records, and the polls follow the match by
    // its code.
    void theWhistleShowsTheFinalState() {
        // This screen has no players either, so it may ask for the call-up; an empty one settles
        // that.
        m_server->answer(kCalledUpPath, FakeAnswer::json(200, R"({"ok":true,"data":[]})"));
        JuegoEnVivoScreenState state;
        state.setProperty("user", QVariant::fromValue(userWith(QStringLiteral("Formador"), 5)));
        state.setProperty("codCategoria", 3);
        // The match is running and the user is both coach and its named chronicler, so losing the
        // right later can only come from the whistle.
        state.applyAnswer(answerWith(5, {eventRow(3, "GOL")}));
        QVERIFY(state.puedeRegistrar());
        QVERIFY(!state.finalizado());
        awaitTask(state._cargarDatosPartido(true));
        // Each live request overwrites the flag, so it is the latest one that must have asked by
        // code 7. A finished match could no longer be found as the category's current one.
        bool followedByCode = false;
        for (const auto& request : m_server->requests())
            if (request.path == kLivePath)
                followedByCode =
                    Json::decode(request.body).toMap().value(QStringLiteral("codPar")).toInt() == 7;
        QVERIFY(followedByCode);

        // The same match and events as before, with only the final state and the end time added.
        QVariantMap finished = answerWith(5, {eventRow(3, "GOL")});
        QVariantMap partido = finished.value(QStringLiteral("partido")).toMap();
        partido.insert(QStringLiteral("estado_juego"), QStringLiteral("FINALIZADO"));
        partido.insert(QStringLiteral("hora_fin_real"), QStringLiteral("2025-05-01 11:02:10"));
        finished.insert(QStringLiteral("partido"), partido);
        state.applyAnswer(finished);
        QVERIFY(state.finalizado());
        QVERIFY(!state.puedeRegistrar());
        // 11:02:10 less 10:00:00 is 62 minutes and 10 seconds: the clock is worked out from the
        // recorded end, not from the present time.
        QCOMPARE(state.clockText(), QStringLiteral("62:10"));
        QCOMPARE(state.marcador(), QStringLiteral("1 - 0"));
        // An hour later a running clock would show 120:00. It must not move any more.
        state.tick(QDateTime(QDate(2025, 5, 1), QTime(12, 0, 0), Qt::UTC));
        QCOMPARE(state.clockText(), QStringLiteral("62:10"));
    }
};

// Supplies main(), with the generated .moc included after it because the Q_OBJECT class is defined
// in this source.
QTEST_MAIN(JuegoEnVivoTest)
#include "tst_juego_en_vivo.moc"
