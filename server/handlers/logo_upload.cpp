/*
 * Checks the size before the kind, so content over the limit is not examined, and writes only
 * after both pass; the file's extension comes from the detected kind. Exactly 2 MB is accepted.
 */
#include "handlers/logo_upload.h"

#include "http/api_error.h"
#include "http/image_content.h"
#include "http/multipart_form.h"

namespace fulvane::handlers {

http::StoredUpload storeLogo(const http::FormPart& logo, std::string_view folder,
                             const std::string& uploadsDir) {
    if (logo.content.size() > kMaxLogoBytes) {
        throw http::ApiError(413, "El logo no puede superar los 2 MB.");
    }
    const auto kind = http::detectImage(logo.content);
    if (!kind) {
        throw http::badRequest("El logo debe ser una imagen PNG o JPEG.");
    }
    return http::StoredUpload::write(uploadsDir, folder, logo.content, http::fileExtension(*kind));
}

} // namespace fulvane::handlers
