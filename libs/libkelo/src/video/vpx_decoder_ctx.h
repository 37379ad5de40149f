// One libvpx decoder context for one codec, closed when the wrapper goes.
// libvpx is reached through the video codec library (vpx_library.h), opened
// by the first context made.
#pragma once

#include "video/video_frame_data.h"
#include "video/vpx_library.h"

#include <vpx/vpx_decoder.h>

class VpxDecoderCtx {
public:
    // Throws for a codec other than VP8 and VP9, when the video codec library
    // cannot be opened, and when libvpx refuses.
    explicit VpxDecoderCtx(VideoCodec::Type codec);
    ~VpxDecoderCtx();
    VpxDecoderCtx(const VpxDecoderCtx&) = delete;
    VpxDecoderCtx& operator=(const VpxDecoderCtx&) = delete;

    vpx_codec_ctx_t* get() { return &m_ctx; }
    // libvpx's functions, for the calls on get().
    const VpxLibraryFunctions& vpx() const { return m_vpx; }

private:
    const VpxLibraryFunctions& m_vpx;
    vpx_codec_ctx_t m_ctx {};
};
