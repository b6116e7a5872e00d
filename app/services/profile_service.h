#pragma once

#include "services/request_parts.h"

#include <QCoroTask>
#include <QString>
#include <QUrl>
#include <QVariantMap>

class ApiService;

// The user's own record: its changes, its photo and the manager group's team
// video.
class ProfileService {
public:
    explicit ProfileService(ApiService& api);
    ProfileService();

    // Posts the body to "update_user.php" as it is; the server's answer map.
    // The access layer's failures and refusals raise.
    QCoro::Task<QVariantMap> updateUser(QVariantMap body);

    // Uploads a new photo of the user (multipart "foto", with the old file
    // name when there is one, so the server removes it). The stored file
    // name: the answer's "filename", else the last part of its "url"; empty
    // when the answer names none. The access layer's answer rules apply.
    QCoro::Task<QString> uploadFoto(qint64 codUsu, qint64 docUsu, QString oldFilename,
                                    MultipartPart foto);

    // What a team video upload came to: the new video's file name when the
    // server says "ok" true, else the server's "error" (empty when it gave
    // none).
    struct VideoUpload {
        bool ok = false;
        QString vidEqu;
        QString error;
    };
    // Uploads the club's team video (multipart "video"). The access layer's
    // answer rules apply first: an error status or an "ok" false answer with
    // an "error" raises.
    QCoro::Task<VideoUpload> uploadTeamVideo(qint64 codEqu, MultipartPart video);

    // An upload's address: the API base and the endpoint with exactly one
    // "/" between them.
    static QUrl uploadAddress(const QString& endpoint);

private:
    ApiService& m_api;
};
