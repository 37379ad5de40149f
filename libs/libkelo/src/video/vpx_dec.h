// The VP8/VP9 decoder of one remote stream: a new libvpx context whenever
// the stream's codec changes or after a failure, frames skipped until the
// first keyframe of a context, and each image copied into a YUV420P frame
// that carries the encoded frame's timestamp as its start time.
#pragma once

#include "video/decoder_base.h"
#include "video/vpx_decoder_ctx.h"

#include <memory>

class VpxDec : public DecoderBase {
    Q_OBJECT

public:
    explicit VpxDec(QObject* parent = nullptr);

public slots:
    QVideoFrame decodeFrame(VideoFrameData videoData) override;

private:
    VideoCodec::Type m_codec = VideoCodec::None;
    bool m_keyframeSeen = false;
    std::unique_ptr<VpxDecoderCtx> m_context;
};
