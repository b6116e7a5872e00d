// The event screens: registering an event, the team's month calendar and
// the upcoming-events hub, with fixture rows in place of the server.

#include "shots/shot_catalogue.h"

#include <QDate>
#include <QTime>

namespace {

// The two categories the form is given to choose from. Codes 4 and 12 also appear in the rows of
// month(), so both fixtures describe the same club.
QVariantList categorias() {
    return {QVariantMap{{QStringLiteral("codCat"), 4},
                        {QStringLiteral("nomCat"), QStringLiteral("Sub 9")}},
            QVariantMap{{QStringLiteral("codCat"), 12},
                        {QStringLiteral("nomCat"), QStringLiteral("Sub 17")}}};
}

// Opens the form with loadOnOpen off, so the categories come from whichever mostrarCategorias call
// the shot makes afterwards. It returns the page and not its state, because the otros-tab shot
// also has to set a property on the page itself. The team can be replaced for shots that need an
// odd value there.
QObject* openRegistrar(const ShotContext& shot,
                       const QString& team = QStringLiteral("Club Deportivo Escuela de Fútbol Peñoles")) {
    QObject* page = shot.openScreen(QStringLiteral("RegistrarEventoFuturoPage"),
                                    {{QStringLiteral("codUsuCronista"), 41},
                                     {QStringLiteral("codeQuLocal"), 3},
                                     {QStringLiteral("nomEquipo"), team},
                                     {QStringLiteral("loadOnOpen"), false}});
    return page;
}

// Finds the object that holds a screen's data by its object name. The shots then drive that object
// by method and property names, so a renamed state object has to be renamed in the shots too.
QObject* stateOf(QObject* page, const char* name) {
    return childNamed(page, name);
}

// A month of the current year with a match, a training and a free-text
// activity on the 12th, and two more days with events.
QVariantList month(QDate day) {
    // Builds the timestamp text of a row from the year and month of the given day and a day number
    // of its own. With a day in March 2026, at(12, "16:30:00") gives "2026-03-12 16:30:00"; the
    // space before the time comes from the date format. Keep the day numbers at 28 or below: a
    // date that does not exist turns into empty text and would leave only the time.
    const auto at = [&](int dayOfMonth, const char* time) {
        return QDate(day.year(), day.month(), dayOfMonth).toString(QStringLiteral("yyyy-MM-dd ")) +
               QString::fromLatin1(time);
    };
    // The rows are out of order on purpose of nothing but the list itself: 16:30 comes before
    // 08:00 on the 12th, and the 5th follows the 12th, so a sorted picture owes its order to the
    // screen. They also differ in their keys: row 33 has no team or place, row 34 carries a 3 to 1
    // result, and row 35 is live without a rival. The tags in a place and a rival show whether
    // such text is drawn literally.
    return {
        QVariantMap{{QStringLiteral("codPar"), 31},
                    {QStringLiteral("tipoEvento"), QStringLiteral("PARTIDO")},
                    {QStringLiteral("nomEquipo"), QStringLiteral("Club Deportivo Escuela de Fútbol Peñoles")},
                    {QStringLiteral("nomRivalExt"), QStringLiteral("Club Los Pinos")},
                    {QStringLiteral("lugar"), QStringLiteral("Estadio <b>Municipal</b>")},
                    {QStringLiteral("codCategoria"), 12},
                    {QStringLiteral("fecPar"), at(12, "16:30:00")}},
        QVariantMap{{QStringLiteral("codPar"), 32},
                    {QStringLiteral("tipoEvento"), QStringLiteral("ENTRENAMIENTO")},
                    {QStringLiteral("nomEquipo"), QStringLiteral("Club Deportivo Escuela de Fútbol Peñoles")},
                    {QStringLiteral("lugar"), QStringLiteral("Cancha 2")},
                    {QStringLiteral("codCategoria"), 4},
                    {QStringLiteral("fecPar"), at(12, "08:00:00")}},
        QVariantMap{{QStringLiteral("codPar"), 33},
                    {QStringLiteral("tipoEvento"), QStringLiteral("Reunión de padres")},
                    {QStringLiteral("codCategoria"), 0},
                    {QStringLiteral("fecPar"), at(12, "19:00:00")}},
        QVariantMap{{QStringLiteral("codPar"), 34},
                    {QStringLiteral("tipoEvento"), QStringLiteral("PARTIDO")},
                    {QStringLiteral("estPar"), QStringLiteral("FINALIZADO")},
                    {QStringLiteral("marcadorLocal"), 3},
                    {QStringLiteral("marcadorVis"), 1},
                    {QStringLiteral("nomEquipo"), QStringLiteral("Club Deportivo Escuela de Fútbol Peñoles")},
                    {QStringLiteral("nomRivalExt"), QStringLiteral("Atlético <b>Sur</b>")},
                    {QStringLiteral("codCategoria"), 4},
                    {QStringLiteral("fecPar"), at(5, "10:00:00")}},
        QVariantMap{{QStringLiteral("codPar"), 35},
                    {QStringLiteral("tipoEvento"), QStringLiteral("PARTIDO")},
                    {QStringLiteral("estado_juego"), QStringLiteral("EN_VIVO")},
                    {QStringLiteral("nomEquipo"), QStringLiteral("Club Deportivo Escuela de Fútbol Peñoles")},
                    {QStringLiteral("codCategoria"), 13},
                    {QStringLiteral("fecPar"), at(20, "15:00:00")}},
    };
}

// The 12th exists in each month and is the day on which month() puts three of its five rows. Both
// follow the current date, so the month in the pictures changes with the day they are taken.
QDate showDay() {
    const QDate today = QDate::currentDate();
    return QDate(today.year(), today.month(), 12);
}

// Opens the calendar without loading and hands back its state, since the calendar shots need
// nothing else from the page. Left alone after this call, the screen is the "loading" shot.
QObject* openCalendar(const ShotContext& shot) {
    return stateOf(shot.openScreen(QStringLiteral("EventosCalendarioPage"),
                                   {{QStringLiteral("codUsu"), 41},
                                    {QStringLiteral("codEqu"), 3},
                                    {QStringLiteral("loadOnOpen"), false}}),
                   "calendarioState");
}

// Opens the hub for one role code, with team 3 and an empty category list. The role is the only
// thing that varies between hub shots at opening; the events arrive later through showMonth().
QObject* openHub(const ShotContext& shot, int rol) {
    return stateOf(shot.openScreen(QStringLiteral("FuturosEventosScreen"),
                                   {{QStringLiteral("rolCodigo"), rol},
                                    {QStringLiteral("equipos"), QVariantList{3}},
                                    {QStringLiteral("categorias"), QVariantList{}},
                                    {QStringLiteral("loadOnOpen"), false}}),
                   "futurosState");
}

// Hands the hub the fixture month and the 12th as its day. The call goes by name, so the Q_ARG
// types must match the method's declared parameters; the result is not looked at, and a mismatch
// would show only as a Qt warning and a picture without events. The calendar's method of the same
// name is called with a third argument, the error text.
void showMonth(QObject* state) {
    QMetaObject::invokeMethod(state, "mostrarEventos", Q_ARG(QVariantList, month(showDay())),
                              Q_ARG(QDate, showDay()));
}

// The lambda runs while the program's static data is initialised, so the shots get registered
// without a call from anywhere else. The returned true exists only to give the constant a value.
// C++ does not fix the order of such initialisers between source files, so nothing here may count
// on another file's shots being registered first.
const bool registered = [] {
    const QString form = QStringLiteral("registrar-evento");
    // No answer is delivered after opening, so the form stays as it is while it waits for its
    // categories.
    ShotCatalogue::add(form, QStringLiteral("loading-categories"),
                       [](const ShotContext& shot) { openRegistrar(shot); });
    // Delivers the categories and touches nothing else, so the picture shows the form with the
    // event type it starts with. The second argument is the place where "categories-failed" puts
    // its message.
    ShotCatalogue::add(form, QStringLiteral("training-empty"), [](const ShotContext& shot) {
        QObject* state = stateOf(openRegistrar(shot), "registrarEventoState");
        QMetaObject::invokeMethod(state, "mostrarCategorias", Q_ARG(QVariantList, categorias()),
                                  Q_ARG(QString, QString()));
    });
    ShotCatalogue::add(form, QStringLiteral("match-filled"), [](const ShotContext& shot) {
        QObject* state = stateOf(openRegistrar(shot), "registrarEventoState");
        QMetaObject::invokeMethod(state, "mostrarCategorias", Q_ARG(QVariantList, categorias()),
                                  Q_ARG(QString, QString()));
        // The categories are delivered before the type is changed and the fields are filled, the
        // same order in which a user meets the form.
        state->setProperty("tipoEvento", QStringLiteral("PARTIDO"));
        // The fields belong to an object of their own behind the state's "deportivo" property, so
        // they are set there and not on the state. The other tab keeps its fields behind "otros"
        // in the same way.
        auto* tab = state->property("deportivo").value<QObject*>();
        tab->setProperty("nombre", QStringLiteral("Club Los Pinos"));
        tab->setProperty("lugar", QStringLiteral("Estadio Municipal"));
        // Counting from today keeps the event in the future whenever the shot is taken. addDays
        // carries over the end of a month: from 30 April it gives 3 May.
        tab->setProperty("fecha", QDate::currentDate().addDays(3));
        tab->setProperty("hora", QTime(16, 30));
        tab->setProperty("notas", QStringLiteral("Llegar 45 minutos antes con uniforme azul."));
    });
    // The team name is the literal text "NULL", not an absent value, and no field is filled in
    // before saving.
    ShotCatalogue::add(form, QStringLiteral("validation-errors"), [](const ShotContext& shot) {
        QObject* state =
            stateOf(openRegistrar(shot, QStringLiteral("NULL")), "registrarEventoState");
        QMetaObject::invokeMethod(state, "mostrarCategorias", Q_ARG(QVariantList, categorias()),
                                  Q_ARG(QString, QString()));
        state->setProperty("tipoEvento", QStringLiteral("PARTIDO"));
        // Saving is what brings up the messages, so it comes last, once the categories are there
        // and the type is a match.
        QMetaObject::invokeMethod(state, "guardarDeportivo");
    });
    // An empty list together with an error text stands for a failed request. The text has the form
    // of a raw exception, so the picture shows what the form makes of it.
    ShotCatalogue::add(form, QStringLiteral("categories-failed"), [](const ShotContext& shot) {
        QObject* state = stateOf(openRegistrar(shot), "registrarEventoState");
        QMetaObject::invokeMethod(state, "mostrarCategorias", Q_ARG(QVariantList, {}),
                                  Q_ARG(QString, QStringLiteral("Error: Exception: HTTP 500")));
    });
    // Needs both objects: the selected tab is a property of the page, while the fields of that tab
    // hang from the state.
    ShotCatalogue::add(form, QStringLiteral("otros-tab"), [](const ShotContext& shot) {
        QObject* page = openRegistrar(shot);
        QObject* state = stateOf(page, "registrarEventoState");
        QMetaObject::invokeMethod(state, "mostrarCategorias", Q_ARG(QVariantList, categorias()),
                                  Q_ARG(QString, QString()));
        // Brings the second tab to the front, counting from 0. Filling its fields alone would
        // leave the first tab in the picture.
        page->setProperty("currentTab", 1);
        auto* tab = state->property("otros").value<QObject*>();
        tab->setProperty("nombre", QStringLiteral("Reunión de padres"));
        tab->setProperty("lugar", QStringLiteral("Sede del club"));
    });

    const QString calendar = QStringLiteral("eventos-calendario");
    ShotCatalogue::add(calendar, QStringLiteral("loading"),
                       [](const ShotContext& shot) { openCalendar(shot); });
    // Selects the 12th after the month is delivered, so the day's list has the match, the training
    // and the parents' meeting to show.
    ShotCatalogue::add(calendar, QStringLiteral("month"), [](const ShotContext& shot) {
        QObject* state = openCalendar(shot);
        QMetaObject::invokeMethod(state, "mostrarEventos", Q_ARG(QVariantList, month(showDay())),
                                  Q_ARG(QDate, showDay()), Q_ARG(QString, QString()));
        QMetaObject::invokeMethod(state, "seleccionarDia", Q_ARG(QDate, showDay()));
    });
    // The same month with the 13th selected. The fixture has events only on the 5th, 12th and
    // 20th, so the day's list is empty while the month around it is not.
    ShotCatalogue::add(calendar, QStringLiteral("empty-day"), [](const ShotContext& shot) {
        QObject* state = openCalendar(shot);
        QMetaObject::invokeMethod(state, "mostrarEventos", Q_ARG(QVariantList, month(showDay())),
                                  Q_ARG(QDate, showDay()), Q_ARG(QString, QString()));
        QMetaObject::invokeMethod(state, "seleccionarDia", Q_ARG(QDate, showDay().addDays(1)));
    });
    // No events and a message. A day is still passed, because it is a parameter of the call
    // whether or not the request succeeded.
    ShotCatalogue::add(calendar, QStringLiteral("error"), [](const ShotContext& shot) {
        QObject* state = openCalendar(shot);
        QMetaObject::invokeMethod(state, "mostrarEventos", Q_ARG(QVariantList, {}),
                                  Q_ARG(QDate, showDay()),
                                  Q_ARG(QString, QStringLiteral("Error de conexión a internet")));
    });

    const QString hub = QStringLiteral("futuros-eventos");
    ShotCatalogue::add(hub, QStringLiteral("loading"),
                       [](const ShotContext& shot) { openHub(shot, 3); });
    // Makes no separate selection: the 12th reaches the hub as the second argument inside
    // showMonth().
    ShotCatalogue::add(hub, QStringLiteral("coach-day"),
                       [](const ShotContext& shot) { showMonth(openHub(shot, 3)); });
    // Same rows and same day as "coach-day", with role 4 instead of 3, so a difference between the
    // two pictures comes from the role.
    ShotCatalogue::add(hub, QStringLiteral("guardian-day"),
                       [](const ShotContext& shot) { showMonth(openHub(shot, 4)); });
    // The month has to be delivered before the 13th is selected, since showMonth() passes a day of
    // its own, the 12th.
    ShotCatalogue::add(hub, QStringLiteral("empty-day"), [](const ShotContext& shot) {
        QObject* state = openHub(shot, 3);
        showMonth(state);
        QMetaObject::invokeMethod(state, "seleccionarDia", Q_ARG(QDate, showDay().addDays(1)));
    });
    return true;
}();

} // namespace
