// The user's session bus, only where the session has one: its address in the
// environment, or the user bus socket in the runtime folder. A bus is never
// started for the client: one made for it alone would carry none of the
// services it talks to (screen saver, file manager, secrets).
#pragma once

#include <QDBusConnection>
#include <QString>

namespace sessionbus {

// Whether this environment names a session bus: DBUS_SESSION_BUS_ADDRESS set,
// or |runtimeDirectory| (default: XDG_RUNTIME_DIR) holding the socket "bus".
bool available(const QString& runtimeDirectory = QString());

// The session bus when available(); otherwise a connection that is not
// connected (its calls fail at once), and one INFO record the first time.
QDBusConnection connection();

} // namespace sessionbus
