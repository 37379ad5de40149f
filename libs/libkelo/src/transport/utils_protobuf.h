// Framing of protocol-buffer messages on byte streams, bare varints in caller
// buffers, and schema timestamps as milliseconds.
//
// Two framings:
// - varint framing (relay): the message length as a base-128 varint of at
//   most 3 bytes (so at most MAX_MSG_SIZE bytes a message), then the message;
// - length-prefixed framing (signalling): the length as a 4-byte big-endian
//   number, at most MAX_PREFIXED_MSG_SIZE, then the message.
//
// Readers that meet corrupt input throw flog::exception and leave the receive
// buffer as it was; the connection that called them logs the exception,
// closes its socket and discards the buffer. Writers refuse with a log line
// and a false or 0 result, leaving their output untouched. Nothing here keeps
// state; any thread may call these functions on its own buffers.
#pragma once

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <google/protobuf/message_lite.h>

namespace google::protobuf {
class Timestamp;
} // namespace google::protobuf

// Largest length a varint frame carries; its prefix then takes 3 bytes.
inline constexpr int32_t MAX_MSG_SIZE = 2097151;
// Buffered bytes from which a varint prefix that is still unfinished is corrupt.
inline constexpr int32_t MAX_HEADER_BYTE_SIZE = 3;
// Largest length a 4-byte length-prefixed frame may announce. A peer that
// announces more is sending corrupt input: the reader neither waits for nor
// buffers such a frame.
inline constexpr int32_t MAX_PREFIXED_MSG_SIZE = 8 * 1024 * 1024;

// Writes the shortest varint of |value| at the start of |buffer| and returns
// the bytes written (1 to 5, or 1 to 10), or 0 with an error record when it
// does not fit in |bufferSize|.
int internalSerializeVarint(char* buffer, size_t bufferSize, uint32_t value);
int internalSerializeVarint(char* buffer, size_t bufferSize, uint64_t value);

// Reads one varint from the start of |data|: the bytes it took, or 0 when
// |data| holds no complete varint. At most 10 bytes are examined; the 32-bit
// form keeps the lowest 32 bits of a longer value.
int internalUnserializeVarint(const char* data, int size, uint32_t& value);
int internalUnserializeVarint(const char* data, int size, uint64_t& value);

// The 32-bit writer for frame lengths up to MAX_MSG_SIZE (1 to 3 bytes);
// larger lengths are refused (0).
int serializeVarintMsgSize(char* buffer, size_t bufferSize, uint32_t length);
// The 32-bit reader for frame lengths; throws when the value exceeds
// MAX_MSG_SIZE.
int unserializeVarintMsgSize(const char* data, int size, uint32_t& msgSize);

// Reads one varint frame from the start of |data| into |msg|: the frame's
// total size, or 0 while it is incomplete. An empty frame leaves |msg| alone.
int unserializeProtobufMsg(const char* data, size_t size, google::protobuf::MessageLite& msg);

// |out| becomes exactly one varint frame of |msg|; false when |msg| is larger
// than MAX_MSG_SIZE.
inline bool serializeVarintMsg(QByteArray& out, const google::protobuf::MessageLite& msg);
// Takes one varint frame from the front of the receive buffer: true with the
// frame removed, false with the buffer unchanged.
inline bool unserializeVarintMsg(QByteArray& buffer, google::protobuf::MessageLite& msg);

// |out| becomes exactly one length-prefixed frame of |msg|; false when |msg|
// is larger than MAX_PREFIXED_MSG_SIZE.
inline bool serializeMsg(QByteArray& out, const google::protobuf::MessageLite& msg);
// Reads one length-prefixed frame from the start of |data|: 4 + L, or 0
// while it is incomplete (|msg| is untouched with fewer than 4 bytes, cleared
// otherwise). An empty frame hands back a cleared message.
int unserializeMsg(const QByteArray& data, google::protobuf::MessageLite& msg);
// The same on |size| bytes at |data|, for readers that walk a buffer.
int unserializeMsg(const char* data, size_t size, google::protobuf::MessageLite& msg);
// Takes one length-prefixed frame from the front of the receive buffer: true
// with the frame removed, false with the buffer unchanged.
inline bool unserializeMsg(QByteArray& buffer, google::protobuf::MessageLite& msg);

// Milliseconds since the Unix epoch: seconds * 1000 + nanos / 1000000, the
// division truncating toward zero. The default timestamp gives 0; a stamp
// beyond the int64 range of milliseconds gives the range's nearer end.
int64_t timestampToMsecs(const google::protobuf::Timestamp& ts);

// The writers are inline: a frame costs the message's sizing and serializing
// and a few bytes of prefix, with no call of its own around them.
namespace framing_detail {

// The error record of a message too large for its framing; false.
bool refuseOversizedMessage(size_t length, bool prefixed);

// Throws the error of a varint frame's body of |length| bytes that does not parse.
[[noreturn]] void refuseCorruptVarintBody(uint32_t length);

// unserializeVarintMsg() for the frames the inline part leaves: prefixes of
// three bytes or more, and buffers of fewer than two bytes.
bool unserializeLongVarintMsg(QByteArray& buffer, google::protobuf::MessageLite& msg);

// Throws the error of a length-prefixed frame's body of |length| bytes that does not parse.
[[noreturn]] void refuseCorruptPrefixedBody(uint32_t length);

// unserializeMsg() for the frames the inline part leaves: incomplete and
// empty frames, and announced lengths above MAX_PREFIXED_MSG_SIZE.
bool unserializeOtherMsg(QByteArray& buffer, google::protobuf::MessageLite& msg);

} // namespace framing_detail

inline bool serializeVarintMsg(QByteArray& out, const google::protobuf::MessageLite& msg)
{
    const size_t length = msg.ByteSizeLong();
    if (length > static_cast<size_t>(MAX_MSG_SIZE)) [[unlikely]]
        return framing_detail::refuseOversizedMessage(length, false);
    // At most MAX_HEADER_BYTE_SIZE bytes of base-128 prefix for lengths up to MAX_MSG_SIZE.
    const int hdr = length < 0x80 ? 1 : length < 0x4000 ? 2 : 3;
    out.resize(hdr + static_cast<qsizetype>(length));
    auto* target = reinterpret_cast<uint8_t*>(out.data());
    auto value = static_cast<uint32_t>(length);
    for (int i = 1; i < hdr; ++i) {
        *target++ = static_cast<uint8_t>(value | 0x80);
        value >>= 7;
    }
    *target++ = static_cast<uint8_t>(value);
    if (length != 0)
        msg.SerializeWithCachedSizesToArray(target);
    return true;
}

inline bool serializeMsg(QByteArray& out, const google::protobuf::MessageLite& msg)
{
    const size_t length = msg.ByteSizeLong();
    if (length > static_cast<size_t>(MAX_PREFIXED_MSG_SIZE)) [[unlikely]]
        return framing_detail::refuseOversizedMessage(length, true);
    out.resize(static_cast<qsizetype>(length) + 4);
    auto* target = reinterpret_cast<uint8_t*>(out.data());
    target[0] = static_cast<uint8_t>(length >> 24);
    target[1] = static_cast<uint8_t>(length >> 16);
    target[2] = static_cast<uint8_t>(length >> 8);
    target[3] = static_cast<uint8_t>(length);
    if (length != 0)
        msg.SerializeWithCachedSizesToArray(target + 4);
    return true;
}

// The reader is inline for the frames a connection receives most, those under
// 16 KiB: their prefix takes one or two bytes and is always within
// MAX_MSG_SIZE, so a frame costs the parse and the buffer's removal.
inline bool unserializeVarintMsg(QByteArray& buffer, google::protobuf::MessageLite& msg)
{
    static_assert(MAX_MSG_SIZE >= 0x3FFF);
    const auto* p = reinterpret_cast<const uint8_t*>(buffer.constData());
    const qsizetype size = buffer.size();
    if (size < 2 || (p[0] >= 0x80 && p[1] >= 0x80)) [[unlikely]]
        return framing_detail::unserializeLongVarintMsg(buffer, msg);
    const int hdr = p[0] < 0x80 ? 1 : 2;
    const uint32_t length = hdr == 1 ? p[0] : ((p[0] & 0x7Fu) | (uint32_t(p[1]) << 7));
    if (hdr + static_cast<qsizetype>(length) > size)
        return false;
    if (length != 0 && !msg.ParseFromArray(p + hdr, static_cast<int>(length))) [[unlikely]]
        framing_detail::refuseCorruptVarintBody(length);
    buffer.remove(0, hdr + static_cast<qsizetype>(length));
    return true;
}

// Inline as well for the frames that are whole and not empty.
inline bool unserializeMsg(QByteArray& buffer, google::protobuf::MessageLite& msg)
{
    const auto* p = reinterpret_cast<const uint8_t*>(buffer.constData());
    const qsizetype size = buffer.size();
    if (size < 4) [[unlikely]]
        return false;
    const uint32_t length = (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
    const bool whole = length != 0 && length <= static_cast<uint32_t>(MAX_PREFIXED_MSG_SIZE)
        && size - 4 >= static_cast<qsizetype>(length);
    if (!whole) [[unlikely]]
        return framing_detail::unserializeOtherMsg(buffer, msg);
    if (!msg.ParseFromArray(p + 4, static_cast<int>(length))) [[unlikely]]
        framing_detail::refuseCorruptPrefixedBody(length);
    buffer.remove(0, 4 + static_cast<qsizetype>(length));
    return true;
}
