// Puts a downstream's video frames back in their send order before they reach
// the decoder. A media connection carries payloads on two channels: frames
// that fit a datagram go as datagrams, larger ones whole on the reliable
// stream. A large frame (a keyframe, typically) still coming in on the stream
// is overtaken by the small frames sent after it, and a decoder fed those
// first would throw them away for want of their reference.
//
// The rule: the reliable channel is in order by itself, so only datagram
// frames are ever held, and only while a payload frame is partly in on the
// stream. The reader hands over every frame of one read, then flushes with
// whether a stream frame is still partly in: the frames of a read go out in
// timestamp order (a datagram and a stream frame read together may have come
// in either order); while a stream frame is partly in, the datagram frames
// later than the last completed stream frame stay held, since they may need
// the one coming. Nothing is held longer than the bounded wait or beyond
// kMaxHeld frames: then the held frames go out in timestamp order and the gap
// is counted. A frame older than one already handed on comes too late: a
// keyframe still goes out (the decoder can start over from it), any other
// frame is dropped and counted.
#pragma once

#include "video/video_frame_data.h"

#include <QObject>
#include <QTimer>
#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>

class VideoFrameReorder : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kDefaultMaxWait { 100 };
    static constexpr int kMaxHeld = 64;

    struct Counters {
        // Datagram frames that waited for a frame on the stream.
        quint64 held = 0;
        // Waits given up because the stream frame did not complete in time (or too many frames waited).
        quint64 gapsGivenUp = 0;
        // Frames older than one already handed on: keyframes passed, others dropped.
        quint64 lateKeyframes = 0;
        quint64 lateDropped = 0;
    };

    explicit VideoFrameReorder(QObject* parent = nullptr);

    void setMaxWait(std::chrono::milliseconds wait) { m_maxWait = wait; }
    const Counters& counters() const { return m_counters; }

    // A frame of the current read, from the reliable stream or a datagram.
    void push(VideoFrameData frame, bool reliable);
    // After a read: hands on what may go; |reliablePending| whether a payload
    // frame is partly in on the reliable stream now.
    void flush(bool reliablePending);

signals:
    void frameOut(VideoFrameData frame);

private:
    struct Held {
        VideoFrameData frame;
        bool counted = false;
    };
    static bool before(uint32_t a, uint32_t b) { return static_cast<int32_t>(a - b) < 0; }
    void releaseUpTo(std::optional<uint32_t> timestamp);
    void giveUp();
    void out(const VideoFrameData& frame);

    std::deque<Held> m_held;
    std::optional<uint32_t> m_lastOut;
    std::optional<uint32_t> m_lastReliable;
    QTimer m_deadline;
    std::chrono::milliseconds m_maxWait = kDefaultMaxWait;
    bool m_pending = false;
    // Set when a wait was given up; the stream frame it waited for no longer holds anything back.
    bool m_gaveUp = false;
    Counters m_counters;
};
