/*
 * Follows the codec of the incoming frames and swaps decoders when it changes. Each encoded frame
 * first settles which decoder is current, then goes out through videoDataOut, to which that
 * decoder is connected. Pictures come back through decodedFrameIn, which publishes the valid ones.
 */
#include "video/video_decoder.h"

#include "flog.h"
#include "utils.h"
#include "video/video_thread_manager.h"
#include "video/vpx_dec.h"
#include "video/vpx_library.h"

std::ostream& operator<<(std::ostream& os, const VideoDecoder* decoder)
{
    os << "VideoDecoder[";
    if (decoder)
        os << "sourceId=" << decoder->sourceId().toStdString();
    else
        os << "null";
    return os << "]";
}

namespace {

std::string decoderText(const VideoDecoder* decoder)
{
    std::ostringstream os;
    os << decoder;
    return os.str();
}

} // namespace

VideoDecoder::VideoDecoder(const QString& sourceId, QObject* parent)
    : VideoFrameSource(parent)
    , m_sourceId(sourceId)
{
}

VideoDecoder::~VideoDecoder()
{
    if (m_decoder) {
        m_decoder->disable();
        utils::deleteInItsThread(m_decoder, { this });
    }
}

void VideoDecoder::videoDataIn(VideoFrameData videoData)
{
    // m_codec is stored before a decoder is tried, so an unsupported codec is logged once per
    // change and not for each frame.
    if (videoData.codec != m_codec) {
        m_codec = videoData.codec;
        emit codecChanged();
        if (m_decoder) {
            m_decoder->disable();
            // Clearing the pointer matters: createDecoder returns at once while m_decoder is set.
            utils::deleteInItsThread(std::exchange(m_decoder, nullptr), { this });
        }
        if (m_codec != VideoCodec::None)
            createDecoder();
    }
    if (videoData.keyframe) {
        ++m_keyframeCount;
        emit keyframeCountChanged();
    }
    // Emitted after the switch, so that the first frame of a new codec reaches the new decoder.
    emit videoDataOut(videoData);
}

void VideoDecoder::createDecoder()
{
    if (m_decoder)
        return;
    switch (m_codec) {
    case VideoCodec::VP8:
    case VideoCodec::VP9:
        break;
    case VideoCodec::None:
        FLOG_ERROR << "if we don't need a video codec, why is createDecoder called?"
                   << flog::makeField("obj", decoderText(this)) << flog::makeField("codec", m_codec);
        return;
    default:
        FLOG_ERROR << "unknown decoder codec" << flog::makeField("obj", decoderText(this))
                   << flog::makeField("codec", m_codec);
        return;
    }
    // The first decoder opens the codec library; without it there is none.
    if (!vpxlibrary::functions()) {
        FLOG_ERROR << "no video decoder: the video codec library cannot be opened"
                   << flog::makeField("obj", decoderText(this)) << flog::makeField("codec", m_codec);
        return;
    }
    m_decoder = new VpxDec();
    // A fresh counter per decoder: pictures still counted for the previous one take no places from
    // this one.
    m_picturesInFlight = std::make_shared<std::atomic<int>>(0);
    m_decoder->limitPicturesInFlight(m_picturesInFlight, maxPicturesInFlight);
    if (VideoThreadManager* manager = VideoThreadManager::instance())
        manager->assignDecoderToThread(m_decoder);
    connect(this, &VideoDecoder::videoDataOut, m_decoder, &DecoderBase::queueFrameData);
    connect(m_decoder, &DecoderBase::videoFrameDecoded, this, &VideoDecoder::decodedFrameIn);
}

void VideoDecoder::decodedFrameIn(QVideoFrame videoFrame)
{
    // Drops pictures still queued from a replaced decoder. The null test covers a direct call,
    // where sender() is null too and would match an absent decoder.
    if (sender() != m_decoder || !m_decoder)
        return;
    // Given back before the validity test, since an invalid picture also took a place; otherwise
    // three of them would fill the limit of 3.
    m_picturesInFlight->fetch_sub(1, std::memory_order_acq_rel);
    if (videoFrame.isValid())
        setVideoFrame(videoFrame);
}
