#include "shell/feature_manager.h"
#include "log_capture.h"
#include "qt_test_printers.h"

#include <QSignalSpy>
#include <QStringList>
#include <cctype>
#include <functional>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Every signal of the manager, by name, in arrival order.
QStringList* trackSignals(FeatureManager& m)
{
    auto* order = new QStringList;
    QObject::connect(&m, &QObject::destroyed, [order] { delete order; });
    auto track = [&](auto signal, const char* name) {
        QObject::connect(&m, signal, &m, [order, name] { order->append(QString::fromLatin1(name)); });
    };
    track(&FeatureManager::allowDownstreamCutOffChanged, "allowDownstreamCutOffChanged");
    track(&FeatureManager::downstreamCutoffDelayChanged, "downstreamCutoffDelayChanged");
    track(&FeatureManager::macScreenShareWithAudioChanged, "macScreenShareWithAudioChanged");
    track(&FeatureManager::flashOnKeyframeChanged, "flashOnKeyframeChanged");
    track(&FeatureManager::keyframeOnDemandChanged, "keyframeOnDemandChanged");
    track(&FeatureManager::regularKeyframeIntervalChanged, "regularKeyframeIntervalChanged");
    track(&FeatureManager::keyframeRequestDelayChanged, "keyframeRequestDelayChanged");
    track(&FeatureManager::maxRandomAdditionalDelayChanged, "maxRandomAdditionalDelayChanged");
    track(&FeatureManager::enableRandomAdditionalDelayChanged, "enableRandomAdditionalDelayChanged");
    track(&FeatureManager::keyframeOnDemandSettingsChanged, "keyframeOnDemandSettingsChanged");
    return order;
}

struct KeyframeCase {
    const char* property;
    QVariant value;
    const char* notify;
    const char* logMessage;
    const char* logKey;
    const char* logValue;
    std::function<void(KeyframeOnDemandSettings&)> apply;
};

} // namespace

TEST(FeatureManagerTest, StartsWithTheDefaults)
{
    FeatureManager manager;
    EXPECT_TRUE(manager.allowDownstreamCutOff());
    EXPECT_EQ(manager.downstreamCutoffDelay(), 1500ms);
    EXPECT_FALSE(manager.macScreenShareWithAudio());
    const KeyframeOnDemandSettings s = manager.keyframeOnDemandSettings();
    EXPECT_EQ(s.regularKeyframeInterval, 8000ms);
    EXPECT_EQ(s.keyframeRequestDelay, 1000ms);
    EXPECT_EQ(s.maxRandomAdditionalDelay, 250ms);
    EXPECT_FALSE(s.flashOnKeyframe);
    EXPECT_TRUE(s.keyframeOnDemand);
    EXPECT_TRUE(s.enableRandomAdditionalDelay);
    EXPECT_EQ(s, KeyframeOnDemandSettings {});
    EXPECT_EQ(manager.property("regularKeyframeInterval").toInt(), 8000);
    EXPECT_EQ(FeatureManager::instance(), FeatureManager::instance());
}

TEST(FeatureManagerTest, KeyframeSwitchLogsThenNotifiesThenSendsTheGroup)
{
    const std::vector<KeyframeCase> cases = {
        { "flashOnKeyframe", true, "flashOnKeyframeChanged", "keyframe flash on keyframe changed", "enabled", "yes",
            [](auto& s) { s.flashOnKeyframe = true; } },
        { "keyframeOnDemand", false, "keyframeOnDemandChanged", "keyframe on demand changed", "enabled", "no",
            [](auto& s) { s.keyframeOnDemand = false; } },
        { "enableRandomAdditionalDelay", false, "enableRandomAdditionalDelayChanged",
            "enable random additional delay changed", "enabled", "no",
            [](auto& s) { s.enableRandomAdditionalDelay = false; } },
        { "regularKeyframeInterval", 5000, "regularKeyframeIntervalChanged", "regular keyframe interval changed",
            "regularKeyframeInterval", "5000 ms", [](auto& s) { s.regularKeyframeInterval = 5000ms; } },
        { "keyframeRequestDelay", 2000, "keyframeRequestDelayChanged", "keyframe request delay changed",
            "keyframeRequestDelay", "2000 ms", [](auto& s) { s.keyframeRequestDelay = 2000ms; } },
        { "maxRandomAdditionalDelay", 100, "maxRandomAdditionalDelayChanged", "maximum random additional delay changed",
            "maxRAD", "100 ms", [](auto& s) { s.maxRandomAdditionalDelay = 100ms; } },
    };
    LogCapture log;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.property);
        FeatureManager manager;
        QStringList* order = trackSignals(manager);
        QSignalSpy groups(&manager, &FeatureManager::keyframeOnDemandSettingsChanged);
        log.clear();

        ASSERT_TRUE(manager.setProperty(c.property, c.value));

        EXPECT_EQ(*order, QStringList({ c.notify, "keyframeOnDemandSettingsChanged" }));
        ASSERT_EQ(groups.size(), 1);
        KeyframeOnDemandSettings expected;
        c.apply(expected);
        EXPECT_EQ(groups.at(0).at(0).value<KeyframeOnDemandSettings>(), expected);
        EXPECT_EQ(manager.keyframeOnDemandSettings(), expected);
        EXPECT_EQ(manager.property(c.property), c.value);

        const auto records = log.records();
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].level, flog::DEBU);
        EXPECT_EQ(records[0].message, c.logMessage);
        std::string setter = std::string("set") + c.property;
        setter[3] = char(std::toupper(setter[3]));
        ASSERT_EQ(records[0].fields.size(), 3u);
        EXPECT_EQ(records[0].fields[0], (flog::field { "func", setter }));
        EXPECT_EQ(records[0].fields[1].key, "obj");
        EXPECT_EQ(records[0].fields[2], (flog::field { c.logKey, c.logValue }));

        // The same value again: nothing at all.
        order->clear();
        log.clear();
        ASSERT_TRUE(manager.setProperty(c.property, c.value));
        EXPECT_TRUE(order->isEmpty());
        EXPECT_TRUE(log.records().empty());
    }
}

TEST(FeatureManagerTest, DownstreamAndScreenShareSwitchesNotifyWithoutLogging)
{
    LogCapture log;
    FeatureManager manager;
    QStringList* order = trackSignals(manager);
    QSignalSpy cutOff(&manager, &FeatureManager::allowDownstreamCutOffChanged);
    QSignalSpy delay(&manager, &FeatureManager::downstreamCutoffDelayChanged);

    manager.setProperty("allowDownstreamCutOff", false);
    manager.setProperty("allowDownstreamCutOff", false);
    manager.setProperty("macScreenShareWithAudio", true);
    manager.setProperty("macScreenShareWithAudio", true);
    manager.setProperty("downstreamCutoffDelay", -5);
    manager.setProperty("downstreamCutoffDelay", -5);
    manager.setDownstreamCutoffDelay(0ms);

    EXPECT_EQ(*order,
        QStringList(
            { "allowDownstreamCutOffChanged", "macScreenShareWithAudioChanged", "downstreamCutoffDelayChanged" }));
    ASSERT_EQ(cutOff.size(), 1);
    EXPECT_FALSE(cutOff.at(0).at(0).toBool());
    ASSERT_EQ(delay.size(), 1);
    EXPECT_EQ(delay.at(0).at(0).value<std::chrono::milliseconds>(), 0ms);
    EXPECT_EQ(manager.downstreamCutoffDelay(), 0ms);
    EXPECT_TRUE(manager.macScreenShareWithAudio());
    EXPECT_TRUE(log.records().empty());
}

TEST(FeatureManagerTest, IntPropertiesReadTheLowThirtyTwoBits)
{
    FeatureManager manager;
    manager.setRegularKeyframeInterval(std::chrono::milliseconds((1LL << 32) + 7));
    EXPECT_EQ(manager.regularKeyframeInterval(), std::chrono::milliseconds((1LL << 32) + 7));
    EXPECT_EQ(manager.property("regularKeyframeInterval").toInt(), 7);
    manager.setDownstreamCutoffDelay(std::chrono::milliseconds((1LL << 31) + 1));
    EXPECT_EQ(manager.property("downstreamCutoffDelay").toInt(), std::numeric_limits<int>::min() + 1);
}
