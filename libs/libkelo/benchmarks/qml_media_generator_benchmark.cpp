// The stage renderer against a bare QQuickRenderControl loop doing the same
// work in the same run: a 1280 x 720 scene (the renderer tests' scene, whose
// square moves every frame) rendered on OpenGL and read back into an RGBA
// video frame, the rows turned top-down, once per iteration. Ours is
// QmlMediaGenerator publishing a frame and rendering the next (its QRhi
// readback); the reference renders into its own texture and reads it with
// glReadPixels. Needs a display (scripts/dev bench runs the programs under
// Xvfb); the ratio is printed after the table.
#include "../tests/stagecapture/generator_scene.h"
#include "benchmark_ratios.h"
#include "stagecapture/qml_media_generator.h"

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickGraphicsDevice>
#include <QQuickItem>
#include <QQuickRenderControl>
#include <QQuickRenderTarget>
#include <QQuickWindow>
#include <QVideoFrame>
#include <benchmark/benchmark.h>
#include <cstring>
#include <memory>

namespace {

constexpr int width = 1280;
constexpr int height = 720;

// Moves the scene's square, so that every frame has something new to draw.
void moveSquare(QQuickItem* root, int step)
{
    if (QQuickItem* square = root ? root->findChild<QQuickItem*>(QStringLiteral("square")) : nullptr)
        square->setX((step * 3) % (width - 32));
}

void OursRender(benchmark::State& state)
{
    QQmlEngine engine;
    auto component = capturetest::componentOf(engine, capturetest::sceneQml);
    QmlMediaGenerator generator;
    int64_t clock = 1767000000000;
    generator.setClockForTesting([&clock] { return clock; });
    generator.setAutoGenerate(false);
    generator.setSourceComponent(component.get());
    generator.setFrameSize(QSize(width, height));
    generator.setActive(true);
    for (int i = 0; i < 200 && !generator.item(); ++i)
        QCoreApplication::processEvents();
    if (!generator.item()) {
        state.SkipWithError("the renderer made no scene");
        return;
    }
    int step = 0;
    QVideoFrame last;
    QObject::connect(&generator, &QmlMediaGenerator::videoFrameReady, [&last](const QVideoFrame& frame) { last = frame; });
    for (auto _ : state) {
        moveSquare(generator.item(), ++step);
        ++clock;
        // Publishes the picture of the last render and queues the next render and readback.
        generator.nextVideoFrame();
        QCoreApplication::processEvents();
    }
    if (!last.isValid() || last.size() != QSize(width, height))
        state.SkipWithError("no frame of the renderer's size");
}

// The bare loop: one render control over an OpenGL texture, read with glReadPixels.
void ReferenceRender(benchmark::State& state)
{
    QOpenGLContext context;
    if (!context.create()) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    QOffscreenSurface surface;
    surface.setFormat(context.format());
    surface.create();
    context.makeCurrent(&surface);
    QOpenGLFunctions* gl = context.functions();
    GLuint texture = 0;
    gl->glGenTextures(1, &texture);
    gl->glBindTexture(GL_TEXTURE_2D, texture);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl->glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    gl->glBindTexture(GL_TEXTURE_2D, 0);
    GLuint framebuffer = 0;
    gl->glGenFramebuffers(1, &framebuffer);
    gl->glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    gl->glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    gl->glBindFramebuffer(GL_FRAMEBUFFER, 0);

    QQuickRenderControl control;
    QQuickWindow window(&control);
    window.setGraphicsDevice(QQuickGraphicsDevice::fromOpenGLContext(&context));
    if (!control.initialize()) {
        state.SkipWithError("the render control did not start");
        return;
    }
    window.setRenderTarget(QQuickRenderTarget::fromOpenGLTexture(texture, QSize(width, height)));
    window.resize(width, height);
    QQmlEngine engine;
    auto component = capturetest::componentOf(engine, capturetest::sceneQml);
    std::unique_ptr<QQuickItem> root(qobject_cast<QQuickItem*>(component->create()));
    if (!root) {
        state.SkipWithError("no scene");
        return;
    }
    root->setParentItem(window.contentItem());
    root->setSize(QSizeF(width, height));

    std::vector<uchar> pixels(size_t(width) * height * 4);
    QVideoFrame frame;
    int step = 0;
    for (auto _ : state) {
        moveSquare(root.get(), ++step);
        control.polishItems();
        control.beginFrame();
        control.sync();
        control.render();
        control.endFrame();
        context.makeCurrent(&surface);
        gl->glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        gl->glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        gl->glBindFramebuffer(GL_FRAMEBUFFER, 0);
        // Into a new frame, top row first, as the renderer hands its frames on.
        frame = QVideoFrame(QVideoFrameFormat(QSize(width, height), QVideoFrameFormat::Format_RGBA8888));
        frame.map(QVideoFrame::WriteOnly);
        for (int y = 0; y < height; ++y)
            std::memcpy(frame.bits(0) + qsizetype(y) * frame.bytesPerLine(0),
                pixels.data() + size_t(height - 1 - y) * width * 4, size_t(width) * 4);
        frame.unmap();
        QCoreApplication::processEvents();
    }
    root.reset();
    context.makeCurrent(&surface);
    gl->glDeleteFramebuffers(1, &framebuffer);
    gl->glDeleteTextures(1, &texture);
}

BENCHMARK(OursRender)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond)->Iterations(300);
BENCHMARK(ReferenceRender)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond)->Iterations(300);

} // namespace

int main(int argc, char** argv)
{
    // Both on OpenGL, as the renderer is where there is a display.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication app(argc, argv);
    return benchratio::run(argc, argv, { { "frame: ours / bare render control", "OursRender", "ReferenceRender" } }, 5);
}
