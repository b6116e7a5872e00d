#include "startup/self_test.h"

#include "platform/fakes/install_fakes.h"
#include "startup/plain_text_audit.h"
#include "startup/qml_module_files.h"
#include "startup/startup.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QStringList>
#include <cstdio>

namespace {

QStringList& warnings() {
    static QStringList list;
    return list;
}

QtMessageHandler previousHandler = nullptr;

// Warnings are kept, and shown with the file they belong to; the rest of
// the log goes out as usual.
void collectWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg || type == QtCriticalMsg)
        warnings().append(message);
    else
        previousHandler(type, context, message);
}

// Views meant to be opened with arguments fail creation only because of
// their required properties; they still count as checked once compiled.
bool onlyMissingRequiredProperties(const QList<QQmlError>& errors) {
    if (errors.isEmpty())
        return false;
    return std::all_of(errors.begin(), errors.end(), [](const QQmlError& error) {
        return error.description().startsWith(QLatin1String("Required property"));
    });
}

bool isSingletonFile(const QUrl& file) {
    QFile source(QLatin1Char(':') + file.path());
    return source.open(QIODevice::ReadOnly) && source.readAll().contains("pragma Singleton");
}

// A singleton cannot be made from its file; it is asked from the module,
// which creates it the way the views that use it get it.
bool loadsAsSingleton(QQmlEngine& engine, const QUrl& file) {
    const QString typeName = QFileInfo(file.path()).completeBaseName();
    QQmlComponent user(&engine);
    user.setData(QStringLiteral("import QtQml\nimport Fulvane\n"
                                "QtObject { readonly property var instance: %1 }")
                     .arg(typeName)
                     .toUtf8(),
                 QUrl());
    const std::unique_ptr<QObject> object(user.create());
    return object && object->property("instance").value<QObject*>() != nullptr;
}

void report(const char* verdict, const QUrl& file, const QString& detail = {}) {
    std::fprintf(stderr, "self-test: %-13s %s%s%s\n", verdict, qPrintable(file.toString()),
                 detail.isEmpty() ? "" : ": ", qPrintable(detail));
}

} // namespace

int SelfTest::run() {
    previousHandler = qInstallMessageHandler(collectWarnings);
    PlatformFakes::install();
    Startup::prepareToolkit();

    const QList<QUrl> files = QmlModuleFiles::all();
    int failures = 0;
    const qsizetype warningsBeforeFiles = warnings().size();
    qsizetype warningsBeforeTeardown = 0;
    {
        QQmlEngine engine;
        Startup::prepareEngine(engine);
        for (const QUrl& file : files) {
            const qsizetype warningsBefore = warnings().size();
            if (isSingletonFile(file)) {
                const bool loaded = loadsAsSingleton(engine, file);
                const bool warned = warnings().size() > warningsBefore;
                if (!loaded || warned)
                    ++failures;
                report(!loaded  ? "FAILED"
                       : warned ? "WARNED"
                                : "created",
                       file, warnings().mid(warningsBefore).join(QLatin1String("; ")));
                continue;
            }
            QQmlComponent component(&engine, file);
            if (component.isError()) {
                ++failures;
                report("FAILED", file, component.errorString().trimmed());
                continue;
            }
            std::unique_ptr<QObject> object(component.create());
            // Let bindings, layouts and deferred loads of the new object run,
            // so their warnings come up now.
            QCoreApplication::processEvents();
            // Every text item the view declares shows plain text.
            QStringList unsafeTexts;
            if (auto* item = qobject_cast<QQuickItem*>(object.get()))
                unsafeTexts = PlainTextAudit::findings(*item);
            object.reset();
            QCoreApplication::processEvents();
            if (onlyMissingRequiredProperties(component.errors())) {
                // Its bindings ran without the arguments it is always given,
                // so what they said about them is no fault of the view.
                warnings().resize(warningsBefore);
                report("compiled only", file);
                continue;
            }
            const bool warned = warnings().size() > warningsBefore;
            if (!component.errors().isEmpty()) {
                ++failures;
                report("FAILED", file, component.errorString().trimmed());
            } else if (!unsafeTexts.isEmpty()) {
                ++failures;
                report("MARKUP", file, unsafeTexts.join(QLatin1String("; ")));
            } else if (warned) {
                ++failures;
                report("WARNED", file, warnings().mid(warningsBefore).join(QLatin1String("; ")));
            } else {
                report("created", file);
            }
        }
        // Warnings of tearing down the engine count too.
        warningsBeforeTeardown = warnings().size();
    }
    QCoreApplication::processEvents();
    qInstallMessageHandler(previousHandler);
    // What came up outside any one file.
    for (const QString& warning :
         warnings().mid(0, warningsBeforeFiles) + warnings().mid(warningsBeforeTeardown))
        std::fprintf(stderr, "self-test: WARNED        %s\n", qPrintable(warning));

    const bool clean = failures == 0 && warnings().isEmpty();
    std::fprintf(stderr, "self-test: %lld QML files, %d failed, %lld warnings in all\n",
                 static_cast<long long>(files.size()), failures,
                 static_cast<long long>(warnings().size()));
    return clean && !files.isEmpty() ? 0 : 1;
}
