#pragma once

#include <QCoroTask>
#include <QString>
#include <QUrl>

// The team video on the device. The player cannot use the app's network
// manager, so it would not trust the club server's certificate the way
// every other request does (a club's own server, a test server); the video
// is fetched once through that manager instead and played from the app's
// cache folder, under its server-chosen file name. Only the newest video is
// kept.
namespace TeamVideoCache {

// Up to 15 MB over a slow connection.
inline constexpr std::chrono::seconds kDownloadTimeOut{180};

// The local file of the video at `address`, fetched when not there yet.
// Raises ApiException with the reason when it cannot be fetched or stored.
QCoro::Task<QUrl> localCopy(QUrl address);

// Where the copies are kept.
QString folder();

} // namespace TeamVideoCache
