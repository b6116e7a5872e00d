// A coach takes a training's attendance against the real club server and
// reads it back in the history and the detail; the administrator exports a
// month of events in the three formats.

#include "await_task.h"
#include "platform/fakes/install_fakes.h"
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

constexpr int kCoach = 3;
constexpr int kAdministrator = 7;
const QString kTrainingDay = QStringLiteral("2026-03-10");

QByteArray fileStart(const QString& path, int bytes) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(bytes) : QByteArray();
}

} // namespace

class E2eAttendanceExportTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY2(m_server.start(), qPrintable(m_server.error()));
    }
    void init() { m_fakes = PlatformFakes::install(); }
    void coachTakesAttendanceAndReadsItBack();
    void administratorExportsMarch_data();
    void administratorExportsMarch();

private:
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
    QVERIFY2(roster.size() >= 3, "the demo categories have ten players");

    QVariantList lines;
    for (int i = 0; i < roster.size(); ++i) {
        const QVariantMap player = roster[i].toMap();
        const int state = i == 0   ? AsistenciaEstado::ausente
                          : i == 1 ? AsistenciaEstado::excusa
                                   : AsistenciaEstado::presente;
        lines.append(AsistenciaService::lineaAsistencia(
            player.value("codUsu").toLongLong(), player.value("docUsu"), state,
            i == 1 ? QStringLiteral("Cita médica") : QString()));
    }
    AsistenciaService service(ApiService::instance());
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
    detail.setProperty("codEqu", coach.codEqu());
    detail.setProperty("codCategoria", category);
    detail.setProperty("fecha", kTrainingDay);
    awaitTask(detail._cargarDetalle());
    QCOMPARE(detail.lineas().size(), roster.size());
    QStringList excuses;
    for (const QVariant& line : detail.lineas())
        if (!line.toMap().value("excusa").toString().isEmpty())
            excuses.append(line.toMap().value("excusa").toString());
    QCOMPARE(excuses, QStringList{"Cita médica"});
}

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
    QSignalSpy snacks(&form, &DescargarEventosScreenState::snackBar);
    awaitTask(form._descargar());
    QCOMPARE(snacks.size(), 1);
    QCOMPARE(snacks[0][0].toString(), "Archivo guardado correctamente");
    const QString path = DescargarEventosScreenState::carpetaDestino() + '/' + form._fileName();
    QCOMPARE(fileStart(path, start.size()), start);
    QCOMPARE(m_fakes.links->launched, QList<QUrl>{QUrl::fromLocalFile(path)});
}

QTEST_GUILESS_MAIN(E2eAttendanceExportTest)
#include "tst_e2e_attendance_export.moc"
