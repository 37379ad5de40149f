/*
 * Forwards the session's screenLockChanged() as lockEventChanged(); with a null session it stays
 * silent.
 */
#include "shell/system_lock_listener.h"

#include "shell/platform_session.h"

SystemLockListener::SystemLockListener(PlatformSession* session, QObject* parent)
    : QObject(parent)
{
    if (session)
        connect(session, &PlatformSession::screenLockChanged, this, &SystemLockListener::lockEventChanged);
}
