/*
 * Makes the room classes known to QML and to Qt's meta-type system in one call. Classes that QML
 * may instantiate, such as the proxy models and the metrics helpers, are registered as creatable.
 * Those whose objects come from C++ are uncreatable: QML can use the type but not make one.
 * Enumerations and value types have calls of their own. All this has to happen before any QML that
 * uses the names is loaded.
 */
#include "room/room_types.h"

#include "core/qml_registration.h"
#include "room/chat_language_model.h"
#include "room/chat_language_proxy_model.h"
#include "room/chat_master_proxy_model.h"
#include "room/chat_model.h"
#include "room/chat_msg.h"
#include "room/chat_msg_info.h"
#include "room/chat_proxy_model.h"
#include "room/clone_users_provider.h"
#include "room/country_code.h"
#include "room/event_metrics.h"
#include "room/gauge_metrics.h"
#include "room/histogram_metrics.h"
#include "room/metrics_field.h"
#include "room/metrics_receiver.h"
#include "room/metrics_tag.h"
#include "room/notification_info.h"
#include "room/notification_manager.h"
#include "room/notification_proxy_model.h"
#include "room/notification_type.h"
#include "room/paginated_proxy_model.h"
#include "room/raised_hands_proxy_model.h"
#include "room/random_tester_name.h"
#include "room/reaction_registry.h"
#include "room/speaker_candidates.h"
#include "room/stream_manager.h"
#include "room/stream_quality_selector.h"
#include "room/stage_capture_proxy_model.h"
#include "room/subroom_model.h"
#include "room/subroom_proxy_model.h"
#include "room/user.h"
#include "room/user_capabilities.h"
#include "room/user_info.h"
#include "room/user_media.h"
#include "room/user_model.h"
#include "room/user_model_audio_info.h"
#include "room/user_proxy_model.h"
#include "room/user_reaction.h"
#include "room/user_selector.h"
#include "room/user_sort_proxy_model.h"
#include "room/waiting_user_subroom_model.h"

#include <QList>

namespace libkelo {

// Each string is a name that others refer to by its text, so changing one breaks its users without
// a compile error.
void registerRoomTypes()
{
    qml::enumerations(UserSource::staticMetaObject, "UserSource");
    qml::enumerations(UserState::staticMetaObject, "UserState");
    qml::enumerations(UserBandwidthMode::staticMetaObject, "UserBandwidthMode");
    qml::enumerations(UserStageCaptureState::staticMetaObject, "UserStageCaptureState");
    qml::enumerations(UserReactionType::staticMetaObject, "UserReactionType");
    // The function is passed, not an object, so QML and C++ share the one registry. Its
    // toReactionId() takes a UserReactionType value, which the enumeration registered just above
    // lets QML name.
    qml::singleton<ReactionRegistry>("ReactionRegistry", &ReactionRegistry::instance);

    qml::enumerations(ChatMsgType::staticMetaObject, "ChatMsgType");
    qml::uncreatable<User>("User");
    qml::uncreatable<UserCapabilities>("UserCapabilities");
    qml::uncreatable<UserModel>("UserModel");
    qml::uncreatable<UserMedia>("UserMedia");
    qml::uncreatable<StreamQualitySelector>("StreamQualitySelector");
    qml::uncreatable<StreamManager>("StreamManager");
    qml::uncreatable<SubroomModel>("SubroomModel");
    // The proxies can be made in QML, so several views can each filter the same source model in
    // their own way.
    qml::creatable<SubroomProxyModel>("SubroomProxyModel");
    qml::creatable<UserSortProxyModel>("UserSortProxyModel");
    qml::creatable<UserProxyModel>("UserProxyModel");
    qml::creatable<RaisedHandsProxyModel>("RaisedHandsProxyModel");
    qml::creatable<StageCaptureProxyModel>("StageCaptureProxyModel");
    qml::creatable<PaginatedProxyModel>("PaginatedProxyModel");
    qml::creatable<UserSelector>("UserSelector");
    qml::creatable<WaitingUserSubroomModel>("WaitingUserSubroomModel");
    qml::creatable<UserModelAudioInfo>("UserModelAudioInfo");
    qml::uncreatable<CloneUsersProvider>("CloneUsersProvider");
    // SpeakerCandidates builds nothing between classBegin() and componentComplete(), so the
    // properties of a QML declaration may be set in any order.
    qml::creatable<SpeakerCandidates>("SpeakerCandidates");
    // A contribution needs a participant and an owning SpeakerCandidates, which makes it;
    // contributionOf() hands it out.
    qml::uncreatable<SpeakerContribution>("SpeakerContribution");

    // Queued connections copy their arguments, which Qt can do only for types its meta-type system
    // knows.
    qml::metaType<UserInfo>("UserInfo");
    qml::metaType<UserBandwidthMode::Mode>("UserBandwidthMode::Mode");
    qml::metaType<UserStageCaptureState::State>("UserStageCaptureState::State");
    qml::metaType<UserReaction>("UserReaction");
    qml::metaType<User::AudioDownstreamState>("User::AudioDownstreamState");
    qml::metaType<ChatMsgInfo>("ChatMsgInfo");
    qml::metaType<User*>("User*");
    qml::metaType<QList<User*>>("QList<User*>");
    qml::metaType<UserMedia*>("UserMedia*");

    qml::enumerations(NotificationType::staticMetaObject, "NotificationType");
    // A context made in QML bounds the life of the notifications raised with it.
    qml::creatable<NotificationContext>("NotificationContext");
    qml::creatable<NotificationProxyModel>("NotificationProxyModel");
    qml::uncreatable<NotificationInfo>("NotificationInfo");
    qml::uncreatable<NotificationManager>("NotificationManager");
    qml::metaType<NotificationType::Type>("NotificationType::Type");
    qml::metaType<NotificationInfo::Priority>("NotificationInfo::Priority");

    qml::uncreatable<ChatMsg>("ChatMsg");
    qml::uncreatable<ChatModel>("ChatModel");
    qml::creatable<ChatProxyModel>("ChatProxyModel");
    qml::creatable<ChatMasterProxyModel>("ChatMasterProxyModel");
    qml::uncreatable<ChatLanguageModel>("ChatLanguageModel");
    qml::creatable<ChatLanguageProxyModel>("ChatLanguageProxyModel");

    // The metrics namespace is left out of the QML names, so these must differ from the names
    // registered above.
    qml::creatable<metrics::MetricsTag>("MetricsTag");
    qml::creatable<metrics::MetricsField>("MetricsField");
    qml::creatable<metrics::EventMetrics>("EventMetrics");
    qml::creatable<metrics::GaugeMetrics>("GaugeMetrics");
    qml::creatable<metrics::HistogramMetrics>("HistogramMetrics");
    qml::uncreatable<metrics::MetricsReceiver>("MetricsReceiver");
    qml::creatable<metrics::CountryCode>("CountryCode");
    // Made from QML, this uses the constructor without settings, so the service address is the one
    // from the build.
    qml::creatable<metrics::RandomTesterName>("RandomTesterName");
}

} // namespace libkelo
