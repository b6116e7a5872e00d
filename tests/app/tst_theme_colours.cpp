/*
 * Checks the colour constants of the C++ FootballTheme against the QML singleton of the same name.
 * A small QML object, built once before the tests, holds the singleton and stays alive for the
 * whole run. Each row's tag doubles as the name of the QML property to look up, so the table needs
 * only the C++ value. A second table checks the text that hex() makes of a colour.
 */
#include "qml/football_theme.h"
#include "startup/startup.h"

#include <QColor>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

// Links the statically built QML module into this program; the "import Fulvane" below depends on
// it.
Q_IMPORT_QML_PLUGIN(FulvanePlugin)

// The colours the C++ states hand to the views carry the theme's names: each
// one is the colour the QML theme gives that name, so a state's "emerald"
// is the views' emerald. A change to one side alone fails here.
class ThemeColoursTest : public QObject {
    Q_OBJECT

    QQmlEngine m_engine;
    // Declared after the engine so that it is destroyed before it: an object made by QML must not
    // outlive its engine.
    std::unique_ptr<QObject> m_holder;

private slots:
    void initTestCase() {
        Startup::prepareToolkit();
        Startup::prepareEngine(m_engine);
        QQmlComponent component(&m_engine);
        // C++ cannot name the singleton directly here, so a property of a plain QtObject carries
        // it over.
        component.setData("import QtQuick\nimport Fulvane\n"
                          "QtObject { readonly property var theme: FootballTheme }",
                          QUrl());
        std::unique_ptr<QObject> holder(component.create());
        QVERIFY2(holder, qPrintable(component.errorString()));
        QVERIFY(holder->property("theme").value<QObject*>());
        // Kept only once the checks above have passed. When one fails, initTestCase() returns
        // early and Qt Test runs no test, so the tests can use m_holder without a null check.
        m_holder = std::move(holder);
    }

    // The tag has to be spelled exactly like the QML property, and a colour is compared only if it
    // has a row here.
    void sameColourAsTheTheme_data() {
        QTest::addColumn<QRgb>("cpp");
        QTest::newRow("successGreen") << FootballTheme::successGreen;
        QTest::newRow("clubGreen") << FootballTheme::clubGreen;
        QTest::newRow("nightGreen") << FootballTheme::nightGreen;
        QTest::newRow("emerald") << FootballTheme::emerald;
        QTest::newRow("errorRed") << FootballTheme::errorRed;
        QTest::newRow("rose") << FootballTheme::rose;
        QTest::newRow("snackGrey") << FootballTheme::snackGrey;
        QTest::newRow("grey500") << FootballTheme::grey500;
        QTest::newRow("grey400") << FootballTheme::grey400;
        QTest::newRow("vividBlue") << FootballTheme::vividBlue;
        QTest::newRow("royalBlue") << FootballTheme::royalBlue;
        QTest::newRow("blue") << FootballTheme::blue;
        QTest::newRow("oceanBlue") << FootballTheme::oceanBlue;
        QTest::newRow("paleBlue") << FootballTheme::paleBlue;
        QTest::newRow("brightGreen") << FootballTheme::brightGreen;
        QTest::newRow("grassGreen") << FootballTheme::grassGreen;
        QTest::newRow("green700") << FootballTheme::green700;
        QTest::newRow("green50") << FootballTheme::green50;
        QTest::newRow("paleMint") << FootballTheme::paleMint;
        QTest::newRow("teal") << FootballTheme::teal;
        QTest::newRow("darkTeal") << FootballTheme::darkTeal;
        QTest::newRow("red600") << FootballTheme::red600;
        QTest::newRow("red700") << FootballTheme::red700;
        QTest::newRow("red800") << FootballTheme::red800;
        QTest::newRow("redAccent") << FootballTheme::redAccent;
        QTest::newRow("paleRed") << FootballTheme::paleRed;
        QTest::newRow("amber") << FootballTheme::amber;
        QTest::newRow("darkAmber") << FootballTheme::darkAmber;
        QTest::newRow("orange") << FootballTheme::orange;
    }
    void sameColourAsTheTheme() {
        QFETCH(QRgb, cpp);
        auto* theme = m_holder->property("theme").value<QObject*>();
        const QVariant qml = theme->property(QTest::currentDataTag());
        // An unknown property name gives an invalid variant, so a missing name is reported as such
        // and not as a wrong colour.
        QVERIFY2(qml.isValid(), QTest::currentDataTag());
        // rgba() has the same layout as QRgb with alpha in the top byte, so a difference in
        // opacity fails as well.
        QCOMPARE(qml.value<QColor>().rgba(), cpp);
    }

    // The text form that states hand over: six capital hexadecimal digits.
    void hexIsTheViewsTextForm_data() {
        // The rows cover the two edge cases: nightGreen's red part, 0A, keeps its zero, and
        // 0x8C000000 loses its alpha and becomes "#000000", not an eight-digit text.
        QTest::addColumn<QRgb>("colour");
        QTest::addColumn<QString>("text");
        QTest::newRow("emerald") << FootballTheme::emerald << "#10B981";
        QTest::newRow("leading zeros") << FootballTheme::nightGreen << "#0A1F0B";
        QTest::newRow("alpha left out") << QRgb(0x8C000000) << "#000000";
    }
    void hexIsTheViewsTextForm() {
        QFETCH(QRgb, colour);
        QFETCH(QString, text);
        QCOMPARE(FootballTheme::hex(colour), text);
    }
};

QTEST_MAIN(ThemeColoursTest)
#include "tst_theme_colours.moc"
