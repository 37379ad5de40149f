// The user interface's sound element: no manager, a file no player takes (and
// is reported once however often it is asked for), play and volume through its
// player, and a new file name while it plays.
#include "audio/bass_audio_file_player.h"
#include "audio/sound_playback.h"
#include "audio/wav_writer.h"
#include "audio_manager_fixture.h"
#include "log_capture.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <cmath>

using namespace audio_manager_testing;

namespace {

class SoundPlaybackTest : public ManagerTest {
protected:
    void SetUp() override
    {
        ManagerTest::SetUp();
        manager->setOutputOpen(true);
        ASSERT_TRUE(waitOutputState(AudioDeviceManager::Open));
        sound = dir.filePath("chime.wav");
        WavWriter writer;
        ASSERT_TRUE(writer.open(sound, 48000, 1));
        std::vector<float> samples(48000, 0.25f);
        writer.write(samples.data(), samples.size());
    }

    QTemporaryDir dir;
    QString sound;
};

} // namespace

TEST_F(SoundPlaybackTest, WithoutManagerOrPlayerNothingPlays)
{
    SoundPlayback playback;
    playback.setFilename(sound);
    LogCapture log;
    playback.play();
    EXPECT_EQ(log.withMessage("audio device manager is not set, couldn't play wave file").size(), 1u);
    EXPECT_EQ(playback.player(), nullptr);
    EXPECT_FALSE(playback.isPlaying());

    playback.setManager(manager.get());
    playback.setFilename(dir.filePath("missing.wav"));
    playback.play();
    EXPECT_EQ(log.withMessage("getAudioPlayer returned nullptr").size(), 1u);
    EXPECT_EQ(playback.player(), nullptr);
    playback.stop();
    const auto errors = [&log] {
        size_t count = 0;
        for (const auto& record : log.records())
            count += record.level >= flog::WARN;
        return count;
    };
    EXPECT_EQ(errors(), 1u);

    // Played again, and by a second element: still nothing plays, and nothing more is reported.
    SoundPlayback second;
    second.setManager(manager.get());
    second.setFilename(playback.filename());
    playback.play();
    second.play();
    EXPECT_EQ(playback.player(), nullptr);
    EXPECT_EQ(second.player(), nullptr);
    EXPECT_EQ(errors(), 1u);
}

TEST_F(SoundPlaybackTest, PlaysWithItsVolumeAndDropsThePlayerForANewFile)
{
    SoundPlayback playback;
    QSignalSpy managerChanged(&playback, &SoundPlayback::managerChanged);
    QSignalSpy loopedChanged(&playback, &SoundPlayback::loopedChanged);
    QSignalSpy volumeChanged(&playback, &SoundPlayback::volumeChanged);
    playback.setManager(manager.get());
    playback.setManager(manager.get());
    playback.setLooped(true);
    playback.setFilename(sound);
    playback.setVolume(0.5);
    EXPECT_EQ(managerChanged.count(), 1);
    EXPECT_EQ(loopedChanged.count(), 1);
    EXPECT_EQ(volumeChanged.count(), 1);

    playback.play();
    auto* player = qobject_cast<BassAudioFilePlayer*>(playback.player());
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(playback.isPlaying());
    EXPECT_EQ(player->volume(), 0.5f);
    EXPECT_TRUE(BASS_ChannelFlags(player->channel(), 0, 0) & BASS_SAMPLE_LOOP);

    // The fuzzy rule: a change in the seventh digit is no change.
    playback.setVolume(0.50000001);
    EXPECT_EQ(volumeChanged.count(), 1);
    playback.setVolume(0.8);
    EXPECT_EQ(volumeChanged.count(), 2);
    EXPECT_FLOAT_EQ(player->volume(), 0.8f);
    LogCapture log;
    playback.setVolume(std::nan(""));
    EXPECT_FLOAT_EQ(float(playback.volume()), 0.8f);
    EXPECT_EQ(log.withMessage("ignoring non-finite volume").size(), 1u);

    // Stop keeps the player; the next play reuses it.
    playback.stop();
    EXPECT_FALSE(playback.isPlaying());
    playback.play();
    EXPECT_EQ(playback.player(), player);
    EXPECT_TRUE(playback.isPlaying());

    // A new file while playing: stopped and dropped.
    const HSTREAM channel = player->channel();
    QSignalSpy filenameChanged(&playback, &SoundPlayback::filenameChanged);
    playback.setFilename(dir.filePath("other.wav"));
    EXPECT_EQ(filenameChanged.count(), 1);
    EXPECT_EQ(playback.player(), nullptr);
    EXPECT_FALSE(playback.isPlaying());
    ASSERT_TRUE(waitUntil([&] { return BASS_ChannelIsActive(channel) != BASS_ACTIVE_PLAYING; })) << "faded out";
}
