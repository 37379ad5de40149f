#include "shell/session_bus.h"

#include "flog.h"

#include <QFile>
#include <QtGlobal>
#include <atomic>
#include <sys/stat.h>

namespace sessionbus {

bool available(const QString& runtimeDirectory)
{
    // A non-empty address is enough; whether a bus answers there is not tested.
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return true;
    const QString folder
        = runtimeDirectory.isEmpty() ? qEnvironmentVariable("XDG_RUNTIME_DIR") : runtimeDirectory;
    if (folder.isEmpty())
        return false;
    struct stat status { };
    const QByteArray socket = QFile::encodeName(folder + QStringLiteral("/bus"));
    return ::stat(socket.constData(), &status) == 0 && S_ISSOCK(status.st_mode);
}

QDBusConnection connection()
{
    if (available())
        return QDBusConnection::sessionBus();
    // exchange() returns the previous value, so one caller alone logs, even when several threads
    // arrive together.
    static std::atomic_bool reported { false };
    if (!reported.exchange(true))
        FLOG_INFO << "no session bus; the session's services are unavailable";
    // A name no connection was made under: not connected, and nothing is started.
    return QDBusConnection(QStringLiteral("corvane-no-session-bus"));
}

} // namespace sessionbus
