#include "transport/utils_protobuf.h"

#include "flog.h"

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/message_lite.h>
#include <google/protobuf/timestamp.pb.h>

#include <cstring>
#include <limits>

using google::protobuf::MessageLite;
using google::protobuf::io::CodedInputStream;
using google::protobuf::io::CodedOutputStream;

namespace {

// Reads one varint of the width of T through the library's coded stream,
// which examines at most 10 bytes and keeps the lowest bits of T.
template <class T>
int readVarint(const char* data, int size, T& value)
{
    if (size >= 1 && static_cast<unsigned char>(data[0]) < 0x80) {
        value = static_cast<unsigned char>(data[0]);
        return 1;
    }
    if (size <= 0)
        return 0;
    // Frame lengths take two or three bytes; read those here, as the library
    // would, and leave longer varints to its coded stream.
    const auto* p = reinterpret_cast<const unsigned char*>(data);
    if (size >= 2 && p[1] < 0x80) {
        value = static_cast<T>((p[0] & 0x7F) | (uint32_t(p[1]) << 7));
        return 2;
    }
    if (size >= 3 && p[1] >= 0x80 && p[2] < 0x80) {
        value = static_cast<T>((p[0] & 0x7F) | (uint32_t(p[1] & 0x7F) << 7) | (uint32_t(p[2]) << 14));
        return 3;
    }
    CodedInputStream stream(reinterpret_cast<const uint8_t*>(data), size);
    bool ok;
    if constexpr (sizeof(T) == 4)
        ok = stream.ReadVarint32(&value);
    else
        ok = stream.ReadVarint64(&value);
    if (!ok)
        return 0;
    const int pos = stream.CurrentPosition();
    if (pos < 0)
        throw FLOG_EXCEPTION("internal error in CodedInputStream.CurrentPosition") << flog::makeField("pos", pos);
    return pos;
}

uint32_t readBigEndian32(const char* data)
{
    const auto* p = reinterpret_cast<const unsigned char*>(data);
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

} // namespace

int internalSerializeVarint(char* buffer, size_t bufferSize, uint32_t value)
{
    const size_t needed = CodedOutputStream::VarintSize32(value);
    if (needed > bufferSize) {
        FLOG_ERROR << "failed to write Varint" << 32 << " to protobuf stream" << flog::makeField("value", value)
                   << flog::makeField("bufferSize", bufferSize) << flog::makeField("expectedSize", 5);
        return 0;
    }
    CodedOutputStream::WriteVarint32ToArray(value, reinterpret_cast<uint8_t*>(buffer));
    return static_cast<int>(needed);
}

int internalSerializeVarint(char* buffer, size_t bufferSize, uint64_t value)
{
    const size_t needed = CodedOutputStream::VarintSize64(value);
    if (needed > bufferSize) {
        FLOG_ERROR << "failed to write Varint" << 64 << " to protobuf stream" << flog::makeField("value", value)
                   << flog::makeField("bufferSize", bufferSize) << flog::makeField("expectedSize", 10);
        return 0;
    }
    CodedOutputStream::WriteVarint64ToArray(value, reinterpret_cast<uint8_t*>(buffer));
    return static_cast<int>(needed);
}

int internalUnserializeVarint(const char* data, int size, uint32_t& value) { return readVarint(data, size, value); }

int internalUnserializeVarint(const char* data, int size, uint64_t& value) { return readVarint(data, size, value); }

int serializeVarintMsgSize(char* buffer, size_t bufferSize, uint32_t length)
{
    if (length > static_cast<uint32_t>(MAX_MSG_SIZE)) {
        FLOG_ERROR << "protobuf msg too large to serialize" << flog::makeField("length", length)
                   << flog::makeField("MAX_MSG_SIZE", MAX_MSG_SIZE);
        return 0;
    }
    const size_t needed = CodedOutputStream::VarintSize32(length);
    if (needed > bufferSize) {
        FLOG_ERROR << "failed to write Varint32 to protobuf stream" << flog::makeField("length", length)
                   << flog::makeField("bufferSize", bufferSize);
        return 0;
    }
    CodedOutputStream::WriteVarint32ToArray(length, reinterpret_cast<uint8_t*>(buffer));
    return static_cast<int>(needed);
}

int unserializeVarintMsgSize(const char* data, int size, uint32_t& msgSize)
{
    const int read = readVarint(data, size, msgSize);
    if (read > 0 && msgSize > static_cast<uint32_t>(MAX_MSG_SIZE))
        throw FLOG_EXCEPTION("protobuf msg too large to unserialize")
            << flog::makeField("msgSize", msgSize) << flog::makeField("MAX_MSG_SIZE", MAX_MSG_SIZE);
    return read;
}

void framing_detail::refuseCorruptVarintBody(uint32_t length)
{
    throw FLOG_EXCEPTION("protobuf msg is corrupted: failed to ParseFromArray") << flog::makeField("msgSize", length);
}

namespace {

// The body after a prefix of |hdr| bytes announcing |length|: the frame's
// total size, or 0 while it is incomplete.
int parseFrameBody(const char* data, size_t size, int hdr, uint32_t length, MessageLite& msg)
{
    if (static_cast<size_t>(hdr) + length > size)
        return 0;
    if (length == 0)
        return hdr;
    if (!msg.ParseFromArray(data + hdr, static_cast<int>(length)))
        framing_detail::refuseCorruptVarintBody(length);
    return hdr + static_cast<int>(length);
}

} // namespace

int unserializeProtobufMsg(const char* data, size_t size, MessageLite& msg)
{
    // The prefix of a frame under 16 KiB takes one or two bytes, always within
    // MAX_MSG_SIZE: read here, without the general reader's checks.
    static_assert(MAX_MSG_SIZE >= 0x3FFF);
    const auto* p = reinterpret_cast<const unsigned char*>(data);
    if (size >= 2 && (p[0] < 0x80 || p[1] < 0x80)) {
        const int hdr = p[0] < 0x80 ? 1 : 2;
        const uint32_t length = hdr == 1 ? p[0] : ((p[0] & 0x7Fu) | (uint32_t(p[1]) << 7));
        return parseFrameBody(data, size, hdr, length, msg);
    }
    // A prefix longer than 10 bytes is never read, so the int range is enough.
    const int available = static_cast<int>(std::min<size_t>(size, 16));
    uint32_t length = 0;
    const int hdr = unserializeVarintMsgSize(data, available, length);
    if (hdr == 0) {
        if (size >= static_cast<size_t>(MAX_HEADER_BYTE_SIZE))
            throw FLOG_EXCEPTION("protobuf msg header is corrupt")
                << flog::makeField("size", size) << flog::makeField("MAX_HEADER_BYTE_SIZE", MAX_HEADER_BYTE_SIZE);
        return 0;
    }
    // A longer prefix is refused however its bytes arrive: once three bytes
    // are buffered an unfinished prefix is corrupt, so a finished one may not
    // be longer either.
    if (hdr > MAX_HEADER_BYTE_SIZE)
        throw FLOG_EXCEPTION("protobuf msg header is corrupt")
            << flog::makeField("headerSize", hdr) << flog::makeField("MAX_HEADER_BYTE_SIZE", MAX_HEADER_BYTE_SIZE);
    return parseFrameBody(data, size, hdr, length, msg);
}

bool framing_detail::refuseOversizedMessage(size_t length, bool prefixed)
{
    if (prefixed)
        FLOG_ERROR << "serialize msg failed, msg too large" << flog::makeField("msgSize", length)
                   << flog::makeField("MAX_PREFIXED_MSG_SIZE", MAX_PREFIXED_MSG_SIZE);
    else
        FLOG_ERROR << "protobuf msg too large to serialize" << flog::makeField("length", length)
                   << flog::makeField("MAX_MSG_SIZE", MAX_MSG_SIZE);
    return false;
}

bool framing_detail::unserializeLongVarintMsg(QByteArray& buffer, MessageLite& msg)
{
    const int n = unserializeProtobufMsg(buffer.constData(), static_cast<size_t>(buffer.size()), msg);
    if (n <= 0)
        return false;
    buffer.remove(0, n);
    return true;
}

int unserializeMsg(const char* data, size_t size, MessageLite& msg)
{
    if (size < 4)
        return 0;
    const uint32_t length = readBigEndian32(data);
    if (length > static_cast<uint32_t>(MAX_PREFIXED_MSG_SIZE)) {
        msg.Clear();
        throw FLOG_EXCEPTION("protobuf msg too large to unserialize")
            << flog::makeField("msgSize", length) << flog::makeField("MAX_PREFIXED_MSG_SIZE", MAX_PREFIXED_MSG_SIZE);
    }
    // From here on the message is cleared whatever happens; the parse clears
    // it itself.
    if (length == 0 || size - 4 < length) {
        msg.Clear();
        return length == 0 ? 4 : 0;
    }
    if (!msg.ParseFromArray(data + 4, static_cast<int>(length)))
        framing_detail::refuseCorruptPrefixedBody(length);
    return 4 + static_cast<int>(length);
}

void framing_detail::refuseCorruptPrefixedBody(uint32_t length)
{
    throw FLOG_EXCEPTION("failed to parse protobuf message (protobuf failure)") << flog::makeField("msgLen", length);
}

int unserializeMsg(const QByteArray& data, MessageLite& msg)
{
    return unserializeMsg(data.constData(), static_cast<size_t>(data.size()), msg);
}

bool framing_detail::unserializeOtherMsg(QByteArray& buffer, MessageLite& msg)
{
    const int n = unserializeMsg(std::as_const(buffer), msg);
    if (n <= 0)
        return false;
    buffer.remove(0, n);
    return true;
}

int64_t timestampToMsecs(const google::protobuf::Timestamp& ts)
{
    // Stamps come from the servers and may lie beyond any date: the result
    // stops at the ends of the range rather than overflow.
    const auto seconds = static_cast<int64_t>(ts.seconds());
    int64_t msecs = 0;
    if (__builtin_mul_overflow(seconds, int64_t { 1000 }, &msecs))
        return seconds < 0 ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
    int64_t total = 0;
    if (__builtin_add_overflow(msecs, static_cast<int64_t>(ts.nanos()) / 1000000, &total))
        return msecs < 0 ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
    return total;
}
