#include "audio/audio_types.h"

#include "audio/audio_data.h"
#include "audio/audio_device.h"
#include "audio/audio_device_info.h"
#include "audio/audio_device_model.h"
#include "audio/audio_device_proxy_model.h"
#include "audio/audio_pipeline_stage.h"
#include "core/qml_registration.h"

#include <QMetaType>

namespace libkelo {

void registerAudioTypes()
{
    qml::uncreatable<AudioDevice>("AudioDevice");
    qml::uncreatable<AudioDeviceModel>("AudioDeviceModel");
    qml::creatable<AudioDeviceProxyModel>("AudioDeviceProxyModel");
    qml::creatable<AudioPipelineStage>("AudioPipelineStage");

    qRegisterMetaType<AudioData>("AudioData");
    qRegisterMetaType<AudioDeviceInfo>("AudioDeviceInfo");
    qRegisterMetaType<QList<AudioDeviceInfo>>("QList<AudioDeviceInfo>");
}

} // namespace libkelo
