#include "meetings/meetings_types.h"

#include "core/qml_registration.h"
#include "meetings/meeting.h"
#include "meetings/meeting_info.h"
#include "meetings/meeting_manager.h"
#include "meetings/meeting_model.h"
#include "meetings/meeting_proxy_model.h"

#include <QMetaType>

namespace libkelo {

void registerMeetingsTypes()
{
    qml::creatable<MeetingProxyModel>("MeetingProxyModel");
    qml::uncreatable<Meeting>("Meeting");
    qml::uncreatable<MeetingManager>("MeetingManager");
    qml::uncreatable<MeetingModel>("MeetingModel");
    qml::enumerations(MeetingState::staticMetaObject, "MeetingState");

    qRegisterMetaType<MeetingInfo>("MeetingInfo");
    qRegisterMetaType<QList<MeetingInfo>>("QList<MeetingInfo>");
}

} // namespace libkelo
