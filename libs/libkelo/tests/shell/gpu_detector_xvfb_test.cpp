#include "log_capture.h"
#include "qt_test_printers.h"
#include "shell/gpu_detector.h"

#include <QOpenGLContext>
#include <QQuickWindow>
#include <gtest/gtest.h>

TEST(GPUDetectorTest, OnlyTheNvidiaMajorVersionDecidesTheDriverAge)
{
    const struct {
        const char* version;
        bool outdated;
        bool transparency;
    } cases[] = {
        { "4.6.0 NVIDIA 472.12", true, false },
        { "4.6.0 NVIDIA 473.04", false, true },
        { "4.6.0 NVIDIA  535.54.03", false, true },
        { "4.1 Metal - 88.1", false, true },
        { "4.5 (Core Profile) Mesa 22.3.6", false, true },
        { "4.6.0 NVIDIA 99999999999.1", true, false },
        { "4.6.0 NVIDIA", false, true },
        { "", true, false },
    };
    for (const auto& c : cases) {
        const GPUDetector::DriverAge age = GPUDetector::driverAge(QString::fromLatin1(c.version));
        EXPECT_EQ(age.outdated, c.outdated) << c.version;
        EXPECT_EQ(age.transparencySupported, c.transparency) << c.version;
    }
}

TEST(GPUDetectorTest, NamesTheSceneGraphApis)
{
    const QStringList names
        = { "Unknown", "software", "OpenVG", "OpenGL", "Direct3D11", "Vulkan", "Metal", "Null", "Direct3D12" };
    for (int api = 0; api < names.size(); ++api)
        EXPECT_EQ(GPUDetector::graphicsApiName(api), names[api]);
    EXPECT_EQ(GPUDetector::graphicsApiName(9), "unknown");
    EXPECT_EQ(GPUDetector::graphicsApiName(-1), "unknown");
}

TEST(GPUDetectorTest, ReadsTheMesaDriverAndSummarisesIt)
{
    LogCapture log;
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    GPUDetector detector;

    ASSERT_TRUE(detector.gpuDriversInstalled()) << "no OpenGL under the test display";
    EXPECT_FALSE(detector.gpuVendor().isEmpty());
    EXPECT_FALSE(detector.gpuName().isEmpty());
    EXPECT_TRUE(detector.gpuDriver().contains("Mesa")) << detector.gpuDriver().toStdString();
    EXPECT_FALSE(detector.gpuExtensions().isEmpty());
    EXPECT_FALSE(detector.isGpuDriversOutdated());
    EXPECT_TRUE(detector.isOpenGLTransparencySupported());
    EXPECT_TRUE(log.withMessage("GPU driver is outdated!").empty());
    // The probe leaves no context behind.
    EXPECT_EQ(QOpenGLContext::currentContext(), nullptr);

    const QString expected = QStringLiteral("drivers:installed;api:OpenGL;name:%1;vendor:%2;version:%3;"
                                            "transparencySupported:yes")
                                 .arg(detector.gpuName(), detector.gpuVendor(), detector.gpuDriver());
    EXPECT_EQ(detector.gpuInfo(), expected);
    EXPECT_EQ(detector.property("gpuInfo").toString(), expected);
    EXPECT_EQ(detector.property("gpuDriver").toString(), detector.gpuDriver());
}

namespace {

struct DriverFacts {
    bool installed;
    QString vendor, name, driver, extensions, info;
    bool operator==(const DriverFacts&) const = default;
};

DriverFacts factsOf(const GPUDetector& detector)
{
    return { detector.gpuDriversInstalled(), detector.gpuVendor(), detector.gpuName(), detector.gpuDriver(),
        detector.gpuExtensions(), detector.gpuInfo() };
}

} // namespace

TEST(GPUDetectorTest, ADetectorAfterAHeadStartReadsWhatItsOwnProbeReads)
{
    const DriverFacts own = factsOf(GPUDetector());
    ASSERT_TRUE(own.installed);
    {
        GPUProbeHeadStart headStart;
        ASSERT_TRUE(headStart.started()) << "the test display's platform makes contexts on any thread";
        // One head start at a time: a second one leaves the first alone.
        EXPECT_FALSE(GPUProbeHeadStart().started());
        const GPUDetector early;
        EXPECT_EQ(factsOf(early), own);
        EXPECT_EQ(QOpenGLContext::currentContext(), nullptr);
        // The context went to that detector; the next one probes by itself.
        EXPECT_EQ(factsOf(GPUDetector()), own);
    }
    // A head start no detector took ends with its context, and the detectors
    // after it still probe.
    for (int round = 0; round < 3; ++round) {
        GPUProbeHeadStart untaken;
        EXPECT_TRUE(untaken.started());
    }
    EXPECT_EQ(factsOf(GPUDetector()), own);
}
