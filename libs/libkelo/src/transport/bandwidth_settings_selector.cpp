/*
 * Keeps the encoder settings that match the current manager, profile, quality and participant
 * count. Any change of these, a profile change in the manager or the destruction of the current
 * level leads to refreshEncoderSettings, which looks the level up again. When no level is found, a
 * shared fallback takes its place.
 */
#include "transport/bandwidth_settings_selector.h"

#include "flog.h"

#include <QCoreApplication>

// Created on the first call and shared by all selectors; the application object that exists at
// that moment becomes its parent.
EncoderSettings* BandwidthSettingsSelector::fallbackEncoderSettings()
{
    static EncoderSettings* const fallback
        = new EncoderSettings(0, VideoCodec::VP8, 1000, 1, QSize(64, 48), true, QCoreApplication::instance());
    return fallback;
}

BandwidthSettingsSelector::BandwidthSettingsSelector(QObject* parent)
    : QObject(parent)
    , m_encoderSettings(fallbackEncoderSettings())
{
    connect(this, &BandwidthSettingsSelector::managerChanged, this, &BandwidthSettingsSelector::refreshEncoderSettings);
    connect(this, &BandwidthSettingsSelector::participantCountChanged, this,
        &BandwidthSettingsSelector::refreshEncoderSettings);
    connect(this, &BandwidthSettingsSelector::profileChanged, this, &BandwidthSettingsSelector::refreshEncoderSettings);
}

void BandwidthSettingsSelector::refreshEncoderSettings()
{
    // A negative count gives the fallback, while 0 is looked up and answered like 1.
    if (m_manager && m_participantCount >= 0 && !m_profile.isEmpty() && !m_quality.isEmpty())
        setEncoderSettings(m_manager->getEncSettings(m_profile, m_quality, m_participantCount));
    else
        setEncoderSettings(nullptr);
}

void BandwidthSettingsSelector::encoderSettingsDestroyed()
{
    // Cleared first, so that setEncoderSettings does not touch the object being destroyed.
    m_encoderSettings = nullptr;
    refreshEncoderSettings();
}

void BandwidthSettingsSelector::setEncoderSettings(EncoderSettings* settings)
{
    if (!settings)
        settings = fallbackEncoderSettings();
    if (settings == m_encoderSettings)
        return;
    // Without this, the later destruction of the old level would discard the new one.
    if (m_encoderSettings)
        disconnect(m_encoderSettings, nullptr, this, nullptr);
    m_encoderSettings = settings;
    connect(m_encoderSettings, &QObject::destroyed, this, &BandwidthSettingsSelector::encoderSettingsDestroyed);
    emit encoderSettingsChanged(m_encoderSettings);
}

void BandwidthSettingsSelector::setManager(BandwidthManager* manager)
{
    if (manager == m_manager)
        return;
    if (m_manager)
        disconnect(m_manager, nullptr, this, nullptr);
    m_manager = manager;
    if (m_manager) {
        // Replacing a profile changes the result although no property here changes, so both
        // signals trigger a new lookup.
        connect(m_manager, &BandwidthManager::encoderProfileChanged, this,
            &BandwidthSettingsSelector::refreshEncoderSettings);
        connect(m_manager, &BandwidthManager::bandwidthProfileChanged, this,
            &BandwidthSettingsSelector::refreshEncoderSettings);
    }
    emit managerChanged();
}

// Many changes end without encoderSettingsChanged: in "default.webcam", "normal", counts 2 and 5
// share one level.
void BandwidthSettingsSelector::setParticipantCount(int count)
{
    if (count == m_participantCount)
        return;
    m_participantCount = count;
    emit participantCountChanged();
}

void BandwidthSettingsSelector::setProfile(const QString& profile)
{
    if (profile == m_profile)
        return;
    m_profile = profile;
    FLOG_INFO << "BandwidthSettingsSelector profile changed" << flog::makeField("profile", profile);
    emit profileChanged();
}

void BandwidthSettingsSelector::setQuality(const QString& quality)
{
    if (quality == m_quality)
        return;
    m_quality = quality;
    FLOG_INFO << "BandwidthSettingsSelector quality changed" << flog::makeField("quality", quality);
    // Refreshed before the signal, so handlers of qualityChanged already see the matching
    // settings.
    refreshEncoderSettings();
    emit qualityChanged(quality);
}
