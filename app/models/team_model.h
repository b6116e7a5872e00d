#pragma once

#include <QHashFunctions>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QtQmlIntegration>

// The record of a team (a club using the app), read leniently from the
// server's team maps. Immutable once read. Two records are equal when their
// codEqu are equal; the hash follows codEqu.
class TeamModel {
    Q_GADGET
    QML_VALUE_TYPE(teamModel)
    Q_PROPERTY(qint64 codEqu READ codEqu CONSTANT)
    Q_PROPERTY(QString nomEqu READ nomEqu CONSTANT)
    Q_PROPERTY(QString fotEqu READ fotEqu CONSTANT)
    Q_PROPERTY(qint64 nitEqu READ nitEqu CONSTANT)
    Q_PROPERTY(QString repEqu READ repEqu CONSTANT)
    Q_PROPERTY(QString lugEqu READ lugEqu CONSTANT)
    Q_PROPERTY(QString anoCreEqu READ anoCreEqu CONSTANT)
    Q_PROPERTY(QString fotoUrl READ fotoUrl CONSTANT)

public:
    TeamModel() = default;

    static TeamModel fromJson(const QVariantMap& map);
    // The eight keys of jsonKeys(), integers as numbers.
    QVariantMap toJson() const;
    // The keys in field order. QVariantMap sorts its keys, so writers that
    // care about order follow this list.
    static const QStringList& jsonKeys();

    // "TeamModel(<codEqu>, <nomEqu>)".
    Q_INVOKABLE QString toString() const;

    qint64 codEqu() const { return m_codEqu; }
    QString nomEqu() const { return m_nomEqu; }
    // The logo's stored file name; "default.png" when the team has none.
    QString fotEqu() const { return m_fotEqu; }
    qint64 nitEqu() const { return m_nitEqu; }
    QString repEqu() const { return m_repEqu; }
    QString lugEqu() const { return m_lugEqu; }
    QString anoCreEqu() const { return m_anoCreEqu; }
    QString fotoUrl() const { return m_fotoUrl; }

    friend bool operator==(const TeamModel& a, const TeamModel& b) {
        return a.m_codEqu == b.m_codEqu;
    }
    friend size_t qHash(const TeamModel& team, size_t seed = 0) noexcept {
        return ::qHash(team.m_codEqu, seed);
    }

private:
    qint64 m_codEqu = 0;
    QString m_nomEqu;
    QString m_fotEqu = QStringLiteral("default.png");
    qint64 m_nitEqu = 0;
    QString m_repEqu;
    QString m_lugEqu;
    QString m_anoCreEqu;
    QString m_fotoUrl;
};

Q_DECLARE_METATYPE(TeamModel)
