/*
 * Works the export form's state object without a window: a test picks format, month and category
 * chips, then reads back the address and file name or runs the download. A download asks for
 * permission, sends the request, judges status and body, writes the file and hands it to a fake
 * launcher that records what was opened. The files are really written to disk, so the tests share
 * one folder, which is removed at the end.
 */
#include "await_task.h"
#include "client_test.h"
#include "platform/own_files.h"
#include "screens/events/descargar_eventos_screen.h"
#include "services/api_service.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

namespace {

const QString kCategoriesPath = QStringLiteral("/fulvane_api/categoria_listar_por_equipo.php");

// A file that cannot be opened gives the same empty array as an empty one, so this proves a file
// exists only when compared with bytes that are not empty.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The events export: the address and file name it builds, the categories it
// offers and the download (permission, statuses, the file and its opening).
class DescargarEventosTest : public ClientTest {
    Q_OBJECT

    std::unique_ptr<DescargarEventosScreenState> screen(qint64 team = 8) {
        // The default team 8 is where codEqui=8 and the eventos_8_ names in the expected values
        // come from.
        auto form = std::make_unique<DescargarEventosScreenState>();
        form->setCodEqui(team);
        return form;
    }

private slots:
    void initTestCase() {
        // Turned on before anything else so that standard writable locations point to test folders
        // from the first use, away from the user's own.
        QStandardPaths::setTestModeEnabled(true);
        ClientTest::initTestCase();
    }
    void cleanupTestCase() {
        QDir(DescargarEventosScreenState::carpetaDestino()).removeRecursively();
        ClientTest::cleanupTestCase();
    }
    void init() {
        ClientTest::init();
        // The ids are deliberately out of numeric order, and the last category has no name, which
        // leads to the label "Cat 9" below.
        m_server->answer(kCategoriesPath, FakeAnswer::json(200, R"({"ok":true,"categorias":[
                             {"codCat":5,"nomCat":"Sub 9"},{"codCat":2,"nomCat":"Sub 11"},{"codCat":9}]})"));
    }

    void startsWithPdfAndThisMonth() {
        auto form = screen();
        QCOMPARE(form->formato(), "PDF");
        QCOMPARE(form->mes().month(), QDate::currentDate().month());
        QVERIFY(!form->descargando());
        // The range covers whole years, two either way: in 2025 it runs from 1 January 2023 to 31
        // December 2027.
        QCOMPARE(form->primeraFecha(), QDate(QDate::currentDate().year() - 2, 1, 1));
        QCOMPARE(form->ultimaFecha(), QDate(QDate::currentDate().year() + 2, 12, 31));
    }

    void addressAndFileName_data() {
        QTest::addColumn<QString>("formato");
        QTest::addColumn<QDate>("fecha");
        QTest::addColumn<QList<qint64>>("chips");
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<QByteArray>("query");
        QTest::addColumn<QString>("fileName");
        // The day 17 plays no part. The month is a plain 3 in the query but is padded to 03 in the
        // file name.
        QTest::newRow("pdf, March, no categories")
            << "PDF" << QDate(2025, 3, 17) << QList<qint64>{} << "export_eventos_pdf.php"
            << QByteArray("codEqui=8&year=2025&month=3") << "eventos_8_2025_03.pdf";
        // The query keeps the order of ticking, with the comma encoded as %2C, while the file name
        // sorts the ids. Ticking 2 and then 5 would thus give the same file name.
        QTest::newRow("excel, categories 5 then 2")
            << "Excel" << QDate(2026, 11, 1) << QList<qint64>{5, 2} << "export_eventos_excel.php"
            << QByteArray("codEqui=8&year=2026&month=11&codCat=5%2C2")
            << "eventos_8_2026_11_cat_2-5.xlsx";
        // Ticking works as a toggle: the second 5 takes the first one back, and only 2 remains.
        QTest::newRow("csv, a chip twice")
            << "CSV" << QDate(2024, 1, 31) << QList<qint64>{5, 2, 5} << "export_eventos_csv.php"
            << QByteArray("codEqui=8&year=2024&month=1&codCat=2") << "eventos_8_2024_01_cat_2.csv";
        QTest::newRow("any other format is csv")
            << "TXT" << QDate(2024, 7, 4) << QList<qint64>{} << "export_eventos_csv.php"
            << QByteArray("codEqui=8&year=2024&month=7") << "eventos_8_2024_07.csv";
    }
    void addressAndFileName() {
        QFETCH(QString, formato);
        QFETCH(QDate, fecha);
        QFETCH(QList<qint64>, chips);
        QFETCH(QString, endpoint);
        QFETCH(QByteArray, query);
        QFETCH(QString, fileName);
        auto form = screen();
        form->setFormato(formato);
        form->elegirFecha(fecha);
        for (const qint64 chip : chips)
            form->toggleCategoria(chip);
        const QUrl url = form->_buildUrl();
        QCOMPARE(url.path(), "/fulvane_api/" + endpoint);
        QCOMPARE(url.query(QUrl::FullyEncoded).toLatin1(), query);
        QCOMPARE(form->_fileName(), fileName);
        // Choosing a date keeps just its month: 17 March 2025 becomes 1 March 2025.
        QCOMPARE(form->mes().day(), 1);
    }

    void categoriesLoadAndDropWhatNoLongerExists() {
        auto form = screen();
        // Both are ticked before the list is known. Loading keeps 5, which the team has, and drops
        // 77, which it does not.
        form->toggleCategoria(5);
        form->toggleCategoria(77);
        awaitTask(form->_loadCategoriasDelEquipo());
        QCOMPARE(form->seleccionadas(), QList<qint64>{5});
        QStringList labels;
        for (const QVariant& chip : form->categorias())
            labels.append(chip.toMap().value("etiqueta").toString());
        // The chips follow the server's order and are not sorted by id or name.
        QCOMPARE(labels, (QStringList{"Sub 9", "Sub 11", "Cat 9"}));
        QVERIFY(form->categorias()[0].toMap().value("seleccionada").toBool());
        QVERIFY(!form->cargandoCategorias());
    }

    void download_data() {
        QTest::addColumn<bool>("permission");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");
        QTest::newRow("saved") << true << 200 << QByteArray("%PDF-1.5 bytes")
                               << "Archivo guardado correctamente";
        // A redirect status that brings a body is saved like a 200.
        QTest::newRow("302 with a body")
            << true << 302 << QByteArray("%PDF-1.5 moved") << "Archivo guardado correctamente";
        QTest::newRow("404") << true << 404 << QByteArray(R"({"ok":false})")
                             << "Error al descargar: Error del servidor (HTTP 404)";
        QTest::newRow("500") << true << 500 << QByteArray("x")
                             << "Error al descargar: Error del servidor (HTTP 500)";
        // A good status with no bytes is an error, so no empty file is left behind or opened.
        QTest::newRow("empty body")
            << true << 200 << QByteArray() << "Error al descargar: Respuesta vacía del servidor";
        QTest::newRow("permission refused")
            << false << 200 << QByteArray("%PDF")
            << "Error al descargar: Permiso de almacenamiento denegado";
    }
    void download() {
        QFETCH(bool, permission);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        m_fakes.storagePermission->granted = permission;
        auto form = screen();
        form->elegirFecha(QDate(2025, 3, 1));
        const QString path =
            DescargarEventosScreenState::carpetaDestino() + "/eventos_8_2025_03.pdf";
        // Several rows use this same path. A file left by an earlier row would break the check
        // that a failed download leaves none.
        QFile::remove(path);
        // The server suggests a file name of its own in the header. The file must still land at
        // the path built from team and month.
        m_server->answer("/fulvane_api/export_eventos_pdf.php",
                         FakeAnswer{.status = status,
                                    .body = body,
                                    .headers = {{"Content-Type", "application/pdf"},
                                                {"Content-Disposition",
                                                 "attachment; filename=\"../../evil.pdf\""}}});
        QSignalSpy snacks(form.get(), &DescargarEventosScreenState::snackBar);
        awaitTask(form->_descargar());
        QCOMPARE(snacks.size(), 1);
        QCOMPARE(snacks[0][0].toString(), message);
        QVERIFY(!form->descargando());
        const bool saved = message == "Archivo guardado correctamente";
        QCOMPARE(snacks[0][1].value<QColor>(), saved ? QColor(0xFF16A34A) : QColor(0xFFE53935));
        // A refused permission ends the download before anything is sent, so the server sees no
        // request at all.
        QCOMPARE(m_server->requests().size(), permission ? 1 : 0);
        if (saved) {
            QCOMPARE(fileBytes(path), body);
            QCOMPARE(m_fakes.links->launched, QList<QUrl>{QUrl::fromLocalFile(path)});
            // Writing the file also registers it as the app's own; the last test checks the
            // opposite case.
            QVERIFY(OwnFiles::contains(path));
            QVERIFY(
                !QFile::exists(DescargarEventosScreenState::carpetaDestino() + "/../../evil.pdf"));
        } else {
            QVERIFY(!QFile::exists(path));
            QVERIFY(m_fakes.links->launched.isEmpty());
        }
    }

    void aNewDownloadReplacesTheFile() {
        auto form = screen();
        form->setFormato("CSV");
        form->elegirFecha(QDate(2025, 4, 1));
        const QString path =
            DescargarEventosScreenState::carpetaDestino() + "/eventos_8_2025_04.csv";
        // The second body is shorter (7 bytes after 22), so writing over the old file without
        // truncating it would leave a tail and fail the comparison.
        for (const QByteArray& bytes :
             {QByteArray("primera versión larga"), QByteArray("segunda")}) {
            m_server->answer("/fulvane_api/export_eventos_csv.php",
                             FakeAnswer{.status = 200, .body = bytes});
            awaitTask(form->_descargar());
            QCOMPARE(fileBytes(path), bytes);
        }
    }

    void onlyFilesTheAppWroteAreOwn() {
        QVERIFY(!OwnFiles::contains(QStringLiteral("/etc/passwd")));
    }
};

QTEST_GUILESS_MAIN(DescargarEventosTest)
#include "tst_descargar_eventos.moc"
