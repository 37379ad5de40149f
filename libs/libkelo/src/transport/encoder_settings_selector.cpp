/*
 * Derives one encoder level from four inputs: the enabled flag, the bitrate cap, the manager and
 * the target level. Each setter stores its input and emits a change signal, and the connections
 * made in the constructor lead every such signal to updateEncoderSettings(), the one place that
 * computes the result.
 */
#include "transport/encoder_settings_selector.h"

EncoderSettingsSelector::EncoderSettingsSelector(QObject* parent)
    : QObject(parent)
{
    connect(this, &EncoderSettingsSelector::enabledChanged, this, &EncoderSettingsSelector::updateEncoderSettings);
    connect(this, &EncoderSettingsSelector::maxBitrateChanged, this, &EncoderSettingsSelector::updateEncoderSettings);
    connect(this, &EncoderSettingsSelector::managerChanged, this, &EncoderSettingsSelector::updateEncoderSettings);
    connect(this, &EncoderSettingsSelector::targetEncoderSettingsChanged, this,
        &EncoderSettingsSelector::updateEncoderSettings);
}

void EncoderSettingsSelector::updateEncoderSettings()
{
    EncoderSettings* result = nullptr;
    if (m_manager && m_target) {
        // Switched off, the selector passes the target through uncapped, though it still needs a
        // manager to give any result.
        if (!m_enabled) {
            result = m_target;
        } else {
            const int targetBitrate = m_target->bitrate();
            // The cap can only lower the target's bitrate: for a target of 800000, a maximum of
            // 500000 gives 500000, while 900000, 0 or -1 gives 800000.
            const int cap = m_maxBitrate > 0 && m_maxBitrate < targetBitrate ? m_maxBitrate : targetBitrate;
            result = m_manager->getCappedEncSettings(m_target, cap);
        }
    }
    if (result == m_encoderSettings)
        return;
    m_encoderSettings = result;
    emit encoderSettingsChanged(result);
}

void EncoderSettingsSelector::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    emit enabledChanged(enabled);
}

void EncoderSettingsSelector::setMaxBitrate(int bitrate)
{
    if (bitrate == m_maxBitrate)
        return;
    m_maxBitrate = bitrate;
    emit maxBitrateChanged(bitrate);
}

void EncoderSettingsSelector::setManager(BandwidthManager* manager)
{
    if (manager == m_manager)
        return;
    // Drops the destroyed handler of the old manager; left connected, it would clear the new
    // manager when the old one dies.
    if (m_manager)
        disconnect(m_manager, nullptr, this, nullptr);
    m_manager = manager;
    if (m_manager) {
        connect(m_manager, &QObject::destroyed, this, [this] {
            m_manager = nullptr;
            emit managerChanged();
        });
    }
    emit managerChanged();
}

void EncoderSettingsSelector::setTargetEncoderSettings(EncoderSettings* target)
{
    if (target == m_target)
        return;
    if (m_target)
        disconnect(m_target, nullptr, this, nullptr);
    m_target = target;
    if (m_target) {
        // The target is a plain pointer, so its destruction must reset it here before the signal
        // triggers an update that would read it.
        connect(m_target, &QObject::destroyed, this, [this] {
            m_target = nullptr;
            emit targetEncoderSettingsChanged();
        });
    }
    emit targetEncoderSettingsChanged();
}
