#include "meetings/meetings_types.h"

#include "core/qml_registration.h"
#include "meetings/interpreter_manager.h"
#include "meetings/language_model.h"
#include "meetings/language_proxy_model.h"
#include "meetings/meeting.h"
#include "meetings/meeting_info.h"
#include "meetings/meeting_manager.h"
#include "meetings/meeting_model.h"
#include "meetings/meeting_proxy_model.h"
#include "meetings/toolbox_card.h"
#include "meetings/toolbox_card_info.h"
#include "meetings/toolbox_card_model.h"
#include "meetings/toolbox_card_proxy_model.h"
#include "meetings/toolbox_manager.h"
#include "meetings/toolbox_option.h"
#include "meetings/toolbox_option_info.h"
#include "meetings/toolbox_option_model.h"
#include "meetings/toolbox_option_proxy_model.h"
#include "meetings/transcription_manager.h"

namespace libkelo {

void registerMeetingsTypes()
{
    qml::creatable<MeetingProxyModel>("MeetingProxyModel");
    qml::uncreatable<Meeting>("Meeting");
    qml::uncreatable<MeetingManager>("MeetingManager");
    qml::uncreatable<MeetingModel>("MeetingModel");
    qml::enumerations(MeetingState::staticMetaObject, "MeetingState");
    qml::creatable<ToolboxCardProxyModel>("ToolboxCardProxyModel");
    qml::creatable<ToolboxOptionProxyModel>("ToolboxOptionProxyModel");
    qml::uncreatable<ToolboxCard>("ToolboxCard");
    qml::uncreatable<ToolboxCardModel>("ToolboxCardModel");
    qml::uncreatable<ToolboxManager>("ToolboxManager");
    qml::uncreatable<ToolboxOption>("ToolboxOption");
    qml::uncreatable<ToolboxOptionModel>("ToolboxOptionModel");
    qml::enumerations(ToolboxOptionStyle::staticMetaObject, "ToolboxOptionStyle");
    qml::enumerations(ToolboxOptionType::staticMetaObject, "ToolboxOptionType");
    qml::creatable<LanguageProxyModel>("LanguageProxyModel");
    qml::uncreatable<LanguageModel>("LanguageModel");
    qml::uncreatable<TranscriptionManager>("TranscriptionManager");
    qml::uncreatable<InterpreterManager>("InterpreterManager");

    qml::metaType<MeetingInfo>("MeetingInfo");
    qml::metaType<QList<MeetingInfo>>("QList<MeetingInfo>");
    qml::metaType<MeetingState::State>("MeetingState::State");
    qml::metaType<ToolboxOptionInfo>("ToolboxOptionInfo");
    qml::metaType<QList<ToolboxOptionInfo>>("QList<ToolboxOptionInfo>");
    qml::metaType<ToolboxCardInfo>("ToolboxCardInfo");
    qml::metaType<QList<ToolboxCardInfo>>("QList<ToolboxCardInfo>");
}

} // namespace libkelo
