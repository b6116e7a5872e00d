// The live match screen with a fixture match: the recorder's view with a
// highlighted goal, the pending banner while the outbox waits, the event
// sheet open on each kind, and the finish dialog. No network: the outbox
// of each shot lives in a folder of its own.

#include "models/user_model.h"
#include "shots/shot_catalogue.h"
#include "utils/session.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QMetaObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QUuid>
#include <algorithm>

namespace {

// User 41 is also the recorder named in answer() and the user signed in by the "pending" shot. The
// three have to stay equal for the screen to treat this coach as the one recording the match.
UserModel coach() {
    return UserModel::fromJson(
        {{QStringLiteral("codUsu"), 41},
         {QStringLiteral("nomUsu"), QStringLiteral("Fernando Formador")},
         {QStringLiteral("nomRol"), QStringLiteral("Formador")},
         {QStringLiteral("codRol"), 3},
         {QStringLiteral("codEqu"), 3},
         {QStringLiteral("nomEqu"), QStringLiteral("Club Deportivo Escuela de Fútbol Peñoles")}});
}

// Twelve players with ids 100 to 111, the id being 100 plus the position in the list. The other
// fixtures refer to them by id and repeat the name, so reordering the names breaks those pairs:
// 102 is Mateo López and 104 is Samuel Pérez. The loop bound must follow the length of the array.
QVariantList players() {
    const char* names[] = {"<b>Santiago</b> Gómez", "Valentina Ruiz", "Mateo López",
                           "Isabella Díaz",         "Samuel Pérez",   "Mariana Torres",
                           "Tomás García",          "Lucía Sánchez",  "Gabriela Mora",
                           "Sebastián Rey",         "Martín Vélez",   "Sara Ríos"};
    QVariantList list;
    for (int i = 0; i < 12; ++i)
        list.append(QVariantMap{{QStringLiteral("codUsu"), 100 + i},
                                {QStringLiteral("nomUsu"), QString::fromUtf8(names[i])}});
    return list;
}

// One row of the match's event list. The type is a plain ASCII code, while the description has
// accents and is therefore decoded as UTF-8.
QVariantMap event(qint64 id, const char* tipo, int minuto, qint64 codUsu, const char* text) {
    return {{QStringLiteral("idEvento"), id},
            {QStringLiteral("tipo"), QString::fromLatin1(tipo)},
            {QStringLiteral("minuto"), minuto},
            {QStringLiteral("codUsu"), codUsu},
            {QStringLiteral("descripcion"), QString::fromUtf8(text)}};
}

// Wraps the events in the shape of a server answer about match 7. The score is a fixed 2 to 1 and
// is not counted from the events passed in, and the real start time is an empty variant.
QVariantMap answer(const QVariantList& eventos) {
    return {{QStringLiteral("ok"), true},
            {QStringLiteral("partido"),
             QVariantMap{{QStringLiteral("codPar"), 7},
                         {QStringLiteral("codUsuCronista"), 41},
                         {QStringLiteral("hora_inicio_real"), QVariant()},
                         {QStringLiteral("marcadorLocal"), 2},
                         {QStringLiteral("marcadorVis"), 1},
                         {QStringLiteral("nomRivalExt"), QStringLiteral("Atlético Laureles")},
                         {QStringLiteral("eventos"), eventos}}}};
}

// Gives a new path at each call, because the folder is named with a fresh UUID. Events left
// waiting by one shot therefore cannot turn up in the next one's banner. Only the path is made
// here, not the folder.
QString shotOutbox() {
    return QDir::tempPath() + QStringLiteral("/fulvane-shots-") +
           QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral("/outbox.sqlite");
}

// Waits while events keep being processed, so animations, timers and network replies go on. A
// plain sleep would leave the window as it was when the wait began.
void waitMs(int ms) {
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Opens the live screen and delivers a first answer, so each shot starts from the same match. It
// returns the page, because the callers look for different children of it: the state, the event
// sheet or the finish dialog.
QObject* openLive(const ShotContext& shot) {
    QObject* page = shot.openScreen(QStringLiteral("JuegoEnVivoScreen"),
                                    {{QStringLiteral("user"), QVariant::fromValue(coach())},
                                     {QStringLiteral("codCategoria"), 3},
                                     {QStringLiteral("jugadores"), players()},
                                     {QStringLiteral("loadOnOpen"), false},
                                     {QStringLiteral("outboxPath"), shotOutbox()}});
    QObject* live = childNamed(page, "liveState");
    // The eleven starters were registered first (ids 1 to 11).
    QVariantList first{event(13, "GOL", 12, 102, "Mateo López"),
                       event(12, "TARJETA_AMARILLA", 8, 104, "Samuel Pérez")};
    // Counts down so that the list runs from the newest event to the oldest: 13, 12, then 11 to 1.
    // Event 1 + i belongs to player 100 + i, so i = 10 gives event 11 for player 110, and player
    // 111 is left as the only one who did not start.
    for (int i = 10; i >= 0; --i)
        first.append(event(1 + i, "TITULAR", 0, 100 + i, "Arranca de Titular"));
    QMetaObject::invokeMethod(live, "applyAnswerFromView", Q_ARG(QVariant, answer(first)));
    return page;
}

// Delivers a second answer on top of the one from openLive(), since a new event can stand out only
// against events already shown. Each of these constants registers its shot as it is initialised,
// from top to bottom.
const bool highlighted = ShotCatalogue::add(
    QStringLiteral("JuegoEnVivoScreen"), QStringLiteral("highlight"), [](const ShotContext& shot) {
        QObject* live = childNamed(openLive(shot), "liveState");
        // Event 14 is the only new id. The other events come again with their old ids, because an
        // answer holds the whole list and not just the changes.
        QVariantList later{event(14, "PENAL", 27, 101, "Valentina Ruiz (GOL)"),
                           event(13, "GOL", 12, 102, "Mateo López"),
                           event(12, "TARJETA_AMARILLA", 8, 104, "Samuel Pérez")};
        for (int i = 10; i >= 0; --i)
            later.append(event(1 + i, "TITULAR", 0, 100 + i, "Arranca de Titular"));
        QMetaObject::invokeMethod(live, "applyAnswerFromView", Q_ARG(QVariant, answer(later)));
        // Long enough for the new event to reach the screen, and short enough to take the picture
        // while the highlight is the subject.
        waitMs(700);
    });

const bool pending = ShotCatalogue::add(
    QStringLiteral("JuegoEnVivoScreen"), QStringLiteral("pending"), [](const ShotContext& shot) {
        // The coach is signed in, so the outbox tries; no server answers the
        // shots, so both events wait in it and the banner says so.
        Session::setToken(QStringLiteral("shot"));
        // The same id as coach(). The session is set before the screen is opened, so it is already
        // in place when the events are published.
        Session::setCodUsu(41);
        QObject* live = childNamed(openLive(shot), "liveState");
        // A goal by player 105. The call matches by type, so the ids must be passed as qint64; a
        // plain int would not find the method.
        QMetaObject::invokeMethod(live, "publicarEvento", Q_ARG(QString, QStringLiteral("GOL")),
                                  Q_ARG(qint64, 105), Q_ARG(qint64, 0), Q_ARG(qint64, 0),
                                  Q_ARG(QString, QStringLiteral("GOL")));
        // A second event of another kind, with 0 in place of a player id, so that the banner has
        // two events waiting.
        QMetaObject::invokeMethod(live, "publicarEvento",
                                  Q_ARG(QString, QStringLiteral("TARJETA_ROJA")), Q_ARG(qint64, 0),
                                  Q_ARG(qint64, 0), Q_ARG(qint64, 0),
                                  Q_ARG(QString, QStringLiteral("GOL")));
        // The longest wait among the live shots, as the outbox has to make its attempt before the
        // banner can tell how it went.
        waitMs(1500);
    });

// Opens the event sheet on one kind of event. The player options are asked of the live state, as
// the screen has them, then set on the sheet before it opens; the kind is set once it is open, and
// the wait lets the sheet rise and rearrange its fields.
void sheetOn(const ShotContext& shot, const char* kind) {
    QObject* page = openLive(shot);
    QObject* sheet = childNamed(page, "eventSheet");
    QVariantList options;
    QMetaObject::invokeMethod(childNamed(page, "liveState"), "opcionesJugadores",
                              Q_RETURN_ARG(QVariantList, options));
    sheet->setProperty("options", options);
    QMetaObject::invokeMethod(sheet, "openFresh");
    sheet->setProperty("kind", QString::fromLatin1(kind));
    waitMs(500);
}

const bool sheets = [] {
    // Each callback keeps only the pointer. That holds after the loop because the kinds are string
    // literals, which live as long as the program.
    for (const char* kind : {"GOL", "PENAL", "TARJETA_AMARILLA", "TARJETA_ROJA", "CAMBIO", "LESION",
                             "FUERA_JUEGO", "FALTA"}) {
        // The shot's name is the kind in lower case with its underscores kept: "TARJETA_ROJA"
        // becomes "sheet-tarjeta_roja".
        const QString name = QString::fromLatin1(kind);
        ShotCatalogue::add(QStringLiteral("JuegoEnVivoScreen"),
                           QStringLiteral("sheet-") + name.toLower(),
                           [kind](const ShotContext& shot) { sheetOn(shot, kind); });
    }
    // The players' list of the scorer's box, open: the names come from the
    // server and one holds a tag.
    ShotCatalogue::add(QStringLiteral("JuegoEnVivoScreen"), QStringLiteral("sheet-gol-players"),
                       [](const ShotContext& shot) {
                           // The sheet has to be open and settled first, because the search below
                           // accepts only boxes that are visible.
                           sheetOn(shot, "GOL");
                           // Searches the whole window and not the page, since an open popup is
                           // shown in the window's overlay and not among the page's own items.
                           const QList<QQuickItem*> items = shot.window.findChildren<QQuickItem*>();
                           const auto box =
                               std::find_if(items.begin(), items.end(), [](auto* item) {
                                   // Compares the class by name, which avoids including Qt's
                                   // private headers. The visibility check skips boxes that belong
                                   // to hidden parts; the first visible one found is taken.
                                   return item->inherits("QQuickComboBox") && item->isVisible();
                               });
                           if (box == items.end())
                               throw std::runtime_error("no players' box in the sheet");
                           // A combo box offers its list as the "popup" property. Opening that
                           // directly needs no simulated click, and a failure raises an exception
                           // so that no picture is taken with the list closed.
                           auto* popup = (*box)->property("popup").value<QObject*>();
                           if (!popup || !QMetaObject::invokeMethod(popup, "open"))
                               throw std::runtime_error("the players' box does not open");
                           waitMs(400);
                       });
    return true;
}();

// Opens the dialog over the match from openLive() and waits for it to rise; nothing is confirmed,
// so the match stays unfinished.
const bool finish =
    ShotCatalogue::add(QStringLiteral("JuegoEnVivoScreen"), QStringLiteral("finish-dialog"),
                       [](const ShotContext& shot) {
                           QObject* page = openLive(shot);
                           QMetaObject::invokeMethod(childNamed(page, "finishDialog"), "open");
                           waitMs(400);
                       });

// The call-up, the pre-match board and the call-up history, with the
// answers their screens would load.
QVariantMap calledUp(const QVariantList& rows) {
    // The envelope of a successful answer: "ok" and the rows under "data".
    return {{QStringLiteral("ok"), true}, {QStringLiteral("data"), rows}};
}

// Adds a position and a weekly attendance count to each player, by formula, so the values are the
// same in each run.
QVariantList rosterWithAttendances() {
    QVariantList rows;
    const QVariantList list = players();
    for (int i = 0; i < list.size(); ++i) {
        QVariantMap row = list[i].toMap();
        // Every fourth player is a goalkeeper: positions 0, 4 and 8 of the twelve.
        row.insert(QStringLiteral("nomPos"),
                   i % 4 == 0 ? QStringLiteral("Portero") : QStringLiteral("Volante"));
        // Gives 0, 2, 4, 1, 3 and then repeats, so neighbouring rows differ and the range is 0 to
        // 4. Seven of the twelve players have 2 or more, which puts rows on both sides of the
        // limit in the "minimum-2" shot.
        row.insert(QStringLiteral("asistencias_semana"), (i * 7) % 5);
        rows.append(row);
    }
    return rows;
}

// Opens the pre-match board for match 7 with the first eight players of the roster and the given
// guardians. It returns the page, from which the shots reach the board's state or the directory.
QObject* openBoard(const ShotContext& shot, const QVariantList& guardians) {
    QObject* page = shot.openScreen(QStringLiteral("PreviaPartidoScreen"),
                                    {{QStringLiteral("user"), QVariant::fromValue(coach())},
                                     {QStringLiteral("codCategoria"), 3},
                                     {QStringLiteral("codPar"), 7},
                                     {QStringLiteral("loadOnOpen"), false}});
    QObject* board = childNamed(page, "boardState");
    QMetaObject::invokeMethod(board, "applyLoad",
                              Q_ARG(QVariant, calledUp(rosterWithAttendances().mid(0, 8))),
                              Q_ARG(QVariantList, guardians));
    // Comes after the load, because there are no players to mark before it. The 2 is not a player
    // id, as those start at 100.
    QMetaObject::invokeMethod(board, "togglePresente", Q_ARG(int, 2));
    return page;
}

// The second guardian has no phone number, so the directory shows one entry of each sort.
QVariantList twoGuardians() {
    return {QVariantMap{{QStringLiteral("codUsu"), 70},
                        {QStringLiteral("nomUsu"), QStringLiteral("Marta Acudiente")},
                        {QStringLiteral("telUsu"), QStringLiteral("3001234567")}},
            QVariantMap{{QStringLiteral("codUsu"), 71},
                        {QStringLiteral("nomUsu"), QStringLiteral("Luis Acudiente")}}};
}

const bool boardAlone = ShotCatalogue::add(QStringLiteral("PreviaPartidoScreen"),
                                           QStringLiteral("coach"), [](const ShotContext& shot) {
                                               openBoard(shot, twoGuardians());
                                               waitMs(1000);
                                           });

// The same board as "coach", with the delegation switched on after the load; the two pictures
// differ only in that.
const bool boardDelegated =
    ShotCatalogue::add(QStringLiteral("PreviaPartidoScreen"), QStringLiteral("delegated"),
                       [](const ShotContext& shot) {
                           QObject* board =
                               childNamed(openBoard(shot, twoGuardians()), "boardState");
                           QMetaObject::invokeMethod(board, "setDelegacion", Q_ARG(bool, true));
                           waitMs(1000);
                       });

// The directory is a separate child of the page and is opened over the loaded board, so it lists
// the two guardians already delivered.
const bool boardDirectory =
    ShotCatalogue::add(QStringLiteral("PreviaPartidoScreen"), QStringLiteral("directory"),
                       [](const ShotContext& shot) {
                           QObject* page = openBoard(shot, twoGuardians());
                           QMetaObject::invokeMethod(childNamed(page, "guardianDirectory"), "open");
                           waitMs(800);
                       });

// Gives the call-up screen all twelve players, unlike the board, which gets eight. They go in as a
// bare list through setJugadores, without the answer envelope.
const bool callUp = ShotCatalogue::add(
    QStringLiteral("ConvocatoriaScreen"), QStringLiteral("minimum-2"), [](const ShotContext& shot) {
        QObject* page = shot.openScreen(QStringLiteral("ConvocatoriaScreen"),
                                        {{QStringLiteral("user"), QVariant::fromValue(coach())},
                                         {QStringLiteral("codCategoria"), 3},
                                         {QStringLiteral("codPar"), 7},
                                         {QStringLiteral("loadOnOpen"), false}});
        QMetaObject::invokeMethod(childNamed(page, "callUpState"), "setJugadores",
                                  Q_ARG(QVariantList, rosterWithAttendances()));
        waitMs(1200);
    });

// Feeds the history screen a raw body with status 200, so the shots differ only in what the body
// says. User 100 is the first player of the fixture.
void history(const ShotContext& shot, const QByteArray& answer) {
    QObject* page =
        shot.openScreen(QStringLiteral("ConvocatoriasView"),
                        {{QStringLiteral("codUsu"), 100}, {QStringLiteral("loadOnOpen"), false}});
    QMetaObject::invokeMethod(childNamed(page, "historyState"), "applyAnswer", Q_ARG(int, 200),
                              Q_ARG(QByteArray, answer));
    waitMs(1200);
}

const bool historyShots = [] {
    ShotCatalogue::add(QStringLiteral("ConvocatoriasView"), QStringLiteral("entries"),
                       [](const ShotContext& shot) {
                           // Four entries that differ where reading can go wrong: three state
                           // codes and one entry without a code, an empty title, a date with month
                           // 13, and a date written with slashes instead of dashes.
                           history(shot, R"({"ok":true,"data":[
 {"codEstAsi":2,"infEveAsi":"Final Sub 11 vs Atlético Laureles","fecEveAsi":"2026-12-12"},
 {"codEstAsi":3,"infEveAsi":"Amistoso de pretemporada","fecEveAsi":"2026-11-28"},
 {"codEstAsi":1,"infEveAsi":"","fecEveAsi":"2026-13-05"},
 {"infEveAsi":"Torneo de la Liga","fecEveAsi":"2026/10/01"}]})");
                       });
    // A successful answer with no rows, so the picture shows an empty history and not a failed
    // request.
    ShotCatalogue::add(QStringLiteral("ConvocatoriasView"), QStringLiteral("empty"),
                       [](const ShotContext& shot) { history(shot, R"({"ok":true,"data":[]})"); });
    return true;
}();

} // namespace
