/*
 * Holds encoder tuning values and announces changes to them. Each setter passes its value to
 * store(), the integer ones through correctValue() first, and store() emits the whole record when
 * the field really changes.
 */
#include "video/vpx_config.h"

#include "flog.h"

#include <algorithm>
#include <string>

VpxConfig::VpxConfig(QObject* parent)
    : QObject(parent)
{
}

// T is deduced from both arguments, so the value must have exactly the field's type.
template <class T> void VpxConfig::store(T& field, T value)
{
    if (field == value)
        return;
    // Written before the signal, so a slot that calls config() reads the new value.
    field = value;
    emit configChanged(m_config);
}

int VpxConfig::correctValue(const char* name, int min, int value, int max)
{
    // For sharpness, limited to 0..7, an incoming 9 becomes 7 and -3 becomes 0.
    const int corrected = std::max(std::min(value, max), min);
    if (corrected != value) {
        FLOG_WARNING << std::string(name) + " corrected to stay within limits" << flog::makeField("incoming", value)
                     << flog::makeField("min", min) << flog::makeField("max", max);
    }
    return corrected;
}

void VpxConfig::setTemporalScalabilityEnabled(bool enabled) { store(m_config.temporalScalabilityEnabled, enabled); }

void VpxConfig::setStaticThreshold(int value)
{
    store(m_config.staticThreshold, correctValue("staticThreshold", StaticThresholdMin, value, StaticThresholdMax));
}

void VpxConfig::setSharpness(int value)
{
    store(m_config.sharpness, correctValue("sharpness", SharpnessMin, value, SharpnessMax));
}

void VpxConfig::setCpuUsed(int value)
{
    store(m_config.cpuUsed, correctValue("cpuUsed", CpuUsedMin, value, CpuUsedMax));
}

void VpxConfig::setVp8ScreenContentMode(VP8ScreenContentMode mode) { store(m_config.vp8ScreenContentMode, mode); }

void VpxConfig::setVp8NoiseSensitivity(VP8NoiseSensitivity sensitivity)
{
    store(m_config.vp8NoiseSensitivity, sensitivity);
}
