/*
 * Decodes queued frames one at a time, each from its own queued event. queueFrameData() applies
 * the drop rules and asks for an event; processNextDataFrame() decodes the front frame and asks
 * for another while frames remain. The pending flag keeps these requests from piling up.
 */
#include "video/decoder_base.h"

#include "flog.h"

DecoderBase::DecoderBase(QObject* parent)
    : QObject(parent)
{
    // Queued even within one thread, so control returns to the event loop between two frames.
    connect(this, &DecoderBase::queueDataProcessing, this, &DecoderBase::processNextDataFrame, Qt::QueuedConnection);
}

void DecoderBase::scheduleProcessing()
{
    if (m_processingPending)
        return;
    m_processingPending = true;
    emit queueDataProcessing();
}

void DecoderBase::limitPicturesInFlight(std::shared_ptr<std::atomic<int>> inFlight, int limit)
{
    m_inFlight = std::move(inFlight);
    m_inFlightLimit = limit;
}

void DecoderBase::queueFrameData(VideoFrameData data)
{
    if (m_disabled)
        return;
    if (data.keyframe) {
        m_skipUntilKeyframe = false;
        // The frames still waiting are superseded: the keyframe alone makes the next picture.
        m_droppedFrames += int(m_queue.size());
        m_queue.clear();
    } else if (m_skipUntilKeyframe) {
        ++m_droppedFrames;
        return;
    } else if (m_queue.size() >= std::size_t(maxQueuedFrames)) {
        // The arriving frame is lost too, hence the one extra: 120 waiting frames give 121
        // dropped.
        m_droppedFrames += int(m_queue.size()) + 1;
        FLOG_WARNING << "decoder queue overflow, skipping until the next keyframe" << flog::makeField("obj", this)
                     << flog::makeField("dropped", int(m_queue.size()) + 1);
        m_queue.clear();
        m_skipUntilKeyframe = true;
        return;
    }
    m_queue.push_back(std::move(data));
    scheduleProcessing();
}

void DecoderBase::processNextDataFrame()
{
    // Cleared before decoding, so that the request at the end can post the next event.
    m_processingPending = false;
    if (m_queue.empty())
        return;
    if (m_disabled) {
        m_queue.clear();
        return;
    }
    const VideoFrameData data = std::move(m_queue.front());
    m_queue.pop_front();
    const QVideoFrame frame = decodeFrame(data);
    if (frame.isValid()) {
        if (m_inFlight && m_inFlight->load(std::memory_order_acquire) >= m_inFlightLimit) {
            m_skippedPictures.fetch_add(1, std::memory_order_relaxed);
        } else {
            // Counted before the signal goes out; otherwise the receiver could count the picture
            // down before it was counted up.
            if (m_inFlight)
                m_inFlight->fetch_add(1, std::memory_order_acq_rel);
            emit videoFrameDecoded(frame);
        }
    }
    if (!m_queue.empty())
        scheduleProcessing();
}
