// How a notification is presented.
#pragma once

#include <QObject>

namespace NotificationType {
Q_NAMESPACE

enum Type : int { Discreet = 0, Info = 1, Warning = 2, Error = 3 };
Q_ENUM_NS(Type)

} // namespace NotificationType
