/*
 * Uses plain QObjects in place of decoders and encoders and checks which thread VideoThreadManager
 * puts each one on. Decoders share a fixed row of slots, while each encoder gets a thread to
 * itself. The tests place objects, delete them on their own threads and then run events through
 * waitUntil, because slot counts and ended threads are settled only when the test thread handles
 * its queue. The ShutdownHandler is declared first in each test, so it outlives the manager that
 * was given its registry.
 */
#include "event_waits.h"
#include "video/decoder_thread.h"
#include "video/video_thread_manager.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QThread>
#include <chrono>
#include <gtest/gtest.h>
#include <vector>

using namespace std::chrono_literals;

using testsupport::waitUntil;

namespace {

// Deletes |object| on its own thread and waits for it.
void destroyOnItsThread(QObject* object)
{
    // Blocks until the lambda has run, so |object| must live on another thread with a running
    // event loop; called for an object of the calling thread this would deadlock. The pointer
    // dangles once it returns.
    QMetaObject::invokeMethod(
        object, [object] { delete object; }, Qt::BlockingQueuedConnection);
}

// Keeps slot order, so entry i belongs to manager.decoderSlots()[i].
std::vector<int> counts(const VideoThreadManager& manager)
{
    std::vector<int> result;
    for (const DecoderThread* slot : manager.decoderSlots())
        result.push_back(slot->decoderCount());
    return result;
}

} // namespace

TEST(VideoThreadManager, SlotCountFollowsTheIdealThreadCount)
{
    ShutdownHandler handler;
    // The rows fit "two less than ideal, but at least one": 12 gives 10, 4 gives 2, and 1 would
    // give -1 but is held at 1.
    for (auto [ideal, slotCount] : { std::pair { 1, 1 }, { 3, 1 }, { 4, 2 }, { 8, 6 }, { 12, 10 } }) {
        VideoThreadManager manager(handler.registry(), nullptr, ideal);
        EXPECT_EQ(int(manager.decoderSlots().size()), slotCount) << ideal;
        // The manager dies at the end of each pass, so instance() must follow the new one every
        // time and be null after the last.
        EXPECT_EQ(VideoThreadManager::instance(), &manager);
    }
    EXPECT_EQ(VideoThreadManager::instance(), nullptr);
}

TEST(VideoThreadManager, DecodersGoToTheLeastLoadedSlot)
{
    ShutdownHandler handler;
    VideoThreadManager manager(handler.registry(), nullptr, 4);
    std::vector<QObject*> decoders;
    for (int i = 0; i < 3; ++i) {
        decoders.push_back(new QObject);
        manager.assignDecoderToThread(decoders.back());
    }
    // A tie goes to the lower index: the first decoder takes slot 0, the second the empty slot 1,
    // and the third finds 1 and 1 and takes slot 0 again.
    EXPECT_EQ(counts(manager), (std::vector<int> { 2, 1 }));
    QThread* first = manager.decoderSlots()[0]->thread();
    QThread* second = manager.decoderSlots()[1]->thread();
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(decoders[0]->thread(), first);
    EXPECT_EQ(decoders[1]->thread(), second);
    EXPECT_EQ(decoders[2]->thread(), first);
    EXPECT_EQ(first->objectName(), "DecoderThread");
    EXPECT_TRUE(first->isRunning());

    // The slot's count drops only once the queued release has run here.
    destroyOnItsThread(decoders[1]);
    EXPECT_EQ(counts(manager), (std::vector<int> { 2, 1 }));
    // The thread object is deleted when it ends, which clears the QPointer. From then on |second|
    // dangles, so the checks below ask the slot for its thread instead.
    QPointer<QThread> ended = second;
    ASSERT_TRUE(waitUntil([&] { return ended.isNull(); }));
    EXPECT_EQ(counts(manager), (std::vector<int> { 2, 0 }));
    EXPECT_EQ(manager.decoderSlots()[1]->thread(), nullptr);

    // The next placement there starts a fresh thread.
    auto* fourth = new QObject;
    manager.assignDecoderToThread(fourth);
    QThread* fresh = manager.decoderSlots()[1]->thread();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->objectName(), "DecoderThread");
    EXPECT_EQ(fourth->thread(), fresh);

    for (QObject* decoder : { decoders[0], decoders[2], fourth })
        destroyOnItsThread(decoder);
    // Lets the queued releases run while the manager still exists.
    ASSERT_TRUE(waitUntil([&] { return counts(manager) == std::vector<int> { 0, 0 }; }));
}

TEST(VideoThreadManager, EightCoresGiveSixThreadsThenShare)
{
    ShutdownHandler handler;
    VideoThreadManager manager(handler.registry(), nullptr, 8);
    std::vector<QObject*> decoders;
    for (int i = 0; i < 7; ++i) {
        decoders.push_back(new QObject);
        manager.assignDecoderToThread(decoders.back());
    }
    // Six decoders fill the six slots with one each; the seventh meets a tie at 1 and joins slot
    // 0.
    EXPECT_EQ(counts(manager), (std::vector<int> { 2, 1, 1, 1, 1, 1 }));
    EXPECT_EQ(decoders[6]->thread(), decoders[0]->thread());
    for (QObject* decoder : decoders)
        destroyOnItsThread(decoder);
    ASSERT_TRUE(waitUntil([&] { return counts(manager) == std::vector<int>(6, 0); }));
}

TEST(VideoThreadManager, EachEncoderGetsAThreadOfItsOwn)
{
    ShutdownHandler handler;
    VideoThreadManager manager(handler.registry(), nullptr, 4);
    auto* a = new QObject;
    auto* b = new QObject;
    manager.startEncoderThread(a);
    manager.startEncoderThread(b);
    // Guarded pointers, because each thread object disappears once its encoder is gone.
    QPointer<QThread> threadA = a->thread();
    QPointer<QThread> threadB = b->thread();
    ASSERT_TRUE(threadA && threadB);
    EXPECT_NE(threadA, threadB);
    EXPECT_NE(threadA, QThread::currentThread());
    EXPECT_EQ(threadA->objectName(), "EncodingThread");
    EXPECT_EQ(threadA->priority(), QThread::HighPriority);

    a->deleteLater(); // runs on a's thread
    ASSERT_TRUE(waitUntil([&] { return threadA.isNull(); }));
    // The end of one encoder's thread must leave the other running.
    EXPECT_TRUE(threadB && threadB->isRunning());
    b->deleteLater();
    ASSERT_TRUE(waitUntil([&] { return threadB.isNull(); }));
}

TEST(VideoThreadManager, AnOrderlyShutdownWaitsForEveryThread)
{
    ShutdownHandler handler;
    QSignalSpy completed(&handler, &ShutdownHandler::shutdownCompleted);
    auto* manager = new VideoThreadManager(handler.registry(), nullptr, 4);
    auto* encoder = new QObject;
    auto* decoder = new QObject;
    manager->startEncoderThread(encoder);
    manager->assignDecoderToThread(decoder);

    handler.shutdown();
    // Two rounds of events with a pause between them give a premature completion the chance to
    // show up.
    QCoreApplication::processEvents();
    QThread::msleep(50);
    QCoreApplication::processEvents();
    EXPECT_EQ(completed.count(), 0);

    // The owners delete what they placed; the threads end, then the shutdown.
    encoder->deleteLater();
    decoder->deleteLater();
    ASSERT_TRUE(waitUntil([&] { return completed.count() == 1; }));
    delete manager;
}

TEST(VideoThreadManager, DestroyedWithAThreadStillRunningEndsIt)
{
    ShutdownHandler handler;
    auto* manager = new VideoThreadManager(handler.registry(), nullptr, 4);
    auto* encoder = new QObject;
    manager->startEncoderThread(encoder);
    // Compared only with null further down and not dereferenced, since deleting the manager ends
    // this thread.
    QThread* thread = encoder->thread();
    // Moved back before the manager goes, so nothing is left on the thread.
    QMetaObject::invokeMethod(
        encoder, [encoder] { encoder->moveToThread(QCoreApplication::instance()->thread()); },
        Qt::BlockingQueuedConnection);
    delete manager; // quits and waits for the running encoder thread
    // The encoder now belongs to the test thread, so it can be deleted directly.
    EXPECT_EQ(encoder->thread(), QThread::currentThread());
    EXPECT_NE(thread, nullptr);
    delete encoder;
}
