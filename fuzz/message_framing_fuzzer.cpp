// Fuzz target of the message framing of the signalling connection (4-byte
// big-endian length) and of the relay (varint length), and of the varint
// reader under both and under the audio payload's timestamp.
//
// Checks beyond "no crash": a varint read takes exactly the bytes of one
// base-128 number and gives its value; a frame sequence gives the same
// messages, the same rest and the same verdict on corrupt input whether its
// bytes arrive at once or in pieces.
#include "audio/audio_payload.h"
#include "clientService/clientService.pb.h"
#include "flog.h"
#include "protocol_fuzz_support.h"
#include "skarn/skarnMain.pb.h"
#include "transport/utils_protobuf.h"

#include <QByteArray>
#include <QList>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>
#include <string>

namespace {

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "framing check failed: %s\n", what);
    std::abort();
}

// The bytes of one base-128 number at the start of |data| (at most 10), and
// its value cut to 64 bits; 0 bytes when no number ends there.
int referenceVarint(const char* data, int size, std::uint64_t& value)
{
    value = 0;
    for (int i = 0; i < size && i < 10; ++i) {
        const auto byte = static_cast<unsigned char>(data[i]);
        value |= std::uint64_t(byte & 0x7F) << (7 * i);
        if (byte < 0x80)
            return i + 1;
    }
    return 0;
}

void checkVarints(const QByteArray& bytes)
{
    const int size = static_cast<int>(std::min<qsizetype>(bytes.size(), 16));
    std::uint64_t expected = 0;
    const int expectedLength = referenceVarint(bytes.constData(), size, expected);

    std::uint64_t value64 = 0;
    const int read64 = internalUnserializeVarint(bytes.constData(), size, value64);
    if (read64 != expectedLength)
        fail("64-bit varint length");
    if (read64 > 0 && value64 != expected)
        fail("64-bit varint value");

    std::uint32_t value32 = 0;
    const int read32 = internalUnserializeVarint(bytes.constData(), size, value32);
    if (read32 != expectedLength)
        fail("32-bit varint length");
    if (read32 > 0 && value32 != static_cast<std::uint32_t>(expected))
        fail("32-bit varint value");

    // What the writer makes of the value, the reader takes back whole.
    if (read64 > 0) {
        char buffer[10];
        const int written = internalSerializeVarint(buffer, sizeof buffer, value64);
        std::uint64_t back = 0;
        if (written <= 0 || internalUnserializeVarint(buffer, written, back) != written || back != value64)
            fail("varint round trip");
    }

    const audio::AudioPayloadView view = audio::splitAudioPayload(bytes.constData(), bytes.size());
    if (bytes.isEmpty()) {
        if (view.packet || view.packetSize != 0)
            fail("audio payload of nothing");
        return;
    }
    const int used = internalUnserializeVarint(
        bytes.constData(), static_cast<int>(std::min<qsizetype>(bytes.size(), 1 << 20)), value64);
    if (view.packet < bytes.constData() || view.packetSize < 0
        || view.packet + view.packetSize != bytes.constData() + bytes.size())
        fail("audio packet outside the payload");
    if (used > 0 && (view.timestamp != value64 || view.packet != bytes.constData() + used))
        fail("audio timestamp");
    if (used == 0 && (view.timestamp != 0 || view.packet != bytes.constData()))
        fail("audio payload without timestamp");
}

// The bytes of |msg| with map entries in a fixed order, so that equal
// messages compare equal.
std::string canonical(const google::protobuf::MessageLite& msg)
{
    std::string out;
    {
        google::protobuf::io::StringOutputStream stream(&out);
        google::protobuf::io::CodedOutputStream coded(&stream);
        coded.SetSerializationDeterministic(true);
        msg.SerializeToCodedStream(&coded);
    }
    return out;
}

// The messages a reader takes from a stream, how many bytes stay unread, and
// whether the reader stopped at corrupt input.
struct Reading {
    QList<std::string> messages;
    QByteArray rest;
    bool corrupt = false;
};

// The signalling reader: one event per frame, taken from the front of the buffer.
template <class Message> bool takePrefixed(QByteArray& buffer, Message& msg) { return unserializeMsg(buffer, msg); }

// The relay reader: the message is cleared before each frame, as an empty
// frame carries no fields.
template <class Message> bool takeVarint(QByteArray& buffer, Message& msg)
{
    msg.Clear();
    return unserializeVarintMsg(buffer, msg);
}

template <class Message, class Take> Reading readStream(const QByteArray& bytes, unsigned step, Take take)
{
    Reading reading;
    Message msg;
    fuzzsupport::deliverInPieces(bytes, step, [&](const QByteArray& piece) {
        if (reading.corrupt)
            return;
        reading.rest.append(piece);
        try {
            while (take(reading.rest, msg))
                reading.messages.append(canonical(msg));
        } catch (const flog::exception&) {
            reading.corrupt = true;
        }
    });
    return reading;
}

template <class Message, class Take> void checkFraming(const QByteArray& bytes, unsigned step, Take take)
{
    const Reading whole = readStream<Message>(bytes, 0, take);
    const Reading pieces = readStream<Message>(bytes, step, take);
    if (whole.corrupt != pieces.corrupt)
        fail("corrupt input seen only in one delivery");
    if (whole.messages != pieces.messages)
        fail("messages differ between deliveries");
    if (!whole.corrupt && whole.rest != pieces.rest)
        fail("unread rest differs between deliveries");
    if (!whole.corrupt && !bytes.endsWith(whole.rest))
        fail("unread rest is no tail of the input");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::initialize();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzsupport::Input in(data, size);
    const unsigned step = in.choose(8);
    const QByteArray bytes = in.rest();
    checkVarints(bytes);
    checkFraming<clientService::TCPServerEvent>(bytes, step, takePrefixed<clientService::TCPServerEvent>);
    checkFraming<skarn::SkarnMsgFromServer>(bytes, step, takeVarint<skarn::SkarnMsgFromServer>);
    return 0;
}
