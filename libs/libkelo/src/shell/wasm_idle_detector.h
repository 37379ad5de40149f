// The browser's idle detection, asked by the user interface it shares with the
// browser edition. The desktop client only keeps the enabled flag; detection
// is never available and no permission is ever asked.
#pragma once

#include <QObject>

class WasmIdleDetector : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)
    Q_PROPERTY(PermissionState permissionState READ permissionState NOTIFY permissionStateChanged)
    Q_PROPERTY(
        bool permissionRequestInProgress READ permissionRequestInProgress NOTIFY permissionRequestInProgressChanged)
    Q_PROPERTY(bool available READ available CONSTANT)

public:
    enum PermissionState { Undefined = 0, Denied = 1, Granted = 2, Prompt = 3 };
    Q_ENUM(PermissionState)

    // The one instance, made on first use and destroyed at exit.
    static WasmIdleDetector* instance();

    bool enabled() const { return m_enabled; }
    void setEnabled(bool enable);
    PermissionState permissionState() const { return Undefined; }
    bool permissionRequestInProgress() const { return false; }
    bool available() const { return false; }

    Q_INVOKABLE void requestPermission() { }

signals:
    void enabledChanged(bool enable);
    void permissionStateChanged(WasmIdleDetector::PermissionState state);
    void permissionRequestInProgressChanged(bool inProgress);
    void lockEventChanged(bool locked);

private:
    WasmIdleDetector() = default;

    bool m_enabled = false;
};
