// The sound half of screen and window shares: pause ramps over interleaved
// samples, the empty block that ends the sound, and, on a PulseAudio daemon
// of the test's own under Xvfb, a window share that carries the sound of the
// window's program only, and a screen share whose sound (another program's
// tone) comes out of the audio backend, mixed into the microphone's blocks,
// beside its frames.
#include "audio/audio_device.h"
#include "audio/bass_audio_backend.h"
#include "audio/engine/null_device_script.h"
#include "capture/application_capture_x11.h"
#include "capture/qt_region_capture.h"
#include "capture/screen_audio_capture.h"
#include "capture/video_capture.h"
#include "pulse_server_test.h"
#include "shell/feature_manager.h"
#include "tone_player.h"
#include "x11_test_display.h"

#include <QGuiApplication>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

AudioData blockOf(QList<float> samples)
{
    AudioData block;
    block.samples = std::move(samples);
    block.numChannels = 2;
    block.silent = false;
    return block;
}

std::vector<float> samplesOf(const QList<AudioData>& blocks)
{
    std::vector<float> samples;
    for (const AudioData& block : blocks)
        samples.insert(samples.end(), block.samples.begin(), block.samples.end());
    return samples;
}

bool waitFor(const std::function<bool()>& done, std::chrono::milliseconds timeout = 20s)
{
    return QTest::qWaitFor(done, int(timeout.count()));
}

// The audio backend (on the engine chosen before it is made) and the blocks
// it sends, collected on the test's thread.
struct BackendOutput {
    BackendOutput()
    {
        backend.setInputSendEnabled(true);
        QObject::connect(
            &backend, &BassAudioBackend::audioDataOut, &receiver, [this](const AudioData& d) { sent << d; },
            Qt::QueuedConnection);
    }
    BassAudioBackend backend;
    QList<AudioData> sent;
    QObject receiver;
};

using SoundServer = PulseServerTest;

} // namespace

TEST(ScreenAudioCapture, PausingFadesOutThenSilencesAndResumingFadesIn)
{
    bool previous = false;
    const QList<float> ones(8, 1.0f);
    // Not paused: unchanged.
    AudioData out = ScreenAudioCapture::applyPause(blockOf(ones), false, previous);
    EXPECT_EQ(out.samples, ones);
    EXPECT_FALSE(out.silent);
    // First block paused: 1 - i/n over the interleaved samples.
    out = ScreenAudioCapture::applyPause(blockOf(ones), true, previous);
    EXPECT_EQ(out.samples, QList<float>({ 1.0f, 0.875f, 0.75f, 0.625f, 0.5f, 0.375f, 0.25f, 0.125f }));
    EXPECT_TRUE(previous);
    // Still paused: zeros of the same count, judged silent.
    out = ScreenAudioCapture::applyPause(blockOf(ones), true, previous);
    EXPECT_EQ(out.samples, QList<float>(8, 0.0f));
    EXPECT_TRUE(out.silent);
    // Resumed: i/n.
    out = ScreenAudioCapture::applyPause(blockOf(ones), false, previous);
    EXPECT_EQ(out.samples, QList<float>({ 0.0f, 0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.75f, 0.875f }));
    EXPECT_FALSE(previous);
    // An empty block stays empty and silent either way.
    out = ScreenAudioCapture::applyPause(blockOf({}), true, previous);
    EXPECT_TRUE(out.samples.isEmpty());
    EXPECT_TRUE(out.silent);

    const AudioData end = ScreenAudioCapture::endOfSound();
    EXPECT_TRUE(end.samples.isEmpty());
    EXPECT_TRUE(end.silent);
    EXPECT_EQ(end.numChannels, 2);
    EXPECT_EQ(end.sampleRate, 48000);
}

TEST(ScreenAudioCapture, SwitchedOffBeforeItRunsEmitsNothing)
{
    QObject owner;
    auto* sound = new ScreenAudioCapture(true, &owner);
    QSignalSpy out(sound, &ScreenAudioCapture::audioDataOut);
    sound->setEnabled(false); // not started: only stored
    EXPECT_EQ(out.count(), 0);
    sound->finish(); // off at the end: nothing
    EXPECT_EQ(out.count(), 0);
}

TEST_F(SoundServer, PausedSoundFadesAndSwitchingItOffSendsOneEmptyBlock)
{
    TonePlayer player(1000);
    ASSERT_TRUE(player.start());
    QObject owner;
    auto* sound = new ScreenAudioCapture(true, &owner);
    QList<AudioData> blocks;
    QObject::connect(sound, &ScreenAudioCapture::audioDataOut, &owner, [&](const AudioData& b) { blocks << b; });
    sound->start(SystemSoundSource::Target::wholeSystem());
    ASSERT_TRUE(sound->isRunning());
    ASSERT_TRUE(waitFor([&] { return blocks.size() > 3 && !blocks.back().silent; }));

    sound->setPaused(true);
    blocks.clear();
    ASSERT_TRUE(waitFor([&] { return blocks.size() >= 4; }));
    // The first block fades out, the ones after are zeros.
    const QList<float>& fading = blocks.at(0).samples;
    ASSERT_EQ(fading.size(), 1920);
    float head = 0;
    float tail = 0;
    for (int i = 0; i < 192; ++i) {
        head = std::max(head, std::fabs(fading[i]));
        tail = std::max(tail, std::fabs(fading[fading.size() - 1 - i]));
    }
    // The ramp's shape is checked on fixed samples above; here the tone may
    // have a gap under load, so only the ramp's end is checked.
    EXPECT_LT(tail, 0.06f);
    for (int i = 1; i < blocks.size(); ++i) {
        EXPECT_TRUE(blocks.at(i).silent);
        EXPECT_EQ(blocks.at(i).samples, QList<float>(1920, 0.0f));
    }

    sound->setPaused(false);
    blocks.clear();
    ASSERT_TRUE(waitFor([&] { return blocks.size() >= 2; }));
    const QList<float>& rising = blocks.at(0).samples;
    head = tail = 0;
    for (int i = 0; i < 192; ++i) {
        head = std::max(head, std::fabs(rising[i]));
        tail = std::max(tail, std::fabs(rising[rising.size() - 1 - i]));
    }
    EXPECT_LT(head, 0.06f);
    // Sound flows again once resumed.
    EXPECT_TRUE(waitFor([&] {
        return std::any_of(blocks.begin() + 1, blocks.end(), [](const AudioData& block) { return !block.silent; });
    }));

    // Off while running: exactly one empty silent block, then nothing.
    blocks.clear();
    sound->setEnabled(false);
    EXPECT_FALSE(sound->isRunning());
    QTest::qWait(200);
    ASSERT_EQ(blocks.size(), 1);
    EXPECT_TRUE(blocks.at(0).samples.isEmpty());
    EXPECT_TRUE(blocks.at(0).silent);

    // On again, and ended with the device: one empty block at the end.
    sound->setEnabled(true);
    ASSERT_TRUE(waitFor([&] { return blocks.size() > 3; }));
    blocks.clear();
    sound->finish();
    QTest::qWait(100);
    ASSERT_EQ(blocks.size(), 1);
    EXPECT_TRUE(blocks.at(0).samples.isEmpty());
}

TEST_F(SoundServer, AWindowSharesTheSoundOfItsProgramOnly)
{
    X11TestDisplay x;
    ASSERT_TRUE(x.connected());
    TonePlayer player(1000);
    ASSERT_TRUE(player.start());
    QProcess quiet;
    quiet.start(QStringLiteral("sleep"), { QStringLiteral("30") });
    ASSERT_TRUE(quiet.waitForStarted());
    struct Row {
        const char* name;
        uint32_t pid; // the window's process id; 0: none given
        bool tone;
    };
    const Row rows[] = {
        { "the player's window", uint32_t(player.pid()), true },
        { "another program's window", uint32_t(quiet.processId()), false },
        { "a window without a process id", 0, false },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const xcb_window_t window = x.window(QRect(50, 50, 64, 48), QColor(Qt::red), row.pid);
        // Outlives the device, which sends an empty block as it goes.
        QList<AudioData> blocks;
        ApplicationCaptureX11 capture(window, false, true);
        QObject::connect(
            &capture, &ApplicationCaptureX11::audioDataOut, &capture, [&](const AudioData& block) { blocks << block; });
        ASSERT_FALSE(tick(capture).isNull());
        ASSERT_TRUE(capture.sound()->isRunning());
        ASSERT_TRUE(waitFor([&] { return blocks.size() >= 5; }));
        if (row.tone) {
            ASSERT_TRUE(waitFor([&] { return !blocks.back().silent; }));
        }
        blocks.clear();
        ASSERT_TRUE(waitFor([&] { return blocks.size() >= 20; }));
        const double power = tonePower(samplesOf(blocks), 2, 1000);
        if (row.tone) {
            EXPECT_GT(power, 0.01);
        } else {
            EXPECT_LT(power, 1e-9);
            for (const AudioData& block : blocks)
                EXPECT_TRUE(block.silent);
        }
        x.destroy(window);
    }
    quiet.kill();
    quiet.waitForFinished();
}

TEST_F(SoundServer, RegionShareSoundComesOutOfTheBackendBesideItsFrames)
{
    audio_engine::testing::resetEngine(audio_engine::testing::Backend::Null);
    BackendOutput out;
    QList<AudioData>& sent = out.sent;
    QObject& receiver = out.receiver;
    TonePlayer player(1000);
    ASSERT_TRUE(player.start());

    FeatureManager::instance()->setMacScreenShareWithAudio(true);
    VideoDeviceInfo device(regionDevice(), nullptr);
    VideoCapture capture;
    EXPECT_TRUE(capture.isAudioCaptureAvailable());
    capture.setFps(10);
    capture.setCaptureAudio(true);
    capture.setCaptureRegion(QRect(0, 0, 320, 240));
    int frames = 0;
    QObject::connect(&capture, &VideoFrameSource::videoFrameChanged, &receiver, [&] { ++frames; });
    capture.setDevice(&device);
    ASSERT_TRUE(waitFor([&] { return frames >= 5; }));
    EXPECT_EQ(capture.videoFrame().size(), QSize(320, 240));
    ASSERT_TRUE(waitFor([&] { return !sent.isEmpty() && !sent.back().silent; }));
    sent.clear();
    ASSERT_TRUE(waitFor([&] { return sent.size() >= 25; }));
    const std::vector<float> samples = samplesOf(sent);
    const int channels = sent.back().numChannels;
    EXPECT_GT(tonePower(samples, channels, 1000), 10 * tonePower(samples, channels, 440));
    EXPECT_GT(tonePower(samples, channels, 1000), 1e-4); // about 1e-3 through the chain

    // Sound off: the backend hears no more of it.
    capture.setCaptureAudio(false);
    QTest::qWait(300);
    sent.clear();
    QTest::qWait(300);
    EXPECT_LT(tonePower(samplesOf(sent), channels, 1000), 1e-5);
    EXPECT_TRUE(endCapture(capture));
    FeatureManager::instance()->setMacScreenShareWithAudio(false);
}

TEST_F(SoundServer, ScreenShareSoundComesOutOfTheBackendMixedWithTheMicrophone)
{
    using namespace audio_engine::testing;
    resetEngine(Backend::Null);
    // An open microphone drives the chain and the shared sound is mixed into
    // its blocks. It records silence: a voice would duck the shared sound,
    // and a steady tone is taken for noise.
    setNullDevices(false, { { "Mic", "mic", BASS_DEVICE_ENABLED | BASS_DEVICE_DEFAULT } });
    BackendOutput out;
    BassAudioBackend& backend = out.backend;
    QList<AudioData>& sent = out.sent;
    QObject& receiver = out.receiver;
    QList<audio::DeviceOpenResult> micState;
    QObject::connect(&backend, &BassAudioBackend::inputDeviceStateChanged, &receiver,
        [&](audio::DeviceOpenResult r) { micState << r; });
    AudioDevice mic("mic", "Mic", false, false, false, nullptr);
    backend.setInputDevice(&mic, true);
    ASSERT_TRUE(waitFor([&] { return !micState.isEmpty(); }));
    ASSERT_EQ(micState.last(), audio::Opened);
    TonePlayer player(1000);
    ASSERT_TRUE(player.start());

    FeatureManager::instance()->setMacScreenShareWithAudio(true);
    VideoDeviceInfo::Data data;
    data.type = VideoDeviceInfo::Screen;
    data.name = QStringLiteral("Screen 1");
    data.uniqueName = QStringLiteral("screen0");
    data.index = 0;
    VideoDeviceInfo device(data, nullptr);
    VideoCapture capture;
    EXPECT_TRUE(capture.isAudioCaptureAvailable());
    capture.setFps(10);
    capture.setCaptureAudio(true);
    capture.setDevice(&device);
    // Frames at the rate asked, measured by the device over a second.
    ASSERT_TRUE(waitFor([&] { return capture.actualFps() > 0; }));
    EXPECT_NEAR(capture.actualFps(), 10, 3);
    EXPECT_EQ(capture.videoFrame().size(), QGuiApplication::primaryScreen()->size());

    // The shared sound joins the microphone's in stereo blocks.
    const auto stereoSamples = [&] {
        QList<AudioData> stereo;
        for (const AudioData& block : sent) {
            if (block.numChannels == 2)
                stereo << block;
        }
        return samplesOf(stereo);
    };
    ASSERT_TRUE(waitFor([&] { return !sent.isEmpty() && sent.back().numChannels == 2 && !sent.back().silent; }));
    sent.clear();
    ASSERT_TRUE(waitFor([&] { return sent.size() >= 25; }));
    const std::vector<float> mixed = stereoSamples();
    ASSERT_GE(mixed.size(), std::size_t(10 * 2 * 480));
    const double shared = tonePower(mixed, 2, 1000);
    EXPECT_GT(shared, 1e-4); // about 1e-3 through the chain
    EXPECT_GT(shared, 10 * tonePower(mixed, 2, 440));

    // Sound off: the microphone's blocks go on without it.
    capture.setCaptureAudio(false);
    QTest::qWait(300);
    sent.clear();
    ASSERT_TRUE(waitFor([&] { return sent.size() >= 15; }));
    std::vector<float> alone;
    for (const AudioData& block : sent) {
        EXPECT_EQ(block.numChannels, 1);
        alone.insert(alone.end(), block.samples.begin(), block.samples.end());
    }
    EXPECT_LT(tonePower(alone, 1, 1000), 1e-5);
    EXPECT_TRUE(endCapture(capture));
    backend.setInputDevice(nullptr, false);
    FeatureManager::instance()->setMacScreenShareWithAudio(false);
}
