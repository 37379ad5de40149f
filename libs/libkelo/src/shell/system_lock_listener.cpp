#include "system_lock_listener.h"

#include "platform_session.h"

SystemLockListener::SystemLockListener(PlatformSession* session, QObject* parent)
    : QObject(parent)
{
    if (session)
        connect(session, &PlatformSession::screenLockChanged, this, &SystemLockListener::lockEventChanged);
}
