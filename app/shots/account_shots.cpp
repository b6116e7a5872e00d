// The registration requests and the account deletion request, opened on the
// page stack with fixture rows in place of the server's answers.

#include "shots/shot_catalogue.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

namespace {

QObject* openSolicitudes(const ShotContext& shot) {
    QObject* view = shot.openScreen(QStringLiteral("SolicitudesView"),
                                    {{QStringLiteral("rolSolicitante"), 3},
                                     {QStringLiteral("codEqu"), QStringLiteral("3")},
                                     {QStringLiteral("loadOnOpen"), false}});
    return childNamed(view, "solicitudesState");
}

QVariantMap solicitud(qint64 codUsu, const char* nombre, const QVariant& documento, int rol) {
    QVariantMap row{{QStringLiteral("codUsu"), codUsu},
                    {QStringLiteral("nomUsu"), QString::fromUtf8(nombre)},
                    {QStringLiteral("codRol"), rol},
                    {QStringLiteral("fotUsu"), QString()}};
    if (documento.isValid())
        row.insert(QStringLiteral("docUsu"), documento);
    return row;
}

QVariantList solicitudes() {
    return {solicitud(31, "Valentina Ríos Cardona", 1034567890LL, 2),
            solicitud(32, "Carlos Andrés Mejía", 79845123LL, 4),
            solicitud(33, "<b>Juan</b> Pérez", QVariant(), 2)};
}

void waitMs(int ms) {
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

QObject* openEliminacion(const ShotContext& shot) {
    QObject* view =
        shot.openScreen(QStringLiteral("SolicitarEliminacionView"),
                        {{QStringLiteral("codUsu"), QStringLiteral("58")},
                         {QStringLiteral("cuenta"), QStringLiteral("valentina@correo.co")},
                         {QStringLiteral("documento"), QStringLiteral("1034567890")},
                         {QStringLiteral("equipo"), QStringLiteral("Club Deportivo Fulvane")}});
    return childNamed(view, "eliminacionState");
}

const bool registered = [] {
    ShotCatalogue::add(QStringLiteral("SolicitudesView"), QStringLiteral("loading"),
                       [](const ShotContext& shot) { openSolicitudes(shot); });
    ShotCatalogue::add(QStringLiteral("SolicitudesView"), QStringLiteral("list"),
                       [](const ShotContext& shot) {
                           QMetaObject::invokeMethod(openSolicitudes(shot), "mostrarSolicitudes",
                                                     Q_ARG(QVariantList, solicitudes()));
                       });
    ShotCatalogue::add(QStringLiteral("SolicitudesView"), QStringLiteral("empty"),
                       [](const ShotContext& shot) {
                           QMetaObject::invokeMethod(openSolicitudes(shot), "mostrarSolicitudes",
                                                     Q_ARG(QVariantList, QVariantList()));
                       });
    ShotCatalogue::add(QStringLiteral("SolicitarEliminacionView"), QStringLiteral("confirm"),
                       [](const ShotContext& shot) { openEliminacion(shot); });
    ShotCatalogue::add(QStringLiteral("SolicitarEliminacionView"), QStringLiteral("sent"),
                       [](const ShotContext& shot) {
                           QObject* state = openEliminacion(shot);
                           QMetaObject::invokeMethod(state, "mostrarEnviado");
                           waitMs(50);
                       });
    return true;
}();

} // namespace
