#include "test_frames.h"
#include "video/video_frame_source.h"
#include "video/video_types.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QVideoSink>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <memory>

using testframes::solidFrame;

namespace {

bool near(QColor a, QColor b)
{
    return std::abs(a.red() - b.red()) <= 24 && std::abs(a.green() - b.green()) <= 24
        && std::abs(a.blue() - b.blue()) <= 24;
}

// Grabs the window until its centre shows |colour| or time runs out.
QColor waitForCentre(QQuickWindow* window, QColor colour)
{
    QColor seen;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QImage image = window->grabWindow();
        if (!image.isNull()) {
            seen = testframes::centreColour(image);
            if (near(seen, colour))
                return seen;
        }
        QTest::qWait(50);
    }
    return seen;
}

// Mesa's llvmpipe registers the code it generates with the unwinder while
// holding the unwinder's lock, and the address sanitizer's unwinding on
// malloc then waits for that lock forever: draw with softpipe instead. Keep
// the driver loaded to the end, so that its allocations left at exit are
// still known by name to the leak suppressions.
void useSoftpipe()
{
    qputenv("GALLIUM_DRIVER", "softpipe");
    dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_LAZY | RTLD_NODELETE);
}

} // namespace

TEST(VideoOutputPicture, TheWindowShowsTheFramesColour)
{
    useSoftpipe();
    libkelo::registerVideoTypes();
    QQmlEngine engine;
    VideoFrameSource source;
    source.setVideoFrame(solidFrame(QSize(64, 48), QColor(220, 30, 30)));
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQuick
        import QtQuick.Window
        import QtMultimedia
        import ruzazu 1.0
        Window {
            required property VideoFrameSource source
            width: 160; height: 120; visible: true; color: "black"
            VideoOutput {
                id: output
                objectName: "output"
                anchors.fill: parent
                fillMode: VideoOutput.Stretch
                VideoOutputAdapter { videoOutput: output; videoSource: source }
            }
        })",
        QUrl("qrc:/video/window.qml"));
    std::unique_ptr<QObject> root(
        component.createWithInitialProperties({ { "source", QVariant::fromValue(&source) } }));
    ASSERT_TRUE(root) << component.errorString().toStdString();
    auto* window = qobject_cast<QQuickWindow*>(root.get());
    ASSERT_TRUE(window);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));

    const QColor red(220, 30, 30);
    EXPECT_TRUE(near(waitForCentre(window, red), red)) << waitForCentre(window, red).name().toStdString();

    // The next frame replaces the picture, in another pixel format.
    const QColor blue(30, 40, 210);
    source.setVideoFrame(solidFrame(QSize(64, 48), blue, QVideoFrameFormat::Format_NV12));
    const QColor seen = waitForCentre(window, blue);
    EXPECT_TRUE(near(seen, blue)) << seen.name().toStdString();

    // The item gave its sink the window's graphics context when the scene graph
    // started; the frames are in memory and the item uploads them itself, so the
    // adapter takes the context back (the multimedia backend would make a GL
    // context of its own for the sink, with its threads).
    auto* output = root->findChild<QObject*>(QStringLiteral("output"));
    ASSERT_TRUE(output);
    auto* sink = output->property("videoSink").value<QVideoSink*>();
    ASSERT_TRUE(sink);
    EXPECT_EQ(sink->rhi(), nullptr);
}
