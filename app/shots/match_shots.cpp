// The coach's, scheduler's, guardian's and player's dashboards, the live
// matches board, a match summary and the competitions list, opened on the
// page stack with fixture answers in place of the server's.

#include "models/user_model.h"
#include "shots/shot_catalogue.h"
#include "utils/json_codec.h"

#include <QQuickItem>

namespace {

// The user id is the role plus 60, so each role gets an id of its own: role 4 becomes user 64.
// Every demo user is in team 3, and nomPos stays an empty string unless the caller gives a
// position.
UserModel demoUser(qint64 codRol, const char* nombre, const char* nomPos = "") {
    return UserModel::fromJson(
        {{QStringLiteral("codUsu"), 60 + codRol},
         {QStringLiteral("nomUsu"), QString::fromUtf8(nombre)},
         {QStringLiteral("codRol"), codRol},
         {QStringLiteral("codEqu"), 3},
         {QStringLiteral("nomEqu"), QStringLiteral("Club Deportivo Escuela de Fútbol Peñoles")},
         {QStringLiteral("nomPos"), QString::fromUtf8(nomPos)}});
}

QVariant decoded(const char* json) {
    return Json::decode(QByteArray(json));
}

// Match 11 is in category 2, which the guardian's live answers also name, so both speak of one
// match. Match 12 leaves out nomCancha and has tags in the rival's name, so a view fed with this
// answer meets a missing key and literal markup.
const char* kTwoLive = R"({"ok":true,"partidos":[
 {"codPar":11,"codCategoria":2,"nomEqu":"Club Deportivo Escuela de Fútbol Peñoles","nomRivalExt":"Atlético Laureles","marcadorLocal":2,"marcadorVis":1,"nomCategoria":"Sub 11","nomCancha":"Cancha Principal"},
 {"codPar":12,"codCategoria":3,"nomEqu":"Club Deportivo Escuela de Fútbol Peñoles","nomRivalExt":"Real <b>Itagüí</b>","marcadorLocal":0,"marcadorVis":0,"nomCategoria":"Sub 13"}]})";
// ok is still true: this is a successful answer with an empty list, not a failed load.
const char* kNoneLive = R"({"ok":true,"partidos":[]})";

// Returns the opened page so that the caller can find its state object by name and apply an
// answer. The scheduler's and player's shots apply none and leave the page as it opened.
QObject* openDashboard(const ShotContext& shot, const QString& view, const UserModel& user) {
    return shot.openScreen(view, {{QStringLiteral("user"), QVariant::fromValue(user)},
                                  {QStringLiteral("displayName"), user.nomUsu()},
                                  {QStringLiteral("photoUrl"), QString()},
                                  {QStringLiteral("loadOnOpen"), false}});
}

void coach(const ShotContext& shot, const char* answer) {
    QObject* view =
        openDashboard(shot, QStringLiteral("FormadorView"), demoUser(3, "Andrés Felipe Castañeda Bermúdez"));
    // invokeMethod looks the method up by name and argument types at run time, so a rename in the
    // view is not caught by the compiler and has to be repeated here.
    QMetaObject::invokeMethod(childNamed(view, "liveMatchesState"), "aplicarRespuesta",
                              Q_ARG(QVariant, decoded(answer)));
}

// One state object takes all three answers. club has the same shape as the answer given to
// coach(), and the notices are the same in each variant, so a shot varies only the first two.
void guardian(const ShotContext& shot, const char* family, const char* club) {
    QObject* view =
        openDashboard(shot, QStringLiteral("AcudienteView"), demoUser(4, "Marta <b>Acudiente</b>"));
    QObject* state = childNamed(view, "acudienteState");
    QMetaObject::invokeMethod(state, "aplicarPartidoAcudiente", Q_ARG(QVariant, decoded(family)));
    QMetaObject::invokeMethod(state, "aplicarPartidosClub", Q_ARG(QVariant, decoded(club)));
    // This call passes a QVariantList, hence toList(), which gives an empty list if the decoded
    // value is not a list. The notices differ in their keys: only the first has tipo and
    // codCategoria, only the second has fecha.
    QMetaObject::invokeMethod(state, "aplicarAvisos",
                              Q_ARG(QVariantList, decoded(R"([
 {"titulo":"¡GOL de Sub 11!","mensaje":"Ana Ruiz marca al minuto 12","tipo":"partido","codCategoria":2},
 {"titulo":"Reunión de <b>padres</b>","mensaje":"<img src='https://127.0.0.1:9/x.png'>El viernes a las 6 pm en la <b>sede</b>.","fecha":"2026-12-18"},
 {"titulo":"Uniformes nuevos","mensaje":"Ya puedes recogerlos en la tienda."}])")
                                                      .toList()));
}

// The parts must agree when edited. Three GOL events, one of them described as Rival, give the 2-1
// score; the change at minute 30 leaves Luis Mora and Juan Paz 30 minutes each, against 60 for Ana
// Ruiz. cronica tells the same facts as text, and its \n stays two characters in the raw literal
// until JSON decoding makes it a line break.
const char* kSummary =
    R"({"ok":true,"partido":{"nomRivalExt":"Atlético Laureles","marcadorLocal":2,"marcadorVis":1,
 "eventos":[{"tipo":"TITULAR","minuto":0,"descripcion":"Arranca de Titular"},
  {"tipo":"GOL","minuto":12,"descripcion":"<b>Ana</b> Ruiz"},
  {"tipo":"TARJETA_AMARILLA","minuto":20,"descripcion":"Luis Mora"},
  {"tipo":"SALIDA","minuto":30,"descripcion":"Sustitución - Sale del campo"},
  {"tipo":"INGRESO","minuto":30,"descripcion":"Sustitución - Entra al campo"},
  {"tipo":"GOL","minuto":41,"descripcion":"Rival"},
  {"tipo":"GOL","minuto":55,"descripcion":"Ana Ruiz"}],
 "minutos_jugados":[{"nomUsu":"Ana Ruiz","minutos":60},{"nomUsu":"Luis Mora","minutos":30},{"nomUsu":"Juan Paz","minutos":30},{"nomUsu":"Sara Gil","minutos":0}],
 "cronica":"⚽ Club Deportivo Escuela de Fútbol Peñoles 2 - 1 Atlético Laureles (Sub 11)\nVictoria de Club Deportivo Escuela de Fútbol Peñoles por 2 a 1 ante Atlético Laureles.\nGoles: 12' Ana Ruiz, 41' Atlético Laureles y 55' Ana Ruiz.\nTarjetas: amarilla para Luis Mora (20').\nCambios: 30' entra Juan Paz por Luis Mora.\nFigura: Ana Ruiz, con 2 goles."}})";

// The third entry has no orgCom, infCom or fotCom and its anoCat is 0, so it covers absent fields
// as well as tags in a name.
const char* kCompetitions = R"({"ok":true,"data":[
 {"codCom":1,"nomCom":"Liga Metropolitana Infantil","orgCom":"Liga Antioqueña de Fútbol","infCom":"Todos contra todos, partidos los sábados.","fotCom":"","nomCat":"Sub 11","anoCat":2015},
 {"codCom":2,"nomCom":"Copa Primavera","orgCom":"Federación Regional de Fútbol de Antioquia","infCom":"Eliminación directa desde octavos de final.","fotCom":"","nomCat":"Sub 13","anoCat":2013},
 {"codCom":3,"nomCom":"Torneo <b>Relámpago</b>","nomCat":"Sub 9","anoCat":0}]})";

// The grid shot needs only the filled page; the sheet shots use the returned object to call pedir
// on it.
QObject* competitions(const ShotContext& shot) {
    QObject* page =
        shot.openScreen(QStringLiteral("CompetitionsListScreen"),
                        {{QStringLiteral("user"), QVariant::fromValue(demoUser(1, "Laura Gómez"))},
                         {QStringLiteral("loadOnOpen"), false}});
    QObject* state = childNamed(page, "competitionsState");
    // This method takes an int and the undecoded bytes, so kCompetitions does not go through
    // decoded() as the other answers do.
    QMetaObject::invokeMethod(state, "aplicarRespuesta", Q_ARG(int, 200),
                              Q_ARG(QByteArray, QByteArray(kCompetitions)));
    return page;
}

// Initialising this constant runs the lambda once, which registers the shots without a call from
// elsewhere. The JSON constants are pointers to literals set at compile time, so they are ready by
// then.
const bool registered = [] {
    ShotCatalogue::add(QStringLiteral("formador-view"), QStringLiteral("no-live"),
                       [](const ShotContext& shot) { coach(shot, kNoneLive); });
    ShotCatalogue::add(QStringLiteral("formador-view"), QStringLiteral("live"),
                       [](const ShotContext& shot) { coach(shot, kTwoLive); });
    ShotCatalogue::add(QStringLiteral("programador-view"), QStringLiteral("home"),
                       [](const ShotContext& shot) {
                           openDashboard(shot, QStringLiteral("ProgramadorView"),
                                         demoUser(6, "Pedro Antonio Quintero Arbeláez"));
                       });
    ShotCatalogue::add(QStringLiteral("jugador-view"), QStringLiteral("home"),
                       [](const ShotContext& shot) {
                           openDashboard(shot, QStringLiteral("JugadorView"),
                                         demoUser(2, "Ana Sofía Ruiz Montoya", "Delantero"));
                       });
    ShotCatalogue::add(QStringLiteral("acudiente-view"), QStringLiteral("no-live"),
                       [](const ShotContext& shot) {
                           guardian(shot, R"({"ok":true,"partido_activos":false})", kNoneLive);
                       });
    ShotCatalogue::add(
        QStringLiteral("acudiente-view"), QStringLiteral("live-spectator"),
        [](const ShotContext& shot) {
            guardian(
                shot,
                R"({"ok":true,"partido_activos":true,"partido":{"codCategoria":2},"soy_cronista":false})",
                kTwoLive);
        });
    ShotCatalogue::add(
        QStringLiteral("acudiente-view"), QStringLiteral("live-chronicler"),
        [](const ShotContext& shot) {
            // 64 is demoUser's id for role 4 (60 + 4). If that offset changes, this number must
            // follow, or the answer names a different user as chronicler.
            guardian(
                shot,
                R"({"ok":true,"partido_activos":true,"partido":{"codCategoria":2,"codUsuCronista":64},"soy_cronista":true})",
                kTwoLive);
        });
    // The string names decay to const char*, so both pairs have one type and fit one initializer
    // list. answer is captured by copy so that the lambda does not depend on the loop variable;
    // the literal it points to lives as long as the program.
    for (const auto& [name, answer] :
         {std::pair{"empty", kNoneLive}, std::pair{"live", kTwoLive}}) {
        ShotCatalogue::add(
            QStringLiteral("partidos-en-vivo"), QString::fromLatin1(name),
            [answer](const ShotContext& shot) {
                QObject* page = shot.openScreen(
                    QStringLiteral("PartidosEnVivoScreen"),
                    {{QStringLiteral("user"), QVariant::fromValue(demoUser(4, "Marta Acudiente"))},
                     {QStringLiteral("loadOnOpen"), false}});
                QMetaObject::invokeMethod(childNamed(page, "boardState"), "aplicarRespuesta",
                                          Q_ARG(QVariant, decoded(answer)));
            });
    }
    ShotCatalogue::add(
        QStringLiteral("resumen-partido"), QStringLiteral("minutes"), [](const ShotContext& shot) {
            QObject* page =
                shot.openScreen(QStringLiteral("ResumenPartidoScreen"),
                                {{QStringLiteral("codPar"), 11},
                                 {QStringLiteral("nomCategoria"), QStringLiteral("Sub 11")},
                                 {QStringLiteral("loadOnOpen"), false}});
            QMetaObject::invokeMethod(childNamed(page, "summaryState"), "aplicarRespuesta",
                                      Q_ARG(QVariant, decoded(kSummary)));
        });
    ShotCatalogue::add(QStringLiteral("competitions-list"), QStringLiteral("grid"),
                       [](const ShotContext& shot) { competitions(shot); });
    for (const char* sheet : {"details", "edit", "delete"}) {
        ShotCatalogue::add(QStringLiteral("competitions-list"), QString::fromLatin1(sheet),
                           [sheet](const ShotContext& shot) {
                               QObject* page = competitions(shot);
                               // The catalogue name doubles as the first argument of pedir, so a
                               // word added to this list must be one that pedir understands.
                               QMetaObject::invokeMethod(
                                   page, "pedir", Q_ARG(QVariant, QString::fromLatin1(sheet)),
                                   Q_ARG(QVariant, 0));
                           });
    }
    return true;
}();

} // namespace
