/*
 * Keeps a process-wide set of canonical paths, filled by remember() and asked by contains().
 */
#include "platform/own_files.h"

#include <QFileInfo>
#include <QSet>

namespace {

QSet<QString>& paths() {
    static QSet<QString> written;
    return written;
}

// Links and ".." are resolved, so different spellings of one file match. A file that does not
// exist gives an empty string, which is neither stored nor found.
QString canonical(const QString& path) {
    const QString resolved = QFileInfo(path).canonicalFilePath();
    return resolved.isEmpty() ? QString() : resolved;
}

} // namespace

namespace OwnFiles {

void remember(const QString& path) {
    const QString resolved = canonical(path);
    if (!resolved.isEmpty())
        paths().insert(resolved);
}

bool contains(const QString& path) {
    const QString resolved = canonical(path);
    return !resolved.isEmpty() && paths().contains(resolved);
}

} // namespace OwnFiles
