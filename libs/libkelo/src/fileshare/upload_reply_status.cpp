/*
 * Finds the final HTTP status in the first bytes of a reply, stepping over interim 1xx replies.
 * Nothing is kept between calls: each call scans from the first byte again, so the caller passes
 * the whole reply received so far until the state is no longer Incomplete.
 */
#include "fileshare/upload_reply_status.h"

namespace {

constexpr qsizetype maxLineBytes = 8 * 1024;
constexpr qsizetype maxInterimBytes = 64 * 1024;

// The status of a line such as "HTTP/1.1 413 Payload Too Large"; 0 when it names none.
int statusOf(QByteArrayView line)
{
    if (!line.startsWith("HTTP/"))
        return 0;
    // For "HTTP/1.1 413 Payload Too Large" the space is at 8, the code is cut to "413", and the
    // loop builds 4, 41, 413. Two spaces in a row leave an empty code and give 0.
    const qsizetype space = line.indexOf(' ');
    if (space < 0)
        return 0;
    QByteArrayView code = line.sliced(space + 1);
    const qsizetype end = code.indexOf(' ');
    if (end >= 0)
        code = code.first(end);
    if (code.size() != 3)
        return 0;
    int status = 0;
    for (const char c : code) {
        if (c < '0' || c > '9')
            return 0;
        status = status * 10 + (c - '0');
    }
    return status;
}

} // namespace

UploadReplyStatus readUploadReplyStatus(QByteArrayView received)
{
    UploadReplyStatus result;
    qsizetype position = 0;
    for (;;) {
        const qsizetype end = received.indexOf("\r\n", position);
        if (end < 0) {
            // Without this check a line that never ends would stay Incomplete however much
            // arrives.
            if (received.size() - position > maxLineBytes)
                result.state = UploadReplyStatus::State::Invalid;
            return result;
        }
        if (end - position > maxLineBytes) {
            result.state = UploadReplyStatus::State::Invalid;
            return result;
        }
        const int status = statusOf(received.sliced(position, end - position));
        // A line without a status gives 0 and also ends here, as Complete with status 0, not as
        // Invalid.
        if (status < 100 || status > 199) {
            result.state = UploadReplyStatus::State::Complete;
            result.status = status;
            return result;
        }
        // An interim reply: its header block ends with an empty line.
        const qsizetype headEnd = received.indexOf("\r\n\r\n", end);
        // The search started at the status line's own line end, since that may be the first half
        // of the empty line. "HTTP/1.1 100 Continue" followed directly by the empty line has both
        // at 21, and the next reply starts at 25.
        if (headEnd < 0) {
            if (received.size() > maxInterimBytes)
                result.state = UploadReplyStatus::State::Invalid;
            return result;
        }
        position = headEnd + 4;
        // Bounds the interim replies together, as position counts from the first byte.
        if (position > maxInterimBytes) {
            result.state = UploadReplyStatus::State::Invalid;
            return result;
        }
    }
}
