#include "libkelo.h"

#include "backend_permissions.h"
#include "build_env.h"
#include "crash_reporter.h"
#include "delayed_flag.h"
#include "deploy_channel.h"
#include "deploy_channel_model.h"
#include "dyn_settings.h"
#include "dyn_settings_map.h"
#include "error_info.h"
#include "feature_manager.h"
#include "file_list_model.h"
#include "gpu_detector.h"
#include "grpc_shared_channel.h"
#include "id_collector.h"
#include "key_combination_listener.h"
#include "key_recorder.h"
#include "keyframe_on_demand_settings.h"
#include "multi_factor_code.h"
#include "multi_selector.h"
#include "policy_manager.h"
#include "popout_window.h"
#include "port_checker.h"
#include "proxy_manager.h"
#include "ref_counter.h"
#include "room_helpers.h"
#include "service_error.h"
#include "setting.h"
#include "shutdown_reason.h"
#include "system_session_registration_helper.h"
#include "system_utilities.h"
#include "two_way_binding.h"
#include "updater.h"
#include "user_hand_state.h"
#include "user_input_mouse_state.h"
#include "user_permission_type.h"
#include "video_frame_data.h"
#include "wasm_idle_detector.h"
#include "wasm_settings.h"

#include <QAbstractSocket>
#include <QList>
#include <QMap>
#include <QMetaType>
#include <QSet>
#include <QVariantMap>
#include <QWindow>
#include <QtQml/qqml.h>

namespace libkelo {

namespace {

    const QString sharedUncreatableReason = QStringLiteral("Provided by the dark side");

    template <class T> void creatable(const char* name)
    {
        qmlRegisterType<T>(qmlUri, qmlVersionMajor, qmlVersionMinor, name);
    }

    template <class T> void uncreatable(const char* name)
    {
        qmlRegisterUncreatableType<T>(qmlUri, qmlVersionMajor, qmlVersionMinor, name, sharedUncreatableReason);
    }

    // An enumeration holder: QML reads its values as Holder.Key.
    void enumerations(const QMetaObject& holder, const char* name)
    {
        qmlRegisterUncreatableMetaObject(
            holder, qmlUri, qmlVersionMajor, qmlVersionMinor, name, sharedUncreatableReason);
    }

} // namespace

const QString& uncreatableReason() { return sharedUncreatableReason; }

void registerAllTypes()
{
    // Creatable types.
    creatable<DynSettings>("DynSettings");
    creatable<DynSettingsMap>("DynSettingsMap");
    creatable<DynSettingsMapConfig>("DynSettingsMapConfig");
    creatable<KeyCombinationListener>("KeyCombinationListener");
    creatable<KeyRecorder>("KeyRecorder");
    creatable<MultiSelector>("MultiSelector");
    creatable<PopoutWindow>("PopoutWindow");
    creatable<RefCounterScopedGuard>("RefCounterScopedGuard");
    creatable<Setting>("Setting");
    creatable<SystemSessionRegistrationHelper>("SystemSessionRegistrationHelper");
    creatable<WasmSettings>("WasmSettings");
    creatable<TwoWayBinding>("TwoWayBinding");
    creatable<DelayedFlag>("DelayedFlag");
    creatable<FileListModel>("FileListModel");
    creatable<FileListProxyModel>("FileListProxyModel");
    creatable<IdCollector>("IdCollector");
    creatable<ServiceError>("ServiceError");
    creatable<PortChecker>("PortChecker");

    // Types QML may use but not create.
    uncreatable<FeatureManager>("FeatureManager");
    uncreatable<DeployChannelModel>("DeployChannelModel");
    uncreatable<RefCounter>("RefCounter");
    uncreatable<SystemUtilities>("SystemUtilities");
    uncreatable<Updater>("Updater");
    uncreatable<GPUDetector>("GPUDetector");
    uncreatable<CrashReporter>("CrashReporter");
    uncreatable<WasmIdleDetector>("WasmIdleDetector");
    uncreatable<PolicyManager>("PolicyManager");
    uncreatable<BackendPermissions>("BackendPermissions");
    uncreatable<PortCheckerChannel>("PortCheckerChannel");
    uncreatable<ProxyManager>("ProxyManager");

    // Enumeration holders.
    enumerations(DeployChannel::staticMetaObject, "DeployChannel");
    enumerations(VideoCodec::staticMetaObject, "VideoCodec");
    enumerations(UserHandState::staticMetaObject, "UserHandState");
    enumerations(MultiFactorCode::staticMetaObject, "MultiFactorCode");

    // Value types of queued connections and QML, and the short names that
    // signals and slots are written with.
    qRegisterMetaType<Updater::Status>("Updater::Status");
    qRegisterMetaType<DeployChannel::Channel>("DeployChannel::Channel");
    qRegisterMetaType<VideoFrameData>("VideoFrameData");
    qRegisterMetaType<qulonglong>("WId");
    qRegisterMetaType<QVariantMap>("FieldMap");
    qRegisterMetaType<QMap<QString, QString>>("TagMap");
    qRegisterMetaType<QSet<QString>>("QSet<QString>");
    qRegisterMetaType<Qt::Key>("Qt::Key");
    qRegisterMetaType<QList<Qt::Key>>("QList<Qt::Key>");
    qRegisterMetaType<BuildEnv::Type>("BuildEnv::Type");
    enumerations(BuildEnv::staticMetaObject, "BuildEnv");
    qRegisterMetaType<QAbstractSocket::SocketState>("QAbstractSocket::SocketState");
    qRegisterMetaType<QAbstractSocket::SocketError>("QAbstractSocket::SocketError");
    qRegisterMetaType<KeyframeOnDemandSettings>("KeyframeOnDemandSettings");
    qRegisterMetaType<UserInputMouseState>("UserInputMouseState");

    // Service access.
    qRegisterMetaType<UserPermissionType>("UserPermissionType");
    qRegisterMetaType<ShutdownReason>("ShutdownReason");
    qRegisterMetaType<RoomInfo>("RoomInfo");
    qRegisterMetaType<QList<RoomInfo>>("QList<RoomInfo>");
    qRegisterMetaType<UserHandState::State>("UserHandState::State");
    qRegisterMetaType<BackendPermissionsInfo>("BackendPermissionsInfo");
    qRegisterMetaType<MultiFactorCode::Type>("MultiFactorCode::Type");
    qRegisterMetaType<GrpcSharedChannel>("std::shared_ptr<grpc::Channel>");
    qRegisterMetaType<GrpcSharedChannel>("GrpcSharedChannel");
    qRegisterMetaType<ErrorInfo>("ErrorInfo");
    qRegisterMetaType<RoomFeature>("RoomFeature");
    qRegisterMetaType<ServiceError::Code>("ServiceError::Code");

    // Network check.
    qRegisterMetaType<PortCheckerChannel::State>("PortCheckerChannel::State");
    qRegisterMetaType<ProxyManager::Mode>("ProxyManager::Mode");
    qRegisterMetaType<ProxyManager::StatusCode>("ProxyManager::StatusCode");
    qRegisterMetaType<ProxyManager::State>("ProxyManager::State");
    qRegisterMetaType<ProxyTester::Result>("ProxyTester::Result");
}

} // namespace libkelo
