// One input or output device as the user interface sees it, with an identity
// that survives rescans.
#pragma once

#include <QObject>
#include <QString>

#include <ostream>

class AudioDevice : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString name READ name NOTIFY nameChanged)
    Q_PROPERTY(QString id READ id NOTIFY idChanged)
    Q_PROPERTY(QString fallbackId READ fallbackId NOTIFY fallbackIdChanged)
    Q_PROPERTY(bool isDefault READ isDefault NOTIFY isDefaultChanged)
    Q_PROPERTY(bool isHeadset READ isHeadset NOTIFY isHeadsetChanged)
    Q_PROPERTY(bool isLikelyHeadset READ isLikelyHeadset NOTIFY isLikelyHeadsetChanged)
    Q_PROPERTY(AudioDevice* mappedDevice READ mappedDevice NOTIFY mappedDeviceChanged)

public:
    AudioDevice(const QString& id, const QString& name, bool isDefault, bool isHeadset, bool isLikelyHeadset,
        QObject* parent);

    QString name() const { return m_name; }
    QString id() const { return m_id; }
    QString fallbackId() const { return m_fallbackId; }
    bool isDefault() const { return m_isDefault; }
    bool isHeadset() const { return m_isHeadset; }
    bool isLikelyHeadset() const { return m_isLikelyHeadset; }
    // For the "Default" entry the real default device; otherwise the device itself.
    AudioDevice* mappedDevice() const { return m_mappedDevice; }

    void setName(const QString& name);
    void setId(const QString& id);
    void setFallbackId(const QString& fallbackId);
    void setIsDefault(bool isDefault);
    void setIsHeadset(bool isHeadset);
    void setIsLikelyHeadset(bool isLikelyHeadset);
    // Null maps the device to itself.
    void setMappedDevice(AudioDevice* device);

signals:
    void nameChanged(QString newName);
    void idChanged(QString newId);
    void fallbackIdChanged(QString newFallbackId);
    void isDefaultChanged();
    void isHeadsetChanged(bool isHeadset);
    void isLikelyHeadsetChanged(bool isLikelyHeadset);
    void mappedDeviceChanged();

private:
    QString m_name;
    QString m_id;
    QString m_fallbackId;
    bool m_isDefault;
    bool m_isHeadset;
    bool m_isLikelyHeadset;
    AudioDevice* m_mappedDevice;
};

// The log form "[id=…,fallbackId=…,name=…]" ("nullptr" for none), used by every
// log field that names a device.
void formatValue(std::ostream& os, AudioDevice* const& device);
void formatValue(std::ostream& os, const AudioDevice* const& device);
