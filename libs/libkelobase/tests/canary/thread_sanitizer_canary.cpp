// Deliberate data races that pass through Qt's hand-offs between threads and
// through the code of Qt's libraries that calls ours on a thread of its own:
// - between two QThreads through a queued slot, and between a worker and the
//   main thread through QMetaObject::invokeMethod: in each, the posting thread
//   goes on using a variable after posting while the receiving thread uses it
//   in the slot;
// - a slot run from QTcpSocket::readyRead on one QThread against a timer's slot
//   on another;
// - a property getter that a QML binding reads on the main thread against a
//   worker thread writing the value behind it;
// - a handler of a signal that a control's template emits (a button's
//   checkedChanged) against a worker;
// - a QVideoSink::videoFrameChanged handler, run on the thread that delivers the
//   frame, against the main thread;
// - an item's main-thread state that updatePaintNode hands to its node by
//   pointer instead of by value, used on the render thread of the threaded
//   render loop while the main thread writes it (a run of its own, on an X
//   display);
// - a main-thread slot that the XCB platform's event loop runs against a
//   worker (in that same run);
// - a thread still running when the application object goes, against the
//   destructor of an object parented to the application.
// Nothing orders the two sides of any of them. Besides the races, a Qt Quick
// item's QML handler takes two locks in one order and then in the other (a
// lock-order inversion) and unlocks a mutex it does not hold, so that the
// sanitizer's lock reports inside code that Qt's QML and Quick libraries run
// are seen too. The thread-sanitizer run passes
// only when ThreadSanitizer reports each, and nothing else
// (thread_sanitizer_canary.sh counts them), so a suppression or a build that
// hides races between Qt threads, or in code a Qt library calls, turns it red.
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QHostAddress>
#include <QObject>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGNode>
#include <QSemaphore>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <QVideoFrame>
#include <QVideoFrameFormat>
#include <QVideoSink>

#include <memory>

#include <atomic>
#include <mutex>
#include <pthread.h>
#include <cstdio>
#include <cstring>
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
// A side whose partner never comes (its handler did not run) goes on alone
// after two minutes, so that the program still ends (and fails).
struct Meeting {
    std::atomic<int> arrived { 0 };
    void meet()
    {
        arrived.fetch_add(1, std::memory_order_relaxed);
        QElapsedTimer waited;
        waited.start();
        while (arrived.load(std::memory_order_relaxed) < 2 && waited.elapsed() < 120000)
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

// Reads the variable as often, for the side that only reads.
__attribute__((noinline)) int scan(const int* value, Meeting& meeting)
{
    meeting.meet();
    int sum = 0;
    for (int i = 0; i < rounds; ++i) {
        sum += *value;
        asm volatile("" ::: "memory");
    }
    return sum;
}

// Distinct frames name the sides in the reports.
__attribute__((noinline)) void canaryQueuedSlotSide(int* value, Meeting& meeting) { churn(value, meeting); }
__attribute__((noinline)) void canarySignallingThreadSide(int* value, Meeting& meeting) { churn(value, meeting); }
__attribute__((noinline)) void canaryInvokedFunctorSide(int* value, Meeting& meeting) { churn(value, meeting); }
__attribute__((noinline)) void canaryInvokingWorkerSide(int* value, Meeting& meeting) { churn(value, meeting); }
__attribute__((noinline)) void canaryReadyReadSide(int* value, Meeting& meeting) { churn(value, meeting); }
__attribute__((noinline)) void canaryTimerSide(int* value, Meeting& meeting) { churn(value, meeting); }
__attribute__((noinline)) int canaryBindingGetterSide(const int* value, Meeting& meeting) { return scan(value, meeting); }
__attribute__((noinline)) void canaryPropertyWriterSide(int* value, Meeting& meeting) { churn(value, meeting); }
__attribute__((noinline)) void canaryFrameHandlerSide(int* value, Meeting& meeting) { churn(value, meeting); }
__attribute__((noinline)) void canaryMainThreadFrameSide(int* value, Meeting& meeting) { churn(value, meeting); }
__attribute__((noinline)) void canaryRenderThreadSide(int* value, Meeting& meeting) { churn(value, meeting); }
__attribute__((noinline)) void canaryItemStateSide(int* value, Meeting& meeting) { churn(value, meeting); }
__attribute__((noinline)) void canaryTemplateSignalSide(int* value, Meeting& meeting) { churn(value, meeting); }
__attribute__((noinline)) void canaryTemplateWorkerSide(int* value, Meeting& meeting) { churn(value, meeting); }
__attribute__((noinline)) void canaryEventLoopSlotSide(int* value, Meeting& meeting) { churn(value, meeting); }
__attribute__((noinline)) void canaryEventLoopWorkerSide(int* value, Meeting& meeting) { churn(value, meeting); }
__attribute__((noinline)) void canaryApplicationChildSide(int* value, Meeting& meeting) { churn(value, meeting); }
__attribute__((noinline)) void canaryLingeringThreadSide(int* value, Meeting& meeting) { churn(value, meeting); }

// Two locks taken in either order, and a mutex unlocked that nobody holds: the
// sanitizer reports both kinds from the stacks that took and released them.
std::mutex firstLock;
std::mutex secondLock;
pthread_mutex_t unheldLock = PTHREAD_MUTEX_INITIALIZER;
__attribute__((noinline)) void canaryLockOrderFirstSide()
{
    std::lock_guard first(firstLock);
    std::lock_guard second(secondLock);
}
__attribute__((noinline)) void canaryLockOrderSecondSide()
{
    std::lock_guard second(secondLock);
    std::lock_guard first(firstLock);
}
__attribute__((noinline)) void canaryUnheldUnlockSide() { pthread_mutex_unlock(&unheldLock); }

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

// A socket on one QThread reads what a peer sent (the slot run from readyRead),
// while a timer's slot on another QThread uses the same variable.
void raceThroughReadyRead()
{
    alignas(64) static int value = 0;
    Meeting meeting;
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost, 0)) {
        std::fprintf(stderr, "canary: the slot run from readyRead did not run (no listener)\n");
        return;
    }
    const quint16 port = server.serverPort();
    bool read = false;
    bool timed = false;
    QThread* socketThread = QThread::create([&] {
        QEventLoop loop;
        QTcpSocket socket;
        QObject::connect(&socket, &QTcpSocket::readyRead, &loop, [&] {
            socket.readAll();
            canaryReadyReadSide(&value, meeting);
            read = true;
            loop.quit();
        });
        QTimer::singleShot(120000, &loop, &QEventLoop::quit);
        socket.connectToHost(QHostAddress::LocalHost, port);
        loop.exec();
    });
    QThread* timerThread = QThread::create([&] {
        QEventLoop loop;
        QTimer::singleShot(0, &loop, [&] {
            canaryTimerSide(&value, meeting);
            timed = true;
            loop.quit();
        });
        loop.exec();
    });
    socketThread->start();
    timerThread->start();
    if (server.waitForNewConnection(120000)) {
        std::unique_ptr<QTcpSocket> peer(server.nextPendingConnection());
        peer->write("canary");
        peer->waitForBytesWritten(120000);
        socketThread->wait();
    }
    socketThread->wait();
    timerThread->wait();
    delete socketThread;
    delete timerThread;
    if (!read)
        std::fprintf(stderr, "canary: the slot run from readyRead did not run\n");
    if (!timed)
        std::fprintf(stderr, "canary: the timer slot did not run\n");
}

// The object behind a QML binding: its getter reads a value that a worker writes.
class BindingSource : public QObject {
    Q_OBJECT
    Q_PROPERTY(int value READ value NOTIFY valueChanged)
public:
    const int* store = nullptr;
    Meeting* meeting = nullptr;
    int value() const { return canaryBindingGetterSide(store, *meeting); }
signals:
    void valueChanged();
};

// A worker writes the value while the main thread evaluates a binding that reads it.
void raceThroughQmlBinding()
{
    alignas(64) static int value = 0;
    Meeting meeting;
    BindingSource source;
    source.store = &value;
    source.meeting = &meeting;
    QQmlEngine engine;
    engine.rootContext()->setContextProperty(QStringLiteral("canarySource"), &source);
    QQmlComponent component(&engine);
    component.setData("import QtQml\nQtObject { property int seen: canarySource.value }\n", QUrl());
    QThread* worker = QThread::create([&] { canaryPropertyWriterSide(&value, meeting); });
    worker->start();
    std::unique_ptr<QObject> object(component.create());
    if (!object)
        std::fprintf(stderr, "canary: the binding did not run: %s\n", qPrintable(component.errorString()));
    worker->wait();
    delete worker;
}

// What a QML handler calls: the variable a worker uses.
class TemplateTarget : public QObject {
    Q_OBJECT
public:
    int* value = nullptr;
    Meeting* meeting = nullptr;
    bool touched = false;
    Q_INVOKABLE void touch()
    {
        canaryTemplateSignalSide(value, *meeting);
        touched = true;
    }
};

// A checkable button of the controls' templates, toggled from C++, runs its
// onCheckedChanged handler (inside the template's own toggle) while a worker
// uses the same variable.
void raceThroughTemplateSignal()
{
    alignas(64) static int value = 0;
    Meeting meeting;
    TemplateTarget target;
    target.value = &value;
    target.meeting = &meeting;
    QQmlEngine engine;
    engine.rootContext()->setContextProperty(QStringLiteral("canaryTarget"), &target);
    QQmlComponent component(&engine);
    component.setData("import QtQuick.Templates as T\n"
                      "T.Button { checkable: true; onCheckedChanged: canaryTarget.touch() }\n",
        QUrl());
    std::unique_ptr<QObject> button(component.create());
    if (!button) {
        std::fprintf(stderr, "canary: the template's handler did not run: %s\n", qPrintable(component.errorString()));
        return;
    }
    QThread* worker = QThread::create([&] { canaryTemplateWorkerSide(&value, meeting); });
    worker->start();
    if (!QMetaObject::invokeMethod(button.get(), "toggle"))
        std::fprintf(stderr, "canary: the template's toggle could not be called\n");
    worker->wait();
    delete worker;
    if (!target.touched)
        std::fprintf(stderr, "canary: the template's handler did not run\n");
}

// What a Qt Quick item's QML handler calls: the locks above.
class LockTarget : public QObject {
    Q_OBJECT
public:
    bool locked = false;
    Q_INVOKABLE void lockBothWays()
    {
        canaryLockOrderFirstSide();
        canaryLockOrderSecondSide();
        canaryUnheldUnlockSide();
        locked = true;
    }
};

// An item resized from C++ runs its onWidthChanged handler inside Qt Quick's
// setWidth, and the handler takes the locks.
void locksThroughQuickHandler()
{
    LockTarget target;
    QQmlEngine engine;
    engine.rootContext()->setContextProperty(QStringLiteral("canaryLocks"), &target);
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nItem { onWidthChanged: canaryLocks.lockBothWays() }\n", QUrl());
    std::unique_ptr<QObject> object(component.create());
    auto* item = qobject_cast<QQuickItem*>(object.get());
    if (!item) {
        std::fprintf(stderr, "canary: the item's handler did not run: %s\n", qPrintable(component.errorString()));
        return;
    }
    item->setWidth(10);
    if (!target.locked)
        std::fprintf(stderr, "canary: the item's handler did not run\n");
}

// A thread of its own delivers a frame to a sink (as a media back end's thread
// does); the handler runs there while the main thread uses the same variable.
void raceThroughVideoSink()
{
    alignas(64) static int value = 0;
    Meeting meeting;
    QVideoSink sink;
    bool handled = false;
    QObject::connect(&sink, &QVideoSink::videoFrameChanged, &sink, [&](const QVideoFrame&) {
        canaryFrameHandlerSide(&value, meeting);
        handled = true;
    }, Qt::DirectConnection);
    const QVideoFrame frame(QVideoFrameFormat(QSize(16, 16), QVideoFrameFormat::Format_RGBA8888));
    QThread* producer = QThread::create([&] { sink.setVideoFrame(frame); });
    producer->start();
    canaryMainThreadFrameSide(&value, meeting);
    producer->wait();
    delete producer;
    if (!handled)
        std::fprintf(stderr, "canary: the frame handler did not run\n");
}

// The node keeps a pointer to its item's state (the fault: updatePaintNode
// should copy the value) and uses it (reads and counts on) on the render thread
// when the scene is drawn, after the main thread has been let go (so not in the first frame,
// which the main thread waits for). Before it reads, it tells the main thread
// to write the state.
class StateNode : public QSGNode {
public:
    int* state = nullptr;
    Meeting* meeting = nullptr;
    QSemaphore* reading = nullptr;
    bool armed = false;
    bool done = false;
    StateNode() { setFlag(UsePreprocess); }
    void preprocess() override
    {
        if (!armed || done)
            return;
        done = true;
        reading->release();
        canaryRenderThreadSide(state, *meeting);
    }
};

class StateItem : public QQuickItem {
public:
    int state = 0;
    Meeting meeting;
    QSemaphore reading;
    bool armed = false;
    StateItem() { setFlag(ItemHasContents); }

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override
    {
        auto* node = static_cast<StateNode*>(old);
        if (!node) {
            node = new StateNode;
            node->state = &state;
            node->meeting = &meeting;
            node->reading = &reading;
        }
        node->armed = armed;
        node->markDirty(QSGNode::DirtyForceUpdate);
        return node;
    }
};

// A window of the threaded render loop draws the item; once its first frame is
// out, the item asks for another, in which the node reads the state while the
// main thread writes it (outside its event loop, which the next race covers).
void raceThroughRenderThread()
{
    QQuickWindow window;
    StateItem item;
    item.setParentItem(window.contentItem());
    item.setSize(QSizeF(16, 16));
    QObject::connect(&window, &QQuickWindow::frameSwapped, &item, [&] {
        if (!item.armed) {
            item.armed = true;
            item.update();
        }
    }, Qt::QueuedConnection);
    window.resize(64, 64);
    window.show();
    QElapsedTimer waited;
    waited.start();
    bool reading = false;
    while (!(reading = item.reading.tryAcquire(1, 10)) && waited.elapsed() < 120000)
        QCoreApplication::processEvents();
    if (reading)
        canaryItemStateSide(&item.state, item.meeting);
    else
        std::fprintf(stderr, "canary: the render thread's read of the item's state did not run\n");
    // The frame ends before the window goes.
    QCoreApplication::processEvents();
    window.hide();
    item.setParentItem(nullptr);
}

// A timer's slot, run on the main thread by the event loop of the XCB platform
// (its dispatcher runs Core's and then reads the X server's events), against a
// worker started before it.
void raceThroughXcbEventLoop()
{
    alignas(64) static int value = 0;
    Meeting meeting;
    QObject mainObject;
    bool ran = false;
    QThread* worker = QThread::create([&] { canaryEventLoopWorkerSide(&value, meeting); });
    QTimer::singleShot(0, &mainObject, [&] {
        canaryEventLoopSlotSide(&value, meeting);
        ran = true;
        QCoreApplication::quit();
    });
    QTimer::singleShot(120000, &mainObject, [] { QCoreApplication::quit(); });
    worker->start();
    QCoreApplication::exec();
    worker->wait();
    delete worker;
    if (!ran)
        std::fprintf(stderr, "canary: the slot run from the XCB event loop did not run\n");
}

// An object parented to the application, as a singleton of the client may be:
// the application's destructor destroys it.
class ApplicationChild : public QObject {
public:
    int* value = nullptr;
    Meeting* meeting = nullptr;
    using QObject::QObject;
    ~ApplicationChild() override { canaryApplicationChildSide(value, *meeting); }
};

// The fault the client must not have: a thread of its own still at work while
// the application object goes (here joined only after it).
struct LingeringThread {
    alignas(64) int value = 0;
    Meeting meeting;
    std::thread thread;
    void start(QCoreApplication& app)
    {
        auto* child = new ApplicationChild(&app);
        child->value = &value;
        child->meeting = &meeting;
        thread = std::thread([this] { canaryLingeringThreadSide(&value, meeting); });
    }
};

// The races above on an application object that is gone before the lingering
// thread is joined.
int runRaces(int argc, char** argv, bool onXDisplay, LingeringThread& lingering)
{
    QGuiApplication app(argc, argv);
    if (onXDisplay) {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            std::fprintf(stderr, "canary: the X display's races did not run (platform %s)\n",
                qPrintable(QGuiApplication::platformName()));
        raceThroughXcbEventLoop();
        raceThroughRenderThread();
        return 0;
    }
    raceThroughQueuedSlot();
    raceThroughInvokeMethod();
    raceThroughReadyRead();
    raceThroughQmlBinding();
    raceThroughTemplateSignal();
    raceThroughVideoSink();
    locksThroughQuickHandler();
    lingering.start(app);
    return 0;
}

} // namespace

// With --x-display the program runs the races through the XCB platform's event
// loop and Qt Quick's render thread, on the X display; else the others, on the
// offscreen platform (its event loop is Qt GUI's own).
int main(int argc, char** argv)
{
    const bool onXDisplay = argc > 1 && std::strcmp(argv[1], "--x-display") == 0;
    if (onXDisplay) {
        // The render thread must be Qt Quick's own, whatever the GL driver suggests.
        qputenv("QSG_RENDER_LOOP", "threaded");
        qputenv("QT_QPA_PLATFORM", "xcb");
    } else {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    LingeringThread lingering;
    const int status = runRaces(argc, argv, onXDisplay, lingering);
    if (lingering.thread.joinable())
        lingering.thread.join();
    else if (!onXDisplay)
        std::fprintf(stderr, "canary: the lingering thread did not run\n");
    return status;
}

#include "thread_sanitizer_canary.moc"
