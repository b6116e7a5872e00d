#include "handlers/user_json.h"

#include "domain/age.h"
#include "domain/club_time_zone.h"
#include "store/store.h"

namespace fulvane::handlers {

// The app's user record: exactly these sixteen keys, in this order.
http::Json userJson(store::Store& store, const store::UserProfile& user) {
    // Without a club there is no zone to look up, so the default one decides what day it is.
    const auto today = domain::clubToday(user.codEqu ? store.clubTimeZone(*user.codEqu)
                                                     : std::string(domain::kDefaultClubTimeZone));
    http::Json json;
    json["codUsu"] = user.codUsu;
    json["docUsu"] = user.docUsu;
    json["nomUsu"] = user.nomUsu;
    json["emaUsu"] = user.emaUsu;
    json["edad"] = domain::ageInYears(user.fecNacUsu, today);
    json["codRol"] = user.codRol;
    json["nomRol"] = user.nomRol;
    // A missing club is sent as 0, but a missing position below is sent as null.
    json["codEqu"] = user.codEqu.value_or(0);
    json["nomEqu"] = user.nomEqu;
    json["fecNacUsu"] = user.fecNacUsu;
    json["fotUsu"] = user.fotUsu;
    json["codPos"] = user.codPos ? http::Json(*user.codPos) : http::Json(nullptr);
    json["nomPos"] = user.nomPos;
    json["goles"] = user.goles;
    json["categorias"] = user.categorias;
    json["vidEqu"] = user.vidEqu;
    return json;
}

} // namespace fulvane::handlers
