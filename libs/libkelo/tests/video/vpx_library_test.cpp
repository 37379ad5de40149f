// The video codec library as the client reaches it: the program starts
// without libvpx (it does not link it, as the client does not), the first
// encoder opens the library beside the core library's code, and real frames
// are encoded and decoded back through it, in both codecs.
#include "core/feature_library_checks.h"
#include "encoded_stream.h"
#include "event_waits.h"
#include "log_capture.h"
#include "video/video_data_converter.h"
#include "video/video_decoder.h"
#include "video/vpx_library.h"

#include <QFile>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace testframes;
using featurelibrarychecks::isMapped;
using featurelibrarychecks::mappedFiles;

namespace {

// Before main: what the program's own start loaded.
const std::string mappedAtStart = mappedFiles();

TEST(VpxLibrary, TheFirstEncoderOpensTheLibraryAndFramesGoThroughIt)
{
    LogCapture log;
    const std::string library = QFile::encodeName(vpxlibrary::path()).toStdString();
    ASSERT_FALSE(library.empty());
    EXPECT_FALSE(isMapped(mappedAtStart, "/libvpx.so"));
    EXPECT_FALSE(isMapped(mappedAtStart, library));

    for (const VideoCodec::Type codec : { VideoCodec::VP8, VideoCodec::VP9 }) {
        SCOPED_TRACE(int(codec));
        const EncodedStream stream = encodeStream(codec, QSize(96, 64), 6);
        ASSERT_TRUE(stream.frames[0].keyframe);
        for (const VideoFrameData& frame : stream.frames)
            ASSERT_FALSE(frame.videoData.isEmpty());

        VideoDecoder decoder("stream-1");
        QSignalSpy pictures(&decoder, &VideoFrameSource::videoFrameChanged);
        for (const VideoFrameData& frame : stream.frames)
            decoder.videoDataIn(frame);
        ASSERT_TRUE(testsupport::waitUntil([&] { return pictures.count() == 6; }));
        const QImage last = VideoDataConverter(decoder.videoFrame(), {}).toImage();
        EXPECT_GE(psnr(last, stream.pictures.back()), 30);
    }

    // Opened once, by the first encoder, from beside the core library's code.
    const auto opened = log.withMessage("opened the video codec library");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].field("path"), library);
    EXPECT_TRUE(vpxlibrary::error().isEmpty()) << vpxlibrary::error().toStdString();
    const std::string mapped = mappedFiles();
    EXPECT_TRUE(isMapped(mapped, library));
    EXPECT_TRUE(isMapped(mapped, "/libvpx.so"));
}

} // namespace
