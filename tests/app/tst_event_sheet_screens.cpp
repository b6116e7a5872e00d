#include "client_test.h"
#include "models/user_model.h"
#include "stack_window.h"
#include "startup/qml_module_files.h"
#include "startup/startup.h"
#include "utils/json_codec.h"
#include "utils/session.h"
#include "visual_tree.h"

#include <QDate>
#include <QQuickItem>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

// A statically linked QML plugin has to be referenced from the executable, or the linker may drop
// it and its QML types are never registered.
Q_IMPORT_QML_PLUGIN(FulvanePlugin)

namespace {

const QString kEventsPath = QStringLiteral("/fulvane_api/obtener_partidos.php");

// Today's events of category 4: a finished match, a live one, a scheduled
// one and a training, so every tile of the action sheet shows for some role.
QByteArray todaysEvents() {
    const QString day = QDate::currentDate().toString("yyyy-MM-dd");
    // A single arg call dates all four events, because QString::arg replaces every occurrence of
    // the lowest-numbered marker.
    return QStringLiteral(
               R"({"ok":true,"eventos":[)"
               R"({"codPar":21,"tipoEvento":"PARTIDO","codCategoria":4,"fecPar":"%1 08:00:00","nomRivalExt":"Pinos","estPar":"FINALIZADO","marcadorLocal":2,"marcadorVis":1},)"
               R"({"codPar":22,"tipoEvento":"PARTIDO","codCategoria":4,"fecPar":"%1 10:00:00","nomRivalExt":"Robles","estPar":"EN_VIVO"},)"
               R"({"codPar":23,"tipoEvento":"PARTIDO","codCategoria":4,"fecPar":"%1 12:00:00","nomRivalExt":"Cedros"},)"
               R"({"codPar":24,"tipoEvento":"ENTRENAMIENTO","codCategoria":4,"fecPar":"%1 16:00:00"}]})")
        .arg(day)
        .toUtf8();
}

} // namespace

// Each tile of the upcoming events' action sheet, tapped on the app's page
// stack, pushes its screen with the property names that screen requires: a
// wrong or missing name leaves the stack as it was.
class EventSheetScreensTest : public ClientTest {
    Q_OBJECT

    std::unique_ptr<StackWindow> m_app;

    int depth() const { return m_app->stack().property("depth").toInt(); }

    // The event cards are delegates: found by the title they show.
    static QQuickItem* cardTitled(QQuickItem* root, const QString& rival) {
        // Matching the end of the title lets a row name just the rival, whatever text precedes it.
        // Items without modelData yield an empty title and never match, and the clicked() test
        // skips inner items that see the same modelData but cannot be tapped.
        return findItem(root, [&rival](QQuickItem* item) {
            return item->property("modelData").toMap().value("titulo").toString().endsWith(rival) &&
                   item->metaObject()->indexOfSignal("clicked()") >= 0;
        });
    }

    // The events hub of `rol` on the stack, for category 4 of team 3; false
    // when it did not settle.
    bool openHub(int rol) {
        QJSValue properties = m_app->engine().newObject();
        properties.setProperty("rolCodigo", rol);
        properties.setProperty("equipos", m_app->engine().toScriptValue(QVariantList{3}));
        properties.setProperty("categorias", m_app->engine().toScriptValue(QVariantList{4}));
        m_app->call("openScreen", {"FuturosEventosScreen", properties});
        return QTest::qWaitFor(
            [&] { return depth() == 1 && !m_app->stack().property("busy").toBool(); });
    }

    // The hub, its month loaded, and the sheet of the event whose title ends
    // with `rival` opened; false when either did not show.
    bool openSheetOf(int rol, const QString& rival) {
        QQuickItem* card = nullptr;
        return openHub(rol) &&
               QTest::qWaitFor([&] { return (card = cardTitled(m_app->currentPage(), rival)); }) &&
               QMetaObject::invokeMethod(card, "clicked");
    }

    // Taps a tile of the open sheet.
    bool tapTile(const QString& tile) {
        QQuickItem* action = nullptr;
        if (!QTest::qWaitFor(
                [&] { return (action = itemNamed(m_app->window().contentItem(), "accion_" + tile)); }))
            return false;
        return QMetaObject::invokeMethod(action, "clicked");
    }

private slots:
    void initTestCase() {
        ClientTest::initTestCase();
        Startup::prepareToolkit();
    }
    void init() {
        ClientTest::init();
        Session::setCodUsu(41);
        Session::setDocUsu(1041);
        m_server->answer(kEventsPath, FakeAnswer::json(200, todaysEvents()));
        m_app = std::make_unique<StackWindow>();
        QVERIFY2(m_app->error().isEmpty(), qPrintable(m_app->error()));
        QVERIFY(QTest::qWaitForWindowExposed(&m_app->window()));
    }
    void cleanup() { m_app.reset(); }

    void tileOpensItsScreen_data() {
        QTest::addColumn<int>("rol");
        QTest::addColumn<QString>("rival");
        QTest::addColumn<QString>("tile");
        QTest::addColumn<QString>("screen");
        // The state to read and the arguments it must have received; empty
        // where the screen belongs to match day and is checked there.
        QTest::addColumn<QString>("stateName");
        QTest::addColumn<QVariantMap>("arguments");
        QTest::newRow("finished match: summary")
            << 3 << "Pinos"
            << "resumen"
            << "ResumenPartidoScreen"
            << "summaryState" << QVariantMap{{"codPar", 21}, {"nomCategoria", "Sub 4"}};
        QTest::newRow("family, finished match: summary")
            << 4 << "Pinos"
            << "resumen"
            << "ResumenPartidoScreen"
            << "summaryState" << QVariantMap{{"codPar", 21}, {"nomCategoria", "Sub 4"}};
        QTest::newRow("training: attendance") << 3 << "Entreno: Mi Equipo"
                                              << "asistencia"
                                              << "CrearAsistenciaScreen"
                                              << "formState" << QVariantMap{{"codCategoria", 4}};
        QTest::newRow("scheduled match: call-up")
            << 3 << "Cedros"
            << "convocatoria"
            << "ConvocatoriaScreen" << QString() << QVariantMap();
        QTest::newRow("scheduled match: pre-match")
            << 3 << "Cedros"
            << "previa"
            << "PreviaPartidoScreen" << QString() << QVariantMap();
        // A family follows a live match on its live screen, never on the
        // coach's pre-match.
        QTest::newRow("family, live match: spectator")
            << 4 << "Robles"
            << "enVivo"
            << "JuegoEnVivoScreen" << "liveState" << QVariantMap{{"codCategoria", 4}};
    }
    void tileOpensItsScreen() {
        QFETCH(int, rol);
        QFETCH(QString, rival);
        QFETCH(QString, tile);
        QFETCH(QString, screen);
        QFETCH(QString, stateName);
        QFETCH(QVariantMap, arguments);

        QVERIFY(openSheetOf(rol, rival));
        QCOMPARE(m_app->currentPage()->objectName(), "FuturosEventosScreen");
        QVERIFY(tapTile(tile));

        QTRY_COMPARE(depth(), 2);
        QQuickItem* opened = m_app->currentPage();
        QCOMPARE(opened->objectName(), screen);
        // Once the screen has its view, the placeholder must not stand in.
        const bool built = !QmlModuleFiles::view(screen).isEmpty();
        const bool placeholder =
            QString::fromLatin1(opened->metaObject()->className()).startsWith("VistaTemporal");
        QCOMPARE(placeholder, !built);
        if (stateName.isEmpty())
            return;
        QVERIFY(built);
        QObject* state = opened->findChild<QObject*>(stateName);
        QVERIFY2(state, qPrintable(stateName));
        for (auto it = arguments.begin(); it != arguments.end(); ++it)
            QCOMPARE(state->property(it.key().toLatin1()).toString(), it.value().toString());
    }

    // Reopened the same day, every card shows the mark saved for its player,
    // the first one included (the list may make it before the rest).
    void reopenedAttendanceShowsTheSavedMarksOnTheCards() {
        m_server->answer(QStringLiteral("/fulvane_api/obtener_jugadores_categoria.php"),
                         FakeAnswer::json(200, R"([{"codUsu":71,"nomUsu":"Gabriela Ramírez"},
                                                   {"codUsu":72,"nomUsu":"Isabella López"},
                                                   {"codUsu":73,"nomUsu":"Lucía Díaz"}])"));
        FakeAnswer saved = FakeAnswer::json(200, R"([{"codUsu":71,"estado":3,"excusa":"Cita médica"},
                                                     {"codUsu":72,"estado":2},{"codUsu":73,"estado":1}])");
        saved.delay = std::chrono::milliseconds(150);
        m_server->answer(QStringLiteral("/fulvane_api/get_detalle_asistencia.php"), saved);
        QVERIFY(openSheetOf(3, "Entreno: Mi Equipo"));
        QVERIFY(tapTile("asistencia"));
        QTRY_COMPARE(depth(), 2);
        QQuickItem* page = m_app->currentPage();
        QTRY_VERIFY(itemNamed(page, "alreadyTakenText") &&
                    itemNamed(page, "alreadyTakenText")->isVisible());
        const QMap<QString, QString> badges{
            {"tarjeta_71", "Excusa"}, {"tarjeta_72", "Ausente"}, {"tarjeta_73", "Presente"}};
        for (auto it = badges.begin(); it != badges.end(); ++it) {
            QQuickItem* tarjeta = nullptr;
            QTRY_VERIFY((tarjeta = itemNamed(page, it.key())));
            QCOMPARE(itemNamed(tarjeta, "badge")->property("text").toString(), it.value());
        }
        QVERIFY(itemNamed(itemNamed(page, "tarjeta_71"), "excuseNote")->isVisible());
    }

    // Tapping the underlined place of the sheet opens its map, or says that
    // the event has none.
    void tappingThePlaceInTheSheet_data() {
        QTest::addColumn<QString>("lugar");
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("snack");
        QTest::newRow("a place") << "Estadio Sur"
                                 << "https://www.google.com/maps/search/?api=1&query=Estadio%20Sur"
                                 << "";
        QTest::newRow("no place") << "" << ""
                                  << "Ubicación no especificada para este evento.";
    }
    void tappingThePlaceInTheSheet() {
        QFETCH(QString, lugar);
        QFETCH(QString, link);
        QFETCH(QString, snack);
        const QString day = QDate::currentDate().toString("yyyy-MM-dd");
        m_server->answer(kEventsPath,
                         FakeAnswer::json(200, QStringLiteral(R"({"ok":true,"eventos":[{"codPar":23,)"
                                                              R"("tipoEvento":"PARTIDO","codCategoria":4,)"
                                                              R"("fecPar":"%1 12:00:00","nomRivalExt":"Cedros","lugar":"%2"}]})")
                                                   .arg(day, lugar)
                                                   .toUtf8()));
        QVERIFY(openSheetOf(3, "Cedros"));
        QObject* hub = m_app->currentPage()->findChild<QObject*>("futurosState");
        QVERIFY(hub);
        QSignalSpy snacks(hub, SIGNAL(snackBar(QString, bool)));
        QQuickItem* place = nullptr;
        QTRY_VERIFY((place = itemNamed(m_app->window().contentItem(), "sheetPlace")));
        QTRY_VERIFY(place->isVisible() && place->height() > 0 && place->opacity() > 0.99);
        QTest::qWait(300);
        m_app->click(place);
        QTRY_COMPARE(m_fakes.links->launched.size() + snacks.size(), 1);
        QCOMPARE(m_fakes.links->launched.isEmpty()
                     ? QString()
                     : m_fakes.links->launched.first().toString(QUrl::FullyEncoded),
                 link);
        QCOMPARE(snacks.isEmpty() ? QString() : snacks.first().at(0).toString(), snack);
    }

    // "Dirección copiada" is said inside the sheet, under its buttons, not by
    // a snack bar over "Copiar" and "Abrir".
    void theCopiedAddressIsSaidUnderTheButtons() {
        m_server->answer(QStringLiteral("/fulvane_api/calendario_suscripcion.php"),
                         FakeAnswer::json(200, R"({"ok":true,"ruta":"calendario.ics?t=abc"})"));
        QVERIFY(openHub(3));
        QQuickItem* root = m_app->window().contentItem();
        m_app->click(itemNamed(m_app->currentPage(), "subscribeButton"));
        QQuickItem* generate = nullptr;
        QTRY_VERIFY((generate = itemNamed(root, "generateAddress")) && generate->isVisible());
        QTest::qWait(300);
        m_app->click(generate);
        QQuickItem* copy = nullptr;
        QTRY_VERIFY((copy = itemNamed(root, "copyAddress")) && copy->isVisible());
        QTest::qWait(100);
        m_app->click(copy);
        QQuickItem* notice = itemNamed(root, "subscribeNotice");
        QVERIFY(notice);
        QTRY_COMPARE(notice->property("text").toString(), "Dirección copiada");
        QVERIFY(!itemNamed(root, "snackBar"));
        QQuickItem* open = itemNamed(root, "openAddress");
        const QRectF noticeRect = notice->mapRectToScene(notice->boundingRect());
        for (QQuickItem* button : {copy, open})
            QVERIFY(!noticeRect.intersects(button->mapRectToScene(button->boundingRect())));
    }

    // The server checks the registering user's document, so the attendance
    // opened from the sheet must carry the session's document, not the user
    // code in its place: otherwise every save is refused.
    void attendanceRegistersWithTheSessionDocument() {
        QVERIFY(openSheetOf(3, "Entreno: Mi Equipo"));
        QVERIFY(tapTile("asistencia"));

        QTRY_COMPARE(depth(), 2);
        QObject* state = m_app->currentPage()->findChild<QObject*>("formState");
        QVERIFY(state);
        const auto registrador = state->property("registrador").value<UserModel>();
        QCOMPARE(registrador.codUsu(), 41);
        QCOMPARE(registrador.docUsu(), 1041);
    }

    // The scheduler cancels a training for rain the way a tap does: the
    // calendar from the home's tile, the event, "Eliminar", the quick reason
    // and the confirmation; the calendar reads its month again. A refusal
    // keeps the dialog open with the server's reason and the typed reason.
    void schedulerCancelsFromTheCalendar_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("error");
        QTest::newRow("cancelled") << 200 << QString();
        QTest::newRow("attendance already taken")
            << 409 << "La asistencia de este entrenamiento ya fue tomada.";
    }
    void schedulerCancelsFromTheCalendar() {
        QFETCH(int, status);
        QFETCH(QString, error);
        const QString cancelPath = QStringLiteral("/fulvane_api/cancelar_evento.php");
        m_server->answer(cancelPath,
                         FakeAnswer::json(status, status == 200
                                                      ? QByteArray(R"({"ok":true,"msg":"Evento cancelado"})")
                                                      : QStringLiteral(R"({"ok":false,"error":"%1"})")
                                                            .arg(error)
                                                            .toUtf8()));
        m_server->answer(QStringLiteral("/fulvane_api/disponibilidad_evento.php"),
                         FakeAnswer::json(200, R"({"ok":true,"resumen":{"asistire":12,"noAsistire":3,)"
                                               R"("talVez":2,"sinRespuesta":1,"total":18},"jugadores":[]})"));
        QJSValue properties = m_app->engine().newObject();
        const UserModel scheduler = UserModel::fromJson(
            {{"codUsu", 41}, {"codRol", 6}, {"codEqu", 3}, {"nomEqu", "Fulvane"}});
        properties.setProperty("user",
                               m_app->engine().toScriptValue(QVariant::fromValue(scheduler)));
        properties.setProperty("displayName", "Dana");
        properties.setProperty("photoUrl", "");
        const QJSValue home =
            m_app->call("push", {QmlModuleFiles::view("ProgramadorView").toString(), properties});
        QQuickItem* homeItem = qobject_cast<QQuickItem*>(home.toQObject());
        QVERIFY(homeItem);
        QQuickItem* tile = itemNamed(homeItem, "verCalendario");
        QVERIFY(tile);
        QVERIFY(QMetaObject::invokeMethod(tile, "tapped"));
        QTRY_COMPARE(depth(), 2);
        QQuickItem* calendar = m_app->currentPage();
        QCOMPARE(calendar->objectName(), "EventosCalendarioPage");

        // Staff read the answers on the cards (the day's cards are made
        // again when the counts arrive, so the card is found after them).
        QTRY_VERIFY(findItem(calendar, [](QQuickItem* item) {
            return item->objectName() == "conteo" &&
                   item->property("text").toString() == "12 ✓ · 3 ✗ · 2 ?";
        }));
        QQuickItem* card = nullptr;
        QTRY_VERIFY((card = cardTitled(calendar, "Entreno: Mi Equipo")));
        QTRY_VERIFY(!m_app->stack().property("busy").toBool());
        const int loads = m_server->requestsTo(kEventsPath);
        QVERIFY(QMetaObject::invokeMethod(card, "clicked"));
        QQuickItem* action = nullptr;
        QTRY_VERIFY((action = itemNamed(m_app->window().contentItem(), "action_eliminar")));
        QVERIFY(QMetaObject::invokeMethod(action, "clicked"));
        QQuickItem* overlay = m_app->window().contentItem();
        QQuickItem* reason = nullptr;
        QTRY_VERIFY((reason = itemNamed(overlay, "motivoField")) && reason->isVisible());
        QQuickItem* confirm = itemNamed(overlay, "confirmCancel");
        QVERIFY(confirm);
        QVERIFY(!confirm->isEnabled()); // no reason yet
        QVERIFY(QMetaObject::invokeMethod(itemNamed(overlay, "lluviaButton"), "clicked"));
        QCOMPARE(reason->property("text").toString(), "Lluvia");
        reason->setProperty("text", "Lluvia fuerte");
        QTRY_VERIFY(confirm->isEnabled());
        QVERIFY(QMetaObject::invokeMethod(confirm, "clicked"));
        QTRY_COMPARE(m_server->requestsTo(cancelPath), 1);
        const QVariantMap body = Json::decode(m_server->lastRequestTo(cancelPath).body).toMap();
        QCOMPARE(body.value("codPar").toLongLong(), 24);
        QCOMPARE(body.value("motivo").toString(), "Lluvia fuerte");
        if (status == 200) {
            QTRY_VERIFY(m_server->requestsTo(kEventsPath) > loads);
            QTRY_VERIFY(!reason->isVisible());
            return;
        }
        QQuickItem* shown = itemNamed(overlay, "cancelError");
        QTRY_COMPARE(shown->property("text").toString(), error);
        QVERIFY(reason->isVisible());
        QCOMPARE(reason->property("text").toString(), "Lluvia fuerte");
        QCOMPARE(m_server->requestsTo(kEventsPath), loads);
    }
};

QTEST_MAIN(EventSheetScreensTest)
#include "tst_event_sheet_screens.moc"
