// What feeds an upstream with encoded video: an object that hands over every
// frame it encodes and takes keyframe requests. The encoder element implements
// it; the streams reach their frames only through it. QML hands such an object
// over as a plain object: encodedFrameSourceOf() finds the interface behind it.
#pragma once

#include "flog.h"
#include "video/video_frame_data.h"

#include <QMetaObject>
#include <QObject>
#include <functional>
#include <optional>

class EncodedFrameSource {
public:
    using FrameHandler = std::function<void(const VideoFrameData&)>;

    virtual ~EncodedFrameSource() = default;

    // Hands every frame encoded from now on to |handler|, run in |context|'s
    // thread as a slot of |context| would be; the connection ends with either object.
    virtual QMetaObject::Connection connectEncodedFrames(const QObject* context, FrameHandler handler) = 0;
    // Asks for a keyframe soon. Called in the source object's thread.
    virtual void requestKeyframe() = 0;
};

Q_DECLARE_INTERFACE(EncodedFrameSource, "kelo.EncodedFrameSource")

// The source behind |object|; null for no object and for an object that is none.
inline EncodedFrameSource* encodedFrameSourceOf(QObject* object) { return qobject_cast<EncodedFrameSource*>(object); }

// What a stream takes as its source when handed |object|: the interface behind
// it, or null for no object. An object that implements none is refused: empty,
// after the warning |refusal| with |taker| and the object's class.
std::optional<EncodedFrameSource*> acceptedFrameSource(QObject* object, const char* refusal, flog::field taker);
