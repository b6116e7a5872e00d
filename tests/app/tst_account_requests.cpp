/*
 * Turns server answers into the visible state of the registration request list and the account
 * deletion form, and checks that state. Each network test sets the answer for a path on the server
 * that ClientTest provides, runs one view state task through awaitTask, then reads the state, the
 * spied signals and the last request received. The answer has to be set before the task starts,
 * and a later answer for the same path takes the place of the earlier one. The last test goes
 * through the real page in a window, so it polls with the QTRY macros for results that follow a
 * click.
 */
#include "await_task.h"
#include "client_test.h"
#include "screens/accounts/solicitar_eliminacion_view.h"
#include "screens/accounts/solicitudes_view.h"
#include "services/api_service.h"
#include "utils/json_codec.h"
#include "stack_window.h"
#include "startup/startup.h"
#include "visual_tree.h"

#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

namespace {

const QString kListPath = QStringLiteral("/fulvane_api/obtener_solicitudes.php");
// Serves both to set an answer and to pick the processing requests out of everything the server
// received, so it has to equal the request's path exactly.
const QString kProcessPath = QStringLiteral("/fulvane_api/procesar_solicitud.php");
const QString kDeletionPath = QStringLiteral("/fulvane_api/api_solicitar_eliminacion.php");

// Lets a test check form fields by name, whatever their order in the body. QUrlQuery does not turn
// a plus sign back into a space, so deletion() compares the raw body instead.
QUrlQuery formOf(const ReceivedRequest& request) {
    return QUrlQuery(QString::fromUtf8(request.body));
}

// JSON that is not an object ends up as an empty map, because QVariant::toMap gives one for other
// types.
QVariantMap request(const QByteArray& json) {
    return Json::decode(json).toMap();
}

// Codes are compared in text form, so a number 4 and a text "7" fit in one expected list. Order
// and duplicates are kept, which makes the comparison strict about both.
QStringList codesOf(const QVariantList& list) {
    QStringList codes;
    for (const QVariant& row : list)
        codes << Json::textForm(row.toMap().value(QStringLiteral("codUsu")));
    return codes;
}

} // namespace

// The registration requests ("Solicitudes Pendientes") and the account
// deletion request ("Eliminar Cuenta") against a real HTTPS server.
class AccountRequestsTest : public ClientTest {
    Q_OBJECT

private slots:
    // What a card shows of a request map.
    void cardTexts_data() {
        // The columns after the map are the expected results. For the photo only its presence is
        // expected, so a missing fotUsu and an empty one both count as false.
        QTest::addColumn<QByteArray>("map");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("documento");
        QTest::addColumn<QString>("etiqueta");
        QTest::addColumn<bool>("hasPhoto");
        QTest::newRow("player by number")
            << QByteArray(R"({"nomUsu":"Ana","docUsu":123,"codRol":2,"fotUsu":"a.png"})") << "Ana"
            << "Doc: 123"
            << "Jugador" << true;
        QTest::newRow("player by text")
            << QByteArray(R"({"nomUsu":"Ana","docUsu":"9","codRol":"2"})") << "Ana"
            << "Doc: 9"
            << "Jugador" << false;
        QTest::newRow("3 is a guardian")
            << QByteArray(R"({"nomUsu":"Luis","docUsu":5,"codRol":"3"})") << "Luis"
            << "Doc: 5"
            << "Acudiente" << false;
        // A missing document is shown as the word "null" after the prefix, while a missing name
        // gets its own fallback text.
        QTest::newRow("no document, no name")
            << QByteArray(R"({"codRol":4,"fotUsu":""})") << "Sin nombre"
            << "Doc: null"
            << "Acudiente" << false;
        // The number 5 is not converted into a name, unlike docUsu, where the number 123 becomes
        // "Doc: 123".
        QTest::newRow("name not a text") << QByteArray(R"({"nomUsu":5,"codRol":4})") << "Sin nombre"
                                         << "Doc: null"
                                         << "Acudiente" << false;
    }
    void cardTexts() {
        QFETCH(QByteArray, map);
        const QVariantMap row = request(map);
        QTEST(SolicitudesViewState::nombre(row), "nombre");
        QTEST(SolicitudesViewState::documento(row), "documento");
        QTEST(SolicitudesViewState::etiquetaRol(row), "etiqueta");
        QFETCH(bool, hasPhoto);
        QCOMPARE(!SolicitudesViewState::fotoUrl(row).isEmpty(), hasPhoto);
    }

    // Loading: only status 200 with a boolean "ok" true replaces the list.
    void loading_data() {
        // The expected codes are those after a second load. The first load leaves "1", so "1"
        // means the list was kept, and "4", "7" means it was replaced.
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("codes");
        QTest::newRow("two requests")
            << 200 << QByteArray(R"({"ok":true,"solicitudes":[{"codUsu":4},{"codUsu":"7"}]})")
            << QStringList{"4", "7"};
        // The refused answers in JSON form that carry a request use code 9, so accepting one by
        // mistake would show up as "9" in place of "1".
        QTest::newRow("ok false keeps the list")
            << 200 << QByteArray(R"({"ok":false,"solicitudes":[{"codUsu":9}]})")
            << QStringList{"1"};
        QTest::newRow("ok as text keeps the list")
            << 200 << QByteArray(R"({"ok":"true","solicitudes":[{"codUsu":9}]})")
            << QStringList{"1"};
        QTest::newRow("403 keeps the list")
            << 403 << QByteArray(R"({"ok":false,"error":"No"})") << QStringList{"1"};
        QTest::newRow("not JSON keeps the list") << 200 << QByteArray("<html>") << QStringList{"1"};
    }
    void loading() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        SolicitudesViewState view;
        // Both values are set before loading because they go out as the form fields checked at the
        // end.
        view.setRolSolicitante(3);
        view.setCodEqu(QStringLiteral("12"));
        m_server->answer(kListPath,
                         FakeAnswer::json(200, R"({"ok":true,"solicitudes":[{"codUsu":1}]})"));
        awaitTask(view._cargarSolicitudes());
        m_server->answer(kListPath, FakeAnswer::json(status, body));
        // The first load must have lowered the flag already; otherwise the check after the second
        // load could not tell which of them left it raised.
        QVERIFY(view.loading() == false);
        awaitTask(view._cargarSolicitudes());
        QTEST(codesOf(view.solicitudes()), "codes");
        QVERIFY(!view.loading());
        const QUrlQuery form = formOf(m_server->lastRequest());
        QCOMPARE(form.queryItemValue(QStringLiteral("rol_solicitante")), "3");
        QCOMPARE(form.queryItemValue(QStringLiteral("codEqu")), "12");
    }

    // Processing removes every request with the code on success only, and
    // always closes the progress indicator.
    void processing_data() {
        // The column "left" is the list after processing code 5 in a list of 5, 8 and "5". An
        // empty snack stands for no message at all.
        QTest::addColumn<QString>("accion");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<QString>("snack");
        // Both entries with code 5 go, the number as well as the text, and only 8 stays.
        QTest::newRow("approve") << "aprobar" << 200 << QByteArray(R"({"ok":true})")
                                 << QStringList{"8"} << "✅ Usuario aprobado";
        QTest::newRow("reject") << "rechazar" << 200 << QByteArray(R"({"ok":true})")
                                << QStringList{"8"} << "❌ Solicitud rechazada";
        // On failure nothing is removed or reordered, and both entries with code 5 are still
        // there.
        QTest::newRow("refused") << "aprobar" << 404 << QByteArray(R"({"ok":false})")
                                 << QStringList{"5", "8", "5"} << "";
        QTest::newRow("ok false") << "aprobar" << 200 << QByteArray(R"({"ok":false})")
                                  << QStringList{"5", "8", "5"} << "";
        QTest::newRow("not JSON") << "rechazar" << 200 << QByteArray("oops")
                                  << QStringList{"5", "8", "5"} << "";
    }
    void processing() {
        QFETCH(QString, accion);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        SolicitudesViewState view;
        // The same code comes once as a number and once as a text, so the removal has to compare
        // text forms and must go on past the first match.
        m_server->answer(
            kListPath,
            FakeAnswer::json(
                200, R"({"ok":true,"solicitudes":[{"codUsu":5},{"codUsu":8},{"codUsu":"5"}]})"));
        awaitTask(view._cargarSolicitudes());
        m_server->answer(kProcessPath, FakeAnswer::json(status, body));
        // The spies are made after the list has loaded, so they count only what the processing
        // itself emits.
        QSignalSpy snacks(&view, &SolicitudesViewState::snackBar);
        QSignalSpy progress(&view, &SolicitudesViewState::procesandoChanged);
        awaitTask(view._procesarSolicitud(QStringLiteral("5"), accion));
        QTEST(codesOf(view.solicitudes()), "left");
        QCOMPARE(progress.count(), 2); // shown, then closed exactly once
        QVERIFY(!view.procesando());
        QFETCH(QString, snack);
        QCOMPARE(snacks.isEmpty() ? QString() : snacks.first().at(0).toString(), snack);
        const QUrlQuery form = formOf(m_server->lastRequest());
        QCOMPARE(form.queryItemValue(QStringLiteral("codUsu")), "5");
        QCOMPARE(form.queryItemValue(QStringLiteral("accion")), accion);
    }

    // The deletion request: the four texts, and the answers' outcomes.
    void deletion_data() {
        // The duration is the third argument of the snackBar signal: 0 when the server's own
        // answer is reported, 4000 when the answer counts as a connection error.
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("sent");
        QTest::addColumn<QString>("snack");
        QTest::addColumn<int>("duration");
        QTest::newRow("ok with message")
            << 200 << QByteArray(R"({"ok":true,"mensaje":"Listo"})") << true << "✅ Listo" << 0;
        // Success does not depend on the message. A missing "mensaje" is printed as "null" after
        // the check mark.
        QTest::newRow("ok without message")
            << 200 << QByteArray(R"({"ok":true})") << true << "✅ null" << 0;
        QTest::newRow("ok false") << 200 << QByteArray(R"({"ok":false,"mensaje":"Ya existe"})")
                                  << false << "❌ Ya existe" << 0;
        // The status is judged before the body: "ok" is true here, yet the form is not marked as
        // sent and the connection text is shown.
        QTest::newRow("status 500") << 500 << QByteArray(R"({"ok":true})") << false
                                    << "❌ Error de conexión. Verifica tu internet." << 4000;
        QTest::newRow("not JSON") << 200 << QByteArray("<html>") << false
                                  << "❌ Error de conexión. Verifica tu internet." << 4000;
    }
    void deletion() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        m_server->answer(kDeletionPath, FakeAnswer::json(status, body));
        // The token has to be stored before the request goes out, since it is expected back in the
        // authorization header as "Bearer tok-1".
        m_fakes.secureStore->values.insert("jwt_token", QStringLiteral("tok-1"));
        SolicitarEliminacionViewState view;
        // The texts are given in the order codUsu, cuenta, documento, equipo, the same order in
        // which the body is expected to list them.
        view.setDatos(QStringLiteral("12"), QStringLiteral("a@b.co"), QStringLiteral("1001"),
                      QStringLiteral("Sin equipo"));
        QSignalSpy snacks(&view, &SolicitarEliminacionViewState::snackBar);
        awaitTask(view._enviarSolicitud());
        QTEST(view.enviado(), "sent");
        QVERIFY(!view.enviando());
        QCOMPARE(snacks.count(), 1);
        QTEST(snacks.first().at(0).toString(), "snack");
        QTEST(snacks.first().at(2).toInt(), "duration");
        const auto sentRequest = m_server->lastRequest();
        QCOMPARE(sentRequest.header("authorization"), "Bearer tok-1");
        // Comparing the raw body fixes the field order and the encoding too: "@" is sent as %40
        // and the space in "Sin equipo" as a plus sign.
        QCOMPARE(sentRequest.body, "codUsu=12&cuenta=a%40b.co&documento=1001&equipo=Sin+equipo");
        // The session and the stored credentials are untouched.
        QCOMPARE(m_fakes.secureStore->values.value("jwt_token"), "tok-1");
    }

    // "Solicitudes" tapped on a coach's home, the list scrolled down: an
    // approval leaves the list where it was, and a rejection (which discards
    // the sign-up for good) waits for the coach's confirmation.
    void theListKeepsItsPlaceAndARejectionIsConfirmed() {
        Startup::prepareToolkit();
        // The thirty codes run from 100 to 129 without duplicates, so each processed request
        // removes exactly one row: 30, then 29, then 28.
        QVariantList rows;
        for (int i = 0; i < 30; ++i)
            rows.append(QVariantMap{{"codUsu", 100 + i},
                                    {"nomUsu", QString("Persona %1").arg(i)},
                                    {"docUsu", 9000 + i},
                                    {"codRol", 2}});
        m_server->answer(kListPath, FakeAnswer::json(200, Json::encode(QVariantMap{
                                                              {"ok", true}, {"solicitudes", rows}})));
        m_server->answer(kProcessPath, FakeAnswer::json(200, R"({"ok":true})"));
        StackWindow app;
        const UserModel coach =
            UserModel::fromJson({{"codUsu", 3}, {"codRol", 3}, {"codEqu", 12}, {"nomUsu", "Leo"}});
        QQuickItem* page = app.openFromHome("FormadorView", coach, "Solicitudes");
        QVERIFY2(page, qPrintable(app.error()));
        QQuickItem* list = itemNamed(page, "solicitudesList");
        QTRY_COMPARE(list->property("count").toInt(), 30);
        list->setProperty("contentY", 1500);
        QTRY_VERIFY(list->property("contentY").toReal() == 1500);
        // This position is the reference for both later comparisons, so it is read only once the
        // list has settled at 1500.
        const qreal scrolled = list->property("contentY").toReal();

        // A card wholly in view, and its code.
        auto cardInView = [&]() -> QQuickItem* {
            // Cards are recognised by having a rechazar() signal; indexOfSignal gives -1 for every
            // item without one.
            for (QQuickItem* card : findItems(list, [](QQuickItem* item) {
                     return item->metaObject()->indexOfSignal("rechazar()") >= 0;
                 })) {
                // The box is measured in the list's own viewport, where 0 is its visible top edge.
                // A card starting at -20 is partly scrolled away and is skipped, as a click on its
                // buttons could miss.
                const QRectF box = card->mapRectToItem(list, QRectF(0, 0, card->width(), card->height()));
                if (card->isVisible() && box.top() >= 0 && box.bottom() <= list->height())
                    return card;
            }
            return nullptr;
        };
        auto codeOf = [](QQuickItem* card) {
            // The card's map may hold the code as a script value, so it is converted first and
            // then brought to the text form the server receives.
            return Json::textForm(Json::fromScript(card->property("solicitud").toMap().value("codUsu")));
        };
        // Collects the forms anew on every call, in order of arrival, so index 0 is the approval
        // and index 1 the confirmed rejection. Requests for the list are left out.
        auto processed = [&] {
            QList<QUrlQuery> forms;
            for (const ReceivedRequest& request : m_server->requests())
                if (request.path == kProcessPath)
                    forms.append(formOf(request));
            return forms;
        };

        QQuickItem* card = cardInView();
        QVERIFY(card);
        // The code is read before the click, because the card may be gone once its row has been
        // removed.
        const QString approved = codeOf(card);
        app.click(itemNamed(card, "aprobar"));
        QTRY_COMPARE(list->property("count").toInt(), 29);
        QCOMPARE(processed().size(), 1);
        QCOMPARE(processed().at(0).queryItemValue("codUsu"), approved);
        QObject* progress = page->findChild<QObject*>("procesando");
        QTRY_VERIFY(!progress->property("visible").toBool());
        QCOMPARE(list->property("contentY").toReal(), scrolled);

        // The approved row has left the list, so a card in view has to be looked up again instead
        // of using the old pointer.
        card = cardInView();
        QVERIFY(card);
        const QString rejected = codeOf(card);
        QObject* dialog = page->findChild<QObject*>("confirmarRechazo");
        QVERIFY(dialog);
        // This click may only open the dialog. After the cancel there must still be one processing
        // request and 29 rows.
        app.click(itemNamed(card, "rechazar"));
        QTRY_VERIFY(dialog->property("opened").toBool());
        // An open popup is drawn in the window's overlay and not inside the page, so its buttons
        // are searched from the window's root item.
        QQuickItem* overlay = app.window().contentItem();
        app.click(itemNamed(overlay, "confirmDialogCancel"));
        // Waits for the dialog to be invisible, not merely closing, so that the next click reaches
        // the card beneath it.
        QTRY_VERIFY(!dialog->property("visible").toBool());
        QCOMPARE(processed().size(), 1);
        QCOMPARE(list->property("count").toInt(), 29);

        app.click(itemNamed(card, "rechazar"));
        QTRY_VERIFY(dialog->property("opened").toBool());
        app.click(itemNamed(overlay, "confirmDialogConfirm"));
        QTRY_COMPARE(list->property("count").toInt(), 28);
        QCOMPARE(processed().size(), 2);
        QCOMPARE(processed().at(1).queryItemValue("codUsu"), rejected);
        QCOMPARE(processed().at(1).queryItemValue("accion"), "rechazar");
        // Leaves time for a late layout pass after the removal; a comparison made at once could
        // pass before the list jumps.
        QTest::qWait(50);
        QCOMPARE(list->property("contentY").toReal(), scrolled);
    }
};

// The application needs GUI support because one test opens a window. The moc file is included
// below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(AccountRequestsTest)
#include "tst_account_requests.moc"
