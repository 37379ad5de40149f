#include "shell/shell_types.h"

#include "core/qml_registration.h"
#include "policy_manager.h"
#include "shell/build_env.h"
#include "shell/crash_reporter.h"
#include "shell/deploy_channel.h"
#include "shell/deploy_channel_model.h"
#include "shell/feature_manager.h"
#include "shell/gpu_detector.h"
#include "shell/keyframe_on_demand_settings.h"
#include "shell/system_session_registration_helper.h"
#include "shell/system_utilities.h"
#include "shell/wasm_idle_detector.h"
#include "shell/wasm_settings.h"
#include "updater.h"

#include <QMetaType>

namespace libkelo {

void registerShellTypes()
{
    qml::creatable<SystemSessionRegistrationHelper>("SystemSessionRegistrationHelper");
    qml::creatable<WasmSettings>("WasmSettings");
    qml::uncreatable<FeatureManager>("FeatureManager");
    qml::uncreatable<DeployChannelModel>("DeployChannelModel");
    qml::uncreatable<SystemUtilities>("SystemUtilities");
    qml::uncreatable<Updater>("Updater");
    qml::uncreatable<GPUDetector>("GPUDetector");
    qml::uncreatable<CrashReporter>("CrashReporter");
    qml::uncreatable<WasmIdleDetector>("WasmIdleDetector");
    qml::uncreatable<PolicyManager>("PolicyManager");
    qml::enumerations(DeployChannel::staticMetaObject, "DeployChannel");
    qml::enumerations(BuildEnv::staticMetaObject, "BuildEnv");

    qRegisterMetaType<Updater::Status>("Updater::Status");
    qRegisterMetaType<DeployChannel::Channel>("DeployChannel::Channel");
    qRegisterMetaType<BuildEnv::Type>("BuildEnv::Type");
    qRegisterMetaType<KeyframeOnDemandSettings>("KeyframeOnDemandSettings");
}

} // namespace libkelo
