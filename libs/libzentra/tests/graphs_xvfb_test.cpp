// The frame-rate meter and the line chart in real windows rendered with
// OpenGL. With ZENTRA_SCREENSHOT_DIR set, the grabbed chart is saved there.
#include "fps_meter.h"
#include "line_graph.h"

#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTest>

#include <atomic>
#include <cmath>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Mesa's llvmpipe registers the code it generates with the unwinder while
// holding the unwinder's lock, and the address sanitizer's unwinding on
// malloc then waits for that lock forever: draw with softpipe, chosen before
// the first window. The driver stays loaded to the end, so that its
// allocations left at exit are still known by name to the leak suppressions.
const bool softpipe = [] {
    qputenv("GALLIUM_DRIVER", "softpipe");
    dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_LAZY | RTLD_NODELETE);
    return true;
}();

// Whether a pixel of |image| within |radius| of (x, y) has |color|.
bool colorNear(const QImage& image, int x, int y, const QColor& color, int radius = 2)
{
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            const QPoint p(x + dx, y + dy);
            if (image.rect().contains(p) && image.pixelColor(p).rgb() == color.rgb())
                return true;
        }
    }
    return false;
}

} // namespace

TEST(GraphsXvfbTest, ARenderingWindowShowsARisingRate)
{
    QQuickWindow window;
    window.resize(200, 100);
    FPSMeter meter(window.contentItem());
    meter.setForceRedraw(true);
    QList<int> readings;
    QElapsedTimer sinceFirst;
    QObject::connect(&meter, &FPSMeter::fpsChanged, [&] {
        if (!sinceFirst.isValid())
            sinceFirst.start();
        if (sinceFirst.elapsed() <= 1000)
            readings << meter.fps();
    });
    window.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return sinceFirst.isValid() && sinceFirst.elapsed() > 1000; }, 20'000));
    std::printf("Qt Quick under Xvfb: graphics API %d, %lld readings in the first second, last %d\n",
        int(window.rendererInterface()->graphicsApi()), qlonglong(readings.size()), readings.isEmpty() ? -1 : readings.last());
    EXPECT_EQ(window.rendererInterface()->graphicsApi(), QSGRendererInterface::OpenGL);
    // Frames keep coming without anything but the meter asking for them.
    ASSERT_GE(readings.size(), 5);
    EXPECT_EQ(readings.first(), 2);
    // From 0 the smoothed rate climbs: more rises than falls, and the end above the start.
    int rises = 0;
    int falls = 0;
    for (qsizetype i = 2; i < readings.size(); ++i) {
        rises += readings[i] > readings[i - 1];
        falls += readings[i] < readings[i - 1];
    }
    EXPECT_GT(rises, falls);
    EXPECT_GT(readings.last(), readings.at(2));
    EXPECT_GT(readings.last(), 0);
}

TEST(GraphsXvfbTest, MovedBetweenRenderingWindowsAndDestroyedWhileTheyRender)
{
    QQuickWindow first;
    QQuickWindow second;
    for (QQuickWindow* window : { &first, &second }) {
        window->resize(100, 100);
        // Each window renders continuously on its own.
        auto* keeper = new FPSMeter(window->contentItem());
        keeper->setForceRedraw(true);
        window->show();
    }
    auto meter = std::make_unique<FPSMeter>(first.contentItem());
    // Frames are swapped on the render thread, which emits the signal there.
    std::atomic<int> frames { 0 };
    QObject::connect(&second, &QQuickWindow::frameSwapped, &second, [&] { ++frames; }, Qt::DirectConnection);
    for (int round = 0; round < 20; ++round) {
        meter->setParentItem(round % 2 ? first.contentItem() : second.contentItem());
        QTest::qWait(5);
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return meter->fps() > 0; }, 10'000));
    meter.reset();
    const int before = frames.load();
    EXPECT_TRUE(QTest::qWaitFor([&] { return frames.load() > before + 3; }, 10'000));
}

TEST(GraphsXvfbTest, AGrabbedGraphShowsTheSeriesAboveTheGrid)
{
    QQuickWindow window;
    window.resize(320, 120);
    window.setColor(Qt::white);
    LineGraph graph(window.contentItem());
    graph.setWidth(320);
    graph.setHeight(120);
    const QColor lime(0x00, 0xff, 0x00);
    const QColor orange(0xff, 0xa5, 0x00);
    const QColor cyan(0x00, 0xcc, 0xff);
    const QColor grid(0x55, 0x55, 0x55);
    graph.setGridLineColor(grid);
    graph.setBackgroundColor(QColor(0x10, 0x10, 0x20));
    // A flat series on the third grid row (y 50), a threshold on the second
    // (y 30), and a wave across the chart.
    QVariantList flat(100, 60.0);
    QVariantList wave;
    for (int k = 0; k < 100; ++k)
        wave << 50 + 40 * std::sin(k / 8.0);
    graph.setDatasets({ QVariant(flat), QVariant(wave) });
    graph.setDataColors({ lime, cyan });
    graph.setThresholds({ 80 });
    graph.setThresholdColors({ orange });
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QImage image = window.grabWindow();
    ASSERT_FALSE(image.isNull());
    if (const QByteArray dir = qgetenv("ZENTRA_SCREENSHOT_DIR"); !dir.isEmpty())
        image.save(QDir(QString::fromLocal8Bit(dir)).filePath("line_graph.png"));

    EXPECT_EQ(image.pixelColor(30, 20).rgb(), QColor(0x10, 0x10, 0x20).rgb()) << "background";
    EXPECT_TRUE(colorNear(image, 10 + 320 / 6, 20, grid)) << "a grid column";
    // Where the flat series lies on a grid row, the series is drawn.
    for (const int x : { 40, 150, 290 }) {
        EXPECT_TRUE(colorNear(image, x, 50, lime)) << "series at x " << x;
        EXPECT_FALSE(colorNear(image, x, 50, grid, 1)) << "grid above the series at x " << x;
    }
    EXPECT_TRUE(colorNear(image, 150, 30, orange)) << "threshold";
    int waveX = 10 + int(std::lround(20 * 300.0 / 99));
    int waveY = int(std::lround(110 - (50 + 40 * std::sin(20 / 8.0))));
    EXPECT_TRUE(colorNear(image, waveX, waveY, cyan)) << "wave at " << waveX << ", " << waveY;
}
