// A video codec library that cannot be opened (a file of that name that is
// no library): the video encoder and decoder make no codec, each saying so,
// a codec made directly fails as a context libvpx refuses does, nothing
// crashes, and the library's error is logged once, with its path and reason.
#include "core/feature_library_checks.h"
#include "event_waits.h"
#include "log_capture.h"
#include "video/video_decoder.h"
#include "video/video_encoder.h"
#include "video/vpx_dec.h"
#include "video/vpx_enc.h"
#include "video/vpx_library.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

TEST(VpxLibraryMissing, EncodersAndDecodersAreRefusedWithTheLibrarysError)
{
    const featurelibrarychecks::NonLibrary library(QStringLiteral("libkelo_vpx.so"));
    const QString& path = library.path;
    ASSERT_FALSE(path.isEmpty());
    vpxlibrary::setPathForTesting(path);
    LogCapture log;

    {
        // The encoder: none is made, at its start and at a codec change.
        VideoEncoder encoder;
        encoder.setEnabled(true);
        encoder.setCodec(VideoCodec::VP9);
        EXPECT_EQ(log.count("created encoder"), 0u);
        const auto refused = log.withMessage("no video encoder: the video codec library cannot be opened");
        ASSERT_EQ(refused.size(), 2u);
        EXPECT_EQ(refused[0].level, flog::ERRO);
        EXPECT_EQ(refused[1].field("codec"), "VP9");
        testsupport::drainEvents();
    }
    {
        // The decoder: none is made; the stream's frames pass without a picture.
        VideoDecoder decoder("stream-1");
        QSignalSpy pictures(&decoder, &VideoFrameSource::videoFrameChanged);
        decoder.videoDataIn(VideoFrameData(VideoCodec::VP8, 0, true, QByteArray("x")));
        decoder.videoDataIn(VideoFrameData(VideoCodec::VP8, 33, false, QByteArray("y")));
        EXPECT_EQ(decoder.codec(), VideoCodec::VP8);
        EXPECT_EQ(decoder.decoder(), nullptr);
        testsupport::drainEvents();
        EXPECT_EQ(pictures.count(), 0);
        EXPECT_EQ(log.count("no video decoder: the video codec library cannot be opened"), 1u);
    }
    // Made directly: the encoder's context throws, the decoder gives no picture.
    EXPECT_THROW({ VpxEnc encoder(VideoCodec::VP8, 800000, EncoderProperties {}); }, flog::exception);
    VpxDec decoder;
    EXPECT_FALSE(decoder.decodeFrame(VideoFrameData(VideoCodec::VP8, 0, true, QByteArray("x"))).isValid());
    EXPECT_TRUE(vpxlibrary::error().contains(QStringLiteral("invalid ELF header")))
        << vpxlibrary::error().toStdString();

    // Tried once, remembered: one record of the library's error.
    featurelibrarychecks::expectOneRefusal(
        log.records(), "the video codec library cannot be opened: no video can be sent or received", path);
    EXPECT_EQ(log.count("opened the video codec library"), 0u);
}

} // namespace
