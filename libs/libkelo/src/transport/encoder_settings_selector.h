// Takes an encoder level as its target and, under a bitrate cap, steps down
// to a lower level of the same encoder profile.
#pragma once

#include "transport/bandwidth_manager.h"
#include "transport/encoder_settings.h"

#include <QObject>
#include <QPointer>

// Neither the manager nor the target is owned; either may be destroyed while set, and the selector
// then behaves as if it had been set to null.
class EncoderSettingsSelector : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)
    Q_PROPERTY(int maxBitrate READ maxBitrate WRITE setMaxBitrate NOTIFY maxBitrateChanged)
    Q_PROPERTY(BandwidthManager* manager READ manager WRITE setManager NOTIFY managerChanged)
    Q_PROPERTY(EncoderSettings* targetEncoderSettings READ targetEncoderSettings WRITE setTargetEncoderSettings NOTIFY
            targetEncoderSettingsChanged)
    Q_PROPERTY(EncoderSettings* encoderSettings READ encoderSettings NOTIFY encoderSettingsChanged)

public:
    explicit EncoderSettingsSelector(QObject* parent = nullptr);

    bool enabled() const { return m_enabled; }
    int maxBitrate() const { return m_maxBitrate; }
    BandwidthManager* manager() const { return m_manager; }
    EncoderSettings* targetEncoderSettings() const { return m_target; }
    // Null while the manager or the target is missing, so users of the result have to cope with
    // having no level.
    EncoderSettings* encoderSettings() const { return m_encoderSettings; }

    void setEnabled(bool enabled);
    void setMaxBitrate(int bitrate);
    void setManager(BandwidthManager* manager);
    void setTargetEncoderSettings(EncoderSettings* target);

signals:
    void enabledChanged(bool enable);
    void maxBitrateChanged(int bitrate);
    void managerChanged();
    void targetEncoderSettingsChanged();
    void encoderSettingsChanged(EncoderSettings* encSettings);

private:
    // Reached through the change signals, not called by the setters directly; a new input needs
    // its own connection in the constructor to take effect.
    void updateEncoderSettings();

    bool m_enabled = true;
    // Zero and negative values mean no cap.
    int m_maxBitrate = -1;
    // Reset by the destroyed handler that setManager() installs, so it must be assigned through
    // that method.
    BandwidthManager* m_manager = nullptr;
    EncoderSettings* m_target = nullptr;
    // Becomes null by itself when the level is deleted, since no destroyed handler watches the
    // result.
    QPointer<EncoderSettings> m_encoderSettings;
};
