// The devices of one direction as a list model: rows keep their objects across
// rescans, new devices are appended, removed ones leave their row.
#pragma once

#include "audio/audio_device.h"
#include "audio/audio_device_info.h"
#include "audio/audio_device_type.h"
#include "core/item_model_base.h"

#include <QStringList>

class AudioDeviceModel : public ItemModelBase {
    Q_OBJECT
    Q_PROPERTY(AudioDevice* defaultDevice READ defaultDevice NOTIFY defaultDeviceChanged)
    Q_PROPERTY(bool empty READ empty NOTIFY emptyChanged)

public:
    AudioDeviceModel(AudioDeviceType deviceType, QObject* parent);

    AudioDeviceType deviceType() const { return m_deviceType; }
    const QList<AudioDevice*>& devices() const { return m_devices; }
    // The device the system uses by default now; else the first row; null when empty.
    AudioDevice* defaultDevice() const { return m_defaultDevice; }
    // What the manager selects when it has none: the "Default" entry, else defaultDevice.
    AudioDevice* preferredDevice() const { return m_preferredDevice; }
    bool empty() const { return m_devices.isEmpty(); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // The best match: exact, else the last with the same id, else the first with
    // the same name. A match found under another id gets |id| as fallbackId.
    Q_INVOKABLE AudioDevice* findDevice(const QString& id, const QString& name);
    // Brings the rows in step with an enumerated list.
    void updateDeviceList(const QList<AudioDeviceInfo>& list);

    // Sets isLikelyHeadset on every record: a headset, or a name holding a headset word.
    static void markLikelyHeadsets(QList<AudioDeviceInfo>& list);
    static const QStringList& headsetKeywords();

signals:
    void defaultDeviceChanged(AudioDevice* device);
    void emptyChanged();
    // The device has left the list; it is deleted after the receivers ran.
    void deviceRemoved(AudioDevice* device);

private:
    const AudioDeviceType m_deviceType;
    QList<AudioDevice*> m_devices;
    AudioDevice* m_defaultDevice = nullptr;
    AudioDevice* m_preferredDevice = nullptr;
};
