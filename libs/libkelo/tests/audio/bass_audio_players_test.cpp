// The sound players on the null engine with the manual clock: plays before
// the output opens (replayed once within the replay window), the fade of a replaced
// instance, volume slides, the end signal, destruction while playing, bad
// files and sample lists, and a music module at its scaled-down gain.
#include "audio/audio_device.h"
#include "audio/bass_audio_backend.h"
#include "audio/bass_audio_device_handler.h"
#include "audio/bass_audio_file_player.h"
#include "audio/bass_music_file_player.h"
#include "audio/engine/null_device_script.h"
#include "audio/wav_writer.h"
#include "log_capture.h"
#include "tiny_module.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>
#include <thread>

using namespace audio_engine::testing;

namespace {

// Plays sounds through a complete BassAudioBackend while the engine's clock stands still until a
// test moves it. The fixture scripts one microphone and one speaker, builds the backend and writes
// a short WAV into a temporary directory. A test opens the output through the backend, waits in
// settle() for the device handler on its own thread, and then steps advanceClock to carry fades,
// volume slides and sound ends forward. The end signal reaches the test through the Qt event loop,
// so processEvents has to follow the clock before a signal spy is read.
constexpr DWORD deflt = BASS_DEVICE_ENABLED | BASS_DEVICE_DEFAULT;

class PlayersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The device tables and the clock mode are set before the backend is built, so whatever it
        // reads from the engine at its start is already the scripted setup.
        resetEngine(Backend::Null);
        setNullDevices(false, { { "Mic", "mic", deflt } });
        setNullDevices(true, { { "Speakers", "spk", deflt } });
        setManualClock(true);
        backend = std::make_unique<BassAudioBackend>();
        // Half a second of a steady level.
        sound = dir.filePath("sound.wav");
        WavWriter writer;
        EXPECT_TRUE(writer.open(sound, 48000, 2));
        // The count is in floats, not frames: 48000 floats over 2 channels are 24000 frames, which
        // last 0.5 s at 48 kHz.
        std::vector<float> samples(48000, 0.25f);
        writer.write(samples.data(), samples.size());
    }
    void TearDown() override
    {
        // The backend goes first, while the engine state it works with still exists; only then is
        // the engine reset.
        backend.reset();
        resetEngine(Backend::Null);
    }
    void settle()
    {
        // The empty blocking call returns once the handler's thread has worked through what was
        // queued before it. Repeating it with processEvents lets work bounce between the two
        // threads, and the call after the loop delivers what the last round posted here. Calling
        // this from the handler's own thread would deadlock.
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            QMetaObject::invokeMethod(
                backend->deviceHandler(), [] {}, Qt::BlockingQueuedConnection);
        }
        QCoreApplication::processEvents();
    }
    void openOutput()
    {
        AudioDevice device("spk", "Speakers", false, false, false, nullptr);
        backend->setOutputDevice(&device, true);
        settle();
        ASSERT_NE(backend->outputMixer(), 0u);
    }
    void closeOutput()
    {
        backend->setOutputDevice(nullptr, false);
        settle();
    }
    static float volumeOf(DWORD channel)
    {
        // If the read writes nothing, the result stays at -2, which no test expects, so a bad
        // handle shows as a mismatch and not as a plausible volume.
        float v = -2;
        BASS_ChannelGetAttribute(channel, BASS_ATTRIB_VOL, &v);
        return v;
    }

    std::unique_ptr<BassAudioBackend> backend;
    // Removed with its files when the fixture is destroyed, which is after TearDown has destroyed
    // the backend.
    QTemporaryDir dir;
    QString sound;
};

} // namespace

TEST_F(PlayersTest, PlayBeforeTheOutputOpensIsReplayedOnce)
{
    LogCapture log;
    BassAudioFilePlayer player(sound);
    EXPECT_EQ(player.replayTimeout(), std::chrono::milliseconds(BassAudioFilePlayer::replayTimeoutMs));
    // Opening the output below must fall inside the window however slow the machine is.
    player.setReplayTimeout(std::chrono::minutes(10));
    // Without an output the player can be constructed, but it holds no sample yet; loading waits
    // for the device.
    EXPECT_EQ(player.sample(), 0u);
    EXPECT_FALSE(player.play(true));
    EXPECT_EQ(log.count("audio playback not started yet; will retry when audio device opens"), 1u);
    openOutput();
    ASSERT_NE(player.channel(), 0u) << "replayed when the output opened";
    EXPECT_TRUE(player.isPlaying());
    // Replayed without looping: it ends by itself.
    QSignalSpy finished(&player, &AudioPlayerBase::playbackFinished);
    // At most 60 steps of 20 ms, or 1200 ms, against a sound of 500 ms. Events are processed in
    // each step so that the loop can stop as soon as the signal arrives.
    for (int i = 0; i < 60 && finished.isEmpty(); ++i) {
        advanceClock(20);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(finished.count(), 1);

    // The output closes: the sample is dropped; it opens: loaded again, no replay.
    closeOutput();
    EXPECT_EQ(player.sample(), 0u);
    openOutput();
    EXPECT_NE(player.sample(), 0u);
}

TEST_F(PlayersTest, LateOpeningDoesNotReplay)
{
    BassAudioFilePlayer player(sound);
    player.setReplayTimeout(std::chrono::milliseconds(50));
    EXPECT_FALSE(player.play(false));
    // The replay window runs on real time and not on the manual clock, so the test really sleeps:
    // 150 ms against a window of 50 ms.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    LogCapture log;
    openOutput();
    EXPECT_EQ(log.count("will not try to replay sample (timeout)"), 1u);
    EXPECT_EQ(player.channel(), 0u);
    // The timeout cancels only the replay; the sample is still loaded and ready for the next play.
    EXPECT_NE(player.sample(), 0u);
}

TEST_F(PlayersTest, SecondPlayFadesTheFirstAndVolumeSlides)
{
    openOutput();
    BassAudioFilePlayer player(sound);
    ASSERT_NE(player.sample(), 0u);
    ASSERT_TRUE(player.play(true));
    const HSTREAM first = player.channel();
    advanceClock(20);
    ASSERT_TRUE(player.play(true));
    const HSTREAM second = player.channel();
    EXPECT_NE(first, second);
    // The replaced instance fades in mixing time, so it can only disappear once the clock moves.
    advanceClock(100);
    EXPECT_NE(BASS_ChannelIsActive(first), BASS_ACTIVE_PLAYING) << "faded out and gone";
    EXPECT_EQ(BASS_ChannelIsActive(second), BASS_ACTIVE_PLAYING);

    // The literal rounds to the next float above 1, about 1.00000012, so the exact comparisons
    // below show that the overshoot is cut off.
    player.setVolume(1.0000001f);
    EXPECT_EQ(player.volume(), 1.0f);
    EXPECT_EQ(volumeOf(second), 1.0f);
    player.setVolume(0.5f);
    // volume() holds the requested value, while the channel slides towards it and needs clock time
    // to get there.
    advanceClock(80);
    EXPECT_FLOAT_EQ(volumeOf(second), 0.5f);
    LogCapture log;
    player.setVolume(std::nanf(""));
    EXPECT_EQ(player.volume(), 0.5f);
    EXPECT_EQ(log.count("ignoring non-finite volume"), 1u);

    // A stopped playback never reports its end.
    QSignalSpy finished(&player, &AudioPlayerBase::playbackFinished);
    player.stop();
    EXPECT_EQ(player.channel(), 0u);
    EXPECT_FALSE(player.isPlaying());
    // 600 ms is longer than the whole 500 ms sound, so an end signal still armed would have had
    // time to fire.
    advanceClock(600);
    QCoreApplication::processEvents();
    EXPECT_EQ(finished.count(), 0);
}

TEST_F(PlayersTest, DestroyedWhilePlayingFreesTheSampleAfterTheFade)
{
    openOutput();
    auto player = std::make_unique<BassAudioFilePlayer>(sound);
    ASSERT_TRUE(player->play(true));
    // Both handles are copied now, because the player that knows them is gone after the reset.
    const HSAMPLE sample = player->sample();
    const HSTREAM channel = player->channel();
    player.reset();
    // Still there while the stream fades.
    const HCHANNEL probe = BASS_SampleGetChannel(sample, BASS_SAMCHAN_STREAM | BASS_STREAM_DECODE);
    // Asking for one more channel serves as the test for life: a nonzero answer means the sample
    // handle is still valid.
    EXPECT_NE(probe, 0u);
    BASS_StreamFree(probe);
    advanceClock(200);
    EXPECT_NE(BASS_ChannelIsActive(channel), BASS_ACTIVE_PLAYING);
    EXPECT_EQ(BASS_SampleGetChannel(sample, BASS_SAMCHAN_STREAM | BASS_STREAM_DECODE), 0u);
    // The error code tells a freed sample from one that merely has no channel to give.
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_HANDLE);
}

TEST_F(PlayersTest, MemoryPlayerAndBadFiles)
{
    // With the output open the constructor loads at once, so a load failure comes out of it as an
    // exception.
    openOutput();
    {
        BassAudioFilePlayer player(QList<float>(4800, 0.1f), 1, 48000);
        EXPECT_EQ(player.filename(), "data");
        EXPECT_TRUE(player.play(false));
    }
    // Each player is built inside a callable, so that its constructor runs within the try block of
    // the loop below.
    const struct {
        const char* name;
        std::function<void()> make;
        const char* message;
    } cases[] = {
        { "empty sample list", [] { BassAudioFilePlayer p(QList<float>(), 1, 48000); },
            "memory data has invalid parameters" },
        { "no channels", [] { BassAudioFilePlayer p(QList<float>(10, 0.f), 0, 48000); },
            "memory data has invalid parameters" },
        { "no rate", [] { BassAudioFilePlayer p(QList<float>(10, 0.f), 1, -1); },
            "memory data has invalid parameters" },
        { "missing file", [this] { BassAudioFilePlayer p(dir.filePath("none.wav")); }, "failed to open file" },
        { "not a WAV",
            [this] {
                QFile f(dir.filePath("text.wav"));
                f.open(QIODevice::WriteOnly);
                f.write("hello, this is not a sound");
                f.close();
                BassAudioFilePlayer p(dir.filePath("text.wav"));
            },
            "failed to BASS_SampleLoad" },
        { "empty file",
            [this] {
                QFile f(dir.filePath("empty.wav"));
                f.open(QIODevice::WriteOnly);
                f.close();
                BassAudioFilePlayer p(dir.filePath("empty.wav"));
            },
            "failed to BASS_SampleLoad" },
        { "corrupt music",
            [this] {
                QFile f(dir.filePath("bad.mod"));
                f.open(QIODevice::WriteOnly);
                f.write(QByteArray(64, 'x'));
                f.close();
                BassMusicFilePlayer p(dir.filePath("bad.mod"));
            },
            "failed to BASS_MusicLoad" },
    };
    for (const auto& c : cases) {
        try {
            c.make();
            ADD_FAILURE() << c.name << ": no exception";
        } catch (const flog::exception& e) {
            // The whole text is compared, so rewording a message in the players also means
            // changing the table.
            EXPECT_STREQ(e.what(), c.message) << c.name;
        }
    }
}

TEST_F(PlayersTest, ModulePlaysAtTheScaledGain)
{
    openOutput();
    const QString path = dir.filePath("tiny.mod");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(tinyModule());
    }
    // Not a sample: the file player refuses it, the music player takes it.
    EXPECT_THROW(BassAudioFilePlayer { path }, flog::exception);
    BassMusicFilePlayer player(path);
    ASSERT_NE(player.music(), 0u);
    ASSERT_TRUE(player.play(true));
    // Kept because stop() sets music() to 0, while the old handle is still needed to check that
    // playback ended.
    const HMUSIC music = player.music();
    EXPECT_NEAR(volumeOf(music), 0.017f, 1e-6);
    advanceClock(100);
    EXPECT_TRUE(player.isPlaying());
    EXPECT_FALSE(takeNullOutput("spk").empty());
    player.setVolume(0.5f);
    advanceClock(80);
    // The scale stays a factor under the user's volume: 0.5 * 0.017 = 0.0085.
    EXPECT_NEAR(volumeOf(music), 0.0085f, 1e-6);
    player.stop();
    EXPECT_EQ(player.music(), 0u);
    advanceClock(100);
    EXPECT_NE(BASS_ChannelIsActive(music), BASS_ACTIVE_PLAYING);
    // The next play loads the module again.
    EXPECT_TRUE(player.play(false));
    EXPECT_NE(player.music(), 0u);
}
