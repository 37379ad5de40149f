// Fuzz target of the reading of an upload's HTTP reply: the final status
// behind any interim 1xx replies, read from every reply byte received so far.
//
// The uploader reads again after every chunk the server sends, so besides
// "no crash" the verdict must hold as more bytes arrive: once a prefix gives a
// complete status or is invalid, every longer prefix gives the same. A
// complete status is what a three-digit code outside 1xx reads as, or 0.
#include "fileshare/upload_reply_status.h"

#include <QByteArrayView>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fail(const char* what, std::size_t at)
{
    std::fprintf(stderr, "upload reply check failed after %zu bytes: %s\n", at, what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView reply(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const UploadReplyStatus final = readUploadReplyStatus(reply);
    if (final.state == UploadReplyStatus::State::Complete
        && (final.status < 0 || final.status > 999 || (final.status >= 100 && final.status <= 199)))
        fail("status outside the three-digit final range", size);
    if (final.state != UploadReplyStatus::State::Complete && final.status != 0)
        fail("status without a complete line", size);

    // Every prefix ending at a line end, and a few cut inside a line: the
    // verdict of a prefix never changes once it is settled.
    for (std::size_t at = 0; at < size; ++at) {
        const bool lineEnd = data[at] == '\n';
        if (!lineEnd && at % 97 != 0)
            continue;
        const UploadReplyStatus early = readUploadReplyStatus(reply.first(static_cast<qsizetype>(at + 1)));
        if (early.state == UploadReplyStatus::State::Incomplete)
            continue;
        if (early.state != final.state || early.status != final.status)
            fail("settled verdict changed with more bytes", at + 1);
    }
    return 0;
}
