// Two deliberate data races whose both sides run in Qt's threads, for the
// thread-sanitizer run to prove that it still sees such races: one between two
// QThreads through a queued slot, one between a worker and the main thread
// through QMetaObject::invokeMethod. The program only makes the races; the
// script beside it counts the reports (tsan_canary_check.sh).
//
// Each side writes and reads its variable many times while the other does the
// same; the two sides meet on relaxed atomics first, which the sanitizer does
// not take for an order, so that the accesses really overlap and nothing
// orders them. The compiler barrier keeps every access in the loop.
#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QThread>

#include <atomic>
#include <cstdio>

#include <dlfcn.h>

namespace {

constexpr int kRounds = 20000;

// Two threads' meeting point that orders nothing for the sanitizer.
class Rendezvous {
public:
    void arriveAndWait()
    {
        arrived_.fetch_add(1, std::memory_order_relaxed);
        while (arrived_.load(std::memory_order_relaxed) < 2) {
            QThread::yieldCurrentThread();
        }
    }

private:
    std::atomic<int> arrived_{0};
};

// The racing accesses. Not inlined, so that each report names its race.
[[gnu::noinline]] void touchQueuedSlotRace(long& value)
{
    for (int i = 0; i < kRounds; ++i) {
        value = value + 1;
        asm volatile("" ::: "memory");
    }
}

[[gnu::noinline]] void touchInvokeMethodRace(long& value)
{
    for (int i = 0; i < kRounds; ++i) {
        value = value + 1;
        asm volatile("" ::: "memory");
    }
}

long queuedSlotValue = 0;
long invokeMethodValue = 0;

// Lives in the receiving thread; its slot runs there from a queued signal.
class Receiver : public QObject {
    Q_OBJECT
public:
    explicit Receiver(Rendezvous& meeting)
        : meeting_(meeting)
    {
    }

public slots:
    void race()
    {
        meeting_.arriveAndWait();
        touchQueuedSlotRace(queuedSlotValue);
        emit done();
    }

signals:
    void done();

private:
    Rendezvous& meeting_;
};

// Emits the queued signal from its own thread, then races the slot.
class Sender : public QThread {
    Q_OBJECT
public:
    explicit Sender(Rendezvous& meeting)
        : meeting_(meeting)
    {
    }

signals:
    void go();

protected:
    void run() override
    {
        emit go();
        meeting_.arriveAndWait();
        touchQueuedSlotRace(queuedSlotValue);
    }

private:
    Rendezvous& meeting_;
};

void raceBetweenTwoQThreads()
{
    Rendezvous meeting;
    QThread receiverThread;
    Receiver receiver(meeting);
    receiver.moveToThread(&receiverThread);
    Sender sender(meeting);
    QObject::connect(&sender, &Sender::go, &receiver, &Receiver::race, Qt::QueuedConnection);
    QObject::connect(&receiver, &Receiver::done, &receiverThread, &QThread::quit, Qt::DirectConnection);
    receiverThread.start();
    sender.start();
    sender.wait();
    receiverThread.wait();
}

void raceBetweenWorkerAndMainThread(QCoreApplication& app)
{
    Rendezvous meeting;
    QThread* worker = QThread::create([&] {
        QMetaObject::invokeMethod(
            &app,
            [&] {
                meeting.arriveAndWait();
                touchInvokeMethodRace(invokeMethodValue);
                QCoreApplication::quit();
            },
            Qt::QueuedConnection);
        meeting.arriveAndWait();
        touchInvokeMethodRace(invokeMethodValue);
    });
    worker->start();
    app.exec();
    worker->wait();
    delete worker;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Which Qt Core the races run on: the check wants the instrumented one.
    Dl_info core{};
    if (dladdr(reinterpret_cast<void*>(&qVersion), &core) != 0 && core.dli_fname != nullptr) {
        std::printf("Qt Core: %s\n", core.dli_fname);
    }
    raceBetweenTwoQThreads();
    raceBetweenWorkerAndMainThread(app);
    return 0;
}

#include "tsan_canary.moc"
