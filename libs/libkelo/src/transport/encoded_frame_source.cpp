/*
 * Turns an object offered as a stream's source into its frame interface, so that "no object"
 * (null) and "wrong kind of object" (empty optional) stay apart.
 */
#include "transport/encoded_frame_source.h"

std::optional<EncodedFrameSource*> acceptedFrameSource(QObject* object, const char* refusal, flog::field taker)
{
    EncodedFrameSource* source = encodedFrameSourceOf(object);
    if (object && !source) {
        FLOG_WARNING << refusal << std::move(taker) << flog::makeField("source", object->metaObject()->className());
        return std::nullopt;
    }
    return source;
}
