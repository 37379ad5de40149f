// A session bus of the test's own on which no name can be started on demand:
// its configuration lists no service directories, so a client asking for a
// missing name (org.freedesktop.secrets, say) gets an error instead of a
// freshly activated service. start() points DBUS_SESSION_BUS_ADDRESS at it;
// call it before anything in the process connects to the session bus.
#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace testsupport {

class PrivateSessionBus {
public:
    PrivateSessionBus();
    ~PrivateSessionBus();
    PrivateSessionBus(const PrivateSessionBus&) = delete;
    PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;

    // Starts the bus daemon and sets DBUS_SESSION_BUS_ADDRESS; false (with
    // the reason in errorString()) when it did not come up.
    bool start();
    QString address() const { return m_address; }
    QString errorString() const { return m_error; }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QProcess> m_process;
    QString m_address;
    QString m_error;
};

} // namespace testsupport
