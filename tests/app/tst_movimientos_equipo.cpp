/*
 * Drives the movements page through the real QML screens in a window, with a fake server giving
 * the data. Each test first sets the answer for kMovimientos and then calls openFromTheDesk(),
 * which reaches the page as a user would. To change what comes next, a test replaces that answer
 * before it triggers the next request. Results are checked in three places: the page's
 * "movimientosState" object, the items on screen, and the queries the server recorded.
 */
#include "client_test.h"
#include "models/user_model.h"
#include "stack_window.h"
#include "startup/startup.h"
#include "utils/json_codec.h"
#include "visual_tree.h"

#include <QQuickItem>
#include <QTest>
#include <QUrlQuery>
#include <QtQml/qqmlextensionplugin.h>

// The QML module is linked in statically, so its plugin must be imported by name for the engine to
// find the screens.
Q_IMPORT_QML_PLUGIN(FulvanePlugin)

namespace {

// The finance desk asks this one and the movements page the other, so queriesTo() can tell their
// requests apart.
const QString kFinanzas = QStringLiteral("/fulvane_api/get_finanzas.php");
const QString kMovimientos = QStringLiteral("/fulvane_api/get_movimientos.php");

// The team number 7 comes back as the codEqu of the movements query in
// pagesFollowOneAnotherNewestFirst().
UserModel manager() {
    return UserModel::fromJson({{"codUsu", 3}, {"codEqu", 7}, {"codRol", 1}, {"docUsu", 100}});
}

// A page of `count` movements numbered from `first` (newest first), of
// `total` in `pages` pages, with three months for the chart.
QByteArray page(int number, int first, int count, int total, const QString& kind = {}) {
    QVariantList rows;
    // The number in the concept lets tests check order and joins between pages: page(2, 50, 10,
    // 60) holds "Movimiento 50" to "Movimiento 59". Without a kind, every third row is an "egreso"
    // and the others are "ingreso".
    for (int i = first; i < first + count; ++i)
        rows.append(QVariantMap{{"tipo", kind.isEmpty() ? (i % 3 == 0 ? "egreso" : "ingreso") : kind},
                                {"monto", 1000 * (i + 1)},
                                {"concepto", QStringLiteral("Movimiento %1").arg(i)},
                                {"fecha", "2026-03-01 10:00:00"}});
    // The months are fixed and do not add up from the rows. They run from oldest to newest, and
    // February has no income, so a zero figure is covered too.
    const QVariantList months{
        QVariantMap{{"mes", "2026-01"}, {"ingresos", 250000}, {"gastos", 40000}},
        QVariantMap{{"mes", "2026-02"}, {"ingresos", 0}, {"gastos", 90000}},
        QVariantMap{{"mes", "2026-03"}, {"ingresos", 1234567}, {"gastos", 2500}}};
    // Adding 49 before dividing rounds the page count up: 60 movements make 2 pages, 3 make 1 and
    // 0 make none. A total of 0 also turns the status to "empty" and leaves the months out.
    return Json::encode(QVariantMap{{"status", total > 0 ? "success" : "empty"},
                                    {"data", rows},
                                    {"pagina", number},
                                    {"por_pagina", 50},
                                    {"total", total},
                                    {"paginas", (total + 49) / 50},
                                    {"meses", total > 0 ? months : QVariantList()}});
}

} // namespace

// "Ver todo" of the finance desk: every movement, page after page, the
// filters, the monthly chart with its figures as text, and a refusal.
class MovimientosEquipoTest : public ClientTest {
    Q_OBJECT

    std::unique_ptr<StackWindow> m_app;

    // Keeps the order of arrival, so first() is the page's opening request and last() the latest
    // one.
    QList<QUrlQuery> queriesTo(const QString& path) const {
        QList<QUrlQuery> found;
        for (const ReceivedRequest& request : m_server->requests())
            if (request.path == path)
                found.append(request.queryItems());
        return found;
    }

    // The desk opened, "Ver todo" tapped: the movements page on top.
    QQuickItem* openFromTheDesk() {
        QQuickItem* desk = m_app->openScreen(QStringLiteral("FinanzasEquipoScreen"),
                                             {{QStringLiteral("user"), QVariant::fromValue(manager())}});
        QQuickItem* all = nullptr;
        // The QTRY macros leave by a plain return on failure, which does not compile in a function
        // returning a pointer, so they run inside a lambda that returns nothing.
        [&] {
            // The assignment inside the condition looks the button up again on each try, as it may
            // not exist yet.
            QTRY_VERIFY((all = itemNamed(desk, "verTodo")) && all->isVisible());
            // While the stack is busy its pages are still moving, and a click could miss the
            // button.
            QTRY_VERIFY(!m_app->stack().property("busy").toBool());
        }();
        m_app->click(all);
        [&] {
            QTRY_COMPARE(m_app->currentPage()->property("title").toString(),
                         "Todos los Movimientos");
            QTRY_VERIFY(!m_app->stack().property("busy").toBool());
        }();
        return m_app->currentPage();
    }

    // Reads the rows from the state and not from drawn items, so the count does not depend on what
    // is scrolled into view.
    static QStringList concepts(QQuickItem* page) {
        QStringList shown;
        QObject* state = page->findChild<QObject*>("movimientosState");
        for (const QVariant& row : state->property("movimientos").toList())
            shown << row.toMap().value("concepto").toString();
        return shown;
    }

private slots:
    // The toolkit is prepared once, before init() builds the first window.
    void initTestCase() {
        ClientTest::initTestCase();
        Startup::prepareToolkit();
    }
    void init() {
        ClientTest::init();
        // The desk's own data is answered as empty, since these tests only pass through it.
        m_server->answer(kFinanzas, FakeAnswer::json(200, R"({"status":"empty","balance":0})"));
        m_server->answer(QStringLiteral("/fulvane_api/get_jugadores_finanzas.php"),
                         FakeAnswer::json(200, R"({"status":"empty"})"));
        m_app = std::make_unique<StackWindow>();
        QVERIFY2(m_app->error().isEmpty(), qPrintable(m_app->error()));
        QVERIFY(QTest::qWaitForWindowExposed(&m_app->window()));
    }
    // QtTest calls this after a failed test as well, so no window is carried into the next one.
    void cleanup() { m_app.reset(); }

    void pagesFollowOneAnotherNewestFirst() {
        m_server->answer(kMovimientos, FakeAnswer::json(200, page(1, 0, 50, 60)));
        QQuickItem* movements = openFromTheDesk();
        QTRY_COMPARE(concepts(movements).size(), 50);
        // Opening the page must load the first page only; the second waits for the button.
        QCOMPARE(queriesTo(kMovimientos).size(), 1);
        QCOMPARE(queriesTo(kMovimientos).first().queryItemValue("codEqu"), "7");
        QCOMPARE(queriesTo(kMovimientos).first().queryItemValue("pagina"), "1");
        // With no filter chosen the parameter is left out, not sent empty.
        QVERIFY(!queriesTo(kMovimientos).first().hasQueryItem("tipo"));
        QCOMPARE(itemNamed(movements, "movementsSummary")->property("text").toString(),
                 "Mostrando 50 de 60 movimientos");

        // The new answer must be in place before the button fires, or page 1 would be served
        // again.
        m_server->answer(kMovimientos, FakeAnswer::json(200, page(2, 50, 10, 60)));
        QQuickItem* more = itemNamed(movements, "loadMore");
        QTRY_VERIFY(more && more->isVisible());
        // Emitting the signal directly avoids having to scroll the button into view below 50 rows.
        QMetaObject::invokeMethod(more, "clicked");
        QTRY_COMPARE(concepts(movements).size(), 60);
        QCOMPARE(queriesTo(kMovimientos).last().queryItemValue("pagina"), "2");
        // The 10 new rows join the 50 already there: the first stays first and the last comes from
        // page 2.
        QCOMPARE(concepts(movements).first(), "Movimiento 0");
        QCOMPARE(concepts(movements).last(), "Movimiento 59");
        // All 60 of 60 are loaded, so there is nothing more to ask for.
        QTRY_VERIFY(!itemNamed(movements, "loadMore")->isVisible());
    }

    // The chart's months and the same figures written out.
    void theMonthlyChartReadsAsTextToo() {
        m_server->answer(kMovimientos, FakeAnswer::json(200, page(1, 0, 3, 3)));
        QQuickItem* movements = openFromTheDesk();
        QTRY_COMPARE(itemsNamed(movements, "monthlyFigures").size(), 3);
        QStringList lines;
        // Each line is read through its child labels in order: month, income, expenses.
        for (QQuickItem* line : itemsNamed(movements, "monthlyFigures")) {
            QStringList texts;
            for (QQuickItem* label : line->childItems())
                texts << label->property("text").toString();
            lines << texts.join(" | ");
        }
        QCOMPARE(lines, (QStringList{"Ene 26 | +$ 250.000 | -$ 40.000",
                                     "Feb 26 | +$ 0 | -$ 90.000",
                                     "Mar 26 | +$ 1.234.567 | -$ 2.500"}));
        QObject* state = movements->findChild<QObject*>("movimientosState");
        // The maximum is taken over income and expenses of all months together; here it is March's
        // income.
        QCOMPARE(state->property("maximo").toDouble(), 1234567.0);
        // The month filter offers every month, the newest first.
        QStringList months;
        for (const QVariant& option : state->property("opcionesMes").toList())
            months << option.toMap().value("etiqueta").toString();
        QCOMPARE(months, (QStringList{"Todos los meses", "Marzo 2026", "Febrero 2026", "Enero 2026"}));
    }

    // A filter asks for the first page again with it; an empty result says so.
    void filtersAskAgainFromTheFirstPage() {
        m_server->answer(kMovimientos, FakeAnswer::json(200, page(1, 0, 50, 60)));
        QQuickItem* movements = openFromTheDesk();
        QTRY_COMPARE(concepts(movements).size(), 50);
        QObject* state = movements->findChild<QObject*>("movimientosState");

        // Four rows instead of 50 make the filtered result easy to tell from the first one.
        m_server->answer(kMovimientos, FakeAnswer::json(200, page(1, 0, 4, 4, "egreso")));
        QQuickItem* spent = itemNamed(movements, "kind_egreso");
        // The filters stay in view above what was loaded.
        QVERIFY(spent->mapToScene(QPointF(0, 0)).y() >= 0);
        m_app->click(spent);
        QTRY_COMPARE(concepts(movements).size(), 4);
        QCOMPARE(queriesTo(kMovimientos).last().queryItemValue("tipo"), "egreso");
        QCOMPARE(queriesTo(kMovimientos).last().queryItemValue("pagina"), "1");

        m_server->answer(kMovimientos, FakeAnswer::json(200, page(1, 0, 0, 0)));
        QMetaObject::invokeMethod(state, "filtrarMes", Q_ARG(QString, "2026-02"));
        QTRY_COMPARE(concepts(movements).size(), 0);
        QCOMPARE(queriesTo(kMovimientos).last().queryItemValue("mes"), "2026-02");
        // The month is added to the kind chosen before and does not replace it.
        QCOMPARE(queriesTo(kMovimientos).last().queryItemValue("tipo"), "egreso");
        QTRY_VERIFY(itemNamed(movements, "noMovements")->isVisible());

        // Something that is not a month is no filter.
        const int asked = int(queriesTo(kMovimientos).size());
        QMetaObject::invokeMethod(state, "filtrarMes", Q_ARG(QString, "2026-13"));
        // The request is still sent, only without the month, so waiting for one more makes sure
        // last() is the new query.
        QTRY_COMPARE(queriesTo(kMovimientos).size(), asked + 1);
        QVERIFY(!queriesTo(kMovimientos).last().hasQueryItem("mes"));
    }

    void aRefusalShowsTheServersReason_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("shown");
        QTest::newRow("refused") << 403 << QByteArray(R"({"status":"error","message":"No tienes permiso."})")
                                 << "No tienes permiso.";
        // Neither this body nor the next is JSON with a message to show, so the page falls back to
        // its own general text. The next row shows that a 200 status does not help.
        QTest::newRow("server error") << 500 << QByteArray("<html>")
                                      << "No se pudieron cargar los movimientos.";
        QTest::newRow("not JSON") << 200 << QByteArray("{data")
                                  << "No se pudieron cargar los movimientos.";
    }
    void aRefusalShowsTheServersReason() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, shown);
        m_server->answer(kMovimientos, FakeAnswer::json(status, body));
        QQuickItem* movements = openFromTheDesk();
        QQuickItem* error = itemNamed(movements, "movementsError");
        QTRY_VERIFY(error->isVisible());
        QObject* state = movements->findChild<QObject*>("movimientosState");
        QCOMPARE(state->property("mensaje").toString(), shown);
    }
};

// The tests open windows, so unlike a test of plain state objects they need a GUI application.
QTEST_MAIN(MovimientosEquipoTest)
#include "tst_movimientos_equipo.moc"
