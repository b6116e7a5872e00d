// A coach takes a training's attendance against the real club server and
// reads it back in the history and the detail; the administrator exports a
// month of events in the three formats.

#include "await_task.h"
#include "platform/fakes/install_fakes.h"
#include "screens/attendance/crear_asistencia_screen.h"
#include "screens/attendance/historial_asistencia_screen.h"
#include "screens/events/descargar_eventos_screen.h"
#include "server_process.h"
#include "services/api_service.h"
#include "services/asistencia_service.h"
#include "services/auth_service.h"
#include "services/player_service.h"

#include <QFile>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QtTest>

namespace {

// Role codes by which logIn() picks a demo account from the server's list.
constexpr int kCoach = 3;
constexpr int kAdministrator = 7;
// A set day, apart from the one the taking screen chooses by itself: the next test uses the same
// database and category and expects its day not to be taken yet.
const QString kTrainingDay = QStringLiteral("2026-03-10");

// Gives an empty array when the file cannot be opened and fewer bytes when it is shorter. Both
// differ from the expected start, so the caller's comparison also covers a missing file.
QByteArray fileStart(const QString& path, int bytes) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(bytes) : QByteArray();
}

} // namespace

// All tests share one server and one database, started once, while the platform fakes are
// installed anew for each test and data row. Saved attendance therefore carries over from test to
// test, but launched links do not.
class E2eAttendanceExportTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // Sends the standard folders to test locations, so the run stays out of the user's own
        // data. It has to come before anything asks for such a folder.
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY2(m_server.start(), qPrintable(m_server.error()));
    }
    void init() { m_fakes = PlatformFakes::install(); }
    // Qt Test runs the slots in the order declared here, so a later test finds what an earlier one
    // saved.
    void coachTakesAttendanceAndReadsItBack();
    void coachTakesTodaysAttendanceTwice();
    void administratorExportsMarch_data();
    void administratorExportsMarch();

private:
    // The taking screen of the coach's first category, opened as from a
    // training's sheet, loaded.
    std::unique_ptr<CrearAsistenciaScreenState> openTaking(const UserModel& coach) {
        // The team, the category and the person taking attendance are set before the load, which
        // needs them to fetch the players.
        auto form = std::make_unique<CrearAsistenciaScreenState>();
        form->setCodEqu(coach.codEqu());
        form->setCodCategoria(coach.categorias().first());
        form->setRegistrador(coach);
        // Saving can message several families; with no pause between the messages the awaited save
        // does not wait for them.
        form->setPausaEntreMensajes(std::chrono::milliseconds(0));
        awaitTask(form->_cargarJugadores());
        return form;
    }

    // The AuthService can go once the login is done: the tests carry on with the returned user and
    // the shared ApiService.
    UserModel logIn(int codRol) {
        const DemoLogin demo = m_server.demoLogin(codRol);
        AuthService auth;
        return awaitTask(auth.login(demo.email, demo.password));
    }

    ServerProcess m_server;
    PlatformFakes m_fakes;
};

void E2eAttendanceExportTest::coachTakesAttendanceAndReadsItBack() {
    const UserModel coach = logIn(kCoach);
    QVERIFY(!coach.categorias().isEmpty());
    const qint64 category = coach.categorias().first();
    PlayerService players(ApiService::instance());
    const QVariantList roster =
        awaitTask(players.getJugadoresPorEquipoYCategoria(category, coach.codUsu()));
    // Three is the least that gives one absent, one excused and at least one present player.
    QVERIFY2(roster.size() >= 3, "the demo categories have ten players");

    QVariantList lines;
    for (int i = 0; i < roster.size(); ++i) {
        const QVariantMap player = roster[i].toMap();
        // The first player is absent, the second excused and the rest present. With ten players
        // the history has to show 8 attended, 1 missed and 1 excused, which is what the counts
        // below work out from the roster's size.
        const int state = i == 0   ? AsistenciaEstado::ausente
                          : i == 1 ? AsistenciaEstado::excusa
                                   : AsistenciaEstado::presente;
        lines.append(AsistenciaService::lineaAsistencia(
            player.value("codUsu").toLongLong(), player.value("docUsu"), state,
            i == 1 ? QStringLiteral("Cita médica") : QString()));
    }
    AsistenciaService service(ApiService::instance());
    // Saved through the service and not the screen, as the service takes the day as an argument.
    const QVariantMap saved = awaitTask(service.guardarAsistenciaMasiva(
        lines, coach.codUsu(), coach.docUsu(), kTrainingDay, QString()));
    QVERIFY2(saved.value("msg").toString().startsWith("Asistencia registrada"),
             qPrintable(saved.value("msg").toString()));

    HistorialAsistenciaScreenState history;
    history.setCodEqu(coach.codEqu());
    QVariantList codes;
    for (const qint64 code : coach.categorias())
        codes.append(code);
    history.setCategoriasCoach(codes);
    // This one call is expected to load the category names, choose the first category and fetch
    // its history; nothing else is called before the results are read.
    awaitTask(history._cargarCategoriasConNombres());
    QCOMPARE(history.errorTexto(), QString());
    QCOMPARE(history.categoriaElegida(), category);
    QVERIFY(!history.historial().isEmpty());
    const QVariantMap entry = history.historial().first().toMap();
    QCOMPARE(entry.value("fecha").toString(), kTrainingDay);
    QCOMPARE(entry.value("fechaLegible").toString(), "10 mar. 2026");
    QCOMPARE(entry.value("total").toString(), QString::number(roster.size()));
    QCOMPARE(entry.value("asistieron").toInt(), roster.size() - 2);
    QCOMPARE(entry.value("faltaron").toInt(), 1);
    QCOMPARE(entry.value("excusados").toInt(), 1);

    DetalleAsistenciaScreenState detail;
    // Set by name through the meta-object. A misspelt name would raise no error but make a new
    // dynamic property, and the load would run without the value.
    detail.setProperty("codEqu", coach.codEqu());
    detail.setProperty("codCategoria", category);
    detail.setProperty("fecha", kTrainingDay);
    awaitTask(detail._cargarDetalle());
    QCOMPARE(detail.lineas().size(), roster.size());
    // Gathers the excuses of all lines, so the comparison also proves that no other player was
    // given one.
    QStringList excuses;
    for (const QVariant& line : detail.lineas())
        if (!line.toMap().value("excusa").toString().isEmpty())
            excuses.append(line.toMap().value("excusa").toString());
    QCOMPARE(excuses, QStringList{"Cita médica"});
}

// Reopened the same day, the screen shows the first save's marks; the second
// save keeps them and messages only the family of the player newly absent.
void E2eAttendanceExportTest::coachTakesTodaysAttendanceTwice() {
    const UserModel coach = logIn(kCoach);
    auto first = openTaking(coach);
    QCOMPARE(first->errorTexto(), QString());
    QVERIFY(!first->yaTomada());
    const QVariantList roster = first->jugadores();
    QVERIFY(roster.size() >= 3);
    // Players are identified by their code, taken from the first screen's roster, so the checks on
    // the second screen do not depend on its order.
    const auto code = [&](int i) { return roster[i].toMap().value("codUsu").toLongLong(); };
    // There is no link for a player whose family cannot be messaged. Asking the same function
    // keeps the expected number right whichever demo player comes first.
    const auto reachable = [&](int i) {
        return CrearAsistenciaScreenState::enlaceAusencia(roster[i].toMap(), first->fecha())
            .has_value();
    };
    // The players not touched here keep the screen's initial mark, which the second screen shows
    // as present for the third one.
    first->cambiarEstado(code(0), AsistenciaEstado::ausente, QString());
    first->cambiarEstado(code(1), AsistenciaEstado::excusa, QStringLiteral("Viaje familiar"));
    QSignalSpy firstClose(first.get(), &CrearAsistenciaScreenState::closeRequested);
    awaitTask(first->_guardarAsistencia());
    QCOMPARE(first->errorTexto(), QString());
    QCOMPARE(firstClose.size(), 1);
    // Only the absent player can cause a message; the excused one must not.
    QCOMPARE(m_fakes.links->launched.size(), reachable(0) ? 1 : 0);

    // Drops the first save's link, so the list compared at the end holds only what the second save
    // launched.
    m_fakes.links->launched.clear();
    auto second = openTaking(coach);
    QVERIFY(second->yaTomada());
    QCOMPARE(second->estadoDe(code(0)), AsistenciaEstado::ausente);
    QCOMPARE(second->estadoDe(code(1)), AsistenciaEstado::excusa);
    QCOMPARE(second->excusaDe(code(1)), "Viaje familiar");
    QCOMPARE(second->estadoDe(code(2)), AsistenciaEstado::presente);
    // The first player is still absent but was so in the earlier save, so only the third one's
    // family is due a message, if it has a link.
    second->cambiarEstado(code(2), AsistenciaEstado::ausente, QString());
    awaitTask(second->_guardarAsistencia());
    QCOMPARE(second->errorTexto(), QString());
    QList<QUrl> expected;
    if (const auto link = CrearAsistenciaScreenState::enlaceAusencia(roster[2].toMap(),
                                                                      second->fecha()))
        expected.append(*link);
    QCOMPARE(m_fakes.links->launched, expected);

    AsistenciaService service(ApiService::instance());
    const QVariantList saved = awaitTask(service.obtenerDetalleAsistencia(
        coach.codEqu(), coach.categorias().first(), second->fecha()));
    // Read back from the server and keyed by player code, so the order of the lines does not
    // matter and the size counts different players.
    QMap<qint64, int> states;
    for (const QVariant& line : saved)
        states.insert(line.toMap().value("codUsu").toLongLong(),
                      line.toMap().value("estado").toInt());
    QCOMPARE(states.value(code(0)), AsistenciaEstado::ausente);
    QCOMPARE(states.value(code(1)), AsistenciaEstado::excusa);
    QCOMPARE(states.value(code(2)), AsistenciaEstado::ausente);
    QCOMPARE(states.size(), roster.size());
}

// Each format is recognised by its first bytes: the PDF header, the ZIP signature that an Excel
// workbook starts with, and for CSV the UTF-8 byte order mark followed by the first quoted
// heading. None holds a zero byte, at which QByteArray would end the literal.
void E2eAttendanceExportTest::administratorExportsMarch_data() {
    QTest::addColumn<QString>("formato");
    QTest::addColumn<QByteArray>("start");
    QTest::newRow("pdf") << "PDF" << QByteArray("%PDF-");
    QTest::newRow("excel") << "Excel" << QByteArray("PK\x03\x04");
    QTest::newRow("csv") << "CSV" << QByteArray("\xEF\xBB\xBF\"Fecha\"");
}

void E2eAttendanceExportTest::administratorExportsMarch() {
    QFETCH(QString, formato);
    QFETCH(QByteArray, start);
    const UserModel admin = logIn(kAdministrator);
    DescargarEventosScreenState form;
    form.setCodEqui(admin.codEqu());
    form.setFormato(formato);
    form.elegirFecha(QDate(QDate::currentDate().year(), 3, 15));
    awaitTask(form._loadCategoriasDelEquipo());
    QVERIFY(!form.categorias().isEmpty());
    // Attached after the categories have loaded, so the single message counted is the download's.
    QSignalSpy snacks(&form, &DescargarEventosScreenState::snackBar);
    awaitTask(form._descargar());
    QCOMPARE(snacks.size(), 1);
    QCOMPARE(snacks[0][0].toString(), "Archivo guardado correctamente");
    // Put together from the form's own folder and file name, so the file is looked for where the
    // form says it saves.
    const QString path = DescargarEventosScreenState::carpetaDestino() + '/' + form._fileName();
    QCOMPARE(fileStart(path, start.size()), start);
    // The finished file is also opened, exactly once; the fake launcher records the address and no
    // program starts.
    QCOMPARE(m_fakes.links->launched, QList<QUrl>{QUrl::fromLocalFile(path)});
}

QTEST_GUILESS_MAIN(E2eAttendanceExportTest)
#include "tst_e2e_attendance_export.moc"
