#include "capture/capture_types.h"

#include "capture/blue_video_frame_generator.h"
#include "capture/capture_device_base.h"
#include "capture/debug_video_frame_generator.h"
#include "core/qml_registration.h"

#include <QMetaType>

namespace libkelo {

void registerCaptureTypes()
{
    qml::uncreatable<CaptureDeviceBase>("CaptureDeviceBase");
    qml::creatable<BlueVideoFrameGenerator>("BlueVideoFrameGenerator");
    qml::creatable<DebugVideoFrameGenerator>("DebugVideoFrameGenerator");

    qRegisterMetaType<CaptureDeviceBase::Status>("CaptureDeviceBase::Status");
    qRegisterMetaType<CaptureDeviceBase::ErrorType>("CaptureDeviceBase::ErrorType");
}

} // namespace libkelo
