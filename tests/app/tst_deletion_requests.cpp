/*
 * Exercises the deletion request list twice over: first through the view's state object alone,
 * then through the QML dashboard that opens it. A test scripts the fake server by path, runs a
 * task or taps an item, and compares what the view shows with the requests the server recorded.
 * The scripted lists hold different ids, so the ids on show tell which answer they came from. A
 * new answer for a path takes over from the earlier one, so it has to be set after the load that
 * needs the old one and before the load that needs the new one.
 */
#include "await_task.h"
#include "client_test.h"
#include "models/user_model.h"
#include "screens/accounts/solicitudes_eliminacion_view.h"
#include "services/api_service.h"
#include "stack_window.h"
#include "startup/qml_module_files.h"
#include "startup/startup.h"
#include "utils/json_codec.h"

#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

// Names the module's plugin class so that a static build links and registers it. A static plugin
// that nothing refers to can be dropped by the linker, and the dashboard test would then have no
// QML module to load.
Q_IMPORT_QML_PLUGIN(FulvanePlugin)

namespace {

const QString kListPath = QStringLiteral("/fulvane_api/obtener_solicitudes_eliminacion.php");
const QString kDecidePath = QStringLiteral("/fulvane_api/procesar_eliminacion.php");
// The dashboard fetches this too as it opens, so its test has to script an answer here as well as
// for the list.
const QString kFeedPath = QStringLiteral("/fulvane_api/obtener_anuncios_activos.php");

const QByteArray kTwoWaiting = R"({"ok":true,"solicitudes":[
    {"id":4,"codUsu":31,"nomUsu":"Ana Ruiz","emaUsu":"ana@club.co","docUsu":1001,
     "codRol":2,"nomRol":"Jugador","codEqu":1,"nomEqu":"Club Norte",
     "fecha":"2026-12-15 09:05:00"},
    {"id":7,"codUsu":32,"nomUsu":"Luis Mora","emaUsu":"luis@club.co","docUsu":1002,
     "codRol":4,"nomRol":"Acudiente","codEqu":1,"nomEqu":"Club Norte",
     "fecha":"2026-12-14 18:30:00"}]})";
// The second row of kTwoWaiting, as if request 4 had been decided. It has no email, club or date,
// so loading it also covers rows with missing keys.
const QByteArray kOneWaiting = R"({"ok":true,"solicitudes":[
    {"id":7,"codUsu":32,"nomUsu":"Luis Mora","docUsu":1002,"nomRol":"Acudiente"}]})";
const QByteArray kNoneWaiting = R"({"ok":true,"solicitudes":[]})";

// Keeps the order and any duplicates, so comparing the result also checks the order of the rows. A
// row without an id counts as 0.
QList<qint64> idsOf(const QVariantList& rows) {
    QList<qint64> ids;
    for (const QVariant& row : rows)
        ids << row.toMap().value(QStringLiteral("id")).toLongLong();
    return ids;
}

// Counts over the whole log the server has kept so far. A test with several loads therefore
// expects a rising total (1, 2, 3, 4) and not 1 after each step.
int requestsTo(const FakeServer& server, const QString& path) {
    return static_cast<int>(
        std::count_if(server.requests().begin(), server.requests().end(),
                      [&](const ReceivedRequest& request) { return request.path == path; }));
}

// Depth-first search through the visual children, which also reaches delegates that a view creates
// without making them its QObject children. The root itself is not compared, hidden items are
// found too, and of several items with one name the first in child order wins.
QQuickItem* findByName(QQuickItem* root, const QString& name) {
    if (!root)
        return nullptr;
    for (QQuickItem* child : root->childItems()) {
        if (child->objectName() == name)
            return child;
        if (QQuickItem* found = findByName(child, name))
            return found;
    }
    return nullptr;
}

} // namespace

// The account deletion requests a manager decides, against a real HTTPS
// server: the card texts, loading, deciding, and the dashboard row that
// counts them and opens the list.
class DeletionRequestsTest : public ClientTest {
    Q_OBJECT

private slots:
    // QTest looks the fixture slots up by name and finds this one, so the base class's set-up runs
    // only because it is called here. The same goes for init().
    void initTestCase() {
        ClientTest::initTestCase();
        Startup::prepareToolkit();
    }
    void init() {
        ClientTest::init();
        // Requests take their bearer token from this entry; loading() expects it back as "Bearer
        // tok-9".
        m_fakes.secureStore->values.insert("jwt_token", QStringLiteral("tok-9"));
        // The service is a single shared instance, so a time-out changed elsewhere would carry
        // over if it were not put back before each test.
        ApiService::instance().setTimeout(ApiService::defaultTimeout);
    }

    void cardTexts_data() {
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("etiqueta");
        QTest::addColumn<QString>("documento");
        QTest::addColumn<QString>("detalle");
        // The detail joins email, club and moment with line breaks, in that order. The month is
        // spelled out in Spanish and the seconds are dropped.
        QTest::newRow("everything") << QByteArray(R"({"nomUsu":"Ana","nomRol":"Jugador",
                "docUsu":1001,"emaUsu":"ana@club.co","nomEqu":"Club Norte",
                "fecha":"2026-12-15 09:05:00"})")
                                    << "Ana"
                                    << "Jugador"
                                    << "Doc: 1001"
                                    << "ana@club.co\nClub: Club Norte\n"
                                       "Solicitada el 15 de diciembre de 2026, 09:05";
        // Spaces around the name are trimmed, a document sent as text reads like a number, and "T"
        // is accepted between date and time. The missing email and club leave no empty lines
        // behind.
        QTest::newRow("document as text, ISO moment")
            << QByteArray(R"({"nomUsu":" Luis ","nomRol":"Acudiente","docUsu":"77",
                "fecha":"2026-01-02T18:30:00"})")
            << "Luis"
            << "Acudiente"
            << "Doc: 77"
            << "Solicitada el 2 de enero de 2026, 18:30";
        // Name, role and document fall back to a placeholder, while the detail has none and stays
        // empty.
        QTest::newRow("nothing but the id") << QByteArray(R"({"id":3})") << "Sin nombre"
                                            << "Sin rol"
                                            << "Doc: —"
                                            << "";
        QTest::newRow("a moment in another form is shown as it came")
            << QByteArray(R"({"nomUsu":"Eva","fecha":"ayer"})") << "Eva"
            << "Sin rol"
            << "Doc: —"
            << "Solicitada el ayer";
    }
    void cardTexts() {
        QFETCH(QByteArray, row);
        // The row is decoded from JSON and not built as a map, so numbers and texts reach the view
        // with the types a server answer gives them.
        const QVariantMap map = Json::decode(row).toMap();
        QTEST(SolicitudesEliminacionViewState::nombre(map), "nombre");
        QTEST(SolicitudesEliminacionViewState::etiquetaRol(map), "etiqueta");
        QTEST(SolicitudesEliminacionViewState::documento(map), "documento");
        QTEST(SolicitudesEliminacionViewState::detalle(map), "detalle");
    }

    // Only fragments of the confirmation are compared, leaving the rest of the wording free to
    // change. What has to stay is the person's name and the 30 days when approving, and that the
    // account remains active when rejecting.
    void summaryAndConfirmation() {
        QCOMPARE(SolicitudesEliminacionViewState::resumen(1), "1 solicitud por revisar");
        QCOMPARE(SolicitudesEliminacionViewState::resumen(3), "3 solicitudes por revisar");
        const QVariantMap ana{{"nomUsu", "Ana"}};
        QVERIFY(SolicitudesEliminacionViewState::textoConfirmacion(ana, "aprobar")
                    .contains("Ana se desactiva"));
        QVERIFY(
            SolicitudesEliminacionViewState::textoConfirmacion(ana, "aprobar").contains("30 días"));
        QVERIFY(SolicitudesEliminacionViewState::textoConfirmacion(ana, "rechazar")
                    .contains("sigue activa"));
    }

    // A good answer replaces the rows; a failure keeps them and says why.
    void loading_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QList<qint64>>("ids");
        QTest::addColumn<QString>("error");
        QTest::newRow("two waiting") << 200 << kTwoWaiting << QList<qint64>{4, 7} << "";
        QTest::newRow("none waiting") << 200 << kNoneWaiting << QList<qint64>{} << "";
        // Id 7 comes from the first load in loading(), so finding it here means the refused reload
        // left the old row in place.
        QTest::newRow("a coach is refused")
            << 403 << QByteArray(R"({"ok":false,"error":"No tienes permiso."})") << QList<qint64>{7}
            << "No tienes permiso.";
        // Status 200 is not enough: a body that does not parse counts as a failure and keeps the
        // old row. The "*" accepts any error text that is not empty.
        QTest::newRow("not JSON") << 200 << QByteArray("{oops") << QList<qint64>{7} << "*";
    }
    // Loads twice on one view. The first load always brings id 7, which gives the second one
    // something to replace or to keep.
    void loading() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        SolicitudesEliminacionViewState view;
        // The view counts as loading from its creation, before any request has been started.
        QVERIFY(view.loading());
        m_server->answer(kListPath, FakeAnswer::json(200, kOneWaiting));
        awaitTask(view._cargarSolicitudes());
        m_server->answer(kListPath, FakeAnswer::json(status, body));
        awaitTask(view._cargarSolicitudes());
        QTEST(idsOf(view.solicitudes()), "ids");
        // The count follows the rows even after a failed reload: the refused case still reports 1.
        QCOMPARE(view.pendientes(), view.solicitudes().size());
        QFETCH(QString, error);
        if (error == "*")
            QVERIFY(!view.error().isEmpty());
        else
            QCOMPARE(view.error(), error);
        QVERIFY(!view.loading());
        const ReceivedRequest sent = m_server->lastRequest();
        QCOMPARE(sent.method, "GET");
        QCOMPARE(sent.header("authorization"), "Bearer tok-9");
    }

    // A decision posts the row's id and the action, always closes the
    // progress indicator, says how it went and shows the server's new list.
    void deciding_data() {
        QTest::addColumn<QString>("accion");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("snack");
        QTest::addColumn<QColor>("color");
        // QColor reads the number as 0xAARRGGBB. Green goes with a success and red with a failure
        // in these rows.
        QTest::newRow("approve") << "aprobar" << 200
                                 << QByteArray(R"({"ok":true,"mensaje":"Cuenta desactivada"})")
                                 << "✅ Cuenta desactivada" << QColor(0xFF00B140);
        // The part about the account staying active is not in the server's message; it comes from
        // the view.
        QTest::newRow("reject") << "rechazar" << 200
                                << QByteArray(R"({"ok":true,"mensaje":"Solicitud rechazada"})")
                                << "✅ Solicitud rechazada: la cuenta sigue activa"
                                << QColor(0xFF00B140);
        QTest::newRow("decided meanwhile")
            << "aprobar" << 404
            << QByteArray(R"({"ok":false,"error":"La solicitud no existe o ya fue procesada."})")
            << "❌ La solicitud no existe o ya fue procesada." << QColor(0xFFE53935);
        QTest::newRow("own request")
            << "aprobar" << 400
            << QByteArray(
                   R"({"ok":false,"error":"Tu propia solicitud la decide otra persona del club."})")
            << "❌ Tu propia solicitud la decide otra persona del club." << QColor(0xFFE53935);
        // Status 0 is this table's mark for a connection dropped without an answer, not an HTTP
        // status. The "*" accepts any text that starts with the failure sign.
        QTest::newRow("dropped connection")
            << "rechazar" << 0 << QByteArray() << "*" << QColor(0xFFE53935);
    }
    void deciding() {
        QFETCH(QString, accion);
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        SolicitudesEliminacionViewState view;
        m_server->answer(kListPath, FakeAnswer::json(200, kTwoWaiting));
        awaitTask(view._cargarSolicitudes());
        m_server->answer(kDecidePath,
                         status == 0 ? FakeAnswer{.drop = true} : FakeAnswer::json(status, answer));
        // Set only after the first load, so the view starts with ids 4 and 7. Ending with 7 alone
        // then proves that the list was fetched again.
        m_server->answer(kListPath, FakeAnswer::json(200, kOneWaiting));
        // Both spies are attached after the first load, so they count only what the decision
        // emits.
        QSignalSpy snacks(&view, &SolicitudesEliminacionViewState::snackBar);
        QSignalSpy progress(&view, &SolicitudesEliminacionViewState::procesandoChanged);
        // The task ends after the reload, not just after the decision, which is why the counts
        // below are compared at once and without waiting.
        awaitTask(view._procesarSolicitud(4, accion));

        QCOMPARE(progress.count(), 2); // shown, then closed once
        QVERIFY(!view.procesando());
        QCOMPARE(snacks.count(), 1);
        QFETCH(QString, snack);
        if (snack == "*")
            QVERIFY(snacks.first().at(0).toString().startsWith("❌ "));
        else
            QCOMPARE(snacks.first().at(0).toString(), snack);
        QTEST(snacks.first().at(1).value<QColor>(), "color");
        // The list is the server's again, whatever happened.
        QCOMPARE(idsOf(view.solicitudes()), QList<qint64>{7});
        // One request for the first load and one for the reload, which also follows a refusal or a
        // dropped connection.
        QCOMPARE(requestsTo(*m_server, kListPath), 2);

        // Searched by path because the last request on the server is the reload of the list, not
        // the decision.
        const auto decision =
            std::find_if(m_server->requests().begin(), m_server->requests().end(),
                         [](const ReceivedRequest& r) { return r.path == kDecidePath; });
        QVERIFY(decision != m_server->requests().end());
        QCOMPARE(decision->method, "POST");
        const QVariantMap body = Json::decode(decision->body).toMap();
        QCOMPARE(body.value("id").toLongLong(), 4);
        QCOMPARE(body.value("accion").toString(), accion);
    }

    // On the manager's dashboard: the row counts the waiting requests (out
    // of sight with none), opens the list, where a card's decision asks
    // first; coming back recounts.
    void dashboardRowOpensTheList_data() {
        QTest::addColumn<QByteArray>("waiting");
        QTest::addColumn<bool>("rowShown");
        QTest::addColumn<QString>("subtitle");
        QTest::newRow("two") << kTwoWaiting << true << "2 solicitudes por revisar";
        QTest::newRow("one") << kOneWaiting << true << "1 solicitud por revisar";
        QTest::newRow("none") << kNoneWaiting << false << "";
        // An empty body tells the test to answer 403. The row then stays hidden, just as with no
        // requests waiting.
        QTest::newRow("refused") << QByteArray() << false << "";
    }
    // The list requests mark the progress: 1 when the dashboard opens, 2 when the list opens, 3
    // after the approval and 4 on coming back. An extra or missing fetch at one step shows up in
    // the next total.
    void dashboardRowOpensTheList() {
        QFETCH(QByteArray, waiting);
        QFETCH(bool, rowShown);
        // Both answers are in place before the window exists, since the dashboard sends its
        // requests by itself once it is pushed.
        m_server->answer(kFeedPath, FakeAnswer::json(200, R"({"ok":true,"data":[]})"));
        m_server->answer(kListPath, waiting.isEmpty()
                                        ? FakeAnswer::json(403, R"({"ok":false,"error":"No"})")
                                        : FakeAnswer::json(200, waiting));
        StackWindow app;
        QVERIFY2(app.error().isEmpty(), qPrintable(app.error()));
        QVERIFY(QTest::qWaitForWindowExposed(&app.window()));
        QJSValue properties = app.engine().newObject();
        properties.setProperty(
            "user", app.engine().toScriptValue(QVariant::fromValue(
                        UserModel::fromJson({{"codUsu", 30}, {"codRol", 1}, {"codEqu", 1}}))));
        properties.setProperty("displayName", "Dana");
        properties.setProperty("photoUrl", "");
        auto* dashboard = qobject_cast<QQuickItem*>(
            app.call("push", {QmlModuleFiles::view("GerenteView").toString(), properties})
                .toQObject());
        QVERIFY(dashboard);
        QTRY_COMPARE(requestsTo(*m_server, kListPath), 1);
        QTRY_COMPARE(requestsTo(*m_server, kFeedPath), 1);
        QQuickItem* row = findByName(dashboard, "eliminacionesRow");
        QVERIFY(row);
        // isVisible() is the effective visibility, so a row inside a hidden parent counts as
        // hidden too.
        QTRY_COMPARE(row->isVisible(), rowShown);
        if (!rowShown)
            return;
        QTEST(row->property("subtitle").toString(), "subtitle");

        // Raises the row's signal directly, with no need for mouse positions. invokeMethod returns
        // false for an unknown name, so a renamed signal fails here.
        QVERIFY(QMetaObject::invokeMethod(row, "tapped"));
        QTRY_COMPARE(app.currentPage()->objectName(), "SolicitudesEliminacionView");
        // A stack view is busy while its transition runs; waiting lets the taps and the later pop
        // act on a settled page.
        QTRY_VERIFY(!app.stack().property("busy").toBool());
        QTRY_COMPARE(requestsTo(*m_server, kListPath), 2);
        QQuickItem* approve = nullptr;
        // The cards appear only once the list's answer has arrived, so the search is repeated
        // until it finds one. The pointer is assigned inside the condition to keep the item that
        // was found.
        QTRY_VERIFY((approve = findByName(app.currentPage(), "aprobar")));

        // Approving asks first; "Cancelar" sends nothing.
        QVERIFY(QMetaObject::invokeMethod(approve, "clicked"));
        // findChild follows QObject ownership, so it also reaches objects that are not visual
        // items, as a Qt Quick popup is not; findByName would miss those.
        auto* dialog = app.currentPage()->findChild<QObject*>("confirmacion");
        QVERIFY(dialog);
        QTRY_VERIFY(dialog->property("opened").toBool());
        QVERIFY(dialog->property("text").toString().contains(" se desactiva "));
        // An untyped parameter of a QML function is a QVariant, so the argument has to be passed
        // as one for the call to match.
        QVERIFY(QMetaObject::invokeMethod(dialog, "answer", Q_ARG(QVariant, false)));
        QCOMPARE(requestsTo(*m_server, kDecidePath), 0);

        // The new answers are scripted before the second tap, so the reload after the approval
        // already finds an empty list.
        m_server->answer(kDecidePath, FakeAnswer::json(200, R"({"ok":true})"));
        m_server->answer(kListPath, FakeAnswer::json(200, kNoneWaiting));
        QVERIFY(QMetaObject::invokeMethod(approve, "clicked"));
        QTRY_VERIFY(dialog->property("opened").toBool());
        QVERIFY(QMetaObject::invokeMethod(dialog, "answer", Q_ARG(QVariant, true)));
        QTRY_COMPARE(requestsTo(*m_server, kDecidePath), 1);
        QTRY_COMPARE(requestsTo(*m_server, kListPath), 3);
        QTRY_VERIFY(findByName(app.currentPage(), "todoAlDia")->isVisible());

        // Back on the dashboard, the row recounts and goes out of sight.
        app.call("pop");
        QTRY_COMPARE(requestsTo(*m_server, kListPath), 4);
        // The count reaching 0 shows that the fourth answer has been taken in; the row's
        // visibility is checked after it.
        QTRY_COMPARE(
            dashboard->property("eliminaciones").value<QObject*>()->property("pendientes").toInt(),
            0);
        QTRY_VERIFY(!row->isVisible());
    }
};

// The dashboard test opens a window, so this needs the macro that creates a GUI application and
// not the guiless one.
QTEST_MAIN(DeletionRequestsTest)
#include "tst_deletion_requests.moc"
