// "Registro de Personal" in the states a registrar meets, with fixture lists
// in place of the server's answers.

#include "models/user_model.h"
#include "shots/shot_catalogue.h"

#include <QCoreApplication>
#include <QDate>
#include <QDeadlineTimer>

namespace {

// Makes one code and name pair for the lists below. The keys are plain ASCII, so fromLatin1 is
// enough for them; the names have accents and need fromUtf8.
QVariantMap entry(const char* codeKey, const QVariant& code, const char* nameKey,
                  const char* name) {
    return {{QString::fromLatin1(codeKey), code},
            {QString::fromLatin1(nameKey), QString::fromUtf8(name)}};
}

// One map holds the five lists the form works with. Other parts of this file rely on its values:
// role 2 is the player that choosePlayer selects, team 3 is the registrar's own, and "Pérez" is
// what the guardian search looks for. The second guardian has no emaUsu key at all, which shows a
// missing mail.
QVariantMap fixture() {
    return {
        {QStringLiteral("roles"),
         QVariantList{entry("codRol", 1, "nomRol", "Gerente Deportivo"),
                      entry("codRol", 2, "nomRol", "Jugador"),
                      entry("codRol", 3, "nomRol", "Formador"),
                      entry("codRol", 4, "nomRol", "Acudiente"),
                      entry("codRol", 7, "nomRol", "Super Administrador Global")}},
        {QStringLiteral("equipos"),
         QVariantList{entry("codEqu", 3, "nomEqu", "Club Deportivo Escuela de Fútbol Peñoles"),
                      entry("codEqu", 5, "nomEqu", "Río Claro")}},
        {QStringLiteral("posiciones"), QVariantList{entry("codPos", 1, "nomPos", "Portero"),
                                                    entry("codPos", 3, "nomPos", "Delantero")}},
        {QStringLiteral("categorias"),
         QVariantList{QVariantMap{{"codCat", 8}, {"nomCat", "Sub 12"}, {"anoCat", "2014"}}}},
        {QStringLiteral("acudientes"),
         QVariantList{QVariantMap{{"codUsu", 40},
                                  {"nomUsu", QStringLiteral("Luis Alberto Pérez Santamaría")},
                                  {"docUsu", 79845123},
                                  {"emaUsu", "luis@correo.co"}},
                      QVariantMap{{"codUsu", 41},
                                  {"nomUsu", QStringLiteral("<b>Marta</b> Gil")},
                                  {"docUsu", 52111222}}}},
    };
}

// The role decides who is registering. By the fixture's list, 1 is the sports manager, 3 a trainer
// and 7 the global administrator; the team is 3 for each of them.
UserModel registrar(qint64 codRol) {
    return UserModel::fromJson({{"codUsu", 12}, {"codRol", codRol}, {"codEqu", 3}});
}

// Keeps handling events until the time is up, so that animations can finish before the picture.
void waitMs(int ms) {
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Opens the form for a role and hands it the lists at once. The form is therefore past loading
// when a shot gets it, and what a shot sets afterwards comes on top of the lists.
QObject* openForm(const ShotContext& shot, qint64 codRol) {
    QObject* view =
        shot.openScreen(QStringLiteral("RegisterScreen"),
                        {{QStringLiteral("user"), QVariant::fromValue(registrar(codRol))},
                         {QStringLiteral("loadOnOpen"), false}});
    QObject* form = childNamed(view, "registerState");
    QMetaObject::invokeMethod(form, "mostrarDatos", Q_ARG(QVariantMap, fixture()));
    return form;
}

// Picks the role Jugador, then delivers the lists again, so the form receives them with the role
// already set. The type in Q_ARG has to match the method's parameter, which is why the 2 is passed
// as qint64.
void choosePlayer(QObject* form) {
    QMetaObject::invokeMethod(form, "seleccionarRol", Q_ARG(qint64, 2));
    QMetaObject::invokeMethod(form, "mostrarDatos", Q_ARG(QVariantMap, fixture()));
}

// Fills the personal data but neither role nor guardian; a shot that needs a player calls
// choosePlayer as well. The date goes through setFecha, the rest through properties.
void fill(QObject* form) {
    form->setProperty("nombre", QStringLiteral("Valentina Ríos"));
    form->setProperty("documento", QStringLiteral("1034567890"));
    QMetaObject::invokeMethod(form, "setFecha", Q_ARG(QDate, QDate(2013, 5, 14)));
    form->setProperty("telefono", QStringLiteral("3001234567"));
    form->setProperty("correo", QStringLiteral("valentina@correo.co"));
    form->setProperty("password", QStringLiteral("clave123"));
}

// Runs before main and registers closures without captures; the forms are opened when a shot is
// taken.
const bool registered = [] {
    ShotCatalogue::add(QStringLiteral("RegisterScreen"), QStringLiteral("manager-empty"),
                       [](const ShotContext& shot) { openForm(shot, 1); });
    ShotCatalogue::add(QStringLiteral("RegisterScreen"), QStringLiteral("manager-player"),
                       [](const ShotContext& shot) {
                           QObject* form = openForm(shot, 1);
                           fill(form);
                           choosePlayer(form);
                           // "Pé" occurs in "Luis Alberto Pérez Santamaría" and not in the other
                           // guardian's name. The lists are delivered once more after the search
                           // text is set.
                           form->setProperty("busquedaAcudiente", QStringLiteral("Pé"));
                           QMetaObject::invokeMethod(form, "mostrarDatos",
                                                     Q_ARG(QVariantMap, fixture()));
                       });
    // No team is picked for role 7 here, which is the state the shot is named after.
    ShotCatalogue::add(QStringLiteral("RegisterScreen"), QStringLiteral("administrator-no-team"),
                       [](const ShotContext& shot) { choosePlayer(openForm(shot, 7)); });
    ShotCatalogue::add(QStringLiteral("RegisterScreen"), QStringLiteral("field-errors"),
                       [](const ShotContext& shot) {
                           // The address has no @ and the password has three letters, while name
                           // and document stay blank, so guardar meets wrong and missing fields
                           // together.
                           QObject* form = openForm(shot, 3);
                           form->setProperty("correo", QStringLiteral("sin-arroba"));
                           form->setProperty("password", QStringLiteral("abc"));
                           QMetaObject::invokeMethod(form, "guardar");
                       });
    ShotCatalogue::add(
        QStringLiteral("RegisterScreen"), QStringLiteral("result-failure"),
        [](const ShotContext& shot) {
            // The result is handed to the form directly, without guardar, so no request is made.
            // The long wait lets the message finish appearing.
            QObject* form = openForm(shot, 1);
            fill(form);
            QMetaObject::invokeMethod(
                form, "mostrarResultado", Q_ARG(bool, false),
                Q_ARG(QString, QStringLiteral("Ya existe un usuario con ese correo.")));
            waitMs(900);
        });
    ShotCatalogue::add(QStringLiteral("RegisterScreen"), QStringLiteral("result-success"),
                       [](const ShotContext& shot) {
                           // The form is left unfilled here, unlike in the failure shot.
                           QObject* form = openForm(shot, 1);
                           QMetaObject::invokeMethod(
                               form, "mostrarResultado", Q_ARG(bool, true),
                               Q_ARG(QString, QStringLiteral("Usuario registrado exitosamente")));
                           waitMs(900);
                       });
    return true;
}();

} // namespace
