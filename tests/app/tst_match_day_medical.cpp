/*
 * Runs the real QML screens in a window against a fake server and checks both what they draw and
 * which requests they send. Before a test, init() stores the session and a default answer per
 * endpoint, then builds the window; a test replaces an answer before opening its screen, because
 * the screen then loads by itself. Request counts matter as much as visible items here, since
 * asking for a player's file is itself a recorded act. Results arrive asynchronously, so positive
 * checks poll with QTRY macros, while checks that nothing happened wait a fixed time first.
 */
#include "client_test.h"
#include "models/user_model.h"
#include "platform/fakes/fake_link_launcher.h"
#include "stack_window.h"
#include "startup/startup.h"
#include "utils/session.h"
#include "visual_tree.h"

#include <QDir>
#include <QFile>
#include <QQuickItem>
#include <QStandardPaths>
#include <QTest>
#include <QUrlQuery>
#include <QtQml/qqmlextensionplugin.h>

// A statically linked QML module is registered by this import; without it the linker may leave the
// plugin out and the screens cannot be found by name.
Q_IMPORT_QML_PLUGIN(FulvanePlugin)

namespace {

const QString kCalledPath = QStringLiteral("/fulvane_api/obtener_convocados.php");
const QString kGuardiansPath = QStringLiteral("/fulvane_api/obtener_acudientes.php");
const QString kLivePath = QStringLiteral("/fulvane_api/get_partido_envivo.php");
const QString kMarksPath = QStringLiteral("/fulvane_api/fichas_medicas_categoria.php");
const QString kFilePath = QStringLiteral("/fulvane_api/ficha_medica.php");

// The ids mix strings and numbers on purpose of coverage: "21" is text while 22 and 23 are
// numbers. The marks answer in init() mixes them the other way round (21 and "23"), so a mark
// appears on both rows only if ids are matched by value and not by JSON type.
const QByteArray kCalledUp = R"({"ok":true,"data":[
 {"codUsu":"21","nomUsu":"Dani Rojas","nomPos":"Defensa"},
 {"codUsu":22,"nomUsu":"Eva Luna"},
 {"codUsu":23,"nomUsu":"Fabio Paz"}]})";

// Empty medicamentos and notas produce no row in the sheet. That leaves alergias, condiciones,
// tipo_sangre and eps, the four rows counted in the tap test; the contact is shown apart from
// them.
const QByteArray kDanisFile = R"({"ok":true,"ficha":{"alergias":"Penicilina",
 "condiciones":"Asma leve","medicamentos":"","tipo_sangre":"O+","eps":"Sanitas",
 "contacto_nombre":"Marta Rojas","contacto_telefono":"+57 300 123 4567",
 "contacto_parentesco":"Madre","notas":""},"actualizada":"2025-03-01 10:00:00"})";

// codUsuCronista is 50, the same id as the session and the user passed to the live screen. Keep
// the three equal when changing one.
const QByteArray kLiveMatch = R"({"ok":true,"partido":{"codPar":9,"codUsuCronista":50,
 "estado_juego":"EN_VIVO","hora_inicio_real":"2025-05-01 10:00:00","marcadorLocal":0,
 "marcadorVis":0,"nomRivalExt":"Halcones","eventos":[]}})";

// The role is the part the tests vary; the team is fixed at 4.
UserModel withRole(qint64 codUsu, qint64 codRol) {
    return UserModel::fromJson(
        {{"codUsu", codUsu}, {"codRol", codRol}, {"codEqu", 4}, {"nomEqu", "Fulvane"}});
}

} // namespace

// The match-day medical mark: the staff see who has something in the
// medical file on the pre-match rows and on the live pitch, open the file
// with a tap (the server records the read) and call the emergency contact;
// an injury recorded on the live screen opens the injured player's file.
class MatchDayMedicalTest : public ClientTest {
    Q_OBJECT

    std::unique_ptr<StackWindow> m_app;

    QQuickItem* open(const QString& screen, const QVariantMap& args) {
        return m_app->openScreen(screen, args);
    }

    // The rows' marks, by the name on the row.
    static QStringList markedRows(QQuickItem* page) {
        QStringList names;
        for (QQuickItem* mark : itemsNamed(page, "medicalMark")) {
            // Marks can exist in the tree while hidden, so finding one is not enough to count its
            // row as marked.
            if (!mark->isVisible())
                continue;
            QQuickItem* row = mark->parentItem();
            // The name is recognised as the first text in the row containing a space: "Dani Rojas"
            // qualifies, "Defensa" does not. A fixture player with a one-word name would be
            // missed, and a two-word position could be taken for the name.
            const auto labels = findItems(row, [](QQuickItem* item) {
                return item->property("text").toString().contains(QLatin1Char(' '));
            });
            if (!labels.isEmpty())
                names << labels.first()->property("text").toString();
        }
        return names;
    }

private slots:
    void initTestCase() {
        // Set before the base class and the toolkit start, so that settings and data they write go
        // to Qt's test locations and not to the user's own.
        QStandardPaths::setTestModeEnabled(true);
        ClientTest::initTestCase();
        Startup::prepareToolkit();
    }
    void init() {
        ClientTest::init();
        Session::setToken(QStringLiteral("token-del-formador"));
        Session::setCodUsu(50);
        m_server->answer(kCalledPath, FakeAnswer::json(200, kCalledUp));
        m_server->answer(kGuardiansPath, FakeAnswer::json(200, R"({"ok":true,"acudientes":[]})"));
        // By default there is no live match; the live tests replace this answer with kLiveMatch.
        m_server->answer(kLivePath, FakeAnswer::json(200, R"({"ok":false,"error":"Sin partido"})"));
        m_server->answer(kMarksPath, FakeAnswer::json(200, R"({"ok":true,"jugadores":[21,"23"]})"));
        m_server->answer(kFilePath, FakeAnswer::json(200, kDanisFile));
        // Created after the answers are in place, so whatever the window requests on loading finds
        // them. A failed check below makes Qt Test skip the test function.
        m_app = std::make_unique<StackWindow>();
        QVERIFY2(m_app->error().isEmpty(), qPrintable(m_app->error()));
        QVERIFY(QTest::qWaitForWindowExposed(&m_app->window()));
    }
    void cleanup() { m_app.reset(); }

    // The staff see the marks and open a file; anyone else asks for none.
    void thePreMatchMarksWhoHasSomethingToKnow_data() {
        QTest::addColumn<qint64>("codRol");
        QTest::addColumn<QStringList>("marked");
        QTest::newRow("coach") << qint64(3) << QStringList{"Dani Rojas", "Fabio Paz"};
        QTest::newRow("manager") << qint64(1) << QStringList{"Dani Rojas", "Fabio Paz"};
        QTest::newRow("a guardian recording") << qint64(4) << QStringList{};
    }
    void thePreMatchMarksWhoHasSomethingToKnow() {
        QFETCH(qint64, codRol);
        QFETCH(QStringList, marked);
        QQuickItem* page = open("PreviaPartidoScreen", {{"user", QVariant::fromValue(withRole(50, codRol))},
                                                        {"codCategoria", 3},
                                                        {"codPar", 9}});
        // Three presence marks mean the three called-up players are drawn, so the checks below do
        // not run on a page that is still empty.
        QTRY_COMPARE(itemsNamed(page, "presenceMark").size(), 3);
        if (marked.isEmpty()) {
            // There is no event to wait for when a request must not happen, so the page gets 100
            // ms in which a wrong one would show up.
            QTest::qWait(100);
            QVERIFY(m_server->requestsFor(kMarksPath).isEmpty());
        } else {
            QTRY_COMPARE(m_server->requestsFor(kMarksPath).size(), 1);
            QCOMPARE(m_server->requestsFor(kMarksPath).first().queryItems().queryItemValue("codCat"), "3");
        }
        // Polled because the marks come in a separate answer from the rows. Ids 21 and 23 give
        // Dani and Fabio; Eva, 22, stays unmarked.
        QTRY_COMPARE(markedRows(page), marked);
        // Drawing marks must not read a file, or the server would record reads nobody made.
        QVERIFY(m_server->requestsFor(kFilePath).isEmpty());
    }

    // A tap on the mark opens the file (one read) with the call button,
    // which dials the contact's number through the link launcher.
    void aTapShowsTheFileAndCallsTheEmergencyContact() {
        QQuickItem* page = open("PreviaPartidoScreen", {{"user", QVariant::fromValue(withRole(50, 3))},
                                                        {"codCategoria", 3},
                                                        {"codPar", 9}});
        // Waiting for both marks ensures that the loop below finds a visible one to tap.
        QTRY_COMPARE(markedRows(page).size(), 2);
        QQuickItem* mark = nullptr;
        for (QQuickItem* candidate : itemsNamed(page, "medicalMark"))
            if (candidate->isVisible() && !mark)
                mark = candidate;
        m_app->click(mark);
        QObject* sheet = page->findChild<QObject*>("fichaCuidadoSheet");
        QVERIFY(sheet);
        QTRY_VERIFY(sheet->property("opened").toBool());
        QTRY_COMPARE(m_server->requestsFor(kFilePath).size(), 1);
        QCOMPARE(m_server->requestsFor(kFilePath).first().queryItems().queryItemValue("codUsu"), "21");
        // The sheet's contents are searched from the window's content item, not from the page, as
        // an open popup is drawn in the window's overlay.
        QQuickItem* overlay = m_app->window().contentItem();
        QTRY_COMPARE(itemsNamed(overlay, "fichaCuidadoFila").size(), 4);
        QCOMPARE(itemNamed(overlay, "fichaCuidadoNombre")->property("text").toString(), "Dani Rojas");
        QCOMPARE(itemNamed(overlay, "fichaCuidadoContacto")->property("text").toString(),
                 "Marta Rojas (Madre) · +57 300 123 4567");
        QQuickItem* call = itemNamed(overlay, "llamarEmergencia");
        QVERIFY(call && call->isVisible());
        m_app->click(call);
        QTRY_COMPARE(m_fakes.links->launched.size(), 1);
        // The spaces of "+57 300 123 4567" are dropped for the tel: link, while the label above
        // keeps them.
        QCOMPARE(m_fakes.links->launched.first(), QUrl("tel:+573001234567"));
        QTRY_COMPARE(m_app->shownSnack(), "Llamando a Marta Rojas... 📞");
    }

    // The server's refusal of a file shows its reason in the sheet.
    void aRefusedFileShowsTheReason() {
        // Replaces the good answer from init(), and must come before the sheet asks for the file.
        m_server->answer(kFilePath, FakeAnswer::json(403, R"({"ok":false,"error":"No puedes ver esta ficha."})"));
        QQuickItem* page = open("PreviaPartidoScreen", {{"user", QVariant::fromValue(withRole(50, 3))},
                                                        {"codCategoria", 3},
                                                        {"codPar", 9}});
        QTRY_COMPARE(markedRows(page).size(), 2);
        QObject* sheet = page->findChild<QObject*>("fichaCuidadoSheet");
        // Opens the sheet directly, without a tap. Untyped QML parameters are exposed as QVariant,
        // and invokeMethod matches on argument types, so a plain int here would not find the
        // function.
        QMetaObject::invokeMethod(sheet, "mostrar", Q_ARG(QVariant, 21), Q_ARG(QVariant, "Dani Rojas"));
        QQuickItem* overlay = m_app->window().contentItem();
        QTRY_VERIFY(itemNamed(overlay, "fichaCuidadoError")->isVisible());
        QCOMPARE(itemNamed(overlay, "fichaCuidadoError")->property("text").toString(),
                 "No puedes ver esta ficha.");
        // With no file there is no contact to dial, so the button must stay hidden.
        QVERIFY(!itemNamed(overlay, "llamarEmergencia")->isVisible());
    }

    // On the live pitch the marked players carry the mark, and recording an
    // injury opens the injured player's file at once.
    void theLivePitchMarksAndAnInjuryOpensTheFile() {
        m_server->answer(kLivePath, FakeAnswer::json(200, kLiveMatch));
        FakeAnswer down;
        // The event endpoint gets no success reply, so the sheet's opening cannot depend on the
        // event having been accepted.
        down.drop = true;
        m_server->answer(QStringLiteral("/fulvane_api/registrar_evento_vivo.php"), down);
        const QString outbox = QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation))
                                   .filePath(QStringLiteral("medical-outbox.sqlite"));
        // The temp file outlives the process, and a failed check returns before the removal at the
        // end, so a leftover queue from an earlier run is cleared first.
        QFile::remove(outbox);
        const QVariantList squad{QVariantMap{{"codUsu", 21}, {"nomUsu", "Dani Rojas"}},
                                 QVariantMap{{"codUsu", 22}, {"nomUsu", "Eva Luna"}}};
        QQuickItem* live = open("JuegoEnVivoScreen", {{"user", QVariant::fromValue(withRole(50, 3))},
                                                      {"codCategoria", 3},
                                                      {"jugadores", squad},
                                                      {"outboxPath", outbox}});
        QTRY_VERIFY(itemNamed(live, "eventButton")->isVisible());
        QTRY_COMPARE(m_server->requestsFor(kMarksPath).size(), 1);
        QStringList markedOnPitch;
        QTRY_VERIFY(!itemsNamed(live, "pitchMedicalMark").isEmpty());
        // The server marks 21 and 23, but the squad holds 21 and 22, so one mark is expected. The
        // name sits two levels above the mark, and the pitch shows just "Dani" for "Dani Rojas".
        for (QQuickItem* mark : itemsNamed(live, "pitchMedicalMark"))
            if (mark->isVisible())
                markedOnPitch << itemNamed(mark->parentItem()->parentItem(), "pitchName")
                                     ->property("text")
                                     .toString();
        QCOMPARE(markedOnPitch, QStringList{"Dani"});

        QObject* eventSheet = live->findChild<QObject*>("eventSheet");
        QMetaObject::invokeMethod(eventSheet, "openFresh");
        QTRY_VERIFY(eventSheet->property("opened").toBool());
        // The injury carries two different ids, 21 and 22. The request check below expects 21, so
        // opening the other player's file would fail.
        QMetaObject::invokeMethod(eventSheet, "publish", Q_ARG(QString, "LESION"), Q_ARG(int, 21),
                                  Q_ARG(int, 21), Q_ARG(int, 22), Q_ARG(QString, "GOL"));
        QObject* sheet = live->findChild<QObject*>("fichaCuidadoSheet");
        QTRY_VERIFY(sheet->property("opened").toBool());
        QTRY_COMPARE(m_server->requestsFor(kFilePath).size(), 1);
        QCOMPARE(m_server->requestsFor(kFilePath).first().queryItems().queryItemValue("codUsu"), "21");
        QTRY_VERIFY(itemNamed(m_app->window().contentItem(), "llamarEmergencia")->isVisible());
        QFile::remove(outbox);
    }

    // Any other event opens no file.
    void aGoalOpensNoFile() {
        m_server->answer(kLivePath, FakeAnswer::json(200, kLiveMatch));
        FakeAnswer down;
        down.drop = true;
        m_server->answer(QStringLiteral("/fulvane_api/registrar_evento_vivo.php"), down);
        // A separate file name keeps this queue apart from the injury test's.
        const QString outbox = QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation))
                                   .filePath(QStringLiteral("medical-goal-outbox.sqlite"));
        QFile::remove(outbox);
        QQuickItem* live = open("JuegoEnVivoScreen",
                                {{"user", QVariant::fromValue(withRole(50, 3))},
                                 {"codCategoria", 3},
                                 {"jugadores", QVariantList{QVariantMap{{"codUsu", 21}, {"nomUsu", "Dani Rojas"}}}},
                                 {"outboxPath", outbox}});
        QTRY_VERIFY(itemNamed(live, "eventButton")->isVisible());
        QObject* eventSheet = live->findChild<QObject*>("eventSheet");
        QMetaObject::invokeMethod(eventSheet, "openFresh");
        QMetaObject::invokeMethod(eventSheet, "publish", Q_ARG(QString, "GOL"), Q_ARG(int, 21),
                                  Q_ARG(int, 21), Q_ARG(int, 21), Q_ARG(QString, "GOL"));
        // Gives a wrongly opened sheet or a stray request 150 ms to appear before both are ruled
        // out.
        QTest::qWait(150);
        QVERIFY(!live->findChild<QObject*>("fichaCuidadoSheet")->property("opened").toBool());
        QVERIFY(m_server->requestsFor(kFilePath).isEmpty());
        QFile::remove(outbox);
    }
};

// Supplies main() and runs the private slots as tests. The .moc include must follow the class,
// because a Q_OBJECT class defined in a .cpp file needs its generated code compiled in the same
// unit.
QTEST_MAIN(MatchDayMedicalTest)
#include "tst_match_day_medical.moc"
