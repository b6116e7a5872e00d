// The match-day medical mark (pre-match rows, the live pitch, the file with
// the call to the emergency contact), every movement of the club's
// finances, and the team's edit view. No network: the states take their
// answers as the loads would apply them.

#include "models/team_model.h"
#include "models/user_model.h"
#include "shots/shot_catalogue.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QUuid>

namespace {

// Keeps the event loop turning while it waits, so timers, queued calls and repaints go on, which a
// plain sleep would hold up. processEvents returns at once when nothing is pending, so this polls
// until the deadline and may overrun it by the last batch of events. Zero handles no events, and
// -1 makes a QDeadlineTimer that never expires.
void waitMs(int ms) {
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// The user id is 41 for each role. openLive() names the same id as codUsuCronista, so the two
// numbers have to change together.
UserModel withRole(qint64 codRol, const char* name) {
    return UserModel::fromJson({{QStringLiteral("codUsu"), 41},
                                {QStringLiteral("nomUsu"), QString::fromUtf8(name)},
                                {QStringLiteral("codRol"), codRol},
                                {QStringLiteral("codEqu"), 3},
                                {QStringLiteral("nomEqu"), QStringLiteral("Club Deportivo Fulvane")}});
}

// Ids run from 100 to 110 in the order of the names, and index 0 is the only Portero. The loop's
// 11 must equal the number of names: a larger bound would read past the array.
QVariantList squad() {
    const char* names[] = {"Santiago Gómez", "Valentina Ruiz", "Mateo López",   "Isabella Díaz",
                           "Samuel Pérez",   "Mariana Torres", "Tomás García",  "Lucía Sánchez",
                           "Gabriela Mora",  "Sebastián Rey",  "Martín Vélez"};
    QVariantList list;
    for (int i = 0; i < 11; ++i)
        list.append(QVariantMap{{QStringLiteral("codUsu"), 100 + i},
                                {QStringLiteral("nomUsu"), QString::fromUtf8(names[i])},
                                {QStringLiteral("nomPos"), i == 0 ? QStringLiteral("Portero")
                                                                  : QStringLiteral("Volante")}});
    return list;
}

// These are ids from squad(): 102 is index 2, Mateo López, and 105 is index 5, Mariana Torres.
// Reordering the names moves the marks to other players.
const QVariantList kMarked{102, 105};

const QByteArray kFicha = R"({"ok":true,"ficha":{"alergias":"Penicilina y maní",
    "condiciones":"Asma leve inducida por ejercicio","medicamentos":"Inhalador de salbutamol",
    "tipo_sangre":"O+","eps":"Salud Total","contacto_nombre":"Carolina López",
    "contacto_telefono":"+57 300 123 4567","contacto_parentesco":"Madre",
    "notas":"Lleva el inhalador en la maleta."}})";

// Fills the pre-match page in two steps, the call-up through boardState and the medical marks
// through fichasCuidado, and returns it so that showFile() can go on from there.
QObject* openBoard(const ShotContext& shot) {
    QObject* page = shot.openScreen(QStringLiteral("PreviaPartidoScreen"),
                                    {{QStringLiteral("user"), QVariant::fromValue(withRole(3, "Fernando Formador"))},
                                     {QStringLiteral("codCategoria"), 3},
                                     {QStringLiteral("codPar"), 7},
                                     {QStringLiteral("loadOnOpen"), false}});
    // Only the first eight players are called up, ids 100 to 107. Both marked ids fall inside that
    // range; a cut below six would leave 105 without a row.
    const QVariant callUp =
        QVariantMap{{QStringLiteral("ok"), true}, {QStringLiteral("data"), squad().mid(0, 8)}};
    QMetaObject::invokeMethod(childNamed(page, "boardState"), "applyLoad",
                              Q_ARG(QVariant, callUp), Q_ARG(QVariantList, QVariantList()));
    QMetaObject::invokeMethod(childNamed(page, "fichasCuidado"), "aplicarMarcados",
                              Q_ARG(QVariantList, kMarked));
    return page;
}

QObject* openLive(const ShotContext& shot) {
    // The outbox path has a fresh UUID in it, so each opening gets a database file of its own and
    // cannot pick up entries left by an earlier shot.
    QObject* page = shot.openScreen(
        QStringLiteral("JuegoEnVivoScreen"),
        {{QStringLiteral("user"), QVariant::fromValue(withRole(3, "Fernando Formador"))},
         {QStringLiteral("codCategoria"), 3},
         {QStringLiteral("jugadores"), squad()},
         {QStringLiteral("loadOnOpen"), false},
         {QStringLiteral("outboxPath"), QDir::tempPath() + QStringLiteral("/fulvane-shots-") +
                                            QUuid::createUuid().toString(QUuid::WithoutBraces) +
                                            QStringLiteral("/outbox.sqlite")}});
    // One TITULAR event at minute 0 for each squad player puts all eleven in the starting side.
    // The loop counts down, so the list goes from idEvento 11 (player 110) to idEvento 1 (player
    // 100), highest id first.
    QVariantList eventos;
    for (int i = 10; i >= 0; --i)
        eventos.append(QVariantMap{{QStringLiteral("idEvento"), 1 + i},
                                   {QStringLiteral("tipo"), QStringLiteral("TITULAR")},
                                   {QStringLiteral("minuto"), 0},
                                   {QStringLiteral("codUsu"), 100 + i},
                                   {QStringLiteral("descripcion"), QStringLiteral("Arranca de Titular")}});
    const QVariantMap answer{
        {QStringLiteral("ok"), true},
        {QStringLiteral("partido"),
         QVariantMap{{QStringLiteral("codPar"), 7},
                     {QStringLiteral("codUsuCronista"), 41},
                     {QStringLiteral("estado_juego"), QStringLiteral("EN_VIVO")},
                     {QStringLiteral("marcadorLocal"), 0},
                     {QStringLiteral("marcadorVis"), 0},
                     {QStringLiteral("nomRivalExt"), QStringLiteral("Atlético Laureles")},
                     {QStringLiteral("eventos"), eventos}}}};
    QMetaObject::invokeMethod(childNamed(page, "liveState"), "applyAnswerFromView",
                              Q_ARG(QVariant, answer));
    QMetaObject::invokeMethod(childNamed(page, "fichasCuidado"), "aplicarMarcados",
                              Q_ARG(QVariantList, kMarked));
    return page;
}

// Works on the page from either openBoard() or openLive(), since it relies only on the two child
// names. The file is applied before the sheet opens, so the sheet has its content when it appears.
// The player's name goes in separately because kFicha holds none; it must match a marked player,
// here id 102.
void showFile(QObject* page) {
    QMetaObject::invokeMethod(childNamed(page, "fichasCuidado"), "aplicarFicha",
                              Q_ARG(QString, QStringLiteral("Mateo López")),
                              Q_ARG(QByteArray, kFicha));
    QMetaObject::invokeMethod(childNamed(page, "fichaCuidadoSheet"), "open");
}

// A club's movements: the newest page and the monthly totals of a season.
QByteArray movements(bool empty) {
    QString rows;
    const char* concepts[] = {"Mensualidad Marzo - Mateo López", "Compra de balones",
                              "Inscripción torneo Sub 12", "Mensualidad Marzo - Sara Ríos",
                              "Arbitraje fecha 4", "Uniformes de arqueros"};
    for (int i = 0; i < (empty ? 0 : 12); ++i) {
        // Rows 1, 4, 7 and 10 are expenses. With six concepts repeating, these land on the ball
        // purchase and the referee's fee, so the order of the concepts has to keep expenses at
        // positions 1 and 4.
        const bool expense = i % 3 == 1;
        // Row 1 becomes an egreso of 90000 dated 2026-03-26 at 11:20, and row 11 an ingreso of
        // 120000 on 2026-03-06, its day padded to two digits. The day falls by two per row, so
        // more than 14 rows would run below day 1. Each arg() fills the lowest marker left, so a
        // concept must not contain a percent sign followed by a digit.
        rows += QStringLiteral(R"(%1{"tipo":"%2","monto":%3,"concepto":"%4","fecha":"2026-03-%5 1%6:20:00"})")
                    .arg(i ? "," : "")
                    .arg(expense ? "egreso" : "ingreso")
                    .arg(expense ? 85000 + 5000 * i : 120000)
                    .arg(QString::fromUtf8(concepts[i % 6]))
                    .arg(28 - 2 * i, 2, 10, QLatin1Char('0'))
                    .arg(i % 10);
    }
    // The six months end with March 2026, the month of the rows above. December is the only one
    // where gastos exceed ingresos.
    const QString months =
        empty ? QString()
              : QStringLiteral(R"({"mes":"2025-10","ingresos":2400000,"gastos":900000},
                  {"mes":"2025-11","ingresos":2640000,"gastos":1750000},
                  {"mes":"2025-12","ingresos":1200000,"gastos":2100000},
                  {"mes":"2026-01","ingresos":2880000,"gastos":650000},
                  {"mes":"2026-02","ingresos":3120000,"gastos":1400000},
                  {"mes":"2026-03","ingresos":2160000,"gastos":780000})");
    // The counts belong together: 143 movements at 50 per page make 3 pages. The empty variant
    // keeps the same keys but has status "empty", zero counts and two empty arrays.
    return QStringLiteral(R"({"status":"%1","data":[%2],"pagina":1,"por_pagina":50,"total":%3,"paginas":%4,"meses":[%5]})")
        .arg(empty ? "empty" : "success", rows)
        .arg(empty ? 0 : 143)
        .arg(empty ? 0 : 3)
        .arg(months)
        .toUtf8();
}

// Registers at static initialisation. kMarked and kFicha are built at run time too, but stand
// earlier in the same source, so they exist before this lambda starts.
const bool registered = [] {
    const QString board = QStringLiteral("PreviaPartidoScreen");
    ShotCatalogue::add(board, QStringLiteral("medical-marks"), [](const ShotContext& shot) {
        openBoard(shot);
        // The wait comes last, inside the shot, so events set off by the answers are handled
        // before the shot returns.
        waitMs(1000);
    });
    ShotCatalogue::add(board, QStringLiteral("medical-file"), [](const ShotContext& shot) {
        showFile(openBoard(shot));
        waitMs(1000);
    });
    const QString live = QStringLiteral("JuegoEnVivoScreen");
    ShotCatalogue::add(live, QStringLiteral("medical-marks"), [](const ShotContext& shot) {
        openLive(shot);
        waitMs(600);
    });
    ShotCatalogue::add(live, QStringLiteral("medical-file"), [](const ShotContext& shot) {
        showFile(openLive(shot));
        waitMs(800);
    });
    const QString all = QStringLiteral("MovimientosEquipoScreen");
    for (const bool empty : {false, true}) {
        // empty is captured by value and picks both the variant name and the answer, so the two
        // cannot drift apart.
        ShotCatalogue::add(all, empty ? QStringLiteral("empty") : QStringLiteral("season"),
                           [empty](const ShotContext& shot) {
                               QObject* page = shot.openScreen(
                                   QStringLiteral("MovimientosEquipoScreen"),
                                   {{QStringLiteral("user"), QVariant::fromValue(withRole(1, "Gerente Club"))},
                                    {QStringLiteral("loadOnOpen"), false}});
                               QMetaObject::invokeMethod(childNamed(page, "movimientosState"),
                                                         "aplicarRespuesta",
                                                         Q_ARG(QByteArray, movements(empty)));
                               waitMs(400);
                           });
    }
    ShotCatalogue::add(QStringLiteral("EditTeamScreen"), QStringLiteral("filled"),
                       [](const ShotContext& shot) {
                           // This page gets no answer afterwards: what it is given to edit is the
                           // team model alone. nitEqu is a number, while anoCreEqu is a full date
                           // in text form.
                           const TeamModel team = TeamModel::fromJson(
                               {{QStringLiteral("codEqu"), 3},
                                {QStringLiteral("nomEqu"), QStringLiteral("Club Deportivo Fulvane")},
                                {QStringLiteral("fotEqu"), QStringLiteral("")},
                                {QStringLiteral("nitEqu"), 900123456},
                                {QStringLiteral("repEqu"), QStringLiteral("Rosa Representante")},
                                {QStringLiteral("lugEqu"), QStringLiteral("Medellín")},
                                {QStringLiteral("anoCreEqu"), QStringLiteral("2012-02-15")}});
                           shot.openScreen(QStringLiteral("EditTeamScreen"),
                                           {{QStringLiteral("team"), QVariant::fromValue(team)}});
                           waitMs(400);
                       });
    return true;
}();

} // namespace
