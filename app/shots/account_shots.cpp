// The registration requests, the account deletion request and the deletion
// requests a manager decides, and the profile: opened on the page stack with
// fixture rows in place of the server's answers.

#include "models/user_model.h"
#include "shots/shot_catalogue.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

namespace {

// Gives back the view itself, for shots that need more than one of its children. With loadOnOpen
// false the rows are left for the shot to hand in.
QObject* openSolicitudesView(const ShotContext& shot) {
    return shot.openScreen(QStringLiteral("SolicitudesView"),
                           {{QStringLiteral("rolSolicitante"), 3},
                            {QStringLiteral("codEqu"), QStringLiteral("3")},
                            {QStringLiteral("loadOnOpen"), false}});
}

// Gives back the state object instead of the view, as most shots of this screen only have to feed
// it rows.
QObject* openSolicitudes(const ShotContext& shot) {
    return childNamed(openSolicitudesView(shot), "solicitudesState");
}

// documento is a QVariant so that it can be absent: an invalid one leaves "docUsu" out of the row
// altogether, which is different from sending it empty.
QVariantMap solicitud(qint64 codUsu, const char* nombre, const QVariant& documento, int rol) {
    QVariantMap row{{QStringLiteral("codUsu"), codUsu},
                    {QStringLiteral("nomUsu"), QString::fromUtf8(nombre)},
                    {QStringLiteral("codRol"), rol},
                    {QStringLiteral("fotUsu"), QString()}};
    if (documento.isValid())
        row.insert(QStringLiteral("docUsu"), documento);
    return row;
}

// The rows are chosen for what is hard to lay out or show: a long name, two different role codes,
// a name with markup that should appear as text, and a row without a document. The
// confirm-rechazar shot repeats the code and name of the first row, so change them together.
QVariantList solicitudes() {
    return {solicitud(31, "María Fernanda Rodríguez Villalobos", 1034567890LL, 2),
            solicitud(32, "Carlos Andrés Mejía", 79845123LL, 4),
            solicitud(33, "<b>Juan</b> Pérez", QVariant(), 2)};
}

// Runs the event loop instead of sleeping, so that timers, animations and repaints go on during
// the wait. Each pass handles events for up to 20 ms, so the wait may end a little after ms.
void waitMs(int ms) {
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// This screen takes its values as properties when it opens, the codes as text, so there are no
// rows to hand in later. The long club name tries the layout.
QObject* openEliminacion(const ShotContext& shot) {
    QObject* view = shot.openScreen(
        QStringLiteral("SolicitarEliminacionView"),
        {{QStringLiteral("codUsu"), QStringLiteral("58")},
         {QStringLiteral("cuenta"), QStringLiteral("valentina@correo.co")},
         {QStringLiteral("documento"), QStringLiteral("1034567890")},
         {QStringLiteral("equipo"), QStringLiteral("Club Deportivo Escuela de Fútbol Peñoles")}});
    return childNamed(view, "eliminacionState");
}

// Split from openEliminaciones because the confirm shots call a method of the view as well as one
// of its state.
QObject* openEliminacionesView(const ShotContext& shot) {
    return shot.openScreen(QStringLiteral("SolicitudesEliminacionView"),
                           {{QStringLiteral("loadOnOpen"), false}});
}

QObject* openEliminaciones(const ShotContext& shot) {
    return childNamed(openEliminacionesView(shot), "eliminacionesState");
}

// The person's code and document are derived from id so that rows differ without being spelled
// out: id 4 gives codUsu 44 and docUsu 1034567004. Names, role and mail are read as UTF-8 for
// their accents; fecha is read as Latin-1, so keep it to plain digits and signs.
QVariantMap eliminacion(qint64 id, const char* nombre, const char* rol, const char* correo,
                        const char* fecha) {
    return {{QStringLiteral("id"), id},
            {QStringLiteral("codUsu"), id + 40},
            {QStringLiteral("nomUsu"), QString::fromUtf8(nombre)},
            {QStringLiteral("nomRol"), QString::fromUtf8(rol)},
            {QStringLiteral("emaUsu"), QString::fromUtf8(correo)},
            {QStringLiteral("docUsu"), 1034567000 + id},
            {QStringLiteral("nomEqu"), QStringLiteral("Escuela de Fútbol Los Andes")},
            {QStringLiteral("fecha"), QString::fromLatin1(fecha)}};
}

// Rows run from the newest date to the oldest, and the last one has markup in both name and mail.
// The confirm shots ask about the first row, so its place in the list matters.
QVariantList eliminaciones() {
    return {eliminacion(4, "María Fernanda Rodríguez Villalobos", "Jugador",
                        "maria.fernanda.rodriguez.villalobos@correo.co", "2026-12-15 09:05:00"),
            eliminacion(7, "Carlos Andrés Mejía", "Acudiente", "carlos.mejia@correo.co",
                        "2026-12-14 18:30:00"),
            eliminacion(9, "<b>Juan</b> Pérez", "Formador", "<i>juan</i>@correo.co",
                        "2026-12-01 07:45:00")};
}

// Only the role changes between users: 2 is named "Jugador" and any other code "Gerente". Position
// and goals are filled in for both, so a manager's profile carries them too. The model is wrapped
// in a QVariant to travel in the property map.
QVariant profileUser(qint64 codRol) {
    return QVariant::fromValue(UserModel::fromJson({
        {QStringLiteral("codUsu"), 12},
        {QStringLiteral("docUsu"), 1020304050},
        {QStringLiteral("nomUsu"), QStringLiteral("María Fernanda Rodríguez Villalobos")},
        {QStringLiteral("emaUsu"), QStringLiteral("maria.fernanda.rodriguez@example.com")},
        {QStringLiteral("codRol"), codRol},
        {QStringLiteral("nomRol"),
         codRol == 2 ? QStringLiteral("Jugador") : QStringLiteral("Gerente")},
        {QStringLiteral("nomPos"), QStringLiteral("Volante")},
        {QStringLiteral("goles"), 7},
        {QStringLiteral("fecNacUsu"), QStringLiteral("1988-04-21")},
        {QStringLiteral("codEqu"), 3},
        {QStringLiteral("nomEqu"), QStringLiteral("Club Deportivo Escuela de Fútbol Peñoles")},
    }));
}

QObject* openProfile(const ShotContext& shot, qint64 codRol) {
    return shot.openScreen(
        QStringLiteral("ProfileScreen"),
        {{QStringLiteral("user"), profileUser(codRol)}, {QStringLiteral("loadOnOpen"), false}});
}

// The lambda runs while the program's static objects are being set up, which puts the shots in the
// catalogue without a call from elsewhere. It only stores functions; no screen is opened until a
// shot is run. The bool exists to give the lambda an initializer to run in.
const bool registered = [] {
    // The loading picture needs no call of its own: the view is opened and simply never given
    // rows.
    ShotCatalogue::add(QStringLiteral("SolicitudesView"), QStringLiteral("loading"),
                       [](const ShotContext& shot) { openSolicitudes(shot); });
    ShotCatalogue::add(QStringLiteral("SolicitudesView"), QStringLiteral("list"),
                       [](const ShotContext& shot) {
                           // The method is found by name at run time, and the type in Q_ARG has to
                           // match its parameter. A wrong name or type still compiles and shows up
                           // as a warning when the shot runs, so renaming the method means
                           // changing the text here.
                           QMetaObject::invokeMethod(openSolicitudes(shot), "mostrarSolicitudes",
                                                     Q_ARG(QVariantList, solicitudes()));
                       });
    ShotCatalogue::add(QStringLiteral("SolicitudesView"), QStringLiteral("empty"),
                       [](const ShotContext& shot) {
                           // An empty list is an answer too, and handing it in is what sets this
                           // shot apart from the loading one.
                           QMetaObject::invokeMethod(openSolicitudes(shot), "mostrarSolicitudes",
                                                     Q_ARG(QVariantList, QVariantList()));
                       });
    ShotCatalogue::add(
        QStringLiteral("SolicitudesView"), QStringLiteral("confirm-rechazar"),
        [](const ShotContext& shot) {
            // The view is kept because two of its children are needed: the state receives the rows
            // first, then the confirmation is asked over the filled list.
            QObject* view = openSolicitudesView(shot);
            QMetaObject::invokeMethod(childNamed(view, "solicitudesState"), "mostrarSolicitudes",
                                      Q_ARG(QVariantList, solicitudes()));
            // The arguments are passed as QVariant because that is the type untyped parameters of
            // a QML function have. 31 and the name belong to the first row of solicitudes().
            QMetaObject::invokeMethod(
                childNamed(view, "confirmarRechazo"), "preguntar", Q_ARG(QVariant, 31),
                Q_ARG(QVariant, QString::fromUtf8("María Fernanda Rodríguez Villalobos")));
            // Lets the event loop run for 300 ms after the question is asked, so that what the
            // call sets off can settle before the shot function returns.
            waitMs(300);
        });
    ShotCatalogue::add(QStringLiteral("SolicitarEliminacionView"), QStringLiteral("confirm"),
                       [](const ShotContext& shot) { openEliminacion(shot); });
    ShotCatalogue::add(QStringLiteral("SolicitarEliminacionView"), QStringLiteral("sent"),
                       [](const ShotContext& shot) {
                           // Opened the same way as the confirm shot, then moved on by telling the
                           // state that the request was sent; no request is made here.
                           QObject* state = openEliminacion(shot);
                           QMetaObject::invokeMethod(state, "mostrarEnviado");
                           waitMs(50);
                       });
    // Shared by the shots below. The lambdas do not use it, so they need not capture it.
    const QString deletions = QStringLiteral("SolicitudesEliminacionView");
    ShotCatalogue::add(deletions, QStringLiteral("loading"),
                       [](const ShotContext& shot) { openEliminaciones(shot); });
    ShotCatalogue::add(deletions, QStringLiteral("list"), [](const ShotContext& shot) {
        QMetaObject::invokeMethod(openEliminaciones(shot), "mostrarSolicitudes",
                                  Q_ARG(QVariantList, eliminaciones()));
    });
    ShotCatalogue::add(deletions, QStringLiteral("empty"), [](const ShotContext& shot) {
        QMetaObject::invokeMethod(openEliminaciones(shot), "mostrarSolicitudes",
                                  Q_ARG(QVariantList, QVariantList()));
    });
    ShotCatalogue::add(deletions, QStringLiteral("error"), [](const ShotContext& shot) {
        QObject* state = openEliminaciones(shot);
        QMetaObject::invokeMethod(state, "mostrarError",
                                  Q_ARG(QString, QStringLiteral("Error de conexión a internet")));
    });
    // Registers "confirm-aprobar" and "confirm-rechazar" from one body, as the two differ in the
    // action alone.
    for (const char* accion : {"aprobar", "rechazar"}) {
        ShotCatalogue::add(
            deletions, QStringLiteral("confirm-") + QLatin1String(accion),
            [accion](const ShotContext& shot) {
                QObject* view = openEliminacionesView(shot);
                // One list serves both calls, so the row asked about, id 4, is also the first one
                // on show behind the question.
                const QVariantList rows = eliminaciones();
                QMetaObject::invokeMethod(childNamed(view, "eliminacionesState"),
                                          "mostrarSolicitudes", Q_ARG(QVariantList, rows));
                // confirmar is called on the view itself, unlike the calls that go to a named
                // child, and it takes the whole row instead of a code and a name.
                QMetaObject::invokeMethod(view, "confirmar", Q_ARG(QVariant, rows.first()),
                                          Q_ARG(QVariant, QString::fromLatin1(accion)));
                waitMs(300);
            });
    }
    // Code 1 gives the "Gerente" user and code 2, in the next shot, the "Jugador" one.
    ShotCatalogue::add(QStringLiteral("ProfileScreen"), QStringLiteral("manager"),
                       [](const ShotContext& shot) { openProfile(shot, 1); });
    ShotCatalogue::add(QStringLiteral("ProfileScreen"), QStringLiteral("player"),
                       [](const ShotContext& shot) { openProfile(shot, 2); });
    ShotCatalogue::add(QStringLiteral("ProfileScreen"), QStringLiteral("settings"),
                       [](const ShotContext& shot) {
                           // openSettings belongs to the screen, so the object from openProfile is
                           // used directly. The wait that follows gives the event loop 400 ms to
                           // carry out what the call starts.
                           QMetaObject::invokeMethod(openProfile(shot, 1), "openSettings");
                           waitMs(400);
                       });
    ShotCatalogue::add(QStringLiteral("ProfileScreen"), QStringLiteral("video-uploading"),
                       [](const ShotContext& shot) {
                           // The uploading look is set on the state alone; no file is passed in.
                           QObject* state = childNamed(openProfile(shot, 1), "profileState");
                           QMetaObject::invokeMethod(state, "mostrarSubiendoVideo");
                       });
    return true;
}();

} // namespace
