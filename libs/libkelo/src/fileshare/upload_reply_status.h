// Reads the final status of the HTTP/1.1 reply to an upload from the reply's
// first bytes. Only the status line matters to an upload: interim 1xx replies
// are skipped with their header blocks, everything after the final status line
// is left alone.
#pragma once

#include <QByteArrayView>

struct UploadReplyStatus {
    enum class State {
        // No complete final status line yet.
        Incomplete,
        Complete,
        // A line over 8 KiB, or interim replies over 64 KiB: no reply of a sane server.
        Invalid,
    };
    State state = State::Incomplete;
    // The final status; 0 for a line that names none (not "HTTP/..." followed by three digits).
    int status = 0;
};

// |received| holds every reply byte so far, from the first.
UploadReplyStatus readUploadReplyStatus(QByteArrayView received);
