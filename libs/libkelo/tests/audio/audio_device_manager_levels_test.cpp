// The device manager's level meter, voice thresholds, switches passed to the
// backend, monitoring, wave input states, the speaker test sound and the
// sound-player factory, on the null engine.
#include "audio/audio_player_base.h"
#include "audio/bass_audio_file_player.h"
#include "audio/bass_music_file_player.h"
#include "audio/wav_writer.h"
#include "audio_manager_fixture.h"
#include "log_capture.h"
#include "tiny_module.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtEndian>
#include <cmath>

using namespace audio_manager_testing;

namespace {

// A 16-bit PCM WAV header for |frames| frames.
QByteArray wavHeader(int rate, int channels, quint32 frames)
{
    // The 44 bytes are the 12-byte RIFF header, the 24-byte fmt chunk and the 8-byte head of the
    // data chunk. No samples are included; the caller appends them.
    QByteArray h(44, 0);
    // Two bytes per sample and channel: 480 mono frames give 960 bytes, which is what the callers
    // below append. The product is 32-bit unsigned and wraps for larger sounds.
    const quint32 data = frames * 2u * quint32(channels);
    h.replace(0, 4, "RIFF");
    // The RIFF size leaves out its own first 8 bytes, so it is 44 - 8 = 36 plus the samples: 996
    // for 480 mono frames.
    qToLittleEndian<quint32>(36 + data, h.data() + 4);
    // Eight bytes cover two four-character codes; the blank after "fmt" belongs to the second one.
    h.replace(8, 8, "WAVEfmt ");
    qToLittleEndian<quint32>(16, h.data() + 16);
    qToLittleEndian<quint16>(1, h.data() + 20);
    qToLittleEndian<quint16>(quint16(channels), h.data() + 22);
    qToLittleEndian<quint32>(quint32(rate), h.data() + 24);
    // Bytes per second, 96000 for 48000 Hz mono. It has to agree with the rate above and the frame
    // size below.
    qToLittleEndian<quint32>(quint32(rate * channels * 2), h.data() + 28);
    qToLittleEndian<quint16>(quint16(channels * 2), h.data() + 32);
    qToLittleEndian<quint16>(16, h.data() + 34);
    h.replace(36, 4, "data");
    qToLittleEndian<quint32>(data, h.data() + 40);
    return h;
}

} // namespace

// The mapping is static and needs no manager, so this test runs without the fixture.
TEST(AudioLevelMeter, MapsBlockLevelsOntoTheGauge)
{
    // The gauge is linear from -50 dB (0) to 20 dB (1) and clamps outside: -15 dB is (-15 + 50) /
    // 70 = 0.5, while -60 and 30 stick to the ends. NaN has no place on the scale and reads as
    // silence.
    const struct {
        float db;
        float level;
    } cases[] = { { -96.0f, 0.0f }, { -60.0f, 0.0f }, { -50.0f, 0.0f }, { -15.0f, 0.5f }, { 20.0f, 1.0f },
        { 30.0f, 1.0f }, { NAN, 0.0f } };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(AudioDeviceManager::levelFromDecibel(c.db), c.level) << c.db;
}

TEST_F(ManagerTest, MeterRunsWhileShownAndTheInputIsOpen)
{
    audio_engine::testing::NullSource tone;
    tone.kind = audio_engine::testing::NullSource::Kind::Sine;
    tone.frequency = 440;
    tone.amplitude = 0.5;
    // No device is chosen in this test, so the same tone is registered under both keys before the
    // input opens.
    audio_engine::testing::setNullSource("mic1", tone);
    audio_engine::testing::setNullSource("", tone);

    QSignalSpy levels(manager.get(), &AudioDeviceManager::decibelChanged);
    // Enabling the meter first shows that the wish alone does not start the timer; it takes the
    // open input as well.
    manager->setDecibelUpdateEnabled(true);
    EXPECT_FALSE(manager->decibelTimerActive()) << "the input is closed";
    manager->setInputOpen(true);
    ASSERT_TRUE(waitInputState(AudioDeviceManager::Open));
    EXPECT_TRUE(manager->decibelTimerActive());
    // The level rises as the timer ticks, so it has to be waited for. 0.3 on the gauge is -29 dB,
    // well below a sine of amplitude 0.5, which lies at about -6 dB peak or -9 dB RMS.
    ASSERT_TRUE(waitUntil([&] { return manager->decibel() > 0.3f; })) << manager->decibel();
    EXPECT_LE(manager->decibel(), 1.0f);

    // The input closes: the meter stops and drops to zero.
    manager->setInputOpen(false);
    ASSERT_TRUE(waitInputState(AudioDeviceManager::Closed));
    EXPECT_FALSE(manager->decibelTimerActive());
    EXPECT_EQ(manager->decibel(), 0.0f);
    // The drop to zero is signalled too, so a listener that follows the signal does not keep
    // showing the last loud value.
    EXPECT_EQ(levels.last()[0].toFloat(), 0.0f);

    // Not shown: the meter does not run even with the input open.
    manager->setDecibelUpdateEnabled(false);
    manager->setInputOpen(true);
    ASSERT_TRUE(waitInputState(AudioDeviceManager::Open));
    EXPECT_FALSE(manager->decibelTimerActive());
}

// The manager stores two thresholds, one for use with noise reduction and one without. setVadLevel
// writes whichever is active, and the effective level and the backend's decibel threshold follow
// that one.
TEST_F(ManagerTest, VoiceThresholdsClampAndFollowNoiseReduction)
{
    QSignalSpy effective(manager.get(), &AudioDeviceManager::effectiveVadLevelChanged);
    QSignalSpy withDenoiser(manager.get(), &AudioDeviceManager::vadLevelWithDenoiserChanged);
    QSignalSpy withoutDenoiser(manager.get(), &AudioDeviceManager::vadLevelWithoutDenoiserChanged);
    ASSERT_TRUE(manager->noiseReductionEnabled());

    // 1.0 is cut to the upper limit 0.85. The backend gets decibels on the meter's -50 to 20
    // scale: 17 - 7.5 = 9.5 dB.
    manager->setVadLevel(1.0f);
    EXPECT_FLOAT_EQ(manager->vadLevelWithDenoiser(), 0.85f);
    EXPECT_FLOAT_EQ(manager->backend()->vadThresholdDb(), 20.0f * 0.85f - 50.0f * 0.15f);
    // Clamping comes before the comparison: 1.0 becomes 0.85 again, equals the stored value and
    // stays silent.
    manager->setVadLevel(1.0f);
    EXPECT_EQ(effective.count(), 1) << "a second write of the same value emits nothing";
    // Negative input is cut to 0, the bottom of the scale, which is -50 dB.
    manager->setVadLevel(-0.3f);
    EXPECT_EQ(manager->vadLevelWithDenoiser(), 0.0f);
    EXPECT_FLOAT_EQ(manager->backend()->vadThresholdDb(), -50.0f);
    EXPECT_EQ(withDenoiser.count(), 2);
    EXPECT_EQ(withoutDenoiser.count(), 0);

    // Noise reduction off: the other threshold is the active one.
    effective.clear();
    manager->setNoiseReductionEnabled(false);
    ASSERT_EQ(effective.count(), 1);
    // -1 marks a threshold that has no value of its own so far. It lies outside the 0 to 0.85 that
    // writes can produce, so the two cannot be confused.
    EXPECT_EQ(effective[0][0].toFloat(), -1.0f) << "not written yet";
    effective.clear();
    // Writing the inactive threshold stores it and emits its own signal, but leaves the effective
    // level alone.
    manager->setVadLevelWithDenoiser(0.4f);
    EXPECT_EQ(effective.count(), 0);
    EXPECT_EQ(withDenoiser.count(), 3);
    manager->setVadLevel(0.2f);
    EXPECT_FLOAT_EQ(manager->vadLevelWithoutDenoiser(), 0.2f);
    ASSERT_EQ(effective.count(), 1);
    // Switching back makes the 0.4 stored meanwhile effective, without another write. The backend
    // moves to 8 - 30 = -22 dB.
    manager->setNoiseReductionEnabled(true);
    ASSERT_EQ(effective.count(), 2);
    EXPECT_FLOAT_EQ(effective[1][0].toFloat(), 0.4f);
    EXPECT_FLOAT_EQ(manager->backend()->vadThresholdDb(), 20.0f * 0.4f - 50.0f * 0.6f);

    // Values that are not numbers never reach the backend.
    LogCapture log;
    // With noise reduction on, this write is aimed at the first threshold. Infinity could have
    // been clamped to 0.85, yet it is refused like NaN: both values stay, and each call logs once.
    manager->setVadLevel(NAN);
    manager->setVadLevelWithoutDenoiser(INFINITY);
    EXPECT_FLOAT_EQ(manager->vadLevelWithDenoiser(), 0.4f);
    EXPECT_FLOAT_EQ(manager->vadLevelWithoutDenoiser(), 0.2f);
    EXPECT_EQ(log.withMessage("ignoring non-finite value").size(), 2u);
    EXPECT_EQ(effective.count(), 2);
}

TEST_F(ManagerTest, SwitchesAndValuesReachTheBackend)
{
    BassAudioBackend* backend = manager->backend();
    // Addresses are compared: the manager hands out the backend's own counter, not a copy of its
    // value.
    EXPECT_EQ(manager->testModeRefCounter(), &backend->testModeRefCounter);
    EXPECT_EQ(manager->webRTCAudioProcessor(), backend->processor());
    EXPECT_TRUE(manager->aecAvailable());

    // Stored and passed on as it is, beyond the advertised range too.
    QSignalSpy volume(manager.get(), &AudioDeviceManager::volumeOutputModifierChanged);
    manager->setVolumeOutputModifier(2.0f);
    EXPECT_EQ(manager->volumeOutputModifier(), 2.0f);
    // Modifier 1.0 is 0 dB, a factor of 1, and 2.0 is +75 dB, a factor of about 5623. The
    // tolerance of 0.1 is small against that and leaves room for float rounding.
    EXPECT_NEAR(backend->outputVolume(), std::pow(10.0f, 75.0f / 20.0f), 0.1f) << "+75 dB";
    manager->setVolumeOutputModifier(1.0f);
    EXPECT_FLOAT_EQ(backend->outputVolume(), 1.0f);
    // One float step above 1.0 counts as the same value: it is neither stored, as the exact
    // comparison below shows, nor signalled.
    manager->setVolumeOutputModifier(1.0000001f);
    LogCapture log;
    manager->setVolumeOutputModifier(NAN);
    EXPECT_EQ(manager->volumeOutputModifier(), 1.0f);
    EXPECT_FLOAT_EQ(backend->outputVolume(), 1.0f);
    // The two signals belong to 2.0 and 1.0; the nearly equal value and NaN add none.
    EXPECT_EQ(volume.count(), 2);
    EXPECT_EQ(log.withMessage("ignoring non-finite value").size(), 1u);

    manager->setMuteOutput(true);
    EXPECT_TRUE(backend->muteOutput());

    manager->setAecEnabled(false);
    EXPECT_FALSE(backend->processor()->echoCancellerEnabled());
    // Counted before AEC is switched on again, so the record belongs to the one call above.
    EXPECT_EQ(log.withMessage("toggling AEC").size(), 1u);
    manager->setAecEnabled(true);
    EXPECT_TRUE(backend->processor()->echoCancellerEnabled());

    QSignalSpy modes(manager.get(), &AudioDeviceManager::vadModesChanged);
    manager->setVadModes(VADDetector::Modes(VADDetector::VolumeGate));
    EXPECT_EQ(manager->vadModes(), VADDetector::Modes(VADDetector::VolumeGate));
    EXPECT_EQ(modes.count(), 1);

    QSignalSpy delay(manager.get(), &AudioDeviceManager::deviceOpenDebugDelayChanged);
    manager->setDeviceOpenDebugDelay(0.5f);
    manager->setDeviceOpenDebugDelay(0.5f);
    // NaN is unequal even to itself, so a plain "has it changed" test would let it through. It
    // needs a check of its own to keep the 0.5 and the single signal.
    manager->setDeviceOpenDebugDelay(NAN);
    EXPECT_EQ(backend->deviceOpenDebugDelay(), 0.5f);
    EXPECT_EQ(delay.count(), 1);

    // Monitoring: the backend takes no device; the stage is stored.
    QSignalSpy monitorDevice(manager.get(), &AudioDeviceManager::monitorDeviceChanged);
    manager->setMonitorDevice(output("hp"));
    EXPECT_EQ(manager->monitorDevice(), nullptr);
    EXPECT_EQ(monitorDevice.count(), 0);
    EXPECT_EQ(log.withMessage("not available on production builds").size(), 1u);
    QSignalSpy stage(manager.get(), &AudioDeviceManager::monitorStageChanged);
    manager->setMonitorStage(AudioPipelineStage::RNNoise);
    manager->setMonitorStage(AudioPipelineStage::RNNoise);
    EXPECT_EQ(manager->monitorStage(), AudioPipelineStage::RNNoise);
    EXPECT_EQ(stage.count(), 1);
    QSignalSpy capture(manager.get(), &AudioDeviceManager::monitorCaptureEnabledChanged);
    // The request is turned down, but the signal still fires, carrying the false that was kept. A
    // control that has already moved to "on" can follow it back.
    manager->setMonitorCaptureEnabled(true);
    ASSERT_EQ(capture.count(), 1);
    EXPECT_FALSE(capture[0][0].toBool());
    EXPECT_FALSE(manager->monitorCaptureEnabled());
}

// The state follows from two stored values: no file is Stopped, a file with the pause set is
// Paused, and a file without it is Playing.
TEST_F(ManagerTest, WaveInputStates)
{
    QSignalSpy states(manager.get(), &AudioDeviceManager::waveInputStateChanged);
    EXPECT_EQ(manager->waveInputState(), AudioDeviceManager::Stopped);
    manager->setWaveInputFile("voice.wav");
    EXPECT_EQ(manager->waveInputState(), AudioDeviceManager::Playing);
    manager->setWaveInputPaused(true);
    EXPECT_EQ(manager->waveInputState(), AudioDeviceManager::Paused);
    EXPECT_TRUE(manager->backend()->inputWavePaused());
    // Stopped while paused: the pause stays, so the next file starts paused.
    manager->waveInputStop();
    EXPECT_EQ(manager->waveInputFile(), QString());
    EXPECT_EQ(manager->waveInputState(), AudioDeviceManager::Stopped);
    EXPECT_TRUE(manager->waveInputPaused());
    manager->setWaveInputFile("other.wav");
    EXPECT_EQ(manager->waveInputState(), AudioDeviceManager::Paused);
    // Playing clears the pause in the manager and in the backend; the file stays set.
    manager->waveInputPlay();
    EXPECT_EQ(manager->waveInputState(), AudioDeviceManager::Playing);
    EXPECT_FALSE(manager->backend()->inputWavePaused());
    // The backend reports the file's end.
    emit manager->backend()->waveInputFileEnded();
    EXPECT_EQ(manager->waveInputState(), AudioDeviceManager::Stopped);
    QList<AudioDeviceManager::WaveInputState> seen;
    for (const auto& args : states)
        seen << args[0].value<AudioDeviceManager::WaveInputState>();
    // Six changes in all. "other.wav" goes from Stopped straight to Paused because the pause was
    // still set; a Playing in between would be a false report to listeners.
    EXPECT_EQ(seen,
        (QList<AudioDeviceManager::WaveInputState> { AudioDeviceManager::Playing, AudioDeviceManager::Paused,
            AudioDeviceManager::Stopped, AudioDeviceManager::Paused, AudioDeviceManager::Playing,
            AudioDeviceManager::Stopped }));

    QSignalSpy loop(manager.get(), &AudioDeviceManager::waveInputLoopChanged);
    // Looping is on by default, so switching it off is a real change; the repeated write is
    // silent.
    EXPECT_TRUE(manager->waveInputLoop());
    manager->setWaveInputLoop(false);
    manager->setWaveInputLoop(false);
    EXPECT_EQ(loop.count(), 1);
}

// The player exists just while the sound is wanted and the output state is Open. Otherwise
// testSoundPlayer() is null, so callers must check it on each use.
TEST_F(ManagerTest, TestSoundPlaysExactlyWhileTheOutputIsOpenAndWanted)
{
    manager->setOutputDevice(output("spk"));
    manager->setPlayTestSound(true);
    EXPECT_EQ(manager->testSoundPlayer(), nullptr) << "the output is closed";

    manager->setOutputOpen(true);
    ASSERT_TRUE(waitOutputState(AudioDeviceManager::Open));
    ASSERT_NE(manager->testSoundPlayer(), nullptr);
    EXPECT_TRUE(manager->testSoundPlayer()->isPlaying());
    // The result is dropped, so the peak below is measured on output taken after the player was
    // seen playing.
    audio_engine::testing::takeNullOutput("spk");
    ASSERT_TRUE(waitUntil([] { return peak(audio_engine::testing::takeNullOutput("spk")) > 0.05f; }))
        << "the speaker plays the test sound";

    // With the output already open the switch acts at once in both directions, so nothing is
    // waited for here.
    manager->setPlayTestSound(false);
    EXPECT_EQ(manager->testSoundPlayer(), nullptr);
    manager->setPlayTestSound(true);
    ASSERT_NE(manager->testSoundPlayer(), nullptr);

    // Requested anew while open: gone until the device reports open again.
    manager->setOutputDevice(output("hp"));
    // Checked directly after the write: the old player is gone before the new device has answered,
    // so no player outlives the device it was made for.
    EXPECT_EQ(manager->testSoundPlayer(), nullptr);
    ASSERT_TRUE(waitUntil([&] { return manager->testSoundPlayer() != nullptr; }));
    EXPECT_TRUE(manager->testSoundPlayer()->isPlaying());

    manager->setOutputOpen(false);
    ASSERT_TRUE(waitOutputState(AudioDeviceManager::Closed));
    EXPECT_EQ(manager->testSoundPlayer(), nullptr);
}

TEST_F(ManagerTest, PlayerFactoryRefusesBadFilesWithOneError)
{
    // BASS loads samples and modules only with an initialised output device. Without this step the
    // valid files further down would be refused as well.
    manager->setOutputOpen(true);
    ASSERT_TRUE(waitOutputState(AudioDeviceManager::Open));
    QTemporaryDir dir;
    // Returns the full path. The file is closed when the lambda returns, so the bytes are on disk
    // before a player reads them. EXPECT is used because ASSERT cannot stand in a function that
    // returns a value.
    auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    };
    // Longer than the engine takes: two minutes of stereo and a second more, as mono.
    const quint32 tooManyFrames = 48000u * 2u * 121u;
    QByteArray oversized = wavHeader(48000, 1, tooManyFrames);
    oversized.append(QByteArray(int(tooManyFrames) * 2, 0));
    // A small valid sound at the start of a file larger than a 32-bit length.
    const QString huge = write("huge.wav", wavHeader(48000, 1, 480) + QByteArray(960, 0));
    {
        QFile f(huge);
        // ReadWrite keeps the 1004 bytes already written; WriteOnly would empty the file.
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // The size is 2^32 + 1004. Cut to 32 bits it becomes 1004, exactly the header and the 960
        // sample bytes, so a length check done after such a cut would accept the file.
        ASSERT_TRUE(f.resize(qint64(UINT32_MAX) + 1 + 1004)) << "sparse";
    }
    // The corrupt case keeps 30 of the 44 header bytes, so it breaks off inside the fmt chunk and
    // has no data chunk.
    const struct {
        const char* what;
        QString path;
    } cases[] = {
        { "missing", dir.filePath("missing.wav") },
        { "not a sound", write("notes.wav", "just some text, neither a sound nor a module") },
        { "corrupt", write("corrupt.wav", wavHeader(48000, 1, 480).left(30)) },
        { "oversized", write("oversized.wav", oversized) },
        { "beyond a 32-bit length", huge },
    };
    for (const auto& c : cases) {
        // A fresh capture per case, so an error from an earlier file is not counted for this one.
        LogCapture log;
        // The factory returns a plain pointer that belongs to the caller; null means refused.
        std::unique_ptr<AudioPlayerBase> player(AudioDeviceManager::getAudioPlayer(c.path));
        EXPECT_EQ(player, nullptr) << c.what;
        size_t errors = 0;
        for (const auto& r : log.records())
            errors += r.level == flog::ERRO;
        // Exactly one: a silent refusal fails here, and so does one failure logged at several
        // levels of the call.
        EXPECT_EQ(errors, 1u) << c.what << describe(log.records());
    }

    // A module file is played by the music player.
    const QString module = write("tiny.mod", tinyModule());
    std::unique_ptr<AudioPlayerBase> music(AudioDeviceManager::getAudioPlayer(module));
    ASSERT_NE(qobject_cast<BassMusicFilePlayer*>(music.get()), nullptr);
    EXPECT_TRUE(music->play(false));

    // A sound file by the sample player, a resource URL too.
    std::unique_ptr<AudioPlayerBase> sound(
        AudioDeviceManager::getAudioPlayer(QString::fromLatin1(AudioDeviceManager::testSoundUrl)));
    ASSERT_NE(qobject_cast<BassAudioFilePlayer*>(sound.get()), nullptr);
    // The cast was proven by the assertion above. BASS uses 0 for "no handle", so any other value
    // means the sample is loaded.
    EXPECT_NE(static_cast<BassAudioFilePlayer*>(sound.get())->sample(), 0u);

    // From memory: a recording plays; an empty one or a bad format is refused.
    std::unique_ptr<AudioPlayerBase> memory(AudioDeviceManager::getAudioPlayer(QList<float>(960, 0.1f), 1, 48000));
    ASSERT_NE(memory, nullptr);
    EXPECT_TRUE(memory->play(false));
    // Each tuple breaks a single parameter, the samples, the channels or the rate, so a check that
    // is left out shows up by itself.
    for (const auto& [samples, channels, rate] : { std::tuple { QList<float>(), 1, 48000 },
             std::tuple { QList<float>(960, 0.1f), 0, 48000 }, std::tuple { QList<float>(960, 0.1f), 1, 0 } }) {
        LogCapture log;
        EXPECT_EQ(AudioDeviceManager::getAudioPlayer(samples, channels, rate), nullptr);
        EXPECT_EQ(log.withMessage("memory data has invalid parameters").size(), 1u);
    }
}
