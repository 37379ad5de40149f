// Why a user-stream service is being shut down.
#pragma once

#include <QMetaType>
#include <ostream>

enum class ShutdownReason {
    None = 0,
    Quitting = 1,
    Updating = 2,
    ChangingRoom = 3,
};

Q_DECLARE_METATYPE(ShutdownReason)

// "None", "Quitting", "Updating", "ChangingRoom"; "unknown reason" otherwise.
std::ostream& operator<<(std::ostream& os, ShutdownReason reason);
