// The browser-edition singletons stay inert on the desktop.
#include "log_capture.h"
#include "shell/wasm_idle_detector.h"
#include "shell/wasm_settings.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <gtest/gtest.h>

TEST(WasmSettings, CapabilitiesReadFalseAndWritesAreIgnored)
{
    // The singleton is a child of the application object, which ties its lifetime to the
    // application.
    WasmSettings* settings = WasmSettings::instance();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(WasmSettings::instance(), settings);
    EXPECT_EQ(settings->parent(), QCoreApplication::instance());

    QSignalSpy echo(settings, &WasmSettings::echoCancellationChanged);
    QSignalSpy noise(settings, &WasmSettings::noiseSuppressionChanged);
    QSignalSpy gain(settings, &WasmSettings::autoGainControlChanged);
    QSignalSpy encoder(settings, &WasmSettings::customVideoEncoderEnabledChanged);
    QSignalSpy refresh(settings, &WasmSettings::refreshRequested);
    for (const char* name :
        { "echoCancellation", "noiseSuppression", "autoGainControl", "customVideoEncoderEnabled" }) {
        // setProperty() returning true shows that the property exists and is writable under this
        // name; the read that follows shows that the value was dropped. A misspelt name would fail
        // on the first check.
        EXPECT_TRUE(settings->setProperty(name, true)) << name;
        EXPECT_FALSE(settings->property(name).toBool()) << name;
    }
    settings->refresh();
    EXPECT_FALSE(settings->property("webCodecsAvailable").toBool());
    EXPECT_FALSE(settings->property("screenShareAvailable").toBool());
    // Counts cannot be negative, so a sum of 0 means that none of the five signals fired, not even
    // through refresh().
    EXPECT_EQ(echo.count() + noise.count() + gain.count() + encoder.count() + refresh.count(), 0);
}

TEST(WasmIdleDetector, KeepsOnlyTheEnabledFlag)
{
    LogCapture log;
    WasmIdleDetector* detector = WasmIdleDetector::instance();
    EXPECT_EQ(WasmIdleDetector::instance(), detector);
    // The instance is shared by the whole process, so this holds only while nothing earlier has
    // enabled it; the end of the test switches it off again.
    EXPECT_FALSE(detector->enabled());
    QSignalSpy enabled(detector, &WasmIdleDetector::enabledChanged);

    detector->setProperty("enabled", true);
    // Repeats the value just written through the property, so one signal and one record are
    // expected.
    detector->setEnabled(true);
    ASSERT_EQ(enabled.count(), 1);
    EXPECT_TRUE(enabled.at(0).at(0).toBool());
    const auto records = log.withMessage("enabled changed");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].level, flog::DEBU);
    EXPECT_EQ(records[0].field("enable"), "yes");

    // The request changes nothing: no availability, no permission state and no pending request.
    detector->requestPermission();
    EXPECT_FALSE(detector->available());
    EXPECT_EQ(
        detector->property("permissionState").value<WasmIdleDetector::PermissionState>(), WasmIdleDetector::Undefined);
    EXPECT_FALSE(detector->permissionRequestInProgress());

    detector->setEnabled(false);
    EXPECT_EQ(enabled.count(), 2);
}
