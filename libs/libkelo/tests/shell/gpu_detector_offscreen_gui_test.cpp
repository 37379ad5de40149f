// The offscreen platform without a display offers no OpenGL: the probe fails.
#include "shell/gpu_detector.h"
#include "log_capture.h"
#include "qt_test_printers.h"

#include <QOpenGLContext>
#include <QQuickWindow>
#include <gtest/gtest.h>

TEST(GPUDetectorOffscreenTest, WithoutAContextOnlyDriversAndApiAreReported)
{
    if (QOpenGLContext().create())
        GTEST_SKIP() << "this platform can create OpenGL contexts";
    LogCapture log;
    GPUDetector detector;

    EXPECT_FALSE(detector.gpuDriversInstalled());
    EXPECT_FALSE(detector.isGpuDriversOutdated());
    EXPECT_FALSE(detector.isOpenGLTransparencySupported());
    EXPECT_TRUE(detector.gpuVendor().isEmpty());
    EXPECT_TRUE(detector.gpuDriver().isEmpty());
    EXPECT_EQ(detector.gpuInfo(),
        "drivers:not_installed;api:" + GPUDetector::graphicsApiName(int(QQuickWindow::graphicsApi())));
    ASSERT_EQ(log.withMessage("failed to create OpenGL context").size(), 1u);
    EXPECT_EQ(log.withMessage("failed to create OpenGL context")[0].level, flog::DEBU);
}
