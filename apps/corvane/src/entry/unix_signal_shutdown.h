// SIGINT, SIGTERM and SIGHUP (Ctrl+C, the session's or the system's request
// to end, the terminal going away) turned into the client's orderly shutdown.
//
// The handler only writes the signal's number into one end of a socket pair
// (non-blocking: a full pair drops the write, the handler never waits); a
// notifier on the other end reads it on the main thread, in a turn of its
// event loop, where the shutdown may run. After the first signal Ctrl+C has
// its default action again, so a second one ends the process at once;
// SIGTERM and SIGHUP stay caught, and every later one joins the shutdown
// already running.
#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class QSocketNotifier;

class UnixSignalShutdown {
public:
    // Catches the three signals from now on. Make it before the Qt
    // application object and any other thread exist; one at a time.
    UnixSignalShutdown();
    // Gives the signals their earlier actions back, then closes the notifier
    // and the socket pair.
    ~UnixSignalShutdown();

    UnixSignalShutdown(const UnixSignalShutdown&) = delete;
    UnixSignalShutdown& operator=(const UnixSignalShutdown&) = delete;

    // False when the socket pair could not be made: the signals then keep
    // their default actions. |error| is the errno of the failure.
    bool installed() const { return m_installed; }
    int error() const { return m_error; }

    // Once the Qt application object exists: the first signal (also one that
    // came before this call) calls |shutdown| in a turn of the event loop;
    // later ones are only logged. Nothing is called once |context| is gone.
    void listen(QObject* context, std::function<void()> shutdown);

private:
    void readSignals();

    int m_fds[2] = { -1, -1 };
    bool m_installed = false;
    int m_error = 0;
    bool m_shutdownCalled = false;
    std::unique_ptr<QSocketNotifier> m_notifier;
    QPointer<QObject> m_context;
    std::function<void()> m_shutdown;
};
