/*
 * Walks the queued sends with a cursor of request, buffer and offset: unsent lists the pieces
 * after it without moving it, and advance moves it past the bytes that were taken.
 */
#include "transport/quic/quic_stream.h"

namespace quic {

size_t Stream::unsent(ngtcp2_vec* out, size_t max, bool* reachedEnd) const
{
    size_t count = 0;
    size_t request = cursorRequest;
    size_t buffer = cursorBuffer;
    size_t offset = cursorOffset;
    while (count < max && request < sends.size()) {
        const auto& send = sends[request];
        if (buffer >= send.buffers.size()) {
            ++request;
            buffer = 0;
            offset = 0;
            continue;
        }
        const auto& piece = send.buffers[buffer];
        // An empty piece takes no slot of |out|.
        if (offset < piece.len)
            out[count++] = ngtcp2_vec { piece.base + offset, piece.len - offset };
        ++buffer;
        offset = 0;
    }
    // Skip what is left empty to learn whether the pieces reach the end.
    while (request < sends.size() && buffer >= sends[request].buffers.size()) {
        ++request;
        buffer = 0;
    }
    *reachedEnd = request >= sends.size();
    return count;
}

void Stream::advance(size_t bytes)
{
    while (cursorRequest < sends.size()) {
        const auto& send = sends[cursorRequest];
        if (cursorBuffer >= send.buffers.size()) {
            ++cursorRequest;
            cursorBuffer = 0;
            cursorOffset = 0;
            continue;
        }
        const size_t left = send.buffers[cursorBuffer].len - cursorOffset;
        // With buffers of 100 and 50 bytes, 120 bytes leave the cursor at offset 20 of the second.
        // A full or empty buffer is stepped over even with 0 bytes left, so hasUnsent does not
        // count it.
        if (bytes < left) {
            cursorOffset += bytes;
            return;
        }
        bytes -= left;
        ++cursorBuffer;
        cursorOffset = 0;
    }
}

} // namespace quic
