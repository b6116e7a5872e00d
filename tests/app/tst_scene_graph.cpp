// Which OpenGL renderers count as software rasterisers, where the app draws
// with Qt Quick's own software renderer instead.
#include "qml/scene_graph.h"

#include <QTest>

class SceneGraphTest : public QObject {
    Q_OBJECT

private slots:
    void softwareRasterisers_data() {
        QTest::addColumn<QByteArray>("renderer");
        QTest::addColumn<bool>("software");
        QTest::newRow("llvmpipe") << QByteArray("llvmpipe (LLVM 15.0.6, 256 bits)") << true;
        QTest::newRow("softpipe") << QByteArray("softpipe") << true;
        QTest::newRow("classic swrast") << QByteArray("Software Rasterizer") << true;
        QTest::newRow("capitals") << QByteArray("LLVMPIPE") << true;
        // Hardware drivers built on LLVM name it too: only the pipe is software.
        QTest::newRow("radeon with llvm")
            << QByteArray("AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)") << false;
        QTest::newRow("intel") << QByteArray("Mesa Intel(R) UHD Graphics 620 (KBL GT2)") << false;
        QTest::newRow("virgl") << QByteArray("virgl (Mesa 22.3.6)") << false;
        QTest::newRow("nothing") << QByteArray() << false;
    }
    void softwareRasterisers() {
        QFETCH(QByteArray, renderer);
        QFETCH(bool, software);
        QCOMPARE(SceneGraph::isSoftwareRasteriser(renderer), software);
    }
};

QTEST_MAIN(SceneGraphTest)
#include "tst_scene_graph.moc"
