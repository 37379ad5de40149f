// One libvpx decoder context for one codec, closed when the wrapper goes.
#pragma once

#include "video/video_frame_data.h"

#include <vpx/vpx_decoder.h>

class VpxDecoderCtx {
public:
    // Throws for a codec other than VP8 and VP9, and when libvpx refuses.
    explicit VpxDecoderCtx(VideoCodec::Type codec);
    ~VpxDecoderCtx();
    VpxDecoderCtx(const VpxDecoderCtx&) = delete;
    VpxDecoderCtx& operator=(const VpxDecoderCtx&) = delete;

    vpx_codec_ctx_t* get() { return &m_ctx; }

private:
    vpx_codec_ctx_t m_ctx {};
};
