#include "platform/desktop_link_launcher.h"

#include "platform/own_files.h"

#include <QDesktopServices>

namespace {

// The kinds of link the app opens: web pages (payment pages, maps and the
// messaging links, which are web addresses of the messaging service), the
// dialler, mail and calendar subscriptions (webcal:, which the desktop hands
// to its calendar application). Anything else is refused rather than handed to whatever
// the desktop might run for it.
bool isSupportedScheme(const QString& scheme) {
    static const QStringList schemes = {QStringLiteral("https"), QStringLiteral("http"),
                                        QStringLiteral("tel"),   QStringLiteral("mailto"),
                                        QStringLiteral("sms"),   QStringLiteral("webcal")};
    return schemes.contains(scheme.toLower());
}

bool isWebScheme(const QString& scheme) {
    return scheme.compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 ||
           scheme.compare(QLatin1String("http"), Qt::CaseInsensitive) == 0 ||
           scheme.compare(QLatin1String("webcal"), Qt::CaseInsensitive) == 0;
}

} // namespace

bool DesktopLinkLauncher::canLaunch(const QUrl& url) const {
    // A downloaded file opens in the desktop's viewer for its type; only a
    // file the app itself just wrote, never a path that came from elsewhere.
    if (url.isLocalFile())
        return OwnFiles::contains(url.toLocalFile());
    if (!url.isValid() || !isSupportedScheme(url.scheme()))
        return false;
    if (isWebScheme(url.scheme()))
        return !url.host().isEmpty();
    return !url.path().isEmpty();
}

bool DesktopLinkLauncher::launch(const QUrl& url) {
    return canLaunch(url) && QDesktopServices::openUrl(url);
}
