// The application's own sound: volume ramps, the looping pause music mixed
// under the recording mix only while it is audible, the silence flag, the
// hold on the backend's recording mix; the fixed answers of the shared system
// sound front.
#include "audio/app_audio_source.h"
#include "audio/audio_device.h"
#include "audio/bass_audio_backend.h"
#include "audio/bass_audio_device_handler.h"
#include "audio/engine/null_device_script.h"
#include "audio/system_audio_capture.h"
#include "audio/wav_writer.h"
#include "log_capture.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

using namespace audio_engine::testing;

namespace {

constexpr DWORD deflt = BASS_DEVICE_ENABLED | BASS_DEVICE_DEFAULT;

AudioData stereoBlock(float value, int frames = 960)
{
    AudioData d;
    d.samples = QList<float>(frames * 2, value);
    d.numChannels = 2;
    d.silent = false;
    return d;
}

class AppAudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetEngine(Backend::Null);
        setNullDevices(false, { { "Mic", "mic", deflt } });
        setNullDevices(true, { { "Speakers", "spk", deflt } });
        setManualClock(true);
        backend = std::make_unique<BassAudioBackend>();
        AudioDevice device("spk", "Speakers", false, false, false, nullptr);
        backend->setOutputDevice(&device, true);
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            QMetaObject::invokeMethod(
                backend->deviceHandler(), [] {}, Qt::BlockingQueuedConnection);
        }
        ASSERT_NE(backend->outputMixer(), 0u);
    }
    void TearDown() override
    {
        backend.reset();
        resetEngine(Backend::Null);
    }
    // One second of a constant level as a looping WAV file.
    QString musicFile(float level)
    {
        const QString path = dir.filePath("music.wav");
        WavWriter writer;
        EXPECT_TRUE(writer.open(path, 48000, 2));
        std::vector<float> samples(96000, level);
        writer.write(samples.data(), samples.size());
        writer.close();
        return path;
    }

    std::unique_ptr<BassAudioBackend> backend;
    QTemporaryDir dir;
};

AudioData lastOut(const QSignalSpy& spy) { return spy.last().at(0).value<AudioData>(); }

} // namespace

TEST_F(AppAudioSourceTest, VolumeRampsAndSilence)
{
    AppAudioSource source;
    EXPECT_EQ(source.numChannels(), 2);
    QSignalSpy out(&source, &AudioSource::audioDataOut);
    // The first block fades in from 0 to 1.
    source.audioDataIn(stereoBlock(0.5f));
    ASSERT_EQ(out.count(), 1);
    AudioData first = lastOut(out);
    ASSERT_EQ(first.samples.size(), 1920);
    EXPECT_EQ(first.samples.front(), 0.0f);
    EXPECT_NEAR(first.samples[960], 0.25f, 1e-4);
    EXPECT_NEAR(first.samples.back(), 0.5f * 1919.0f / 1920.0f, 1e-4);
    EXPECT_FALSE(first.silent);
    // The next passes through unchanged.
    AudioData next = stereoBlock(0.3f);
    next.silent = true; // the producer's flag travels with an untouched block
    source.audioDataIn(next);
    EXPECT_EQ(lastOut(out).samples, next.samples);
    EXPECT_TRUE(lastOut(out).silent);

    // Volume 0: the next block ramps down, later ones are silent.
    QSignalSpy volumeChanged(&source, &AppAudioSource::volumeChanged);
    source.setVolume(0.0f);
    source.setVolume(0.0f);
    EXPECT_EQ(volumeChanged.count(), 1);
    source.audioDataIn(stereoBlock(0.5f));
    EXPECT_NEAR(lastOut(out).samples.front(), 0.5f, 1e-6);
    EXPECT_LT(std::fabs(lastOut(out).samples.back()), 0.001f);
    EXPECT_FALSE(lastOut(out).silent);
    source.audioDataIn(stereoBlock(0.5f));
    EXPECT_TRUE(lastOut(out).silent);
    for (float s : lastOut(out).samples)
        ASSERT_EQ(s, 0.0f);

    // Below 2^-14 counts as silence; at 2^-14 it does not.
    source.setVolume(1.0f);
    source.audioDataIn(stereoBlock(0.5f)); // ramps back up
    source.setVolume(0.5f);
    source.audioDataIn(stereoBlock(0.5f));
    source.audioDataIn(stereoBlock(1.1e-4f));
    EXPECT_TRUE(lastOut(out).silent);
    source.audioDataIn(stereoBlock(2 * 6.103515625e-05f));
    EXPECT_FALSE(lastOut(out).silent);

    // Non-finite volumes never reach the samples.
    LogCapture log;
    source.setVolume(std::nanf(""));
    source.setVolume(INFINITY);
    source.setPauseMusicVolume(-INFINITY);
    EXPECT_EQ(source.volume(), 0.5f);
    EXPECT_EQ(source.pauseMusicVolume(), 0.0f);
    EXPECT_EQ(log.count("ignoring non-finite volume"), 2u);
    EXPECT_EQ(log.count("ignoring non-finite pause music volume"), 1u);
}

TEST_F(AppAudioSourceTest, PauseMusicOnlyAdvancesWhileAudible)
{
    AppAudioSource source;
    QSignalSpy out(&source, &AudioSource::audioDataOut);
    source.audioDataIn(stereoBlock(0.0f)); // the fade-in of the first block
    QSignalSpy changed(&source, &AppAudioSource::pauseMusicChanged);
    source.setPauseMusic(musicFile(0.25f));
    ASSERT_TRUE(source.hasPauseMusicMixer());
    EXPECT_EQ(changed.count(), 1);

    // Volume 0: blocks pass through, the music stays where it is.
    source.audioDataIn(stereoBlock(0.1f));
    EXPECT_EQ(lastOut(out).samples, stereoBlock(0.1f).samples);

    // Raised: the music ramps in over its first chunk of 1024 floats.
    source.setPauseMusicVolume(0.5f);
    source.audioDataIn(stereoBlock(0.1f));
    const AudioData ramped = lastOut(out);
    EXPECT_NEAR(ramped.samples[0], 0.1f, 1e-6);
    EXPECT_NEAR(ramped.samples[512], 0.1f + 0.25f * 0.5f * 0.5f, 1e-3);
    EXPECT_NEAR(ramped.samples[1500], 0.1f + 0.125f, 1e-5);
    EXPECT_NEAR(ramped.samples.back(), 0.1f + 0.125f, 1e-5);
    // Steady.
    source.audioDataIn(stereoBlock(0.0f));
    for (float s : lastOut(out).samples)
        ASSERT_NEAR(s, 0.125f, 1e-5);
    // An odd block length is completed too.
    source.audioDataIn(stereoBlock(0.0f, 700));
    EXPECT_EQ(lastOut(out).samples.size(), 1400);
    EXPECT_NEAR(lastOut(out).samples.back(), 0.125f, 1e-5);

    // Replaced by a name that does not load: logged, the source goes on without music.
    LogCapture log;
    source.setPauseMusic(dir.filePath("missing.wav"));
    EXPECT_FALSE(source.hasPauseMusicMixer());
    EXPECT_EQ(log.count("unable to load pause music sample"), 1u);
    source.audioDataIn(stereoBlock(0.1f));
    EXPECT_NEAR(lastOut(out).samples.back(), 0.1f, 1e-6);
    source.setPauseMusic(dir.filePath("missing.wav"));
    EXPECT_EQ(changed.count(), 2) << "an unchanged name does nothing";
    source.setPauseMusic(QString());
    EXPECT_EQ(changed.count(), 3);
}

TEST_F(AppAudioSourceTest, MusicPositionHoldsAtVolumeZero)
{
    // The music is a ramp 0..1 over one second: the level tells its position.
    const QString path = dir.filePath("ramp.wav");
    {
        WavWriter writer;
        ASSERT_TRUE(writer.open(path, 48000, 2));
        std::vector<float> samples(96000);
        for (std::size_t i = 0; i < samples.size(); ++i)
            samples[i] = float(i / 2) / 48000.0f;
        writer.write(samples.data(), samples.size());
    }
    AppAudioSource source;
    QSignalSpy out(&source, &AudioSource::audioDataOut);
    source.audioDataIn(stereoBlock(0.0f));
    source.setPauseMusic(path);
    source.setPauseMusicVolume(1.0f);
    source.audioDataIn(stereoBlock(0.0f)); // frames 0..959 (ramped in)
    source.setPauseMusicVolume(0.0f);
    source.audioDataIn(stereoBlock(0.0f)); // 960..1919, ramped out
    for (int i = 0; i < 10; ++i)
        source.audioDataIn(stereoBlock(0.0f)); // silent: the music does not move
    source.setPauseMusicVolume(1.0f);
    source.audioDataIn(stereoBlock(0.0f));
    source.audioDataIn(stereoBlock(0.0f));
    // Two blocks after resuming: frames 2880..3839 of the music.
    EXPECT_NEAR(lastOut(out).samples.front(), 2880.0f / 48000.0f, 1e-5);
}

TEST_F(AppAudioSourceTest, ActiveHoldsTheRecordingMix)
{
    EXPECT_TRUE(backend->recordingRefCounter.isZero());
    {
        AppAudioSource source;
        EXPECT_TRUE(backend->recordingRefCounter.isZero());
        QSignalSpy active(&source, &AppAudioSource::activeChanged);
        source.setActive(true);
        source.setActive(true);
        EXPECT_EQ(active.count(), 1);
        EXPECT_EQ(backend->recordingRefCounter.count(), 1);
        source.setActive(false);
        EXPECT_TRUE(backend->recordingRefCounter.isZero());
        source.setActive(true);
        EXPECT_EQ(backend->recordingRefCounter.count(), 1);
        // The backend's mix reaches the source.
        QSignalSpy out(&source, &AudioSource::audioDataOut);
        emit backend->outputMixData(stereoBlock(0.2f));
        QCoreApplication::processEvents();
        EXPECT_EQ(out.count(), 1);
    }
    EXPECT_TRUE(backend->recordingRefCounter.isZero()) << "destruction releases the hold";
}

TEST(AppAudioSourceWithoutBackend, ConstructionThrows)
{
    ASSERT_EQ(BassAudioBackend::instance(), nullptr);
    EXPECT_THROW(AppAudioSource source, flog::exception);
}

TEST(SystemAudioCaptureTest, FixedAnswers)
{
    SystemAudioCapture capture;
    EXPECT_FALSE(capture.isFeatureAvailable());
    EXPECT_FALSE(capture.running());
    EXPECT_FALSE(capture.hasError());
    EXPECT_EQ(capture.captureType(), SystemAudioCapture::NoApplication);
    QSignalSpy running(&capture, &SystemAudioCapture::runningChanged);
    QSignalSpy error(&capture, &SystemAudioCapture::hasErrorChanged);
    capture.startSystemCapture();
    EXPECT_EQ(capture.captureType(), SystemAudioCapture::AllApplications);
    EXPECT_FALSE(capture.running());
    capture.startApplicationCapture(0x4200017);
    EXPECT_EQ(capture.captureType(), SystemAudioCapture::SingleApplication);
    EXPECT_EQ(capture.windowId(), 0x4200017u);
    capture.stopCapture();
    EXPECT_EQ(capture.captureType(), SystemAudioCapture::NoApplication);
    EXPECT_EQ(running.count(), 0);
    EXPECT_EQ(error.count(), 0);
    for (SystemAudioCapture::WindowId window : { 0ull, 1ull, 0xffffffffull }) {
        EXPECT_TRUE(capture.processIsAllowedToShareAudio(window));
        EXPECT_FALSE(capture.processHasMultipleTopLevelWindows(window));
        EXPECT_FALSE(capture.processMayIncludeSoundFromOtherProcesses(window));
    }
    QSignalSpy paused(&capture, &SystemAudioCapture::pausedChanged);
    capture.setPaused(true);
    capture.setPaused(true);
    EXPECT_EQ(paused.count(), 1);
}
