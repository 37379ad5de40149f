#include "shell/system_session_registration_helper.h"

void SystemSessionRegistrationHelper::setWindow(QWindow*)
{
    // Nothing to register: lock handling goes through SystemLockListener.
}
