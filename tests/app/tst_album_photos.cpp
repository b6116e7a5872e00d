/*
 * Opens the real roster and coaching screens in a window and judges the pictures by the colour of
 * single pixels. Every test gets a fresh window, after the server has been given its pictures:
 * good, broken and slow ones, and a club badge. Each test then scripts the list of people, pushes
 * a screen, waits for the sticker with a given name and compares what is drawn there. Loading is
 * asynchronous, so colours are mostly polled until they match; the slow-photo test instead checks
 * one moment on purpose.
 */
#include "client_test.h"
#include "fixture_images.h"
#include "models/user_model.h"
#include "stack_window.h"
#include "startup/qml_module_files.h"
#include "startup/startup.h"
#include "utils/json_codec.h"
#include "visual_tree.h"

#include <QCoreApplication>
#include <QImage>
#include <QQuickItem>
#include <QTest>
#include <QWheelEvent>
#include <QtQml/qqmlextensionplugin.h>

// In a static build nothing else refers to the plugin, so without this the linker could drop it
// and the QML module would not be found. It has to stand outside any namespace.
Q_IMPORT_QML_PLUGIN(FulvanePlugin)

using namespace std::chrono_literals;

namespace {

const QString kRosterPath = QStringLiteral("/fulvane_api/get_plantilla_equipo.php");
const QString kStaffPath = QStringLiteral("/fulvane_api/get_staff.php");
const QString kUserPhotos = QStringLiteral("/fulvane_api/uploads/usuarios/");
// The club's logo is served straight from this folder although the rows say escudos/pumas.png: the
// stored folder is not part of the address.
const QString kTeamPhotos = QStringLiteral("/fulvane_api/uploads/");

const QColor kPhotoBlue("#1F5FA8");
const QColor kPhotoPlum("#7D3C98");
const QColor kSlowOrange("#C4561A");
const QColor kBadgeRed("#B03A2E");
// Position colours of the stickers without a photo.
const QColor kVolante("#388E3C");
const QColor kDelantero("#C62828");
const QColor kCoachGreen("#0D2B0E");

// The code is built from the name's length, so "Portero Foto" gets 112, and so does any other name
// of twelve letters. The tests therefore look stickers up by name and not by code.
QVariantMap person(const QString& nombre, const QString& posicion, const QVariant& foto) {
    return {{"codUsu", int(100 + nombre.size())},
            {"nomUsu", nombre},
            {"nomPos", posicion},
            {"nomCat", "Sub 12"},
            {"fotUsu", foto},
            {"nomEqu", "Los Pumas"},
            {"fotEqu", "escudos/pumas.png"}};
}

// Decoding and scaling can shift a colour slightly, so each channel may differ by up to 24. That
// still separates the slow photo from its fallback: their greens are 86 and 40, which is 46 apart.
bool near(const QColor& seen, const QColor& expected) {
    return std::abs(seen.red() - expected.red()) <= 24 &&
           std::abs(seen.green() - expected.green()) <= 24 &&
           std::abs(seen.blue() - expected.blue()) <= 24;
}

} // namespace

// Photos and logos as the server serves them, seen in the roster album and
// the coaching staff: every sticker and club card shows its picture, and the
// initials (or the card's icon) only when there is none, it is broken or it
// is still on its way.
class AlbumPhotosTest : public ClientTest {
    Q_OBJECT

    std::unique_ptr<StackWindow> m_app;

    // The arguments are copied into a script object because the push is made through the QML
    // engine. Null comes back when the call yields no item, for instance because the screen failed
    // to load.
    QQuickItem* open(const QString& screen, const QVariantMap& arguments) {
        QJSValue properties = m_app->engine().newObject();
        for (auto it = arguments.begin(); it != arguments.end(); ++it)
            properties.setProperty(it.key(), m_app->engine().toScriptValue(it.value()));
        return qobject_cast<QQuickItem*>(
            m_app->call("push", {QmlModuleFiles::view(screen).toString(), properties}).toQObject());
    }

    // The colour the window shows at a point given as fractions of `item`.
    QColor seenAt(QQuickItem* item, qreal fx, qreal fy) {
        // Fractions keep the probe on the same part of the sticker at any size: 0.5 and 0.25 mean
        // the middle across and a quarter down. A new frame is grabbed on each call, so repeated
        // calls see a picture arrive.
        const QPointF point = item->mapToScene(QPointF(item->width() * fx, item->height() * fy));
        const QImage frame = m_app->window().grabWindow();
        return frame.pixelColor(point.toPoint());
    }

    static QQuickItem* stickerOf(QQuickItem* page, const QString& name) {
        for (QQuickItem* sticker : itemsNamed(page, QStringLiteral("sticker"))) {
            // The match is exact and the sticker holds its name in capitals, so "Portero Foto" is
            // looked up as PORTERO FOTO. Until the list has arrived there is no match, and callers
            // repeat the search.
            if (sticker->property("nombre").toString() == name)
                return sticker;
        }
        return nullptr;
    }

private slots:
    void initTestCase() {
        ClientTest::initTestCase();
        Startup::prepareToolkit();
    }

    void init() {
        ClientTest::init();
        m_server->answer(kUserPhotos + "portero.jpg",
                         FixtureImages::picture(FixtureImages::portrait(kPhotoBlue)));
        m_server->answer(kUserPhotos + "defensa.jpg",
                         FixtureImages::picture(FixtureImages::portrait(kPhotoPlum)));
        m_server->answer(kUserPhotos + "rota.jpg", FixtureImages::picture(FixtureImages::broken()));
        // Held back for 600 ms, long enough for the sticker to be drawn before its photo comes.
        m_server->answer(kUserPhotos + "lenta.jpg",
                         FixtureImages::picture(FixtureImages::portrait(kSlowOrange), 600ms));
        m_server->answer(kTeamPhotos + "pumas.png",
                         FixtureImages::picture(FixtureImages::badge(kBadgeRed)));
        // Created after the pictures are scripted, so that no screen can ask for one too early.
        m_app = std::make_unique<StackWindow>();
        QVERIFY2(m_app->error().isEmpty(), qPrintable(m_app->error()));
        // Pixels are read from this window, so it has to be on display before a test starts.
        QVERIFY(QTest::qWaitForWindowExposed(&m_app->window()));
    }
    // Runs after a failed test too, so the next one starts with its own window and engine.
    void cleanup() { m_app.reset(); }

    void rosterStickers_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QColor>("shown");
        QTest::addColumn<bool>("initials");
        QTest::newRow("goalkeeper beside the club card") << "PORTERO FOTO" << kPhotoBlue << false;
        // Stored as fotos/2024/defensa.jpg but served from the user folder as defensa.jpg: just
        // the part after the last slash counts.
        QTest::newRow("photo stored under a folder") << "DEFENSA FOTO" << kPhotoPlum << false;
        QTest::newRow("slow photo, once it arrives") << "DELANTERO LENTO" << kSlowOrange << false;
        // Without a usable photo the sticker shows its position's colour, and that colour is what
        // proves the fallback was drawn.
        QTest::newRow("broken photo") << "VOLANTE ROTA" << kVolante << true;
        QTest::newRow("no photo") << "DELANTERO SIN" << kDelantero << true;
    }
    void rosterStickers() {
        QFETCH(QString, name);
        QFETCH(QColor, shown);
        QFETCH(bool, initials);
        // All five people are on the page in every case, so a photo that lands on the wrong
        // sticker would show up.
        const QVariantList rows{person("Portero Foto", "Portero", "portero.jpg"),
                                person("Defensa Foto", "Defensa", "fotos/2024/defensa.jpg"),
                                person("Volante Rota", "Volante", "rota.jpg"),
                                person("Delantero Lento", "Delantero", "lenta.jpg"),
                                person("Delantero Sin", "Delantero", QVariant())};
        m_server->answer(kRosterPath,
                         FakeAnswer::json(200, Json::encode(QVariantMap{{"status", "success"},
                                                                        {"data", rows}})));
        const UserModel user = UserModel::fromJson({{"codUsu", 2}, {"codRol", 1}, {"codEqu", 7}});
        QQuickItem* page = open("PlantillaActivaScreen", {{"user", QVariant::fromValue(user)}});
        QVERIFY(page);
        QQuickItem* sticker = nullptr;
        // The assignment sits inside the condition so that each retry searches again and keeps the
        // sticker once it exists.
        QTRY_VERIFY((sticker = stickerOf(page, name)) != nullptr);
        // Under the position badge and the number, above the name's shade.
        QTRY_VERIFY2(near(seenAt(sticker, 0.5, 0.25), shown),
                     qPrintable(seenAt(sticker, 0.5, 0.25).name()));
        // Read after the colour has settled; before that, a good photo still on its way would also
        // show initials.
        QCOMPARE(sticker->property("showsInitials").toBool(), initials);

        QQuickItem* club = itemsNamed(page, QStringLiteral("clubCard")).value(0);
        QVERIFY(club);
        QQuickItem* logo = itemsNamed(club, QStringLiteral("clubLogo")).value(0);
        QVERIFY(logo);
        QTRY_VERIFY2(near(seenAt(logo, 0.5, 0.5), kBadgeRed),
                     qPrintable(seenAt(logo, 0.5, 0.5).name()));
    }

    void slowPhotoShowsInitialsMeanwhile() {
        // Replaces the 600 ms answer from init. Three seconds leave time to look at the sticker
        // before the photo lands.
        m_server->answer(kUserPhotos + "lenta.jpg",
                         FixtureImages::picture(FixtureImages::portrait(kSlowOrange), 3000ms));
        m_server->answer(
            kRosterPath,
            FakeAnswer::json(
                200,
                Json::encode(QVariantMap{
                    {"status", "success"},
                    {"data", QVariantList{person("Delantero Lento", "Delantero", "lenta.jpg")}}})));
        const UserModel user = UserModel::fromJson({{"codUsu", 2}, {"codRol", 1}, {"codEqu", 7}});
        QQuickItem* page = open("PlantillaActivaScreen", {{"user", QVariant::fromValue(user)}});
        QQuickItem* sticker = nullptr;
        QTRY_VERIFY((sticker = stickerOf(page, "DELANTERO LENTO")) != nullptr);
        // Waits until the server has the request, so that the initials are seen while the photo is
        // on its way and not before it was asked for.
        QTRY_VERIFY(
            std::any_of(m_server->requests().begin(), m_server->requests().end(),
                        [](const ReceivedRequest& r) { return r.path.endsWith("lenta.jpg"); }));
        QVERIFY(sticker->property("showsInitials").toBool());
        // Checked once, without retrying: the fallback has to be visible at this very moment.
        QVERIFY(near(seenAt(sticker, 0.5, 0.25), kDelantero));
    }

    // The position chips run wider than the window: a mouse wheel, which
    // turns vertically, scrolls them sideways.
    void positionChipsFollowTheWheel() {
        m_server->answer(kRosterPath,
                         FakeAnswer::json(200, R"({"status":"success","data":[{"nomUsu":"A"}]})"));
        const UserModel user = UserModel::fromJson({{"codUsu", 2}, {"codRol", 1}, {"codEqu", 7}});
        QQuickItem* page = open("PlantillaActivaScreen", {{"user", QVariant::fromValue(user)}});
        QQuickItem* chips = itemsNamed(page, QStringLiteral("positionChips")).value(0);
        QVERIFY(chips);
        // Chips that fit the window would have nothing to scroll, so the overflow is confirmed
        // before the wheel turns.
        QTRY_VERIFY(chips->property("contentWidth").toReal() > chips->width());
        const QPointF at = chips->mapToScene(QPointF(chips->width() / 2, chips->height() / 2));
        // One notch of a usual wheel, 120 units, purely vertical. The sideways part is zero, so
        // contentX can move only if the view turns the vertical step into a horizontal one.
        QWheelEvent wheel(at, at, QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&m_app->window(), &wheel);
        QTRY_VERIFY(chips->property("contentX").toReal() > 0);
    }

    void coachStickers_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QColor>("shown");
        QTest::addColumn<bool>("initials");
        QTest::newRow("photo") << "ANA FOTO" << kPhotoBlue << false;
        // A photo given as a complete address is loaded as well, not just a bare file name.
        QTest::newRow("full address") << "LUIS DIRECCION" << kPhotoPlum << false;
        QTest::newRow("broken photo") << "ROSA ROTA" << kCoachGreen << true;
        QTest::newRow("no photo") << "PABLO SIN" << kCoachGreen << true;
    }
    void coachStickers() {
        QFETCH(QString, name);
        QFETCH(QColor, shown);
        QFETCH(bool, initials);
        // Built from the running server's host, so the full address still leads to the fake
        // server.
        const QString fullAddress = "https://" + m_server->host() + kUserPhotos + "defensa.jpg";
        const QVariantList rows{
            person("Ana Foto", "", "portero.jpg"), person("Luis Direccion", "", fullAddress),
            person("Rosa Rota", "", "rota.jpg"), person("Pablo Sin", "", "Ninguna")};
        m_server->answer(
            kStaffPath, FakeAnswer::json(
                            200, Json::encode(QVariantMap{{"status", "success"}, {"data", rows}})));
        // This screen takes the team's code directly, where the roster screen reads it from the
        // user.
        QQuickItem* page = open("FormadoresScreen", {{"codEqu", 7}});
        QVERIFY(page);
        QQuickItem* sticker = nullptr;
        QTRY_VERIFY((sticker = stickerOf(page, name)) != nullptr);
        // Coaches have no position here, so the broken and missing photos share one fallback
        // green.
        QTRY_VERIFY2(near(seenAt(sticker, 0.5, 0.25), shown),
                     qPrintable(seenAt(sticker, 0.5, 0.25).name()));
        QCOMPARE(sticker->property("showsInitials").toBool(), initials);

        QQuickItem* club = itemsNamed(page, QStringLiteral("clubCard")).value(0);
        QVERIFY(club);
        QQuickItem* logo = itemsNamed(club, QStringLiteral("clubLogo")).value(0);
        QVERIFY(logo);
        QTRY_VERIFY2(near(seenAt(logo, 0.5, 0.5), kBadgeRed),
                     qPrintable(seenAt(logo, 0.5, 0.5).name()));
    }
};

// Real windows are shown and grabbed, so a full GUI application is needed.
QTEST_MAIN(AlbumPhotosTest)
#include "tst_album_photos.moc"
