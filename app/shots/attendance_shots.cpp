// Taking attendance, its history and detail, and the events export, opened on
// the page stack; their loads are answered by the shots' fixture server.

#include "models/user_model.h"
#include "shots/shot_catalogue.h"
#include "shots/shot_images.h"

#include <QCoreApplication>
#include <QDate>
#include <QDeadlineTimer>
#include <QQuickItem>

namespace {

// Builds the attendance and export pictures by preparing canned replies, opening a screen and
// driving it until it shows the wanted state. Each shot hands its replies to ShotImages before the
// screen opens, so a request made on opening already finds its answer. Control then returns to the
// event loop for a fixed time, after which the shot may set properties or invoke methods on the
// page's formState or on single cards. Waiting states come from replies delayed far beyond that
// time. The initialiser at the end puts every shot in the catalogue before main runs, and the
// shots' bodies use the helpers above it.
const QString kApi = QStringLiteral("/fulvane_api/");

// The docUsu here is a number, while most rows of players() carry it as text.
UserModel coach() {
    return UserModel::fromJson({{QStringLiteral("codUsu"), 7},
                                {QStringLiteral("docUsu"), 1003},
                                {QStringLiteral("nomUsu"), QStringLiteral("Fernando Formador")},
                                {QStringLiteral("codRol"), 3},
                                {QStringLiteral("codEqu"), 3}});
}

// Runs the event loop for about the given time instead of sleeping, because replies, timers and
// animations only advance while events are processed. It waits the full time even when the page is
// ready sooner, so the result does not depend on a signal from the screen.
void settle(int ms = 400) {
    QDeadlineTimer deadline(ms);
    // Each pass handles events for at most about 20 ms before the deadline is looked at again, so
    // a steady stream of events cannot hold the loop much past it.
    while (!deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

QByteArray players() {
    // The rows differ on purpose in what they carry: player 2 has a numeric document and a phone
    // without a guardian's name, player 3 has markup in the name, player 4 has a long name, and
    // player 5 has neither document nor phone. Other shots refer to these ids, so renumbering a
    // row changes which card they act on.
    return R"([
        {"codUsu":1,"nomUsu":"Ana María López","docUsu":"1002003001","telAcudiente":"3001112233","nomAcudiente":"Marta López"},
        {"codUsu":2,"nomUsu":"Juliana Ruiz","docUsu":1002003002,"telAcudiente":"3002223344"},
        {"codUsu":3,"nomUsu":"<b>Pedro</b> Gómez","docUsu":"1002003003"},
        {"codUsu":4,"nomUsu":"Santiago Restrepo Villegas de la Torre","docUsu":"1002003004"},
        {"codUsu":5,"nomUsu":"Valentina Mejía"},
        {"codUsu":6,"nomUsu":"Tomás Arango","docUsu":"1002003006"}])";
}

// A category as full as they get: sixty players, names as long as real ones.
QByteArray sixtyPlayers() {
    // Twelve given names and five family names share no common factor, so the pair (i % 12, i % 5)
    // repeats only after 60 rows and every full name is different. Changing either count can bring
    // duplicates in.
    const char* const given[] = {"María José",     "Juan Sebastián", "Valentina",  "Santiago",
                                 "Luisa Fernanda", "Juan Esteban",   "Isabella",   "Samuel David",
                                 "Mariana",        "Emmanuel",       "Sara Sofía", "Miguel Ángel"};
    const char* const family[] = {"Restrepo Villegas", "Gómez Arango", "Castañeda Bermúdez",
                                  "Ospina Londoño", "Quintero Zapata"};
    QByteArray rows = "[";
    for (int i = 0; i < 60; ++i) {
        // The comma goes before every row but the first, which keeps the array valid JSON without
        // a trailing comma.
        if (i > 0)
            rows += ',';
        // For i = 59 the indexes are 11 and 4, which gives codUsu 159, "Miguel Ángel Quintero
        // Zapata" and document 1002004059. The ids start at 100, clear of those in players().
        rows += QStringLiteral(R"({"codUsu":%1,"nomUsu":"%2 %3","docUsu":"%4"})")
                    .arg(100 + i)
                    .arg(QString::fromUtf8(given[i % 12]), QString::fromUtf8(family[i % 5]))
                    .arg(1002004000 + i)
                    .toUtf8();
    }
    return rows + ']';
}

// The taking screen's page, its players loaded; `saved` is what the day
// already holds, `fechaEvento` the training's day when it was opened from one.
QObject* openTakingPage(const ShotContext& shot, const QByteArray& answer, int delayMs = 0,
                        const QByteArray& saved = "[]", const QString& fechaEvento = {}) {
    // Only the players' reply takes the delay; the day's saved marks are answered without one.
    // Both are set before openScreen so that the page's first requests meet them.
    ShotImages::answer(kApi + QStringLiteral("obtener_jugadores_categoria.php"), answer, delayMs);
    ShotImages::answer(kApi + QStringLiteral("get_detalle_asistencia.php"), saved);
    QVariantMap arguments{{QStringLiteral("codEqu"), 3},
                          {QStringLiteral("codCategoria"), 1},
                          {QStringLiteral("nomEquipo"), QStringLiteral("Club Deportivo Escuela de Fútbol Peñoles")},
                          {QStringLiteral("user"), QVariant::fromValue(coach())}};
    // The argument is left out altogether when there is no training day, so the screen keeps its
    // own default instead of receiving an empty string.
    if (!fechaEvento.isEmpty())
        arguments.insert(QStringLiteral("fechaEvento"), fechaEvento);
    QObject* page = shot.openScreen(QStringLiteral("CrearAsistenciaScreen"), arguments);
    // A delayed reply is not waited for: 100 ms is enough to draw the waiting page, while the
    // undelayed case gets 400 ms for the replies to arrive and be laid out.
    settle(delayMs > 0 ? 100 : 400);
    return page;
}

// For shots that need only the screen's state. Those that also touch the cards call
// openTakingPage, since cardOf searches from the page.
QObject* openTaking(const ShotContext& shot, const QByteArray& answer, int delayMs = 0) {
    return childNamed(openTakingPage(shot, answer, delayMs), "formState");
}

// The state of a player's card. Cards are list delegates, in the page's
// item tree only.
QObject* cardOf(QObject* page, qint64 codUsu) {
    // The id becomes the delegate's object name, so player 2 is looked up as "tarjeta_2".
    const QString name = QStringLiteral("tarjeta_%1").arg(codUsu);
    // A breadth-first walk: items are taken from the front and their children added at the back.
    // If the page is not a QQuickItem the cast gives null, the entry is skipped, and the search
    // ends in the exception below.
    QList<QQuickItem*> pending{qobject_cast<QQuickItem*>(page)};
    while (!pending.isEmpty()) {
        QQuickItem* item = pending.takeFirst();
        if (!item)
            continue;
        // The named item is only the delegate; the object that takes the marks is the one held in
        // its "tarjeta" property.
        if (item->objectName() == name)
            return item->property("tarjeta").value<QObject*>();
        pending.append(item->childItems());
    }
    // Failing here stops the shot with the card's name, where a null result would leave a picture
    // without the mark. A list creates delegates only for rows in or near its view, so a player
    // far down a long list can end here too.
    throw std::runtime_error("no card " + name.toStdString() + " in the view");
}

// Marks as the coach does, on the cards: each card keeps its own state and
// reports it to the screen, so changing only the screen's state would leave
// the cards showing "Presente".
void marked(QObject* page) {
    // The rows must be loaded before this runs, as the cards exist only then; openTakingPage has
    // already waited for that. Player 2 becomes absent and player 3 excused, and the others keep
    // the state they opened with.
    QMetaObject::invokeMethod(cardOf(page, 2), "marcarFalto");
    bool saved = false;
    QMetaObject::invokeMethod(cardOf(page, 3), "guardarExcusa", Q_RETURN_ARG(bool, saved),
                              Q_ARG(QString, QStringLiteral("Cita médica en la tarde")));
    // Gives the cards' reports time to reach the screen and be drawn before the caller goes on,
    // for example to save.
    settle(300);
}

QObject* openHistory(const ShotContext& shot, const QByteArray& history, int delayMs = 0) {
    // Category 5 comes without a name, so the picture also shows how the screen labels a category
    // it knows only by id. The three ids match those passed in "categorias" below.
    ShotImages::answer(kApi + QStringLiteral("categoria_listar_por_equipo.php"),
                       R"({"ok":true,"categorias":[{"codCat":1,"nomCat":"Sub 9"},
                           {"codCat":2,"nomCat":"Sub 11"},{"codCat":5}]})");
    // Only the history waits for delayMs; the category names are answered without a delay, so a
    // loading picture can already have them.
    ShotImages::answer(kApi + QStringLiteral("get_historial_asistencia.php"), history, delayMs);
    QObject* page = shot.openScreen(QStringLiteral("HistorialAsistenciaScreen"),
                                    {{QStringLiteral("codEqu"), 3},
                                     {QStringLiteral("categorias"), QVariantList{1, 2, 5}},
                                     {QStringLiteral("nomEquipo"),
                                      QStringLiteral("Club Deportivo Escuela de Fútbol Peñoles")}});
    settle(delayMs > 0 ? 100 : 400);
    return page;
}

QObject* openExport(const ShotContext& shot, const QByteArray& categories) {
    ShotImages::answer(kApi + QStringLiteral("categoria_listar_por_equipo.php"), categories);
    QObject* page =
        shot.openScreen(QStringLiteral("DescargarEventosScreen"), {{QStringLiteral("codEqu"), 3}});
    // The wait comes before the state is handed back, so that callers toggle categories on a form
    // that has had time to receive them.
    settle();
    return childNamed(page, "formState");
}

} // namespace

// The lambda runs once, while this constant is initialised, and its value is not used further.
// Being const at namespace scope it is local to this file, so the same name can be used in the
// other shot files.
const bool registered = [] {
    const QString taking = QStringLiteral("crear-asistencia");
    // The reply is due after 600000 ms, ten minutes, while openTakingPage waits only 100 ms, so
    // the picture is taken with the request still pending.
    ShotCatalogue::add(taking, QStringLiteral("loading"),
                       [](const ShotContext& shot) { openTaking(shot, players(), 600000); });
    ShotCatalogue::add(taking, QStringLiteral("all-present"),
                       [](const ShotContext& shot) { openTaking(shot, players()); });
    ShotCatalogue::add(taking, QStringLiteral("marked"),
                       [](const ShotContext& shot) { marked(openTakingPage(shot, players())); });
    // Reopened the same day, from a training three days ahead.
    ShotCatalogue::add(taking, QStringLiteral("already-taken"), [](const ShotContext& shot) {
        // The saved rows come in another order than the players and cover only 1, 2 and 3, so
        // marks have to be matched by codUsu and not by position; players 4, 5 and 6 have no saved
        // mark. The date is counted from today to stay three days ahead whenever the shots run.
        openTakingPage(shot, players(), 0,
                       R"([{"codUsu":2,"estado":2},{"codUsu":3,"estado":3,"excusa":"Cita médica"},
                           {"codUsu":1,"estado":1}])",
                       QDate::currentDate().addDays(3).toString(Qt::ISODate));
    });
    ShotCatalogue::add(taking, QStringLiteral("saved-marks-unread"), [](const ShotContext& shot) {
        // The players load normally and only the saved marks fail: the reply is an object with an
        // error where the other shots give an array.
        openTakingPage(shot, players(), 0, R"({"ok":false,"error":"Servicio no disponible."})");
    });
    ShotCatalogue::add(taking, QStringLiteral("search"), [](const ShotContext& shot) {
        // The query is lower case and ends in a space. Ignoring case, it is found in "Ana María
        // López" and in "Juliana Ruiz", with or without that space.
        openTaking(shot, players())->setProperty("busqueda", QStringLiteral("ana "));
    });
    ShotCatalogue::add(taking, QStringLiteral("no-results"), [](const ShotContext& shot) {
        openTaking(shot, players())->setProperty("busqueda", QStringLiteral("zzz"));
    });
    ShotCatalogue::add(taking, QStringLiteral("sixty-players"),
                       [](const ShotContext& shot) { openTaking(shot, sixtyPlayers()); });
    ShotCatalogue::add(taking, QStringLiteral("no-players"),
                       [](const ShotContext& shot) { openTaking(shot, "[]"); });
    ShotCatalogue::add(taking, QStringLiteral("missing-excuse"), [](const ShotContext& shot) {
        // A card reports an excuse only with its text, so the screen's rule
        // is shown with the card put in that state by hand, as a reported
        // change without a text would leave it.
        QObject* page = openTakingPage(shot, players());
        QObject* form = childNamed(page, "formState");
        cardOf(page, 5)->setProperty("estadoActivo", 3);
        // The form is told separately because setting the card's property by hand does not go
        // through the card's own reporting. The Q_ARG types have to match the invoked method's
        // parameters, or the call is not made.
        QMetaObject::invokeMethod(form, "cambiarEstado", Q_ARG(qint64, 5), Q_ARG(int, 3),
                                  Q_ARG(QString, QString()));
        QMetaObject::invokeMethod(form, "guardar");
        settle(200);
    });
    ShotCatalogue::add(taking, QStringLiteral("saving"), [](const ShotContext& shot) {
        // Set before guardar is invoked, so the save request meets the ten-minute delay and the
        // page stays in its saving state.
        ShotImages::answer(kApi + QStringLiteral("guardar_asistencia_masiva.php"), R"({"ok":true})",
                           600000);
        QObject* page = openTakingPage(shot, players());
        marked(page);
        QMetaObject::invokeMethod(childNamed(page, "formState"), "guardar");
        settle(200);
    });

    const QString history = QStringLiteral("historial-asistencia");
    // In each row attended, missed and excused add up to the total, as in 15 + 2 + 1 = 18. The
    // second row has full attendance, so the zero counts are drawn too.
    const QByteArray entries = R"({"ok":true,"data":[
        {"fecha":"2025-11-02","total":18,"asistieron":15,"faltaron":2,"excusados":1},
        {"fecha":"2025-10-28","total":18,"asistieron":18,"faltaron":0,"excusados":0},
        {"fecha":"2025-10-21","total":17,"asistieron":12,"faltaron":3,"excusados":2}]})";
    // The rows are captured by value because the shot can run after this initialiser has ended and
    // its locals are gone.
    ShotCatalogue::add(history, QStringLiteral("loading"),
                       [entries](const ShotContext& shot) { openHistory(shot, entries, 600000); });
    ShotCatalogue::add(history, QStringLiteral("filled"),
                       [entries](const ShotContext& shot) { openHistory(shot, entries); });
    ShotCatalogue::add(history, QStringLiteral("empty"), [](const ShotContext& shot) {
        openHistory(shot, R"({"ok":true,"data":[]})");
    });
    ShotCatalogue::add(history, QStringLiteral("error"), [](const ShotContext& shot) {
        // This reply has an error text but no "ok" key, so the screen has to recognise the failure
        // without it.
        openHistory(shot, R"({"error":"No tienes permiso para esta operación."})");
    });
    ShotCatalogue::add(QStringLiteral("detalle-asistencia"), QStringLiteral("filled"),
                       [](const ShotContext& shot) {
                           // The rows cover the awkward cases: markup in a name and in an excuse,
                           // an excuse of blanks only, and a row without a name. The address is
                           // the one that gives the taking screen its saved marks, but here the
                           // rows are identified by name and not by codUsu.
                           ShotImages::answer(kApi + QStringLiteral("get_detalle_asistencia.php"),
                                              R"([{"nomUsu":"Ana María López","estado":1},
                                   {"nomUsu":"Juliana Ruiz","estado":2},
                                   {"nomUsu":"<b>Pedro</b> Gómez","estado":3,"excusa":"Cita <b>médica</b>"},
                                   {"nomUsu":"Tomás Arango","estado":3,"excusa":"  "},
                                   {"estado":1}])");
                           shot.openScreen(
                               QStringLiteral("DetalleAsistenciaScreen"),
                               {{QStringLiteral("codEqu"), 3},
                                {QStringLiteral("codCategoria"), 1},
                                {QStringLiteral("fecha"), QStringLiteral("2025-11-02")}});
                           settle();
                       });

    const QString exporting = QStringLiteral("descargar-eventos");
    // The fourth category has no name, which shows the label used when only the id is known.
    const QByteArray categories = R"({"ok":true,"categorias":[{"codCat":1,"nomCat":"Sub 9"},
        {"codCat":2,"nomCat":"Sub 11"},{"codCat":3,"nomCat":"Sub 13"},{"codCat":4}]})";
    ShotCatalogue::add(exporting, QStringLiteral("initial"),
                       [categories](const ShotContext& shot) { openExport(shot, categories); });
    ShotCatalogue::add(exporting, QStringLiteral("categories-selected"),
                       [categories](const ShotContext& shot) {
                           QObject* form = openExport(shot, categories);
                           form->setProperty("formato", QStringLiteral("Excel"));
                           // Category 3 is toggled before category 1, against the order of the
                           // list, so the picture also covers a selection made out of order.
                           QMetaObject::invokeMethod(form, "toggleCategoria", Q_ARG(qint64, 3));
                           QMetaObject::invokeMethod(form, "toggleCategoria", Q_ARG(qint64, 1));
                       });
    ShotCatalogue::add(exporting, QStringLiteral("no-categories"), [](const ShotContext& shot) {
        openExport(shot, R"({"ok":true,"categorias":[]})");
    });
    ShotCatalogue::add(
        exporting, QStringLiteral("downloading"), [categories](const ShotContext& shot) {
            // The delay is placed on the PDF address, and the shot leaves the format as the form
            // opened with it. The reply's body does not matter, since it is not due until long
            // after the picture.
            ShotImages::answer(kApi + QStringLiteral("export_eventos_pdf.php"), "{}", 600000);
            QMetaObject::invokeMethod(openExport(shot, categories), "descargar");
            settle(200);
        });
    return true;
}();
