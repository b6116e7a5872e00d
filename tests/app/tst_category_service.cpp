/*
 * Runs CategoryService through the shared ApiService against a fake server and checks both
 * directions: what the service makes of an answer, and what request it sent to get it. A canned
 * answer has to be registered before the service is called; the task is then awaited, and the
 * request is read back from m_server. Listing turns failures into an empty list, while creation
 * lets them reach the caller as exceptions. The CategoryRow tests use no canned answers: they call
 * the readers directly on small maps and strings.
 */
#include "await_task.h"
#include "client_test.h"
#include "models/category_row.h"
#include "services/api_errors.h"
#include "services/api_service.h"
#include "services/category_service.h"
#include "utils/constants.h"
#include "utils/json_codec.h"

#include <QTest>

// The category service against the fake server, and the readers of a
// category row.
class CategoryServiceTest : public ClientTest {
    Q_OBJECT

    void answer(const QString& endpoint, int status, const QByteArray& body) {
        // Takes the bare script name and adds the API's path prefix. Tests that fetch a data
        // column called "answer" have a local hiding this method, so they call it as this->answer.
        m_server->answer("/fulvane_api/" + endpoint, FakeAnswer::json(status, body));
    }

private slots:
    // Qt Test runs this slot before every test and every data row. It takes the place of the
    // fixture's own init, so that one has to be called here explicitly.
    void init() {
        ClientTest::init();
        // ApiService is a single instance shared by the tests, so the limit is set on that object
        // and not on each CategoryService.
        ApiService::instance().setTimeout(std::chrono::seconds(5));
    }

    void listsCategories_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("count");
        // The codes may be a number or a string. The empty "data" beside the full "categorias"
        // shows which key counts: the result has two rows, not none.
        QTest::newRow("two rows") << 200
                                  << QByteArray(R"({"ok":true,"categorias":[{"codCat":1},{"codCat":"2"}],"data":[]})")
                                  << 2;
        QTest::newRow("not a list") << 200 << QByteArray(R"({"ok":true,"categorias":"x"})") << 0;
        // The rows must sit under a key: a top-level list is valid JSON but yields nothing.
        QTest::newRow("bare list") << 200 << QByteArray(R"([{"codCat":1}])") << 0;
        // One bad element discards the whole list. The good row with codCat 1 is not kept, so the
        // count is 0 and not 1.
        QTest::newRow("one element not a map")
            << 200 << QByteArray(R"({"categorias":[{"codCat":1},3]})") << 0;
        // Status 200 is not enough; "ok":false in the body also gives an empty list.
        QTest::newRow("ok false") << 200 << QByteArray(R"({"ok":false,"error":"no"})") << 0;
        QTest::newRow("server error") << 500 << QByteArray(R"({"error":"x"})") << 0;
        QTest::newRow("html") << 200 << QByteArray("<html></html>") << 0;
    }
    void listsCategories() {
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(int, count);
        this->answer("categoria_listar_por_equipo.php", status, answer);
        CategoryService service(ApiService::instance());
        const QVariantList rows = awaitTask(service.getCategoriasPorEquipo(12));
        QCOMPARE(rows.size(), count);
        const ReceivedRequest request = m_server->lastRequest();
        QCOMPARE(request.method, "POST");
        // Whole maps are compared, so an additional field in the body would fail the test as
        // surely as a missing team code.
        QCOMPARE(Json::decode(request.body).toMap(), (QVariantMap{{"codEqu", 12}}));
    }

    void listNeverFailsWithoutServer() {
        // Nothing answers on the path: 404, which the service swallows.
        CategoryService service(ApiService::instance());
        // awaitTask passes a task's exception on to its caller, as createFailuresReachCaller
        // relies on, so an empty list here also shows that nothing was thrown.
        QVERIFY(awaitTask(service.getCategoriasPorEquipo(1)).isEmpty());
        QVERIFY(awaitTask(service.getFormadoresMiEquipo()).isEmpty());
    }

    void listsCoaches() {
        answer("formadores_mi_equipo.php", 200,
               R"({"ok":true,"formadores":[{"codUsu":4,"nomUsu":"Ana","codEqu":3}]})");
        CategoryService service(ApiService::instance());
        const QVariantList rows = awaitTask(service.getFormadoresMiEquipo());
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().toMap().value("nomUsu"), "Ana");
        // The body has no fields: unlike getCategoriasPorEquipo, this call sends no team code in
        // it.
        QCOMPARE(Json::decode(m_server->lastRequest().body).toMap(), QVariantMap{});
    }

    void createsCategory_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("nomCat");
        QTest::newRow("categoria map") << QByteArray(R"({"ok":true,"categoria":{"nomCat":"Sub 9"}})")
                                       << "Sub 9";
        // Without a "categoria" key the whole answer is taken as the created row. The next row
        // shows that a null "categoria" is treated the same way.
        QTest::newRow("whole answer") << QByteArray(R"({"ok":true,"nomCat":"Sub 11"})") << "Sub 11";
        QTest::newRow("null categoria") << QByteArray(R"({"ok":true,"categoria":null,"nomCat":"X"})")
                                        << "X";
    }
    void createsCategory() {
        QFETCH(QByteArray, answer);
        QFETCH(QString, nomCat);
        this->answer("categoria_crear_y_asignar_formadores.php", 200, answer);
        CategoryService service(ApiService::instance());
        // The name passed is "Sub 9" for every data row, while the rows expect "Sub 9", "Sub 11"
        // and "X". The returned map therefore comes from the server's answer, not from the
        // arguments.
        const QVariantMap created =
            awaitTask(service.createCategoriaWithFormadores(2015, 3, "2563EB", {7, 3}, "Sub 9"));
        QCOMPARE(created.value("nomCat").toString(), nomCat);
        // The coaches go out as a list in the order given, 7 before 3, and the colour as bare hex
        // digits without a number sign.
        QCOMPARE(Json::decode(m_server->lastRequest().body).toMap(),
                 (QVariantMap{{"nomCat", "Sub 9"},
                              {"anoCat", 2015},
                              {"codEqu", 3},
                              {"formadores", QVariantList{7, 3}},
                              {"colorCat", "2563EB"}}));
    }

    void createFailuresReachCaller_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("failure");
        // The server's own "error" text is carried to the caller, with "Exception: " in front once
        // errorText has formatted it.
        QTest::newRow("refused") << 400 << QByteArray(R"({"ok":false,"error":"Nombre repetido"})")
                                 << "Exception: Nombre repetido";
        // A "categoria" that is present but not a map is an error even with status 200 and
        // "ok":true. Only null or a missing key falls back to the whole answer.
        QTest::newRow("categoria not a map") << 200 << QByteArray(R"({"ok":true,"categoria":5})")
                                             << "La respuesta no trae la categoría creada";
    }
    void createFailuresReachCaller() {
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(QString, failure);
        this->answer("categoria_crear_y_asignar_formadores.php", status, answer);
        CategoryService service(ApiService::instance());
        try {
            awaitTask(service.createCategoriaWithFormadores(2015, 3, "10B981", {}, "Sub 9"));
            // Reached only if the await returned normally, which means the failure was swallowed.
            QFAIL("the creation should fail");
        } catch (const std::exception& error) {
            QCOMPARE(errorText(error), failure);
        }
    }

    void rowColour_data() {
        QTest::addColumn<QVariant>("colorCat");
        QTest::addColumn<QRgb>("argb");
        // QRgb is laid out as 0xAARRGGBB. Six digits get an opaque alpha, so 2563EB becomes
        // FF2563EB; eight digits bring their own, so 802563EB keeps alpha 80.
        QTest::newRow("six digits") << QVariant("2563EB") << QRgb(0xFF2563EB);
        QTest::newRow("eight digits") << QVariant("802563EB") << QRgb(0x802563EB);
        QTest::newRow("trimmed") << QVariant(" e11d48 ") << QRgb(0xFFE11D48);
        QTest::newRow("missing") << QVariant() << QRgb(0xFF10B981);
        QTest::newRow("empty") << QVariant("") << QRgb(0xFF10B981);
        // The sign is not stripped: the text counts as unreadable and gives the same default,
        // FF10B981, as a missing or empty value.
        QTest::newRow("number sign") << QVariant("#2563EB") << QRgb(0xFF10B981);
        QTest::newRow("not hex") << QVariant("verde") << QRgb(0xFF10B981);
        // "0xFF" + "FFF" is 0xFFFFF: a transparent colour, as the rule reads.
        QTest::newRow("short") << QVariant("FFF") << QRgb(0x000FFFFF);
    }
    void rowColour() {
        QFETCH(QVariant, colorCat);
        QFETCH(QRgb, argb);
        QVariantMap row;
        // An invalid QVariant leaves the key out altogether, which keeps the "missing" row
        // distinct from the "empty" one, where the key holds "".
        if (colorCat.isValid())
            row.insert("colorCat", colorCat);
        QCOMPARE(CategoryRow::color(row).rgba(), argb);
    }

    void rowIcon_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("icon");
        QTest::newRow("sub") << "Sub 15" << "workspace_premium";
        // The name matches two rules, and "sub" has to be tested before "juvenil" for this icon to
        // come out. The capitals also show that case is ignored.
        QTest::newRow("sub wins over juvenil") << "Juvenil SUB 18" << "workspace_premium";
        QTest::newRow("juvenil") << "Juvenil A" << "sports_soccer";
        QTest::newRow("infantil") << "Infantil" << "child_care";
        QTest::newRow("other") << "Veteranos" << "groups";
    }
    void rowIcon() {
        QFETCH(QString, name);
        QFETCH(QString, icon);
        QCOMPARE(CategoryRow::iconName(name), icon);
    }

    void rowCodeAndCompetitions() {
        QCOMPARE(CategoryRow::codCat({{"codCat", "17"}}), 17);
        // Text that is not a number gives 0, the same as an absent code, so 0 cannot be told apart
        // from "no code".
        QCOMPARE(CategoryRow::codCat({{"codCat", "x"}}), 0);
        QCOMPARE(CategoryRow::codCat({}), 0);

        // Names and photos are paired by position: "Liga" takes liga.png, and "Copa", which has no
        // photo left, keeps an empty logoUrl instead of being dropped.
        const auto competitions = CategoryRow::competitions(
            {{"nombresCom", "Liga||Copa"}, {"fotosCom", "liga.png"}});
        QCOMPARE(competitions.size(), 2);
        QCOMPARE(competitions[0].name, "Liga");
        QCOMPARE(competitions[0].logoUrl,
                 Constants::baseUrl() + "/uploads/competiciones/liga.png");
        QCOMPARE(competitions[1].name, "Copa");
        QVERIFY(competitions[1].logoUrl.isEmpty());
        QVERIFY(CategoryRow::competitions({{"nombresCom", ""}}).isEmpty());
        // This is how Qt represents a JSON null: a valid QVariant holding nullptr, not an absent
        // key. It must count as no competitions, like the empty string above.
        QVERIFY(CategoryRow::competitions({{"nombresCom", QVariant::fromValue(nullptr)}}).isEmpty());
    }
};

// The requests need an event loop but no window, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(CategoryServiceTest)
#include "tst_category_service.moc"
