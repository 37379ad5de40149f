// Turns the desktop session's lock notifications into one signal.
#pragma once

#include <QObject>

class PlatformSession;

class SystemLockListener : public QObject {
    Q_OBJECT

public:
    // Follows |session| from construction to destruction.
    explicit SystemLockListener(PlatformSession* session, QObject* parent = nullptr);

signals:
    void lockEventChanged(bool locked);
};
