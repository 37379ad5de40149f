/*
 * Checks how frames travel from a source to the sinks bound to it, and what happens when either
 * side is rebound, unbound or destroyed. The binding cases write the source's signals and the
 * sink's events into one journal, so they check the order of events and not just their number.
 * Other tests cover the shared pixel buffer, a pipe that passes frames on through a source of its
 * own, and the log records written for unknown sources and received frames.
 */
#include "log_capture.h"
#include "test_frames.h"
#include "video/video_frame_pipe.h"
#include "video/video_frame_sink.h"
#include "video/video_frame_source.h"
#include "video/video_sink_black_hole.h"

#include <QSignalSpy>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using testframes::solidFrame;

namespace {

// Writes every event of the graph into one ordered journal.
using Journal = std::vector<std::string>;

// A null frame has the default QSize and so reads "-1x-1" in the journal.
std::string sizeText(QSize size) { return std::to_string(size.width()) + "x" + std::to_string(size.height()); }

// Logs both a change of binding and each frame handed to it. It keeps a reference to the journal,
// which therefore has to outlive the sink.
class RecordingSink : public VideoFrameSink {
public:
    explicit RecordingSink(Journal& journal)
        : m_journal(journal)
    {
        connect(this, &VideoFrameSink::videoSourceChanged, this, [this] { m_journal.push_back("sourceChanged"); });
    }
    void onVideoFrameReceived(QVideoFrame frame) override { m_journal.push_back("received " + sizeText(frame.size())); }

private:
    Journal& m_journal;
};

// Call this before a sink is bound: Qt runs direct connections in the order they were made, which
// is why "frame" stands before "received" in the expected journals. The connections last as long
// as the source, so the journal must outlive it.
void watch(VideoFrameSource& source, Journal& journal)
{
    QObject::connect(&source, &VideoFrameSource::videoSizeChanged,
        [&journal](QSize size) { journal.push_back("size " + sizeText(size)); });
    QObject::connect(&source, &VideoFrameSource::videoFrameChanged,
        [&journal](const QVideoFrame& frame) { journal.push_back("frame " + sizeText(frame.size())); });
}

// The pixels are never written; these tests look at the size alone.
QVideoFrame frameOfSize(int w, int h)
{
    return QVideoFrame(QVideoFrameFormat(QSize(w, h), QVideoFrameFormat::Format_NV12));
}

} // namespace

TEST(VideoFrameGraph, BindingCases)
{
    struct Row {
        const char* name;
        std::function<void(VideoFrameSource&, VideoFrameSource&, RecordingSink&)> steps;
        Journal expected;
    };
    const Row rows[] = {
        { "new source: nothing until its first frame, which announces its size",
            [](VideoFrameSource& a, VideoFrameSource&, RecordingSink& sink) {
                // A new source reports -1x-1, so its first frame counts as a change of size.
                EXPECT_EQ(a.videoSize(), QSize(-1, -1));
                sink.setVideoSource(&a);
                a.setVideoFrame(frameOfSize(8, 4));
            },
            { "sourceChanged", "size 8x4", "frame 8x4", "received 8x4" } },
        { "running source: its frame arrives before videoSourceChanged",
            [](VideoFrameSource& a, VideoFrameSource&, RecordingSink& sink) {
                a.setVideoFrame(frameOfSize(8, 4));
                // Binding delivers the current frame first, so a handler of videoSourceChanged
                // runs after the sink has received it.
                sink.setVideoSource(&a);
            },
            { "size 8x4", "frame 8x4", "received 8x4", "sourceChanged" } },
        { "the same source again: delivered again, never connected twice",
            [](VideoFrameSource& a, VideoFrameSource&, RecordingSink& sink) {
                a.setVideoFrame(frameOfSize(8, 4));
                sink.setVideoSource(&a);
                // Binding again repeats both the delivery and the signal. The last frame then
                // gives a single "received"; a doubled connection would give two.
                sink.setVideoSource(&a);
                a.setVideoFrame(frameOfSize(8, 4));
            },
            { "size 8x4", "frame 8x4", "received 8x4", "sourceChanged", "received 8x4", "sourceChanged", "frame 8x4",
                "received 8x4" } },
        { "null unbinds without a frame",
            [](VideoFrameSource& a, VideoFrameSource&, RecordingSink& sink) {
                a.setVideoFrame(frameOfSize(8, 4));
                sink.setVideoSource(&a);
                sink.setVideoSource(nullptr);
                // The source still announces this frame, but no "received" follows, since the sink
                // is no longer connected.
                a.setVideoFrame(frameOfSize(8, 4));
                EXPECT_EQ(sink.videoSource(), nullptr);
            },
            { "size 8x4", "frame 8x4", "received 8x4", "sourceChanged", "sourceChanged", "frame 8x4" } },
        { "switching sources leaves the first one behind",
            [](VideoFrameSource& a, VideoFrameSource& b, RecordingSink& sink) {
                sink.setVideoSource(&a);
                sink.setVideoSource(&b);
                // The frame of the first source appears in the journal only through its own
                // signals; the sink receives just the 2x2 frame of the second.
                a.setVideoFrame(frameOfSize(8, 4));
                b.setVideoFrame(frameOfSize(2, 2));
            },
            { "sourceChanged", "sourceChanged", "size 8x4", "frame 8x4", "size 2x2", "frame 2x2", "received 2x2" } },
        { "size only announced when a dimension changes",
            [](VideoFrameSource& a, VideoFrameSource&, RecordingSink& sink) {
                sink.setVideoSource(&a);
                a.setVideoFrame(frameOfSize(8, 4));
                a.setVideoFrame(frameOfSize(8, 4));
                // One changed dimension is enough: from 8x4 to 8x6 only the height differs, and
                // the size is still announced.
                a.setVideoFrame(frameOfSize(8, 6));
                a.setVideoFrame(frameOfSize(10, 6));
            },
            { "sourceChanged", "size 8x4", "frame 8x4", "received 8x4", "frame 8x4", "received 8x4", "size 8x6",
                "frame 8x6", "received 8x6", "size 10x6", "frame 10x6", "received 10x6" } },
        { "a null frame after valid ones",
            [](VideoFrameSource& a, VideoFrameSource&, RecordingSink& sink) {
                sink.setVideoSource(&a);
                a.setVideoFrame(frameOfSize(8, 4));
                // A null frame is passed on like any other and sets the size back to -1x-1, so a
                // sink has to be ready for invalid frames.
                a.setVideoFrame(QVideoFrame());
                EXPECT_EQ(a.videoSize(), QSize(-1, -1));
                // A source holding a null frame delivers nothing while binding.
                sink.setVideoSource(&a);
            },
            { "sourceChanged", "size 8x4", "frame 8x4", "received 8x4", "size -1x-1", "frame -1x-1", "received -1x-1",
                "sourceChanged" } },
    };
    for (const Row& row : rows) {
        // Declared first and so destroyed last, because the sources and the sink all write to it
        // by reference.
        Journal journal;
        VideoFrameSource a;
        VideoFrameSource b;
        watch(a, journal);
        watch(b, journal);
        RecordingSink sink(journal);
        QSignalSpy changed(&sink, &VideoFrameSink::videoSourceChanged);
        row.steps(a, b, sink);
        EXPECT_EQ(journal, row.expected) << row.name;
        // The number of signals comes from the row itself, so a row states its binding changes
        // once.
        EXPECT_EQ(changed.count(), std::count(row.expected.begin(), row.expected.end(), "sourceChanged")) << row.name;
    }
}

TEST(VideoFrameGraph, TheBoundSourceDestroyedUnbinds)
{
    Journal journal;
    RecordingSink sink(journal);
    auto source = std::make_unique<VideoFrameSource>();
    source->setVideoFrame(frameOfSize(8, 4));
    sink.setVideoSource(source.get());
    // Created after the binding, so that it counts only the signal caused by the destruction.
    QSignalSpy changed(&sink, &VideoFrameSink::videoSourceChanged);
    source.reset();
    EXPECT_EQ(sink.videoSource(), nullptr);
    EXPECT_EQ(changed.count(), 1);
}

TEST(VideoFrameGraph, AnUnknownDestroyedIsReportedAndChangesNothing)
{
    LogCapture log;
    Journal journal;
    RecordingSink sink(journal);
    VideoFrameSource bound;
    sink.setVideoSource(&bound);
    QSignalSpy changed(&sink, &VideoFrameSink::videoSourceChanged);
    QObject stranger;
    // The slot is called directly with an object the sink was never bound to; the binding must
    // survive it.
    sink.onVideoSourceDestroyed(&stranger);
    EXPECT_EQ(sink.videoSource(), &bound);
    EXPECT_EQ(changed.count(), 0);
    const auto records = log.withMessage("VideoFrameSink received a source destroyed signal from an unknown source!");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].level, flog::ERRO);
    // The keys are compared as an ordered list, so adding or moving a log field changes this line
    // too.
    EXPECT_EQ(keysOf(records[0]), (std::vector<std::string> { "func", "obj", "signalFrom", "ourSource" }));
    EXPECT_EQ(records[0].field("signalFrom"), flog::valueText(static_cast<const void*>(&stranger)));
    EXPECT_NE(records[0].field("ourSource").find("VideoFrameSource"), std::string::npos);
}

TEST(VideoFrameGraph, FramesShareThePixelBuffer)
{
    VideoFrameSource source;
    std::vector<QVideoFrame> seen;
    QObject::connect(
        &source, &VideoFrameSource::videoFrameChanged, [&seen](const QVideoFrame& f) { seen.push_back(f); });
    // QVideoFrame's == asks whether both handles share the same frame data, so a copy with equal
    // pixels would fail the checks below.
    const QVideoFrame frame = solidFrame(QSize(8, 4), Qt::red);
    source.setVideoFrame(frame);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], frame); // the same shared frame, not a copy
    EXPECT_EQ(source.videoFrame(), frame);
}

TEST(VideoFrameGraph, PipeOutLivesWithThePipe)
{
    Journal journal;
    RecordingSink downstream(journal);
    auto pipe = std::make_unique<VideoSinkBlackHole>();
    VideoFrameSource source;
    pipe->setVideoSource(&source);

    // The smallest useful pipe: it hands each received frame unchanged to its own output source.
    class Forward : public VideoFramePipe {
    public:
        void onVideoFrameReceived(QVideoFrame frame) override { out()->setVideoFrame(frame); }
    };
    auto forward = std::make_unique<Forward>();
    // The output is a Qt property as well as a method, which lets QML bind a sink to it.
    EXPECT_EQ(forward->property("out").value<VideoFrameSource*>(), forward->out());
    // As a child of the pipe, the output is deleted together with it.
    EXPECT_EQ(forward->out()->parent(), forward.get());
    forward->setVideoSource(&source);
    downstream.setVideoSource(forward->out());
    source.setVideoFrame(frameOfSize(6, 2));
    // Deleting the pipe takes its output along, and the downstream sink unbinds itself as for any
    // destroyed source: that is the second "sourceChanged".
    forward.reset();
    EXPECT_EQ(downstream.videoSource(), nullptr);
    EXPECT_EQ(journal, (Journal { "sourceChanged", "received 6x2", "sourceChanged" }));
}

TEST(VideoFrameGraph, BlackHoleLogsEveryFrame)
{
    LogCapture log;
    VideoFrameSource source;
    VideoSinkBlackHole hole;
    hole.setVideoSource(&source);
    source.setVideoFrame(frameOfSize(8, 4));
    // An identical second frame is logged again; repeats are not folded into one record.
    source.setVideoFrame(frameOfSize(8, 4));
    const auto records = log.withMessage("received video frame");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].level, flog::INFO);
    EXPECT_EQ(keysOf(records[0]), (std::vector<std::string> { "func", "obj", "size" }));
    EXPECT_EQ(records[0].field("size"), "QSize[8x4]");
}
