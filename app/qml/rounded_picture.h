#pragma once

#include <QImage>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QUrl>
#include <QtQmlIntegration>

class QNetworkReply;

// A picture from an address, drawn inside a rectangle with rounded corners
// (a circle when the radii are half the size). It loads through the QML
// engine's network access, decodes at about twice its own size, and paints
// the decoded picture itself, so it shows in every renderer, the software
// one included. Owners show their fallback (initials, an icon) until
// `status` is Ready.
class RoundedPicture : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(qreal topRadius READ topRadius WRITE setTopRadius NOTIFY shapeChanged)
    Q_PROPERTY(qreal bottomRadius READ bottomRadius WRITE setBottomRadius NOTIFY shapeChanged)
    // Covers the area, cropping the longer side; otherwise fits inside it.
    Q_PROPERTY(bool cover READ cover WRITE setCover NOTIFY shapeChanged)
    // Decoded tiny and scaled up smoothly: a soft, blurred backdrop.
    Q_PROPERTY(bool blurred READ blurred WRITE setBlurred NOTIFY blurredChanged)
    Q_PROPERTY(Status status READ status NOTIFY statusChanged)
    Q_PROPERTY(bool showsImage READ showsImage NOTIFY statusChanged)

public:
    enum Status { Null, Loading, Ready, Error };
    Q_ENUM(Status)

    explicit RoundedPicture(QQuickItem* parent = nullptr);
    ~RoundedPicture() override;

    QUrl source() const { return m_source; }
    void setSource(const QUrl& source);
    qreal topRadius() const { return m_topRadius; }
    void setTopRadius(qreal radius);
    qreal bottomRadius() const { return m_bottomRadius; }
    void setBottomRadius(qreal radius);
    bool cover() const { return m_cover; }
    void setCover(bool cover);
    bool blurred() const { return m_blurred; }
    void setBlurred(bool blurred);
    Status status() const { return m_status; }
    bool showsImage() const { return m_status == Ready; }

    void paint(QPainter* painter) override;

signals:
    void sourceChanged();
    void shapeChanged();
    void blurredChanged();
    void statusChanged();

protected:
    void componentComplete() override;

private:
    void load();
    void finishLoading();
    void setStatus(Status status);
    int decodedSide() const;
    QImage decode(QByteArray bytes) const;

    QUrl m_source;
    qreal m_topRadius = 0;
    qreal m_bottomRadius = 0;
    bool m_cover = true;
    bool m_blurred = false;
    Status m_status = Null;
    QImage m_image;
    QPointer<QNetworkReply> m_reply;
};
