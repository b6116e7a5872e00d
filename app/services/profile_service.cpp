/*
 * Sends changes to a user's record and uploads photos and team videos, reducing each upload's
 * answer to what the caller needs. updateUser() goes through the ApiService it was given, while
 * the uploads build their own address and multipart parts and go through DirectRequest. Their raw
 * status and body then pass through ApiService::processResponse before a file name or an error is
 * read from them.
 */
#include "services/profile_service.h"

#include "models/lenient_fields.h"
#include "models/user_model.h"
#include "services/api_service.h"
#include "services/direct_request.h"
#include "utils/constants.h"

ProfileService::ProfileService(ApiService& api) : m_api(api) {}

ProfileService::ProfileService() : ProfileService(ApiService::instance()) {}

// Trims the base's trailing slashes, however many: a base ending in "/api//" and "upload_foto.php"
// give "/api/upload_foto.php". The endpoint is not trimmed and must come without a leading slash.
QUrl ProfileService::uploadAddress(const QString& endpoint) {
    QString base = Constants::baseUrl();
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return QUrl(base + QLatin1Char('/') + endpoint);
}

QCoro::Task<QVariantMap> ProfileService::updateUser(QVariantMap body) {
    const QString path = QStringLiteral("update_user.php");
    const QVariant answer = co_await m_api.post(path, body);
    // An answer that is not a map turns into an empty one here, without an error.
    co_return answer.toMap();
}

// The parts and the answers are built in named values, outside any braced
// list: GCC 12 mishandles such temporaries in a coroutine.
namespace {

QList<MultipartPart> fotoParts(qint64 codUsu, qint64 docUsu, const QString& oldFilename,
                               MultipartPart foto) {
    QList<MultipartPart> parts;
    parts.append({QStringLiteral("codUsu"), QByteArray::number(codUsu), {}, {}});
    parts.append({QStringLiteral("docUsu"), QByteArray::number(docUsu), {}, {}});
    if (!oldFilename.isEmpty())
        parts.append({QStringLiteral("oldFilename"), oldFilename.toUtf8(), {}, {}});
    // The field name is set here whatever the caller put in the part; foto is a copy, so the
    // caller's own part keeps its name.
    foto.name = QStringLiteral("foto");
    parts.append(foto);
    return parts;
}

QString storedFotoName(const DirectAnswer& answer) {
    const QVariantMap map = ApiService::processResponse(answer.status, answer.body).toMap();
    const QString name = LenientFields::trimmedText(map, QStringLiteral("filename"));
    if (!name.isEmpty())
        return name;
    // Reached when "filename" gives no text, so an answer with just a "url" still yields a name.
    return UserModel::extractFilename(LenientFields::text(map, QStringLiteral("url")));
}

QList<MultipartPart> videoParts(qint64 codEqu, MultipartPart video) {
    QList<MultipartPart> parts;
    parts.append({QStringLiteral("codEqu"), QByteArray::number(codEqu), {}, {}});
    video.name = QStringLiteral("video");
    parts.append(video);
    return parts;
}

ProfileService::VideoUpload videoUploadOf(const DirectAnswer& answer) {
    const QVariantMap map = ApiService::processResponse(answer.status, answer.body).toMap();
    ProfileService::VideoUpload upload;
    // An answer without "ok" true that processResponse lets through does not raise: it ends as ok
    // false, and its error text may be empty.
    upload.ok = LenientFields::okIsTrue(map);
    if (upload.ok)
        upload.vidEqu = LenientFields::text(map, QStringLiteral("vidEqu"));
    else
        upload.error = LenientFields::text(map, QStringLiteral("error"));
    return upload;
}

} // namespace

QCoro::Task<QString> ProfileService::uploadFoto(qint64 codUsu, qint64 docUsu, QString oldFilename,
                                                MultipartPart foto) {
    const QList<MultipartPart> parts = fotoParts(codUsu, docUsu, oldFilename, foto);
    const QUrl address = uploadAddress(QStringLiteral("upload_foto.php"));
    const DirectAnswer answer = co_await DirectRequest::postMultipart(address, parts);
    co_return storedFotoName(answer);
}

QCoro::Task<ProfileService::VideoUpload> ProfileService::uploadTeamVideo(qint64 codEqu,
                                                                         MultipartPart video) {
    const QList<MultipartPart> parts = videoParts(codEqu, video);
    const QUrl address = uploadAddress(QStringLiteral("upload_video.php"));
    const DirectAnswer answer = co_await DirectRequest::postMultipart(address, parts);
    co_return videoUploadOf(answer);
}
