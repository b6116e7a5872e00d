/*
 * Draws a picture from a URL, scaled into the item and clipped to rounded corners. Setting the
 * source or blur starts load(), which takes the decoded picture from a shared cache or fetches it
 * through the QML engine's network manager. finishLoading() then checks the reply, decodes it,
 * fills the cache and schedules a repaint. The status follows these steps, and paint() draws only
 * what m_image holds. Loading waits for componentComplete(), so that size and properties are set
 * first.
 */
#include "rounded_picture.h"

#include <QBuffer>
#include <QCache>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QPainterPath>
#include <QQmlEngine>

namespace {

// Longer side of a blurred picture: scaled up from this, it is soft.
constexpr int kBlurredSide = 12;
// Albums create and drop stickers while they scroll; decoded pictures are
// kept so a sticker coming back does not fetch its photo again.
constexpr qsizetype kCacheBytes = 48 * 1024 * 1024;

// Shared by all items. The cost of an entry is its size in bytes, and the least recently used
// pictures go first when the limit is reached.
QCache<QString, QImage>& decodedPictures() {
    static QCache<QString, QImage> cache(kCacheBytes);
    return cache;
}

// The side belongs to the key because one address can be decoded at several sizes, and a blurred
// copy must not be served as the sharp one.
QString cacheKey(const QUrl& source, int longerSide) {
    return QString::number(longerSide) + u' ' + source.toString();
}

// Radii are capped at half the shorter side so that arcs cannot overlap: a radius of 60 in a 100
// by 80 box becomes 40. The outline runs clockwise from the top left; Qt counts angles
// counter-clockwise, hence the sweeps of -90.
QPainterPath roundedRect(const QRectF& r, qreal top, qreal bottom) {
    top = std::min({top, r.width() / 2, r.height() / 2});
    bottom = std::min({bottom, r.width() / 2, r.height() / 2});
    QPainterPath path;
    path.moveTo(r.left() + top, r.top());
    path.lineTo(r.right() - top, r.top());
    path.arcTo(QRectF(r.right() - 2 * top, r.top(), 2 * top, 2 * top), 90, -90);
    path.lineTo(r.right(), r.bottom() - bottom);
    path.arcTo(QRectF(r.right() - 2 * bottom, r.bottom() - 2 * bottom, 2 * bottom, 2 * bottom), 0,
               -90);
    path.lineTo(r.left() + bottom, r.bottom());
    path.arcTo(QRectF(r.left(), r.bottom() - 2 * bottom, 2 * bottom, 2 * bottom), 270, -90);
    path.lineTo(r.left(), r.top() + top);
    path.arcTo(QRectF(r.left(), r.top(), 2 * top, 2 * top), 180, -90);
    path.closeSubpath();
    return path;
}

} // namespace

RoundedPicture::RoundedPicture(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
}

RoundedPicture::~RoundedPicture() {
    if (m_reply)
        m_reply->abort();
}

void RoundedPicture::setSource(const QUrl& source) {
    if (source == m_source)
        return;
    m_source = source;
    emit sourceChanged();
    // While QML is still setting properties, loading would use an unfinished size and blur;
    // componentComplete() makes the first load.
    if (isComponentComplete())
        load();
}

void RoundedPicture::setTopRadius(qreal radius) {
    if (qFuzzyCompare(radius, m_topRadius))
        return;
    m_topRadius = radius;
    emit shapeChanged();
    update();
}

void RoundedPicture::setBottomRadius(qreal radius) {
    if (qFuzzyCompare(radius, m_bottomRadius))
        return;
    m_bottomRadius = radius;
    emit shapeChanged();
    update();
}

void RoundedPicture::setCover(bool cover) {
    if (cover == m_cover)
        return;
    m_cover = cover;
    emit shapeChanged();
    update();
}

void RoundedPicture::setBlurred(bool blurred) {
    if (blurred == m_blurred)
        return;
    m_blurred = blurred;
    emit blurredChanged();
    // Blurring happens while decoding, so a change needs a new load, whereas radii and cover only
    // need a repaint.
    if (isComponentComplete())
        load();
}

void RoundedPicture::componentComplete() {
    QQuickPaintedItem::componentComplete();
    load();
}

void RoundedPicture::setStatus(Status status) {
    if (status == m_status)
        return;
    m_status = status;
    emit statusChanged();
}

void RoundedPicture::load() {
    if (m_reply) {
        // Disconnected first because abort() emits finished, and finishLoading() would then report
        // the abandoned request as an error.
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
    }
    m_image = {};
    // Clears the old picture from view. The repaint comes later, so it also shows a cached picture
    // set further down.
    update();
    if (m_source.isEmpty()) {
        setStatus(Null);
        return;
    }
    QQmlEngine* engine = qmlEngine(this);
    QNetworkAccessManager* network = engine ? engine->networkAccessManager() : nullptr;
    if (!network) {
        setStatus(Error);
        return;
    }
    // The cache and the request both use the resolved address, so a relative source and its
    // absolute form share an entry.
    const QUrl resolved = engine->baseUrl().resolved(m_source);
    if (const QImage* cached = decodedPictures().object(cacheKey(resolved, decodedSide()))) {
        // Copied at once, since the cache owns the object and may delete it on a later insert.
        // QImage shares its pixels, so the copy is cheap.
        m_image = *cached;
        setStatus(Ready);
        return;
    }
    setStatus(Loading);
    m_reply = network->get(QNetworkRequest(resolved));
    connect(m_reply, &QNetworkReply::finished, this, &RoundedPicture::finishLoading);
}

void RoundedPicture::finishLoading() {
    QNetworkReply* reply = m_reply;
    if (!reply)
        return;
    reply->deleteLater();
    m_reply = nullptr;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Sources that are not HTTP, such as bundled resources, carry no status code and give 0. Of
    // the HTTP answers only 200 is accepted.
    if (reply->error() != QNetworkReply::NoError || (status != 0 && status != 200)) {
        setStatus(Error);
        return;
    }
    const QImage image = decode(reply->readAll());
    if (image.isNull()) {
        setStatus(Error);
        return;
    }
    m_image = image;
    // The cache takes ownership and may drop the entry right away if it is too big, so m_image
    // keeps its own copy. The side is worked out again here as in decode(), so the key fits the
    // decoded size even if the item was resized during the fetch.
    decodedPictures().insert(cacheKey(reply->request().url(), decodedSide()), new QImage(image),
                             image.sizeInBytes());
    setStatus(Ready);
    update();
}

// Twice the shown size keeps edges sharp on dense screens; pictures are
// decoded no larger, which keeps big albums light.
int RoundedPicture::decodedSide() const {
    // An item 200 wide and 150 high asks for 400 and gets 512; one 400 wide gets 800; one 900 wide
    // gets 1024.
    return m_blurred ? kBlurredSide : std::clamp(int(2 * std::max(width(), height())), 512, 1024);
}

QImage RoundedPicture::decode(QByteArray bytes) const {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    const QSize natural = reader.size();
    const int wanted = decodedSide();
    // Scaling inside the reader can spare the memory of a full decode. With a wanted side of 800,
    // a 4000 by 3000 picture is read as 800 by 600; smaller ones are not enlarged.
    if (natural.isValid() && std::max(natural.width(), natural.height()) > wanted)
        reader.setScaledSize(natural.scaled(wanted, wanted, Qt::KeepAspectRatio));
    QImage image = reader.read();
    // Covers formats whose size the reader cannot tell before decoding, which skip the scaling
    // above.
    if (m_blurred && !image.isNull() && std::max(image.width(), image.height()) > kBlurredSide)
        image =
            image.scaled(kBlurredSide, kBlurredSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image;
}

void RoundedPicture::paint(QPainter* painter) {
    if (m_image.isNull() || width() <= 0 || height() <= 0)
        return;
    const QRectF area(0, 0, width(), height());
    // For a 400 by 400 picture in a 200 by 100 item, cover gives 200 by 200, centred with 50 cut
    // off above and below. Without cover it is 100 by 100 with 50 free on each side.
    QSizeF shown =
        QSizeF(m_image.size())
            .scaled(area.size(), m_cover ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio);
    QRectF target(QPointF(0, 0), shown);
    target.moveCenter(area.center());
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    // The clip follows the item's rectangle, not the picture's, and so also cuts what cover lets
    // stick out.
    if (m_topRadius > 0 || m_bottomRadius > 0)
        painter->setClipPath(roundedRect(area, m_topRadius, m_bottomRadius));
    else
        painter->setClipRect(area);
    painter->drawImage(target, m_image);
}
