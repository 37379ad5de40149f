// Fuzz target of the signalling connection's reader: bytes as the room's
// signalling host would send them (4-byte length, then a server envelope),
// delivered at once or in pieces to the service's frame reader, which
// dispatches every whole envelope into the records of the room session.
// The service has no channel and waits for a passcode, so it never connects.
#include "protocol_fuzz_support.h"
#include "session/user_stream_service.h"

#include <QPointer>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::initialize();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzsupport::Input in(data, size);
    const unsigned step = in.choose(8);
    QPointer<UserStreamService> service = new UserStreamService(nullptr, "join-token", "room-1", true, 0);
    fuzzsupport::deliverInPieces(in.rest(), step, [&](const QByteArray& piece) {
        if (service)
            service->processSocketData(piece);
    });
    fuzzsupport::settle();
    delete service.data();
    fuzzsupport::settle();
    return 0;
}
