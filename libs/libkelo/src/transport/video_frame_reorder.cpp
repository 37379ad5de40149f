/*
 * Sorts incoming frames by timestamp into one deque and lets them leave from its front. push()
 * only files a frame; flush(), called after the pushes of a read, decides how far the front may be
 * released. What stays behind runs against a single-shot timer, whose timeout empties the deque
 * through giveUp(). Each release passes through out(), which makes the final choice on frames
 * older than the last one emitted.
 */
#include "transport/video_frame_reorder.h"

#include "flog.h"

#include <algorithm>

VideoFrameReorder::VideoFrameReorder(QObject* parent)
    : QObject(parent)
    , m_deadline(this)
{
    m_deadline.setSingleShot(true);
    m_deadline.setTimerType(Qt::PreciseTimer);
    connect(&m_deadline, &QTimer::timeout, this, &VideoFrameReorder::giveUp);
}

void VideoFrameReorder::push(VideoFrameData frame, bool reliable)
{
    // before() takes the signed difference, so order survives the 32-bit wrap: 0xFFFFFFF0 counts
    // as before 0x10, the difference being -32.
    if (reliable && (!m_lastReliable || before(*m_lastReliable, frame.timestamp)))
        m_lastReliable = frame.timestamp;
    // After every held frame that is not later: equal timestamps keep their arrival order.
    auto at = std::upper_bound(m_held.begin(), m_held.end(), frame.timestamp,
        [](uint32_t timestamp, const Held& held) { return before(timestamp, held.frame.timestamp); });
    m_held.insert(at, Held { std::move(frame) });
}

void VideoFrameReorder::flush(bool reliablePending)
{
    m_pending = reliablePending;
    if (!m_pending)
        m_gaveUp = false;
    if (!m_pending || m_gaveUp) {
        releaseUpTo(std::nullopt);
        return;
    }
    // What precedes the last completed stream frame cannot need the one still coming.
    if (m_lastReliable)
        releaseUpTo(*m_lastReliable);
    if (m_held.empty())
        return;
    for (Held& held : m_held) {
        if (!held.counted) {
            held.counted = true;
            ++m_counters.held;
        }
    }
    // A running timer is left alone; restarting it at each flush would let steady traffic postpone
    // the timeout forever.
    if (!m_deadline.isActive())
        m_deadline.start(m_maxWait);
    if (static_cast<int>(m_held.size()) > kMaxHeld)
        giveUp();
}

void VideoFrameReorder::releaseUpTo(std::optional<uint32_t> timestamp)
{
    while (!m_held.empty() && (!timestamp || !before(*timestamp, m_held.front().frame.timestamp))) {
        const VideoFrameData frame = std::move(m_held.front().frame);
        m_held.pop_front();
        out(frame);
    }
    if (m_held.empty())
        m_deadline.stop();
}

void VideoFrameReorder::giveUp()
{
    if (m_held.empty())
        return;
    ++m_counters.gapsGivenUp;
    if (m_counters.gapsGivenUp == 1)
        FLOG_INFO << "gave up waiting for a video frame on the reliable stream" << flog::makeField("obj", static_cast<const void*>(this))
                  << flog::makeField("heldFrames", m_held.size());
    // Stays set until a flush reports nothing pending, so until then later frames pass straight
    // through.
    m_gaveUp = true;
    releaseUpTo(std::nullopt);
}

void VideoFrameReorder::out(const VideoFrameData& frame)
{
    if (m_lastOut && before(frame.timestamp, *m_lastOut)) {
        if (!frame.keyframe) {
            ++m_counters.lateDropped;
            return;
        }
        ++m_counters.lateKeyframes;
    }
    // A late keyframe moves this mark back: after 500, a keyframe at 300 lets a following frame at
    // 400 through.
    m_lastOut = frame.timestamp;
    emit frameOut(frame);
}
