/*
 * Registers the application's types and enumeration names with QML in one guarded block, so that
 * repeated or concurrent calls run it a single time; a concurrent caller waits until the names are
 * registered.
 */
#include "shell_types/shell_types.h"

#include "app_state/app_state.h"
#include "core/qml_registration.h"
#include "shell/app_info.h"
#include "shell_types/accessibility_manager.h"
#include "shell_types/screen_orientation_manager.h"

#include <mutex>

void registerShellTypes()
{
    static std::once_flag once;
    std::call_once(once, [] {
        namespace qml = libkelo::qml;
        qml::uncreatable<AppInfo>("AppInfo");
        qml::uncreatable<AppState>("AppState");
        qml::uncreatable<AccessibilityManager>("AccessibilityManager");
        qml::uncreatable<ScreenOrientationManager>("ScreenOrientationManager");
        qml::alias<AppState::State>("State");
        qml::alias<AppState::ViewState>("ViewState");
    });
}
