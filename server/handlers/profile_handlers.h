#pragma once

namespace fulvane::http {
class EndpointRegistry;
}

namespace fulvane::handlers {

// A user's own profile: "update_user.php" (e-mail, password and, for the
// manager group, name and birth date), "upload_foto.php" (the profile photo)
// and "upload_video.php" (the club's presentation video, manager group).
void registerProfileHandlers(http::EndpointRegistry& api);

} // namespace fulvane::handlers
