// The raw frame recorder: numbered pictures in one new folder per recorder,
// frames it cannot take, a folder that cannot be made, rotated frames written
// upright, and the bound on what waits while the disk is behind.
#include "capture/capture_recorder.h"
#include "capture/capture_recorder_worker.h"
#include "log_capture.h"
#include "test_frames.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QVideoFrame>
#include <gtest/gtest.h>

namespace {

QStringList folders(const QString& base) { return QDir(base).entryList(QDir::Dirs | QDir::NoDotAndDotDot); }

bool near(QColor a, QColor b, int tolerance = 30)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
        && std::abs(a.blue() - b.blue()) <= tolerance;
}

} // namespace

TEST(CaptureRecorder, NumberedPicturesInOneNewFolder)
{
    LogCapture log;
    QTemporaryDir base;
    CaptureRecorder recorder(base.path());
    QSignalSpy recorded(&recorder, &CaptureRecorder::frameRecorded);
    recorder.recordFrame(plainFrame({ 64, 48 }), {});
    recorder.recordFrame(QVideoFrame(), {}); // takes no number
    recorder.recordFrame(plainFrame({ 64, 48 }), {});
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorded.count() == 2; }, 5000));
    const QStringList sessions = folders(base.path());
    ASSERT_EQ(sessions.size(), 1);
    EXPECT_EQ(sessions[0].size(), 36); // a UUID without braces
    const QDir session(QDir(base.path()).filePath(sessions[0]));
    EXPECT_EQ(session.entryList(QDir::Files), QStringList({ "000000.png", "000001.png" }));
    EXPECT_EQ(recorded.at(0).at(0).toString(), session.filePath("000000.png"));
    EXPECT_EQ(QImage(session.filePath("000001.png")).size(), QSize(64, 48));
    EXPECT_EQ(recorder.framesInBuffer(), 0);
    EXPECT_FALSE(recorder.isSaving());
    // The session is announced with its folder.
    const auto started = log.withMessage("recording raw frames");
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].level, flog::INFO);
}

TEST(CaptureRecorder, AFolderThatCannotBeMadeCostsTheQueuedFrames)
{
    LogCapture log;
    QTemporaryDir temp;
    // A plain file stands where the base folder would be: nothing can be made under it.
    const QString blocker = QDir(temp.path()).filePath("blocker");
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    CaptureRecorder recorder(blocker);
    QSignalSpy buffer(&recorder, &CaptureRecorder::framesInBufferChanged);
    for (int i = 0; i < 3; ++i)
        recorder.recordFrame(plainFrame({ 32, 32 }), {});
    EXPECT_EQ(recorder.framesInBuffer(), 2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.count("Aborting recording session") == 1; }, 5000));
    EXPECT_EQ(recorder.framesInBuffer(), 0);
    recorder.recordFrame(plainFrame({ 32, 32 }), {});
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.count("Aborting recording session") == 2; }, 5000));

    const auto failures = log.withMessage("Failed to create recording directory");
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_EQ(failures[0].level, flog::ERRO);
    const auto aborts = log.withMessage("Aborting recording session");
    EXPECT_EQ(aborts[0].field("unsavedFrames"), "2");
    EXPECT_EQ(aborts[1].field("unsavedFrames"), "0");
    EXPECT_EQ(buffer.last().at(0).toInt(), 0);
}

TEST(CaptureRecorder, RotatedFramesAreWrittenUpright)
{
    QTemporaryDir base;
    CaptureRecorder recorder(base.path());
    QSignalSpy recorded(&recorder, &CaptureRecorder::frameRecorded);
    // Stored 64 × 32 with a red top-left corner; turned a quarter clockwise
    // the picture is 32 × 64 with the red corner at the top right.
    QImage stored(64, 32, QImage::Format_RGB32);
    stored.fill(Qt::blue);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x)
            stored.setPixel(x, y, qRgb(220, 20, 20));
    }
    VideoFrameTransforms quarter;
    quarter.rotation = 90;
    recorder.recordFrame(videoFrameOf(stored), quarter);
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorded.count() == 1; }, 5000));
    const QImage written(recorded.at(0).at(0).toString());
    ASSERT_EQ(written.size(), QSize(32, 64));
    EXPECT_TRUE(near(written.pixelColor(29, 2), QColor(220, 20, 20))) << written.pixelColor(29, 2).name().toStdString();
    EXPECT_TRUE(near(written.pixelColor(2, 2), QColor(Qt::blue))) << written.pixelColor(2, 2).name().toStdString();
}

TEST(CaptureRecorder, AFrameTheConverterRefusesCostsItsNumberOnly)
{
    // The converter holds even sizes only: an odd frame is logged and ends
    // the session's queue; the next frame gets the next number.
    LogCapture log;
    QTemporaryDir base;
    CaptureRecorder recorder(base.path());
    QSignalSpy recorded(&recorder, &CaptureRecorder::frameRecorded);
    recorder.recordFrame(plainFrame({ 33, 17 }), {});
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.count("Aborting recording session") == 1; }, 5000));
    std::vector<CapturedRecord> failures;
    for (const auto& record : log.records()) {
        if (record.message == "Failed to convert video frame to image: frame size is not even")
            failures.push_back(record);
    }
    ASSERT_EQ(failures.size(), 1u) << describe(log.records());
    EXPECT_EQ(failures[0].level, flog::ERRO);
    EXPECT_EQ(failures[0].field("filename"), "000000");
    recorder.recordFrame(plainFrame({ 34, 18 }), {});
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorded.count() == 1; }, 5000));
    EXPECT_TRUE(recorded.at(0).at(0).toString().endsWith("/000001.png"));
}

TEST(CaptureRecorder, FramesBeyondTheBoundAreDroppedAndCounted)
{
    LogCapture log;
    QTemporaryDir base;
    CaptureRecorder recorder(base.path());
    QSignalSpy recorded(&recorder, &CaptureRecorder::frameRecorded);
    // The worker's answers need this thread's event loop, so while frames
    // arrive without it the first one is at the worker and the rest wait.
    const QVideoFrame frame = plainFrame({ 16, 16 });
    for (int i = 0; i < 200; ++i)
        recorder.recordFrame(frame, {});
    EXPECT_EQ(recorder.framesInBuffer(), CaptureRecorder::maxQueuedFrames);
    EXPECT_EQ(recorder.droppedFrames(), 200 - 1 - CaptureRecorder::maxQueuedFrames);
    const auto warnings = log.withMessage("dropping raw frames, the disk is behind");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].field("dropped"), "1");
    EXPECT_EQ(warnings[0].field("queued"), "120");
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorded.count() == 121; }, 30000));
    EXPECT_TRUE(recorded.last().at(0).toString().endsWith("000120.png"));
    EXPECT_EQ(recorder.framesInBuffer(), 0);
}
