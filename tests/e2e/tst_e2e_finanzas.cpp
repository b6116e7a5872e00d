// Club money against the real club server: the manager stores the gateway
// keys and charges a player; the guardian sees the charge, asks for the
// payment link and the checkout opens; the gateway's signed event pays it;
// the statement and the desk show it; another family cannot pay it.

#include "await_task.h"
#include "platform/fakes/fake_link_launcher.h"
#include "platform/fakes/install_fakes.h"
#include "screens/finances/finanzas_acudiente_screen.h"
#include "screens/finances/finanzas_equipo_screen.h"
#include "server_process.h"
#include "services/auth_service.h"
#include "services/direct_request.h"
#include "utils/constants.h"
#include "utils/json_codec.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QUrlQuery>
#include <QtTest>

namespace {

// Follows one charge of 35000 pesos from the manager's desk to its payment, switching the session
// between manager and guardians as it goes. The statement and desk states live through the whole
// test and are reloaded after their owner logs in again, so counts and balance are compared with
// the values read at the start. The test plays the gateway itself: it recomputes the checkout's
// signature and signs the payment event with the same secrets the manager stored.
constexpr int kManager = 1;
constexpr int kGuardian = 4;
const QString kPublicKey = QStringLiteral("pub_test_E2eClub");
const QString kEventsSecret = QStringLiteral("test_events_E2eSecreto");
const QString kIntegritySecret = QStringLiteral("test_integrity_E2eSecreto");

// Lowercase hex of the text's UTF-8 bytes.
QString sha256(const QString& text) {
    return QString::fromLatin1(
        QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex());
}

// The checkout address's values, decoded.
QMap<QString, QString> queryOf(const QUrl& url) {
    QMap<QString, QString> values;
    // Full decoding turns a key sent as signature%3Aintegrity into signature:integrity, the form
    // looked up below. A repeated key keeps its last value.
    for (const auto& [key, value] : QUrlQuery(url).queryItems(QUrl::FullyDecoded))
        values.insert(key, value);
    return values;
}

} // namespace

class E2eFinanzasTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY2(m_server.start(), qPrintable(m_server.error())); }
    void init() { m_fakes = PlatformFakes::install(); }
    void chargeIsPaidThroughTheGateway();

private:
    // Takes the account rather than a role, since the test needs two different guardians of the
    // same role.
    UserModel logIn(const DemoLogin& demo) {
        AuthService auth;
        return awaitTask(auth.login(demo.email, demo.password));
    }

    ServerProcess m_server;
    PlatformFakes m_fakes;
};

void E2eFinanzasTest::chargeIsPaidThroughTheGateway() {
    std::vector<DemoLogin> guardians;
    for (const DemoLogin& login : m_server.demoLogins())
        if (login.codRol == kGuardian)
            guardians.push_back(login);
    // The first one pays; the second stands for the other family.
    QVERIFY(guardians.size() >= 2);

    // The guardian's first child, the one the statement opens on.
    const UserModel guardian = logIn(guardians[0]);
    FinanzasAcudienteScreenState statement;
    statement.setUser(guardian);
    awaitTask(statement._cargarDatosAcudiente());
    QCOMPARE(statement.mensaje(), "");
    // A baseline, so charges already pending do not upset the later counts.
    const int pendingBefore = statement.cobrosPendientes().size();

    // The manager stores the keys and charges that child.
    const UserModel manager = logIn(m_server.demoLogin(kManager));
    FinanzasEquipoScreenState desk;
    desk.setUser(manager);
    awaitTask(desk._cargarDatosIniciales());
    const double balanceBefore = desk.balance();
    // One spy serves both the keys and the charge, which is why each check reads the last message.
    QSignalSpy snacks(&desk, &FinanzasEquipoScreenState::snackBar);
    awaitTask(desk._guardarCredenciales(kPublicKey, kEventsSecret, kIntegritySecret));
    QCOMPARE(snacks.last().at(0).toString(), "Credenciales encriptadas correctamente.");
    int fila = -1;
    // The " (Doc: " after the name keeps a child called Ana from matching "Ana María (Doc: ...".
    const QString childName = statement.hijos().at(0).toMap().value("nombre").toString();
    for (int i = 0; i < desk.opcionesJugadores().size(); ++i)
        if (desk.opcionesJugadores().at(i).startsWith(childName + " (Doc: "))
            fila = i;
    QVERIFY(fila >= 0);
    QCOMPARE(desk.validarCobro(fila, "Mensualidad abril", "35000"), "");
    // The same row indexes the options and the players, so both lists must keep the same order.
    const QString childDoc = desk.jugadores().at(fila).toMap().value("docUsu").toString();
    awaitTask(desk._crearObligacion(childDoc, QStringLiteral("Mensualidad abril"), 35000));
    QCOMPARE(snacks.last().at(0).toString(), "Cobro guardado exitosamente.");

    // The guardian sees it pending and asks to pay it.
    logIn(guardians[0]);
    awaitTask(statement._cargarDatosAcudiente());
    QCOMPARE(statement.cobrosPendientes().size(), pendingBefore + 1);
    // The new charge is expected at the end, at the same row in cobrosPendientes and pendientes;
    // the amount checked below guards against taking another one.
    const int row = statement.cobrosPendientes().size() - 1;
    const qint64 id = statement.pendientes().at(row).toMap().value("idObligacion").toLongLong();
    QCOMPARE(statement.pendientes().at(row).toMap().value("montoTexto"), "$ 35.000");
    awaitTask(statement._procederAPagarConWompi(id));
    QCOMPARE(m_fakes.links->launched.size(), 1);
    const QUrl checkout = m_fakes.links->launched.at(0);
    QCOMPARE(checkout.scheme(), "https");
    QCOMPARE(checkout.host(), "checkout.wompi.co");
    QCOMPARE(checkout.path(), "/p/");
    const QMap<QString, QString> query = queryOf(checkout);
    QCOMPARE(query.value("public-key"), kPublicKey);
    // The gateway counts in cents: 35000 pesos times 100.
    QCOMPARE(query.value("amount-in-cents"), "3500000");
    QCOMPARE(query.value("currency"), "COP");
    QVERIFY(query.value("redirect-url").startsWith("https://"));
    const QString reference = query.value("reference");
    QVERIFY(!reference.isEmpty());
    // Reference, amount, currency and secret are joined without separators: for a reference R1 the
    // hash covers R13500000COP followed by the secret.
    QCOMPARE(query.value("signature:integrity"),
             sha256(reference + "3500000COP" + kIntegritySecret));

    // Another family gets nothing for this charge.
    logIn(guardians[1]);
    // The option lets the refusal come back as an answer whose status can be compared.
    const DirectAnswer foreign = awaitTask(DirectRequest::get(
        QUrl(Constants::baseUrl() + "/generar_pago_wompi.php?id_obligacion=" + QString::number(id)),
        {.refusalsAsAnswers = true}));
    QCOMPARE(foreign.status, 404);

    // The gateway's signed event for that reference pays it.
    const qint64 timestamp = QDateTime::currentSecsSinceEpoch();
    const QString transaction = QStringLiteral("e2e-") + QString::number(id);
    // The checksum covers the values in the order that properties names them, then the timestamp
    // and the events secret. For charge 12 the text begins e2e-12APPROVED3500000. Changing the id,
    // status or amount in the data means changing the checksum text too. It is sent in upper case,
    // so the server has to accept that form as well.
    const QVariantMap event{
        {"event", "transaction.updated"},
        {"data", QVariantMap{{"transaction", QVariantMap{{"id", transaction},
                                                         {"amount_in_cents", 3500000},
                                                         {"reference", reference},
                                                         {"currency", "COP"},
                                                         {"status", "APPROVED"}}}}},
        {"signature",
         QVariantMap{{"properties", QVariantList{"transaction.id", "transaction.status",
                                                 "transaction.amount_in_cents"}},
                     {"checksum", sha256(transaction + "APPROVED3500000" +
                                         QString::number(timestamp) + kEventsSecret)
                                      .toUpper()}}},
        {"timestamp", timestamp}};
    const DirectAnswer confirmed = awaitTask(
        DirectRequest::postJson(QUrl(Constants::baseUrl() + "/wompi_eventos.php"), event));
    // This shows only that the event was received; the payment itself is proved by the statement
    // and the desk below.
    QCOMPARE(confirmed.status, 200);

    // The session still belongs to the second guardian, so the first must log in again before the
    // statement is reloaded.
    logIn(guardians[0]);
    awaitTask(statement._cargarDatosAcudiente());
    QCOMPARE(statement.cobrosPendientes().size(), pendingBefore);
    bool paid = false;
    // Searched by id, so the order of the paid charges does not matter. These rows name the key
    // id_obligacion, unlike the idObligacion of pendientes.
    for (const QVariant& charge : statement.cobrosPagados())
        paid = paid || charge.toMap().value("id_obligacion").toLongLong() == id;
    QVERIFY(paid);

    logIn(m_server.demoLogin(kManager));
    awaitTask(desk._fetchFinanzas());
    QCOMPARE(desk.balance(), balanceBefore + 35000);
    // Expects the newest movement first.
    QCOMPARE(desk.movimientos().at(0).toMap().value("montoTexto"), "+$ 35.000");
}

QTEST_GUILESS_MAIN(E2eFinanzasTest)
#include "tst_e2e_finanzas.moc"
