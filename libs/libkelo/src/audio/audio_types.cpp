/*
 * Makes the audio classes known to QML and to Qt's meta-type system in a single call. It has to
 * run before QML that names these types is loaded and before their values travel through queued
 * signals.
 */
#include "audio/audio_types.h"

#include "audio/app_audio_source.h"
#include "audio/audio_data.h"
#include "audio/audio_device.h"
#include "audio/audio_device_info.h"
#include "audio/audio_device_manager.h"
#include "audio/audio_device_model.h"
#include "audio/audio_device_proxy_model.h"
#include "audio/audio_device_type.h"
#include "audio/audio_encoder.h"
#include "audio/audio_pipeline_stage.h"
#include "audio/communication_device.h"
#include "audio/device_open_result.h"
#include "audio/linked_audio_device_proxy_model.h"
#include "audio/sound_playback.h"
#include "audio/system_audio_capture.h"
#include "audio/test_call.h"
#include "audio/vad_detector.h"
#include "audio/webrtc_audio_processor.h"
#include "core/qml_registration.h"

#include <QList>

namespace libkelo {

void registerAudioTypes()
{
    // Classes whose objects come from C++ are registered as uncreatable, while the creatable ones
    // can be instantiated from QML. The string is the name QML code uses, so renaming one breaks
    // the QML that refers to it.
    qml::uncreatable<AudioDevice>("AudioDevice");
    qml::uncreatable<AudioDeviceModel>("AudioDeviceModel");
    qml::uncreatable<AudioDeviceManager>("AudioDeviceManager");
    qml::creatable<AudioDeviceProxyModel>("AudioDeviceProxyModel");
    qml::creatable<AudioPipelineStage>("AudioPipelineStage");
    qml::creatable<LinkedAudioDeviceProxyModel>("LinkedAudioDeviceProxyModel");
    qml::creatable<AppAudioSource>("AppAudioSource");
    qml::creatable<SystemAudioCapture>("SystemAudioCapture");
    qml::creatable<SoundPlayback>("SoundPlayback");
    qml::creatable<TestCall>("TestCall");
    qml::uncreatable<WebRTCAudioProcessor>("WebRTCAudioProcessor");
    // These two hand over just their static meta-object, which carries the enums.
    qml::enumerations(VADDetector::staticMetaObject, "VADDetector");
    qml::enumerations(WebRTCAudioNoiseSuppression::staticMetaObject, "WebRTCAudioNoiseSuppression");

    // A queued connection copies its arguments and looks their types up by name, so the strings
    // repeat the C++ spelling, including namespace and template arguments.
    qml::metaType<AudioData>("AudioData");
    qml::metaType<AudioDeviceInfo>("AudioDeviceInfo");
    qml::metaType<AudioEncoder*>("AudioEncoder*");
    qml::metaType<audio::DeviceOpenResult>("audio::DeviceOpenResult");
    qml::metaType<QList<AudioDeviceInfo>>("QList<AudioDeviceInfo>");
    qml::metaType<AudioDeviceType>("AudioDeviceType");
    qml::metaType<CommunicationDevice::Type>("CommunicationDevice::Type");
    qml::metaType<QList<CommunicationDevice::Type>>("QList<CommunicationDevice::Type>");
}

} // namespace libkelo
