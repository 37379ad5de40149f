// The render backend probe on a real X display (Mesa's OpenGL and, where
// installed, its software Vulkan driver).
#include "app_core_fixture.h"

#include <QColor>
#include <QFileInfo>
#include <QImage>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QSignalSpy>

#include <gmock/gmock.h>

namespace {

// Adds a pixel check to the log checks: a backend named in the log must also draw a window with
// the right colour.
class AppCoreRenderTest : public AppCoreFixture {
protected:
    // Shows a plain window of |color| and returns its first frame.
    static QImage renderedFrame(const QColor& color)
    {
        QQuickWindow window;
        window.setColor(color);
        window.resize(64, 64);
        // The spy is attached before show(), so the first swap cannot be missed. On a timeout the
        // failure is recorded and the grab still runs, which is why callers test the image with
        // isNull().
        QSignalSpy swapped(&window, &QQuickWindow::frameSwapped);
        window.show();
        EXPECT_TRUE(swapped.wait(20000));
        return window.grabWindow();
    }
};

TEST_F(AppCoreRenderTest, OpenGLProbeAppliesTheBackend)
{
    // The settings must be written before makeCore(): the probe's records are expected as soon as
    // it returns.
    writeCoreSettings({ { "RenderBackend", "OpenGL" } });
    auto core = makeCore();
    const auto probing = log.withMessage("probing user selected render backend");
    ASSERT_EQ(probing.size(), 1u) << describe(log.records());
    EXPECT_EQ(probing[0].field("rhiImpl"), "2");
    const auto applied = log.withMessage("apply user selected render backend");
    ASSERT_EQ(applied.size(), 1u) << describe(log.records());
    EXPECT_EQ(applied[0].field("backend"), "opengl");
    EXPECT_EQ(applied[0].field("rhiImpl"), "2");
    EXPECT_EQ(applied[0].field("qsgApi"), "3");
    EXPECT_EQ(QQuickWindow::graphicsApi(), QSGRendererInterface::OpenGL);

    // The centre is taken from the frame's own size, so the check does not depend on the grab
    // being exactly 64 pixels wide.
    const QImage frame = renderedFrame(Qt::red);
    ASSERT_FALSE(frame.isNull());
    EXPECT_EQ(frame.pixelColor(frame.width() / 2, frame.height() / 2), QColor(Qt::red));
}

TEST_F(AppCoreRenderTest, VulkanProbeAppliesTheBackendOrFallsBack)
{
    // The string is the suite and test name of the TEST_F below; renaming either one means
    // changing it here too.
    runChild(QStringLiteral("AppCoreRenderChild.Vulkan"));
}

class AppCoreRenderChild : public AppCoreRenderTest { };

TEST_F(AppCoreRenderChild, Vulkan)
{
    CHILD_ONLY();
    writeCoreSettings({ { "RenderBackend", "vulkan" } });
    auto core = makeCore();
    const auto applied = log.withMessage("apply user selected render backend");
    // Mesa's software driver (mesa-vulkan-drivers) answers wherever it is installed.
    const bool softwareDriver = QFileInfo::exists(QStringLiteral("/usr/share/vulkan/icd.d/lvp_icd.x86_64.json"));
    // Both outcomes are accepted, except that with the software driver's file present an empty
    // result is a failure.
    if (applied.empty()) {
        EXPECT_FALSE(softwareDriver) << describe(log.records());
        // No Vulkan driver: the fallback, and Qt keeps its default.
        EXPECT_EQ(log.count("user selected render backend is not available! falling back to default backend."), 1u)
            << describe(log.records());
        // Only "not Vulkan" is checked, as the default that Qt picks is not fixed here.
        EXPECT_NE(QQuickWindow::graphicsApi(), QSGRendererInterface::Vulkan);
        return;
    }
    EXPECT_EQ(applied[0].field("rhiImpl"), "1");
    EXPECT_EQ(applied[0].field("qsgApi"), "5");
    EXPECT_EQ(QQuickWindow::graphicsApi(), QSGRendererInterface::Vulkan);

    const QImage frame = renderedFrame(Qt::blue);
    ASSERT_FALSE(frame.isNull());
    EXPECT_EQ(frame.pixelColor(frame.width() / 2, frame.height() / 2), QColor(Qt::blue));
}

} // namespace
