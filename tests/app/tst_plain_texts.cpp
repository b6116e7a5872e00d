/*
 * Checks that tags inside shown text stay plain characters. One test compiles small QML snippets
 * and runs PlainTextAudit::findings over the resulting items. The other feeds tagged texts through
 * the fake server and the pushed page's properties, opens a notice in a real window and watches a
 * local port for connections. The same audit then runs over that whole window, which ties the two
 * tests together. The fake answers have to be registered before the page is pushed, and the port
 * has to be listening before the texts naming it are built.
 */
#include "client_test.h"
#include "fake_server.h"
#include "models/user_model.h"
#include "platform/fakes/install_fakes.h"
#include "stack_window.h"
#include "startup/plain_text_audit.h"
#include "startup/qml_module_files.h"
#include "startup/startup.h"
#include "visual_tree.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTcpServer>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

// A statically linked QML module needs this reference; without it the linker may drop the plugin
// and the views could not be loaded by the engine.
Q_IMPORT_QML_PLUGIN(FulvanePlugin)

namespace {

const QString kNoticesPath = QStringLiteral("/fulvane_api/obtener_notificaciones.php");
const QString kFeedPath = QStringLiteral("/fulvane_api/obtener_anuncios_activos.php");
const QString kFamilyPath = QStringLiteral("/fulvane_api/get_partido_acudiente.php");
const QString kClubPath = QStringLiteral("/fulvane_api/get_partidos_activos_club.php");

// Where our own views are declared: the audit holds them to plain text.
const QUrl kOurFile(QStringLiteral("qrc") + QString::fromLatin1(QmlModuleFiles::moduleFolder) +
                    QStringLiteral("/ProbeOfPlainTexts.qml"));

} // namespace

// Text from people and the server is never run as markup: the audit that the
// self-test and the shots apply finds each kind of unsafe text item, and a
// guardian's notice holding a picture's address shows its tags and fetches
// nothing.
class PlainTextsTest : public ClientTest {
    Q_OBJECT


private slots:
    // This slot hides the base class's one of the same name, so the base setup has to be called by
    // hand. The toolkit is prepared here, once, before a test creates its QML engine.
    void initTestCase() {
        ClientTest::initTestCase();
        Startup::prepareToolkit();
    }

    // An empty finding means the audit must report nothing. Otherwise it is a fragment that the
    // single reported line has to contain.
    void auditFindsEachUnsafeText_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("finding");
        // The expected position is 3:1 because two import lines stand before the item when the
        // probe is compiled.
        QTest::newRow("a text left to guess") << R"(Text { text: "Ana" })"
                                              << "ProbeOfPlainTexts.qml:3:1: ";
        QTest::newRow("plain text holding tags")
            << R"(Text { textFormat: Text.PlainText; text: "<b>Ana</b>" })"
            << "";
        QTest::newRow("own markup, marked")
            << R"(Text { property bool ownMarkup: true; textFormat: Text.StyledText; text: "<b>Hoy</b>" })"
            << "";
        // The text holds no tags, so what is reported here is the guessing format itself: the mark
        // excuses StyledText in the case above, but not AutoText.
        QTest::newRow("the mark does not let it guess")
            << R"(Text { property bool ownMarkup: true; text: "Hoy" })"
            << "AutoText";
        QTest::newRow("styled text, unmarked")
            << R"(Text { textFormat: Text.StyledText; text: "Ana" })"
            << "StyledText";
        QTest::newRow("a label left to guess") << R"(Label { text: "Ana" })"
                                               << "AutoText";
        QTest::newRow("a text area set to guess")
            << R"(TextArea { textFormat: TextEdit.AutoText; text: "Ana" })"
            << "AutoText";
        QTest::newRow("a plain text area") << R"(TextArea { textFormat: TextEdit.PlainText })"
                                           << "";
        // A button's text is drawn by an item inside the style, where the caller sets no format.
        // Words without tags therefore pass, and the next case shows that tags in the same place
        // are reported at the button's own position.
        QTest::newRow("a button with our words") << R"(Button { text: "Guardar" })"
                                                 << "";
        QTest::newRow("a button showing tags") << R"(Button { text: "<b>Ana</b>" })"
                                               << "ProbeOfPlainTexts.qml:3:1: a style's text in "
                                                  "QQuickMnemonicLabel AutoText \"<b>Ana</b>\"";
    }
    void auditFindsEachUnsafeText() {
        QFETCH(QString, item);
        QFETCH(QString, finding);
        QQmlEngine engine;
        QQmlComponent component(&engine);
        // The address given here supplies the file name in the findings and makes the audit treat
        // the probe as one of our views.
        component.setData(
            QStringLiteral("import QtQuick\nimport QtQuick.Controls\n%1\n").arg(item).toUtf8(),
            kOurFile);
        std::unique_ptr<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
        auto* root = qobject_cast<QQuickItem*>(object.get());
        QVERIFY(root);
        // The audit looks below the root: hang the probe under an item.
        QQuickItem holder;
        // This sets the visual parent and not the owner. The unique_ptr still owns the root, so
        // the holder, destroyed first, merely lets go of it.
        root->setParentItem(&holder);
        const QStringList found = PlainTextAudit::findings(holder);
        if (finding.isEmpty()) {
            QVERIFY2(found.isEmpty(), qPrintable(found.join('\n')));
        } else {
            // Exactly one finding is required, so an item reported twice fails as well.
            QCOMPARE(found.size(), 1);
            QVERIFY2(found.first().contains(finding), qPrintable(found.first()));
        }
    }

    // A notice, an announcement and the guardian's own name each hold a tag
    // and a picture on a local port: the dashboard and the open notice show
    // them as typed, and nothing connects to that port.
    void aGuardiansNoticeShowsItsTagsAndFetchesNothing() {
        QTcpServer tracker;
        // The system picks a free port, which is why the picture's address below can be built only
        // after this call.
        QVERIFY(tracker.listen(QHostAddress::LocalHost));
        int connections = 0;
        // A plain TCP connection is enough to be counted. The address uses https, but no TLS
        // handshake has to succeed for an attempted fetch to show up here.
        connect(&tracker, &QTcpServer::newConnection, this, [&] {
            ++connections;
            while (QTcpSocket* socket = tracker.nextPendingConnection())
                socket->deleteLater();
        });
        const QString picture =
            QString::fromLatin1(
                "<img src=\"https://127.0.0.1:%1/x.png\" width=\"40\" height=\"40\">")
                .arg(tracker.serverPort());
        const QString title = "Reunión <b>hoy</b>" + picture;
        const QString message = "<b>Traer</b> uniforme " + picture;
        // Escaping the double quotes is enough for these texts, which hold no backslashes or
        // control characters. Other texts would need full JSON escaping.
        const auto jsonText = [](const QString& text) {
            return QString(text).replace('"', QStringLiteral("\\\"")).toUtf8();
        };

        m_server->clear();
        PlatformFakes::install();
        m_server->answer(kNoticesPath,
                         FakeAnswer::json(200, R"({"ok":true,"notificaciones":[{"titulo":")" +
                                                   jsonText(title) + R"(","mensaje":")" +
                                                   jsonText(message) +
                                                   R"(","fecha":"2026-12-18"}]})"));
        m_server->answer(
            kFeedPath,
            FakeAnswer::json(200, R"({"ok":true,"data":[{"tipo_alerta":"info","titulo":")" +
                                      jsonText(title) + R"(","mensaje":")" + jsonText(message) +
                                      R"("}]})"));
        m_server->answer(kFamilyPath,
                         FakeAnswer::json(200, R"({"ok":true,"partido_activos":false})"));
        m_server->answer(kClubPath, FakeAnswer::json(200, R"({"ok":true,"partidos":[]})"));

        StackWindow app;
        QVERIFY2(app.error().isEmpty(), qPrintable(app.error()));
        QVERIFY(QTest::qWaitForWindowExposed(&app.window()));
        QJSValue properties = app.engine().newObject();
        properties.setProperty(
            "user", app.engine().toScriptValue(QVariant::fromValue(UserModel::fromJson(
                        {{"codUsu", 30}, {"codRol", 4}, {"codEqu", 4}, {"nomUsu", title}}))));
        properties.setProperty("displayName", "Marta " + picture);
        properties.setProperty("photoUrl", "");
        auto* view = qobject_cast<QQuickItem*>(
            app.call("push", {QmlModuleFiles::view("AcudienteView").toString(), properties})
                .toQObject());
        QVERIFY(view);

        QQuickItem* tile = nullptr;
        // The search repeats until the server's notice has become a tile. Asking for the tapped
        // signal as well as the title skips items that merely carry the same title and could not
        // be opened.
        QTRY_VERIFY(tile = findItem(view, [&](QQuickItem* item) {
                        return item->property("titulo").toString() == title &&
                               item->metaObject()->indexOfSignal("tapped()") >= 0;
                    }));
        QVERIFY(QMetaObject::invokeMethod(tile, "tapped"));
        auto* dialog = view->findChild<QObject*>(QStringLiteral("noticeDialog"));
        QVERIFY(dialog);
        // A popup reports opened once its enter transition has finished, so the frames below are
        // drawn with the notice fully shown.
        QTRY_VERIFY(dialog->property("opened").toBool());
        // Draw, and give a fetch the time it would take on this machine.
        for (int frame = 0; frame < 4; ++frame) {
            // Grabbing the window forces a frame to be rendered. The four waits of 150 ms add up
            // to 600 ms and also run the event loop, without which a connection would not be
            // counted.
            QVERIFY(!app.window().grabWindow().isNull());
            QTest::qWait(150);
        }

        // The text property holds the raw string whatever the format, so a match proves that the
        // item is present and visible. The audit at the end of the test covers how it is drawn.
        const auto shows = [&](const QString& text) {
            return findItem(app.window().contentItem(), [&](QQuickItem* item) {
                       return item->property("text").toString() == text && item->isVisible();
                   }) != nullptr;
        };
        QCOMPARE(connections, 0);
        QVERIFY(shows(message));
        QVERIFY(shows(title));
        const QStringList unsafe = PlainTextAudit::findings(app.window());
        QVERIFY2(unsafe.isEmpty(), qPrintable(unsafe.join('\n')));
    }
};

// The include below brings in the meta-object code that moc generates for a Q_OBJECT class
// declared in a .cpp file; it has to come after the class.
QTEST_MAIN(PlainTextsTest)
#include "tst_plain_texts.moc"
