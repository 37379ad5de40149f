#include "video/vpx_decoder_ctx.h"

#include "flog.h"
#include "video/vpx_result.h"

#include <vpx/vp8dx.h>

VpxDecoderCtx::VpxDecoderCtx(VideoCodec::Type codec)
{
    vpx_codec_iface_t* iface = nullptr;
    if (codec == VideoCodec::VP9)
        iface = vpx_codec_vp9_dx();
    else if (codec == VideoCodec::VP8)
        iface = vpx_codec_vp8_dx();
    else
        throw FLOG_OBJ_EXCEPTION(this, "VpxCodecCtx unsupported codec") << flog::makeField("codec", codec);
    // A context that fails to open has closed itself.
    checkVpxResult(&m_ctx, vpx_codec_dec_init(&m_ctx, iface, nullptr, 0), "vpx_codec_dec_init");
}

VpxDecoderCtx::~VpxDecoderCtx() { vpx_codec_destroy(&m_ctx); }
