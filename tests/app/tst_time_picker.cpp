#include "startup/startup.h"
#include "visual_tree.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(FulvanePlugin)

// The shared time picker: each column turns by the mouse wheel (one value
// per notch, round the ends) and a click on a shown value chooses it, as
// well as by dragging.
class TimePickerTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QObject> m_root;
    QObject* m_picker = nullptr;

    QQuickWindow* window() const { return qobject_cast<QQuickWindow*>(m_root.get()); }

    QQuickItem* column(const QString& name) const {
        // The popup's items live in the window's overlay, beside the content.
        QQuickItem* root = window()->contentItem()->parentItem();
        return itemNamed(root ? root : window()->contentItem(), name);
    }

    void turn(QQuickItem* wheel, int angle) {
        const QPointF at = wheel->mapToScene(QPointF(wheel->width() / 2, wheel->height() / 2));
        QWheelEvent event(at, window()->mapToGlobal(at.toPoint()), QPoint(), QPoint(0, angle),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(window(), &event);
    }

private slots:
    void initTestCase() { Startup::prepareToolkit(); }

    void init() {
        m_engine = std::make_unique<QQmlEngine>();
        Startup::prepareEngine(*m_engine);
        QQmlComponent component(m_engine.get());
        component.setData("import QtQuick\nimport QtQuick.Controls\nimport Fulvane\n"
                          "ApplicationWindow { width: 412; height: 892; visible: true\n"
                          "  property alias picker: picker\n"
                          "  TimePickerPopup { id: picker; initialHour: 23; initialMinute: 58 } }",
                          QUrl());
        m_root.reset(component.create());
        QVERIFY2(m_root, qPrintable(component.errorString()));
        QVERIFY(QTest::qWaitForWindowExposed(window()));
        m_picker = m_root->property("picker").value<QObject*>();
        QMetaObject::invokeMethod(m_picker, "open");
        QTRY_VERIFY(m_picker->property("opened").toBool());
    }
    void cleanup() { m_root.reset(); }

    void wheelAndClicksTurnTheColumns() {
        QQuickItem* hours = column("hours");
        QQuickItem* minutes = column("minutes");
        QVERIFY(hours && minutes);
        QCOMPARE(minutes->property("currentIndex").toInt(), 58);

        // Down one notch: the next minute; two more: round past 59.
        turn(minutes, -120);
        QTRY_COMPARE(minutes->property("currentIndex").toInt(), 59);
        turn(minutes, -120);
        turn(minutes, -120);
        QTRY_COMPARE(minutes->property("currentIndex").toInt(), 1);
        // Small touchpad deltas add up to one step.
        for (int i = 0; i < 4; ++i)
            turn(hours, 30);
        QTRY_COMPARE(hours->property("currentIndex").toInt(), 22);

        // A click on the value shown just above the chosen one chooses it
        // (once the column has come to rest).
        QTRY_VERIFY(!hours->property("moving").toBool());
        QTest::qWait(400);
        // The value drawn just before the chosen one.
        QQuickItem* shown = nullptr;
        QList<QQuickItem*> items{hours};
        while (!items.isEmpty() && !shown) {
            QQuickItem* item = items.takeFirst();
            if (item->property("index").toInt() == 21 && item->property("text").isValid() &&
                item->isVisible())
                shown = item;
            items.append(item->childItems());
        }
        QVERIFY(shown);
        const int shownHour = 21;
        QCOMPARE(shown->property("text").toString(), QStringLiteral("21"));
        const QPointF above = shown->mapToScene(QPointF(shown->width() / 2, shown->height() / 2));
        QVERIFY(hours->contains(hours->mapFromScene(above)));
        QTest::mouseClick(window(), Qt::LeftButton, {}, above.toPoint());
        QTRY_COMPARE(hours->property("currentIndex").toInt(), shownHour);

        QSignalSpy accepted(m_picker, SIGNAL(accepted(int, int)));
        QQuickItem* accept = column("acceptTime");
        QVERIFY(accept);
        const QPointF centre = accept->mapToScene(QPointF(accept->width() / 2, accept->height() / 2));
        QTest::mouseClick(window(), Qt::LeftButton, {}, centre.toPoint());
        QTRY_COMPARE(accepted.size(), 1);
        QCOMPARE(accepted.first().at(0).toInt(), shownHour);
        QCOMPARE(accepted.first().at(1).toInt(), 1);
    }
};

QTEST_MAIN(TimePickerTest)
#include "tst_time_picker.moc"
