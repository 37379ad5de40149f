/*
 * Keeps a libvpx encoder context and its input image matched to the size of the incoming frames.
 * update() converts each frame into the converter's buffer, and rebuilds image and context only if
 * the size differs or there is no image. The configuration is filled with libvpx's defaults once
 * and outlives reset(), so settings made through config() carry over to the next context.
 */
#include "video/vpx_encoder_ctx.h"

#include "flog.h"
#include "video/vpx_result.h"

void VpxEncoderCtx::CodecClose::operator()(vpx_codec_ctx_t* ctx) const
{
    // destroy() releases what libvpx holds inside the context; the structure itself came from new
    // and is deleted after that.
    vpx->destroy(ctx);
    delete ctx;
}

VpxEncoderCtx::VpxEncoderCtx(VideoCodec::Type codec)
    : m_vpx(vpxlibrary::required())
    , m_image(nullptr, ImageFree { &m_vpx })
    , m_codec(nullptr, CodecClose { &m_vpx })
{
    if (codec == VideoCodec::VP8)
        m_iface = m_vpx.vp8Encoder();
    else if (codec == VideoCodec::VP9)
        m_iface = m_vpx.vp9Encoder();
    else
        throw FLOG_OBJ_EXCEPTION(this, "VpxCodecCtx unsupported codec") << flog::makeField("codec", codec);
    checkVpxResult(nullptr, m_vpx.encoderConfigDefault(m_iface, &m_config, 0), "vpx_codec_enc_config_default");
}

QSize VpxEncoderCtx::currentSize() const
{
    if (!m_image)
        return QSize(-1, -1);
    return QSize(int(m_image->d_w), int(m_image->d_h));
}

void VpxEncoderCtx::reset()
{
    m_codec.reset();
    m_image.reset();
}

bool VpxEncoderCtx::update(const QVideoFrame& frame)
{
    // The image keeps the plane pointers taken at the last rebuild, so frames of equal size must
    // land in the same buffer.
    m_converter.convertFrom(frame);
    const QSize size = m_converter.size();
    if (m_image && currentSize() == size)
        return false;
    reset();

    const unsigned w = unsigned(size.width());
    const unsigned h = unsigned(size.height());
    auto* data = const_cast<unsigned char*>(m_converter.data().data());
    m_image.reset(m_vpx.imageWrap(nullptr, VPX_IMG_FMT_I420, w, h, 1, data));
    if (!m_image)
        throw FLOG_EXCEPTION("failed to allocate vpx_img_t") << flog::makeField("size", size);
    m_image->planes[VPX_PLANE_Y] = data;
    // The planes lie back to back without padding. For 640x480, U starts at byte 307200 and V at
    // 384000, with strides 640, 320 and 320.
    m_image->planes[VPX_PLANE_U] = data + std::size_t(w) * h;
    m_image->planes[VPX_PLANE_V] = data + std::size_t(w) * h + std::size_t(w) * h / 4;
    m_image->stride[VPX_PLANE_Y] = int(w);
    m_image->stride[VPX_PLANE_U] = int(w / 2);
    m_image->stride[VPX_PLANE_V] = int(w / 2);

    m_config.g_w = w;
    m_config.g_h = h;
    // If opening throws, m_image is already set while m_codec is null. The caller must then call
    // reset(), as VpxEnc does, or the next frame of this size would return false without a codec.
    auto codec = std::unique_ptr<vpx_codec_ctx_t, CodecClose>(new vpx_codec_ctx_t {}, CodecClose { &m_vpx });
    // A context that fails to open has closed itself; closing it again is harmless.
    checkVpxResult(codec.get(), m_vpx.encoderInit(codec.get(), m_iface, &m_config, 0), "vpx_codec_enc_init");
    m_codec = std::move(codec);
    return true;
}
