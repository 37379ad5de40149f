// The application's own objects that QML reads beside the core types.
#pragma once

// Registers AppInfo, AppState, AccessibilityManager and ScreenOrientationManager
// under "ruzazu" 1.0 (QML may use them but not create them), and the names
// "State" and "ViewState" for the state machine's enumerations. Registers
// once per process; later calls do nothing. Call it before any QML loads.
void registerShellTypes();
