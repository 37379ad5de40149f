/*
 * Registers the capture classes, enums and value types with the QML type system under the names
 * given as strings. The classes come first, split by whether QML may create them, then the enum
 * holder, then the meta types and aliases through which properties, signals and queued calls can
 * carry the values.
 */
#include "capture/capture_types.h"

#include "capture/background_blur_settings.h"
#include "capture/blue_video_frame_generator.h"
#include "capture/camera_position.h"
#include "capture/camera_stream_info.h"
#include "capture/capture_device_base.h"
#include "capture/debug_video_frame_generator.h"
#include "capture/screen_layout.h"
#include "capture/user_input_receiver.h"
#include "capture/video_capture.h"
#include "capture/video_device_filter_proxy_model.h"
#include "capture/video_device_info.h"
#include "capture/video_device_manager.h"
#include "core/qml_registration.h"

#include <QList>

namespace libkelo {

void registerCaptureTypes()
{
    qml::uncreatable<CaptureDeviceBase>("CaptureDeviceBase");
    qml::uncreatable<VideoDeviceInfo>("VideoDeviceInfo");
    qml::uncreatable<VideoDeviceManager>("VideoDeviceManager");
    qml::creatable<VideoDeviceFilterProxyModel>("VideoDeviceFilterProxyModel");
    qml::creatable<BlueVideoFrameGenerator>("BlueVideoFrameGenerator");
    qml::creatable<DebugVideoFrameGenerator>("DebugVideoFrameGenerator");
    qml::creatable<UserInputReceiver>("UserInputReceiver");
    qml::creatable<BackgroundBlurSettings>("BackgroundBlurSettings");
    qml::creatable<VideoCapture>("VideoCapture");
    // CameraPosition is handed over by its meta object and not as a class, which is enough for QML
    // to read its enum values.
    qml::enumerations(CameraPosition::staticMetaObject, "CameraPosition");

    // Lookups by name go by exact spelling, so Status and ErrorType are entered both with their
    // class name and, through the alias, without it.
    qml::metaType<CaptureDeviceBase::Status>("CaptureDeviceBase::Status");
    qml::alias<CaptureDeviceBase::Status>("Status");
    qml::metaType<CaptureDeviceBase::ErrorType>("CaptureDeviceBase::ErrorType");
    qml::alias<CaptureDeviceBase::ErrorType>("ErrorType");
    qml::metaType<CameraPosition::Position>("CameraPosition::Position");
    qml::metaType<VideoDeviceInfo::Type>("VideoDeviceInfo::Type");
    qml::alias<VideoDeviceInfo::IndexT>("VideoDeviceInfo::IndexT");
    // To the meta-type system a list or a pointer is a type of its own, not covered by registering
    // the class itself.
    qml::metaType<QList<VideoDeviceInfo::Data>>("QList<VideoDeviceInfo::Data>");
    qml::metaType<VideoDeviceInfo*>("VideoDeviceInfo*");
    qml::metaType<CameraStreamInfo>("CameraStreamInfo");
    qml::metaType<BackgroundBlurSettingsInfo>("BackgroundBlurSettingsInfo");
    qml::metaType<BackgroundBlurSettings*>("BackgroundBlurSettings*");
    qml::metaType<ScreenLayout>("ScreenLayout");
}

} // namespace libkelo
