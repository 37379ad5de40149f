/*
 * Turns one encoded VP8 or VP9 frame per call into at most one picture. The bytes go to libvpx
 * through the function table of the current context, and the first image that comes back is
 * converted to a QVideoFrame. A null context means "start over": the catch block clears it after a
 * failure, so the next call opens a new one and waits for a keyframe again. An empty QVideoFrame
 * stands for a skipped frame, a frame without an image and a failure alike.
 */
#include "video/vpx_dec.h"

#include "flog.h"
#include "video/video_data_converter.h"
#include "video/vpx_result.h"

VpxDec::VpxDec(QObject* parent)
    : DecoderBase(parent)
{
}

QVideoFrame VpxDec::decodeFrame(VideoFrameData videoData)
{
    try {
        if (!m_context || videoData.codec != m_codec) {
            m_codec = videoData.codec;
            // m_codec already names the new codec here. If the constructor throws flog::exception,
            // the catch block drops the old context too, so a later call can't feed it data of the
            // other codec.
            auto context = std::make_unique<VpxDecoderCtx>(m_codec);
            m_context = std::move(context);
            m_keyframeSeen = false;
        }
        if (!m_keyframeSeen) {
            m_keyframeSeen = videoData.keyframe;
            // Other frames predict from pictures this context has not decoded, so they are dropped
            // before libvpx sees them.
            if (!m_keyframeSeen)
                return QVideoFrame();
        }
        const auto* bytes = reinterpret_cast<const uint8_t*>(videoData.videoData.constData());
        const auto size = unsigned(videoData.videoData.size());
        const vpx_codec_err_t result = m_context->vpx().decode(m_context->get(), bytes, size, nullptr, 0);
        if (result != VPX_CODEC_OK) {
            throw FLOG_EXCEPTION("vpx_codec_decode failed")
                << flog::makeField("dataSize", videoData.videoData.size()) << flog::makeField("codec", m_codec)
                << flog::makeField("code", vpxErrorName(result));
        }
        // The iterator must start at null for each decoded frame. Getting no image is not treated
        // as an error, and the context stays open.
        vpx_codec_iter_t iter = nullptr;
        const vpx_image_t* image = m_context->vpx().decodedImage(m_context->get(), &iter);
        if (!image)
            return QVideoFrame();
        // A stream may declare another sampling or depth; only 8-bit 4:2:0 is shown.
        if (image->fmt != VPX_IMG_FMT_I420)
            throw FLOG_EXCEPTION("unsupported decoded image format") << flog::makeField("format", int(image->fmt));
        QVideoFrame frame = VideoDataConverter::createI420Frame(QSize(int(image->d_w), int(image->d_h)),
            image->planes[VPX_PLANE_Y], image->planes[VPX_PLANE_U], image->planes[VPX_PLANE_V],
            image->stride[VPX_PLANE_Y], image->stride[VPX_PLANE_U], image->stride[VPX_PLANE_V]);
        frame.setStartTime(qint64(videoData.timestamp));
        return frame;
    } catch (flog::exception& e) {
        FLOG_ERROR << flog::makeField("obj", this) << e;
        m_context.reset();
        return QVideoFrame();
    }
}
