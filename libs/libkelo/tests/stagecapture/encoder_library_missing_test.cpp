// An encoder library that cannot be opened (a file of that name that is no
// library): the encoding thread, the recorder and the streamer each refuse
// their start with the message a failed set-up shows, none of them crashes,
// and the library's error is logged once, with its path and reason.
#include "capture_sources.h"
#include "event_waits.h"
#include "core/feature_library_checks.h"
#include "log_capture.h"
#include "stagecapture/encoding_thread.h"
#include "stagecapture/local_recorder.h"
#include "stagecapture/media_encoder.h"
#include "stagecapture/rtmp_streamer.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using featurelibrarychecks::writeNotALibrary;

using namespace capturetest;
using testsupport::waitUntil;

namespace {

const QSize size(160, 96);

TEST(EncoderLibraryMissing, EveryCaptureRefusesItsStartWithTheLibrarysError)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("libkelo_ffmpeg.so"));
    ASSERT_TRUE(writeNotALibrary(path));
    stagecapture::setEncoderLibraryPathForTesting(path);
    LogCapture::instance().clear();

    // The encoding thread: refused at once, twice.
    for (int attempt = 0; attempt < 2; ++attempt) {
        EncodingThread thread;
        EXPECT_FALSE(thread.initialize(
            folder.filePath(QStringLiteral("out")), false, size.width(), size.height(), 30, 48000, 2, {}));
        EXPECT_FALSE(thread.isRunning());
        EXPECT_EQ(thread.bytesWritten(), 0);
    }
    EXPECT_TRUE(stagecapture::encoderLibraryError().contains(QStringLiteral("invalid ELF header")))
        << stagecapture::encoderLibraryError().toStdString();
    EXPECT_FALSE(stagecapture::logAvailableCodecs());

    SineSource sine;
    ManualFrameSource frames;
    {
        // The recorder: its inventory at construction logs nothing more, its start shows the set-up error.
        LocalRecorder recorder;
        QSignalSpy initialization(&recorder, &LocalRecorder::showInitializationErrorMessage);
        QSignalSpy errors(&recorder, &LocalRecorder::error);
        recorder.setVideoFrameSize(size);
        recorder.setAudioSource(&sine);
        recorder.setVideoSource(&frames);
        recorder.startRecording(folder.path(), QStringLiteral("recording"));
        EXPECT_EQ(initialization.size(), 1);
        ASSERT_EQ(errors.size(), 1);
        EXPECT_EQ(errors.at(0).at(0).toString(), QStringLiteral("failed to initialize encoder"));
        EXPECT_EQ(recorder.recorderState(), QMediaRecorder::StoppedState);
    }
    {
        RTMPStreamer streamer;
        QSignalSpy initialization(&streamer, &RTMPStreamer::showInitializationErrorMessage);
        QSignalSpy states(&streamer, &RTMPStreamer::streamingStateChanged);
        streamer.setVideoFrameSize(size);
        streamer.setProvider(RTMPStreamer::Custom);
        streamer.setCustomUrl(QStringLiteral("rtmp://127.0.0.1:1/app"));
        streamer.setStreamKey(QStringLiteral("K"));
        streamer.setVideoSource(&frames);
        streamer.setAudioSource(&sine);
        streamer.setActive(true);
        ASSERT_TRUE(waitUntil([&] { return !initialization.isEmpty(); }));
        testsupport::drainEvents();
        EXPECT_EQ(initialization.size(), 1);
        EXPECT_EQ(states.size(), 0);
        EXPECT_EQ(streamer.streamingState(), QMediaRecorder::StoppedState);
    }

    // Tried once, remembered: one record of the library's error for all of them.
    const auto refused
        = LogCapture::instance().withMessage("the stage capture's encoder library cannot be opened: nothing can be "
                                             "recorded or streamed");
    ASSERT_EQ(refused.size(), 1u) << describe(LogCapture::instance().records());
    EXPECT_EQ(refused[0].level, flog::ERRO);
    EXPECT_EQ(refused[0].field("path"), QFile::encodeName(path).toStdString());
    EXPECT_NE(refused[0].field("error").find("invalid ELF header"), std::string::npos) << refused[0].field("error");
    EXPECT_EQ(LogCapture::instance().count("no encoder: the encoder library cannot be opened"), 4u);
    EXPECT_EQ(LogCapture::instance().count("opened the stage capture's encoder library"), 0u);
}

} // namespace
