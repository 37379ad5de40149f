// Device enumeration over the engine's scripted null device tables.
#include "audio/audio_device_type.h"
#include "audio/bass_device_manager.h"
#include "audio/engine/bass_compat.h"
#include "audio/engine/null_device_script.h"

#include "log_capture.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace audio_engine::testing;

namespace {

// Checks how BassDeviceManager turns the engine's device tables into its own lists: which entries
// stay, how they are marked, when a rescan counts as a change, and how a stored id and name lead
// back to an engine index. The fixture installs scripted tables, and a test that needs others
// replaces them before it builds the manager or calls rescan(). List positions and engine indexes
// are not the same, since the no-sound device at playback index 0 is left out of the list.
constexpr DWORD on = BASS_DEVICE_ENABLED;
constexpr DWORD deflt = BASS_DEVICE_ENABLED | BASS_DEVICE_DEFAULT;

class BassDeviceManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetEngine(Backend::Null);
        setNullDevices(true, { { "Speakers", "spk", deflt }, { "HDMI", "hdmi", on } });
        setNullDevices(false, { { "Microphone", "mic", deflt } });
    }
    void TearDown() override { resetEngine(Backend::Null); }
};

// Keeps the list's order, so comparing the result checks the sequence as well as the members.
QStringList ids(const QList<AudioDeviceInfo>& list)
{
    QStringList out;
    for (const auto& d : list)
        out << d.id;
    return out;
}

} // namespace

TEST_F(BassDeviceManagerTest, ListsWithDefaultEntriesAndTheSystemDefault)
{
    BassDeviceManager manager;
    const auto outputs = manager.getDevices(true);
    ASSERT_EQ(ids(outputs), QStringList({ "default", "spk", "hdmi" }));
    EXPECT_TRUE(outputs[0].isDefault);
    EXPECT_EQ(outputs[0].name, "Default");
    // The two marks exclude each other here: isDefault belongs to the added "default" row,
    // isSystemDefault to the real device that carries the engine's default flag.
    EXPECT_FALSE(outputs[0].isSystemDefault);
    EXPECT_TRUE(outputs[1].isSystemDefault);
    EXPECT_FALSE(outputs[1].isDefault);
    EXPECT_FALSE(outputs[2].isSystemDefault);
    const auto inputs = manager.getDevices(false);
    ASSERT_EQ(ids(inputs), QStringList({ "default", "mic" }));
    EXPECT_TRUE(inputs[0].isDefault);
    EXPECT_TRUE(inputs[1].isSystemDefault);
}

TEST_F(BassDeviceManagerTest, LoneOutputDefaultIsDroppedButInputDefaultStays)
{
    // With no scripted devices, "default" is the only row either list could have, and the two
    // directions treat it differently.
    setNullDevices(true, {});
    setNullDevices(false, {});
    BassDeviceManager manager;
    EXPECT_TRUE(manager.getDevices(true).isEmpty());
    ASSERT_EQ(manager.getDevices(false).size(), 1);
    EXPECT_TRUE(manager.getDevices(false).front().isDefault);
}

TEST_F(BassDeviceManagerTest, UnusableDevicesAppearOnlyInTheLog)
{
    // Three separate reasons keep a device out: the upmix plugin's name, a missing enabled flag,
    // and the loopback flag even though that device is enabled.
    setNullDevices(true,
        { { "Speakers", "spk", deflt }, { "Plugin for channel upmix (4,6,8)", "upmix", on },
            { "Disabled", "off", 0 }, { "Loopback", "loop", on | BASS_DEVICE_LOOPBACK } });
    LogCapture log;
    BassDeviceManager manager;
    EXPECT_EQ(ids(manager.getDevices(true)), QStringList({ "default", "spk" }));
    BassDeviceManager::logDevices();
    const auto records = log.withMessage("audio output device");
    ASSERT_EQ(records.size(), 6u); // no sound, Default, four scripted
    EXPECT_EQ(records[0].field("name"), "No sound");
    EXPECT_EQ(records[0].field("driver"), "nullptr");
    EXPECT_EQ(records[0].field("can_use"), "yes");
    // Records follow the engine's indexes: 0 no sound, 1 Default, 2 Speakers, and 3 to 5 the three
    // refused devices.
    for (size_t i = 3; i < 6; ++i)
        EXPECT_EQ(records[i].field("can_use"), "no") << records[i].field("name");
    EXPECT_EQ(records[5].field("flags"), std::to_string(on | BASS_DEVICE_LOOPBACK));
    // Default and the one microphone; the recording table has no "No sound" entry.
    EXPECT_EQ(log.count("audio input device"), 2u);
}

TEST_F(BassDeviceManagerTest, AHeadsetPluggedInSignalsOnce)
{
    BassDeviceManager manager;
    QSignalSpy changed(&manager, &BassDeviceManager::deviceListChanged);
    // The constructor has already read the table, so a rescan that finds the same devices is
    // silent.
    manager.rescan();
    EXPECT_EQ(changed.count(), 0);
    setNullDevices(true,
        { { "Speakers", "spk", deflt }, { "HDMI", "hdmi", on }, { "USB Headset", "usb", on | BASS_DEVICE_TYPE_HEADSET } });
    manager.rescan();
    EXPECT_EQ(changed.count(), 1);
    const auto outputs = manager.getDevices(true);
    // The "default" row plus three scripted devices, which puts the headset at position 3.
    ASSERT_EQ(outputs.size(), 4);
    EXPECT_TRUE(outputs[3].isHeadset);
    EXPECT_FALSE(outputs[3].isLikelyHeadset);
    manager.rescan();
    manager.rescan();
    EXPECT_EQ(changed.count(), 1);

    // Only the system default moves: still a change.
    setNullDevices(true,
        { { "Speakers", "spk", on }, { "HDMI", "hdmi", on }, { "USB Headset", "usb", deflt | BASS_DEVICE_TYPE_HEADPHONES } });
    manager.rescan();
    EXPECT_EQ(changed.count(), 2);
    EXPECT_TRUE(manager.getDevices(true)[3].isSystemDefault);
    EXPECT_FALSE(manager.getDevices(true)[1].isSystemDefault);
}

TEST_F(BassDeviceManagerTest, FindDeviceIndexOutcomes)
{
    setNullDevices(true,
        { { "Speakers", "spk", deflt }, { "Speakers", "spk2", on }, { "HDMI", "hdmi", on } });
    // Makes the engine's "Default" entry usable; it takes index 1, so scripted playback devices
    // begin at 2.
    BASS_SetConfig(BASS_CONFIG_DEV_DEFAULT, 1);
    struct Case {
        const char* id;
        const char* name;
        int index;
    };
    // Playback indexes: 0 no sound, 1 Default, 2 spk, 3 spk2, 4 hdmi.
    const Case cases[] = {
        { "spk", "Speakers", 2 },   // exact
        { "spk2", "Renamed", 3 },   // id still there, name changed
        { "gone", "Speakers", 2 },  // id vanished: the first device of that name
        { "gone", "Nothing", -1 },  // neither
        { "default", "Default", 1 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(BassDeviceManager::findDeviceIndex(true, c.id, c.name), c.index) << c.id << " " << c.name;
    // Without a no-sound entry the recording side is one lower: Default is 0 and the first
    // microphone is 1.
    EXPECT_EQ(BassDeviceManager::findDeviceIndex(false, "mic", "Microphone"), 1);
}

TEST_F(BassDeviceManagerTest, CopiesAreIndependent)
{
    BassDeviceManager manager;
    auto copy = manager.getDevices(true);
    // Writing to the copy detaches it from the data it shares with the manager's list, so the
    // manager's rows must keep their names and their number.
    copy[0].name = "changed";
    copy.clear();
    EXPECT_EQ(manager.getDevices(true)[0].name, "Default");
    EXPECT_EQ(manager.getDevices(true).size(), 3);
}

TEST_F(BassDeviceManagerTest, DeviceTypePrintsInLogFields)
{
    EXPECT_EQ(flog::makeField("type", AudioDeviceType::Input).value, "input");
    EXPECT_EQ(flog::makeField("type", AudioDeviceType::Output).value, "output");
    // A value outside the enumerators must still give a printable text.
    EXPECT_EQ(flog::makeField("type", static_cast<AudioDeviceType>(5)).value, "unknown");
}
