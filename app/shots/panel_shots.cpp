// The player's panel pages (attendance, progress, medical file, honours)
// with a realistic season (40 trainings, 20 matches) and with an empty one.

#include "models/user_model.h"
#include "shots/panel_season.h"
#include "shots/shot_catalogue.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

namespace {

// Spins the event loop for ms milliseconds instead of sleeping, so that bindings, timers and
// animations keep advancing. A processEvents call may return at once when nothing is queued, hence
// the loop around it.
void settle(int ms = 300) {
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// The children a guardian can switch between. Code 1001 is also the code openPanel gives its user.
// The second name holds tags, so bold text in a picture would mean that names are read as markup.
const QByteArray kHijos = R"({"status":"success","data":[
    {"codUsu":1001,"nomUsu":"Mateo Rodríguez","docUsu":1001,"nomEqu":"Los Pumas","nomCat":"Sub 12"},
    {"codUsu":1003,"nomUsu":"<b>Lucía</b> Rodríguez","docUsu":1003,"nomEqu":"Los Pumas","nomCat":"Sub 9"}]})";

// Opens a page with its own loading off and plays the server by calling the panel's methods by
// name. The results of those calls are not checked, so after a method is renamed the shot still
// gets taken, with just a Qt warning and no data in it.
QObject* openPanel(const ShotContext& shot, const char* view, const char* state, bool guardian,
                   const QByteArray& answer) {
    const UserModel user = UserModel::fromJson({{QStringLiteral("codUsu"), 1001},
                                                {QStringLiteral("codRol"), guardian ? 4 : 2},
                                                {QStringLiteral("codEqu"), 3},
                                                {QStringLiteral("docUsu"), guardian ? 52123987 : 1001},
                                                {QStringLiteral("nomUsu"), guardian ? "Carolina Rodríguez" : "Mateo Rodríguez"}});
    QObject* page = shot.openScreen(
        QString::fromLatin1(view),
        {{QStringLiteral("loadOnOpen"), false}, {QStringLiteral("user"), QVariant::fromValue(user)}});
    QObject* panel = childNamed(page, state);
    // A player's own page gets no list of children.
    if (guardian)
        QMetaObject::invokeMethod(panel, "aplicarHijos", Q_ARG(QByteArray, kHijos));
    // The "loading" shots pass {}, which delivers nothing and leaves the panel waiting.
    if (!answer.isEmpty())
        QMetaObject::invokeMethod(panel, "aplicarRespuesta", Q_ARG(QByteArray, answer));
    settle();
    return panel;
}

// A medical file with all its texts filled and two readings, the later one first; the guardian and
// player shots share it.
const QByteArray kFichaLlena = R"({"ok":true,"actualizada":"2026-03-02 19:40:00",
    "ficha":{"alergias":"Penicilina y maní","condiciones":"Asma leve inducida por ejercicio",
             "medicamentos":"Inhalador de salbutamol antes de entrenar","tipo_sangre":"O+",
             "eps":"Salud Total","contacto_nombre":"Carolina Rodríguez",
             "contacto_telefono":"+57 300 123 4567","contacto_parentesco":"Madre",
             "notas":"Lleva el inhalador en la maleta."},
    "lecturas":[{"nomUsu":"Andrés Formador","fecha":"2026-03-07 08:55:00"},
                {"nomUsu":"Gerente Club","fecha":"2026-03-03 17:10:00"}]})";

// The lambda runs during static initialisation, before main, and its result just gives the
// constant a value. It should touch nothing that another file's statics must set up first.
const bool registered = [] {
    struct Page {
        const char* view;
        const char* state;
        QByteArray (*season)(int);
        QByteArray empty;
    };
    const Page pages[] = {
        {"AsistenciaJugadorScreen", "asistenciaJugadorState", PanelSeason::asistencia,
         R"({"ok":true,"anio":2026,"resumen":{"presente":0,"ausente":0,"excusado":0,"total":0,"porcentaje":0},"meses":[]})"},
        {"ProgresoJugadorScreen", "progresoJugadorState", PanelSeason::progreso,
         R"({"ok":true,"convocatorias":0,"titular":0,"minutos":0,"goles":0,"penales":0,"amarillas":0,"rojas":0,"lesiones":0,"partidos":[]})"},
        {"PalmaresJugadorScreen", "palmaresJugadorState", PanelSeason::palmares,
         R"({"ok":true,"goles":0,"competiciones":[]})"},
    };
    // Three pages with four states each give twelve shots.
    for (const Page& page : pages) {
        const QString screen = QString::fromLatin1(page.view);
        // The row is captured by value because pages is gone once the initialiser returns; a
        // reference would dangle when the shot is taken.
        ShotCatalogue::add(screen, QStringLiteral("loading"), [page](const ShotContext& shot) {
            openPanel(shot, page.view, page.state, true, {});
        });
        // The season is built when the shot runs, not at registration.
        ShotCatalogue::add(screen, QStringLiteral("season"), [page](const ShotContext& shot) {
            openPanel(shot, page.view, page.state, true, page.season(20));
        });
        ShotCatalogue::add(screen, QStringLiteral("season-player"),
                           [page](const ShotContext& shot) {
                               openPanel(shot, page.view, page.state, false, page.season(20));
                           });
        // page.empty is a full JSON answer with zero totals, so it passes the isEmpty test in
        // openPanel and is delivered, unlike the {} of "loading".
        ShotCatalogue::add(screen, QStringLiteral("empty"), [page](const ShotContext& shot) {
            openPanel(shot, page.view, page.state, true, page.empty);
        });
    }
    const QString ficha = QStringLiteral("FichaMedicaScreen");
    ShotCatalogue::add(ficha, QStringLiteral("guardian"), [](const ShotContext& shot) {
        openPanel(shot, "FichaMedicaScreen", "fichaMedicaState", true, kFichaLlena);
    });
    ShotCatalogue::add(ficha, QStringLiteral("player"), [](const ShotContext& shot) {
        openPanel(shot, "FichaMedicaScreen", "fichaMedicaState", false, kFichaLlena);
    });
    // Here the file was never filled in: a null date, no fields and no readings.
    ShotCatalogue::add(ficha, QStringLiteral("empty"), [](const ShotContext& shot) {
        openPanel(shot, "FichaMedicaScreen", "fichaMedicaState", true,
                  R"({"ok":true,"actualizada":null,"ficha":{},"lecturas":[]})");
    });
    return true;
}();

} // namespace
