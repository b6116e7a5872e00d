/*
 * Splits a multipart/form-data body back into its fields and files so that a test can check what
 * was sent. The boundary comes from the Content-Type value, the body is then walked from delimiter
 * to delimiter, and the stretch between two of them becomes one ReceivedPart. Without a boundary
 * the list is empty, and a body cut off before its next delimiter gives the parts completed until
 * then.
 */
#pragma once

#include <QByteArray>
#include <QList>
#include <QRegularExpression>
#include <QString>

// The parts of a multipart/form-data body as a server reads them, in order.
struct ReceivedPart {
    QString name;
    QString fileName; // empty for a text field
    // Tells filename="" apart from a part with no filename at all; fileName is empty in both
    // cases.
    bool hasFileName = false;
    QByteArray contentType;
    QByteArray content;
};

inline QList<ReceivedPart> multipartParts(const QByteArray& contentType, const QByteArray& body) {
    QList<ReceivedPart> parts;
    const qsizetype at = contentType.indexOf("boundary=");
    if (at < 0)
        return parts;
    QByteArray boundary = contentType.mid(at + 9);
    if (boundary.startsWith('"'))
        boundary = boundary.mid(1, boundary.indexOf('"', 1) - 1);
    const QByteArray delimiter = "--" + boundary;
    qsizetype from = body.indexOf(delimiter);
    // The \b keeps name= from matching inside filename=, where the n follows another letter.
    static const QRegularExpression nameIn(QStringLiteral(R"(\bname="([^"]*)\")"));
    static const QRegularExpression fileNameIn(QStringLiteral(R"(\bfilename="([^"]*)\")"));
    while (from >= 0) {
        const qsizetype start = from + delimiter.size();
        if (body.mid(start, 2) == "--")
            break;
        // The CRLF before a delimiter belongs to the delimiter, so searching for both together
        // keeps it out of the part's content.
        const qsizetype next = body.indexOf("\r\n" + delimiter, start);
        if (next < 0)
            break;
        const QByteArray chunk = body.mid(start + 2, next - start - 2);
        const qsizetype split = chunk.indexOf("\r\n\r\n");
        const QByteArray headers = chunk.left(split);
        ReceivedPart part;
        part.content = chunk.mid(split + 4);
        for (const QByteArray& line : headers.split('\n')) {
            const QByteArray trimmed = line.trimmed();
            const QString text = QString::fromUtf8(trimmed);
            if (trimmed.toLower().startsWith("content-disposition:")) {
                part.name = nameIn.match(text).captured(1);
                const auto file = fileNameIn.match(text);
                part.hasFileName = file.hasMatch();
                part.fileName = file.captured(1);
            } else if (trimmed.toLower().startsWith("content-type:")) {
                part.contentType = trimmed.mid(13).trimmed();
            }
        }
        parts.append(part);
        // Steps over the CRLF to stand on the delimiter again, as the top of the loop expects.
        from = next + 2;
    }
    return parts;
}
