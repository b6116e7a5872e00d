/*
 * Keeps one downloaded video on disk and gives out its local address. A non-empty file under the
 * name taken from the address is returned without a request; otherwise the whole body is fetched,
 * written, and the other files in the folder are removed. The name alone identifies a copy, so a
 * new video is fetched only if its address ends in a different file name.
 */
#include "services/team_video_cache.h"

#include "services/api_errors.h"
#include "services/direct_request.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>

namespace TeamVideoCache {

namespace {

// The address's file name, reduced to characters safe in a path.
QString fileNameOf(const QUrl& address) {
    QString name = address.fileName();
    name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9._-]")), QStringLiteral("_"));
    // ".mp4" becomes "video.mp4" and an empty name "video". The prefix also turns ".." into an
    // ordinary file name, so the path stays inside the folder.
    if (name.isEmpty() || name.startsWith(QLatin1Char('.')))
        name.prepend(QStringLiteral("video"));
    return name;
}

void keepOnly(const QString& kept) {
    QDir dir(folder());
    for (const QString& other : dir.entryList(QDir::Files))
        if (other != kept)
            dir.remove(other);
}

} // namespace

QString folder() {
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
           QStringLiteral("/team-video");
}

QCoro::Task<QUrl> localCopy(QUrl address) {
    const QString name = fileNameOf(address);
    const QString path = folder() + QLatin1Char('/') + name;
    // QFileInfo gives size 0 for a missing file, so this one test covers both a missing and an
    // empty copy.
    if (QFileInfo(path).size() > 0)
        co_return QUrl::fromLocalFile(path);
    DirectRequest::Options options;
    options.timeOut = std::chrono::duration_cast<std::chrono::milliseconds>(kDownloadTimeOut);
    const DirectAnswer answer = co_await DirectRequest::get(address, options);
    if (answer.status != 200 || answer.body.isEmpty())
        throw ApiException(QStringLiteral("el servidor respondió ") + QString::number(answer.status));
    if (!QDir().mkpath(folder()))
        throw ApiException(QStringLiteral("no se pudo crear la carpeta del video"));
    // QSaveFile puts the file in place only on commit, so a failed write leaves no partial video
    // for the size test above to accept.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(answer.body) != answer.body.size() ||
        !file.commit())
        throw ApiException(QStringLiteral("no se pudo guardar el video"));
    // Runs after the commit, so a failed download or write leaves the previous copy where it was.
    keepOnly(name);
    co_return QUrl::fromLocalFile(path);
}

} // namespace TeamVideoCache
