// Icons are named in the views; a misspelt name would draw nothing, so every
// literal name in the module's views must be a name of the icon font.

#include "qml/material_icons.h"
#include "startup/qml_module_files.h"

#include <QFile>
#include <QFontDatabase>
#include <QRegularExpression>
#include <QtTest>

class MaterialIconsTest : public QObject {
    Q_OBJECT

private slots:
    void glyphOfKnownNames_data();
    void glyphOfKnownNames();
    void unknownNameGivesNoGlyph();
    void fontIsInTheResources();
    void everyIconNamedInTheViewsExists();
};

void MaterialIconsTest::glyphOfKnownNames_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<uint>("codepoint");
    QTest::newRow("sports_soccer") << "sports_soccer" << 0xea2fu;
    QTest::newRow("logout") << "logout" << 0xe9bau;
    QTest::newRow("fingerprint") << "fingerprint" << 0xe90du;
}

void MaterialIconsTest::glyphOfKnownNames() {
    QFETCH(QString, name);
    QFETCH(uint, codepoint);
    MaterialIcons icons;
    const QString glyph = icons.glyph(name);
    QCOMPARE(glyph.toUcs4(), QList<uint>{codepoint});
}

void MaterialIconsTest::unknownNameGivesNoGlyph() {
    MaterialIcons icons;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("unknown icon name \"sports_socer\""));
    QVERIFY(icons.glyph(QStringLiteral("sports_socer")).isEmpty());
}

void MaterialIconsTest::fontIsInTheResources() {
    MaterialIcons icons;
    QVERIFY(!icons.fontFamily().isEmpty());
    QVERIFY(MaterialIcons::codepoints().size() > 1000);
}

void MaterialIconsTest::everyIconNamedInTheViewsExists() {
    // AppIcon { name: "x" ... } and properties or JS keys that hand a name on
    // to one, such as icon: "x", iconName: "x" or "icon": "x".
    static const QRegularExpression named(QStringLiteral(
        R"re((?:AppIcon\s*\{[^}]*?\bname|"?\bicon"?|\biconName)\s*:\s*"([a-z0-9_]+)")re"));
    const auto table = MaterialIcons::codepoints();
    QStringList unknown;
    int checked = 0;
    for (const QUrl& url : QmlModuleFiles::all()) {
        QFile file(QLatin1Char(':') + url.path());
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(url.toString()));
        const QString text = QString::fromUtf8(file.readAll());
        auto matches = named.globalMatch(text);
        while (matches.hasNext()) {
            const QString name = matches.next().captured(1);
            ++checked;
            if (!table.contains(name))
                unknown << url.fileName() + QLatin1String(": ") + name;
        }
    }
    QVERIFY2(unknown.isEmpty(), qPrintable(unknown.join(QLatin1String(", "))));
    // The views name dozens of icons; seeing none means the pattern broke.
    QVERIFY2(checked > 20, qPrintable(QString::number(checked)));
}

QTEST_MAIN(MaterialIconsTest)
#include "tst_material_icons.moc"
