// A real Secret Service (GNOME Keyring's daemon, secrets component only) on the
// test's private session bus. The daemon runs in the foreground, unlocks (or
// creates) its login keyring with a throw-away password and keeps the keyring
// under the test's XDG_DATA_HOME. start() returns once
// org.freedesktop.secrets has an owner on the bus; the destructor ends the
// daemon. For programs that run inside their own session bus (_dbus_test).
#pragma once

#include <QProcess>
#include <QString>
#include <chrono>
#include <memory>

namespace testsupport {

class SecretServiceTestPeer {
public:
    static constexpr const char* serviceName = "org.freedesktop.secrets";

    SecretServiceTestPeer();
    ~SecretServiceTestPeer();
    SecretServiceTestPeer(const SecretServiceTestPeer&) = delete;
    SecretServiceTestPeer& operator=(const SecretServiceTestPeer&) = delete;

    // Starts the daemon and waits for its bus name; false (with the reason in
    // errorString()) when it did not come up within |timeout|.
    bool start(std::chrono::milliseconds timeout = std::chrono::seconds(20));
    // Ends the daemon and waits until its bus name is gone.
    void stop();

    bool isRunning() const;
    QString errorString() const { return m_error; }

    // Whether the bus name has an owner now.
    static bool isServiceOnBus();
    // Makes QtKeychain pick the Secret Service (through libsecret) rather
    // than a KDE wallet: clears the desktop variables it looks at.
    static void preferSecretService();

private:
    std::unique_ptr<QProcess> m_process;
    QString m_error;
};

} // namespace testsupport
