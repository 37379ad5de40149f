/*
 * Stores the enabled flag and announces it only when it changes, so a binding that writes it back
 * ends there.
 */
#include "shell/wasm_idle_detector.h"

#include "flog.h"

WasmIdleDetector* WasmIdleDetector::instance()
{
    static WasmIdleDetector detector;
    return &detector;
}

void WasmIdleDetector::setEnabled(bool enable)
{
    if (enable == m_enabled)
        return;
    m_enabled = enable;
    FLOG_DEBUG << "enabled changed" << flog::makeField("obj", this) << flog::makeField("enable", enable);
    emit enabledChanged(enable);
}
