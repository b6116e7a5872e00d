#include "platform/fakes/install_fakes.h"
#include "qml/scene_graph.h"
#include "stack_window.h"
#include "startup/startup.h"

#include <QImage>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <cmath>

Q_IMPORT_QML_PLUGIN(FulvanePlugin)

namespace {

// WCAG 2 relative luminance and contrast ratio.
double luminance(const QColor& colour) {
    // Undoes the sRGB gamma, with a straight line for the darkest values. The three weights below
    // add up to 1, so white has luminance 1 and black 0.
    auto channel = [](double c) {
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
           0.0722 * channel(colour.blueF());
}

double contrast(const QColor& a, const QColor& b) {
    // The lighter colour goes on top, so the order of the arguments does not matter. White on
    // black gives 1.05 / 0.05 = 21, and equal colours give 1.
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A translucent colour as it shows over `below`.
QColor over(const QColor& top, const QColor& below) {
    // The result is opaque. White with alpha 0.5 over black gives 0.5 in each channel.
    const double a = top.alphaF();
    return QColor::fromRgbF(float(top.redF() * a + below.redF() * (1 - a)),
                            float(top.greenF() * a + below.greenF() * (1 - a)),
                            float(top.blueF() * a + below.blueF() * (1 - a)));
}

constexpr double kWcagAA = 4.5;

} // namespace

// The login's texts on the pitch read at WCAG AA at least: the validation
// messages on their backing, the placeholders on the panel behind them.
class LoginReadabilityTest : public QObject {
    Q_OBJECT

    std::unique_ptr<StackWindow> m_app;

    // Walks the visual tree below the root and recognises a message by its "backing" property.
    // isVisible() also takes the ancestors into account, so a message inside a hidden parent is
    // left out.
    QList<QQuickItem*> messages(QQuickItem* root) {
        QList<QQuickItem*> found;
        for (QQuickItem* child : root->childItems()) {
            if (child->property("backing").isValid() && child->isVisible())
                found.append(child);
            found.append(messages(child));
        }
        return found;
    }

private slots:
    void initTestCase() { Startup::prepareToolkit(); }

    void init() {
        PlatformFakes::install();
        m_app = std::make_unique<StackWindow>();
        QVERIFY2(m_app->error().isEmpty(), qPrintable(m_app->error()));
        QVERIFY(QTest::qWaitForWindowExposed(&m_app->window()));
        m_app->call("pushNamed", {"/login"});
        QTRY_VERIFY(m_app->currentPage());
        // The panel fades in when the screen opens.
        QTRY_VERIFY(!m_app->stack().property("busy").toBool());
    }
    void cleanup() { m_app.reset(); }

    void validationMessages() {
        QObject* state = m_app->currentPage()->findChild<QObject*>("loginState");
        QVERIFY(state);
        // An address without an at sign and an untouched, empty password give one message for each
        // field.
        state->setProperty("email", "sin-arroba");
        QVERIFY(QMetaObject::invokeMethod(state, "submit"));
        QList<QQuickItem*> shown;
        // The assignment sits inside the macro because the expression is evaluated again on each
        // try; shown ends up with the list that had two entries.
        QTRY_COMPARE((shown = messages(m_app->currentPage())).size(), 2);
        for (QQuickItem* message : shown) {
            const QColor text = message->property("color").value<QColor>();
            const QColor backing = message->property("backing").value<QColor>();
            QVERIFY2(contrast(text, backing) >= kWcagAA,
                     qPrintable(QString::number(contrast(text, backing))));
        }
    }

    void placeholders_data() {
        QTest::addColumn<QString>("field");
        QTest::newRow("e-mail") << "emailField";
        QTest::newRow("password") << "passwordField";
    }
    void placeholders() {
        QFETCH(QString, field);
        auto* input = m_app->currentPage()->findChild<QQuickItem*>(field);
        QVERIFY(input);
        // The placeholder shows only while the field is empty.
        QCOMPARE(input->property("text").toString(), QString());
        // The panel (the form's parent) has faded in.
        QTRY_COMPARE(input->parentItem()->parentItem()->opacity(), 1.0);
        // The panel right of the placeholder, where the field has no text.
        const QPointF spot = input->mapToScene(QPointF(input->width() * 0.7, input->height() / 2));
        QColor behind;
        // pixelColor() gives an invalid colour for a point outside the image, so the grab is
        // repeated until it covers the spot.
        QTRY_VERIFY((behind = m_app->window().grabWindow().pixelColor(spot.toPoint())).isValid());
        const QColor placeholder = input->property("placeholderTextColor").value<QColor>();
        // The placeholder may be translucent, so it is blended with what lies behind it before
        // measuring.
        const double ratio = contrast(over(placeholder, behind), behind);
        QVERIFY2(ratio >= kWcagAA,
                 qPrintable(QStringLiteral("%1 on %2: %3")
                                .arg(placeholder.name(QColor::HexArgb), behind.name())
                                .arg(ratio)));
    }

    // The offscreen platform draws with Qt Quick's software renderer, which
    // draws no blur: the panel keeps its plain veil and the effects module
    // is never loaded, however many frames go by.
    void noGlassWhereEffectsAreNotDrawn() {
        QVERIFY(!SceneGraph::drawsEffects());
        auto* glass = m_app->currentPage()->findChild<QObject*>("frostedGlass");
        QVERIFY(glass);
        QSignalSpy frames(&m_app->window(), &QQuickWindow::frameSwapped);
        m_app->window().update();
        QTRY_VERIFY(frames.count() >= 1);
        QTest::qWait(50);
        QVERIFY(!glass->property("active").toBool());
        QCOMPARE(glass->property("item").value<QObject*>(), nullptr);
    }
};

// A window needs a GUI application, unlike the tests that run with the guiless main.
QTEST_MAIN(LoginReadabilityTest)
#include "tst_login_readability.moc"
