#include "capture/capture_types.h"

#include "capture/background_blur_settings.h"
#include "capture/blue_video_frame_generator.h"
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

#include <QMetaType>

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

    qRegisterMetaType<CaptureDeviceBase::Status>("CaptureDeviceBase::Status");
    qRegisterMetaType<CaptureDeviceBase::ErrorType>("CaptureDeviceBase::ErrorType");
    qRegisterMetaType<VideoDeviceInfo*>("VideoDeviceInfo*");
    qRegisterMetaType<CameraStreamInfo>("CameraStreamInfo");
    qRegisterMetaType<BackgroundBlurSettingsInfo>("BackgroundBlurSettingsInfo");
    qRegisterMetaType<BackgroundBlurSettings*>("BackgroundBlurSettings*");
    qRegisterMetaType<ScreenLayout>("ScreenLayout");
}

} // namespace libkelo
