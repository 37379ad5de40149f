/*
 * Passes the shell's classes, enumerations and value types to the qml registration helpers in a
 * single function. Classes are split by whether QML may create them, and each entry pairs a C++
 * type with the name given for it.
 */
#include "shell/shell_types.h"

#include "core/qml_registration.h"
#include "policy_manager.h"
#include "shell/build_env.h"
#include "shell/crash_reporter.h"
#include "shell/deploy_channel.h"
#include "shell/deploy_channel_model.h"
#include "shell/feature_manager.h"
#include "shell/gpu_detector.h"
#include "shell/kelo_state_debug_tool.h"
#include "shell/keyframe_on_demand_settings.h"
#include "shell/system_session_registration_helper.h"
#include "shell/system_utilities.h"
#include "shell/wasm_idle_detector.h"
#include "shell/wasm_settings.h"
#include "updater.h"

namespace libkelo {

void registerShellTypes()
{
    // Creatable types need a constructor that works without arguments beyond an optional parent.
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
    qml::uncreatable<KeloStateDebugTool>("KeloStateDebugTool");
    // These two pass a meta-object instead of a class, since only their enumerations are wanted.
    qml::enumerations(DeployChannel::staticMetaObject, "DeployChannel");
    qml::enumerations(BuildEnv::staticMetaObject, "BuildEnv");

    // The names are plain strings that the compiler does not compare with the types, so a renamed
    // type needs its string changed by hand.
    qml::metaType<Updater::Status>("Updater::Status");
    qml::metaType<DeployChannel::Channel>("DeployChannel::Channel");
    qml::metaType<BuildEnv::Type>("BuildEnv::Type");
    qml::metaType<KeyframeOnDemandSettings>("KeyframeOnDemandSettings");
}

} // namespace libkelo
