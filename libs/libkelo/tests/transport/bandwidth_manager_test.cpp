/*
 * Checks how a bandwidth profile name, a quality class and a count are turned into one encoder
 * level, and what happens when a link of that chain is missing. The bandwidth profile picks an
 * entry by count thresholds, the entry names an encoder profile and a level position, and the
 * manager answers with a pointer to the level held there. The other tests cover capping by
 * bitrate, ownership when levels or profiles are replaced, clamping and change signals, and the
 * saving mode. Failures are checked through captured log records as well as null results, so the
 * message texts here are part of what is tested.
 */
#include "transport/bandwidth_manager.h"

#include "log_capture.h"
#include "transport/bandwidth_settings_selector.h"

#include <QPointer>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <climits>

namespace {

// The level a lookup should end at: the encoder profile's name and the position in it, plus the
// values that level should hold.
struct Expected {
    const char* encoderProfile;
    int level;
    int bitrate;
    int fps;
};

// The settings must be the very object stored in the profile, not an equal copy, because callers
// reach the profile again through its levels. A failed ASSERT leaves just this helper, so the
// calling test goes on with its next row.
void expectLevel(const BandwidthManager& manager, EncoderSettings* settings, const Expected& expected)
{
    ASSERT_NE(settings, nullptr);
    EncoderProfile* profile = manager.encoderProfileByName(expected.encoderProfile);
    ASSERT_NE(profile, nullptr) << expected.encoderProfile;
    EXPECT_EQ(settings, profile->level(expected.level)) << expected.encoderProfile << " level " << expected.level;
    EXPECT_EQ(settings->index(), expected.level);
    EXPECT_EQ(settings->bitrate(), expected.bitrate);
    EXPECT_EQ(settings->fps(), expected.fps);
}

// Builds a small VP8 profile whose levels differ in bitrate alone. Numbering starts at 1 since
// position 0 stays empty in a profile: { 1000, 2000 } gives level 1 at 1000 and level 2 at 2000,
// in three slots.
std::unique_ptr<EncoderProfile> profileOf(std::initializer_list<int> bitrates)
{
    auto profile = std::make_unique<EncoderProfile>(VideoCodec::VP8);
    int index = 1;
    for (int bitrate : bitrates)
        profile->setLevel(
            std::make_unique<EncoderSettings>(index++, VideoCodec::VP8, bitrate, 30, QSize(), false, nullptr));
    return profile;
}

} // namespace

TEST(BandwidthProfiles, BuiltInLookups)
{
    const BandwidthManager manager;
    struct Row {
        const char* profile;
        const char* quality;
        int count;
        Expected expected;
    };
    // The counts sit on both sides of the steps: 6 still gives level 16 while 7 gives level 15,
    // and 79 stays on webcam.vp8 where 80 moves to webcam.vp9. Zero and negative counts answer as
    // 1 does, and counts past the last threshold keep the last entry, up to INT_MAX. A larger
    // count may also lead back to another codec, as ultra-low.webcam does between 25 and 99.
    const Row rows[] = {
        { "default.webcam", "normal", INT_MIN, { "webcam.vp8", 16, 960000, 30 } },
        { "default.webcam", "normal", -5, { "webcam.vp8", 16, 960000, 30 } },
        { "default.webcam", "normal", 0, { "webcam.vp8", 16, 960000, 30 } },
        { "default.webcam", "normal", 1, { "webcam.vp8", 16, 960000, 30 } },
        { "default.webcam", "normal", 6, { "webcam.vp8", 16, 960000, 30 } },
        { "default.webcam", "normal", 7, { "webcam.vp8", 15, 850286, 30 } },
        { "default.webcam", "normal", 10, { "webcam.vp8", 12, 595200, 30 } },
        { "default.webcam", "normal", 14, { "webcam.vp8", 9, 240000, 24 } },
        { "default.webcam", "normal", 15, { "webcam.vp8", 9, 240000, 24 } },
        { "default.webcam", "normal", 59, { "webcam.vp8", 4, 88000, 14 } },
        { "default.webcam", "normal", 79, { "webcam.vp8", 2, 40000, 12 } },
        { "default.webcam", "normal", 80, { "webcam.vp9", 1, 16000, 11 } },
        { "default.webcam", "normal", 1000, { "webcam.vp9", 1, 16000, 11 } },
        { "default.webcam", "normal", INT_MAX, { "webcam.vp9", 1, 16000, 11 } },
        { "default.webcam", "sixteen-by-nine", 500, { "webcam-16-9.vp8", 1, 16000, 11 } },
        { "default.webcam", "vip", 3000, { "webcam.vp8", 16, 960000, 30 } },
        { "default.webcam", "sixteen-by-nine-vip", 2, { "webcam-16-9.vp8", 16, 960000, 30 } },
        { "ultra-low.webcam", "normal", 3, { "webcam.vp8", 7, 160000, 18 } },
        { "ultra-low.webcam", "normal", 25, { "webcam.vp9", 2, 40000, 12 } },
        { "ultra-low.webcam", "normal", 99, { "webcam.vp8", 2, 40000, 12 } },
        { "ultra-low.webcam", "normal", 100, { "webcam.vp8", 1, 16000, 11 } },
        { "low.webcam", "normal", 17, { "webcam.vp8", 7, 160000, 18 } },
        { "ultra-low-static.webcam", "normal", 1, { "webcam.vp9", 2, 40000, 12 } },
        { "screenshare", "xxx-high", 0, { "screenshare.vp8", 7, 8000000, 30 } },
        { "actioncam", "medium", 0, { "actioncam.vp8", 2, 960000, 30 } },
        { "wasm.screenshare", "low", 0, { "wasm.screenshare.vp8", 1, 800000, 2 } },
    };
    // The checks run inside a shared helper, so without the trace a failure would not tell which
    // row it came from.
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.profile) + " " + row.quality + " " + std::to_string(row.count));
        expectLevel(manager, manager.getEncSettings(row.profile, row.quality, row.count), row.expected);
    }
}

TEST(BandwidthProfiles, BuiltInEncoderProfilesLoadWhole)
{
    const BandwidthManager manager;
    struct LevelValues {
        int bitrate;
        int fps;
    };
    const struct {
        const char* name;
        VideoCodec::Type codec;
        // Filled levels, not slots: webcam.vp9 has 3 levels but 4 slots, because the empty
        // position 0 is counted too.
        int levels;
        LevelValues first;
        LevelValues last;
    } rows[] = {
        { "actioncam.vp8", VideoCodec::VP8, 3, { 480000, 30 }, { 1920000, 30 } },
        { "screenshare.vp8", VideoCodec::VP8, 7, { 800000, 6 }, { 8000000, 30 } },
        { "wasm.screenshare.vp8", VideoCodec::VP8, 2, { 800000, 2 }, { 2240000, 15 } },
        { "webcam-16-9.vp8", VideoCodec::VP8, 16, { 16000, 11 }, { 960000, 30 } },
        { "webcam.vp8", VideoCodec::VP8, 16, { 16000, 11 }, { 960000, 30 } },
        { "webcam.vp9", VideoCodec::VP9, 3, { 16000, 11 }, { 64000, 12 } },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EncoderProfile* profile = manager.encoderProfileByName(row.name);
        ASSERT_NE(profile, nullptr);
        EXPECT_EQ(profile->codec(), row.codec);
        EXPECT_EQ(profile->levelSlots(), row.levels + 1);
        EXPECT_EQ(profile->level(0), nullptr) << "position 0 stays empty";
        for (int i = 1; i <= row.levels; ++i) {
            // Has to stop the test on null, as the lines below dereference the level.
            ASSERT_NE(profile->level(i), nullptr);
            EXPECT_EQ(profile->level(i)->codec(), row.codec);
            EXPECT_FALSE(profile->level(i)->isDefault());
            // The parent link is how code holding a bare level finds its profile; the capped
            // lookup depends on it.
            EXPECT_EQ(profile->level(i)->parent(), profile);
        }
        EXPECT_EQ(profile->level(1)->bitrate(), row.first.bitrate);
        EXPECT_EQ(profile->level(1)->fps(), row.first.fps);
        EXPECT_EQ(profile->level(row.levels)->bitrate(), row.last.bitrate);
        EXPECT_EQ(profile->level(row.levels)->fps(), row.last.fps);
        // One past the end and -1 both give null instead of reading outside the slots, so callers
        // may probe a position without checking the range first.
        EXPECT_EQ(profile->level(row.levels + 1), nullptr);
        EXPECT_EQ(profile->level(-1), nullptr);
    }
    // Shares keep the capture's own size; the camera levels carry theirs.
    for (const char* name : { "actioncam.vp8", "screenshare.vp8", "wasm.screenshare.vp8" }) {
        // Used without a null check because the table above holds the same three names, and its
        // ASSERT ends the test when one is missing.
        EncoderProfile* profile = manager.encoderProfileByName(name);
        for (int i = 1; i < profile->levelSlots(); ++i)
            EXPECT_EQ(profile->level(i)->frameSize(), QSize(0, 0)) << name << " level " << i;
    }
    // Element i - 1 belongs to level i, so level 8 is 384x288. The wide table below steps at the
    // same levels, with double the width and one and a half times the height: there level 8 is
    // 768x432.
    const QSize fourByThree[] = { { 192, 144 }, { 256, 192 }, { 320, 240 }, { 320, 240 }, { 320, 240 }, { 320, 240 },
        { 320, 240 }, { 384, 288 }, { 448, 336 }, { 640, 480 }, { 640, 480 }, { 640, 480 }, { 640, 480 },
        { 640, 480 }, { 640, 480 }, { 640, 480 } };
    const QSize sixteenByNine[] = { { 384, 216 }, { 512, 288 }, { 640, 360 }, { 640, 360 }, { 640, 360 },
        { 640, 360 }, { 640, 360 }, { 768, 432 }, { 896, 504 }, { 1280, 720 }, { 1280, 720 }, { 1280, 720 },
        { 1280, 720 }, { 1280, 720 }, { 1280, 720 }, { 1280, 720 } };
    for (int i = 1; i <= 16; ++i) {
        EXPECT_EQ(manager.encoderProfileByName("webcam.vp8")->level(i)->frameSize(), fourByThree[i - 1]) << i;
        EXPECT_EQ(manager.encoderProfileByName("webcam-16-9.vp8")->level(i)->frameSize(), sixteenByNine[i - 1]) << i;
        // webcam.vp9 ends at level 3; level 4 would be null and the call on it would crash.
        if (i <= 3)
            EXPECT_EQ(manager.encoderProfileByName("webcam.vp9")->level(i)->frameSize(), fourByThree[i - 1]) << i;
    }
    for (const char* name : { "actioncam", "default.webcam", "low.webcam", "screenshare", "ultra-low-static.webcam",
             "ultra-low.webcam", "wasm.screenshare" })
        EXPECT_NE(manager.bandwidthProfileByName(name), nullptr) << name;
    // Profile names are matched with their exact case.
    EXPECT_EQ(manager.bandwidthProfileByName("Default.webcam"), nullptr);
    // The four are normal, sixteen-by-nine, vip and sixteen-by-nine-vip, each resolved in the
    // lookup table of the first test.
    EXPECT_EQ(manager.bandwidthProfileByName("default.webcam")->qualityClasses().size(), 4u);
}

TEST(BandwidthProfiles, FailedLookups)
{
    BandwidthManager manager;
    LogCapture log;

    EXPECT_EQ(manager.getEncSettings("no.such.profile", "normal", 1), nullptr);
    EXPECT_EQ(log.count("profile not found in BandwidthManager"), 1u);

    // sixteen-by-nine exists in default.webcam but not in low.webcam: a class is looked up in its
    // own profile, with no borrowing from another and no falling back to normal.
    for (const char* quality : { "sixteen-by-nine", "Normal", "" }) {
        // Resets the records so that the counts of 1 below hold for each pass by itself.
        log.clear();
        EXPECT_EQ(manager.getEncSettings("low.webcam", quality, 4), nullptr) << quality;
        EXPECT_EQ(log.count("profile quality not found"), 1u);
        // One failure leaves two records: the missing quality, then the lookup that got an empty
        // entry back.
        EXPECT_EQ(log.count("empty bandwidth profile returned by findProfileEntry"), 1u);
    }

    // A class whose smallest threshold is 3, asked for 2.
    auto profile = std::make_unique<BandwidthProfile>();
    // Adding an entry does not check its target. An unknown encoder profile ("missing") or a level
    // past the end ("gap", 40 where webcam.vp8 stops at 16) comes to light only when it is looked
    // up.
    profile->addEntry("late", 3, "webcam.vp8", 5);
    profile->addEntry("late", 6, "webcam.vp8", 4);
    profile->addEntry("missing", 1, "nowhere.vp8", 1);
    profile->addEntry("gap", 1, "webcam.vp8", 40);
    manager.addBandwidthProfile("custom", std::move(profile));
    log.clear();
    EXPECT_EQ(manager.getEncSettings("custom", "late", 2), nullptr);
    const auto notInMap = log.withMessage("profile entry was found in index cache but not in map!");
    ASSERT_EQ(notInMap.size(), 1u) << describe(log.records());
    EXPECT_EQ(notInMap[0].level, flog::ERRO);
    EXPECT_EQ(notInMap[0].field("partCount"), "2");
    // Threshold 0 stands for "none reached": slot 2 of the cache holds 0 because the class starts
    // at 3, and no entry was added under 0.
    EXPECT_EQ(notInMap[0].field("profileIndex"), "0");
    EXPECT_EQ(log.count("empty bandwidth profile returned by findProfileEntry"), 1u);
    // Count 4 falls back to threshold 3 and so to level 5; 600 is past the cache and takes its
    // last slot, threshold 6, level 4.
    expectLevel(manager, manager.getEncSettings("custom", "late", 4), { "webcam.vp8", 5, 112000, 17 });
    expectLevel(manager, manager.getEncSettings("custom", "late", 600), { "webcam.vp8", 4, 88000, 14 });

    log.clear();
    EXPECT_EQ(manager.getEncSettings("custom", "missing", 1), nullptr);
    EXPECT_EQ(log.count("encoder settings set not found"), 1u);
    EXPECT_EQ(manager.getEncSettings("custom", "gap", 1), nullptr);
    EXPECT_EQ(log.count("no encoder settings found"), 1u);
}

TEST(BandwidthProfiles, IndexCache)
{
    BandwidthProfile profile;
    profile.addEntry("c", 3, "p", 1);
    profile.addEntry("c", 1, "p", 2);
    profile.addEntry("c", 5, "p", 3);
    profile.addEntry("c", -2, "p", 9); // never enters the cache
    profile.addEntry("d", 0, "p", 7);
    // The cache is indexed by count, and each slot holds the largest threshold not above it, or 0
    // if there is none. With thresholds 1, 3 and 5, count 2 finds 1 and count 4 finds 3. Entries
    // were added out of order here, so the result must not depend on insertion order.
    EXPECT_EQ(profile.qualityClasses().at("c").indexCache, (QList<int> { 0, 1, 1, 3, 3, 5 }));
    EXPECT_EQ(profile.qualityClasses().at("d").indexCache, (QList<int> { 0 }));
    EXPECT_EQ(profile.findProfileEntry("c", 4).encIndex, 1);
    // Counts below 1 are raised to 1, which gives the entry of threshold 1. The entry at -2 can
    // therefore not be reached, even by a count below it.
    EXPECT_EQ(profile.findProfileEntry("c", -100).encIndex, 2);
    EXPECT_EQ(profile.findProfileEntry("c", INT_MAX).encIndex, 3);
    // A class whose only threshold is 0 answers from its one element.
    EXPECT_EQ(profile.findProfileEntry("d", 50).encIndex, 7);
    // Overwriting an entry.
    profile.addEntry("c", 3, "q", 4);
    // Adding under a threshold already in use replaces the whole entry, both the profile name and
    // the level.
    EXPECT_EQ(profile.findProfileEntry("c", 3), (BandwidthProfile::Entry { "q", 4 }));
}

TEST(BandwidthProfiles, LevelForBitrate)
{
    const auto profile = profileOf({ 16000, 40000, 64000 });
    struct Row {
        int cap;
        int expected;
    };
    // The answer stays within the cap when a level fits: 50000 gives 40000, since 64000 would
    // exceed it. When even the lowest level is above the cap, as with 10000 or a negative one,
    // that lowest level is returned rather than null, so the result can be higher than the cap.
    for (const Row& row : { Row { 50000, 40000 }, Row { 64000, 64000 }, Row { 10000, 16000 }, Row { 0, 16000 },
             Row { -1, 16000 }, Row { INT_MAX, 64000 }, Row { INT_MIN, 16000 } }) {
        ASSERT_NE(profile->levelForBitrate(row.cap), nullptr);
        EXPECT_EQ(profile->levelForBitrate(row.cap)->bitrate(), row.expected) << row.cap;
    }
    // Between equal bitrates the lower position wins; no levels gives null.
    const auto twins = profileOf({ 40000, 40000, 90000 });
    EXPECT_EQ(twins->levelForBitrate(50000), twins->level(1));
    EXPECT_EQ(twins->levelForBitrate(1000), twins->level(1));
    EXPECT_EQ(EncoderProfile(VideoCodec::VP9).levelForBitrate(1000), nullptr);

    // Capped lookups step through every level of the target's profile.
    const BandwidthManager manager;
    EncoderSettings* high = manager.getEncSettings("screenshare", "high", 0);
    expectLevel(manager, manager.getCappedEncSettings(high, 2000000), { "screenshare.vp8", 2, 1440000, 10 });
    // Already the lowest level of its profile, so a cap of 1 has nowhere further down to go and
    // gives the same object back.
    EncoderSettings* vp9 = manager.getEncSettings("default.webcam", "normal", 80);
    EXPECT_EQ(manager.getCappedEncSettings(vp9, 1), vp9);
    // These settings have no parent, so there is no profile to search. They come back unchanged
    // although their 1000 is above the cap of 1.
    EncoderSettings loose(3, VideoCodec::VP8, 1000, 10, QSize(), false, nullptr);
    EXPECT_EQ(manager.getCappedEncSettings(&loose, 1), &loose);
    EXPECT_EQ(manager.getCappedEncSettings(nullptr, 1), nullptr);
}

TEST(BandwidthProfiles, SetLevel)
{
    EncoderProfile profile(VideoCodec::VP8);
    // setLevel returns what the caller has to own afterwards: null when the slot was free, as
    // here. Storing at position 3 grows the profile to four slots and leaves 1 and 2 empty, so
    // code walking the slots must expect null.
    EXPECT_EQ(profile.setLevel(std::make_unique<EncoderSettings>(3, VideoCodec::VP8, 1000, 5, QSize(), false, nullptr)),
        nullptr);
    EXPECT_EQ(profile.levelSlots(), 4);
    EXPECT_EQ(profile.level(1), nullptr);
    auto replaced
        = profile.setLevel(std::make_unique<EncoderSettings>(3, VideoCodec::VP8, 2000, 5, QSize(), false, nullptr));
    ASSERT_NE(replaced, nullptr);
    EXPECT_EQ(replaced->bitrate(), 1000);
    // The displaced level must be detached. With the parent still set, the profile could delete an
    // object that the caller's unique_ptr also owns.
    EXPECT_EQ(replaced->parent(), nullptr);
    EXPECT_EQ(profile.level(3)->bitrate(), 2000);

    LogCapture log;
    auto negative
        = profile.setLevel(std::make_unique<EncoderSettings>(-1, VideoCodec::VP8, 2000, 5, QSize(), false, nullptr));
    ASSERT_NE(negative, nullptr) << "handed back unstored";
    EXPECT_EQ(profile.levelSlots(), 4);
}

TEST(BandwidthProfiles, EncoderSettingsClampsAndDirtyFlags)
{
    // The constructor corrects its arguments as well: bitrate 1 becomes the minimum of 500, 0 fps
    // becomes 1, and a size with one empty side becomes 0x0 as a whole.
    EncoderSettings settings(1, VideoCodec::VP8, 1, 0, QSize(640, 0), false, nullptr);
    EXPECT_EQ(settings.bitrate(), 500);
    EXPECT_EQ(settings.fps(), 1);
    EXPECT_EQ(settings.frameSize(), QSize(0, 0));

    QSignalSpy bitrate(&settings, &EncoderSettings::bitrateChanged);
    QSignalSpy fps(&settings, &EncoderSettings::fpsChanged);
    QSignalSpy size(&settings, &EncoderSettings::frameSizeChanged);
    LogCapture log;

    settings.setBitrate(100); // clamps to the value held: error, no signal
    EXPECT_EQ(bitrate.count(), 0);
    EXPECT_EQ(log.count("bitrate given is out of bounds"), 1u);
    // Clamped to the maximum of 100000000. That differs from the 500 held, so the signal fires,
    // and it carries the clamped value, not the one asked for.
    settings.setBitrate(200000000);
    EXPECT_EQ(settings.bitrate(), 100000000);
    ASSERT_EQ(bitrate.count(), 1);
    EXPECT_EQ(bitrate.last().at(0).toInt(), 100000000);
    settings.setBitrate(100000000);
    EXPECT_EQ(bitrate.count(), 1);

    // 120 becomes 60 and 0 becomes 1. Both change the value held, so each gives a signal as well
    // as an error, unlike the bitrate of 100 above.
    settings.setFps(120);
    EXPECT_EQ(settings.fps(), 60);
    settings.setFps(0);
    EXPECT_EQ(settings.fps(), 1);
    EXPECT_EQ(fps.count(), 2);
    EXPECT_EQ(log.count("fps given is out of bounds"), 2u);

    // The bad size is logged without a signal; the single signal counted below comes from
    // 1280x720.
    settings.setFrameSize(QSize(-1, 10));
    EXPECT_EQ(log.count("invalid frame size given to EncoderSettings"), 1u);
    settings.setFrameSize(QSize(1280, 720));
    EXPECT_EQ(size.count(), 1);

    QSignalSpy bitrateDirty(&settings, &EncoderSettings::bitrateDirtyChanged);
    QSignalSpy fpsDirty(&settings, &EncoderSettings::fpsDirtyChanged);
    QSignalSpy sizeDirty(&settings, &EncoderSettings::frameSizeDirtyChanged);
    // Still false although the bitrate has changed: the setters leave the flags alone until
    // updateDirtyFlags compares the current values with the initial ones.
    EXPECT_FALSE(settings.bitrateDirty());
    settings.updateDirtyFlags();
    EXPECT_TRUE(settings.bitrateDirty());
    EXPECT_FALSE(settings.fpsDirty()) << "back at its initial value";
    EXPECT_TRUE(settings.frameSizeDirty());
    EXPECT_EQ(bitrateDirty.count(), 1);
    EXPECT_EQ(fpsDirty.count(), 0);
    EXPECT_EQ(sizeDirty.count(), 1);
    // Nothing changed since the last update, so no flag flips and no signal is repeated.
    settings.updateDirtyFlags();
    EXPECT_EQ(bitrateDirty.count(), 1);
}

TEST(BandwidthProfiles, FallbackInstanceRefusesEveryWrite)
{
    // One shared object is handed out on each call and belongs to the application object, so
    // callers must not delete it. Its index 0 is the position that profiles leave empty, which
    // keeps it apart from their real levels.
    EncoderSettings* fallback = BandwidthSettingsSelector::fallbackEncoderSettings();
    EXPECT_EQ(fallback, BandwidthSettingsSelector::fallbackEncoderSettings());
    EXPECT_TRUE(fallback->isDefault());
    EXPECT_EQ(fallback->index(), 0);
    EXPECT_EQ(fallback->codec(), VideoCodec::VP8);
    EXPECT_EQ(fallback->bitrate(), 1000);
    EXPECT_EQ(fallback->fps(), 1);
    EXPECT_EQ(fallback->frameSize(), QSize(64, 48));
    EXPECT_EQ(fallback->parent(), QCoreApplication::instance());

    LogCapture log;
    // The three values are within range and differ from those held, so they would be accepted on
    // an ordinary instance; only the default flag can refuse them.
    fallback->setBitrate(5000);
    fallback->setFps(30);
    fallback->setFrameSize(QSize(640, 480));
    EXPECT_EQ(log.count("this encoder settings instance is the default one and cannot be changed"), 3u);
    EXPECT_EQ(fallback->bitrate(), 1000);
    EXPECT_EQ(fallback->fps(), 1);
    EXPECT_EQ(fallback->frameSize(), QSize(64, 48));
}

TEST(BandwidthProfiles, ReplacingAndAddingProfiles)
{
    // Passing true leaves out the built-in profiles, so the signal and log counts below come from
    // this test's own calls.
    BandwidthManager manager(true, BandwidthManager::Normal, nullptr);
    EXPECT_EQ(manager.encoderProfileByName("webcam.vp8"), nullptr) << "built-in profiles skipped";

    QSignalSpy encoderChanged(&manager, &BandwidthManager::encoderProfileChanged);
    QSignalSpy bandwidthChanged(&manager, &BandwidthManager::bandwidthProfileChanged);
    manager.addEncoderProfile("cam", profileOf({ 1000, 2000 }));
    // A QPointer turns null when its object is destroyed, which lets the test see the deletion
    // without touching a dangling pointer.
    QPointer<EncoderSettings> oldLevel = manager.encoderProfileByName("cam")->level(2);

    // The old level is gone by the time the change is announced.
    bool goneWhenAnnounced = false;
    // Connected after the first add, so the lambda runs for the replacement alone. Code that keeps
    // a level pointer cannot read the old level in this signal's handler; it has to look the level
    // up again.
    QObject::connect(&manager, &BandwidthManager::encoderProfileChanged, [&] { goneWhenAnnounced = oldLevel.isNull(); });
    manager.addEncoderProfile("cam", profileOf({ 3000, 4000 }));
    EXPECT_TRUE(oldLevel.isNull());
    EXPECT_TRUE(goneWhenAnnounced);
    ASSERT_EQ(encoderChanged.count(), 2);
    EXPECT_EQ(encoderChanged.last().at(0).toString(), "cam");
    EXPECT_EQ(manager.encoderProfileByName("cam")->level(2)->bitrate(), 4000);

    LogCapture log;
    // A null profile is refused with an error and does not act as a removal: "cam" stays in place
    // and no signal is sent.
    manager.addEncoderProfile("cam", nullptr);
    manager.addBandwidthProfile("bw", nullptr);
    EXPECT_EQ(log.count("cannot add null encoder profile"), 1u);
    EXPECT_EQ(log.count("cannot add null bandwidth profile"), 1u);
    EXPECT_EQ(encoderChanged.count(), 2);
    EXPECT_EQ(bandwidthChanged.count(), 0);
    EXPECT_NE(manager.encoderProfileByName("cam"), nullptr);

    manager.addBandwidthProfile("bw", std::make_unique<BandwidthProfile>());
    EXPECT_EQ(log.count("adding bandwidth profile"), 1u);
    EXPECT_EQ(bandwidthChanged.count(), 1);
}

TEST(BandwidthProfiles, BandwidthSavingMode)
{
    // Invalid is not kept even when given at construction; the manager starts in Normal.
    BandwidthManager manager(true, BandwidthManager::Invalid, nullptr);
    EXPECT_EQ(manager.bandwidthSavingMode(), BandwidthManager::Normal);
    QSignalSpy changed(&manager, &BandwidthManager::bandwidthSavingModeChanged);
    LogCapture log;

    // Neither call changes the mode, one being refused and the other already in effect, and both
    // stay silent in signals and log alike.
    manager.setBandwidthSavingMode(BandwidthManager::Invalid);
    manager.setBandwidthSavingMode(BandwidthManager::Normal);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_TRUE(log.records().empty());

    manager.setBandwidthSavingMode(BandwidthManager::Minimum);
    ASSERT_EQ(changed.count(), 1);
    const auto set = log.withMessage("setting bandwidth saving mode");
    ASSERT_EQ(set.size(), 1u);
    // The mode is logged by its enumerator name, not its number.
    EXPECT_EQ(set[0].field("bandwidthSavingMode"), "Minimum");

    manager.resetBandwidthSavingMode();
    manager.resetBandwidthSavingMode();
    EXPECT_EQ(manager.bandwidthSavingMode(), BandwidthManager::Normal);
    // One signal from setting Minimum and one from the first reset; the second reset finds Normal
    // already set and sends none.
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(log.count("bandwidth saving mode has been reset"), 2u) << "logged even when already Normal";
}
