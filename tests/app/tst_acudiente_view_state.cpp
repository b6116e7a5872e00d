/*
 * Feeds server answers to the guardian dashboard's state object and checks what it shows, with no
 * window involved. Its loads are the live-match check, the club's live matches and the notices,
 * and each is run through awaitTask after the answer for its path has been set. Many tests load
 * twice, so the first answer builds a known state and the second shows what changes, what is kept
 * and which signals are emitted. The live check and the notices are linked: the category of the
 * live match is the fallback for notices whose own category cannot be read. The row tests call the
 * static avisoRow directly and need no server answer.
 */
#include "await_task.h"
#include "client_test.h"
#include "models/user_model.h"
#include "screens/dashboard/views/acudiente_view_state.h"
#include "services/api_service.h"
#include "utils/json_codec.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// The paths also act as keys in pollsReportOnlyChanges, where the path of a row decides which load
// is run.
const QString kFamilyPath = QStringLiteral("/fulvane_api/get_partido_acudiente.php");
const QString kClubPath = QStringLiteral("/fulvane_api/get_partidos_activos_club.php");
const QString kNoticesPath = QStringLiteral("/fulvane_api/obtener_notificaciones.php");

// User 50 is the same one that kChronicler names in codUsuCronista, and team 4 is the value
// expected in the request bodies. Changing either number here means changing those as well.
UserModel guardian() {
    return UserModel::fromJson(
        {{"codUsu", 50}, {"codRol", 4}, {"codEqu", 4}, {"nomEqu", "Fulvane"}});
}

// Some tests derive their variants by replacing exact pieces of these texts, such as
// "marcadorVis":0. If the spacing or a value changes here, the replacement finds nothing and the
// variant equals the original.
const QByteArray kClubMatch =
    R"({"ok":true,"partidos":[{"codPar":9,"codCategoria":7,"nomRivalExt":"Pinos","marcadorLocal":1,"marcadorVis":0}]})";
// The first notice has a category that cannot be read as a number, so its row takes the live
// match's category. The two notices also leave room for a third within the limit of three.
const QByteArray kNotices =
    R"({"ok":true,"notificaciones":[{"titulo":"Gol","codCategoria":"x"},{"titulo":"Reunión"}]})";

// The category is the text "7" and is expected to be read as the number 7.
const QByteArray kChronicler =
    R"({"ok":true,"partido_activos":true,"partido":{"codCategoria":"7","codUsuCronista":50},"soy_cronista":true})";

} // namespace

// The guardian's dashboard: the live-match check and its alert, the club's
// live matches, and the notice rows.
class AcudienteViewStateTest : public ClientTest {
    Q_OBJECT

private slots:
    // Each row: an answer after the chronicler answer above.
    void liveCheck_data() {
        // The expected values describe the state after the second answer. Since the first always
        // makes the user the chronicler in category 7, true, 7 and the chronicler title in a row
        // mean "kept".
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("activo");
        QTest::addColumn<bool>("cronista");
        QTest::addColumn<qint64>("codCategoria");
        QTest::addColumn<QString>("titulo");
        QTest::newRow("still the chronicler")
            << kChronicler << true << true << qint64(7) << "¡ERES EL CRONISTA HOY!";
        // Only the active flag drops. The role, the category and the title stay from the earlier
        // answer.
        QTest::newRow("flag false removes the alert")
            << QByteArray(R"({"ok":true,"partido_activos":false})") << false << true << qint64(7)
            << "¡ERES EL CRONISTA HOY!";
        QTest::newRow("older key partido_activo")
            << QByteArray(R"({"ok":true,"partido_activo":false})") << false << true << qint64(7)
            << "¡ERES EL CRONISTA HOY!";
        // With no match object there is nothing to read the role or category from, so the earlier
        // ones remain in force.
        QTest::newRow("flag without partido keeps the category")
            << QByteArray(R"({"ok":true,"partido_activo":true})") << true << true << qint64(7)
            << "¡ERES EL CRONISTA HOY!";
        // Only a JSON boolean counts as the flag. The text "si" here and the number 0 in the next
        // row are both ignored; reading that 0 as false would remove the alert.
        QTest::newRow("flag not a boolean changes nothing")
            << QByteArray(R"({"ok":true,"partido_activos":"si"})") << true << true << qint64(7)
            << "¡ERES EL CRONISTA HOY!";
        QTest::newRow("flag as number changes nothing")
            << QByteArray(R"({"ok":true,"partido_activos":0})") << true << true << qint64(7)
            << "¡ERES EL CRONISTA HOY!";
        // A match object without "soy_cronista" ends the chronicler role, and the category moves
        // from 7 to 3.
        QTest::newRow("spectator")
            << QByteArray(R"({"ok":true,"partido_activos":true,"partido":{"codCategoria":3}})")
            << true << false << qint64(3) << "TU EQUIPO ESTÁ JUGANDO";
        // The flag is false, but without "ok" the answer is discarded as a whole and the alert
        // stays.
        QTest::newRow("ok missing changes nothing")
            << QByteArray(R"({"partido_activos":false})") << true << true << qint64(7)
            << "¡ERES EL CRONISTA HOY!";
    }
    void liveCheck() {
        QFETCH(QByteArray, answer);
        QFETCH(bool, activo);
        QFETCH(bool, cronista);
        QFETCH(qint64, codCategoria);
        QFETCH(QString, titulo);
        AcudienteViewState state;
        state.setUser(guardian());
        // Sets the common starting point; the two checks after this load make sure it was really
        // reached before the row's answer is applied.
        m_server->answer(kFamilyPath, FakeAnswer::json(200, kChronicler));
        awaitTask(state._verificarPartidoEnVivo());
        QVERIFY(state.partidoActivo());
        QCOMPARE(state.codUsuCronista(), QVariant(qint64(50)));
        m_server->answer(kFamilyPath, FakeAnswer::json(200, answer));
        awaitTask(state._verificarPartidoEnVivo());
        QCOMPARE(state.partidoActivo(), activo);
        QCOMPARE(state.soyCronista(), cronista);
        QCOMPARE(state.codCategoria(), codCategoria);
        QCOMPARE(state.alerta().value("titulo").toString(), titulo);
        // Both sides are decoded first, so key order and spacing do not matter. The key is
        // "codequ" in this request but "codEqu" in the one for the club's matches.
        QCOMPARE(Json::decode(m_server->lastRequest().body),
                 Json::decode(R"({"codequ":4,"codUsu":50})"));
    }

    // The counterpart of the row "flag without partido keeps the category": here no earlier answer
    // exists, so the category is 0 and the role is spectator.
    void aFirstFlagWithoutMatchShowsTheSpectatorWithCategory0() {
        AcudienteViewState state;
        state.setUser(guardian());
        m_server->answer(kFamilyPath,
                         FakeAnswer::json(200, R"({"ok":true,"partido_activo":true})"));
        awaitTask(state._verificarPartidoEnVivo());
        QVERIFY(state.partidoActivo());
        QVERIFY(!state.soyCronista());
        QCOMPARE(state.codCategoria(), 0);
        QCOMPARE(state.alerta().value("boton").toString(), "Ver Transmisión");
    }

    void clubMatchesCountIsAlwaysPlural_data() {
        // The count is put into one fixed sentence, so a single match also reads "1 partidos" and
        // an empty list still gives a text with 0.
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("resumen");
        QTest::newRow("one") << QByteArray(R"({"ok":true,"partidos":[{}]})")
                             << "Hay 1 partidos jugándose ahora";
        QTest::newRow("two") << QByteArray(R"({"ok":true,"partidos":[{},{}]})")
                             << "Hay 2 partidos jugándose ahora";
        QTest::newRow("none") << QByteArray(R"({"ok":true,"partidos":[]})")
                              << "Hay 0 partidos jugándose ahora";
    }
    void clubMatchesCountIsAlwaysPlural() {
        QFETCH(QByteArray, answer);
        QFETCH(QString, resumen);
        AcudienteViewState state;
        state.setUser(guardian());
        m_server->answer(kClubPath, FakeAnswer::json(200, answer));
        awaitTask(state._obtenerPartidosEnVivoClub(false));
        QCOMPARE(state.resumenPartidosClub(), resumen);
        QCOMPARE(Json::decode(m_server->lastRequest().body), Json::decode(R"({"codEqu":4})"));
    }

    void noticeRows_data() {
        // The dashboard's category is passed as 9 for each row, so an expected 9 means that the
        // fallback was used and 0 that the notice had no category.
        QTest::addColumn<QByteArray>("aviso");
        QTest::addColumn<bool>("esPartido");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<qint64>("codCategoria");
        QTest::newRow("gol in capitals")
            << QByteArray(R"({"titulo":"¡GOL de Sub 11!","mensaje":"m"})") << true
            << "¡GOL de Sub 11!"
            << "m" << qint64(0);
        // A missing category does not fall back to the dashboard's 9; it stays 0. The match type
        // alone is enough to make this a match notice, as the title says nothing of one.
        QTest::newRow("tipo partido without category: 0")
            << QByteArray(R"({"titulo":"Inicio","tipo":"partido"})") << true << "Inicio"
            << "Toca para ver los detalles" << qint64(0);
        // Here the category is present but is not a number, and this is the case that takes the 9.
        QTest::newRow("unreadable category: the dashboard's")
            << QByteArray(R"({"titulo":"Penal","codCategoria":"x"})") << true << "Penal"
            << "Toca para ver los detalles" << qint64(9);
        QTest::newRow("category as text")
            << QByteArray(R"({"titulo":"Tarjeta roja","codCategoria":"5"})") << true
            << "Tarjeta roja"
            << "Toca para ver los detalles" << qint64(5);
        // The date wins over the message "m" as subtitle. Without a date the message is used, and
        // without both the fixed hint to tap.
        QTest::newRow("with fecha: date as subtitle")
            << QByteArray(R"({"titulo":"Reunión","mensaje":"m","fecha":"2026-05-01"})") << false
            << "Reunión"
            << "2026-05-01" << qint64(0);
        // The number 5 is not accepted as a title, so the general one is shown.
        QTest::newRow("title not a text")
            << QByteArray(R"({"titulo":5})") << false << "Aviso Importante"
            << "Toca para ver los detalles" << qint64(0);
    }
    void noticeRows() {
        QFETCH(QByteArray, aviso);
        QFETCH(bool, esPartido);
        QFETCH(QString, titulo);
        QFETCH(QString, subtitle);
        QFETCH(qint64, codCategoria);
        const QVariantMap row = AcudienteViewState::avisoRow(Json::decode(aviso).toMap(), 9);
        QCOMPARE(row.value("esPartido").toBool(), esPartido);
        QCOMPARE(row.value("titulo").toString(), titulo);
        QCOMPARE(row.value("subtitle").toString(), subtitle);
        QCOMPARE(row.value("codCategoria").toLongLong(), codCategoria);
        // The icon depends on nothing but whether the row is a match notice.
        QCOMPARE(row.value("icon").toString(), esPartido ? "sports_soccer" : "campaign");
    }

    // The whistle's notice carries its match and leads to its summary; the
    // others of the match lead to the live screen.
    void theWhistlesNoticeLeadsToItsSummary_data() {
        // The final flag and the match code are expected separately, since either can be present
        // without the other.
        QTest::addColumn<QByteArray>("aviso");
        QTest::addColumn<bool>("esFinal");
        QTest::addColumn<qint64>("codPar");
        QTest::newRow("final whistle")
            << QByteArray(R"({"titulo":"🏁 Final del Partido","tipo":"FINALIZADO","codPar":9})")
            << true << qint64(9);
        // This notice carries the same match code as the final whistle, so the code alone must not
        // mark a notice as final.
        QTest::newRow("a goal of the match")
            << QByteArray(R"({"titulo":"⏱️ 3' - ¡GOL!","tipo":"GOL","codPar":9})") << false
            << qint64(9);
        // The notice is still final without its match; the code is then 0, which tells a reader of
        // the row that no match is known.
        QTest::newRow("an older notice without its match")
            << QByteArray(R"({"titulo":"🏁 Final del Partido","tipo":"FINALIZADO"})") << true
            << qint64(0);
    }
    void theWhistlesNoticeLeadsToItsSummary() {
        QFETCH(QByteArray, aviso);
        QFETCH(bool, esFinal);
        QFETCH(qint64, codPar);
        const QVariantMap row = AcudienteViewState::avisoRow(Json::decode(aviso).toMap(), 9);
        QVERIFY(row.value("esPartido").toBool());
        QCOMPARE(row.value("esFinal").toBool(), esFinal);
        QCOMPARE(row.value("codPar").toLongLong(), codPar);
    }

    void onlyTheFirstThreeNotices() {
        AcudienteViewState state;
        state.setUser(guardian());
        // Notices count as loading from construction on, before any request is made, and stop
        // doing so once the first load ends.
        QVERIFY(state.avisosCargando());
        m_server->answer(
            kNoticesPath,
            FakeAnswer::json(
                200,
                R"({"ok":true,"notificaciones":[{"titulo":"a"},{"titulo":"b"},{"titulo":"c"},{"titulo":"d"}]})"));
        awaitTask(state._cargarAvisos(false));
        QVERIFY(!state.avisosCargando());
        // Four notices arrive and the first three are kept in their order, so index 2 is "c" and
        // "d" is dropped.
        QCOMPARE(state.avisos().size(), 3);
        QCOMPARE(state.avisos().at(2).toMap().value("titulo").toString(), "c");
    }

    // Each row: a first load of one kind, then the same load as the timer
    // runs it; how often that part of the dashboard reports a change.
    void pollsReportOnlyChanges_data() {
        // The column "changes" is the number of signals expected from the second load alone: 0
        // when the visible content is the same, 1 when it differs.
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("first");
        QTest::addColumn<QByteArray>("poll");
        QTest::addColumn<int>("changes");
        // The variants are edited copies that differ from the first answer in one detail, so a
        // reported change can only come from that detail.
        QByteArray spectator = kChronicler;
        spectator.replace(R"("soy_cronista":true)", R"("soy_cronista":false)");
        QByteArray goal = kClubMatch;
        goal.replace(R"("marcadorVis":0)", R"("marcadorVis":1)");
        QByteArray moreNotices = kNotices;
        moreNotices.replace(R"({"titulo":"Reunión"})", R"({"titulo":"Reunión"},{"titulo":"Pago"})");
        QTest::newRow("same live check") << kFamilyPath << kChronicler << kChronicler << 0;
        // The two answers use different keys for the flag but mean the same, so the comparison has
        // to be made on the resulting state and not on the raw text.
        QTest::newRow("still no live match")
            << kFamilyPath << QByteArray(R"({"ok":true,"partido_activos":false})")
            << QByteArray(R"({"ok":true,"partido_activo":false})") << 0;
        QTest::newRow("refused check")
            << kFamilyPath << kChronicler << QByteArray(R"({"ok":false})") << 0;
        QTest::newRow("no longer the chronicler") << kFamilyPath << kChronicler << spectator << 1;
        QTest::newRow("the match ended")
            << kFamilyPath << kChronicler << QByteArray(R"({"ok":true,"partido_activos":false})")
            << 1;
        QTest::newRow("same club matches") << kClubPath << kClubMatch << kClubMatch << 0;
        // An answer without "partidos" after an empty list leaves the list empty, and so nothing
        // is reported.
        QTest::newRow("still no club match")
            << kClubPath << QByteArray(R"({"ok":true,"partidos":[]})")
            << QByteArray(R"({"ok":true})") << 0;
        QTest::newRow("a goal in the club") << kClubPath << kClubMatch << goal << 1;
        QTest::newRow("same notices") << kNoticesPath << kNotices << kNotices << 0;
        // The list grows from two to three notices, which still fits the limit of three. A fourth
        // added at the end would not be visible.
        QTest::newRow("a new notice") << kNoticesPath << kNotices << moreNotices << 1;
        QTest::newRow("refused notices poll")
            << kNoticesPath << kNotices << QByteArray(R"({"ok":false,"error":"x"})") << 0;
        QTest::newRow("notices poll not an object")
            << kNoticesPath << kNotices << QByteArray("[]") << 0;
        // An accepted answer with an empty list does clear the notices, unlike the refused polls
        // above it.
        QTest::newRow("every notice gone")
            << kNoticesPath << kNotices << QByteArray(R"({"ok":true,"notificaciones":[]})") << 1;
    }

    // A poll that fails keeps "Avisos Recientes" as they were until the next
    // good answer.
    void aFailedNoticePollKeepsTheNotices() {
        AcudienteViewState state;
        state.setUser(guardian());
        m_server->answer(kNoticesPath, FakeAnswer::json(200, kNotices));
        awaitTask(state._cargarAvisos(false));
        const QVariantList shown = state.avisos();
        QVERIFY(!shown.isEmpty());
        // Two kinds of failure follow: an answer with an error status, then a connection dropped
        // without an answer. Both have to leave the same rows as the first load.
        m_server->answer(kNoticesPath, FakeAnswer::json(503, R"({"error":"caído"})"));
        awaitTask(state._cargarAvisos(true));
        QCOMPARE(state.avisos(), shown);
        m_server->answer(kNoticesPath, FakeAnswer{.drop = true});
        awaitTask(state._cargarAvisos(true));
        QCOMPARE(state.avisos(), shown);
    }
    void pollsReportOnlyChanges() {
        QFETCH(QString, path);
        QFETCH(QByteArray, first);
        QFETCH(QByteArray, poll);
        QFETCH(int, changes);
        AcudienteViewState state;
        state.setUser(guardian());
        // Maps the row's path to its load. The live check takes no silent flag, so its first load
        // and its poll are the same call. The return type is deduced, which requires all three
        // loads to return the same type.
        const auto load = [&state, &path](bool silencioso) {
            if (path == kFamilyPath)
                return state._verificarPartidoEnVivo();
            if (path == kClubPath)
                return state._obtenerPartidosEnVivoClub(silencioso);
            return state._cargarAvisos(silencioso);
        };
        m_server->answer(path, FakeAnswer::json(200, first));
        awaitTask(load(false));
        // The spies are attached after the first load, whose own signals are expected and must not
        // be counted.
        QSignalSpy partido(&state, &AcudienteViewState::partidoChanged);
        QSignalSpy club(&state, &AcudienteViewState::partidosClubChanged);
        QSignalSpy avisos(&state, &AcudienteViewState::avisosChanged);
        m_server->answer(path, FakeAnswer::json(200, poll));
        awaitTask(load(true));
        // The three counts are added up, so a stray signal from a part that was not loaded fails
        // the row as well.
        QCOMPARE(partido.count() + club.count() + avisos.count(), changes);
    }

    // A notice whose category cannot be read opens the live match's
    // category, so a new live category changes its row though the notices
    // stayed the same.
    void aNewLiveCategoryRedrawsTheNotices() {
        AcudienteViewState state;
        state.setUser(guardian());
        m_server->answer(kNoticesPath, FakeAnswer::json(200, kNotices));
        m_server->answer(kFamilyPath, FakeAnswer::json(200, kChronicler));
        // The notices are loaded before the live category is known. The 7 expected below therefore
        // shows that the rows are worked out again when the live check brings a category.
        awaitTask(state._cargarAvisos(false));
        awaitTask(state._verificarPartidoEnVivo());
        QCOMPARE(state.avisos().at(0).toMap().value("codCategoria").toLongLong(), 7);
        QSignalSpy avisos(&state, &AcudienteViewState::avisosChanged);
        QByteArray otherCategory = kChronicler;
        // Only the category differs, from 7 to 3, so the single signal expected from the notices
        // is due to it alone.
        otherCategory.replace(R"("codCategoria":"7")", R"("codCategoria":"3")");
        m_server->answer(kFamilyPath, FakeAnswer::json(200, otherCategory));
        awaitTask(state._verificarPartidoEnVivo());
        QCOMPARE(avisos.count(), 1);
        QCOMPARE(state.avisos().at(0).toMap().value("codCategoria").toLongLong(), 3);
        // Polling the same notices under the same category adds no signal, so the count stays at
        // 1.
        awaitTask(state._cargarAvisos(true));
        QCOMPARE(avisos.count(), 1);
    }

    void timerEvery8Seconds() {
        AcudienteViewState state;
        state.setUser(guardian());
        // The interval is read before the start and the test never waits for a tick, so it stays
        // fast and needs no server answer.
        QCOMPARE(state.intervalMs(), 8000);
        state.start();
        QVERIFY(state.running());
    }
};

// These tests show no window, so an application without GUI support is enough and they can run
// without a display.
QTEST_GUILESS_MAIN(AcudienteViewStateTest)
#include "tst_acudiente_view_state.moc"
