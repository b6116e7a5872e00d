// The club roster album and the coaching staff, opened on the page stack
// with fixture answers in place of the server's; the photo states load
// their pictures from the shots' fixture picture server.

#include "models/user_model.h"
#include "shots/shot_catalogue.h"
#include "shots/shot_images.h"
#include "utils/json_codec.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <algorithm>
#include <stdexcept>

namespace {

// Plays the server for a state object: the body is encoded to JSON bytes and passed to
// aplicarRespuesta with the HTTP status, so the page's own parsing takes part in the shot. The
// method is looked up by name and must take an int and a QByteArray.
void answer(QObject* state, int status, const QVariant& body) {
    QMetaObject::invokeMethod(state, "aplicarRespuesta", Q_ARG(int, status),
                              Q_ARG(QByteArray, Json::encode(body)));
}

// --- Roster ---------------------------------------------------------------

QVariantMap jugador(const char* nombre, const char* posicion, const char* categoria,
                    const QVariant& dorsal) {
    // Code and document are derived from the name, so a fixture player needs no numbers of its
    // own. The remainder keeps the code between 100 and 899: a hash of 1650 gives 1650 % 800 = 50,
    // hence 150. The document ends at 1000089999 at most, which still fits an int.
    return {{QStringLiteral("codUsu"), int(100 + qHash(QByteArray(nombre)) % 800)},
            {QStringLiteral("nomUsu"), QString::fromUtf8(nombre)},
            {QStringLiteral("nomPos"), QString::fromUtf8(posicion)},
            {QStringLiteral("nomCat"), QString::fromUtf8(categoria)},
            {QStringLiteral("numDorsal"), dorsal},
            {QStringLiteral("docUsu"), int(1000000000 + qHash(QByteArray(nombre)) % 90000)},
            {QStringLiteral("nomEqu"), QStringLiteral("Club Deportivo Los Pumas")},
            {QStringLiteral("fotEqu"), QStringLiteral("default.png")}};
}

// The shots address these rows by position. Row 1 has a guardian and row 3 has none, and the photo
// list further down is matched to the rows one by one, so a player inserted in the middle shifts
// all of that.
QVariantList plantilla() {
    QVariantMap conAcudiente = jugador("Mateo Rodríguez", "Delantero", "Sub 12", 9);
    // Inserting a map merges its keys into the row; a key present in both would take the new
    // value. The docAcu and other guardian keys exist in this row alone.
    conAcudiente.insert(
        QVariantMap{{QStringLiteral("emaUsu"), QStringLiteral("mateo.r@correo.co")},
                    {QStringLiteral("fecNacUsu"), QStringLiteral("2013-05-17")},
                    {QStringLiteral("telUsu"), QStringLiteral("+57 301 555 0192")},
                    {QStringLiteral("nomAcu"), QStringLiteral("Claudia Rodríguez")},
                    {QStringLiteral("docAcu"), 52123987},
                    {QStringLiteral("emaAcu"), QStringLiteral("claudia.rod@correo.co")},
                    {QStringLiteral("telAcu"), QStringLiteral("310 555 7788")}});
    // Also covered are a name with tags, a player whose shirt number is an invalid QVariant, and
    // one with an empty position.
    return {
        jugador("<b>Santiago</b> Gómez", "Portero", "Sub 12", 1),
        conAcudiente,
        jugador("Samuel Herrera", "Portero", "Sub 14", 12),
        jugador("Valentina Ruiz", "Defensa", "Sub 12", 4),
        jugador("Isabella Castro", "Volante", "Sub 14", 8),
        jugador("Nicolás Pardo", "Portero", "Sub 16", 25),
        jugador("Emiliano Vargas", "Defensa", "Sub 14", QVariant()),
        jugador("Martín López", "Volante", "Sub 16", 10),
        jugador("Lucía Marín", "Defensa", "Sub 16", 3),
        jugador("Tomás Ospina", "", "Sub 12", 17),
    };
}

// Opens the album for a manager of team 3 and returns its state object. Nothing has been answered
// yet, so this alone is the "loading" shot.
QObject* openRoster(const ShotContext& shot) {
    const UserModel user = UserModel::fromJson({{QStringLiteral("codUsu"), 41},
                                                {QStringLiteral("codRol"), 1},
                                                {QStringLiteral("codEqu"), 3}});
    QObject* page = shot.openScreen(QStringLiteral("PlantillaActivaScreen"),
                                    {{QStringLiteral("loadOnOpen"), false},
                                     {QStringLiteral("user"), QVariant::fromValue(user)}});
    return childNamed(page, "rosterState");
}

// Delivers the full list as a successful answer. No fotUsu key is sent, so these shots do not
// depend on the picture server.
QObject* rosterWithPlayers(const ShotContext& shot) {
    QObject* roster = openRoster(shot);
    answer(roster, 200,
           QVariantMap{{QStringLiteral("status"), QStringLiteral("success")},
                       {QStringLiteral("data"), plantilla()}});
    return roster;
}

// The same club with photos: most players have one, one photo is broken,
// one is still arriving, one player has none; the club has its logo.
QVariantList plantillaConFotos() {
    QVariantList rows = plantilla();
    // Entry i belongs to row i of plantilla(): the broken photo falls on row 3, the slow one on
    // row 6 and the missing one on row 8. The last entry carries a "fotos/" folder in front of the
    // name, so both forms of path are shown.
    const QList<QString> fotos{
        ShotImages::photo(0),      ShotImages::photo(1),
        ShotImages::photo(2),      ShotImages::brokenPhoto(),
        ShotImages::photo(3),      ShotImages::photo(4),
        ShotImages::slowPhoto(),   ShotImages::photo(5),
        QStringLiteral("Ninguna"), QStringLiteral("fotos/") + ShotImages::photo(1)};
    for (int i = 0; i < rows.size(); ++i) {
        // toMap returns a copy, so the changed row has to be stored back at the end of the loop
        // body.
        QVariantMap row = rows[i].toMap();
        // value(i) gives an empty string past the end of the list, where an index would be out of
        // range; extra players would simply have no photo.
        row.insert(QStringLiteral("fotUsu"), fotos.value(i));
        // Replaces the "default.png" that jugador put in.
        row.insert(QStringLiteral("fotEqu"), QStringLiteral("escudos/") + ShotImages::clubLogo());
        rows[i] = row;
    }
    return rows;
}

// The picture server is started before the answer arrives, because the photo addresses in the
// answer start the loading. The wait comes last, once there are pictures to wait for.
QObject* rosterWithPhotos(const ShotContext& shot) {
    ShotImages::serve();
    QObject* roster = openRoster(shot);
    answer(roster, 200,
           QVariantMap{{QStringLiteral("status"), QStringLiteral("success")},
                       {QStringLiteral("data"), plantillaConFotos()}});
    ShotImages::waitForPictures(shot.window);
    return roster;
}

// Opens the details of the player at row fila, counted from 0. The card is not inside the state
// object but beside it, so the search starts from the parent.
QObject* openFileCard(const ShotContext& shot, int fila) {
    QObject* roster = rosterWithPlayers(shot);
    QMetaObject::invokeMethod(roster, "_showUserDetailsModal", Q_ARG(int, fila));
    return childNamed(roster->parent(), "fileCard");
}

// The guardian's section lies below the fold: the card is scrolled to its end
// once the sheet has slid up and laid out its sections.
void scrollToEnd(QObject* sheet) {
    // The cast gives null when the property is missing or holds another type. Stopping with an
    // error is better than a picture of the wrong part of the card.
    auto* content = qvariant_cast<QQuickItem*>(sheet->property("contentItem"));
    if (!content)
        throw std::runtime_error("the file card has no content");
    // The function returns before the scroll happens, so the event loop must run for at least 200
    // ms before the picture. With content as the context object, the callback is dropped if the
    // card is destroyed first.
    QTimer::singleShot(200, content, [content] {
        // Measured inside the callback, since the height is not final until the sections are laid
        // out. A content of 900 in a view of 600 scrolls to 300.
        const qreal end = content->property("contentHeight").toReal() - content->height();
        // A content of 500 in a view of 600 would give -100; the maximum keeps it at the top.
        content->setProperty("contentY", std::max<qreal>(0, end));
    });
}

// --- Staff ----------------------------------------------------------------

QVariantList cuerpoTecnico() {
    // The document is a QVariant because the rows show it in three forms: a number, a string such
    // as "52002002", and no value. The club logo is the text "null", not a null value.
    auto formador = [](int codUsu, const char* nombre, const QVariant& documento,
                       const char* correo) {
        return QVariantMap{{QStringLiteral("codUsu"), codUsu},
                           {QStringLiteral("nomUsu"), QString::fromUtf8(nombre)},
                           {QStringLiteral("docUsu"), documento},
                           {QStringLiteral("emaUsu"), QString::fromUtf8(correo)},
                           {QStringLiteral("nomEqu"), QStringLiteral("Club Deportivo Los Pumas")},
                           {QStringLiteral("fotEqu"), QStringLiteral("null")}};
    };
    // Row 0 is the coach whose sheet the shots open. The fourth has neither document nor mail.
    return {
        formador(11, "Carlos Rincón", 79123456, "carlos.rincon@pumas.co"),
        formador(12, "Ana María Paz", QStringLiteral("52002002"), "ana.paz@pumas.co"),
        formador(13, "<b>Jorge</b> Valencia", 80111222, "jorge.v@pumas.co"),
        formador(14, "Diana Torres", QVariant(), ""),
        formador(15, "Felipe Mora", 1010202030, "felipe.mora@pumas.co"),
    };
}

// Needs just the team, not a user, unlike the roster page.
QObject* openStaff(const ShotContext& shot) {
    QObject* page =
        shot.openScreen(QStringLiteral("FormadoresScreen"),
                        {{QStringLiteral("loadOnOpen"), false}, {QStringLiteral("codEqu"), 3}});
    return childNamed(page, "staffState");
}

// Follows the same order as rosterWithPhotos: server first, then page and answer, then the wait.
QObject* staffWithPhotos(const ShotContext& shot) {
    ShotImages::serve();
    QObject* staff = openStaff(shot);
    QVariantList rows = cuerpoTecnico();
    // Matched to cuerpoTecnico() by position: the third coach gets the broken photo and the fourth
    // an empty name.
    const QList<QString> fotos{ShotImages::photo(3), ShotImages::photo(1),
                               ShotImages::brokenPhoto(), QString(), ShotImages::photo(5)};
    for (int i = 0; i < rows.size(); ++i) {
        QVariantMap row = rows[i].toMap();
        row.insert(QStringLiteral("fotUsu"), fotos.value(i));
        // The logo is given without a folder here, while the roster rows put "escudos/" before it.
        row.insert(QStringLiteral("fotEqu"), ShotImages::clubLogo());
        rows[i] = row;
    }
    answer(staff, 200,
           QVariantMap{{QStringLiteral("status"), QStringLiteral("success")},
                       {QStringLiteral("data"), rows}});
    ShotImages::waitForPictures(shot.window);
    return staff;
}

// The variant without photos; it neither starts the picture server nor waits for it.
QObject* staffWithCoaches(const ShotContext& shot) {
    QObject* staff = openStaff(shot);
    answer(staff, 200,
           QVariantMap{{QStringLiteral("status"), QStringLiteral("success")},
                       {QStringLiteral("data"), cuerpoTecnico()}});
    return staff;
}

// Two answers are needed. The first fills the album, so that row 0 exists when its sheet is
// opened; the second goes to another object, coachCategories, which takes the categories of that
// coach. It is looked up after the sheet has been opened.
void openCoachSheet(const ShotContext& shot, const QVariant& categorias) {
    QObject* staff = staffWithCoaches(shot);
    QMetaObject::invokeMethod(staff, "_showFormadorDetailsModal", Q_ARG(int, 0));
    answer(childNamed(staff->parent(), "coachCategories"), 200, categorias);
}

// Registers both screens before main starts. The names roster and staff are used during
// registration and not captured, so the closures are free to declare locals with the same names.
const bool registered = [] {
    const QString roster = QStringLiteral("plantilla-activa");
    ShotCatalogue::add(roster, QStringLiteral("loading"),
                       [](const ShotContext& shot) { openRoster(shot); });
    // The status alone marks the failure; the body is an empty object.
    ShotCatalogue::add(roster, QStringLiteral("error"), [](const ShotContext& shot) {
        answer(openRoster(shot), 500, QVariantMap{});
    });
    // Having no players is still a 200: the body says "empty" and has no data key.
    ShotCatalogue::add(roster, QStringLiteral("empty"), [](const ShotContext& shot) {
        answer(openRoster(shot), 200,
               QVariantMap{{QStringLiteral("status"), QStringLiteral("empty")}});
    });
    ShotCatalogue::add(roster, QStringLiteral("album"),
                       [](const ShotContext& shot) { rosterWithPlayers(shot); });
    ShotCatalogue::add(roster, QStringLiteral("album-photos"),
                       [](const ShotContext& shot) { rosterWithPhotos(shot); });
    // Waits a second time because the card shows pictures of its own, after the album's have been
    // waited for in rosterWithPhotos.
    ShotCatalogue::add(roster, QStringLiteral("file-card-photo"), [](const ShotContext& shot) {
        QObject* roster = rosterWithPhotos(shot);
        QMetaObject::invokeMethod(roster, "_showUserDetailsModal", Q_ARG(int, 1));
        ShotImages::waitForPictures(shot.window);
    });
    // Three of the ten players are defenders: rows 3, 6 and 8.
    ShotCatalogue::add(roster, QStringLiteral("filter-defensa"), [](const ShotContext& shot) {
        rosterWithPlayers(shot)->setProperty("filtro", QStringLiteral("Defensa"));
    });
    // No name in the fixture contains this text, so the list ends up empty through the search and
    // not through the answer.
    ShotCatalogue::add(roster, QStringLiteral("search-no-match"), [](const ShotContext& shot) {
        rosterWithPlayers(shot)->setProperty("busqueda", QStringLiteral("zidane"));
    });
    // Row 1 is the player with guardian data, hence the scroll to the card's end; row 3 in the
    // next shot has none.
    ShotCatalogue::add(roster, QStringLiteral("file-card-guardian"),
                       [](const ShotContext& shot) { scrollToEnd(openFileCard(shot, 1)); });
    ShotCatalogue::add(roster, QStringLiteral("file-card-no-guardian"),
                       [](const ShotContext& shot) { openFileCard(shot, 3); });
    ShotCatalogue::add(roster, QStringLiteral("category-dialog"), [](const ShotContext& shot) {
        QObject* state = rosterWithPlayers(shot);
        // The row is taken from a fresh plantilla(), which gives the same values as the one on the
        // page. Row 3 is a player of "Sub 12".
        QMetaObject::invokeMethod(state, "_mostrarDialogoAsignarCategoria",
                                  Q_ARG(QVariantMap, plantilla().at(3).toMap()));
        // The search goes in two steps: the dialog beside the state first, then the dialog's own
        // state inside it.
        QObject* dialog =
            childNamed(childNamed(state->parent(), "assignDialog"), "asignarCategoriaState");
        // The parentheses around the braced list are needed: Q_ARG is a macro, and braces do not
        // stop the preprocessor from splitting its arguments at commas.
        QMetaObject::invokeMethod(
            dialog, "mostrarCategorias",
            Q_ARG(QVariantList,
                  QVariantList(
                      {QVariantMap{{QStringLiteral("codCat"), 1},
                                   {QStringLiteral("nomCat"), QStringLiteral("Sub 12")}},
                       QVariantMap{{QStringLiteral("codCat"), 2},
                                   {QStringLiteral("nomCat"), QStringLiteral("Sub 14")}},
                       QVariantMap{{QStringLiteral("codCat"), 3},
                                   {QStringLiteral("nomCat"), QStringLiteral("Juvenil")}}})));
        // Set after the categories, so the choice has an entry to point to. It is the string "2"
        // although codCat is a number, and it stands for "Sub 14".
        dialog->setProperty("seleccion", QStringLiteral("2"));
    });

    const QString staff = QStringLiteral("formadores");
    ShotCatalogue::add(staff, QStringLiteral("loading"),
                       [](const ShotContext& shot) { openStaff(shot); });
    ShotCatalogue::add(staff, QStringLiteral("error"), [](const ShotContext& shot) {
        answer(openStaff(shot), 503, QVariantMap{});
    });
    ShotCatalogue::add(staff, QStringLiteral("album"),
                       [](const ShotContext& shot) { staffWithCoaches(shot); });
    ShotCatalogue::add(staff, QStringLiteral("album-photos"),
                       [](const ShotContext& shot) { staffWithPhotos(shot); });
    // "ana" begins "Ana María Paz" and also occurs within "Diana Torres".
    ShotCatalogue::add(staff, QStringLiteral("search"), [](const ShotContext& shot) {
        staffWithCoaches(shot)->setProperty("busqueda", QStringLiteral("ana"));
    });
    // The categories are plain strings here, not maps with a code and a name as in the roster's
    // dialog.
    ShotCatalogue::add(staff, QStringLiteral("sheet-categories"), [](const ShotContext& shot) {
        openCoachSheet(shot,
                       QVariantMap{{QStringLiteral("status"), QStringLiteral("success")},
                                   {QStringLiteral("data"),
                                    QVariantList{QStringLiteral("Sub 12"), QStringLiteral("Sub 14"),
                                                 QStringLiteral("Juvenil A")}}});
    });
    // The coach is the same one, but the second answer reports "empty" without data.
    ShotCatalogue::add(staff, QStringLiteral("sheet-no-categories"), [](const ShotContext& shot) {
        openCoachSheet(shot, QVariantMap{{QStringLiteral("status"), QStringLiteral("empty")}});
    });
    return true;
}();

} // namespace
