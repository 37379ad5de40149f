/*
 * Registers the video classes, enumerations and value types with the QML and meta-type systems in
 * one call. QML that names these types can load only after that call has run.
 */
#include "video/video_types.h"

#include "core/qml_registration.h"
#include "video/video_decoder.h"
#include "video/video_encoder.h"
#include "video/video_frame_data.h"
#include "video/video_frame_source.h"
#include "video/video_frame_transforms.h"
#include "video/video_output_adapter.h"
#include "video/video_sink_black_hole.h"
#include "video/video_size_change_limiter.h"
#include "video/vpx_config.h"

#include <QVideoFrame>
#include <QVideoFrameFormat>
#include <chrono>

namespace libkelo {

void registerVideoTypes()
{
    // Q_NAMESPACE gives the namespace a meta-object of its own, so its enumerators can be
    // registered without a class.
    qml::enumerations(VideoCodec::staticMetaObject, "VideoCodec");
    // QML can name an uncreatable type but not construct it; a source, for instance, is reached
    // through the out property of a pipe.
    qml::uncreatable<VideoFrameSource>("VideoFrameSource");
    qml::creatable<VideoSinkBlackHole>("VideoSinkBlackHole");
    qml::creatable<VideoOutputAdapter>("VideoOutputAdapter");
    qml::creatable<VideoSizeChangeLimiter>("VideoSizeChangeLimiter");
    qml::creatable<VideoEncoder>("VideoEncoder");
    qml::uncreatable<VideoDecoder>("VideoDecoder");
    qml::uncreatable<VpxConfig>("VpxConfig");

    // Value types rather than objects: they travel by copy in signals and variants.
    qml::metaType<VideoFrameData>("VideoFrameData");
    qml::metaType<VideoFrameTransforms>("VideoFrameTransforms");
    qml::metaType<QVideoFrame>("QVideoFrame");
    qml::alias<QVideoFrame::MapMode>("VideoMapMode");
    qml::alias<QVideoFrameFormat::PixelFormat>("PixelFormat");
    qml::metaType<VpxConfig::Config>("VpxConfig::Config");
    qml::metaType<std::chrono::steady_clock::time_point>("std::chrono::steady_clock::time_point");
}

} // namespace libkelo
