/*
 * Records the allowed orientations and signals real changes only; unlocking is locking to the
 * empty set.
 */
#include "screen_orientation_manager.h"

void ScreenOrientationManager::lockOrientations(Qt::ScreenOrientations orientations)
{
    if (orientations == m_allowedOrientations)
        return;
    m_allowedOrientations = orientations;
    emit allowedOrientationsChanged();
}

void ScreenOrientationManager::unlockOrientations()
{
    lockOrientations({});
}
