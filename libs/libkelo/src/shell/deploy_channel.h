// The release channel the user picks for updates.
#pragma once

#include <QObject>

namespace DeployChannel {
Q_NAMESPACE

enum Channel {
    Stable = 0,
    Beta = 1,
    Internal = 2,
    Insider = 3,
};
Q_ENUM_NS(Channel)

} // namespace DeployChannel
