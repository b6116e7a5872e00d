// The finance desk, the family statement and the infrastructure screen,
// opened on the page stack with fixture answers in place of the server's.

#include "models/user_model.h"
#include "screens/infrastructure/infrastructure_screen.h"
#include "shots/shot_catalogue.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <utility>

namespace {

// Lets a sheet or dialog finish rising before the picture.
void settle(int ms = 400) {
    // Runs the event loop for the given time instead of sleeping, because animations, timers and
    // repaints advance only while events are processed. Each pass spends at most about 20 ms on
    // pending events before the deadline is looked at again, so the wait ends close to the time
    // asked for.
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// The same person each time, user 41 of team 3, with only the role changing: 1 for the finance
// desk and the infrastructure screen, 4 for the family statement.
UserModel userOf(int codRol) {
    return UserModel::fromJson({{QStringLiteral("codUsu"), 41},
                                {QStringLiteral("codRol"), codRol},
                                {QStringLiteral("codEqu"), 3},
                                {QStringLiteral("docUsu"), 52123987}});
}

// Opens a screen by name with loading switched off and a signed-in user of the given role, then
// returns the state object found under its name. The user travels as a QVariant because the
// opening properties are a variant map.
QObject* openState(const ShotContext& shot, const char* view, const char* state, int codRol) {
    QObject* page = shot.openScreen(
        QString::fromLatin1(view), {{QStringLiteral("loadOnOpen"), false},
                                    {QStringLiteral("user"), QVariant::fromValue(userOf(codRol))}});
    return childNamed(page, state);
}

// A part of the page the state belongs to (a sheet, a dialog), by the
// page's alias for it.
QObject* partOfPage(QObject* state, const char* alias) {
    // Climbs from the state through its QObject parents, starting with the state itself, and takes
    // the first object that has the alias. property() gives an invalid variant for an unknown
    // name, which is what sends the loop one level up. An alias that exists but holds no object
    // gives null instead of an exception, so a null result and a throw mean different things.
    for (QObject* holder = state; holder; holder = holder->parent()) {
        const QVariant part = holder->property(alias);
        if (part.isValid())
            return qvariant_cast<QObject*>(part);
    }
    throw std::runtime_error(std::string("no ") + alias + " on the page");
}

// Passes one raw server answer to a method that takes just a byte array. State and caller share
// the thread, so the call is direct and the answer has been applied by the time this returns.
// Methods with more parameters are invoked in full where they are needed.
void call(QObject* target, const char* method, const QByteArray& body) {
    QMetaObject::invokeMethod(target, method, Q_ARG(QByteArray, body));
}

// --- Finance desk ------------------------------------------------------------

QObject* desk(const ShotContext& shot) {
    // The desk as it stands before its answers. It goes on showing its loading state until
    // setCargandoVisible(false) is called, which is why the "loading" shot needs nothing more.
    return openState(shot, "FinanzasEquipoScreen", "finanzasState", 1);
}

// Common ground for the desk's sheet shots: movements, then players, then the end of loading.
// Sheets opened afterwards therefore have both lists to work with.
QObject* deskWithMovements(const ShotContext& shot) {
    QObject* state = desk(shot);
    // The balance agrees with the rows: 85000 - 120000 + 1269567.6 = 1234567.6. Change an amount
    // and the balance has to change with it, or the picture contradicts itself. The decimals show
    // how the screen writes an amount that is not whole.
    QMetaObject::invokeMethod(state, "aplicarFinanzas",
                              Q_ARG(QByteArray, R"({"status":"success","balance":1234567.6,"data":[
        {"tipo":"ingreso","monto":85000,"concepto":"Mensualidad marzo - Mateo Rodríguez","fecha":"2026-03-04 10:12:00"},
        {"tipo":"egreso","monto":120000,"concepto":"Balones de entrenamiento","fecha":"2026-03-02 16:40:00"},
        {"tipo":"ingreso","monto":1269567.6,"concepto":"Inscripciones torneo","fecha":"2026-03-01 09:00:00"}]})"),
                              Q_ARG(bool, false));
    // The players offered when charging. The tag in the second name shows whether a name from the
    // server is drawn as text or as markup.
    call(
        state, "aplicarJugadores",
        R"({"status":"success","data":[{"nomUsu":"Mateo Rodríguez","docUsu":1001},{"nomUsu":"<b>Valentina</b> Ruiz","docUsu":1002}]})");
    QMetaObject::invokeMethod(state, "setCargandoVisible", Q_ARG(bool, false));
    return state;
}

// Opens a popup of the page by its alias and waits for it to rise. A popup that is null or has no
// "open" method raises an exception, so the shot fails instead of quietly picturing the bare page.
void openSheet(QObject* state, const char* sheet) {
    QObject* popup = partOfPage(state, sheet);
    if (!popup || !QMetaObject::invokeMethod(popup, "open"))
        throw std::runtime_error(std::string("cannot open ") + sheet);
    settle();
}

// --- Family statement ----------------------------------------------------------

QObject* statement(const ShotContext& shot) {
    // The family's screen before its answers, opened with role 4. It is the "loading" shot when
    // nothing follows.
    return openState(shot, "FinanzasAcudienteScreen", "finanzasAcudienteState", 4);
}

// One flag chooses both answers, so the children's balances and the list of charges agree: with
// owes set, Mateo's 85000 is the pending charge 21; without it, one child at zero goes with an
// answer of status "empty". Balances are text ("85000", "0", "0.00") while charge amounts are
// numbers, so the screen has to read both.
QObject* statementWithCharges(const ShotContext& shot, bool owes) {
    QObject* state = statement(shot);
    call(state, "aplicarHijos",
         owes ? QByteArray(R"({"status":"success","data":[
            {"nomUsu":"Mateo Rodríguez","docUsu":1001,"nomEqu":"Los Pumas","nomCat":"Sub 12","saldoPendiente":"85000"},
            {"nomUsu":"<b>Lucía</b> Rodríguez","docUsu":1003,"nomEqu":"Los Pumas","nomCat":"Sub 9","saldoPendiente":"0"}]})")
              : QByteArray(R"({"status":"success","data":[
            {"nomUsu":"Lucía Rodríguez","docUsu":1003,"nomEqu":"Los Pumas","nomCat":"Sub 9","saldoPendiente":"0.00"}]})"));
    // One pending charge and two paid ones, newest first. The last has a long concept and a
    // seven-digit amount, which shows how a crowded row is laid out.
    call(state, "aplicarCobros",
         owes ? QByteArray(R"({"status":"success","data":[
            {"id_obligacion":21,"concepto":"Mensualidad marzo","monto":85000,"estado":"pendiente","fecha":"2026-03-01"},
            {"id_obligacion":12,"concepto":"Mensualidad febrero","monto":85000,"estado":"pagado","fecha":"2026-02-03"},
            {"id_obligacion":9,"concepto":"Inscripción al Torneo Departamental de Fútbol Base con uniforme completo y seguro","monto":1250000,"estado":"pagado","fecha":"2026-01-15"}]})")
              : QByteArray(R"({"status":"empty","data":[]})"));
    // Ends the loading state after both answers are in, so the picture never catches the screen
    // with half of its data.
    QMetaObject::invokeMethod(state, "terminarCarga");
    return state;
}

// --- Infrastructure --------------------------------------------------------------

QObject* infrastructure(const ShotContext& shot) {
    return openState(shot, "InfrastructureScreen", "infrastructureState", 1);
}

// Fills the screen through its C++ types instead of a JSON answer: the models are built from maps
// and handed over in one InfrastructureData.
QObject* infrastructureWithData(const ShotContext& shot) {
    QObject* state = infrastructure(shot);
    InfrastructureData data;
    // The summary matches the lists below: three pitches, and 30 + 40 + 20 + 0 + 5 = 95 units of
    // total stock, not the 55 in hand. Adding a pitch or changing a total means changing these
    // numbers too.
    data.resumen = {{"canchas", 3}, {"materiales", 95}};
    // One pitch for each of three conditions: available, occupied and under maintenance. Only the
    // first has hours, and the colour of the third, "zz", is not a hexadecimal value, so the
    // screen has to settle on a colour by other means.
    data.canchas = {
        CanchaModel::fromJson({{"id_cancha", 1},
                               {"nombre", "Cancha Principal"},
                               {"ubicacion", "Sede Norte"},
                               {"estado", "Disponible"},
                               {"color_hex", "10B981"},
                               {"horarios", QStringList{"08:00 AM", "10:00 AM", "04:00 PM"}}}),
        CanchaModel::fromJson({{"id_cancha", 2},
                               {"nombre", "Cancha Sintética 2"},
                               {"ubicacion", "Sede Sur"},
                               {"estado", "Ocupada"},
                               {"color_hex", "3B82F6"}}),
        CanchaModel::fromJson({{"id_cancha", 3},
                               {"nombre", "Gimnasio"},
                               {"ubicacion", "Coliseo"},
                               {"estado", "Mantenimiento"},
                               {"color_hex", "zz"}}),
    };
    // The stock levels cover the range of the bar: 28 of 30, 12 of 40 (30%), 10 of 20 (50%), 5 of
    // 5, and 0 of 0, where a share cannot be worked out by dividing. The last row also has an icon
    // name unlike the others and no colour.
    data.materiales = {
        MaterialModel::fromJson({{"id_material", 1},
                                 {"nombre", "Balones N5"},
                                 {"stock_actual", 28},
                                 {"stock_total", 30},
                                 {"icono", "sports_soccer_rounded"},
                                 {"color_hex", "10B981"}}),
        MaterialModel::fromJson({{"id_material", 2},
                                 {"nombre", "<b>Conos</b>"},
                                 {"stock_actual", 12},
                                 {"stock_total", 40},
                                 {"icono", "change_history_rounded"},
                                 {"color_hex", "F59E0B"}}),
        MaterialModel::fromJson({{"id_material", 3},
                                 {"nombre", "Petos"},
                                 {"stock_actual", 10},
                                 {"stock_total", 20},
                                 {"icono", "checkroom_rounded"},
                                 {"color_hex", "8B5CF6"}}),
        MaterialModel::fromJson({{"id_material", 4},
                                 {"nombre", "Pesas"},
                                 {"stock_actual", 0},
                                 {"stock_total", 0},
                                 {"icono", "fitness_center_rounded"},
                                 {"color_hex", "EF4444"}}),
        MaterialModel::fromJson({{"id_material", 5},
                                 {"nombre", "Mallas"},
                                 {"stock_actual", 5},
                                 {"stock_total", 5},
                                 {"icono", "otro"}}),
    };
    // mostrar() takes a C++ structure, so it is called directly and not by name. The cast relies
    // on "infrastructureState" being the name of an InfrastructureScreenState; for another type it
    // would give null.
    qobject_cast<InfrastructureScreenState*>(state)->mostrar(data);
    QMetaObject::invokeMethod(state, "terminarCarga");
    return state;
}

// Calls a method on a part of the page and waits for the result to settle. Arguments go as
// QVariant, the type that untyped parameters of a QML function have.
void invokeOnPage(QObject* state, const char* child, const char* method, const QVariant& a = {},
                  const QVariant& b = {}) {
    QObject* target = partOfPage(state, child);
    if (!target)
        throw std::runtime_error(std::string("no ") + child);
    // Whether b is valid decides between the call with two arguments and the call with one.
    // "stock-entry" passes an index and a card and takes the first branch; "register-pitch" passes
    // only a word and takes the second. The argument a is passed in both, even when it was left
    // out.
    if (b.isValid())
        QMetaObject::invokeMethod(target, method, Q_ARG(QVariant, a), Q_ARG(QVariant, b));
    else
        QMetaObject::invokeMethod(target, method, Q_ARG(QVariant, a));
    settle();
}

// Registers the shots of three screens as static data is initialised. The callbacks capture
// nothing from this lambda except the typed amount, so they do not depend on its local names once
// it has returned.
const bool registered = [] {
    const QString finanzas = QStringLiteral("FinanzasEquipoScreen");
    ShotCatalogue::add(finanzas, QStringLiteral("loading"),
                       [](const ShotContext& shot) { desk(shot); });
    // Both requests answer with status "empty" and no data key, and loading is then ended by hand.
    // Without that last call the picture would be the loading one.
    ShotCatalogue::add(finanzas, QStringLiteral("empty"), [](const ShotContext& shot) {
        QObject* state = desk(shot);
        call(state, "aplicarJugadores", R"({"status":"empty"})");
        QMetaObject::invokeMethod(state, "aplicarFinanzas",
                                  Q_ARG(QByteArray, R"({"status":"empty"})"), Q_ARG(bool, false));
        QMetaObject::invokeMethod(state, "setCargandoVisible", Q_ARG(bool, false));
    });
    ShotCatalogue::add(finanzas, QStringLiteral("movements"),
                       [](const ShotContext& shot) { deskWithMovements(shot); });
    // Calls "abrir" on the sheet directly, since openSheet() would call the popup's plain "open";
    // the wait that openSheet() includes is then done here.
    ShotCatalogue::add(finanzas, QStringLiteral("charge-sheet"), [](const ShotContext& shot) {
        // As the "Cobrar" button does: every opening starts with no player chosen.
        QMetaObject::invokeMethod(partOfPage(deskWithMovements(shot), "chargeSheet"), "abrir");
        settle();
    });
    // The amount field reads what is typed the way the app shows money.
    for (const auto& [name, typed] :
         {std::pair{QStringLiteral("charge-amount"), QStringLiteral("50.000")},
          std::pair{QStringLiteral("charge-amount-refused"), QStringLiteral("25,5")}}) {
        // The amount is captured by value because the list it comes from is a temporary that ends
        // with the loop, while the callback can run later.
        ShotCatalogue::add(finanzas, name, [typed](const ShotContext& shot) {
            QObject* sheet = partOfPage(deskWithMovements(shot), "chargeSheet");
            // Opening comes before filling in, because opening clears the chosen player; a
            // selection made earlier would be lost.
            QMetaObject::invokeMethod(sheet, "abrir");
            settle();
            // The sheet exposes its fields as properties holding objects, so each is fetched and
            // then set. Index 0 picks the first entry of the player box.
            sheet->property("jugador").value<QObject*>()->setProperty("currentIndex", 0);
            sheet->property("concepto").value<QObject*>()->setProperty("text", "Mensualidad abril");
            // The only step that differs between the two shots: "50.000" uses the dot to group
            // thousands, while "25,5" has a decimal comma.
            sheet->property("monto").value<QObject*>()->setProperty("text", typed);
            settle();
        });
    }
    // Starts from the bare desk and gives an answer of its own with one payment of 85000. The
    // repeat, dated three minutes later (10:12 and 10:15), is listed only under "duplicados", so
    // it is not counted in the income or in the balance, both 85000.
    ShotCatalogue::add(finanzas, QStringLiteral("duplicate-payments"), [](const ShotContext& shot) {
        QObject* state = desk(shot);
        QMetaObject::invokeMethod(state, "aplicarFinanzas",
                                  Q_ARG(QByteArray, R"({"status":"success","balance":85000,
            "ingresos":85000,"gastos":0,"data":[
            {"tipo":"ingreso","monto":85000,"concepto":"Mensualidad marzo","fecha":"2026-03-04 10:12:00"}],
            "duplicados":[{"nomUsu":"Mateo Rodríguez","concepto":"Mensualidad marzo","monto":85000,
            "fecha":"2026-03-04 10:15:00"}],"duplicados_total":85000})"),
                                  Q_ARG(bool, false));
        QMetaObject::invokeMethod(state, "setCargandoVisible", Q_ARG(bool, false));
    });
    ShotCatalogue::add(finanzas, QStringLiteral("credentials-sheet"), [](const ShotContext& shot) {
        openSheet(deskWithMovements(shot), "credentialsSheet");
    });
    // The sheet is opened first and receives its accounts afterwards, as happens when the request
    // starts on opening. One pending total is the text "0.00" and the other the number 170000, so
    // both forms pass through the screen.
    ShotCatalogue::add(finanzas, QStringLiteral("accounts-sheet"), [](const ShotContext& shot) {
        QObject* state = deskWithMovements(shot);
        openSheet(state, "accountsSheet");
        QMetaObject::invokeMethod(state, "aplicarCuentas", Q_ARG(int, 200),
                                  Q_ARG(QByteArray, R"({"status":"success","data":[
            {"nomUsu":"Mateo Rodríguez","docUsu":1001,"total_pagado":85000,"total_pendiente":"0.00"},
            {"nomUsu":"Valentina Ruiz","docUsu":1002,"total_pagado":0,"total_pendiente":170000}]})"));
    });
    // The status is 200 but the body is an HTML error and not JSON, so the failure can be
    // recognised only by reading the body.
    ShotCatalogue::add(finanzas, QStringLiteral("accounts-error"), [](const ShotContext& shot) {
        QObject* state = deskWithMovements(shot);
        openSheet(state, "accountsSheet");
        QMetaObject::invokeMethod(state, "aplicarCuentas", Q_ARG(int, 200),
                                  Q_ARG(QByteArray, "<br>Fatal error"));
    });

    const QString acudiente = QStringLiteral("FinanzasAcudienteScreen");
    ShotCatalogue::add(acudiente, QStringLiteral("loading"),
                       [](const ShotContext& shot) { statement(shot); });
    ShotCatalogue::add(acudiente, QStringLiteral("owes"),
                       [](const ShotContext& shot) { statementWithCharges(shot, true); });
    ShotCatalogue::add(acudiente, QStringLiteral("up-to-date"),
                       [](const ShotContext& shot) { statementWithCharges(shot, false); });
    // Takes the receipt's data from the state itself instead of writing a second fixture, so the
    // receipt follows the charges delivered above.
    ShotCatalogue::add(acudiente, QStringLiteral("receipt"), [](const ShotContext& shot) {
        QObject* state = statementWithCharges(shot, true);
        QVariantMap recibo;
        // Q_RETURN_ARG fills the map during the call, which works because the call is direct
        // within one thread. The declared return type has to be QVariantMap for the call to match.
        QMetaObject::invokeMethod(state, "recibo", Q_RETURN_ARG(QVariantMap, recibo),
                                  Q_ARG(int, 0));
        invokeOnPage(state, "receipt", "show", recibo);
    });

    const QString infra = QStringLiteral("InfrastructureScreen");
    ShotCatalogue::add(infra, QStringLiteral("loading"),
                       [](const ShotContext& shot) { infrastructure(shot); });
    // The data is delivered, but with zero counts and two empty lists, and loading is ended. That
    // separates an empty club from the "loading" shot, where nothing is delivered at all.
    ShotCatalogue::add(infra, QStringLiteral("empty"), [](const ShotContext& shot) {
        QObject* state = infrastructure(shot);
        qobject_cast<InfrastructureScreenState*>(state)->mostrar(
            {{{"canchas", 0}, {"materiales", 0}}, {}, {}});
        QMetaObject::invokeMethod(state, "terminarCarga");
    });
    ShotCatalogue::add(infra, QStringLiteral("inventory"),
                       [](const ShotContext& shot) { infrastructureWithData(shot); });
    // The same "registro" part serves pitches and materials; the word passed to "abrir" chooses
    // which one it registers.
    ShotCatalogue::add(infra, QStringLiteral("register-pitch"), [](const ShotContext& shot) {
        invokeOnPage(infrastructureWithData(shot), "registro", "abrir", QStringLiteral("Cancha"));
    });
    ShotCatalogue::add(infra, QStringLiteral("register-material"), [](const ShotContext& shot) {
        invokeOnPage(infrastructureWithData(shot), "registro", "abrir", QStringLiteral("Material"));
    });
    // Reads the cards back from the state, so the dialog gets a card in the shape the screen
    // itself uses.
    ShotCatalogue::add(infra, QStringLiteral("stock-entry"), [](const ShotContext& shot) {
        QObject* state = infrastructureWithData(shot);
        const QVariantList cards = state->property("materiales").toList();
        // The index and the card must describe the same material, hence 1 in both places. at()
        // needs at least two cards, and the fixture has five.
        invokeOnPage(state, "ingreso", "abrir", 1, cards.at(1));
    });
    return true;
}();

} // namespace
