/*
 * Feeds raw frames from a bounded queue to the subclass's encodeFrame() and decides for each
 * whether to ask for a keyframe. queueFrame() starts the chain of queued events and processMore()
 * keeps it going until the queue is empty. Keyframe requests only record a time and a delay, which
 * processMore() compares with the clock when a frame is there to encode.
 */
#include "video/encoder_base.h"

#include "flog.h"
#include "shell/feature_manager.h"
#include "utils.h"

// An empty clock function in the properties is replaced by the default one, so m_timePointNow can
// be called without a check.
EncoderBase::EncoderBase(const EncoderProperties& properties, QObject* parent)
    : QObject(parent)
    , m_maxQueuedFrames(properties.maxQueuedFrames)
    , m_timePointNow(properties.timePointNow ? properties.timePointNow : EncoderProperties().timePointNow)
    , m_watchdogTimer(this)
{
    connect(this, &EncoderBase::processNextFrame, this, &EncoderBase::processMore, Qt::QueuedConnection);
    connect(&m_watchdogTimer, &QTimer::timeout, this, &EncoderBase::reportWatchdog);
    FeatureManager* features = FeatureManager::instance();
    connect(features, &FeatureManager::keyframeOnDemandSettingsChanged, this, &EncoderBase::updateSettings);
    m_settings = features->keyframeOnDemandSettings();
    m_watchdogTimer.start(m_watchdogInterval);
}

void EncoderBase::setWatchdogInterval(std::chrono::milliseconds interval)
{
    m_watchdogInterval = interval;
    m_watchdogTimer.start(m_watchdogInterval);
}

void EncoderBase::queueFrame(QVideoFrame frame)
{
    // Restarted before the validity check, so an invalid frame also keeps the watchdog quiet.
    m_watchdogTimer.start(m_watchdogInterval);
    if (!frame.isValid())
        return;
    // A queue that already held frames has its event on the way or gets one from the end of
    // processMore().
    const bool wasEmpty = m_frameQueue.empty();
    m_frameQueue.push_back(std::move(frame));
    if (m_maxQueuedFrames > 0) {
        // The oldest frames go first: with a limit of 1, only the newest waits.
        while (m_frameQueue.size() > std::size_t(m_maxQueuedFrames))
            m_frameQueue.pop_front();
    }
    if (wasEmpty)
        emit processNextFrame();
}

void EncoderBase::processMore()
{
    if (m_frameQueue.empty())
        return;
    const QVideoFrame frame = std::move(m_frameQueue.front());
    m_frameQueue.pop_front();

    bool keyframe = false;
    // A default TimePoint means no request is waiting. With a delay of 200 ms, a request made at
    // 1000 ms takes effect on the first frame handled at 1200 ms or later; until then the regular
    // interval still applies.
    if (m_settings.keyframeOnDemand && m_keyframeRequestTime != TimePoint {}
        && m_timePointNow() - m_keyframeRequestTime >= m_keyframeSendDelay) {
        keyframe = true;
    } else if (m_lastKeyframeTime != TimePoint {}) {
        keyframe = m_timePointNow() - m_lastKeyframeTime >= m_settings.regularKeyframeInterval;
    } else {
        keyframe = true;
    }
    if (m_settings.keyframeOnDemand && keyframe)
        FLOG_DEBUG << "requesting keyframe from encoder" << flog::makeField("obj", this);

    const VideoFrameData result = encodeFrame(frame, keyframe);
    // An empty result leaves the request and the last keyframe time as they were, so the next
    // frame is judged by the same state.
    if (!result.videoData.isEmpty()) {
        if (result.keyframe) {
            if (m_settings.keyframeOnDemand)
                FLOG_DEBUG << "generated keyframe" << flog::makeField("obj", this);
            // Whatever caused the keyframe, it also answers a waiting request.
            setKeyframeRequested(false);
            m_lastKeyframeTime = m_timePointNow();
            emit keyframeGenerated(m_lastKeyframeTime);
        } else if (keyframe) {
            FLOG_WARNING << "requested keyframe from encoder but received an intraframe"
                         << flog::makeField("obj", this);
        }
        emit outVideoFrameData(result);
    }
    if (!m_frameQueue.empty())
        emit processNextFrame();
}

void EncoderBase::setKeyframeRequested(bool requested)
{
    // A repeated request keeps the first one's time and delay, so frequent requests cannot push
    // the keyframe further away.
    if (requested == m_keyframeRequestPending) {
        if (requested) {
            const auto since
                = std::chrono::duration_cast<std::chrono::milliseconds>(m_timePointNow() - m_keyframeRequestTime);
            FLOG_DEBUG << "ignoring new keyframe request (already waiting for keyframe)" << flog::makeField("obj", this)
                       << flog::makeField("lastRequest", since);
        }
        return;
    }
    m_keyframeRequestPending = requested;
    if (requested) {
        // The delay is fixed here; settings that change later do not alter it for a request
        // already waiting.
        m_keyframeSendDelay = m_settings.keyframeRequestDelay;
        if (m_settings.enableRandomAdditionalDelay)
            m_keyframeSendDelay
                += std::chrono::milliseconds(utils::randomInRange(0, m_settings.maxRandomAdditionalDelay.count()));
        m_keyframeRequestTime = m_timePointNow();
        FLOG_DEBUG << "received keyframe request" << flog::makeField("obj", this)
                   << flog::makeField("keyframeSendDelay", m_keyframeSendDelay);
    } else {
        m_keyframeRequestTime = TimePoint {};
        FLOG_DEBUG << "keyframe request time invalidated" << flog::makeField("obj", this);
    }
}

void EncoderBase::updateSettings(const KeyframeOnDemandSettings& settings)
{
    m_settings = settings;
    if (!m_settings.keyframeOnDemand)
        setKeyframeRequested(false);
}

// The timer repeats, so the error is logged again after each further interval until queueFrame()
// restarts it.
void EncoderBase::reportWatchdog()
{
    FLOG_ERROR << "encoder has not been processing any frames for a long time" << flog::makeField("obj", this)
               << flog::makeField("timeout", m_watchdogInterval);
}
