#include "video/video_types.h"

#include "core/qml_registration.h"
#include "video/user_input_mouse_state.h"
#include "video/video_frame_data.h"

#include <QMetaType>

namespace libkelo {

void registerVideoTypes()
{
    qml::enumerations(VideoCodec::staticMetaObject, "VideoCodec");

    qRegisterMetaType<VideoFrameData>("VideoFrameData");
    qRegisterMetaType<UserInputMouseState>("UserInputMouseState");
}

} // namespace libkelo
