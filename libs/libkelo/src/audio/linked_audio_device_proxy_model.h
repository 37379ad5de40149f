// The playback devices that have a companion recording device (a headset's
// speaker and microphone, a webcam with speakers ...), matched by name, and
// the companion of a given playback device.
#pragma once

#include "audio/audio_device_model.h"
#include "audio/audio_device_proxy_model.h"

#include <QPointer>
#include <QStringList>

class LinkedAudioDeviceProxyModel : public AudioDeviceProxyModel {
    Q_OBJECT
    Q_PROPERTY(AudioDeviceModel* outputDeviceModel READ outputDeviceModel WRITE setOutputDeviceModel NOTIFY
            outputDeviceModelChanged)
    Q_PROPERTY(AudioDeviceModel* inputDeviceModel READ inputDeviceModel WRITE setInputDeviceModel NOTIFY
            inputDeviceModelChanged)

public:
    struct DeviceNameParts {
        QString kind;
        QString core;
    };

    explicit LinkedAudioDeviceProxyModel(QObject* parent = nullptr);

    AudioDeviceModel* outputDeviceModel() const;
    void setOutputDeviceModel(AudioDeviceModel* model);
    AudioDeviceModel* inputDeviceModel() const { return m_inputDeviceModel; }
    void setInputDeviceModel(AudioDeviceModel* model);

    // Refused: the two device models configure this proxy.
    void setSourceModel(QAbstractItemModel* model) override;

    Q_INVOKABLE AudioDevice* getCompanionInputDevice(AudioDevice* audioDevice);

    // Names of virtual, loopback and digital-output devices (lower case).
    static const QStringList& virtualDeviceKeywords();
    // Direction words that start a bracketed device name (lower case).
    static const QStringList& deviceDirectionKeywords();
    static bool isExcludedDevice(const AudioDevice* device);
    static DeviceNameParts splitDeviceName(const QString& name);
    // How alike two device names are, 0..1 (before the 0.7 cut).
    static double nameScore(const QString& outputName, const QString& inputName);
    // The Jaro similarity on UTF-16 code units, case-sensitive.
    static double jaro(const QString& a, const QString& b);

signals:
    void outputDeviceModelChanged();
    void inputDeviceModelChanged();
    void outputDeviceAdded(AudioDevice* device);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    AudioDevice* findCompanion(AudioDevice* output) const;

    QPointer<AudioDeviceModel> m_inputDeviceModel;
};
