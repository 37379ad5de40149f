/*
 * Checks how an EncoderSettingsSelector turns target settings and a bitrate cap into the settings
 * to use. While enabled, it steps down through the levels of the target's profile, found through
 * the manager, until one fits the cap; while disabled, it returns the target itself. Without a
 * manager or a target the result is null, and destroying either one clears the matching property.
 */
#include "transport/encoder_settings_selector.h"

#include "transport/bandwidth_settings_selector.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <climits>

TEST(EncoderSettingsSelector, CapsStepDownTheTargetsProfile)
{
    BandwidthManager manager;
    EncoderProfile* webcam = manager.encoderProfileByName("webcam.vp8");
    EncoderSettingsSelector selector;
    EXPECT_EQ(selector.encoderSettings(), nullptr);
    EXPECT_TRUE(selector.enabled());
    EXPECT_EQ(selector.maxBitrate(), -1);

    selector.setTargetEncoderSettings(webcam->level(16));
    EXPECT_EQ(selector.encoderSettings(), nullptr) << "no manager yet";
    selector.setManager(&manager);
    EXPECT_EQ(selector.encoderSettings(), webcam->level(16));

    struct Row {
        int cap;
        int level;
    };
    // The cap is inclusive: level 12 has 595200, so that cap keeps it and 595199 drops to 11. Zero
    // and negative values mean no cap, and a generous cap such as 2000000 does not go above the
    // target. A cap of 10000 ends at level 1, the bottom of the range.
    const Row rows[] = { { 600000, 12 }, { 10000, 1 }, { -1, 16 }, { 0, 16 }, { 2000000, 16 }, { 595200, 12 },
        { 595199, 11 }, { INT_MIN, 16 }, { INT_MAX, 16 } };
    for (const Row& row : rows) {
        selector.setMaxBitrate(row.cap);
        EXPECT_EQ(selector.encoderSettings(), webcam->level(row.level)) << row.cap;
    }

    selector.setMaxBitrate(10000);
    QSignalSpy changed(&selector, &EncoderSettingsSelector::encoderSettingsChanged);
    selector.setEnabled(false);
    EXPECT_EQ(selector.encoderSettings(), webcam->level(16)) << "disabled: the target itself";
    EXPECT_EQ(changed.count(), 1);
    selector.setEnabled(false);
    EXPECT_EQ(changed.count(), 1);
    // The cap of 10000 was kept while disabled, so enabling returns to level 1 without setting it
    // again.
    selector.setEnabled(true);
    EXPECT_EQ(selector.encoderSettings(), webcam->level(1));

    EncoderSettings* fallback = BandwidthSettingsSelector::fallbackEncoderSettings();
    selector.setTargetEncoderSettings(fallback);
    // The cap of 10000 is still in force here, yet the fallback is returned unchanged.
    EXPECT_EQ(selector.encoderSettings(), fallback);
}

TEST(EncoderSettingsSelector, DestroyedTargetGivesNull)
{
    BandwidthManager manager(true, BandwidthManager::Normal, nullptr);
    auto profile = std::make_unique<EncoderProfile>(VideoCodec::VP8);
    profile->setLevel(std::make_unique<EncoderSettings>(1, VideoCodec::VP8, 1000, 10, QSize(), false, nullptr));
    profile->setLevel(std::make_unique<EncoderSettings>(2, VideoCodec::VP8, 2000, 10, QSize(), false, nullptr));
    // Valid only until "p" is replaced below, which destroys this profile and its levels.
    EncoderProfile* raw = profile.get();
    manager.addEncoderProfile("p", std::move(profile));

    EncoderSettingsSelector selector;
    selector.setManager(&manager);
    selector.setTargetEncoderSettings(raw->level(2));
    selector.setMaxBitrate(1500);
    // Level 2 needs 2000 and the cap is 1500, so the result is level 1 with 1000.
    ASSERT_EQ(selector.encoderSettings(), raw->level(1));

    // The target is already cleared when the result turns null.
    QSignalSpy target(&selector, &EncoderSettingsSelector::targetEncoderSettingsChanged);
    std::vector<EncoderSettings*> targetWhenNull;
    // Records what a listener sees during the signal. If the result turned null first, the slot
    // could still read a target that is being destroyed.
    auto watch = QObject::connect(&selector, &EncoderSettingsSelector::encoderSettingsChanged, [&](EncoderSettings* settings) {
        EXPECT_EQ(settings, nullptr);
        targetWhenNull.push_back(selector.targetEncoderSettings());
    });
    manager.addEncoderProfile("p", std::make_unique<EncoderProfile>(VideoCodec::VP8));
    EXPECT_EQ(target.count(), 1);
    EXPECT_EQ(targetWhenNull, (std::vector<EncoderSettings*> { nullptr }));
    // The slot expects null settings, so it must go before the next part selects real ones.
    QObject::disconnect(watch);
    EXPECT_EQ(selector.targetEncoderSettings(), nullptr);
    EXPECT_EQ(selector.encoderSettings(), nullptr);

    // A destroyed manager likewise.
    auto second = std::make_unique<BandwidthManager>();
    selector.setManager(second.get());
    selector.setTargetEncoderSettings(second->encoderProfileByName("webcam.vp9")->level(3));
    ASSERT_NE(selector.encoderSettings(), nullptr);
    QSignalSpy managerChanged(&selector, &EncoderSettingsSelector::managerChanged);
    second.reset();
    EXPECT_EQ(managerChanged.count(), 1);
    EXPECT_EQ(selector.manager(), nullptr);
    EXPECT_EQ(selector.encoderSettings(), nullptr);
}
