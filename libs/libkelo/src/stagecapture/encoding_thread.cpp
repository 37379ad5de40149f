/*
 * Runs a media encoder on its own thread, fed through a bounded queue of video frames and sound
 * blocks. initialize() checks and stores the settings, then starts the worker, which sets up the
 * encoder, encodes items in queue order and finalizes once stopped and drained. m_running decides
 * whether items are accepted and when the worker may leave its loop, while m_queueMutex guards the
 * queue, its video count and the settings. The gate lets a test hold the worker before its set-up
 * or before single items.
 */
#include "stagecapture/encoding_thread.h"

#include "flog.h"
#include "stagecapture/live_secrets.h"

#include <csignal>
#include <pthread.h>

// ---------------------------------------------------------------------------
// test gate

void EncodingWorkerGate::holdSetUp(bool hold)
{
    {
        std::lock_guard lock(m_mutex);
        m_holdSetUp = hold;
    }
    m_changed.notify_all();
}

void EncodingWorkerGate::holdItems()
{
    std::lock_guard lock(m_mutex);
    m_holdItems = true;
    // Allowances left from an earlier hold are dropped, so the worker stays held until the next
    // allowItems().
    m_allowedItems = 0;
}

void EncodingWorkerGate::allowItems(int count)
{
    {
        std::lock_guard lock(m_mutex);
        m_allowedItems += count;
    }
    m_changed.notify_all();
}

void EncodingWorkerGate::open()
{
    {
        std::lock_guard lock(m_mutex);
        m_holdSetUp = false;
        m_holdItems = false;
    }
    m_changed.notify_all();
}

void EncodingWorkerGate::beforeSetUp()
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return !m_holdSetUp; });
}

bool EncodingWorkerGate::waitForWorkerAtItem(int timeoutMs)
{
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return m_workerAtItem; });
}

void EncodingWorkerGate::beforeItem()
{
    std::unique_lock lock(m_mutex);
    // A waiter can see this flag set only while the worker is really held: without a hold, the
    // lock is not released between setting and clearing it.
    m_workerAtItem = true;
    m_changed.notify_all();
    // After holdItems() and allowItems(2), two passes go through and the third blocks. A pass is
    // used up before the worker looks at the queue, so it counts even while the queue is still
    // empty.
    m_changed.wait(lock, [this] { return !m_holdItems || m_allowedItems > 0; });
    m_workerAtItem = false;
    if (m_holdItems)
        --m_allowedItems;
}

// ---------------------------------------------------------------------------

EncodingThread::EncodingThread(QObject* parent)
    : QThread(parent)
{
}

EncodingThread::~EncodingThread()
{
    // Waits until the worker has encoded what is still queued, so destruction can take as long as
    // that backlog.
    if (m_running)
        stop(true);
    // A run that failed its set-up has ended its body but may not be joined.
    wait();
}

// Width, height and frame rate must be positive, while a sample rate or channel count of zero is
// accepted. Each refusal returns before the stored settings and the queue are touched.
bool EncodingThread::initialize(const QString url, bool isStreaming, int width, int height, int frameRate,
    int sampleRate, int audioChannels, const QString title)
{
    if (width <= 0 || height <= 0) {
        FLOG_ERROR << "invalid frame dimensions" << flog::makeField("obj", this) << flog::makeField("width", width)
                   << flog::makeField("height", height);
        return false;
    }
    if (frameRate <= 0) {
        FLOG_ERROR << "invalid frame rate" << flog::makeField("obj", this) << flog::makeField("frameRate", frameRate);
        return false;
    }
    if (sampleRate < 0) {
        FLOG_ERROR << "invalid sample rate" << flog::makeField("obj", this) << flog::makeField("sampleRate", sampleRate);
        return false;
    }
    if (audioChannels < 0) {
        FLOG_ERROR << "invalid number of channels" << flog::makeField("obj", this)
                   << flog::makeField("audioChannels", audioChannels);
        return false;
    }
    if (url.isEmpty()) {
        FLOG_ERROR << "URL is empty" << flog::makeField("obj", this);
        return false;
    }
    if (m_running) {
        FLOG_WARNING << "cannot initialize while encoding is active" << flog::makeField("obj", this);
        return false;
    }
    // The previous run's worker has returned (running is cleared only on its
    // way out or by a stop that waited); join it before starting anew.
    wait();
    // Created on first use and kept, so later runs initialize the same encoder again.
    if (!m_encoder) {
        m_encoder = stagecapture::createMediaEncoder();
        if (!m_encoder) {
            FLOG_ERROR << "no encoder: the encoder library cannot be opened" << flog::makeField("obj", this)
                       << flog::makeField("error", stagecapture::encoderLibraryError());
            return false;
        }
    }

    std::lock_guard lock(m_queueMutex);
    m_settings = { url, title, isStreaming, width, height, frameRate, sampleRate, audioChannels };
    m_encoderInitialized = false;
    m_encodedVideoFrames = 0;
    m_queue.clear();
    m_queuedVideoFrames = 0;
    FLOG_INFO << "encoding thread initialized" << flog::makeField("obj", this)
              << flog::makeField("url.toStdString()", stagecapture::maskedStreamUrl(url).toStdString())
              << flog::makeField("width", width) << flog::makeField("height", height)
              << flog::makeField("frameRate", frameRate) << flog::makeField("sampleRate", sampleRate);
    // Set before start(), because a worker that finds it false skips its loop. Frames are accepted
    // from here on and queue up while the encoder is still being set up.
    m_running = true;
    start(QThread::InheritPriority);
    return true;
}

void EncodingThread::enqueueMediaFrame(const MediaFrame frame)
{
    if (!m_running)
        return;
    bool audioOverflow = false;
    {
        std::lock_guard lock(m_queueMutex);
        if (frame.isAudio) {
            // Sound blocks are what remains after the video count: 10 items with 4 video frames
            // make 6 blocks. The block that hits the limit is still appended below and encoded as
            // the queue drains.
            audioOverflow = m_queue.size() - m_queuedVideoFrames >= maxQueuedAudioBlocks;
        } else {
            // Too much video costs only the incoming frame and the run goes on, unlike a sound
            // overflow, which ends it.
            if (m_queuedVideoFrames >= maxQueuedVideoFrames) {
                FLOG_WARNING << "video frame queue overflow, dropping current frame" << flog::makeField("obj", this);
                return;
            }
            ++m_queuedVideoFrames;
        }
        m_queue.append(frame);
    }
    if (!audioOverflow) {
        m_queueCondition.notify_one();
        return;
    }
    // The encoder has fallen far behind: end the run without waiting for it
    // here; the owner learns of the end through encodingStopped.
    FLOG_ERROR << "audio frame queue overflow, stopping the recording" << flog::makeField("obj", this);
    if (m_running.exchange(false))
        m_queueCondition.notify_all();
}

void EncodingThread::stop(bool wait)
{
    // Only the call that clears the flag goes further; a later stop(true) returns at once, even if
    // the worker is still draining.
    if (!m_running.exchange(false))
        return;
    {
        // Taken so that a worker between its check and its wait sees the stop.
        std::lock_guard lock(m_queueMutex);
    }
    m_queueCondition.notify_all();
    if (wait)
        QThread::wait();
}

int EncodingThread::queueSize() const
{
    std::lock_guard lock(m_queueMutex);
    return int(m_queue.size());
}

void EncodingThread::run()
{
    // A peer that goes away mid-stream makes writes fail, not end the process.
    sigset_t brokenPipe;
    sigemptyset(&brokenPipe);
    sigaddset(&brokenPipe, SIGPIPE);
    // The mask applies to the calling thread, so it has to be set here in run() and not where the
    // thread is started.
    pthread_sigmask(SIG_BLOCK, &brokenPipe, nullptr);
    if (m_gate)
        m_gate->beforeSetUp();
    Settings settings;
    {
        // Copied under the lock so that the encoder's set-up runs without it and producers can
        // queue meanwhile.
        std::lock_guard lock(m_queueMutex);
        settings = m_settings;
    }
    const bool initialized = m_encoder->initialize(settings.url, settings.isStreaming, settings.width, settings.height,
        settings.frameRate, settings.sampleRate, settings.audioChannels, settings.title);
    m_encoderInitialized = initialized;
    if (!initialized) {
        FLOG_ERROR << "failed to initialize encoder in streaming thread" << flog::makeField("obj", this);
        emit error(QStringLiteral("failed to initialize encoder"));
        // This path reports through error() alone: nothing is finalized and encodingStopped is not
        // emitted.
        m_running = false;
        return;
    }
    FLOG_INFO << "encoder initialized successfully in streaming thread; starting" << flog::makeField("obj", this);
    processFrames();
    cleanupResources();
    FLOG_INFO << "encoding thread finished" << flog::makeField("obj", this);
    emit encodingStopped();
}

void EncodingThread::processFrames()
{
    // A stop during the set-up finds the loop not yet entered: nothing queued
    // so far is encoded.
    if (!m_running)
        return;
    for (;;) {
        if (m_gate)
            m_gate->beforeItem();
        MediaFrame item;
        {
            // The lock covers only the removal, so producers are not blocked while an item is
            // being encoded.
            std::unique_lock lock(m_queueMutex);
            m_queueCondition.wait(lock, [this] { return !m_queue.isEmpty() || !m_running; });
            // Once stopped, everything queued before the stop is still encoded.
            if (m_queue.isEmpty())
                return;
            item = m_queue.takeFirst();
            if (!item.isAudio)
                --m_queuedVideoFrames;
        }
        // A failed item is reported and dropped, and the loop carries on with the next one.
        const bool success = !m_failItems.load() && m_encoder->encodeMediaFrame(item);
        if (success && !item.isAudio)
            ++m_encodedVideoFrames;
        emit frameProcessed(success);
    }
}

void EncodingThread::cleanupResources()
{
    FLOG_INFO << "finalizing encoder in streaming thread" << flog::makeField("obj", this);
    // An exception leaving run() would end the process, so it is logged here and encodingStopped
    // still follows.
    try {
        m_encoder->finalize();
    } catch (const std::exception& e) {
        FLOG_ERROR << "exception finalizing encoder" << flog::makeField("obj", this) << flog::makeField("e", e);
    } catch (...) {
        FLOG_ERROR << "unknown exception finalizing encoder" << flog::makeField("obj", this);
    }
    // A producer that passed its m_running check just before the stop may append after the loop
    // has ended; such an item is discarded here.
    std::lock_guard lock(m_queueMutex);
    m_queue.clear();
    m_queuedVideoFrames = 0;
    m_encoderInitialized = false;
}
