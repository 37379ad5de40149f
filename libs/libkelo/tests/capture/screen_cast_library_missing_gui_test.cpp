// A screen-cast library that cannot be opened (a file of that name that is no
// library): each share the portal starts fails as a stream that cannot be
// started does, with the capture error, the portal's session closed and the
// remote's descriptor given back; nothing crashes, and the library's error is
// logged once, with its path and reason.
#include "capture/screen_capture_sckit.h"
#include "capture/screen_capture_sckit_commons.h"
#include "event_waits.h"
#include "fake_screen_cast_portal.h"
#include "core/feature_library_checks.h"
#include "screen_cast_desktop.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace std::chrono_literals;
using testsupport::waitUntil;

namespace {

const auto* const desktop = ::testing::AddGlobalTestEnvironment(new screencasttest::Desktop);

int openFileDescriptors()
{
    return int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::NoDotAndDotDot | QDir::System).size());
}

TEST(ScreenCastLibraryMissing, EveryShareFailsAsAStreamThatCannotStart)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("libkelo_pipewire.so"));
    ASSERT_TRUE(featurelibrarychecks::writeNotALibrary(path));
    screencast::library().setPathForTesting(path);

    FakePortalThread portal;
    portal->change([](FakeScreenCastPortal::State& state) {
        state.streamSize = QGuiApplication::primaryScreen()->geometry().size();
    });
    ASSERT_TRUE(portal.registerOnBus());
    LogCapture::instance().clear();

    // The first share also opens what stays open for the next ones (the
    // session bus): from then on each share leaves as many descriptors as it found.
    int afterFirst = 0;
    for (int share = 0; share < 2; ++share) {
        SCOPED_TRACE(share);
        ScreenCaptureSCKit device(0, false, false, 0);
        QSignalSpy errors(&device, &CaptureDeviceBase::error);
        ASSERT_TRUE(waitUntil([&] { return !errors.isEmpty(); }, 60s));
        EXPECT_EQ(errors.at(0).at(0).value<CaptureDeviceBase::ErrorType>(), CaptureDeviceBase::CapturingFailed);
        EXPECT_TRUE(waitUntil([&] { return device.status() == CaptureDeviceBase::Stopped; }, 60s));
        EXPECT_FALSE(device.hasStream());
        EXPECT_EQ(portal->state().remotesOpened, share + 1);
        EXPECT_TRUE(waitUntil([&] { return portal->everySessionClosedByClient(); }, 60s));
        if (share == 0)
            afterFirst = openFileDescriptors();
    }
    EXPECT_TRUE(waitUntil([&] { return openFileDescriptors() == afterFirst; }, 60s))
        << openFileDescriptors() << " open, " << afterFirst << " after the first share";
    EXPECT_TRUE(screencast::library().error().contains(QStringLiteral("invalid ELF header")))
        << screencast::library().error().toStdString();

    // Tried once, remembered: one record of the library's error for both.
    featurelibrarychecks::expectOneRefusal(LogCapture::instance().records(),
        "the screen-cast library cannot be opened: no screen can be shared through the portal", path);
    const auto failed = LogCapture::instance().withMessage("starting the capture stream failed");
    ASSERT_EQ(failed.size(), 2u);
    for (const CapturedRecord& record : failed)
        EXPECT_EQ(record.field("description"), "no PipeWire library");
    EXPECT_EQ(LogCapture::instance().count("opened the screen-cast library"), 0u);
}

} // namespace

// The fake portal's meta-object code, generated from its header.
#include "moc_fake_screen_cast_portal.cpp"
