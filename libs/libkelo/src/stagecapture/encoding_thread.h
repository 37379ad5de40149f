// The worker thread of one capture sink: producers queue MediaFrame items
// from any thread; the worker sets up the encoder, encodes the items in
// arrival order and finishes the output when the run is stopped. Reports
// through queued signals: each item's result, the end of a normal run, and a
// failed set-up.
#pragma once

#include "stagecapture/media_encoder.h"
#include "stagecapture/media_frame.h"

#include <QList>
#include <QString>
#include <QThread>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

// For tests: holds the worker before its set-up and before it takes each
// queued item, so that a test decides when the queue drains.
class EncodingWorkerGate {
public:
    // Hold or release the set-up.
    void holdSetUp(bool hold);
    // From now on the worker takes an item only when allowed to.
    void holdItems();
    void allowItems(int count);
    // Lets everything through, now and later.
    void open();

    // Waits until the worker waits at the item gate (it is then past its
    // set-up); false after |timeoutMs| without.
    bool waitForWorkerAtItem(int timeoutMs);

    // The worker's side.
    void beforeSetUp();
    void beforeItem();

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_holdSetUp = false;
    bool m_holdItems = false;
    int m_allowedItems = 0;
    bool m_workerAtItem = false;
};

class EncodingThread : public QThread {
    Q_OBJECT

public:
    static constexpr int maxQueuedVideoFrames = 150;
    static constexpr int maxQueuedAudioBlocks = 500;

    explicit EncodingThread(QObject* parent = nullptr);
    ~EncodingThread() override;

    // Validates and stores the settings and starts the worker; items are
    // accepted from now on. False (logged) for bad settings, while a run is
    // active, or when the encoder library cannot be opened (the first run
    // makes the encoder, which the later ones reuse).
    bool initialize(const QString url, bool isStreaming, int width, int height, int frameRate, int sampleRate,
        int audioChannels, const QString title);
    // Queues one item; callable from any thread. Ignored outside a run.
    void enqueueMediaFrame(const MediaFrame frame);
    // Ends the run; with |wait| blocks until the output is finished.
    void stop(bool wait);

    int queueSize() const;
    // Video items of the current (or last) run that were encoded.
    int encodedVideoFrames() const { return m_encodedVideoFrames.load(std::memory_order_relaxed); }
    bool isRunning() const { return m_running.load(); }

    // The encoder's published counters, for the live statistics; 0 before
    // the first run.
    int64_t bytesWritten() const { return m_encoder ? m_encoder->bytesWritten() : 0; }
    int videoFrameCount() const { return m_encoder ? m_encoder->videoFrameCount() : 0; }

    // For tests: the gate the worker passes; null for none. Set before
    // initialize; the gate must outlive the run.
    void setWorkerGateForTesting(EncodingWorkerGate* gate) { m_gate = gate; }
    // For tests: while set, every item the worker takes fails without
    // reaching the encoder.
    void setFailItemsForTesting(bool fail) { m_failItems = fail; }

signals:
    void error(QString message);
    void frameProcessed(bool success);
    void encodingStopped();

protected:
    void run() override;

private:
    void processFrames();
    void cleanupResources();

    // What initialize stores for the worker's set-up.
    struct Settings {
        QString url;
        QString title;
        bool isStreaming = false;
        int width = 0;
        int height = 0;
        int frameRate = 30;
        int sampleRate = 0;
        int audioChannels = 0;
    };

    mutable std::mutex m_queueMutex;
    std::condition_variable m_queueCondition;
    QList<MediaFrame> m_queue;
    // Made on the owner's thread by the first initialize, before the worker
    // starts; only the worker drives it.
    std::unique_ptr<MediaEncoder> m_encoder;
    Settings m_settings;
    std::atomic<bool> m_running { false };
    std::atomic<bool> m_encoderInitialized { false };
    int m_queuedVideoFrames = 0;
    std::atomic<int> m_encodedVideoFrames { 0 };
    EncodingWorkerGate* m_gate = nullptr;
    std::atomic<bool> m_failItems { false };
};
