/*
 * Makes the stage capture classes available to QML under one module URI. Each element is
 * registered with the QML engine and also noted in the library's own record, while the enums,
 * pointers and frame type used alongside them are registered as meta types.
 */
#include "stagecapture/stagecapture_types.h"

#include "audio/audio_source.h"
#include "core/qml_registration.h"
#include "stagecapture/local_recorder.h"
#include "stagecapture/media_frame.h"
#include "stagecapture/qml_media_generator.h"
#include "stagecapture/rtmp_streamer.h"
#include "video/video_frame_sink.h"
#include "video/video_frame_source.h"

#include <QMediaRecorder>

namespace libkelo {

namespace {

    // The module's documents carry the version of an unversioned import.
    constexpr int moduleMajor = 254;

    // Passes the same URI and name to the engine and the record, so the two cannot disagree. T
    // must be a QObject type that can be constructed without arguments, as QML creates the
    // instances.
    template <class T> void element(const char* name)
    {
        qmlRegisterType<T>(stageCaptureUri, moduleMajor, 0, name);
        qml::record({ stageCaptureUri, name, qml::Kind::Creatable, &T::staticMetaObject, {} });
    }

} // namespace

void registerStagecaptureTypes()
{
    qmlRegisterModule(stageCaptureUri, moduleMajor, 0);
    element<LocalRecorder>("LocalRecorder");
    element<QmlMediaGenerator>("QmlMediaGenerator");
    element<RTMPStreamer>("RTMPStreamer");

    qml::metaType<RTMPStreamer::StreamingProvider>("RTMPStreamer::StreamingProvider");
    qml::metaType<QMediaRecorder::RecorderState>("QMediaRecorder::RecorderState");
    qml::metaType<VideoFrameSink*>("VideoFrameSink*");
    qml::metaType<VideoFrameSource*>("VideoFrameSource*");
    qml::metaType<AudioSource*>("AudioSource*");
    qml::metaType<MediaFrame>("MediaFrame");
    // Every minor version of 254 may be imported.
    qmlRegisterModule(stageCaptureUri, moduleMajor, 254);
}

} // namespace libkelo
