// The administrator registers a team with its logo against the real club
// server, finds it in the list with the logo's address, fetches the logo,
// and archives the team, which leaves the list.

#include "await_task.h"
#include "models/team_model.h"
#include "platform/fakes/install_fakes.h"
#include "screens/teams/register_team_screen.h"
#include "server_process.h"
#include "services/api_errors.h"
#include "services/api_service.h"
#include "services/auth_service.h"
#include "services/direct_request.h"
#include "services/team_service.h"
#include "utils/constants.h"

#include <QBuffer>
#include <QImage>
#include <QSignalSpy>
#include <QtTest>

namespace {

constexpr int kAdministrator = 7;
constexpr int kManager = 1;

// A plain 32 by 32 image encoded in memory. The test keeps these bytes to compare them one for one
// with what the server sends back.
QByteArray pngLogo() {
    QImage image(32, 32, QImage::Format_RGB32);
    image.fill(QColor("#0B63F6"));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Returns a copy of the first team with exactly this name, or nullopt. The copy matters, as the
// callers pass a temporary list that is gone after the call.
std::optional<TeamModel> findTeam(const QList<TeamModel>& teams, const QString& name) {
    for (const TeamModel& team : teams)
        if (team.nomEqu() == name)
            return team;
    return std::nullopt;
}

} // namespace

// All tests share one server, and teams registered by one are still there for the next unless
// archived. Each therefore uses a club name and tax number of its own, which findTeam relies on
// because it looks by name. A new test should do the same.
class E2eTeamsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY2(m_server.start(), qPrintable(m_server.error())); }
    void init() { m_fakes = PlatformFakes::install(); }
    void administratorRegistersAndArchivesATeam();
    void aManagerCannotArchiveATeam();
    void theClubFormSetsTheClubsTimeZone();

private:
    // Drops the returned user, since these tests only need the session that the login leaves
    // behind.
    void logIn(int codRol) {
        const DemoLogin demo = m_server.demoLogin(codRol);
        AuthService auth;
        awaitTask(auth.login(demo.email, demo.password));
    }

    ServerProcess m_server;
    PlatformFakes m_fakes;
};

void E2eTeamsTest::administratorRegistersAndArchivesATeam() {
    logIn(kAdministrator);
    TeamService teams(ApiService::instance());
    const QString name = QStringLiteral("Club Pruebas Norte");
    const QByteArray logo = pngLogo();

    const QVariantMap answer = awaitTask(teams.createTeam("2019-04-12", logo, "equipo_900123.png",
                                                          "Medellín", 900123, name, "Laura Gómez"));
    QCOMPARE(answer.value("ok"), true);

    // The team is looked up in the list rather than taken from the answer, because archiving needs
    // its codEqu and the logo check needs the stored file name.
    const std::optional<TeamModel> listed = findTeam(awaitTask(teams.getEquipos()), name);
    QVERIFY(listed.has_value());
    QCOMPARE(listed->nitEqu(), 900123);
    const QString logoUrl = Constants::fotoEquipoUrl(listed->fotEqu());
    QVERIFY2(!logoUrl.isEmpty(), qPrintable(listed->fotEqu()));

    // The logo is served back as it was stored.
    const DirectAnswer served = awaitTask(DirectRequest::get(QUrl(logoUrl)));
    QCOMPARE(served.status, 200);
    // Comparing the bytes, not just the picture, means that a logo encoded again on the way would
    // fail here.
    QCOMPARE(served.body, logo);

    awaitTask(teams.eliminarEquipo(listed->codEqu()));
    QVERIFY(!findTeam(awaitTask(teams.getEquipos()), name).has_value());
}

// The administrator's club form sends the zone chosen; the server keeps it
// with the club, and refuses a name that is no zone with its reason.
void E2eTeamsTest::theClubFormSetsTheClubsTimeZone() {
    logIn(kAdministrator);
    RegisterTeamScreenState form;
    form.setNomEqu(QStringLiteral("Club Pruebas Oriente"));
    form.setNitEqu(QStringLiteral("900789"));
    form.setRepEqu(QStringLiteral("Marta Díaz"));
    form.setLugEqu(QStringLiteral("Pasto"));
    form.setFecha(QDate(2015, 2, 1));
    // Shaped like a zone name, with area and city, so it can only be refused for not being a real
    // zone.
    form.setZonaHoraria(QStringLiteral("Marte/Olimpo"));
    QSignalSpy snacks(&form, &RegisterTeamScreenState::snackBar);
    awaitTask(form._guardarEquipo());
    QVERIFY(!snacks.isEmpty());
    QVERIFY2(snacks.last().at(0).toString().startsWith("La zona horaria no es válida"),
             qPrintable(snacks.last().at(0).toString()));

    // Only the zone is changed. The other fields must still be in the form after the refusal, or
    // this second save would have nothing to send.
    form.setZonaHoraria(QStringLiteral("America/Lima"));
    // Created after the refused save, so the one close request counted belongs to the accepted
    // save.
    QSignalSpy closes(&form, &RegisterTeamScreenState::closeRequested);
    awaitTask(form._guardarEquipo());
    QCOMPARE(closes.size(), 1);
    const QVariant answer = awaitTask(ApiService::instance().get(QStringLiteral("get_equipos.php")));
    QString zone;
    // If the club is not in the list, zone stays empty and the comparison below fails, so this
    // also checks that the team was created.
    for (const QVariant& team : answer.toMap().value("equipos").toList())
        if (team.toMap().value("nomEqu").toString() == form.nomEqu())
            zone = team.toMap().value("zonaHoraria").toString();
    QCOMPARE(zone, "America/Lima");
}

void E2eTeamsTest::aManagerCannotArchiveATeam() {
    logIn(kAdministrator);
    TeamService teams(ApiService::instance());
    awaitTask(teams.createTeam("2020-01-01", pngLogo(), "equipo_900456.png", "Cali", 900456,
                               "Club Pruebas Sur", "Pedro Ruiz"));
    const std::optional<TeamModel> listed =
        findTeam(awaitTask(teams.getEquipos()), "Club Pruebas Sur");
    QVERIFY(listed.has_value());

    // The TeamService made above works on the shared ApiService, so from here the same object acts
    // for the manager.
    logIn(kManager);
    try {
        // This call has to throw. If it returns, QFAIL ends the test; a try block is used so that
        // the refusal's text can be looked at too.
        awaitTask(teams.eliminarEquipo(listed->codEqu()));
        QFAIL("only the administrator archives teams");
    } catch (const ApiException& refusal) {
        QVERIFY(!refusal.text().isEmpty());
    }
    // Back to the administrator to read the list the team was first found in. Its presence shows
    // that the refused call changed nothing.
    logIn(kAdministrator);
    QVERIFY(findTeam(awaitTask(teams.getEquipos()), "Club Pruebas Sur").has_value());
}

QTEST_GUILESS_MAIN(E2eTeamsTest)
#include "tst_e2e_teams.moc"
