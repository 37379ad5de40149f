// Picks the encoder level that a bandwidth profile prescribes for a quality
// class and a participant count; shows the shared fallback level when the
// lookup fails, so its encoderSettings is never null.
#pragma once

#include "transport/bandwidth_manager.h"
#include "transport/encoder_settings.h"

#include <QObject>
#include <QPointer>
#include <QString>

class BandwidthSettingsSelector : public QObject {
    Q_OBJECT
    Q_PROPERTY(BandwidthManager* manager READ manager WRITE setManager NOTIFY managerChanged)
    Q_PROPERTY(int participantCount READ participantCount WRITE setParticipantCount NOTIFY participantCountChanged)
    Q_PROPERTY(QString profile READ profile WRITE setProfile NOTIFY profileChanged)
    Q_PROPERTY(QString quality READ quality WRITE setQuality NOTIFY qualityChanged)
    Q_PROPERTY(EncoderSettings* defaultEncoderSettings READ defaultEncoderSettings CONSTANT)
    Q_PROPERTY(EncoderSettings* encoderSettings READ encoderSettings NOTIFY encoderSettingsChanged)

public:
    explicit BandwidthSettingsSelector(QObject* parent = nullptr);

    // The one fallback level of the process (VP8, 1000 bit/s, 1 frame per
    // second, 64x48), a child of the application object; it refuses every
    // change. Created on first use.
    static EncoderSettings* fallbackEncoderSettings();

    BandwidthManager* manager() const { return m_manager; }
    int participantCount() const { return m_participantCount; }
    QString profile() const { return m_profile; }
    QString quality() const { return m_quality; }
    EncoderSettings* defaultEncoderSettings() const { return fallbackEncoderSettings(); }
    EncoderSettings* encoderSettings() const { return m_encoderSettings; }

    void setManager(BandwidthManager* manager);
    void setParticipantCount(int count);
    void setProfile(const QString& profile);
    void setQuality(const QString& quality);

public slots:
    void refreshEncoderSettings();
    void encoderSettingsDestroyed();

signals:
    void managerChanged();
    void participantCountChanged();
    void profileChanged();
    void qualityChanged(QString quality);
    void encoderSettingsChanged(EncoderSettings* encoderSettings);

private:
    void setEncoderSettings(EncoderSettings* settings);

    QPointer<BandwidthManager> m_manager;
    int m_participantCount = 0;
    QString m_profile;
    QString m_quality;
    EncoderSettings* m_encoderSettings = nullptr;
};
