#include "services/profile_service.h"

#include "models/lenient_fields.h"
#include "models/user_model.h"
#include "services/api_service.h"
#include "services/direct_request.h"
#include "utils/constants.h"

ProfileService::ProfileService(ApiService& api) : m_api(api) {}

ProfileService::ProfileService() : ProfileService(ApiService::instance()) {}

QUrl ProfileService::uploadAddress(const QString& endpoint) {
    QString base = Constants::baseUrl();
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return QUrl(base + QLatin1Char('/') + endpoint);
}

QCoro::Task<QVariantMap> ProfileService::updateUser(QVariantMap body) {
    const QString path = QStringLiteral("update_user.php");
    const QVariant answer = co_await m_api.post(path, body);
    co_return answer.toMap();
}

QCoro::Task<QString> ProfileService::uploadFoto(qint64 codUsu, qint64 docUsu, QString oldFilename,
                                                MultipartPart foto) {
    QList<MultipartPart> parts{
        {QStringLiteral("codUsu"), QByteArray::number(codUsu), {}, {}},
        {QStringLiteral("docUsu"), QByteArray::number(docUsu), {}, {}},
    };
    if (!oldFilename.isEmpty())
        parts.append({QStringLiteral("oldFilename"), oldFilename.toUtf8(), {}, {}});
    foto.name = QStringLiteral("foto");
    parts.append(foto);
    const QUrl address = uploadAddress(QStringLiteral("upload_foto.php"));
    const DirectAnswer answer = co_await DirectRequest::postMultipart(address, parts);
    const QVariantMap map = ApiService::processResponse(answer.status, answer.body).toMap();
    const QString name = LenientFields::trimmedText(map, QStringLiteral("filename"));
    if (!name.isEmpty())
        co_return name;
    co_return UserModel::extractFilename(LenientFields::text(map, QStringLiteral("url")));
}

QCoro::Task<ProfileService::VideoUpload> ProfileService::uploadTeamVideo(qint64 codEqu,
                                                                         MultipartPart video) {
    video.name = QStringLiteral("video");
    const QList<MultipartPart> parts{
        {QStringLiteral("codEqu"), QByteArray::number(codEqu), {}, {}},
        video,
    };
    const QUrl address = uploadAddress(QStringLiteral("upload_video.php"));
    const DirectAnswer answer = co_await DirectRequest::postMultipart(address, parts);
    const QVariantMap map = ApiService::processResponse(answer.status, answer.body).toMap();
    if (LenientFields::okIsTrue(map))
        co_return VideoUpload{
            .ok = true, .vidEqu = LenientFields::text(map, QStringLiteral("vidEqu")), .error = {}};
    co_return VideoUpload{
        .ok = false, .vidEqu = {}, .error = LenientFields::text(map, QStringLiteral("error"))};
}
