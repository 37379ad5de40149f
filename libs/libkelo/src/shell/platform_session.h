// The desktop session as the client needs it: keeping the display awake,
// screen lock and sleep notifications, and camera and microphone access.
// LinuxPlatformSession serves it from the session's services; tests use a fake.
#pragma once

#include <QObject>

class PlatformSession : public QObject {
    Q_OBJECT

public:
    enum class Access {
        NotDetermined = 0,
        Denied = 1,
        Authorized = 2,
    };

    using QObject::QObject;

    // Keeps the display from sleeping while on; repeated calls with the same
    // value change nothing.
    virtual void setKeepDisplayAwake(bool on) = 0;
    virtual Access cameraAccess() const = 0;
    virtual Access microphoneAccess() const = 0;

signals:
    void screenLockChanged(bool locked);
    // True just before the system sleeps, false once it has woken up.
    void sleepChanged(bool sleeping);
};
