// The one owner of the threads that decode and encode video: a fixed pool of
// decoder slots, each running a "DecoderThread" only while it holds decoders,
// and one "EncodingThread" per encoder. Every thread is tracked by a shutdown
// monitor, so an orderly shutdown waits for all of them.
#pragma once

#include "core/shutdown_handler.h"

#include <QObject>
#include <QThread>
#include <vector>

class DecoderThread;

class VideoThreadManager : public QObject {
    Q_OBJECT

public:
    // |idealThreadCount| sizes the decoder pool: one slot below 4, else the
    // count minus 2.
    VideoThreadManager(
        ShutdownRegistry* registry, QObject* parent = nullptr, int idealThreadCount = QThread::idealThreadCount());
    ~VideoThreadManager() override;

    // The manager the application created, or null.
    static VideoThreadManager* instance();

    // Moves a parentless decoder of the caller's thread to the slot that holds
    // the fewest decoders (the earlier on a tie), starting its thread first
    // when idle.
    void assignDecoderToThread(QObject* decoder);
    // Moves a parentless encoder to a new high-priority thread of its own that
    // ends when the encoder is destroyed.
    void startEncoderThread(QObject* encoder);

    const std::vector<DecoderThread*>& decoderSlots() const { return m_slots; }

private:
    ShutdownMonitor m_monitor;
    std::vector<DecoderThread*> m_slots;
};
