#include "startup/startup.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <ctime>
#include <QtQml/qqmlextensionplugin.h>

// Registers the module's statically linked plugin; without it the linker may drop it and "import
// Fulvane" would not resolve.
Q_IMPORT_QML_PLUGIN(FulvanePlugin)

// The shared date picker: a birth date or a founding year decades back is
// a tap on the year and a tap on the year wanted away, not hundreds of
// month steps; the chosen year keeps the day inside the form's range.
class DatePickerTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QQmlEngine> m_engine;
    // Declared after the engine so that it is destroyed first: QML objects must not outlive the
    // engine that made them.
    std::unique_ptr<QObject> m_root;
    // Borrowed from the window, which owns the popup; valid from init() until cleanup() resets
    // m_root.
    QObject* m_picker = nullptr;

    QQuickWindow* window() const { return qobject_cast<QQuickWindow*>(m_root.get()); }

    // Depth-first search of the visual tree, returning the first match or null. It follows
    // childItems() because popup content and list delegates need not be QObject children of the
    // item they appear in.
    static QQuickItem* named(QQuickItem* root, const QString& name) {
        for (QQuickItem* child : root->childItems()) {
            if (child->objectName() == name)
                return child;
            if (QQuickItem* found = named(child, name))
                return found;
        }
        return nullptr;
    }

    // A failed QVERIFY here returns from tap() only; the test is marked as failed but the caller
    // goes on.
    void tap(QQuickItem* item) {
        QVERIFY(item);
        // mouseClick() takes window coordinates, so the centre is mapped out of the item's own
        // system: an unscaled 40x20 item at scene (100, 50) is clicked at (120, 60).
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(window(), Qt::LeftButton, {}, centre.toPoint());
    }

    // The picker counts months from 0 and QDate from 1, so a shownMonth of 11 becomes December.
    // The day is fixed at 1 so that only month and year are compared.
    QDate shownMonth() const {
        return QDate(m_picker->property("shownYear").toInt(),
                     m_picker->property("shownMonth").toInt() + 1, 1);
    }

private slots:
    void initTestCase() {
        // The clubs' zone, west of Greenwich, where a calendar's dates taken
        // as midnight UTC fall on the day before; ctest also runs the test
        // with TZ set to zones east and west, which are kept.
        if (!qEnvironmentVariableIsSet("TZ"))
            qputenv("TZ", "America/Bogota");
        tzset();
        Startup::prepareToolkit();
    }

    void init() {
        m_engine = std::make_unique<QQmlEngine>();
        Startup::prepareEngine(*m_engine);
        QQmlComponent component(m_engine.get());
        component.setData("import QtQuick\nimport QtQuick.Controls\nimport Fulvane\n"
                          "ApplicationWindow { width: 412; height: 892; visible: true\n"
                          "  property alias picker: picker\n"
                          "  function setRange(first, last, initial) {\n"
                          "    picker.firstDate = first; picker.lastDate = last;\n"
                          "    picker.initialDate = initial }\n"
                          "  DatePickerPopup { id: picker } }",
                          QUrl());
        m_root.reset(component.create());
        QVERIFY2(m_root, qPrintable(component.errorString()));
        QVERIFY(QTest::qWaitForWindowExposed(window()));
        m_picker = m_root->property("picker").value<QObject*>();
    }
    void cleanup() { m_root.reset(); }

    void yearInOneTap_data() {
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        QTest::addColumn<QDate>("initial");
        QTest::addColumn<int>("year");
        QTest::addColumn<QDate>("chosen");
        QTest::newRow("founding year, 1900 to today")
            << QDate(1900, 1, 1) << QDate(2026, 12, 15) << QDate(2026, 12, 15) << 1990
            << QDate(1990, 12, 15);
        // 10 March 2008 falls before the range starts, so the day moves up to 20 June, changing
        // the month too.
        QTest::newRow("the first year, day kept in range")
            << QDate(2008, 6, 20) << QDate(2021, 12, 31) << QDate(2015, 3, 10) << 2008
            << QDate(2008, 6, 20);
        // 30 November 2026 falls after the range ends, so the day moves back to 10 February.
        QTest::newRow("the last year, day kept in range")
            << QDate(1990, 1, 1) << QDate(2026, 2, 10) << QDate(2020, 11, 30) << 2026
            << QDate(2026, 2, 10);
        QTest::newRow("29 February into a common year")
            << QDate(1900, 1, 1) << QDate(2026, 12, 15) << QDate(2024, 2, 29) << 2023
            << QDate(2023, 2, 28);
    }
    void yearInOneTap() {
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        QFETCH(QDate, initial);
        QFETCH(int, year);
        QFETCH(QDate, chosen);
        m_picker->setProperty("firstDate", QDateTime(first, QTime(0, 0)));
        m_picker->setProperty("lastDate", QDateTime(last, QTime(0, 0)));
        m_picker->setProperty("initialDate", QDateTime(initial, QTime(0, 0)));
        QVERIFY(QMetaObject::invokeMethod(m_picker, "open"));
        // "opened" turns true only once the enter transition has ended, so the taps meet items at
        // their final place.
        QTRY_VERIFY(m_picker->property("opened").toBool());
        // An open popup is drawn in the window's overlay, not under the item that declares it, so
        // the search starts at the window's root.
        QQuickItem* layer = window()->contentItem();

        tap(named(layer, "yearButton"));
        QQuickItem* years = named(layer, "yearList");
        QTRY_VERIFY(years && years->isVisible() && years->width() > 0);
        // The list opens on the shown year (positioned once laid out); the
        // user scrolls to the one wanted.
        QCoreApplication::sendPostedEvents();
        // Lets the list's own deferred positioning run first; otherwise it could undo the scroll
        // below.
        QCoreApplication::processEvents();
        // Years run newest first, so the index is the distance from the last year: 2026 - 1990 =
        // 36. Mode 0 is ListView.Beginning.
        QVERIFY(QMetaObject::invokeMethod(years, "positionViewAtIndex",
                                          Q_ARG(int, last.year() - year), Q_ARG(int, 0)));
        QQuickItem* wanted = nullptr;
        // Delegates exist only near the visible part of the list, so the search is repeated until
        // the wanted one has been created.
        QTRY_VERIFY((wanted = named(layer, QStringLiteral("year%1").arg(year))) != nullptr);
        tap(wanted);

        QTRY_VERIFY(!years->isVisible());
        QCOMPARE(shownMonth(), QDate(chosen.year(), chosen.month(), 1));
        // Attached after the year is chosen, so only the signal from the accept button is counted.
        QSignalSpy accepted(m_picker, SIGNAL(accepted(QDateTime)));
        tap(named(layer, "acceptDate"));
        QTRY_COMPARE(accepted.size(), 1);
        QCOMPARE(accepted.first().first().toDateTime().date(), chosen);
    }

    // The day tapped is the day chosen, in the device's own date, whatever
    // its zone: ctest runs this test under zones east and west of UTC. The
    // forms hand their limits over as a QDate (midnight UTC once in
    // JavaScript) or as a local date and time (now); both mean their local
    // day, so today and the first of a month can be chosen.
    void tappedDayIsChosen_data() {
        QTest::addColumn<QVariant>("first");
        QTest::addColumn<QVariant>("last");
        QTest::addColumn<QVariant>("initial");
        QTest::addColumn<QString>("header");
        QTest::addColumn<int>("months");
        QTest::addColumn<int>("day");
        QTest::addColumn<QDate>("chosen");
        const QVariant now = QDateTime(QDate(2027, 1, 1), QTime(10, 37));
        const QVariant late = QDateTime(QDate(2027, 1, 1), QTime(23, 50));
        QTest::newRow("event from now: today")
            << now << QVariant(QDate(2030, 1, 1)) << now << "vie, 1 de enero" << 0 << 1
            << QDate(2027, 1, 1);
        QTest::newRow("event from now: the 10th")
            << now << QVariant(QDate(2030, 1, 1)) << now << "vie, 1 de enero" << 0 << 10
            << QDate(2027, 1, 10);
        QTest::newRow("event late in the evening: today")
            << late << QVariant(QDate(2030, 1, 1)) << late << "vie, 1 de enero" << 0 << 1
            << QDate(2027, 1, 1);
        QTest::newRow("event from now: the 1st of next month")
            << now << QVariant(QDate(2030, 1, 1)) << now << "vie, 1 de enero" << 1 << 1
            << QDate(2027, 2, 1);
        QTest::newRow("export month as a date: 1 February")
            << QVariant(QDate(2025, 1, 1)) << QVariant(QDate(2029, 12, 31))
            << QVariant(QDate(2027, 1, 1)) << "vie, 1 de enero" << 1 << 1 << QDate(2027, 2, 1);
        QTest::newRow("birth date: the last day allowed")
            << QVariant(QDate(2008, 1, 1)) << QVariant(QDate(2021, 12, 31))
            << QVariant(QDate(2021, 12, 31)) << "vie, 31 de diciembre" << 0 << 31
            << QDate(2021, 12, 31);
        QTest::newRow("a day before the first allowed is refused")
            << QVariant(QDate(2008, 6, 20)) << QVariant(QDate(2021, 12, 31))
            << QVariant(QDate(2008, 6, 20)) << "vie, 20 de junio" << 0 << 19
            << QDate(2008, 6, 20);
        QTest::newRow("a day after the last allowed is refused")
            << now << QVariant(QDate(2027, 1, 15)) << now << "vie, 1 de enero" << 0 << 16
            << QDate(2027, 1, 1);
    }
    void tappedDayIsChosen() {
        QFETCH(QVariant, first);
        QFETCH(QVariant, last);
        QFETCH(QVariant, initial);
        QFETCH(QString, header);
        QFETCH(int, months);
        QFETCH(int, day);
        QFETCH(QDate, chosen);
        QVERIFY(QMetaObject::invokeMethod(m_root.get(), "setRange", Q_ARG(QVariant, first),
                                          Q_ARG(QVariant, last), Q_ARG(QVariant, initial)));
        QVERIFY(QMetaObject::invokeMethod(m_picker, "open"));
        QTRY_VERIFY(m_picker->property("opened").toBool());
        QQuickItem* layer = window()->contentItem();
        QQuickItem* shown = named(layer, "chosenDate");
        QVERIFY(shown);
        QCOMPARE(shown->property("text").toString(), header);

        const QDate start = initial.typeId() == QMetaType::QDate ? initial.toDate()
                                                                  : initial.toDateTime().date();
        QCOMPARE(shownMonth(), QDate(start.year(), start.month(), 1));
        // The initial day is the one marked, and it can be chosen.
        QQuickItem* startCell = named(layer, QStringLiteral("day%1").arg(start.day()));
        QVERIFY(startCell);
        QVERIFY(startCell->property("chosen").toBool());
        QVERIFY(startCell->property("usable").toBool());
        for (int i = 0; i < months; ++i)
            tap(named(layer, "nextMonth"));
        QCOMPARE(shownMonth(), QDate(start.year(), start.month(), 1).addMonths(months));

        QQuickItem* cell = named(layer, QStringLiteral("day%1").arg(day));
        QVERIFY(cell);
        tap(cell);
        QCOMPARE(cell->property("chosen").toBool(), chosen.day() == day);
        QSignalSpy accepted(m_picker, SIGNAL(accepted(QDateTime)));
        tap(named(layer, "acceptDate"));
        QTRY_COMPARE(accepted.size(), 1);
        QCOMPARE(accepted.first().first().toDateTime().date(), chosen);
        // What the forms do with it: a JavaScript date handed to C++ as a
        // QDate is its local day.
        QCOMPARE(accepted.first().first().toDate(), chosen);
    }

    // West of Greenwich (the clubs' own zone) the day tapped is the day
    // chosen, today included when today is the first allowed day.
    void theDayTappedIsTheDayChosenInTheClubsZone() {
        const QDate today(2027, 1, 2);
        m_picker->setProperty("firstDate", QDateTime(today, QTime(0, 45)));
        m_picker->setProperty("lastDate", QDateTime(today.addDays(60), QTime(0, 0)));
        m_picker->setProperty("initialDate", QDateTime(today, QTime(0, 45)));
        QVERIFY(QMetaObject::invokeMethod(m_picker, "open"));
        QTRY_VERIFY(m_picker->property("opened").toBool());
        QQuickItem* layer = window()->contentItem();
        QQuickItem* cell = nullptr;
        QTRY_VERIFY((cell = named(layer, QStringLiteral("day2"))) != nullptr);
        QVERIFY(cell->property("usable").toBool());
        QVERIFY(cell->property("chosen").toBool());
        QVERIFY(!named(layer, QStringLiteral("day1"))->property("usable").toBool());
        tap(named(layer, QStringLiteral("day9")));
        QSignalSpy accepted(m_picker, SIGNAL(accepted(QDateTime)));
        tap(named(layer, "acceptDate"));
        QTRY_COMPARE(accepted.size(), 1);
        QCOMPARE(accepted.first().first().toDateTime().date(), QDate(2027, 1, 9));
    }

    // A help text, when the form gives one, shows above the date.
    void helpTextShownWhenGiven_data() {
        QTest::addColumn<QString>("helpText");
        QTest::addColumn<bool>("shown");
        QTest::newRow("none") << QString() << false;
        QTest::newRow("the export's month")
            << QStringLiteral("Selecciona una fecha del mes a exportar") << true;
    }
    void helpTextShownWhenGiven() {
        QFETCH(QString, helpText);
        QFETCH(bool, shown);
        m_picker->setProperty("helpText", helpText);
        QVERIFY(QMetaObject::invokeMethod(m_picker, "open"));
        QTRY_VERIFY(m_picker->property("opened").toBool());
        // The item must exist even without a text; only its visibility differs.
        QQuickItem* help = named(window()->contentItem(), "helpText");
        QVERIFY(help);
        QCOMPARE(help->isVisible(), shown);
        if (shown)
            QCOMPARE(help->property("text").toString(), helpText);
    }

    // The years offered are exactly those of the range, newest first.
    void yearsOfTheRange() {
        m_picker->setProperty("firstDate", QDateTime(QDate(1995, 5, 1), QTime(0, 0)));
        m_picker->setProperty("lastDate", QDateTime(QDate(2026, 1, 1), QTime(0, 0)));
        m_picker->setProperty("initialDate", QDateTime(QDate(2026, 1, 1), QTime(0, 0)));
        QVERIFY(QMetaObject::invokeMethod(m_picker, "open"));
        QTRY_VERIFY(m_picker->property("opened").toBool());
        tap(named(window()->contentItem(), "monthTitle"));
        QQuickItem* years = named(window()->contentItem(), "yearList");
        QTRY_VERIFY(years && years->isVisible());
        QCOMPARE(years->property("count").toInt(), 2026 - 1995 + 1);
    }
    // The events' month calendar shows the weeks that hold the month's
    // days, each on its own date in every zone: a month that starts on the
    // week's first day opens on its 1st, not on a week of the month before.
    void theEventCalendarShowsOnlyTheMonthsWeeks_data() {
        QTest::addColumn<QString>("month");
        QTest::addColumn<bool>("mondayFirst");
        QTest::addColumn<QString>("firstShown");
        QTest::addColumn<QString>("lastShown");
        QTest::addColumn<int>("cells");
        QTest::newRow("February 2027 starts on a Monday")
            << "2027-02-01" << true << "2027-02-01" << "2027-02-28" << 28;
        QTest::newRow("February 2026 starts on a Sunday, Sunday first")
            << "2026-02-01" << false << "2026-02-01" << "2026-02-28" << 28;
        QTest::newRow("January 2027 starts on a Friday")
            << "2027-01-01" << true << "2026-12-28" << "2027-01-31" << 35;
        QTest::newRow("March 2026, Sunday first, ends into April")
            << "2026-03-01" << false << "2026-03-01" << "2026-04-04" << 35;
        QTest::newRow("March 2026, Monday first, takes six weeks")
            << "2026-03-01" << true << "2026-02-23" << "2026-04-05" << 42;
    }
    void theEventCalendarShowsOnlyTheMonthsWeeks() {
        QFETCH(QString, month);
        QFETCH(bool, mondayFirst);
        QFETCH(QString, firstShown);
        QFETCH(QString, lastShown);
        QFETCH(int, cells);
        QQmlComponent component(m_engine.get());
        component.setData(QStringLiteral("import QtQuick\nimport QtQuick.Controls\nimport Fulvane\n"
                                         "ApplicationWindow { width: 412; height: 700; visible: true\n"
                                         "  MonthCalendar { objectName: 'cal'; width: 400;"
                                         " focusedIso: '%1'; selectedIso: ''; mondayFirst: %2 } }")
                              .arg(month, mondayFirst ? "true" : "false")
                              .toUtf8(),
                          QUrl());
        std::unique_ptr<QObject> root(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));
        auto* shown = qobject_cast<QQuickWindow*>(root.get());
        QVERIFY(QTest::qWaitForWindowExposed(shown));
        QQuickItem* grid = named(shown->contentItem(), "monthGrid");
        QVERIFY(grid);
        QStringList days;
        for (QQuickItem* child : grid->childItems())
            if (child->objectName().startsWith("day_"))
                days.append(child->property("dayIso").toString());
        QCOMPARE(days.size(), cells);
        QCOMPARE(days.first(), firstShown);
        QCOMPARE(days.last(), lastShown);
        // Seven columns: each week's first cell starts the row.
        QQuickItem* first = named(grid, "day_" + days.at(0));
        QQuickItem* eighth = named(grid, "day_" + days.at(7));
        QVERIFY(first && eighth);
        QCOMPARE(eighth->x(), first->x());
        QVERIFY(eighth->y() > first->y());
    }
};

QTEST_MAIN(DatePickerTest)
#include "tst_date_picker.moc"
