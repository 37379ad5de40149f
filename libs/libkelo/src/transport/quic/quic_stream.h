// One stream of a connection: the sends handed to it and not yet
// acknowledged, and the state the connection keeps for it.
#pragma once

#include "transport/quic/quic_handle.h"

#include <deque>
#include <ngtcp2/ngtcp2.h>
#include <vector>

namespace quic {

class Connection;

class Stream : public QuicHandle {
public:
    Stream(Registration* registration, Connection* connection, bool bidirectional, bool local)
        : QuicHandle(Kind::Stream, registration)
        , connection(connection)
        , bidirectional(bidirectional)
        , local(local)
    {
    }

    struct Send {
        std::vector<ngtcp2_vec> buffers;
        uint64_t end = 0; // stream offset just past the last byte
        void* context = nullptr;
        bool fin = false;
    };

    bool hasUnsent() const { return cursorRequest < sends.size() || (finQueued && !finSent); }
    // Unsent bytes from the cursor on, at most |max| pieces.
    size_t unsent(ngtcp2_vec* out, size_t max, bool* reachedEnd) const;
    void advance(size_t bytes);

    Connection* connection;
    int64_t id = -1;
    const bool bidirectional;
    const bool local;
    bool startRequested = false; // StreamStart called, waiting for a stream id
    bool appClosed = false; // StreamClose called: no more callbacks
    bool closed = false; // the transport is done with the stream
    bool blocked = false; // flow control blocked during the current flush

    std::deque<Send> sends;
    size_t cursorRequest = 0;
    size_t cursorBuffer = 0;
    size_t cursorOffset = 0;
    uint64_t queuedEnd = 0;
    bool finQueued = false;
    bool finSent = false;
};

} // namespace quic
