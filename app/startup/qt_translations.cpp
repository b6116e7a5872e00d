#include "startup/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <array>

bool QtTranslations::installSpanish() {
    static bool installed = false;
    if (installed)
        return true;
    // Each module's catalogue by name: the "qt_es" index that Qt also ships
    // only pulls in qtbase and qtmultimedia, not the Quick texts.
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    const QLocale spanish(QLocale::Spanish, QLocale::Spain);
    for (const char* module : std::array{"qtbase", "qtdeclarative"}) {
        auto* translator = new QTranslator(QCoreApplication::instance());
        if (translator->load(spanish, QString::fromLatin1(module), QStringLiteral("_"), folder)) {
            QCoreApplication::installTranslator(translator);
            installed = true;
        } else {
            delete translator;
        }
    }
    if (!installed)
        qWarning("Qt's Spanish translations are missing; Qt's own texts stay in English");
    return installed;
}
