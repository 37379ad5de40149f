// The queue and the pacing of one remote stream's decoding: encoded frames
// are collected as they arrive and decoded one per event of the decoder's
// thread, so decoders sharing a thread take turns. A keyframe arriving behind
// a backlog discards the backlog. A backlog that grows past its bound
// (a sender flooding faster than frames decode) is dropped as well, and
// frames are then skipped until the next keyframe.
//
// A receiver on another thread may bound the pictures handed to it and not
// yet taken (`limitPicturesInFlight`): while it is that far behind, a
// picture is still decoded, as the ones after it depend on it, but not handed
// on, so a busy interface thread never collects an unbounded queue of them.
#pragma once

#include "video/video_frame_data.h"

#include <QObject>
#include <QVideoFrame>
#include <atomic>
#include <deque>
#include <memory>

class DecoderBase : public QObject {
    Q_OBJECT

public:
    // The most frames waiting for decoding before the backlog is dropped.
    static constexpr int maxQueuedFrames = 120;

    explicit DecoderBase(QObject* parent = nullptr);

    std::size_t queuedFrames() const { return m_queue.size(); }
    // Frames dropped because the backlog passed its bound, or skipped after
    // that until a keyframe.
    int droppedFrames() const { return m_droppedFrames; }

    // The counter of pictures handed on and not yet taken, shared with the
    // receiver, which counts each one it takes down. Set before the decoder
    // moves to its thread. Without one every picture is handed on.
    void limitPicturesInFlight(std::shared_ptr<std::atomic<int>> inFlight, int limit);
    // Decoded pictures not handed on because the receiver had |limit| waiting.
    int skippedPictures() const { return m_skippedPictures.load(std::memory_order_relaxed); }

signals:
    void videoFrameDecoded(QVideoFrame out);
    void queueDataProcessing();

public slots:
    // One-way; callable from any thread.
    void disable() { m_disabled = true; }
    void queueFrameData(VideoFrameData data);
    void processNextDataFrame();
    virtual QVideoFrame decodeFrame(VideoFrameData data) = 0;

private:
    void scheduleProcessing();

    std::deque<VideoFrameData> m_queue;
    std::atomic<bool> m_disabled { false };
    bool m_processingPending = false;
    bool m_skipUntilKeyframe = false;
    int m_droppedFrames = 0;
    std::shared_ptr<std::atomic<int>> m_inFlight;
    int m_inFlightLimit = 0;
    std::atomic<int> m_skippedPictures { 0 };
};
