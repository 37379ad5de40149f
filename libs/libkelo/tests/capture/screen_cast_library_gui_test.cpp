// The screen-cast library as the client reaches it: the program starts without
// PipeWire (it does not link it, as the client does not; the bars come from a
// producer in a program of its own), and the first share the fake portal
// starts opens the library beside the core library's code and captures the
// producer's pictures through it; the next share uses the library already open.
#include "capture/screen_capture_sckit.h"
#include "capture/screen_capture_sckit_commons.h"
#include "event_waits.h"
#include "fake_screen_cast_portal.h"
#include "core/feature_library_checks.h"
#include "screen_cast_desktop.h"

#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace std::chrono_literals;
using testsupport::waitUntil;

namespace {

// Before main: what the program's own start loaded.
const std::string mappedAtStart = featurelibrarychecks::mappedFiles();

const auto* const desktop = ::testing::AddGlobalTestEnvironment(new screencasttest::Desktop);

QColor pixelAt(QVideoFrame frame, QPoint point)
{
    if (!frame.map(QVideoFrame::ReadOnly))
        return {};
    const uchar* pixel = frame.bits(0) + qsizetype(point.y()) * frame.bytesPerLine(0) + qsizetype(point.x()) * 4;
    const QColor colour(pixel[2], pixel[1], pixel[0]);
    frame.unmap();
    return colour;
}

TEST(ScreenCastLibrary, TheFirstShareOpensTheLibraryAndCapturesThroughIt)
{
    const std::string library = QFile::encodeName(screencast::library().path()).toStdString();
    ASSERT_FALSE(library.empty());
    EXPECT_EQ(mappedAtStart.find("libpipewire"), std::string::npos);
    EXPECT_EQ(mappedAtStart.find(library), std::string::npos);

    const QSize size = QGuiApplication::primaryScreen()->geometry().size();
    QProcess producer;
    producer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    producer.start(
        QStringLiteral(CORVANE_TEST_BARS_PRODUCER), { QString::number(size.width()), QString::number(size.height()) });
    ASSERT_TRUE(producer.waitForStarted(10000));
    ASSERT_TRUE(waitUntil([&] { return producer.canReadLine() || producer.state() == QProcess::NotRunning; }, 60s));
    bool read = false;
    const quint32 node = producer.readLine().trimmed().toUInt(&read);
    ASSERT_TRUE(read);

    FakePortalThread portal;
    portal->change([&](FakeScreenCastPortal::State& state) {
        state.streamSize = size;
        state.nodeId = node;
    });
    ASSERT_TRUE(portal.registerOnBus());
    LogCapture::instance().clear();

    for (int share = 0; share < 2; ++share) {
        SCOPED_TRACE(share);
        ScreenCaptureSCKit device(0, false, false, 0);
        device.setFirstFrameTimeout(60000);
        QSignalSpy errors(&device, &CaptureDeviceBase::error);
        QSignalSpy frames(&device, &CaptureDeviceBase::capturedFrame);
        ASSERT_TRUE(waitUntil([&] { return !frames.isEmpty() || !errors.isEmpty(); }, 60s));
        ASSERT_TRUE(errors.isEmpty()) << describe(LogCapture::instance().records());
        EXPECT_TRUE(screencast::library().error().isEmpty()) << screencast::library().error().toStdString();
        const QVideoFrame latest = device.latestFrame();
        ASSERT_EQ(latest.pixelFormat(), QVideoFrameFormat::Format_BGRX8888);
        ASSERT_EQ(latest.size(), size);
        for (int bar = 0; bar < 8; ++bar) {
            const QPoint centre(size.width() * bar / 8 + size.width() / 16, size.height() / 2);
            EXPECT_EQ(pixelAt(latest, centre), pipewiretest::barColours().at(bar)) << "bar " << bar;
        }
    }
    // Opened once, by the first share, and kept.
    const auto opened = LogCapture::instance().withMessage("opened the screen-cast library");
    ASSERT_EQ(opened.size(), 1u) << describe(LogCapture::instance().records());
    EXPECT_EQ(opened[0].field("path"), library);
    const std::string mapped = featurelibrarychecks::mappedFiles();
    EXPECT_NE(mapped.find(library), std::string::npos);
    EXPECT_NE(mapped.find("libpipewire"), std::string::npos);

    producer.closeWriteChannel();
    EXPECT_TRUE(producer.waitForFinished(10000));
    EXPECT_EQ(producer.exitCode(), 0);
}

} // namespace

// The fake portal's meta-object code, generated from its header.
#include "moc_fake_screen_cast_portal.cpp"
