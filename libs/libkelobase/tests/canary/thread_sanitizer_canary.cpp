// Two deliberate data races that pass through Qt's hand-offs between threads:
// one between two QThreads through a queued slot, one between a worker and the
// main thread through QMetaObject::invokeMethod. In each, the posting thread
// goes on using a variable after posting while the receiving thread uses it in
// the slot; nothing orders the two. The thread-sanitizer run passes only when
// ThreadSanitizer reports both (thread_sanitizer_canary.sh counts them), so a
// suppression or a build that hides races between Qt threads turns it red.
#include <QCoreApplication>
#include <QObject>
#include <QSemaphore>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <cstdio>
#include <thread>

namespace {

constexpr int rounds = 20000;

// Each race has a variable of its own, on a cache line of its own: the
// sanitizer keeps one record for each 8 bytes and reports one race per place.

// Each side writes and reads the variable many times; the empty assembly
// statement keeps the compiler from folding the loop into one access, and
// orders nothing for the sanitizer. Both sides start together, while both
// threads run (a side that ran after the other thread had ended was seen to
// go unreported one run in four): each says it is there and waits for the
// other through relaxed atomics, which order nothing for the sanitizer either.
struct Meeting {
    std::atomic<int> arrived { 0 };
    void meet()
    {
        arrived.fetch_add(1, std::memory_order_relaxed);
        while (arrived.load(std::memory_order_relaxed) < 2)
            std::this_thread::yield();
    }
};

__attribute__((noinline)) void churn(int* value, Meeting& meeting)
{
    meeting.meet();
    for (int i = 0; i < rounds; ++i) {
        *value = *value + 1;
        asm volatile("" ::: "memory");
    }
}

// Distinct frames name the four sides in the reports.
__attribute__((noinline)) void canaryQueuedSlotSide(int* value, Meeting& meeting) { churn(value, meeting); }
__attribute__((noinline)) void canarySignallingThreadSide(int* value, Meeting& meeting) { churn(value, meeting); }
__attribute__((noinline)) void canaryInvokedFunctorSide(int* value, Meeting& meeting) { churn(value, meeting); }
__attribute__((noinline)) void canaryInvokingWorkerSide(int* value, Meeting& meeting) { churn(value, meeting); }

class Receiver : public QObject {
    Q_OBJECT
public:
    int* value = nullptr;
    Meeting* meeting = nullptr;
public slots:
    void poke()
    {
        canaryQueuedSlotSide(value, *meeting);
        emit done();
    }
signals:
    void done();
};

class Sender : public QObject {
    Q_OBJECT
signals:
    void poke();
};

// Two QThreads: the sender's thread emits a queued signal to an object of the
// receiver's thread, then goes on with the variable.
void raceThroughQueuedSlot()
{
    alignas(64) static int value = 0;
    Meeting meeting;
    QThread receiverThread;
    Receiver receiver;
    receiver.value = &value;
    receiver.meeting = &meeting;
    receiver.moveToThread(&receiverThread);
    receiverThread.start();

    Sender sender;
    QObject::connect(&sender, &Sender::poke, &receiver, &Receiver::poke, Qt::QueuedConnection);
    // The receiving thread may not have entered its event loop yet: it is
    // told to quit only once the slot has run.
    QSemaphore finished;
    QObject::connect(&receiver, &Receiver::done, &receiver, [&] { finished.release(); }, Qt::DirectConnection);
    QThread* senderThread = QThread::create([&] {
        emit sender.poke();
        canarySignallingThreadSide(&value, meeting);
    });
    senderThread->start();
    senderThread->wait();
    delete senderThread;
    if (!finished.tryAcquire(1, 120000))
        std::fprintf(stderr, "canary: the queued slot did not run\n");
    receiverThread.quit();
    receiverThread.wait();
}

// A worker posts a functor to the main thread, then goes on with the variable.
void raceThroughInvokeMethod()
{
    alignas(64) static int value = 0;
    Meeting meeting;
    QObject mainObject;
    bool ran = false;
    QThread* worker = QThread::create([&] {
        QMetaObject::invokeMethod(
            &mainObject,
            [&] {
                canaryInvokedFunctorSide(&value, meeting);
                ran = true;
                QCoreApplication::quit();
            },
            Qt::QueuedConnection);
        canaryInvokingWorkerSide(&value, meeting);
    });
    worker->start();
    // Should the functor never come, the program still ends (and fails).
    QTimer::singleShot(120000, &mainObject, [] { QCoreApplication::quit(); });
    QCoreApplication::exec();
    worker->wait();
    delete worker;
    if (!ran)
        std::fprintf(stderr, "canary: the posted functor did not run\n");
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    raceThroughQueuedSlot();
    raceThroughInvokeMethod();
    return 0;
}

#include "thread_sanitizer_canary.moc"
