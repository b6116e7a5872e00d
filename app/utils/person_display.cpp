/*
 * Turns stored personal data into what a view shows: initials, picture addresses and a dialable
 * number. The picture functions turn placeholder texts into the empty text, cut the file name out
 * of a stored path and let Constants supply the base address. Those given a time append it as a
 * query, so the address changes with that value.
 */
#include "utils/person_display.h"

#include "utils/constants.h"

#include <QRegularExpression>
#include <QStringList>
#include <QTextBoundaryFinder>

namespace {

QString firstGrapheme(const QString& word) {
    // A grapheme keeps a letter with its combining accents, or an emoji, in one piece; left(1)
    // could cut a surrogate pair in half.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, word);
    const qsizetype end = finder.toNextBoundary();
    return end > 0 ? word.left(end) : word.left(1);
}

QString initialsOf(const QStringList& parts, QString (*first)(const QString&)) {
    // At most two words count: "Ana María López" gives "AM".
    if (parts.isEmpty())
        return QStringLiteral("?");
    QString initials = first(parts.at(0));
    if (parts.size() > 1)
        initials += first(parts.at(1));
    return initials.toUpper();
}

QString lastSegment(const QString& path) {
    // Without a "/" lastIndexOf() gives -1, so mid(0) returns the whole text.
    return path.mid(path.lastIndexOf(u'/') + 1);
}

QString withVersion(const QString& address, qint64 nowMs) {
    // An empty address stays empty, so "no photo" never becomes a lone query.
    return address.isEmpty() ? address : address + QStringLiteral("?v=") + QString::number(nowMs);
}

} // namespace

namespace PersonDisplay {

QString initialsOfWords(const QString& name) {
    static const QRegularExpression whiteSpace(QStringLiteral("\\s+"));
    return initialsOf(name.trimmed().split(whiteSpace, Qt::SkipEmptyParts), firstGrapheme);
}

QString initialsOfSpaceSeparated(const QString& name) {
    return initialsOf(name.trimmed().split(u' ', Qt::SkipEmptyParts),
                      [](const QString& word) { return word.left(1); });
}

QString uploadedPhotoUrl(const QString& value, PhotoHost host) {
    const QString trimmed = value.trimmed();
    if (trimmed.isEmpty() || trimmed == QStringLiteral("Ninguna"))
        return {};
    if (trimmed.startsWith(QStringLiteral("http")))
        return trimmed;
    const QString fileName = lastSegment(trimmed);
    return host == PhotoHost::Media ? Constants::mediaFotoUsuarioUrl(fileName)
                                    : Constants::uploadsBaseUrl() + u'/' + fileName;
}

QString versionedPhotoUrl(const QString& value, qint64 nowMs) {
    const QString trimmed = value.trimmed();
    if (trimmed.isEmpty() || trimmed == QStringLiteral("Ninguna") ||
        trimmed == QStringLiteral("null"))
        return {};
    if (trimmed.startsWith(QStringLiteral("http")))
        return trimmed;
    return withVersion(Constants::fotoUrl(lastSegment(trimmed)), nowMs);
}

QString versionedClubLogoUrl(const QString& fotEqu, qint64 nowMs) {
    // No test for "http" here: a full address is also cut to its last segment and joined to the
    // uploads address.
    if (fotEqu.isEmpty() || fotEqu == QStringLiteral("null") ||
        fotEqu == QStringLiteral("default.png"))
        return {};
    return withVersion(Constants::fotoEquipoUrl(lastSegment(fotEqu)), nowMs);
}

QString dialableNumber(const QString& phone) {
    QString digits;
    for (const QChar c : phone)
        if (c.isDigit() || c == u'+')
            digits += c;
    return digits;
}

} // namespace PersonDisplay
