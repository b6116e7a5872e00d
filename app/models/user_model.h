#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtQmlIntegration>
#include <optional>

// The record of a person, read leniently from the server's user maps: numbers
// may come as text, keys may be missing, some have older names. Immutable in
// use: changes go through copyWith. Two records are equal when their codUsu
// are equal.
class UserModel {
    Q_GADGET
    QML_VALUE_TYPE(userModel)
    Q_PROPERTY(qint64 codUsu READ codUsu CONSTANT)
    Q_PROPERTY(qint64 docUsu READ docUsu CONSTANT)
    Q_PROPERTY(QString nomUsu READ nomUsu CONSTANT)
    Q_PROPERTY(QString emaUsu READ emaUsu CONSTANT)
    Q_PROPERTY(qint64 edad READ edad CONSTANT)
    Q_PROPERTY(qint64 codRol READ codRol CONSTANT)
    Q_PROPERTY(QString nomRol READ nomRol CONSTANT)
    Q_PROPERTY(qint64 codEqu READ codEqu CONSTANT)
    Q_PROPERTY(QString nomEqu READ nomEqu CONSTANT)
    Q_PROPERTY(QString fecNacUsu READ fecNacUsu CONSTANT)
    Q_PROPERTY(QString fotUsu READ fotUsu CONSTANT)
    // null when the server sent no position
    Q_PROPERTY(QVariant codPos READ codPosValue CONSTANT)
    Q_PROPERTY(QString nomPos READ nomPos CONSTANT)
    Q_PROPERTY(qint64 goles READ goles CONSTANT)
    Q_PROPERTY(QList<qint64> categorias READ categorias CONSTANT)
    Q_PROPERTY(QString vidEqu READ vidEqu CONSTANT)

public:
    UserModel() = default;

    static UserModel fromJson(const QVariantMap& map);
    // The sixteen keys of jsonKeys(); codPos is null when there is none.
    QVariantMap toJson() const;
    // The keys in field order. QVariantMap sorts its keys, so writers that
    // care about order follow this list.
    static const QStringList& jsonKeys();

    struct Changes {
        std::optional<qint64> codUsu = std::nullopt;
        std::optional<qint64> docUsu = std::nullopt;
        std::optional<QString> fotUsu = std::nullopt;
        std::optional<QString> vidEqu = std::nullopt;
    };
    // A given photo is reduced to its file name first.
    UserModel copyWith(const Changes& changes) const;

    // The bare file name of a photo value, whether a name, a path or a full
    // address (whose query is dropped).
    static QString extractFilename(const QString& value);
    // Category codes from a list or a comma-separated text; only codes above
    // 0 are kept, in order.
    static QList<qint64> extraerCategorias(const QVariant& value);

    qint64 codUsu() const { return m_codUsu; }
    qint64 docUsu() const { return m_docUsu; }
    QString nomUsu() const { return m_nomUsu; }
    QString emaUsu() const { return m_emaUsu; }
    qint64 edad() const { return m_edad; }
    qint64 codRol() const { return m_codRol; }
    QString nomRol() const { return m_nomRol; }
    qint64 codEqu() const { return m_codEqu; }
    QString nomEqu() const { return m_nomEqu; }
    QString fecNacUsu() const { return m_fecNacUsu; }
    QString fotUsu() const { return m_fotUsu; }
    std::optional<qint64> codPos() const { return m_codPos; }
    QString nomPos() const { return m_nomPos; }
    qint64 goles() const { return m_goles; }
    QList<qint64> categorias() const { return m_categorias; }
    QString vidEqu() const { return m_vidEqu; }

    friend bool operator==(const UserModel& a, const UserModel& b) {
        return a.m_codUsu == b.m_codUsu;
    }
    // Every field the same (== only asks whether it is the same person).
    bool sameFieldsAs(const UserModel& other) const;

private:
    QVariant codPosValue() const;

    qint64 m_codUsu = 0;
    qint64 m_docUsu = 0;
    QString m_nomUsu;
    QString m_emaUsu;
    qint64 m_edad = 0;
    qint64 m_codRol = 0;
    QString m_nomRol;
    qint64 m_codEqu = 0;
    QString m_nomEqu;
    QString m_fecNacUsu;
    QString m_fotUsu;
    std::optional<qint64> m_codPos;
    QString m_nomPos;
    qint64 m_goles = 0;
    QList<qint64> m_categorias;
    QString m_vidEqu;
};

Q_DECLARE_METATYPE(UserModel)
