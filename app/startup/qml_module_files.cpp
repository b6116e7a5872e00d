/*
 * Scans the module's resource folder for .qml files once, on first use, and keeps the sorted list
 * and a name index built from it for the life of the process.
 */
#include "startup/qml_module_files.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QHash>

namespace {

QList<QUrl> scan() {
    QList<QUrl> files;
    QDirIterator it(QString::fromLatin1(QmlModuleFiles::moduleFolder), {QStringLiteral("*.qml")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        // ":/qt/..." becomes "qrc:/qt/...".
        files.append(QUrl(QStringLiteral("qrc") + it.next()));
    }
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace

QList<QUrl> QmlModuleFiles::all() {
    // Resources are fixed at build time, so one scan serves the process.
    static const QList<QUrl> files = scan();
    return files;
}

QUrl QmlModuleFiles::view(const QString& name) {
    static const QHash<QString, QUrl> byName = [] {
        QHash<QString, QUrl> views;
        // The key drops folder and ending; of two files with the same name, the last in sorted
        // order wins.
        for (const QUrl& file : all())
            views.insert(QFileInfo(file.path()).completeBaseName(), file);
        return views;
    }();
    return byName.value(name);
}
