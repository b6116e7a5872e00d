#include "material_icons.h"

#include <QFile>
#include <QFontDatabase>
#include <QQmlEngine>
#include <QRegularExpression>

#if defined(Q_OS_LINUX) && !defined(Q_OS_ANDROID)
#include <fontconfig/fontconfig.h>
#endif

namespace {

#if defined(Q_OS_LINUX) && !defined(Q_OS_ANDROID)
// The icons are drawn with the font the app carries, whose glyphs match its
// name list. A system with its own copy (Debian's package installs it, as
// TrueType and as compressed WOFF2) would otherwise have the text engine pick
// that one: another version, and opening the compressed file alone costs
// about 10 ms of the start-up. So the system's fonts of that family are left
// out of the system's font list before the toolkit reads it; the app's copy
// is added to the toolkit's list directly and stays.
void leaveOutSystemCopies(const QString& family) {
    const QByteArray rule = "<?xml version=\"1.0\"?><fontconfig><selectfont><rejectfont>"
                            "<pattern><patelt name=\"family\"><string>" +
                            family.toUtf8() +
                            "</string></patelt></pattern></rejectfont></selectfont></fontconfig>";
    FcConfig* config = FcInitLoadConfig();
    if (config == nullptr)
        return;
    if (!FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(rule.constData()),
                                        FcFalse) ||
        !FcConfigBuildFonts(config) || !FcConfigSetCurrent(config)) {
        FcConfigDestroy(config);
        return;
    }
    // The current configuration holds its own reference now.
    FcConfigDestroy(config);
}
#endif

} // namespace

QString MaterialIcons::registerFont() {
    static const QString family = [] {
#if defined(Q_OS_LINUX) && !defined(Q_OS_ANDROID)
        leaveOutSystemCopies(QStringLiteral("Material Icons"));
#endif
        const int id = QFontDatabase::addApplicationFont(
            QStringLiteral(":/fulvane/icons/MaterialIcons-Regular.ttf"));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (families.isEmpty()) {
            qWarning("MaterialIcons: the icon font is missing from the resources");
            return QString();
        }
        return families.first();
    }();
    return family;
}

MaterialIcons::MaterialIcons(QObject* parent) : QObject(parent), m_fontFamily(registerFont()) {}

QHash<QString, char32_t> MaterialIcons::codepoints() {
    static const QHash<QString, char32_t> table = [] {
        QHash<QString, char32_t> names;
        QFile file(QStringLiteral(":/fulvane/icons/codepoints.scss"));
        // Without the list the table stays empty, and glyph() then reports each name as unknown.
        if (!file.open(QIODevice::ReadOnly))
            return names;
        // Lines of the form:  "sports_soccer": ea2f,
        static const QRegularExpression entry(QStringLiteral("\"([a-z0-9_]+)\":\\s*([0-9a-f]+)"));
        auto matches = entry.globalMatch(QString::fromUtf8(file.readAll()));
        while (matches.hasNext()) {
            const auto match = matches.next();
            // The code is hexadecimal: "ea2f" becomes U+EA2F, 59951 in decimal.
            names.insert(match.captured(1), char32_t(match.captured(2).toUInt(nullptr, 16)));
        }
        return names;
    }();
    return table;
}

QString MaterialIcons::glyph(const QString& name) const {
    const auto table = codepoints();
    const auto found = table.constFind(name);
    if (found == table.constEnd()) {
        // An object created by QML has an engine, which can raise the error in the calling script.
        // One created from C++ has none, so the message goes to the log.
        if (QQmlEngine* engine = qmlEngine(this))
            engine->throwError(QStringLiteral("AppIcon: unknown icon name \"%1\"").arg(name));
        else
            qWarning("AppIcon: unknown icon name \"%s\"", qPrintable(name));
        return QString();
    }
    const char32_t codepoint = found.value();
    return QString::fromUcs4(&codepoint, 1);
}
