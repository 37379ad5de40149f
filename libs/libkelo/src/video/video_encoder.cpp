/*
 * Drives one encoder through signals. The setters store a value and announce a real change; those
 * signals start, stop or replace the encoder and carry new settings to a running one. Raw frames
 * enter at onVideoFrameReceived, pass the initial delay and leave by videoFrameIn, and the
 * encoder's results are relayed by this object's own signals.
 */
#include "video/video_encoder.h"

#include "flog.h"
#include "utils.h"
#include "video/video_thread_manager.h"
#include "video/vpx_enc.h"
#include "video/vpx_library.h"

#include <algorithm>
#include <sstream>

std::ostream& operator<<(std::ostream& os, const VideoEncoder& encoder)
{
    return os << "VideoEncoder{enabled=" << (encoder.enabled() ? "true" : "false") << ",bitrate=" << encoder.bitrate()
              << ",codec=" << VideoCodec::toString(encoder.codec()) << "}";
}

VideoEncoder::VideoEncoder(QObject* parent)
    : VideoFrameSink(parent)
    , m_vpxConfig(this)
{
    connect(this, &VideoEncoder::codecChanged, this, &VideoEncoder::onCodecChanged);
    connect(this, &VideoEncoder::enabledChanged, this, &VideoEncoder::updateEncoder);
    // Connected for the object's whole life, so requests are counted even while there is no
    // encoder.
    connect(this, &VideoEncoder::keyframeRequested, this, &VideoEncoder::countKeyframeRequest);
}

VideoEncoder::~VideoEncoder() { stopEncoder(); }

// The context bounds the connection: it ends when the context is destroyed, and the handler runs
// in the context's thread.
QMetaObject::Connection VideoEncoder::connectEncodedFrames(const QObject* context, FrameHandler handler)
{
    return connect(this, &VideoEncoder::outVideoFrameData, context, std::move(handler));
}

std::string VideoEncoder::logText() const
{
    std::ostringstream os;
    os << *this;
    return os.str();
}

void VideoEncoder::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    emit enabledChanged(m_enabled);
}

void VideoEncoder::setCodec(VideoCodec::Type codec)
{
    if (codec == m_codec)
        return;
    FLOG_DEBUG << "changing codec" << flog::makeField("obj", logText()) << flog::makeField("old", m_codec)
               << flog::makeField("new", codec);
    m_codec = codec;
    emit codecChanged();
}

void VideoEncoder::setBitrate(int bitrate)
{
    // Clamped before the comparison: at 500, a call with 100 becomes 500 again and emits nothing.
    bitrate = std::max(std::min(bitrate, 100000000), 500);
    if (bitrate == m_bitrate)
        return;
    m_bitrate = bitrate;
    emit bitrateChanged(m_bitrate);
}

void VideoEncoder::setFps(int fps)
{
    fps = std::max(std::min(fps, 60), 1);
    if (fps == m_fps)
        return;
    m_fps = fps;
    emit fpsChanged(m_fps);
}

void VideoEncoder::setInitialDelay(int milliseconds)
{
    if (milliseconds == m_initialDelay.count())
        return;
    // Takes effect at once, also for a running encoder, because each frame is compared with the
    // current delay. Zero or a negative value holds nothing back.
    m_initialDelay = std::chrono::milliseconds(milliseconds);
    emit initialDelayChanged(milliseconds);
}

// An empty function brings back the default clock, since calling an empty std::function throws.
void VideoEncoder::setClock(Clock clock) { m_clock = clock ? std::move(clock) : EncoderProperties().timePointNow; }

void VideoEncoder::onCodecChanged()
{
    // Stopping first resets both keyframe counters, which startEncoder on its own leaves as they
    // are.
    stopEncoder();
    updateEncoder();
}

void VideoEncoder::updateEncoder()
{
    if (m_enabled && m_codec != VideoCodec::None && m_codec != VideoCodec::Invalid)
        startEncoder();
    else
        stopEncoder();
}

void VideoEncoder::startEncoder()
{
    // Called again while an encoder runs, this replaces it, so there are never two connected at
    // once.
    releaseEncoder();
    if (m_codec != VideoCodec::VP8 && m_codec != VideoCodec::VP9) {
        FLOG_ERROR << "unsupported video codec" << flog::makeField("obj", logText())
                   << flog::makeField("codec", m_codec);
        return;
    }
    // The first encoder opens the codec library; without it there is none.
    if (!vpxlibrary::functions()) {
        FLOG_ERROR << "no video encoder: the video codec library cannot be opened" << flog::makeField("obj", logText())
                   << flog::makeField("codec", m_codec);
        return;
    }
    EncoderProperties properties;
    properties.maxQueuedFrames = 3;
    properties.timePointNow = m_clock;
    auto* encoder = new VpxEnc(m_codec, m_bitrate, properties);
    m_encoder = encoder;
    // The direct calls on the encoder come before its thread is started; from then on, settings
    // reach it only through the connections, which queue them to that thread.
    encoder->setConfig(m_vpxConfig.config());
    connect(&m_vpxConfig, &VpxConfig::configChanged, encoder, &VpxEnc::setConfig);
    FLOG_DEBUG << "created encoder" << flog::makeField("obj", logText()) << flog::makeField("encoder", encoder);
    encoder->setFps(m_fps);
    encoder->setBitratePerSecond(m_bitrate);

    connect(this, &VideoEncoder::videoFrameIn, encoder, &EncoderBase::queueFrame);
    connect(this, &VideoEncoder::bitrateChanged, encoder, &EncoderBase::setBitratePerSecond);
    connect(this, &VideoEncoder::keyframeRequested, encoder, &EncoderBase::requestKeyframe);
    connect(this, &VideoEncoder::fpsChanged, encoder, &EncoderBase::setFps);
    connect(encoder, &EncoderBase::outVideoFrameData, this, &VideoEncoder::outVideoFrameData);
    connect(encoder, &EncoderBase::keyframeGenerated, this, &VideoEncoder::countKeyframe);

    if (VideoThreadManager* manager = VideoThreadManager::instance())
        manager->startEncoderThread(encoder);
    else
        FLOG_ERROR << "no video thread manager instance found" << flog::makeField("obj", logText());
    // Read last, so the initial delay counts from the end of the setup.
    m_startedAt = m_clock();
}

void VideoEncoder::stopEncoder()
{
    m_keyframeCount = 0;
    m_keyframeRequestCount = 0;
    FLOG_DEBUG << "stopping encoder" << flog::makeField("obj", logText());
    releaseEncoder();
}

void VideoEncoder::releaseEncoder()
{
    // The pointer is cleared before the encoder is handed over, so a second call does nothing.
    // m_vpxConfig is listed beside this object because it has a connection of its own to the
    // encoder.
    if (EncoderBase* encoder = std::exchange(m_encoder, nullptr))
        utils::deleteInItsThread(encoder, { this, &m_vpxConfig });
}

void VideoEncoder::onVideoFrameReceived(QVideoFrame videoFrame)
{
    // With a delay of 500 ms and a start at 1000 ms, a frame at 1400 ms is dropped and one at 1500
    // ms passes. Before the first start m_startedAt is empty and nothing passes.
    if (m_enabled && m_startedAt && m_clock() - *m_startedAt >= m_initialDelay)
        emit videoFrameIn(videoFrame);
}

void VideoEncoder::countKeyframeRequest()
{
    ++m_keyframeRequestCount;
    emit keyframeRequestCountChanged();
}

void VideoEncoder::countKeyframe()
{
    // Raised before the signal, which also announces keyframeCount, so that its readers see the
    // new value.
    ++m_keyframeCount;
    emit keyframeGenerated();
}
