// Media kinds and codecs of the media connection, and their mapping to the
// codec numbers of the control messages.
#pragma once

#include <QMetaType>
#include <QObject>
#include <QSet>
#include <ostream>

namespace google::protobuf {
template <typename Element> class RepeatedField;
}

namespace Media {
Q_NAMESPACE

enum class Type { Unknown = 0, Audio = 1, Video = 2 };
Q_ENUM_NS(Type)

enum class Codec { Unknown = 0, Opus = 1, VP8 = 2, VP9 = 3 };
Q_ENUM_NS(Codec)

inline size_t qHash(Codec codec, size_t seed = 0) noexcept { return ::qHash(static_cast<int>(codec), seed); }

} // namespace Media

// A set of codecs; its iteration order carries no meaning.
using MediaCodecs = QSet<Media::Codec>;
Q_DECLARE_METATYPE(MediaCodecs)

namespace Media {

// "[VP8,VP9]": the codec key names joined by commas, in the set's order.
std::ostream& operator<<(std::ostream& os, const MediaCodecs& codecs);

// The codecs the client decodes for a media kind: {VP8, VP9} for video,
// {Opus} for audio. Any other kind logs an error and gives the empty set.
const MediaCodecs& supportedDecoders(Type type);

// Wire number (mediaService.CodecInfo) of a codec: Opus 1, VP8 8, VP9 9, and
// 0 (INVALID) for a codec without one.
int toCodecInfo(Codec codec);

// Appends the wire numbers of |codecs| in the set's order.
void appendCodecInfos(const MediaCodecs& codecs, google::protobuf::RepeatedField<int>* out);

// The set named by a received codec list. Numbers other than OPUS, VP8 and
// VP9 (INVALID included) are skipped with a warning naming their position.
MediaCodecs fromCodecInfos(const google::protobuf::RepeatedField<int>& codecs);

} // namespace Media
