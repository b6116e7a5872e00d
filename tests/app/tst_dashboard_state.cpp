/*
 * Checks the announcements feed behind the dashboards without opening a window: what
 * DashboardState requests, which answers replace its list, and how an announcement becomes a
 * banner with icon, colour and texts. A test that loads first registers the fake server's answer,
 * then starts _obtenerAnunciosSistema or reload, waits for it to end, and reads the outcome from
 * banners(), anunciosSistema() or the recorded requests. Expected log lines must be announced
 * before the load starts. The last test leaves the feed and checks how ScreenOpener turns a screen
 * name into a source and its properties.
 */
#include "await_task.h"
#include "client_test.h"
#include "models/user_model.h"
#include "screens/dashboard/widgets/dashboard_state.h"
#include "screens/dashboard/widgets/screen_opener.h"
#include "services/api_service.h"
#include "startup/qml_module_files.h"

#include <QColor>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;

namespace {

const QString kFeedPath = QStringLiteral("/fulvane_api/obtener_anuncios_activos.php");

// Uses the key names of the feed's JSON, so the map can stand in for a decoded announcement. In
// bannerOfEachKind the fetched variable of the same name hides this function.
QVariantMap anuncio(const QString& titulo) {
    return {{QStringLiteral("tipo_alerta"), QStringLiteral("info")},
            {QStringLiteral("titulo"), titulo},
            {QStringLiteral("mensaje"), QStringLiteral("m")}};
}

} // namespace

// The announcements feed every dashboard loads, and how its banners look.
class DashboardStateTest : public ClientTest {
    Q_OBJECT

    void answerFeed(const FakeAnswer& answer) { m_server->answer(kFeedPath, answer); }

private slots:
    void asksTheFeedOfItsRole_data() {
        QTest::addColumn<qint64>("codRol");
        QTest::newRow("administrator") << qint64(7);
        QTest::newRow("manager") << qint64(1);
        // Role 0 is still sent: the expected query is "codRol=0", not an empty one.
        QTest::newRow("no role") << qint64(0);
    }
    void asksTheFeedOfItsRole() {
        QFETCH(qint64, codRol);
        answerFeed(FakeAnswer::json(200, R"({"ok":true,"data":[]})"));
        DashboardState state;
        state.setCodRol(codRol);
        awaitTask(state._obtenerAnunciosSistema());
        // The count comes first, so lastRequest() below has a request to return and a doubled load
        // fails here.
        QCOMPARE(m_server->requests().size(), 1);
        const ReceivedRequest request = m_server->lastRequest();
        QCOMPARE(request.method, "GET");
        QCOMPARE(request.path, kFeedPath);
        // The whole query is compared, so an additional parameter would fail the test as well.
        QCOMPARE(request.query, "codRol=" + QByteArray::number(codRol));
    }

    // The list starts with one announcement, "antes"; only a good answer
    // with data replaces it, and failures are only logged.
    void replacesOnlyOnAGoodAnswer_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("titulos");
        QTest::addColumn<QString>("logged");
        // Title of the entry placed in the list before the load; rows that expect it say that the
        // list stays untouched.
        const QStringList kept{QStringLiteral("antes")};
        QTest::newRow("data replaces")
            << 200 << QByteArray(R"({"ok":true,"data":[{"titulo":"uno"},{"titulo":"dos"}]})")
            << QStringList{"uno", "dos"} << QString();
        // An empty list counts as data and clears "antes", while an absent or null "data" in the
        // next rows leaves it in place.
        QTest::newRow("empty data clears")
            << 200 << QByteArray(R"({"ok":true,"data":[]})") << QStringList{} << QString();
        QTest::newRow("no data keeps") << 200 << QByteArray(R"({"ok":true})") << kept << QString();
        QTest::newRow("null data keeps")
            << 200 << QByteArray(R"({"ok":true,"data":null})") << kept << QString();
        // "ok" has to be the JSON value true. The number 1 and the text "true" are refused even
        // though data is present, and these rows expect no log line.
        QTest::newRow("ok 1 is not true")
            << 200 << QByteArray(R"({"ok":1,"data":[{"titulo":"x"}]})") << kept << QString();
        QTest::newRow("ok text is not true")
            << 200 << QByteArray(R"({"ok":"true","data":[{"titulo":"x"}]})") << kept << QString();
        QTest::newRow("no ok keeps")
            << 200 << QByteArray(R"({"data":[{"titulo":"x"}]})") << kept << QString();
        QTest::newRow("ok false keeps") << 200 << QByteArray(R"({"ok":false,"error":"x"})") << kept
                                        << "Error obteniendo anuncios de sistema: Exception: x";
        // The text after "Exception: " comes from the body's "error" field, here with an accent,
        // so the UTF-8 decoding is covered too.
        QTest::newRow("server error keeps")
            << 500 << QByteArray(R"({"error":"caído"})") << kept
            << "Error obteniendo anuncios de sistema: Exception: caído";
        // An object where a list belongs is reported with its own text, without the "Exception: "
        // prefix of the other failures.
        QTest::newRow("data not a list keeps")
            << 200 << QByteArray(R"({"ok":true,"data":{"titulo":"x"}})") << kept
            << "Error obteniendo anuncios de sistema: los anuncios del servidor no son una lista";
    }
    void replacesOnlyOnAGoodAnswer() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QStringList, titulos);
        QFETCH(QString, logged);
        answerFeed(FakeAnswer::json(status, body));
        DashboardState state;
        state.setAnunciosSistema({anuncio(QStringLiteral("antes"))});
        // Must precede the load: Qt Test fails the row if the announced message does not appear
        // before the test function ends. An empty "logged" merely skips this; an unexpected debug
        // line would not fail the row.
        if (!logged.isEmpty())
            QTest::ignoreMessage(QtDebugMsg, logged.toUtf8().constData());
        awaitTask(state._obtenerAnunciosSistema());
        // Reads the titles through banners(), so the order and the conversion to banners are
        // checked along with the list.
        QStringList shown;
        for (const QVariant& banner : state.banners())
            shown.append(banner.toMap().value(QStringLiteral("titulo")).toString());
        QCOMPARE(shown, titulos);
    }

    void timeOutKeepsTheList() {
        ApiService::instance().setTimeout(200ms);
        FakeAnswer slow = FakeAnswer::json(200, R"({"ok":true,"data":[]})");
        // The server holds the answer for 1000 ms against a client limit of 200 ms, so the timeout
        // comes first. The late body has an empty list, which would clear "antes" if it were
        // applied; the final size of 1 shows that it was not.
        slow.delay = 1000ms;
        answerFeed(slow);
        DashboardState state;
        state.setAnunciosSistema({anuncio(QStringLiteral("antes"))});
        QTest::ignoreMessage(QtDebugMsg,
                             "Error obteniendo anuncios de sistema: Exception: Tiempo de espera "
                             "agotado");
        awaitTask(state._obtenerAnunciosSistema());
        QCOMPARE(state.anunciosSistema().size(), 1);
    }

    // A dashboard closed while its feed loads drops the answer.
    void closedDashboardDropsTheAnswer() {
        FakeAnswer late = FakeAnswer::json(200, R"({"ok":true,"data":[]})");
        late.delay = 100ms;
        answerFeed(late);
        // Allocated by hand because it has to be destroyed between the start of the load and the
        // wait for its end.
        auto* state = new DashboardState;
        // The task is held outside the state, so it can still be awaited after the delete. It is
        // moved into awaitTask because a QCoro task cannot be copied.
        QCoro::Task<> loading = state->_obtenerAnunciosSistema();
        delete state;
        awaitTask(std::move(loading));
        QCOMPARE(m_server->requests().size(), 1);
    }

    void pullShowsTheSpinnerUntilTheLoadEnds() {
        FakeAnswer late = FakeAnswer::json(200, R"({"ok":true,"data":[{"titulo":"nuevo"}]})");
        late.delay = 100ms;
        answerFeed(late);
        DashboardState state;
        // The spy is attached before reload(), which turns the flag on before it returns; attached
        // later, it would miss the first of the two changes.
        QSignalSpy changes(&state, &DashboardState::reloadingChanged);
        state.reload();
        QVERIFY(state.reloading());
        QVERIFY(state.anunciosSistema().isEmpty());
        QTRY_VERIFY(!state.reloading());
        // One change for on and one for off; a flag that flickered during the load would give
        // more.
        QCOMPARE(changes.size(), 2);
        QCOMPARE(state.anunciosSistema().size(), 1);
    }

    void bannerOfEachKind_data() {
        QTest::addColumn<QVariantMap>("anuncio");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QColor>("color");
        const QString tipo = QStringLiteral("tipo_alerta");
        const QColor red(0xEF, 0x44, 0x44);
        const QColor blue(0x3B, 0x82, 0xF6);
        const QColor amber(0xF5, 0x9E, 0x0B);
        QTest::newRow("error") << QVariantMap{{tipo, "error"}} << "warning" << red;
        QTest::newRow("info") << QVariantMap{{tipo, "info"}} << "info" << blue;
        QTest::newRow("warning") << QVariantMap{{tipo, "warning"}} << "notifications_active"
                                 << amber;
        QTest::newRow("missing") << QVariantMap{} << "notifications_active" << amber;
        // The type is matched exactly. Different case, a leading space or an unknown word falls to
        // the same amber banner as a missing type.
        QTest::newRow("ERROR in capitals is a warning")
            << QVariantMap{{tipo, "ERROR"}} << "notifications_active" << amber;
        QTest::newRow("Info with capital is a warning")
            << QVariantMap{{tipo, "Info"}} << "notifications_active" << amber;
        QTest::newRow("spaces around error are a warning")
            << QVariantMap{{tipo, " error"}} << "notifications_active" << amber;
        QTest::newRow("other text")
            << QVariantMap{{tipo, "critico"}} << "notifications_active" << amber;
    }
    void bannerOfEachKind() {
        QFETCH(QVariantMap, anuncio);
        QFETCH(QString, icon);
        QFETCH(QColor, color);
        const QVariantMap banner = DashboardState::bannerOf(anuncio);
        QCOMPARE(banner.value(QStringLiteral("icon")).toString(), icon);
        QCOMPARE(banner.value(QStringLiteral("color")).value<QColor>(), color);
    }

    void bannerTexts_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("both") << QByteArray(R"({"titulo":"Cierre","mensaje":"Hoy"})") << "Cierre"
                              << "Hoy";
        // The default title replaces an absent or null title, but not an empty one. The message
        // has no such default: without it the banner's text is empty.
        QTest::newRow("no titulo") << QByteArray(R"({"mensaje":"Hoy"})") << "Aviso del Sistema"
                                   << "Hoy";
        QTest::newRow("null titulo") << QByteArray(R"({"titulo":null})") << "Aviso del Sistema"
                                     << "";
        QTest::newRow("empty titulo stays empty") << QByteArray(R"({"titulo":""})") << ""
                                                  << "";
        // The server must send texts; a number is shown as written.
        QTest::newRow("number titulo") << QByteArray(R"({"titulo":2024,"mensaje":1.5})") << "2024"
                                       << "1.5";
    }
    void bannerTexts() {
        QFETCH(QByteArray, answer);
        QFETCH(QString, titulo);
        QFETCH(QString, mensaje);
        // Sends the row through the server, so nulls and numbers arrive as the JSON decoder
        // delivers them. The row {"titulo":""} becomes {"ok":true,"data":[{"titulo":""}]}.
        answerFeed(FakeAnswer::json(200, R"({"ok":true,"data":[)" + answer + "]}"));
        DashboardState state;
        awaitTask(state._obtenerAnunciosSistema());
        QCOMPARE(state.banners().size(), 1);
        const QVariantMap banner = state.banners().first().toMap();
        QCOMPARE(banner.value(QStringLiteral("titulo")).toString(), titulo);
        QCOMPARE(banner.value(QStringLiteral("mensaje")).toString(), mensaje);
    }

    void tileOpensItsScreenOrThePlaceholder() {
        const QVariant user = QVariant::fromValue(UserModel::fromJson({{"codUsu", 9}}));
        const QVariantMap built =
            ScreenOpener::page(QStringLiteral("CrearAnuncioGlobalScreen"), {{"user", user}});
        QCOMPARE(built.value("source").toUrl(),
                 QmlModuleFiles::view(QStringLiteral("CrearAnuncioGlobalScreen")));
        // Without this check, two empty URLs would compare equal above and the test would pass
        // with no screen found.
        QVERIFY(!built.value("source").toUrl().isEmpty());
        const QVariantMap properties = built.value("properties").toMap();
        QCOMPARE(properties.value("objectName").toString(), "CrearAnuncioGlobalScreen");
        QCOMPARE(properties.value("user").value<UserModel>().codUsu(), 9);

        // For an unknown name the caller's arguments are dropped: the exact map comparison below
        // allows objectName and title, so a passed-on codEqu would fail it.
        const QVariantMap missing =
            ScreenOpener::page(QStringLiteral("NoSuchScreen"), {{"codEqu", 0}});
        QCOMPARE(missing.value("source").toUrl(),
                 QmlModuleFiles::view(QStringLiteral("VistaTemporal")));
        QCOMPARE(missing.value("properties").toMap(),
                 (QVariantMap{{"objectName", "NoSuchScreen"}, {"title", "NoSuchScreen"}}));
    }
};

// Creates a QCoreApplication, which is enough here because no window is opened. The include after
// it is needed since the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(DashboardStateTest)
#include "tst_dashboard_state.moc"
