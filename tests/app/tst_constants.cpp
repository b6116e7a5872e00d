/*
 * Checks the addresses that Constants builds from two settings, the server host and the media
 * host, and how photo file names turn into links. Both settings are static and outlive a single
 * test, so initTestCase fixes them once and a test that changes one puts it back. No request is
 * sent.
 */
#include "utils/constants.h"

#include <QTest>

// The server addresses and the photo rules.
class ConstantsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // An empty media host means that media links use the server host.
        Constants::setMediaHost({});
        // The port is part of the host text and must appear unchanged in every address built from
        // it.
        Constants::setServerHost(QStringLiteral("club.example:8443"));
    }

    void addresses() {
        QCOMPARE(Constants::baseUrl(), "https://club.example:8443/fulvane_api");
        QCOMPARE(Constants::uploadsBaseUrl(),
                 "https://club.example:8443/fulvane_api/uploads/usuarios");
        // The team base is the uploads folder itself, not a subfolder as for users.
        QCOMPARE(Constants::uploadsEquiposBaseUrl(),
                 "https://club.example:8443/fulvane_api/uploads");
        QCOMPARE(Constants::registroUsuarioUrl(),
                 "https://club.example:8443/fulvane_api/registro_usuario.php");
        QCOMPARE(Constants::registroPersonalUrl(),
                 "https://club.example:8443/fulvane_api/registro_personal.php");
        QCOMPARE(Constants::convocatoriasUrl(),
                 "https://club.example:8443/fulvane_api/get_convocatorias.php");
        // The web registration page sits at the root of the host, outside the API folder.
        QCOMPARE(Constants::registroWebUrl(), "https://club.example:8443/registro.html");
    }

    void mediaLinksFollowTheServerUnlessSet() {
        QCOMPARE(Constants::mediaFotoUsuarioUrl("a.png"),
                 "https://club.example:8443/fulvane_api/uploads/usuarios/a.png");
        // Replaces host and port together: the 8443 of the server does not carry over to media
        // links.
        Constants::setMediaHost(QStringLiteral("media.example"));
        QCOMPARE(Constants::mediaFotoUsuarioUrl("a.png"),
                 "https://media.example/fulvane_api/uploads/usuarios/a.png");
        QCOMPARE(Constants::mediaVideoEquipoUrl("v.mp4"),
                 "https://media.example/fulvane_api/uploads/equipos/v.mp4");
        // The server host stays where it was.
        QCOMPARE(Constants::baseUrl(), "https://club.example:8443/fulvane_api");
        // The other tests expect the server host in their links, so the media host is emptied
        // again.
        Constants::setMediaHost({});
    }

    // Names are trimmed before anything else, so " default.png " is still recognised as the
    // placeholder and gives no address, like an empty or blank name. The text "null" counts as no
    // photo only for teams; for users it is an ordinary file name.
    void photoAddresses_data() {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("team");
        const QString users = "https://club.example:8443/fulvane_api/uploads/usuarios/";
        const QString teams = "https://club.example:8443/fulvane_api/uploads/";
        QTest::newRow("name") << " ana.png " << users + "ana.png" << teams + "ana.png";
        QTest::newRow("placeholder") << " default.png "
                                     << ""
                                     << "";
        QTest::newRow("empty") << ""
                               << ""
                               << "";
        QTest::newRow("blank") << "   "
                               << ""
                               << "";
        QTest::newRow("null only for teams") << "null" << users + "null"
                                             << "";
    }
    void photoAddresses() {
        QFETCH(QString, fileName);
        QFETCH(QString, user);
        QFETCH(QString, team);
        QCOMPARE(Constants::fotoUrl(fileName), user);
        QCOMPARE(Constants::fotoEquipoUrl(fileName), team);
    }
};

QTEST_GUILESS_MAIN(ConstantsTest)
#include "tst_constants.moc"
