/*
 * Spreads decoders over a fixed set of slots and gives each encoder a thread of its own. The slots
 * belong to the manager through its vector, the encoder threads through QObject parenting, and the
 * destructor ends both. The latest manager constructed is the one that instance() returns.
 */
#include "video/video_thread_manager.h"

#include "flog.h"
#include "video/decoder_thread.h"

#include <atomic>

namespace {

std::atomic<VideoThreadManager*> currentInstance { nullptr };

} // namespace

VideoThreadManager::VideoThreadManager(ShutdownRegistry* registry, QObject* parent, int idealThreadCount)
    : QObject(parent)
    , m_monitor(registry, this)
{
    // Three ideal threads give 1 slot, four give 2 and eight give 6.
    const int slotCount = idealThreadCount < 4 ? 1 : idealThreadCount - 2;
    for (int i = 0; i < slotCount; ++i)
        m_slots.push_back(new DecoderThread(registry));
    currentInstance = this;
}

VideoThreadManager::~VideoThreadManager()
{
    for (DecoderThread* slot : m_slots)
        delete slot;
    m_slots.clear();
    // After an orderly shutdown no encoder thread is left; one that is still
    // running must end before its QThread object goes with the manager.
    for (QThread* thread : findChildren<QThread*>(Qt::FindDirectChildrenOnly)) {
        // quit() only asks the event loop to end; wait() blocks until the thread has finished,
        // because destroying a running QThread aborts the program.
        thread->quit();
        thread->wait();
    }
    // The pointer is cleared only if it still names this manager, so one created later stays
    // registered.
    VideoThreadManager* self = this;
    currentInstance.compare_exchange_strong(self, nullptr);
}

VideoThreadManager* VideoThreadManager::instance() { return currentInstance; }

void VideoThreadManager::assignDecoderToThread(QObject* decoder)
{
    DecoderThread* chosen = nullptr;
    for (DecoderThread* slot : m_slots) {
        if (!chosen || slot->decoderCount() < chosen->decoderCount())
            chosen = slot;
    }
    if (!chosen) {
        FLOG_DEBUG << "no thread found to place decoder in..." << flog::makeField("obj", this)
                   << flog::makeField("decoder", decoder) << flog::makeField("threadCount", int(m_slots.size()));
        return;
    }
    chosen->addDecoder(decoder);
}

void VideoThreadManager::startEncoderThread(QObject* encoder)
{
    auto* thread = new QThread(this);
    thread->setObjectName("EncodingThread");
    // Moved before the start, while the encoder still belongs to the calling thread, as
    // moveToThread requires.
    encoder->moveToThread(thread);
    // The encoder's destruction quits the thread, and the finished thread then deletes its own
    // object.
    connect(encoder, &QObject::destroyed, thread, &QThread::quit);
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    // Tracked before it starts, so the thread never runs unmonitored.
    m_monitor.addObject(thread);
    thread->start(QThread::HighPriority);
}
