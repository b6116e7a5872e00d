// The players of a category and the add-player screen, opened on the page
// stack with fixture rows in place of the server's answers (no network:
// every photo shows its initials).

#include "models/user_model.h"
#include "screens/players/agregar_jugador_screen.h"
#include "screens/players/players_by_category_screen.h"
#include "shots/shot_catalogue.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

namespace {

// Lets animations (the grid's fade, a sheet sliding up) end before the picture.
void wait(int ms) {
    // Events are handled in slices of at most about 20 ms, so the wait can overrun ms slightly but
    // does not block the interface.
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Builds one row with the keys of a server answer. The texts go through fromUtf8 because the
// literals hold accents, which fromLatin1 would garble. The photo is the word "Ninguna", not an
// empty string.
QVariantMap jugador(qint64 codUsu, const char* nombre, const char* documento,
                    const char* posicion) {
    return {{QStringLiteral("codUsu"), codUsu},
            {QStringLiteral("nomUsu"), QString::fromUtf8(nombre)},
            {QStringLiteral("docUsu"), QString::fromUtf8(documento)},
            {QStringLiteral("nomPos"), QString::fromUtf8(posicion)},
            {QStringLiteral("fotUsu"), QStringLiteral("Ninguna")}};
}

// The shots below pick players from this list in two ways: by row, counted from 0, and by codUsu.
// Row 1 is code 15, for example. Inserting or reordering rows therefore changes who is selected,
// while changing a code breaks the dialogs that name 15. The list also covers awkward cases: a
// name with tags, a very long one, and a player with neither document nor position.
QVariantList jugadores() {
    return {
        jugador(12, "Ana María Ruiz", "1001234567", "Defensa"),
        jugador(15, "<b>Luis</b> Peña", "1002345678", "Volante"),
        jugador(20, "Zoe Díaz Montoya", "", ""),
        jugador(21, "Juan Sebastián Castañeda Villamizar", "1004567890", "Delantero"),
        jugador(22, "Mateo", "1005678901", "Portero"),
        jugador(23, "Valentina Ospina", "1006789012", "Defensa"),
    };
}

// Opens the page as a trainer would see it, without rows. viewerCode repeats the user's codUsu,
// 41, so keep the two equal. Category 9 is the "Sub 12 (2013)" that the category dialog offers
// further down. Callers get the state object, not the page, and drive it directly.
PlayersByCategoryScreenState* openPlayers(const ShotContext& shot) {
    const UserModel user = UserModel::fromJson({{QStringLiteral("codUsu"), 41},
                                                {QStringLiteral("codRol"), 3},
                                                {QStringLiteral("codEqu"), 3}});
    QObject* page = shot.openScreen(QStringLiteral("PlayersByCategoryScreen"),
                                    {{QStringLiteral("loadOnOpen"), false},
                                     {QStringLiteral("viewerCode"), 41},
                                     {QStringLiteral("codCat"), 9},
                                     {QStringLiteral("title"), QStringLiteral("Sub 12 (2013)")},
                                     {QStringLiteral("flag"), false},
                                     {QStringLiteral("user"), QVariant::fromValue(user)}});
    return childNamed<PlayersByCategoryScreenState>(page, "playersState");
}

// The rows take the same two steps for each shot that needs players: playerCards turns them into
// cards, then showJugadores puts these on the page.
PlayersByCategoryScreenState* openFilledPlayers(const ShotContext& shot) {
    PlayersByCategoryScreenState* state = openPlayers(shot);
    state->showJugadores(PlayersByCategoryScreenState::playerCards(jugadores()));
    return state;
}

// A null posicion becomes a QVariant holding nullptr, the counterpart of a JSON null, whereas ""
// stays an empty string. Without the test, fromUtf8(nullptr) would give a string variant and the
// null case would not be shown.
QVariantMap plantillaRow(qint64 codUsu, qint64 codCat, const char* nombre, const char* documento,
                         const char* posicion) {
    return {{QStringLiteral("codUsu"), codUsu},
            {QStringLiteral("codCat"), codCat},
            {QStringLiteral("nomUsu"), QString::fromUtf8(nombre)},
            {QStringLiteral("docUsu"), QString::fromUtf8(documento)},
            {QStringLiteral("nomPos"),
             posicion ? QVariant(QString::fromUtf8(posicion)) : QVariant::fromValue(nullptr)}};
}

// Opens the add-player screen on a tab: 0 for the roster, which is the default, and 1 for the
// form. With loadOnOpen false the roster stays in its loading state until a shot calls
// setRosterLoading(false).
AgregarJugadorScreenState* openAgregar(const ShotContext& shot, int tab = 0) {
    QObject* page = shot.openScreen(QStringLiteral("AgregarJugadorScreen"),
                                    {{QStringLiteral("loadOnOpen"), false},
                                     {QStringLiteral("codCat"), 9},
                                     {QStringLiteral("nomCat"), QStringLiteral("Sub 12")},
                                     {QStringLiteral("codEqu"), 3}});
    // The tab belongs to the page, while the data belongs to the state object returned below.
    page->setProperty("currentTab", tab);
    return childNamed<AgregarJugadorScreenState>(page, "addPlayerState");
}

// Fills the form through its properties, as typing would. setProperty takes names at run time: a
// misspelt one creates a dynamic property and returns false, so the field would just stay blank in
// the picture. The birth date is 5 March 2014.
void fillNewPlayer(AgregarJugadorScreenState* state) {
    state->setProperty("nombre", QStringLiteral("Sofía Gil Restrepo"));
    state->setProperty("documento", QStringLiteral("1098765432"));
    state->setProperty("telefono", QStringLiteral("+57 300 123 4567"));
    state->setProperty("posicion", QStringLiteral("Volante"));
    state->setFechaNacimiento(QDate(2014, 3, 5));
}

// Adds the shots of both screens before main starts. The closures capture nothing, so they can
// outlive this lambda without holding on to its locals.
const bool registered = [] {
    const QString players = QStringLiteral("players-by-category");
    ShotCatalogue::add(players, QStringLiteral("loading"),
                       [](const ShotContext& shot) { openPlayers(shot); });
    // An empty list is an answer too: it is what tells this state from "loading", where
    // showJugadores is not called.
    ShotCatalogue::add(players, QStringLiteral("empty"), [](const ShotContext& shot) {
        openPlayers(shot)->showJugadores({});
        wait(300);
    });
    ShotCatalogue::add(players, QStringLiteral("filled"), [](const ShotContext& shot) {
        openFilledPlayers(shot);
        wait(300);
    });
    // Selection mode is switched on before rows are toggled. Rows 0 and 3 of the fixture are codes
    // 12 and 21.
    ShotCatalogue::add(players, QStringLiteral("selection"), [](const ShotContext& shot) {
        PlayersByCategoryScreenState* state = openFilledPlayers(shot);
        state->_activarSeleccion();
        state->_toggleSeleccion(0);
        state->_toggleSeleccion(3);
        wait(300);
    });
    // The sheet has to slide up, so this wait is longer than the 300 ms of the others.
    ShotCatalogue::add(players, QStringLiteral("sheet"), [](const ShotContext& shot) {
        openFilledPlayers(shot)->_openPlayerModal(0);
        wait(400);
    });
    // The category list is handed over with the signal, so no request is needed to fill the
    // dialog. It includes 9, the category the page is showing.
    ShotCatalogue::add(players, QStringLiteral("category-dialog"), [](const ShotContext& shot) {
        PlayersByCategoryScreenState* state = openFilledPlayers(shot);
        const QVariantList categorias{
            QVariantMap{{QStringLiteral("codCat"), 4},
                        {QStringLiteral("label"), QStringLiteral("Sub 9 (2016)")}},
            QVariantMap{{QStringLiteral("codCat"), 9},
                        {QStringLiteral("label"), QStringLiteral("Sub 12 (2013)")}},
            QVariantMap{{QStringLiteral("codCat"), 11},
                        {QStringLiteral("label"), QStringLiteral("Sub 15 (2010)")}},
            QVariantMap{{QStringLiteral("codCat"), 12},
                        {QStringLiteral("label"), QStringLiteral("Juvenil")}},
        };
        // Signals are public in Qt, so the shot can raise it from outside; the listeners react as
        // if the state had asked. 15 is a player code, not a row.
        emit state->categoryDialogRequested(15, categorias);
        wait(300);
    });
    // Takes the player's code, 15, where _openPlayerModal and _toggleSeleccion take a row.
    ShotCatalogue::add(players, QStringLiteral("removal-dialog"), [](const ShotContext& shot) {
        openFilledPlayers(shot)->_eliminarJugadorDeCategoriaActual(15);
        wait(300);
    });
    // The order matters to the result: mode on, players picked, then the call-up, so that there is
    // a selection to confirm. Rows 1 and 4 are codes 15 and 22.
    ShotCatalogue::add(players, QStringLiteral("call-up-confirmation"),
                       [](const ShotContext& shot) {
                           PlayersByCategoryScreenState* state = openFilledPlayers(shot);
                           state->_activarSeleccion();
                           state->_toggleSeleccion(1);
                           state->_toggleSeleccion(4);
                           state->_convocarSeleccionados();
                           wait(300);
                       });

    const QString agregar = QStringLiteral("agregar-jugador");
    ShotCatalogue::add(agregar, QStringLiteral("roster-loading"),
                       [](const ShotContext& shot) { openAgregar(shot); });
    // The rows come from several categories. Code 20 is already in 9, the category the screen was
    // opened for, code 21 has a null position and code 22 an empty document.
    ShotCatalogue::add(agregar, QStringLiteral("roster-filled"), [](const ShotContext& shot) {
        AgregarJugadorScreenState* state = openAgregar(shot);
        const QVariantList rows{
            plantillaRow(12, 4, "Ana María Ruiz", "1001234567", "Defensa"),
            plantillaRow(15, 5, "Luis Peña", "1002345678", "Volante"),
            plantillaRow(20, 9, "Zoe Díaz", "1003456789", "Portero"),
            plantillaRow(21, 4, "Juan Sebastián Castañeda Villamizar", "1004567890", nullptr),
            plantillaRow(22, 6, "Mateo Rincón", "", "Delantero"),
        };
        // The rows go in before the loading flag is cleared, so the list is complete when the
        // waiting state ends.
        state->showRoster(rows);
        state->setRosterLoading(false);
    });
    // Clearing the flag without giving rows is what makes the roster empty rather than loading.
    ShotCatalogue::add(agregar, QStringLiteral("roster-empty"),
                       [](const ShotContext& shot) { openAgregar(shot)->setRosterLoading(false); });
    ShotCatalogue::add(agregar, QStringLiteral("form-empty"),
                       [](const ShotContext& shot) { openAgregar(shot, 1); });
    // Saves an untouched form, which is how the messages for required fields are brought up. The
    // call goes by name, so the compiler does not check that "guardar" exists.
    ShotCatalogue::add(agregar, QStringLiteral("form-required"), [](const ShotContext& shot) {
        QMetaObject::invokeMethod(openAgregar(shot, 1), "guardar");
    });
    // Sets the saving flag by hand on a filled form. guardar is not called, so the busy state
    // stays for as long as the picture needs.
    ShotCatalogue::add(agregar, QStringLiteral("saving"), [](const ShotContext& shot) {
        AgregarJugadorScreenState* state = openAgregar(shot, 1);
        fillNewPlayer(state);
        state->setSaving(true);
    });
    return true;
}();

} // namespace
