// The one place that asks the audio engine which playback and recording
// devices exist: both lists rescanned every two seconds and on request.
#pragma once

#include "audio/audio_device_info.h"

#include <QObject>
#include <QTimer>

#include <mutex>

class BassDeviceManager : public QObject {
    Q_OBJECT

public:
    explicit BassDeviceManager(QObject* parent = nullptr);

    // A copy of the playback (true) or recording (false) list.
    QList<AudioDeviceInfo> getDevices(bool output) const;

    // The engine's device number for a stored device, or -1: the first exact
    // match, else the last with the same id, else the first with the same name.
    static int findDeviceIndex(bool output, const QString& id, const QString& name);
    // Writes both device tables to the log, usable or not.
    static void logDevices();

public slots:
    void rescan();

signals:
    void deviceListChanged();

private:
    QTimer m_timer;
    QList<AudioDeviceInfo> m_inputs;
    QList<AudioDeviceInfo> m_outputs;
    static std::mutex s_mutex;
};
