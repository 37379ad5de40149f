/*
 * Splits a received payload without copying, so the view points into the caller's buffer and is
 * valid as long as that buffer.
 */
#include "audio/audio_payload.h"

#include "transport/utils_protobuf.h"

#include <limits>

namespace audio {

AudioPayloadView splitAudioPayload(const char* data, qsizetype size)
{
    AudioPayloadView view;
    if (!data || size <= 0)
        return view;
    const int readable = int(std::min<qsizetype>(size, std::numeric_limits<int>::max()));
    std::uint64_t value = 0;
    const int used = internalUnserializeVarint(data, readable, value);
    if (used <= 0) {
        view.packet = data;
        view.packetSize = size;
        return view;
    }
    // For a 100-byte payload starting with AC 02, the timestamp is 300 and 98 bytes remain as the
    // packet.
    view.timestamp = value;
    view.packet = data + used;
    view.packetSize = size - used;
    return view;
}

} // namespace audio
