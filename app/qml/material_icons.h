#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The Material Design icon font (Debian's fonts-material-design-icons-iconfont,
// built into the app's resources) and its icon names. Views draw icons with
// AppIcon, which asks this for the glyph of a name.
class MaterialIcons : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString fontFamily READ fontFamily CONSTANT)

public:
    explicit MaterialIcons(QObject* parent = nullptr);

    QString fontFamily() const { return m_fontFamily; }

    // The glyph of a standard icon name ("logout", "sports_soccer"); an
    // unknown name is a mistake in a view, reported as a QML warning.
    Q_INVOKABLE QString glyph(const QString& name) const;

    // The name to code point table read from the icon font's list.
    static QHash<QString, char32_t> codepoints();

    // Adds the icon font to the font database, once, and gives its family.
    // Start-up calls this before any text is laid out: a font added after
    // that makes the database drop and read again every system font.
    static QString registerFont();

private:
    QString m_fontFamily;
};
