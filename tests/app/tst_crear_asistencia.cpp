#include "await_task.h"
#include "client_test.h"
#include "models/user_model.h"
#include "screens/attendance/asistencia_format.h"
#include "screens/attendance/crear_asistencia_screen.h"
#include "screens/attendance/tarjeta_jugador_asistencia.h"
#include "services/api_service.h"
#include "utils/json_codec.h"

#include <QMetaProperty>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

using namespace std::chrono_literals;

namespace {

const QString kPlayersPath = QStringLiteral("/fulvane_api/obtener_jugadores_categoria.php");
const QString kSavePath = QStringLiteral("/fulvane_api/guardar_asistencia_masiva.php");

QByteArray playersJson(int count) {
    QVariantList players;
    for (int i = 1; i <= count; ++i)
        players.append(QVariantMap{{"codUsu", 100 + i},
                                   {"nomUsu", QStringLiteral("Jugador %1").arg(i)},
                                   {"docUsu", QStringLiteral("%1").arg(5000 + i)},
                                   {"telAcudiente", QStringLiteral("30000000%1").arg(i)},
                                   {"nomAcudiente", QStringLiteral("Acudiente %1").arg(i)}});
    return Json::encode(players);
}

UserModel coach() {
    return UserModel::fromJson({{"codUsu", 3}, {"docUsu", 1003}, {"codRol", 3}, {"codEqu", 8}});
}

} // namespace

// Taking a training's attendance: loading, counters, the search, the cards'
// rules, the save and the messages to absent players' guardians.
class CrearAsistenciaTest : public ClientTest {
    Q_OBJECT

    std::unique_ptr<CrearAsistenciaScreenState> loaded(const QByteArray& players) {
        m_server->answer(kPlayersPath, FakeAnswer::json(200, players));
        auto form = std::make_unique<CrearAsistenciaScreenState>();
        form->setCodEqu(8);
        form->setCodCategoria(3);
        form->setNomEquipo(QStringLiteral("Club"));
        form->setRegistrador(coach());
        form->setPausaEntreMensajes(0ms);
        awaitTask(form->_cargarJugadores());
        return form;
    }

    QVariantMap savedBody() const {
        for (const auto& request : m_server->requests())
            if (request.path == kSavePath)
                return Json::decode(request.body).toMap();
        return {};
    }

private slots:
    // The view's save button follows puedeGuardar through its notify signal.
    void theSaveButtonIsEnabledOnceThePlayersArrive() {
        m_server->answer(kPlayersPath, FakeAnswer::json(200, playersJson(2)));
        CrearAsistenciaScreenState form;
        const QMetaProperty property =
            form.metaObject()->property(form.metaObject()->indexOfProperty("puedeGuardar"));
        QSignalSpy notified(&form, property.notifySignal());
        QVERIFY(!form.puedeGuardar());
        awaitTask(form._cargarJugadores());
        QVERIFY(form.puedeGuardar());
        QVERIFY(notified.size() > 0);
    }

    void afterLoadingTwelvePlayersAllArePresent() {
        auto form = loaded(playersJson(12));
        QVERIFY(!form->cargando());
        QCOMPARE(form->jugadores().size(), 12);
        QCOMPARE(form->asistio(), 12);
        QCOMPARE(form->marcados(), 12);
        QCOMPARE(form->textoBoton(), "Guardar Asistencia (12/12)");
        QCOMPARE(form->progreso(), 1.0);
        QCOMPARE(Json::decode(m_server->lastRequest().body).toMap(),
                 (QVariantMap{{"codEqu", 8}, {"codCategoria", 3}}));
        QCOMPARE(form->fecha(), QDate::currentDate().toString("yyyy-MM-dd"));
    }

    void playerAnswers_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("players");
        QTest::addColumn<QString>("error");
        QTest::newRow("list") << playersJson(2) << 2 << "";
        QTest::newRow("ok with jugadores")
            << QByteArray(R"({"ok":true,"jugadores":[{"codUsu":1}]})") << 1 << "";
        QTest::newRow("error map")
            << QByteArray(R"({"ok":true,"error":"x","jugadores":[{"codUsu":1}]})") << 0 << "";
        QTest::newRow("no jugadores") << QByteArray(R"({"ok":true})") << 0 << "";
        QTest::newRow("element not a map")
            << QByteArray(R"([{"codUsu":1},5])") << 0 << "Error al cargar jugadores: ";
        QTest::newRow("code as text")
            << QByteArray(R"([{"codUsu":"1"}])") << 0 << "Error al cargar jugadores: ";
    }
    void playerAnswers() {
        QFETCH(QByteArray, body);
        QFETCH(int, players);
        QFETCH(QString, error);
        auto form = loaded(body);
        QCOMPARE(form->jugadores().size(), players);
        QVERIFY(!form->cargando());
        if (error.isEmpty())
            QCOMPARE(form->errorTexto(), QString());
        else
            QVERIFY2(form->errorTexto().startsWith(error), qPrintable(form->errorTexto()));
    }

    void aFailedLoadShowsNoPlayersAndNoError() {
        m_server->answer(kPlayersPath, FakeAnswer::json(500, R"({"ok":false,"error":"caído"})"));
        CrearAsistenciaScreenState form;
        awaitTask(form._cargarJugadores());
        QCOMPARE(form.jugadores().size(), 0);
        QCOMPARE(form.errorTexto(), QString());
        QVERIFY(!form.puedeGuardar());
        QCOMPARE(form.progreso(), 0.0);
    }

    void search_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("empty") << "" << QStringList{"Ana López", "Juliana Ruiz", "Pedro", "Ana"};
        QTest::newRow("only blanks")
            << "   " << QStringList{"Ana López", "Juliana Ruiz", "Pedro", "Ana"};
        QTest::newRow("ana and a blank") << "ana " << QStringList{"Ana López", "Juliana Ruiz"};
        QTest::newRow("upper case") << "PEDRO" << QStringList{"Pedro"};
        QTest::newRow("document") << "777" << QStringList{"Pedro"};
        QTest::newRow("nothing") << "zz" << QStringList{};
    }
    void search() {
        QFETCH(QString, text);
        QFETCH(QStringList, names);
        auto form = loaded(R"([{"codUsu":1,"nomUsu":"Ana López","docUsu":"1"},
                               {"codUsu":2,"nomUsu":"Juliana Ruiz","docUsu":2},
                               {"codUsu":3,"nomUsu":"Pedro","docUsu":"97771"},
                               {"codUsu":4,"nomUsu":"Ana"}])");
        form->setBusqueda(text);
        QStringList shown;
        for (const QVariant& player : form->jugadoresFiltrados())
            shown.append(player.toMap().value("nomUsu").toString());
        QCOMPARE(shown, names);
    }

    void countersFollowTheCards() {
        auto form = loaded(playersJson(5));
        form->setBusqueda(QStringLiteral("Jugador 1"));
        form->cambiarEstado(102, 2, QString());
        form->cambiarEstado(103, 3, QStringLiteral("Viaje"));
        QCOMPARE(form->asistio(), 3);
        QCOMPARE(form->falto(), 1);
        QCOMPARE(form->excusa(), 1);
        QCOMPARE(form->excusaDe(103), "Viaje");
        form->cambiarEstado(103, 1, QString());
        QCOMPARE(form->excusaDe(103), QString());
        QCOMPARE(form->textoBoton(), "Guardar Asistencia (5/5)");
    }

    void cardRules() {
        TarjetaJugadorAsistenciaState card;
        QSignalSpy reports(&card, &TarjetaJugadorAsistenciaState::cambiado);
        QVERIFY(!card.guardarExcusa(QStringLiteral("   ")));
        QCOMPARE(card.estadoActivo(), 1);
        QCOMPARE(reports.size(), 0);
        QVERIFY(card.guardarExcusa(QStringLiteral("  Viaje ")));
        QCOMPARE(card.estadoActivo(), 3);
        QCOMPARE(card.excusa(), "Viaje");
        QVERIFY(card.muestraExcusa());
        QCOMPARE(reports.last(), (QVariantList{3, QStringLiteral("Viaje")}));
        card.marcarFalto();
        QCOMPARE(card.estadoActivo(), 2);
        QCOMPARE(card.excusa(), QString());
        QCOMPARE(reports.last().at(1).toString(), QString());
        card.setBloqueada(true);
        card.marcarAsistio();
        QVERIFY(!card.guardarExcusa(QStringLiteral("Otra")));
        QCOMPARE(card.estadoActivo(), 2);
        QCOMPARE(reports.size(), 2);
    }

    void saveRefusedBeforeSending_data() {
        QTest::addColumn<QByteArray>("players");
        QTest::addColumn<QString>("error");
        QTest::newRow("no players")
            << QByteArray("[]") << "No hay jugadores en la lista para guardar.";
        QTest::newRow("excuse missing")
            << playersJson(3) << "Falta la excusa del jugador Jugador 2";
    }
    void saveRefusedBeforeSending() {
        QFETCH(QByteArray, players);
        QFETCH(QString, error);
        auto form = loaded(players);
        form->cambiarEstado(102, 3, QString());
        m_server->clear();
        QSignalSpy closes(form.get(), &CrearAsistenciaScreenState::closeRequested);
        awaitTask(form->_guardarAsistencia());
        QCOMPARE(form->errorTexto(), error);
        QVERIFY(!form->guardando());
        QCOMPARE(m_server->requests().size(), 0);
        QCOMPARE(closes.size(), 0);
    }

    void saveAnswers_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("snack");
        QTest::addColumn<QString>("error");
        QTest::newRow("msg")
            << 200 << QByteArray(R"({"ok":true,"msg":"Asistencia registrada para 3 jugadores."})")
            << "Asistencia registrada para 3 jugadores."
            << "";
        QTest::newRow("no msg") << 200 << QByteArray(R"({"ok":true})")
                                << "Asistencia masiva registrada"
                                << "";
        QTest::newRow("list") << 200 << QByteArray("[]") << "Procesado correctamente"
                              << "";
        QTest::newRow("refused") << 400
                                 << QByteArray(
                                        R"({"ok":false,"error":"Falta la excusa del jugador 7."})")
                                 << ""
                                 << "Falta la excusa del jugador 7.";
    }
    void saveAnswers() {
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(QString, snack);
        QFETCH(QString, error);
        auto form = loaded(playersJson(3));
        form->cambiarEstado(103, 3, QStringLiteral("Cita"));
        m_server->answer(kSavePath, FakeAnswer::json(status, answer));
        QSignalSpy snacks(form.get(), &CrearAsistenciaScreenState::snackBar);
        QSignalSpy closes(form.get(), &CrearAsistenciaScreenState::closeRequested);
        awaitTask(form->_guardarAsistencia());
        const QVariantMap body = savedBody();
        QCOMPARE(body.value("codReg").toLongLong(), 3);
        QCOMPARE(body.value("docReg").toLongLong(), 1003);
        const QVariantList lines = body.value("asistencias").toList();
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines[2].toMap().value("excusaObs").toString(), "Cita");
        QCOMPARE(lines[2].toMap().value("docUsu").toLongLong(), 5003);
        QCOMPARE(form->errorTexto(), error);
        QVERIFY(!form->guardando());
        if (error.isEmpty()) {
            QCOMPARE(snacks.size(), 1);
            QCOMPARE(snacks[0][0].toString(), snack);
            QCOMPARE(snacks[0][1].value<QColor>(), QColor(0xFF16A34A));
            QCOMPARE(closes.size(), 1);
            QCOMPARE(closes[0][0].toBool(), true);
        } else {
            QCOMPARE(closes.size(), 0);
            QCOMPARE(form->excusaDe(103), "Cita");
        }
    }

    // Two absent players, one without a phone: exactly one message opens.
    void absenceMessagesSkipPlayersWithoutPhone() {
        auto form = loaded(
            R"([{"codUsu":1,"nomUsu":"Ana","telAcudiente":"3001112233","nomAcudiente":"Marta"},
                               {"codUsu":2,"nomUsu":"Luis","telAcudiente":null,"nomAcudiente":"Pedro"},
                               {"codUsu":3,"nomUsu":"Sara"}])");
        form->cambiarEstado(1, 2, QString());
        form->cambiarEstado(2, 2, QString());
        m_server->answer(kSavePath, FakeAnswer::json(200, R"({"ok":true})"));
        QSignalSpy closes(form.get(), &CrearAsistenciaScreenState::closeRequested);
        awaitTask(form->_guardarAsistencia());
        QCOMPARE(m_fakes.links->launched.size(), 1);
        const QUrl link = m_fakes.links->launched[0];
        QCOMPARE(link.host(), "wa.me");
        QCOMPARE(link.path(), "/3001112233");
        QCOMPARE(QUrlQuery(link).queryItemValue("text", QUrl::FullyDecoded),
                 CrearAsistenciaScreenState::mensajeAusencia(form->jugadores()[0].toMap(),
                                                             form->fecha()));
        QCOMPARE(closes.size(), 1);
        QCOMPARE(closes[0][0].toBool(), true);
    }

    void unlaunchableLinksAreSkippedAndTheScreenStillCloses() {
        auto form = loaded(playersJson(2));
        form->cambiarEstado(101, 2, QString());
        m_fakes.links->launchable = false;
        m_server->answer(kSavePath, FakeAnswer::json(200, R"({"ok":true})"));
        QSignalSpy closes(form.get(), &CrearAsistenciaScreenState::closeRequested);
        awaitTask(form->_guardarAsistencia());
        QCOMPARE(m_fakes.links->checked.size(), 1);
        QCOMPARE(m_fakes.links->launched.size(), 0);
        QCOMPARE(closes.size(), 1);
    }

    void absenceMessage_data() {
        QTest::addColumn<QVariantMap>("player");
        QTest::addColumn<QString>("message");
        const QString tail = QStringLiteral(
            " no asistió al entrenamiento programado para el día 2025-03-05. ¡Esperamos contar "
            "con su presencia en la próxima! ⚽");
        QTest::newRow("guardian named") << QVariantMap{{"nomUsu", "Ana"}, {"nomAcudiente", "Marta"}}
                                        << "Hola Marta. Notamos que el jugador Ana" + tail;
        QTest::newRow("guardian null text")
            << QVariantMap{{"nomUsu", "Ana"}, {"nomAcudiente", "null"}}
            << "Hola. Notamos que el jugador Ana" + tail;
        QTest::newRow("guardian empty") << QVariantMap{{"nomUsu", "Ana"}, {"nomAcudiente", ""}}
                                        << "Hola. Notamos que el jugador Ana" + tail;
        QTest::newRow("no name") << QVariantMap{{"nomAcudiente", "Marta"}}
                                 << "Hola Marta. Notamos que el jugador el jugador" + tail;
    }
    void absenceMessage() {
        QFETCH(QVariantMap, player);
        QFETCH(QString, message);
        QCOMPARE(CrearAsistenciaScreenState::mensajeAusencia(player, "2025-03-05"), message);
    }

    void readableDate_data() {
        QTest::addColumn<QString>("fecha");
        QTest::addColumn<QString>("legible");
        QTest::newRow("march") << "2025-03-05"
                               << "5 mar. 2025";
        QTest::newRow("november") << "2025-11-02"
                                  << "2 nov. 2025";
        QTest::newRow("december") << "2024-12-31"
                                  << "31 dic. 2024";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("not a date") << "ayer"
                                    << "ayer";
        QTest::newRow("month 13") << "2025-13-01"
                                  << "2025-13-01";
    }
    void readableDate() {
        QFETCH(QString, fecha);
        QFETCH(QString, legible);
        QCOMPARE(AsistenciaFormat::fechaLegible(fecha), legible);
    }

    void initials_data() {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("iniciales");
        QTest::newRow("two words") << "ana maría lópez"
                                   << "AM";
        QTest::newRow("one word") << "pedro"
                                  << "P";
        QTest::newRow("blanks") << "   "
                                << "?";
        QTest::newRow("runs of blanks") << "  luis \t  díaz "
                                        << "LD";
    }
    void initials() {
        QFETCH(QString, nombre);
        QFETCH(QString, iniciales);
        QCOMPARE(AsistenciaFormat::iniciales(nombre), iniciales);
    }
};

QTEST_GUILESS_MAIN(CrearAsistenciaTest)
#include "tst_crear_asistencia.moc"
