// Encoded test streams: the moving-box picture through our encoder.
#pragma once

#include "test_frames.h"
#include "video/vpx_enc.h"

#include <vector>

namespace testframes {

struct EncodedStream {
    std::vector<QImage> pictures; // the source picture of each frame
    std::vector<VideoFrameData> frames;
};

// |count| frames of |size|, 33 ms apart, the first a keyframe; every
// |keyframeEvery|-th frame is forced to be a keyframe too (0: none).
inline EncodedStream encodeStream(VideoCodec::Type codec, QSize size, int count, int keyframeEvery = 0)
{
    EncodedStream stream;
    VpxEnc encoder(codec, 800000, EncoderProperties {});
    for (int i = 0; i < count; ++i) {
        stream.pictures.push_back(referencePicture(size, i));
        QVideoFrame frame = frameOf(stream.pictures.back(), QVideoFrameFormat::Format_YUV420P);
        frame.setStartTime(33 * i);
        frame.setEndTime(33 * i + 33);
        stream.frames.push_back(encoder.encodeFrame(frame, keyframeEvery > 0 && i % keyframeEvery == 0));
    }
    return stream;
}

} // namespace testframes
