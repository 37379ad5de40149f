/*
 * Translates codec sets to and from the numbers of the control messages, renders them for the log
 * and names the codecs the client can decode. The mappings are written out as switches because the
 * two numberings differ: VP8 is 2 in the enum but 8 on the wire.
 */
#include "transport/media_codec.h"

#include "flog.h"
#include "mediaService/wireProtocol.pb.h"

#include <QMetaEnum>

namespace Media {

std::ostream& operator<<(std::ostream& os, const MediaCodecs& codecs)
{
    const QMetaEnum meta = QMetaEnum::fromType<Codec>();
    os << '[';
    bool first = true;
    for (Codec codec : codecs) {
        if (!first)
            os << ',';
        first = false;
        // valueToKey() gives null for a number that is no enumerator, and a null string must not
        // reach the stream.
        const char* key = meta.valueToKey(static_cast<int>(codec));
        os << (key ? key : "invalid");
    }
    return os << ']';
}

const MediaCodecs& supportedDecoders(Type type)
{
    // Function statics, so the returned references stay valid after the call.
    static const MediaCodecs audio { Codec::Opus };
    static const MediaCodecs video { Codec::VP8, Codec::VP9 };
    static const MediaCodecs none;
    switch (type) {
    case Type::Audio:
        return audio;
    case Type::Video:
        return video;
    case Type::Unknown:
        break;
    }
    FLOG_ERROR << "unknown media type supplied" << flog::makeField("value", static_cast<int>(type));
    return none;
}

int toCodecInfo(Codec codec)
{
    switch (codec) {
    case Codec::Opus:
        return mediaService::OPUS;
    case Codec::VP8:
        return mediaService::VP8;
    case Codec::VP9:
        return mediaService::VP9;
    case Codec::Unknown:
        break;
    }
    return mediaService::INVALID;
}

void appendCodecInfos(const MediaCodecs& codecs, google::protobuf::RepeatedField<int>* out)
{
    // Entries already in the list are kept, and a Codec::Unknown in the set is sent as 0 instead
    // of being left out.
    for (Codec codec : codecs)
        out->Add(toCodecInfo(codec));
}

MediaCodecs fromCodecInfos(const google::protobuf::RepeatedField<int>& codecs)
{
    MediaCodecs result;
    // The list 8, 0, 9, 8 gives {VP8, VP9}: the 0 is logged with index 1, and the repeated 8
    // vanishes in the set.
    for (int index = 0; index < codecs.size(); ++index) {
        switch (const int value = codecs.Get(index)) {
        case mediaService::OPUS:
            result.insert(Codec::Opus);
            break;
        case mediaService::VP8:
            result.insert(Codec::VP8);
            break;
        case mediaService::VP9:
            result.insert(Codec::VP9);
            break;
        default:
            FLOG_WARNING << "unknown codec found in the list of remote codecs" << flog::makeField("index", index)
                         << flog::makeField("enumValue", value);
            break;
        }
    }
    return result;
}

} // namespace Media
