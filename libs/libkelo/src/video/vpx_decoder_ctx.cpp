/*
 * Opens a libvpx decoder context in the constructor and closes it in the destructor. The null
 * configuration leaves the settings to libvpx, and an unsupported codec throws before anything is
 * opened.
 */
#include "video/vpx_decoder_ctx.h"

#include "flog.h"
#include "video/vpx_result.h"

VpxDecoderCtx::VpxDecoderCtx(VideoCodec::Type codec)
    : m_vpx(vpxlibrary::required())
{
    vpx_codec_iface_t* iface = nullptr;
    if (codec == VideoCodec::VP9)
        iface = m_vpx.vp9Decoder();
    else if (codec == VideoCodec::VP8)
        iface = m_vpx.vp8Decoder();
    else
        throw FLOG_OBJ_EXCEPTION(this, "VpxCodecCtx unsupported codec") << flog::makeField("codec", codec);
    // A context that fails to open has closed itself.
    checkVpxResult(&m_ctx, m_vpx.decoderInit(&m_ctx, iface, nullptr, 0), "vpx_codec_dec_init");
}

VpxDecoderCtx::~VpxDecoderCtx() { m_vpx.destroy(&m_ctx); }
