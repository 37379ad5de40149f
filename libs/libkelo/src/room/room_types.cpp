#include "room/room_types.h"

#include "core/qml_registration.h"
#include "room/user.h"
#include "room/user_info.h"

#include <QMetaType>

namespace libkelo {

void registerRoomTypes()
{
    qml::enumerations(UserSource::staticMetaObject, "UserSource");
    qml::enumerations(UserState::staticMetaObject, "UserState");
    qml::enumerations(UserBandwidthMode::staticMetaObject, "UserBandwidthMode");
    qml::enumerations(UserStageCaptureState::staticMetaObject, "UserStageCaptureState");

    qRegisterMetaType<UserInfo>("UserInfo");
    qRegisterMetaType<User*>("User*");
}

} // namespace libkelo
