// Everything one VP8/VP9 encoder holds of libvpx: the configuration, the
// codec context and the input image, which wraps the I420 buffer of the
// converter every frame goes through, so frames are never copied again
// before encoding. The context is recreated whenever the frame size changes.
// libvpx is reached through the video codec library (vpx_library.h), opened
// by the first context made.
#pragma once

#include "video/video_data_converter.h"
#include "video/video_frame_data.h"
#include "video/vpx_library.h"

#include <QSize>
#include <QVideoFrame>
#include <memory>
#include <vpx/vp8cx.h>
#include <vpx/vpx_encoder.h>

class VpxEncoderCtx {
public:
    // Throws for a codec other than VP8 and VP9, and when the video codec
    // library cannot be opened.
    explicit VpxEncoderCtx(VideoCodec::Type codec);
    VpxEncoderCtx(const VpxEncoderCtx&) = delete;
    VpxEncoderCtx& operator=(const VpxEncoderCtx&) = delete;

    // Converts |frame| into the buffer; true when the codec context had to be
    // (re)created for its size.
    bool update(const QVideoFrame& frame);
    // The input image's size, (-1, -1) while there is none.
    QSize currentSize() const;
    // Closes the codec context and frees the image.
    void reset();

    vpx_codec_enc_cfg_t& config() { return m_config; }
    vpx_codec_ctx_t* codec() { return m_codec.get(); }
    vpx_image_t* image() { return m_image.get(); }
    // libvpx's functions, for the calls on codec().
    const VpxLibraryFunctions& vpx() const { return m_vpx; }

private:
    struct CodecClose {
        const VpxLibraryFunctions* vpx;
        void operator()(vpx_codec_ctx_t* ctx) const;
    };
    struct ImageFree {
        const VpxLibraryFunctions* vpx;
        void operator()(vpx_image_t* image) const { vpx->imageFree(image); }
    };

    const VpxLibraryFunctions& m_vpx;
    vpx_codec_enc_cfg_t m_config {};
    std::unique_ptr<vpx_image_t, ImageFree> m_image;
    std::unique_ptr<vpx_codec_ctx_t, CodecClose> m_codec;
    VideoDataConverter m_converter;
    vpx_codec_iface_t* m_iface = nullptr;
};
