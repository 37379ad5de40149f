// The local recorder: a recording of the rendered stage (OpenGL under the
// test display) with a sine into the temporary home's Videos folder, read
// back with libavformat; its refusals; the ways a recording ends early; and
// the application's own sound from the audio engine's null engine.
#include "audio/app_audio_source.h"
#include "audio/bass_audio_backend.h"
#include "audio/engine/null_device_script.h"
#include "capture_media.h"
#include "capture_sources.h"
#include "event_waits.h"
#include "generator_scene.h"
#include "log_capture.h"
#include "scoped_home.h"
#include "stagecapture/local_recorder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QUrl>
#include <gtest/gtest.h>

using namespace capturetest;
using testsupport::waitUntil;

namespace {

// Each test plays a picture source and a sound source into one LocalRecorder and judges the
// outcome by its signals, its log lines and the MP4 file read back. The fixture owns the renderer,
// the sine, the worker gate and the recorder; a test binds the sources, starts, lets the event
// loop run and stops. The stopped state has to arrive as a signal before a test opens the file.
// Spies therefore have to exist before the change they are to catch. Other endings are provoked by
// invalid frames, a full audio queue, a path that cannot be opened, or a source destroyed on the
// way.
class LocalRecorderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        // Chosen before a test activates the generator, because Qt Quick settles on its graphics
        // API when the first scene graph comes up.
        QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
        // The log capture is one instance for the whole program, so lines left by an earlier test
        // would spoil the exact counts below.
        LogCapture::instance().clear();
        scene = componentOf(engine, sceneQml);
        ASSERT_TRUE(scene->isReady());
        generator.setSourceComponent(scene.get());
        setSize(QSize(320, 180));
    }
    // Runs after a failed assertion too, and before the members are destroyed, so a worker still
    // held at the gate is let go before the recorder is torn down.
    void TearDown() override { gate.open(); }

    // Renderer and recorder get the same size here. Call it before startRecording: the recorder
    // refuses a new size while it records.
    void setSize(QSize size)
    {
        generator.setFrameSize(size);
        recorder.setVideoFrameSize(size);
    }
    QString movies() const { return QStandardPaths::writableLocation(QStandardPaths::MoviesLocation); }
    // Starts the renderer and the sound and binds both to the recorder.
    void bindSources()
    {
        generator.setActive(true);
        recorder.setVideoSource(&generator);
        recorder.setAudioSource(&sine);
        sine.start();
    }
    // Runs the event loop until the generator has rendered |frames| more pictures.
    void runForFrames(int frames)
    {
        // The target is relative to the pictures already rendered: at 12, a call with 30 waits for
        // 42. A timeout fails the test but returns only from this helper, so the test's body still
        // goes on.
        const int until = generator.frameCount() + frames;
        ASSERT_TRUE(testsupport::waitUntil(
            [&] { return generator.frameCount() >= until; }, std::chrono::seconds(30)));
    }

    // Only the newest signal counts, so an earlier RecordingState does not satisfy a wait for
    // StoppedState. The result is false on a timeout, which callers have to assert.
    bool waitForState(QSignalSpy& states, QMediaRecorder::RecorderState state)
    {
        return waitUntil([&] {
            return !states.isEmpty() && states.last().at(0).value<QMediaRecorder::RecorderState>() == state;
        });
    }

    // Members are destroyed in reverse order: the recorder goes first, while its gate and sources
    // still exist, and the temporary home last, after everything that may write into it.
    testsupport::ScopedHome home;
    QQmlEngine engine;
    std::unique_ptr<QQmlComponent> scene;
    QmlMediaGenerator generator;
    SineSource sine;
    EncodingWorkerGate gate;
    LocalRecorder recorder;
};

TEST_F(LocalRecorderTest, RecordsThreeSecondsOfTheStageIntoTheNamedFile)
{
    setSize(QSize(1280, 720));
    bindSources();
    // A fixed clock makes the file name predictable: this moment becomes the prefix
    // 2025-01-31_14-05-09, followed by an underscore and the given name.
    recorder.setClockForTesting([] { return QDateTime(QDate(2025, 1, 31), QTime(14, 5, 9)); });
    QSignalSpy states(&recorder, &LocalRecorder::recorderStateChanged);
    QSignalSpy locations(&recorder, &LocalRecorder::actualLocationChanged);
    QSignalSpy messages(&recorder, &LocalRecorder::statusMessage);

    recorder.startRecording("P/C/", "Room_A");
    ASSERT_EQ(recorder.recorderState(), QMediaRecorder::RecordingState);
    const QString expected = QDir(movies()).filePath("P/C/2025-01-31_14-05-09_Room_A");
    ASSERT_EQ(locations.size(), 1);
    // The reported location has no extension; the tests append .mp4 themselves when they open the
    // file.
    EXPECT_EQ(locations.at(0).at(0).toString(), expected);
    EXPECT_TRUE(expected.startsWith(home.path()));
    EXPECT_EQ(recorder.actualLocation(), QUrl::fromLocalFile(expected).toString());

    // What was recorded: three seconds, or more where the event loop came back
    // late from a long frame (a sanitizer's build of Qt Quick draws slowly).
    QElapsedTimer recording;
    recording.start();
    runFor(3000);
    const double recordedSeconds = recording.elapsed() / 1000.0;
    recorder.stopRecording();
    // The state already reads as stopped when stopRecording returns; the wait after it is for the
    // signal.
    EXPECT_EQ(recorder.recorderState(), QMediaRecorder::StoppedState);
    ASSERT_TRUE(waitForState(states, QMediaRecorder::StoppedState));
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_EQ(messages.last().at(0).toString(), "local recording stopped");

    const std::string file = (expected + ".mp4").toStdString();
    const FileInfo info = readBack(file);
    ASSERT_TRUE(info.opened) << info.error;
    const StreamInfo* video = info.stream(AVMEDIA_TYPE_VIDEO);
    const StreamInfo* audio = info.stream(AVMEDIA_TYPE_AUDIO);
    ASSERT_NE(video, nullptr);
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(video->codec, AV_CODEC_ID_H264);
    EXPECT_EQ(audio->codec, AV_CODEC_ID_AAC);
    EXPECT_EQ(video->width, 1280);
    EXPECT_EQ(video->height, 720);
    // The file is compared with the measured time rather than with a flat three seconds. At 30
    // frames a second the tolerance of 0.35 is about ten pictures.
    EXPECT_NEAR(info.durationSeconds, recordedSeconds, 0.35);

    // A picture from the middle shows the scene, the right way up (under a
    // sanitizer the renderer may publish fewer than 90 frames).
    const int middle = std::min(30, video->packets / 2);
    // With 90 packets the index is min(30, 45) = 30; with only 40 it is min(30, 20) = 20, so it
    // stays inside the file.
    const auto pictures = decodePictures(file, { middle });
    ASSERT_EQ(pictures.count(middle), 1u);
    const Picture& picture = pictures.at(middle);
    const auto at = [&](int x, int y) {
        // The rows are packed without padding, four bytes a pixel: (640, 1) in a picture 1280 wide
        // starts at byte (1280 + 640) * 4 = 7680.
        const uint8_t* p = picture.rgba.data() + (size_t(y) * size_t(picture.size.width()) + size_t(x)) * 4;
        return QColor(p[0], p[1], p[2]);
    };
    // Row 1 lies in the six-pixel red bar, so a picture turned upside down would show the
    // background here. The wide tolerances allow for the colour loss of H.264.
    EXPECT_TRUE(near(at(640, 1), QColor(255, 0, 0), 40)) << at(640, 1).name().toStdString();
    // The square covers rows 344 to 375 at this height (720 / 2 - 16, then 32 rows), so row 600 is
    // background wherever the square has moved.
    EXPECT_TRUE(near(at(40, 600), sceneColour, 20)) << at(40, 600).name().toStdString();
}

TEST_F(LocalRecorderTest, RefusalsChangeNothing)
{
    QSignalSpy states(&recorder, &LocalRecorder::recorderStateChanged);

    // Missing sources: nothing happens, no folder is made.
    recorder.startRecording("Missing/Sources/", "x");
    EXPECT_FALSE(QDir(QDir(movies()).filePath("Missing")).exists());
    EXPECT_EQ(LogCapture::instance().count("cannot start recording because audio source or video source is missing"), 1u);
    recorder.setVideoSource(&generator);
    // Now only the sound is missing, and that alone must still prevent the start.
    recorder.startRecording("Missing/Sources/", "x");
    EXPECT_FALSE(QDir(QDir(movies()).filePath("Missing")).exists());
    EXPECT_EQ(states.size(), 0);

    // One channel, or six: refused, the previous source stays.
    SineSource mono(1);
    SineSource six(6);
    QSignalSpy sourceChanges(&recorder, &LocalRecorder::audioSourceChanged);
    recorder.setAudioSource(&sine);
    recorder.setAudioSource(&mono);
    recorder.setAudioSource(&six);
    EXPECT_EQ(recorder.audioSource(), &sine);
    // The one signal belongs to the sine; the two refused sources must not announce a change.
    EXPECT_EQ(sourceChanges.size(), 1);
    EXPECT_EQ(LogCapture::instance().count("audioSource number of channels is unexpected"), 2u);

    generator.setActive(true);
    sine.start();
    recorder.startRecording("", "first");
    ASSERT_EQ(recorder.recorderState(), QMediaRecorder::RecordingState);
    const QString location = recorder.actualLocation();
    // These spies are made after the start, so the location signal of the successful start is not
    // in them and their sum must stay zero.
    QSignalSpy locations(&recorder, &LocalRecorder::actualLocationChanged);
    QSignalSpy rates(&recorder, &LocalRecorder::videoFrameRateChanged);
    QSignalSpy sizes(&recorder, &LocalRecorder::videoFrameSizeChanged);

    // A second start, and the size and rate during a recording.
    recorder.startRecording("", "second");
    recorder.setVideoFrameRate(60);
    recorder.setVideoFrameSize(QSize(640, 360));
    EXPECT_EQ(recorder.actualLocation(), location);
    EXPECT_EQ(recorder.videoFrameRate(), 30);
    EXPECT_EQ(recorder.videoFrameSize(), QSize(320, 180));
    EXPECT_EQ(locations.size() + rates.size() + sizes.size(), 0);
    EXPECT_EQ(LogCapture::instance().count("cannot start recording because it is already ongoing"), 1u);
    EXPECT_EQ(LogCapture::instance().count("video framerate cannot change because recording is active"), 1u);
    EXPECT_EQ(LogCapture::instance().count("video frame size cannot change because recording is active"), 1u);

    runFor(300);
    recorder.stopRecording();
    ASSERT_TRUE(waitForState(states, QMediaRecorder::StoppedState));
    // Afterwards the same calls succeed.
    recorder.setVideoFrameRate(60);
    EXPECT_EQ(recorder.videoFrameRate(), 60);
    // The refused call during the recording left this spy empty, so the single entry comes from
    // the call just made.
    EXPECT_EQ(rates.size(), 1);
    // Straight into the movies folder.
    EXPECT_TRUE(QFileInfo::exists(QDir(movies()).filePath(QUrl(location).toLocalFile().section('/', -1) + ".mp4")));
}

TEST_F(LocalRecorderTest, AFrameTheEncoderRefusesEndsTheRecordingOnce)
{
    ManualFrameSource frames;
    recorder.setVideoSource(&frames);
    recorder.setAudioSource(&sine);
    QSignalSpy states(&recorder, &LocalRecorder::recorderStateChanged);
    QSignalSpy failures(&recorder, &LocalRecorder::showFrameProcessErrorMessage);
    recorder.startRecording("", "refused");
    ASSERT_EQ(recorder.recorderState(), QMediaRecorder::RecordingState);
    // Two invalid frames: the first ends the recording, the second finds it ended.
    frames.publish(QVideoFrame());
    frames.publish(QVideoFrame());
    ASSERT_TRUE(waitForState(states, QMediaRecorder::StoppedState));
    // Gives a second failure message time to arrive; without it the count of one could be taken
    // too early.
    testsupport::drainEvents(20);
    EXPECT_EQ(failures.size(), 1);
    EXPECT_EQ(recorder.recorderState(), QMediaRecorder::StoppedState);
}

TEST_F(LocalRecorderTest, AnAudioOverflowEndsTheRecordingAsAnUnexpectedStop)
{
    bindSources();
    // Stops the running sine that bindSources started, so that the blocks below are sent by the
    // loop alone.
    sine.stop();
    gate.holdItems();
    // The gate has to be closed and installed before the start, otherwise the worker could empty
    // the queue as fast as the test fills it.
    recorder.encodingThreadForTesting().setWorkerGateForTesting(&gate);
    QSignalSpy states(&recorder, &LocalRecorder::recorderStateChanged);
    QSignalSpy unexpected(&recorder, &LocalRecorder::showUnexpectedStopMessage);
    QSignalSpy messages(&recorder, &LocalRecorder::statusMessage);
    recorder.startRecording("", "overflow");
    ASSERT_TRUE(gate.waitForWorkerAtItem(20000));
    // The loop runs to the limit inclusive, one call more than the queue may hold: with a limit of
    // 4, i goes from 0 to 4 and sendBlock is called five times.
    for (int i = 0; i <= EncodingThread::maxQueuedAudioBlocks; ++i)
        sine.sendBlock();
    // The worker has to move again before the recording can wind up and report its stop.
    gate.open();
    ASSERT_TRUE(waitForState(states, QMediaRecorder::StoppedState));
    EXPECT_EQ(unexpected.size(), 1);
    ASSERT_FALSE(messages.isEmpty());
    // The text differs from that of a requested stop, which ends at "stopped".
    EXPECT_EQ(messages.last().at(0).toString(), "local recording stopped unexpectedly");
    EXPECT_EQ(recorder.recorderState(), QMediaRecorder::StoppedState);
}

TEST_F(LocalRecorderTest, AnEncoderThatCannotOpenInTheThreadReportsAnError)
{
    bindSources();
    QSignalSpy states(&recorder, &LocalRecorder::recorderStateChanged);
    QSignalSpy errors(&recorder, &LocalRecorder::error);
    // The stem names a folder that does not exist: the file cannot be opened.
    recorder.startRecording("", "no/such/folder");
    // The start itself succeeds, as the file is opened later in the encoding thread; the failure
    // follows as an error signal and a stopped state.
    ASSERT_EQ(recorder.recorderState(), QMediaRecorder::RecordingState);
    ASSERT_TRUE(waitForState(states, QMediaRecorder::StoppedState));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors.at(0).at(0).toString(), "failed to initialize encoder");
    EXPECT_EQ(recorder.recorderState(), QMediaRecorder::StoppedState);
}

TEST_F(LocalRecorderTest, SilenceFromTheSourceStillGivesAPicture)
{
    generator.setActive(true);
    recorder.setVideoSource(&generator);
    recorder.setAudioSource(&sine); // never started
    QSignalSpy states(&recorder, &LocalRecorder::recorderStateChanged);
    recorder.startRecording("", "quiet");
    // A second's pictures, however slowly a loaded machine renders them.
    runForFrames(30);
    recorder.stopRecording();
    ASSERT_TRUE(waitForState(states, QMediaRecorder::StoppedState));
    const FileInfo info = readBack((QUrl(recorder.actualLocation()).toLocalFile() + ".mp4").toStdString());
    ASSERT_TRUE(info.opened) << info.error;
    const StreamInfo* video = info.stream(AVMEDIA_TYPE_VIDEO);
    ASSERT_NE(video, nullptr);
    // Half of the 30 rendered pictures is enough; the point is that missing sound does not hold
    // back the picture.
    EXPECT_GE(video->packets, 15);
}

TEST_F(LocalRecorderTest, AnAudioSourceDestroyedMidRecordingLeavesThePicture)
{
    generator.setActive(true);
    recorder.setVideoSource(&generator);
    // Held by pointer so that the test can destroy the source while the recorder is still bound to
    // it.
    auto doomed = std::make_unique<SineSource>();
    recorder.setAudioSource(doomed.get());
    doomed->start();
    QSignalSpy states(&recorder, &LocalRecorder::recorderStateChanged);
    recorder.startRecording("", "doomed");
    runForFrames(15);
    doomed.reset();
    // The recorder must drop its pointer by itself, since nobody calls setAudioSource(nullptr)
    // here.
    EXPECT_EQ(recorder.audioSource(), nullptr);
    runForFrames(15);
    EXPECT_EQ(recorder.recorderState(), QMediaRecorder::RecordingState);
    recorder.stopRecording();
    ASSERT_TRUE(waitForState(states, QMediaRecorder::StoppedState));
    const FileInfo info = readBack((QUrl(recorder.actualLocation()).toLocalFile() + ".mp4").toStdString());
    ASSERT_TRUE(info.opened) << info.error;
    ASSERT_NE(info.stream(AVMEDIA_TYPE_VIDEO), nullptr);
    // Twenty is more than the 15 pictures awaited before the source went, so a recording that
    // froze at that moment would normally fall short.
    EXPECT_GE(info.stream(AVMEDIA_TYPE_VIDEO)->packets, 20);
}

TEST_F(LocalRecorderTest, TheApplicationSoundFromTheNullEngineIsAsLongAsThePicture)
{
    using namespace audio_engine::testing;
    // The engine is reset before the backend is made and again after the inner block has destroyed
    // backend and sound source, so neither lives across a reset.
    resetEngine(Backend::Null);
    {
        // No output device is opened: the recording mix runs on device 0.
        BassAudioBackend backend;
        AppAudioSource appSound;
        appSound.setActive(true);
        generator.setActive(true);
        recorder.setVideoSource(&generator);
        recorder.setAudioSource(&appSound);
        QSignalSpy states(&recorder, &LocalRecorder::recorderStateChanged);
        recorder.startRecording("", "app_sound");
        runFor(2500);
        recorder.stopRecording();
        ASSERT_TRUE(waitForState(states, QMediaRecorder::StoppedState));
        // The sound source is local to this block while the recorder belongs to the fixture and
        // outlives it, so it is unbound first.
        recorder.setAudioSource(nullptr);
        const FileInfo info = readBack((QUrl(recorder.actualLocation()).toLocalFile() + ".mp4").toStdString());
        ASSERT_TRUE(info.opened) << info.error;
        const StreamInfo* video = info.stream(AVMEDIA_TYPE_VIDEO);
        const StreamInfo* audio = info.stream(AVMEDIA_TYPE_AUDIO);
        ASSERT_NE(video, nullptr);
        ASSERT_NE(audio, nullptr);
        EXPECT_GT(video->endSeconds, 2.0);
        // Sound is measured against the picture's end, not the clock, so a late event loop that
        // lengthens both does not fail the test.
        EXPECT_NEAR(audio->endSeconds, video->endSeconds, 0.25);
    }
    resetEngine(Backend::Null);
}

} // namespace

TEST_F(LocalRecorderTest, ARenderThatNeverSucceedsRecordsTheWhiteFrameAtTheFrameRateAndIsReported)
{
    QSignalSpy errors(&generator, &QmlMediaGenerator::errorOccurred);
    QSignalSpy recorderErrors(&recorder, &LocalRecorder::error);
    // Set before bindSources activates the generator, so that not even the first render can
    // succeed.
    generator.setReadBackFailureForTesting(true);
    bindSources();
    recorder.startRecording("P/C/", "Frozen");
    ASSERT_EQ(recorder.recorderState(), QMediaRecorder::RecordingState);
    runForFrames(30);
    // Made after the start, so the only state change it can see is the stop.
    QSignalSpy states(&recorder, &LocalRecorder::recorderStateChanged);
    recorder.stopRecording();
    ASSERT_TRUE(waitForState(states, QMediaRecorder::StoppedState));

    // The renderer told its user once; the recording itself went on.
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors.at(0).at(0).toString(), "failed to render frame");
    EXPECT_TRUE(recorderErrors.isEmpty());

    const std::string file = QUrl(recorder.actualLocation()).toLocalFile().toStdString() + ".mp4";
    const FileInfo info = readBack(file);
    ASSERT_TRUE(info.opened) << info.error;
    const StreamInfo* video = info.stream(AVMEDIA_TYPE_VIDEO);
    ASSERT_NE(video, nullptr);
    EXPECT_GE(video->packets, 15);
    const int middle = video->packets / 2;
    const auto pictures = decodePictures(file, { middle });
    ASSERT_EQ(pictures.count(middle), 1u);
    const Picture& picture = pictures.at(middle);
    // Column 160 is half the fixture's width of 320, and the row is 180 / 2 = 90, so the pixel
    // starts at byte (90 * 320 + 160) * 4 = 115840.
    const uint8_t* centre
        = picture.rgba.data() + (size_t(picture.size.height() / 2) * size_t(picture.size.width()) + 160) * 4;
    EXPECT_TRUE(near(QColor(centre[0], centre[1], centre[2]), Qt::white, 12))
        << QColor(centre[0], centre[1], centre[2]).name().toStdString();
}
