/*
 * Reads a team from the server's map through the lenient readers and writes it back under the same
 * keys. Missing fields become 0 or an empty text, so reading does not reject a map for lacking
 * them.
 */
#include "models/team_model.h"

#include "models/lenient_fields.h"

using LenientFields::integer;
using LenientFields::trimmedText;

TeamModel TeamModel::fromJson(const QVariantMap& map) {
    TeamModel team;
    team.m_codEqu = integer(map.value(QStringLiteral("codEqu")));
    team.m_nomEqu = trimmedText(map.value(QStringLiteral("nomEqu")));
    const QString logo = trimmedText(map.value(QStringLiteral("fotEqu")));
    // Tested after trimming, so a logo of blanks also becomes "default.png"; toJson then writes
    // that name, not the blank the server sent.
    team.m_fotEqu = logo.isEmpty() ? QStringLiteral("default.png") : logo;
    team.m_nitEqu = integer(map.value(QStringLiteral("nitEqu")));
    team.m_repEqu = trimmedText(map.value(QStringLiteral("repEqu")));
    team.m_lugEqu = trimmedText(map.value(QStringLiteral("lugEqu")));
    team.m_anoCreEqu = trimmedText(map.value(QStringLiteral("anoCreEqu")));
    team.m_fotoUrl = trimmedText(map.value(QStringLiteral("fotoUrl")));
    return team;
}

// Keep this list, fromJson and toJson in step: a key added to only one of them is lost to writers
// that follow the list.
const QStringList& TeamModel::jsonKeys() {
    static const QStringList keys{
        QStringLiteral("codEqu"),    QStringLiteral("nomEqu"),  QStringLiteral("fotEqu"),
        QStringLiteral("nitEqu"),    QStringLiteral("repEqu"),  QStringLiteral("lugEqu"),
        QStringLiteral("anoCreEqu"), QStringLiteral("fotoUrl"),
    };
    return keys;
}

QVariantMap TeamModel::toJson() const {
    return QVariantMap{
        {QStringLiteral("codEqu"), m_codEqu},       {QStringLiteral("nomEqu"), m_nomEqu},
        {QStringLiteral("fotEqu"), m_fotEqu},       {QStringLiteral("nitEqu"), m_nitEqu},
        {QStringLiteral("repEqu"), m_repEqu},       {QStringLiteral("lugEqu"), m_lugEqu},
        {QStringLiteral("anoCreEqu"), m_anoCreEqu}, {QStringLiteral("fotoUrl"), m_fotoUrl},
    };
}

QString TeamModel::toString() const {
    return QStringLiteral("TeamModel(") + QString::number(m_codEqu) + QStringLiteral(", ") +
           m_nomEqu + QLatin1Char(')');
}
