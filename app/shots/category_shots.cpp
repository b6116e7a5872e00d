// The categories grid and the new-category form, opened on the page stack
// with fixture rows in place of the server's answers (no network: every
// competition logo shows its trophy, every coach photo its person icon).

#include "models/user_model.h"
#include "shots/shot_catalogue.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

namespace {

// Puts the category pages into each pictured state by writing to their state objects, without any
// request being answered. Pages are opened with loadOnOpen false, so they do not load on their own
// and cannot overwrite the fixture. The grid shots pass rows through showLoaded, which ends in the
// page's own loadFinished, while the form shots set fields and invoke the form's methods as a
// user's actions would. Rows are built as maps with the server's key names, and the initialiser at
// the end adds every shot to the catalogue before main runs.
UserModel manager() {
    return UserModel::fromJson({{QStringLiteral("codUsu"), 41},
                                {QStringLiteral("nomUsu"), QStringLiteral("Laura Gómez")},
                                {QStringLiteral("codRol"), 1},
                                {QStringLiteral("codEqu"), 3}});
}

// Both screens take the same two arguments, so a single helper serves the grid and the form.
QObject* openScreen(const ShotContext& shot, const QString& view) {
    return shot.openScreen(view, {{QStringLiteral("user"), QVariant::fromValue(manager())},
                                  {QStringLiteral("loadOnOpen"), false}});
}

// The result area fades in over 220 ms after a load.
void showLoaded(QObject* categories, const QVariantList& rows) {
    // The rows go in before loadFinished, so that the result area appears with its content already
    // in place. An empty list is valid and gives the page's empty state.
    categories->setProperty("categorias", rows);
    QMetaObject::invokeMethod(categories, "loadFinished");
}

// The year is a QVariant so that a row can hold a number, a text or nothing. For competitions and
// logos a null pointer leaves the key out of the row, while "" stores an empty text, which are two
// different inputs for the page.
QVariantMap categoria(qint64 codCat, const char* nombre, const QVariant& anio, const char* color,
                      const char* competiciones, const char* logos) {
    QVariantMap row{{QStringLiteral("codCat"), codCat},
                    {QStringLiteral("nomCat"), QString::fromUtf8(nombre)},
                    {QStringLiteral("anoCat"), anio},
                    {QStringLiteral("colorCat"), QString::fromUtf8(color)}};
    if (competiciones)
        row.insert(QStringLiteral("nombresCom"), QString::fromUtf8(competiciones));
    if (logos)
        row.insert(QStringLiteral("fotosCom"), QString::fromUtf8(logos));
    return row;
}

QVariantList categorias() {
    // Names and logos are lists joined with "||" and need not be equally long: "Sub 13" has three
    // competitions and one logo. "Juvenil" has no year and neither key, "Infantil Mixto" has both
    // keys empty, and "Sub 17 Élite" has a competition without the logo key. "Sub 13" also gives
    // its year as text, and "Sub <b>11</b>" has markup in its name.
    return {
        categoria(1, "Sub 9", 2016, "10B981", "Liga Infantil Norte||Copa Semillas",
                  "liga_norte.png||semillas.png"),
        categoria(2, "Sub <b>11</b>", 2014, "2563EB", "Liga Infantil Norte", "liga_norte.png"),
        categoria(3, "Sub 13", "2012", "E11D48",
                  "Torneo Ponyfútbol||Copa Ciudad||Liga Departamental", "pony.png"),
        categoria(4, "Juvenil", QVariant(), "F59E0B", nullptr, nullptr),
        categoria(5, "Infantil Mixto", 2017, "8B5CF6", "", ""),
        categoria(6, "Sub 17 Élite", 2008, "06B6D4", "Liga Departamental", nullptr),
    };
}

QVariantMap formador(qint64 codUsu, const char* nombre, const char* email) {
    // The photo name is made from the id, so coach 7 gets "formador_7".
    return {{QStringLiteral("codUsu"), codUsu},
            {QStringLiteral("nomUsu"), QString::fromUtf8(nombre)},
            {QStringLiteral("emaUsu"), QString::fromUtf8(email)},
            {QStringLiteral("fotUsu"), QStringLiteral("formador_") + QString::number(codUsu)},
            {QStringLiteral("codEqu"), 3}};
}

QVariantList formadores() {
    // The ids are not in ascending order, so a coach's position cannot be taken for the id. Héctor
    // Ruiz, id 12, has an empty email, which shows the row without that line of data.
    return {formador(7, "Andrés Felipe Mora", "andres.mora@club.co"),
            formador(3, "Juliana Cárdenas", "juliana.c@club.co"), formador(12, "Héctor Ruiz", ""),
            formador(15, "Paola Andrea Quintero", "paola.q@club.co")};
}

QObject* openForm(const ShotContext& shot) {
    // Returns the form's state object and not the page, since the form shots only set its
    // properties and invoke its methods.
    return childNamed(openScreen(shot, QStringLiteral("RegisterCategoryScreen")), "registerState");
}

// Processes events while it waits, so bindings and animations go on; a plain sleep would freeze
// them.
void waitMs(int ms) {
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Runs during static initialisation, so nothing here opens a page: it only hands over named
// callbacks. Those capture nothing and can therefore run after the lambda's locals are gone.
const bool registered = [] {
    const QString grid = QStringLiteral("categories-screen");
    const QString form = QStringLiteral("register-category");
    ShotCatalogue::add(grid, QStringLiteral("loading"), [](const ShotContext& shot) {
        QObject* page = openScreen(shot, QStringLiteral("CategoriesScreen"));
        // The flag is set by hand and stays set, because no load is running that could clear it.
        childNamed(page, "categoriesState")->setProperty("loading", true);
    });
    ShotCatalogue::add(grid, QStringLiteral("empty"), [](const ShotContext& shot) {
        // The empty list still goes through showLoaded, so the page counts as loaded with no rows
        // and not as yet to load.
        showLoaded(
            childNamed(openScreen(shot, QStringLiteral("CategoriesScreen")), "categoriesState"),
            {});
    });
    ShotCatalogue::add(grid, QStringLiteral("filled"), [](const ShotContext& shot) {
        showLoaded(
            childNamed(openScreen(shot, QStringLiteral("CategoriesScreen")), "categoriesState"),
            categorias());
    });
    ShotCatalogue::add(grid, QStringLiteral("search-competition"), [](const ShotContext& shot) {
        QObject* categories =
            childNamed(openScreen(shot, QStringLiteral("CategoriesScreen")), "categoriesState");
        showLoaded(categories, categorias());
        // Apart from the case of one letter, the text is part of "Liga Infantil Norte", the
        // competition of rows 1 and 2. No category name contains it, so those rows can only be
        // found through their competitions.
        categories->setProperty("searchText", QStringLiteral("Liga infantil"));
    });
    ShotCatalogue::add(grid, QStringLiteral("search-no-results"), [](const ShotContext& shot) {
        QObject* categories =
            childNamed(openScreen(shot, QStringLiteral("CategoriesScreen")), "categoriesState");
        showLoaded(categories, categorias());
        // Four names begin with "Sub ", but none contains the whole text, so nothing is left to
        // list.
        categories->setProperty("searchText", QStringLiteral("Sub 21"));
    });
    ShotCatalogue::add(form, QStringLiteral("loading-coaches"), [](const ShotContext& shot) {
        openForm(shot)->setProperty("cargandoFormadores", true);
    });
    // Nothing is set after opening: with loading turned off, the form shows the coach list it
    // starts with.
    ShotCatalogue::add(form, QStringLiteral("no-coaches"),
                       [](const ShotContext& shot) { openForm(shot); });
    ShotCatalogue::add(form, QStringLiteral("two-selected"), [](const ShotContext& shot) {
        QObject* registerState = openForm(shot);
        // The coaches are set before any is toggled, so the ids chosen below refer to rows that
        // are present.
        registerState->setProperty("formadoresRows", formadores());
        registerState->setProperty("nombre", QStringLiteral("Sub 15"));
        registerState->setProperty("anio", QStringLiteral("2011"));
        registerState->setProperty("colorCat", QStringLiteral("2563EB"));
        // Coach 12 is chosen before coach 7, though 7 comes first in the list. The names start
        // with an underscore but are ordinary methods to invokeMethod.
        QMetaObject::invokeMethod(registerState, "_toggleFormador", Q_ARG(qint64, 12));
        QMetaObject::invokeMethod(registerState, "_toggleFormador", Q_ARG(qint64, 7));
    });
    ShotCatalogue::add(form, QStringLiteral("validation-errors"), [](const ShotContext& shot) {
        QObject* registerState = openForm(shot);
        registerState->setProperty("formadoresRows", formadores());
        // A year with a decimal part is text that reads as a number but not as a whole one. The
        // name is left unset and no coach is toggled, so guardar meets several unfilled fields at
        // once.
        registerState->setProperty("anio", QStringLiteral("2010.5"));
        QMetaObject::invokeMethod(registerState, "guardar");
    });
    ShotCatalogue::add(form, QStringLiteral("saving"), [](const ShotContext& shot) {
        QObject* registerState = openForm(shot);
        registerState->setProperty("formadoresRows", formadores());
        registerState->setProperty("nombre", QStringLiteral("Sub 15"));
        registerState->setProperty("anio", QStringLiteral("2011"));
        QMetaObject::invokeMethod(registerState, "_toggleFormador", Q_ARG(qint64, 3));
        // The flag is set directly and guardar is not invoked, so the form shows its saving state
        // without sending a request that could end it.
        registerState->setProperty("guardando", true);
        // Lets the saving indicator appear and move a little before the picture.
        waitMs(100);
    });
    return true;
}();

} // namespace
