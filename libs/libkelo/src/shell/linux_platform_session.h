// The desktop session on Linux: the display is kept awake through the
// session bus's org.freedesktop.ScreenSaver, lock, unlock and sleep come from
// logind, and camera access follows the readability of the video device nodes.
#pragma once

#include "shell/platform_session.h"

#include <QDBusConnection>
#include <QString>
#include <optional>

class QDBusPendingCallWatcher;

class LinuxPlatformSession : public PlatformSession {
    Q_OBJECT

public:
    // |sessionBus| carries the screen saver, |systemBus| logind.
    LinuxPlatformSession(
        const QDBusConnection& sessionBus, const QDBusConnection& systemBus, QObject* parent = nullptr);
    ~LinuxPlatformSession() override;

    void setKeepDisplayAwake(bool on) override;
    // Authorized when some video device can be read or there is none; Denied
    // when every one is unreadable (the user is not in the video group).
    Access cameraAccess() const override;
    // Linux desktops do not gate the microphone.
    Access microphoneAccess() const override { return Access::Authorized; }

    // Folder of the video device nodes ("/dev").
    void setDeviceDirectory(const QString& directory) { m_deviceDirectory = directory; }
    // The logind session whose lock signals are followed; empty until known.
    QString sessionPath() const { return m_sessionPath; }

signals:
    // The logind session has been found and its lock signals are followed.
    void sessionPathChanged(const QString& path);

private slots:
    void onLock();
    void onUnlock();
    void onPrepareForSleep(bool start);

private:
    void requestSession();
    void onSessionReply(QDBusPendingCallWatcher* watcher);
    void sendInhibit();
    void onInhibitReply(QDBusPendingCallWatcher* watcher);
    void sendUnInhibit();

    QDBusConnection m_sessionBus;
    QDBusConnection m_systemBus;
    QString m_deviceDirectory = QStringLiteral("/dev");
    QString m_sessionPath;

    bool m_keepAwake = false;
    bool m_inhibitPending = false;
    std::optional<uint> m_inhibitCookie;
};
