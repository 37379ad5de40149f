/*
 * Checks which EncoderSettings a BandwidthSettingsSelector picks from a manager, a profile name, a
 * quality and a participant count. A changed input, or a profile replaced in the manager, leads to
 * a new lookup; a lookup that fails gives the shared fallback settings instead of null. The tests
 * compare pointers with the levels the manager owns, so they also show that the selector does not
 * hold on to settings of a profile that is gone.
 */
#include "transport/bandwidth_settings_selector.h"

#include "log_capture.h"

#include <QPointer>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <climits>

namespace {

class BandwidthSettingsSelectorTest : public ::testing::Test {
protected:
    // Declared before the selector, so it is destroyed after it and outlives the selector's use of
    // its profiles.
    BandwidthManager manager;
    BandwidthSettingsSelector selector;
    EncoderSettings* fallback = BandwidthSettingsSelector::fallbackEncoderSettings();

    // Looks the profile up on each call, so after a replacement it returns the new profile's
    // level. The name must exist in the manager, as the result is used unchecked.
    EncoderSettings* level(const char* profile, int index) { return manager.encoderProfileByName(profile)->level(index); }

    // Applies the inputs one at a time, so the selection can change several times on the way.
    // Tests that count signals attach their spies after this call.
    void choose(const QString& profile, const QString& quality, int count)
    {
        selector.setManager(&manager);
        selector.setProfile(profile);
        selector.setQuality(quality);
        selector.setParticipantCount(count);
    }
};

} // namespace

TEST_F(BandwidthSettingsSelectorTest, FallbackUntilTheLookupCanSucceed)
{
    EXPECT_EQ(selector.encoderSettings(), fallback);
    EXPECT_EQ(selector.defaultEncoderSettings(), fallback);

    struct Row {
        const char* profile;
        const char* quality;
        int count;
    };
    // In each row one part makes the lookup impossible: an empty or unknown profile, a quality
    // that is empty or gives no match, or a negative count.
    const Row rows[] = {
        { "default.webcam", "", 3 },
        { "default.webcam", "normal", -1 },
        { "default.webcam", "normal", INT_MIN },
        { "", "normal", 3 },
        { "no.such.profile", "normal", 3 },
        { "low.webcam", "sixteen-by-nine", 3 },
        { "default.webcam", "ultra", 3 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.profile) + "/" + row.quality + "/" + std::to_string(row.count));
        // Starts each row from a selection that works. Otherwise the fallback could be left over
        // from the previous row and prove nothing.
        choose("default.webcam", "normal", 1);
        ASSERT_NE(selector.encoderSettings(), fallback);
        choose(row.profile, row.quality, row.count);
        EXPECT_EQ(selector.encoderSettings(), fallback);
    }
    // No manager at all.
    BandwidthSettingsSelector alone;
    alone.setProfile("default.webcam");
    alone.setQuality("normal");
    EXPECT_EQ(alone.encoderSettings(), fallback);
}

TEST_F(BandwidthSettingsSelectorTest, LevelsFollowTheParticipantCount)
{
    choose("default.webcam", "normal", 10);
    // Fewer participants leave more for each one: 10 * 595200 is 5952000, and 9 * 661333 comes to
    // nearly the same total.
    EXPECT_EQ(selector.encoderSettings(), level("webcam.vp8", 12));
    EXPECT_EQ(selector.encoderSettings()->bitrate(), 595200);
    EXPECT_EQ(selector.encoderSettings()->fps(), 30);

    QSignalSpy changed(&selector, &BandwidthSettingsSelector::encoderSettingsChanged);
    selector.setParticipantCount(9);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).value<EncoderSettings*>(), level("webcam.vp8", 13));
    EXPECT_EQ(selector.encoderSettings()->bitrate(), 661333);

    selector.setParticipantCount(8 + 1); // same count
    selector.setParticipantCount(INT_MAX);
    // A huge count leads to another profile, webcam.vp9, and its level 1. The repeated count of 9
    // emitted nothing, so the total is two signals.
    EXPECT_EQ(selector.encoderSettings(), level("webcam.vp9", 1));
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(BandwidthSettingsSelectorTest, QualityChangesRefreshBeforeAnnouncing)
{
    choose("default.webcam", "normal", 10);
    std::vector<std::string> order;
    QObject::connect(&selector, &BandwidthSettingsSelector::encoderSettingsChanged, [&] { order.push_back("settings"); });
    QObject::connect(&selector, &BandwidthSettingsSelector::qualityChanged, [&] { order.push_back("quality"); });

    LogCapture log;
    selector.setQuality("vip");
    // The order matters to listeners: a slot on qualityChanged that reads encoderSettings()
    // already gets the settings for the new quality.
    EXPECT_EQ(order, (std::vector<std::string> { "settings", "quality" }));
    EXPECT_EQ(selector.encoderSettings(), level("webcam.vp8", 16));
    const auto changed = log.withMessage("BandwidthSettingsSelector quality changed");
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0].level, flog::INFO);
    EXPECT_EQ(changed[0].field("quality"), "vip");

    log.clear();
    order.clear();
    // Setting the same quality again has to stay silent, with neither signals nor log records.
    selector.setQuality("vip");
    EXPECT_TRUE(order.empty());
    EXPECT_TRUE(log.records().empty()) << describe(log.records());
}

TEST_F(BandwidthSettingsSelectorTest, ReplacedProfileIsLookedUpAgain)
{
    choose("default.webcam", "normal", 10);
    // QPointer turns null when its object is destroyed, which shows below that the old level went
    // away with its profile.
    QPointer<EncoderSettings> old = selector.encoderSettings();
    QSignalSpy changed(&selector, &BandwidthSettingsSelector::encoderSettingsChanged);

    // These bitrates are index * 1000, so level 12 has 12000 instead of 595200 and cannot be
    // mistaken for the old one.
    auto profile = std::make_unique<EncoderProfile>(VideoCodec::VP8);
    for (int i = 1; i <= 16; ++i)
        profile->setLevel(std::make_unique<EncoderSettings>(i, VideoCodec::VP8, i * 1000, 15, QSize(), false, nullptr));
    manager.addEncoderProfile("webcam.vp8", std::move(profile));

    EXPECT_TRUE(old.isNull());
    ASSERT_NE(selector.encoderSettings(), nullptr);
    EXPECT_EQ(selector.encoderSettings(), level("webcam.vp8", 12));
    EXPECT_EQ(selector.encoderSettings()->bitrate(), 12000);
    // Only a lower bound is checked, so a passing visit to other settings during the replacement
    // is allowed.
    EXPECT_GE(changed.count(), 1);

    // A profile that lacks the level: the fallback, and back once it returns.
    manager.addEncoderProfile("webcam.vp8", std::make_unique<EncoderProfile>(VideoCodec::VP8));
    EXPECT_EQ(selector.encoderSettings(), fallback);
    // One level is enough here, because a normal quality with 10 participants asks for level 12
    // alone.
    auto again = std::make_unique<EncoderProfile>(VideoCodec::VP8);
    again->setLevel(std::make_unique<EncoderSettings>(12, VideoCodec::VP8, 595200, 30, QSize(), false, nullptr));
    manager.addEncoderProfile("webcam.vp8", std::move(again));
    EXPECT_EQ(selector.encoderSettings(), level("webcam.vp8", 12));
}

TEST_F(BandwidthSettingsSelectorTest, ManagerChangesAreFollowed)
{
    choose("default.webcam", "normal", 1);
    BandwidthManager other;
    selector.setManager(&other);
    EXPECT_EQ(selector.encoderSettings(), other.encoderProfileByName("webcam.vp8")->level(16));
    // The old manager's profile changes no longer reach the selector.
    QSignalSpy changed(&selector, &BandwidthSettingsSelector::encoderSettingsChanged);
    manager.addEncoderProfile("webcam.vp8", std::make_unique<EncoderProfile>(VideoCodec::VP8));
    EXPECT_EQ(changed.count(), 0);
    // The local manager is destroyed at the end of this test body, before the fixture's selector,
    // so it is detached first.
    selector.setManager(nullptr);
    EXPECT_EQ(selector.encoderSettings(), fallback);
}
