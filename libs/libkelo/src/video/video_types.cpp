#include "video/video_types.h"

#include "core/qml_registration.h"
#include "video/user_input_mouse_state.h"
#include "video/video_decoder.h"
#include "video/video_encoder.h"
#include "video/video_frame_data.h"
#include "video/video_frame_source.h"
#include "video/video_frame_transforms.h"
#include "video/video_output_adapter.h"
#include "video/video_sink_black_hole.h"
#include "video/video_size_change_limiter.h"
#include "video/vpx_config.h"

#include <QMetaType>
#include <QVideoFrame>
#include <chrono>

namespace libkelo {

void registerVideoTypes()
{
    qml::enumerations(VideoCodec::staticMetaObject, "VideoCodec");
    qml::uncreatable<VideoFrameSource>("VideoFrameSource");
    qml::creatable<VideoSinkBlackHole>("VideoSinkBlackHole");
    qml::creatable<VideoOutputAdapter>("VideoOutputAdapter");
    qml::creatable<VideoSizeChangeLimiter>("VideoSizeChangeLimiter");
    qml::creatable<VideoEncoder>("VideoEncoder");
    qml::uncreatable<VideoDecoder>("VideoDecoder");
    qml::uncreatable<VpxConfig>("VpxConfig");

    qRegisterMetaType<VideoFrameData>("VideoFrameData");
    qRegisterMetaType<VideoFrameTransforms>("VideoFrameTransforms");
    qRegisterMetaType<QVideoFrame>("QVideoFrame");
    qRegisterMetaType<VpxConfig::Config>("VpxConfig::Config");
    qRegisterMetaType<std::chrono::steady_clock::time_point>("std::chrono::steady_clock::time_point");
    qRegisterMetaType<UserInputMouseState>("UserInputMouseState");
}

} // namespace libkelo
