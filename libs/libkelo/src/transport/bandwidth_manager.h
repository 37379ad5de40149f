// Owner of every encoder and bandwidth profile by name, their lookups, and
// the user's bandwidth-saving mode.
#pragma once

#include "transport/bandwidth_profile.h"
#include "transport/encoder_profile.h"

#include <QByteArray>
#include <QObject>
#include <memory>
#include <unordered_map>

class BandwidthManager : public QObject {
    Q_OBJECT
    Q_PROPERTY(Mode bandwidthSavingMode READ bandwidthSavingMode WRITE setBandwidthSavingMode NOTIFY
            bandwidthSavingModeChanged)

public:
    enum Mode { Invalid = 0, Normal = 1, Reduced = 2, Minimum = 3 };
    Q_ENUM(Mode)

    // Loads the built-in encoder profiles, then the built-in bandwidth
    // profiles, unless |skipBuiltInProfiles|. An Invalid mode starts as Normal.
    explicit BandwidthManager(bool skipBuiltInProfiles = false, Mode initialMode = Normal, QObject* parent = nullptr);
    // Destroys the bandwidth profiles, then the encoder profiles.
    ~BandwidthManager() override;

    // Registers |profile| under |name|; a profile already there is destroyed
    // with its levels. A null profile is refused with an error record.
    void addEncoderProfile(const QString& name, std::unique_ptr<EncoderProfile> profile);
    void addBandwidthProfile(const QString& name, std::unique_ptr<BandwidthProfile> profile);

    EncoderProfile* encoderProfileByName(const QString& name) const;
    BandwidthProfile* bandwidthProfileByName(const QString& name) const;

    // The level that bandwidth profile |profileName| prescribes for |quality|
    // and |participantCount|, or null with a warning. Callers share the level
    // object and must watch its destruction.
    EncoderSettings* getEncSettings(const QString& profileName, const QString& quality, int participantCount) const;

    // The best level of |target|'s own profile under |maxBitrate|; the target
    // itself when it is the fallback instance or belongs to no profile.
    EncoderSettings* getCappedEncSettings(EncoderSettings* target, int maxBitrate) const;

    Mode bandwidthSavingMode() const { return m_mode; }
    void setBandwidthSavingMode(Mode mode);

public slots:
    void resetBandwidthSavingMode();
    // No file format for profiles exists: both do nothing.
    void fileChangedOnDisk(QString filename);
    void loadFilesFromPath(QString path);

signals:
    void bandwidthSavingModeChanged(Mode mode);
    void encoderProfileChanged(QString encoderProfileName);
    void bandwidthProfileChanged(QString bandwidthProfileName);

private:
    std::unordered_map<QByteArray, std::unique_ptr<EncoderProfile>> m_encoderProfiles;
    std::unordered_map<QByteArray, std::unique_ptr<BandwidthProfile>> m_bandwidthProfiles;
    Mode m_mode;
};
