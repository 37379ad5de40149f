// One enumerated audio device, copied between threads.
#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

struct AudioDeviceInfo {
    QString id;   // the engine's driver identifier
    QString name;
    bool isSystemDefault = false; // the device the system uses by default now
    bool isDefault = false;       // the "Default" entry that follows the system default
    bool isHeadset = false;
    bool isLikelyHeadset = false;

    bool operator==(const AudioDeviceInfo&) const = default;
};

Q_DECLARE_METATYPE(AudioDeviceInfo)
