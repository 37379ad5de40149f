// A desktop portal's screen cast of the test's own: owns
// org.freedesktop.portal.Desktop on a bus connection of its own and answers
// the conversation as the portal documents it (request objects named by the
// caller's handle tokens, answers through their Response signals, session
// objects with Close and Closed), handing out connections to the test's
// PipeWire. What it answers can be scripted, faults included.
#pragma once

#include "pipewire_test_session.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusUnixFileDescriptor>
#include <QList>
#include <QMutex>
#include <QThread>
#include <algorithm>
#include <QMap>
#include <QObject>
#include <QPoint>
#include <QSize>
#include <QTimer>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>

// Plays the portal's side of a screen cast: each call returns a request path at once, and the
// answer follows as a signal on that path. A client creates a session, selects sources, starts,
// and then fetches a PipeWire connection. A shared state, guarded by a mutex, holds both what will
// be answered and what was asked, so a test can script and inspect it from its own thread. The
// portal lives on a separate thread with its own event loop; registering, unregistering and
// deleting are handed to that thread and waited for.
struct FakePortalPair {
    int first = 0;
    int second = 0;
};
// One entry of the streams list in Start's answer: the PipeWire node and a map with its position,
// size and source type.
struct FakePortalStream {
    quint32 node = 0;
    QVariantMap properties;
};
// Both types travel inside a QVariant and so must be known to the meta-type system; how they go
// over D-Bus is registered separately in the portal's constructor.
Q_DECLARE_METATYPE(FakePortalPair)
Q_DECLARE_METATYPE(FakePortalStream)

inline QDBusArgument& operator<<(QDBusArgument& argument, const FakePortalPair& pair)
{
    // The two calls make the numbers one D-Bus structure, (ii); without them they would be two
    // separate values.
    argument.beginStructure();
    argument << pair.first << pair.second;
    argument.endStructure();
    return argument;
}
inline const QDBusArgument& operator>>(const QDBusArgument& argument, FakePortalPair& pair)
{
    // Reads in the order of writing. Registering a type with Qt D-Bus needs both operators, even
    // if one side only writes.
    argument.beginStructure();
    argument >> pair.first >> pair.second;
    argument.endStructure();
    return argument;
}
inline QDBusArgument& operator<<(QDBusArgument& argument, const FakePortalStream& stream)
{
    // Becomes (ua{sv}), an unsigned node id followed by the map.
    argument.beginStructure();
    argument << stream.node << stream.properties;
    argument.endStructure();
    return argument;
}
inline const QDBusArgument& operator>>(const QDBusArgument& argument, FakePortalStream& stream)
{
    argument.beginStructure();
    argument >> stream.node >> stream.properties;
    argument.endStructure();
    return argument;
}

// The object a client finds at its session path. Its Close only runs the callback given to it; the
// Closed signal is sent by the portal as a plain message.
class FakePortalSession : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Session")

public:
    explicit FakePortalSession(std::function<void()> onClose)
        : m_onClose(std::move(onClose))
    {
    }

public slots:
    void Close() { m_onClose(); }

private:
    std::function<void()> m_onClose;
};

class FakeScreenCastPortal : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.ScreenCast")
    Q_PROPERTY(uint version READ version)
    Q_PROPERTY(uint AvailableCursorModes READ availableCursorModes)
    Q_PROPERTY(uint AvailableSourceTypes READ availableSourceTypes)

public:
    // The steps whose answers a test may replace.
    enum Step { CreateSessionStep, SelectSourcesStep, StartStep };

    // A connection with a name of its own has its own address on the bus, so a client in the same
    // process still talks to the portal as to a stranger.
    FakeScreenCastPortal()
        : m_bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("fake-portal")))
    {
        // Must come before the first answer is sent. The list needs its own registration, because
        // streams goes out as an array inside a variant.
        qDBusRegisterMetaType<FakePortalPair>();
        qDBusRegisterMetaType<FakePortalStream>();
        qDBusRegisterMetaType<QList<FakePortalStream>>();
    }

    // The connection is ended by its owner once this object is gone (an
    // object the bus still holds must not go while the connection does).
    ~FakeScreenCastPortal() override { unregister(); }

    bool registerOnBus()
    {
        // The object goes first and the name second: a client may call as soon as the name
        // appears. If the object cannot be registered the name is not requested, and a name owned
        // by another process also gives false.
        return m_bus.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), this,
                   QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties)
            && m_bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop"));
    }

    void unregister()
    {
        // The session objects stay in the map, and so alive, after they leave the bus. A test may
        // unregister early; the destructor then runs this again.
        for (auto it = m_sessions.begin(); it != m_sessions.end(); ++it)
            m_bus.unregisterObject(it.key());
        m_bus.unregisterService(QStringLiteral("org.freedesktop.portal.Desktop"));
        m_bus.unregisterObject(QStringLiteral("/org/freedesktop/portal/desktop"));
    }

    uint version() const { return state().interfaceVersion; }
    uint availableCursorModes() const { return state().cursorModes; }
    // Fixed, unlike the version and the cursor modes, which a test can change through the state.
    uint availableSourceTypes() const { return 1 | 2; }

    // Emits Closed for the newest session, as a desktop ending the share does.
    void closeNewestSession()
    {
        // Works on a copy, so the lock is not held while sending. Without a session it does
        // nothing. The session is not marked as closed by the client, since the client did not
        // close it.
        const State now = state();
        if (now.sessionPaths.isEmpty())
            return;
        QDBusMessage signal = QDBusMessage::createSignal(
            now.sessionPaths.constLast(), QStringLiteral("org.freedesktop.portal.Session"), QStringLiteral("Closed"));
        signal << QVariantMap();
        m_bus.send(signal);
    }

    bool everySessionClosedByClient() const
    {
        QMutexLocker lock(&m_mutex);
        // Without the test for empty, a run that never created a session would count as one that
        // closed them all.
        return !m_closedByClient.isEmpty()
            && std::all_of(m_closedByClient.begin(), m_closedByClient.end(), [](bool closed) { return closed; });
    }

    // What the portal answers and what it was asked.
    struct State {
        uint interfaceVersion = 4;
        uint cursorModes = 1 | 2;
        // Goes out as the response code of Start, where 0 means success.
        quint32 startResponse = 0;
        // While empty, the answer to Start has no restore_token at all.
        QString returnedToken;
        quint32 nodeId = 0;
        QSize streamSize { 800, 600 };
        // When unset, the stream is described without a position.
        std::optional<QPoint> streamPosition = QPoint(0, 0);
        // Replaces the whole argument list of a step's Response, code included, for each later
        // call until the entry is removed. Lists of the wrong length or type can be sent this way.
        QMap<Step, QList<QVariant>> replacedAnswers;

        // One entry for each SelectSources call, in the order of the calls.
        QList<QVariantMap> selectOptions;
        QStringList sessionPaths;
        int remotesOpened = 0;
    };
    // The portal answers on a thread of its own (a client's blocking call
    // from the test's thread must be answered): its state is read and
    // changed under a lock.
    State state() const
    {
        // Returns a copy. Code that needs several fields should take one copy and read them from
        // it, as two calls may see different states.
        QMutexLocker lock(&m_mutex);
        return m_state;
    }
    // The function runs with the lock held. The mutex is not recursive, so calling state() or
    // change() from inside it would hang.
    template <class Change> void change(Change change)
    {
        QMutexLocker lock(&m_mutex);
        change(m_state);
    }

public slots:
    QDBusObjectPath CreateSession(const QVariantMap& options, const QDBusMessage& message)
    {
        // The caller's token makes the path predictable, so a client can know its session's path
        // before the answer arrives.
        const QString session = handle(QStringLiteral("session"), message,
            options.value(QStringLiteral("session_handle_token")).toString());
        // The bus does not own what is registered on it, so m_sessions keeps the object alive.
        // Close takes the lock because a test may be reading the map from its own thread.
        auto object = std::make_shared<FakePortalSession>([this, session] {
            QMutexLocker lock(&m_mutex);
            m_closedByClient[session] = true;
        });
        m_bus.registerObject(session, object.get(), QDBusConnection::ExportAllSlots);
        m_sessions.insert(session, object);
        change([&](State& state) { state.sessionPaths.append(session); });
        {
            // A separate lock after change() has returned, as change() takes the same mutex
            // itself.
            QMutexLocker lock(&m_mutex);
            m_closedByClient.insert(session, false);
        }
        QVariantMap results;
        results.insert(QStringLiteral("session_handle"), session);
        // The response code must be a quint32: a plain int would go out with another D-Bus type.
        return answer(CreateSessionStep, options, message, { quint32(0), results });
    }

    QDBusObjectPath SelectSources(const QDBusObjectPath&, const QVariantMap& options, const QDBusMessage& message)
    {
        // The options are kept as received, so a test can check what the client asked for; the
        // session path is not looked at.
        change([&](State& state) { state.selectOptions.append(options); });
        return answer(SelectSourcesStep, options, message, { quint32(0), QVariantMap() });
    }

    QDBusObjectPath Start(const QDBusObjectPath&, const QString&, const QVariantMap& options, const QDBusMessage& message)
    {
        // One copy for the whole answer, so that a change made by the test meanwhile cannot mix
        // two states.
        const State now = state();
        FakePortalStream stream;
        stream.node = now.nodeId;
        const std::optional<QPoint> streamPosition = now.streamPosition;
        const QSize streamSize = now.streamSize;
        if (streamPosition)
            stream.properties.insert(QStringLiteral("position"),
                QVariant::fromValue(FakePortalPair { streamPosition->x(), streamPosition->y() }));
        stream.properties.insert(
            QStringLiteral("size"), QVariant::fromValue(FakePortalPair { streamSize.width(), streamSize.height() }));
        stream.properties.insert(QStringLiteral("source_type"), quint32(1));
        QVariantMap results;
        results.insert(QStringLiteral("streams"), QVariant::fromValue(QList<FakePortalStream> { stream }));
        if (!now.returnedToken.isEmpty())
            results.insert(QStringLiteral("restore_token"), now.returnedToken);
        return answer(StartStep, options, message, { now.startResponse, results });
    }

    QDBusUnixFileDescriptor OpenPipeWireRemote(const QDBusObjectPath&, const QVariantMap&)
    {
        change([](State& state) { ++state.remotesOpened; });
        const int fd = pipewiretest::Daemons::connectSocket();
        QDBusUnixFileDescriptor descriptor(fd);
        // QDBusUnixFileDescriptor holds a duplicate, so our own descriptor must be closed or each
        // call would leak one. If no connection could be made, the invalid descriptor is returned
        // as it is.
        if (fd >= 0)
            ::close(fd);
        return descriptor;
    }

private:
    static QString handle(const QString& kind, const QDBusMessage& message, const QString& token)
    {
        // The caller's unique name, say :1.42, loses its colon and becomes 1_42, as an object path
        // may not contain dots. With the token abc, a request lives at
        // /org/freedesktop/portal/desktop/request/1_42/abc.
        QString sender = message.service().mid(1);
        sender.replace(QLatin1Char('.'), QLatin1Char('_'));
        return QStringLiteral("/org/freedesktop/portal/desktop/") + kind + QLatin1Char('/') + sender
            + QLatin1Char('/') + token;
    }

    // The request's path now, its Response once the call's reply is out.
    QDBusObjectPath answer(Step step, const QVariantMap& options, const QDBusMessage& message, QList<QVariant> arguments)
    {
        const QString request
            = handle(QStringLiteral("request"), message, options.value(QStringLiteral("handle_token")).toString());
        const State now = state();
        if (now.replacedAnswers.contains(step))
            arguments = now.replacedAnswers.value(step);
        // A zero timer fires only after this slot has returned to the event loop. The arguments
        // are captured by value, so a change of script after the call does not affect this answer,
        // and the portal as context drops it if the portal is deleted first.
        QTimer::singleShot(0, this, [this, request, arguments] {
            QDBusMessage signal = QDBusMessage::createSignal(
                request, QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"));
            signal.setArguments(arguments);
            m_bus.send(signal);
        });
        return QDBusObjectPath(request);
    }

    QDBusConnection m_bus;
    QMap<QString, std::shared_ptr<FakePortalSession>> m_sessions;
    mutable QMutex m_mutex;
    State m_state;
    // By session path: false from creation, true once the client has called Close. Guarded by
    // m_mutex like the state, but not part of the copies that state() returns.
    QMap<QString, bool> m_closedByClient;
};

// The fake portal on a thread of its own, registered on the bus from the
// start to the end of this object.
class FakePortalThread {
public:
    FakePortalThread()
        : m_portal(new FakeScreenCastPortal)
    {
        m_thread.setObjectName(QStringLiteral("FakePortal"));
        m_thread.start();
        // Made on the caller's thread and then moved, so that calls from the bus are handled by
        // the new thread's event loop while the test's thread may be blocked.
        m_portal->moveToThread(&m_thread);
    }
    ~FakePortalThread()
    {
        // Deleted on its own thread, and waited for, because the event loop must still run to do
        // it. Only then is the thread ended, and the named connection goes last.
        QMetaObject::invokeMethod(m_portal, [this] { delete m_portal; }, Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
        QDBusConnection::disconnectFromBus(QStringLiteral("fake-portal"));
    }
    FakePortalThread(const FakePortalThread&) = delete;
    FakePortalThread& operator=(const FakePortalThread&) = delete;

    bool registerOnBus()
    {
        bool done = false;
        // Waiting for the call makes it right to capture the local by reference. Called from the
        // portal's own thread, this would hang.
        QMetaObject::invokeMethod(
            m_portal, [&] { done = m_portal->registerOnBus(); }, Qt::BlockingQueuedConnection);
        return done;
    }
    void unregister()
    {
        QMetaObject::invokeMethod(m_portal, [this] { m_portal->unregister(); }, Qt::BlockingQueuedConnection);
    }
    // Calls through this run on the caller's thread, so it is meant for the members that lock the
    // state or only send a signal.
    FakeScreenCastPortal* operator->() { return m_portal; }

private:
    QThread m_thread;
    // A plain pointer, since the object has to be deleted on its own thread and not by a member's
    // destructor.
    FakeScreenCastPortal* m_portal;
};
