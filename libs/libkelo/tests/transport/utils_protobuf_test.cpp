#include "transport/utils_protobuf.h"

#include "clientService/clientService.pb.h"
#include "log_capture.h"

#include <google/protobuf/timestamp.pb.h>
#include <google/protobuf/wrappers.pb.h>
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

// A message whose serialized size is exactly |size| bytes (0, or 3 and more):
// one bytes field, tag and length included.
google::protobuf::BytesValue messageOfSize(size_t size)
{
    google::protobuf::BytesValue msg;
    if (size == 0)
        return msg;
    for (size_t lengthBytes = 1; lengthBytes <= 5; ++lengthBytes) {
        const size_t payload = size - 1 - lengthBytes;
        msg.set_value(std::string(payload, 'x'));
        if (msg.ByteSizeLong() == size)
            return msg;
    }
    ADD_FAILURE() << "no message of size " << size;
    return msg;
}

QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(static_cast<char>(v));
    return out;
}

// The message and fields of the exception |call| throws; empty when none.
struct Thrown {
    std::string message;
    std::vector<flog::field> fields;
    std::string field(const std::string& key) const
    {
        for (const auto& f : fields) {
            if (f.key == key)
                return f.value;
        }
        return "<none>";
    }
};

Thrown thrownBy(const std::function<void()>& call)
{
    try {
        call();
    } catch (const flog::exception& e) {
        return { e.what(), e.fields() };
    }
    return {};
}

QByteArray varintFrame(const google::protobuf::MessageLite& msg)
{
    QByteArray out;
    EXPECT_TRUE(serializeVarintMsg(out, msg));
    return out;
}

QByteArray prefixedFrame(const google::protobuf::MessageLite& msg)
{
    QByteArray out;
    EXPECT_TRUE(serializeMsg(out, msg));
    return out;
}

} // namespace

TEST(Framing, VarintPrefixLengths)
{
    struct Row {
        size_t length;
        int prefixBytes;
    };
    const Row rows[] = { { 0, 1 }, { 127, 1 }, { 128, 2 }, { 16383, 2 }, { 16384, 3 }, { 2097151, 3 } };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.length);
        const auto msg = messageOfSize(row.length);
        QByteArray frame;
        ASSERT_TRUE(serializeVarintMsg(frame, msg));
        ASSERT_EQ(frame.size(), static_cast<qsizetype>(row.length) + row.prefixBytes);
        uint32_t announced = 0;
        EXPECT_EQ(internalUnserializeVarint(frame.constData(), frame.size(), announced), row.prefixBytes);
        EXPECT_EQ(announced, row.length);

        google::protobuf::BytesValue back;
        back.set_value("stale");
        QByteArray buffer = frame;
        ASSERT_TRUE(unserializeVarintMsg(buffer, back));
        EXPECT_TRUE(buffer.isEmpty());
        if (row.length != 0)
            EXPECT_EQ(back.value(), msg.value());
    }
    // The empty message is the single byte 0x00.
    EXPECT_EQ(varintFrame(google::protobuf::BytesValue()), bytes({ 0x00 }));
}

TEST(Framing, VarintFrameTooLargeIsRefusedBothWays)
{
    LogCapture log;
    const auto msg = messageOfSize(2097152);
    QByteArray out("untouched");
    EXPECT_FALSE(serializeVarintMsg(out, msg));
    EXPECT_EQ(out, "untouched");
    const auto refused = log.withMessage("protobuf msg too large to serialize");
    ASSERT_EQ(refused.size(), 1u) << describe(log.records());
    EXPECT_EQ(refused[0].level, flog::ERRO);
    EXPECT_EQ(refused[0].field("length"), "2097152");
    EXPECT_EQ(refused[0].field("MAX_MSG_SIZE"), "2097151");

    char prefix[3];
    EXPECT_EQ(serializeVarintMsgSize(prefix, sizeof prefix, 2097152), 0);
    EXPECT_EQ(serializeVarintMsgSize(prefix, sizeof prefix, 2097151), 3);

    // 2097152 as a varint: 0x80 0x80 0x80 0x01.
    QByteArray buffer = bytes({ 0x80, 0x80, 0x80, 0x01 });
    google::protobuf::BytesValue back;
    const Thrown thrown = thrownBy([&] { unserializeVarintMsg(buffer, back); });
    EXPECT_EQ(thrown.message, "protobuf msg too large to unserialize");
    EXPECT_EQ(thrown.field("msgSize"), "2097152");
    EXPECT_EQ(thrown.field("MAX_MSG_SIZE"), "2097151");
    EXPECT_EQ(buffer.size(), 4);
}

TEST(Framing, UnfinishedVarintPrefixWaitsThenCountsAsCorrupt)
{
    google::protobuf::BytesValue msg;
    for (const QByteArray& waiting : { bytes({ 0x80 }), bytes({ 0xFF, 0x80 }) }) {
        QByteArray buffer = waiting;
        EXPECT_FALSE(unserializeVarintMsg(buffer, msg));
        EXPECT_EQ(buffer, waiting);
    }
    QByteArray buffer = bytes({ 0x80, 0x80, 0x80 });
    const Thrown thrown = thrownBy([&] { unserializeVarintMsg(buffer, msg); });
    EXPECT_EQ(thrown.message, "protobuf msg header is corrupt");
    EXPECT_EQ(thrown.field("size"), "3");
    EXPECT_EQ(thrown.field("MAX_HEADER_BYTE_SIZE"), "3");
    EXPECT_EQ(buffer.size(), 3);
}

// A prefix longer than three bytes (a longer spelling of a length that fits
// in three) is corrupt whether the buffer holds it whole or gets it byte by
// byte: how the socket cuts the stream never changes the verdict.
TEST(Framing, OverlongVarintPrefixIsCorruptWholeOrTrickled)
{
    const QByteArray rows[] = {
        bytes({ 0x85, 0x80, 0x80, 0x00, 0x0a, 0x03, 'a', 'b', 'c' }), // 5 in four bytes, with its body
        bytes({ 0xFE, 0xFF, 0xFF, 0x00 }), // 2097150 in four bytes, body still to come
        bytes({ 0x80, 0x80, 0x80, 0x80, 0x00 }), // 0 in five bytes
    };
    for (const QByteArray& wire : rows) {
        SCOPED_TRACE(wire.toHex().toStdString());
        google::protobuf::BytesValue msg;
        QByteArray whole = wire;
        const Thrown thrown = thrownBy([&] { unserializeVarintMsg(whole, msg); });
        EXPECT_EQ(thrown.message, "protobuf msg header is corrupt");
        EXPECT_EQ(whole, wire);

        QByteArray trickled;
        qsizetype corruptAt = 0;
        for (const char c : wire) {
            trickled.append(c);
            if (!thrownBy([&] { EXPECT_FALSE(unserializeVarintMsg(trickled, msg)); }).message.empty()) {
                corruptAt = trickled.size();
                break;
            }
        }
        EXPECT_EQ(corruptAt, 3);
    }
}

TEST(Framing, PartialBodyWaitsAndThenYieldsOneFrame)
{
    const auto first = messageOfSize(300);
    const auto second = messageOfSize(5);
    const QByteArray frame = varintFrame(first);
    const QByteArray following = varintFrame(second);

    google::protobuf::BytesValue back;
    QByteArray buffer = frame.left(frame.size() - 1);
    EXPECT_FALSE(unserializeVarintMsg(buffer, back));
    EXPECT_EQ(buffer.size(), frame.size() - 1);
    buffer.append(frame.right(1));
    buffer.append(following.left(2));
    ASSERT_TRUE(unserializeVarintMsg(buffer, back));
    EXPECT_EQ(back.value(), first.value());
    EXPECT_EQ(buffer, following.left(2));
}

TEST(Framing, TwoFramesInOneBuffer)
{
    const auto a = messageOfSize(20);
    const auto b = messageOfSize(40);
    for (const bool prefixed : { false, true }) {
        SCOPED_TRACE(prefixed ? "length-prefixed" : "varint");
        QByteArray buffer = prefixed ? prefixedFrame(a) + prefixedFrame(b) : varintFrame(a) + varintFrame(b);
        google::protobuf::BytesValue back;
        auto take = [&] { return prefixed ? unserializeMsg(buffer, back) : unserializeVarintMsg(buffer, back); };
        ASSERT_TRUE(take());
        EXPECT_EQ(back.value(), a.value());
        ASSERT_TRUE(take());
        EXPECT_EQ(back.value(), b.value());
        EXPECT_TRUE(buffer.isEmpty());
        EXPECT_FALSE(take());
    }
}

TEST(Framing, LengthPrefixedFrames)
{
    // 300 bytes: 0x00 0x00 0x01 0x2C.
    const QByteArray frame = prefixedFrame(messageOfSize(300));
    EXPECT_EQ(frame.left(4), bytes({ 0x00, 0x00, 0x01, 0x2C }));
    EXPECT_EQ(frame.size(), 304);

    google::protobuf::BytesValue msg;
    msg.set_value("kept");
    QByteArray buffer = bytes({ 0x00, 0x00, 0x00 });
    EXPECT_FALSE(unserializeMsg(buffer, msg));
    EXPECT_EQ(msg.value(), "kept") << "fewer than 4 bytes leave the message untouched";

    buffer = bytes({ 0x00, 0x00, 0x00, 0x00, 0x07 });
    ASSERT_TRUE(unserializeMsg(buffer, msg));
    EXPECT_EQ(msg.value(), "") << "an empty frame hands back a cleared message";
    EXPECT_EQ(buffer, bytes({ 0x07 }));

    msg.set_value("kept");
    buffer = frame.left(100);
    EXPECT_FALSE(unserializeMsg(buffer, msg));
    EXPECT_EQ(buffer.size(), 100);
    EXPECT_EQ(msg.value(), "") << "an incomplete frame clears the message";

    // The largest announced length waits for its bytes; one more is corrupt.
    buffer = bytes({ 0x00, 0x80, 0x00, 0x00 });
    EXPECT_FALSE(unserializeMsg(buffer, msg));
    for (const QByteArray& prefix : { bytes({ 0x00, 0x80, 0x00, 0x01 }), bytes({ 0x80, 0x00, 0x00, 0x00 }),
             bytes({ 0xFF, 0xFF, 0xFF, 0xFF }) }) {
        buffer = prefix + "abc";
        const Thrown thrown = thrownBy([&] { unserializeMsg(buffer, msg); });
        EXPECT_EQ(thrown.message, "protobuf msg too large to unserialize");
        EXPECT_EQ(thrown.field("MAX_PREFIXED_MSG_SIZE"), "8388608");
        EXPECT_EQ(buffer.size(), 7);
    }
    const Thrown thrown = thrownBy([&] {
        buffer = bytes({ 0x00, 0x80, 0x00, 0x01 });
        unserializeMsg(buffer, msg);
    });
    EXPECT_EQ(thrown.field("msgSize"), "8388609");
}

TEST(Framing, LengthPrefixedWriterRefusesAboveTheBound)
{
    LogCapture log;
    QByteArray out("untouched");
    EXPECT_FALSE(serializeMsg(out, messageOfSize(MAX_PREFIXED_MSG_SIZE + 1)));
    EXPECT_EQ(out, "untouched");
    const auto refused = log.withMessage("serialize msg failed, msg too large");
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0].field("msgSize"), "8388609");

    ASSERT_TRUE(serializeMsg(out, messageOfSize(MAX_PREFIXED_MSG_SIZE)));
    EXPECT_EQ(out.size(), MAX_PREFIXED_MSG_SIZE + 4);
    google::protobuf::BytesValue back;
    EXPECT_TRUE(unserializeMsg(out, back));
    EXPECT_TRUE(out.isEmpty());
}

TEST(Framing, UnparsableBodyThrowsAndKeepsTheBuffer)
{
    // A bytes field announcing 5 bytes with only 2 behind it.
    const QByteArray body = bytes({ 0x0A, 0x05, 'a', 'b' });
    google::protobuf::BytesValue msg;

    QByteArray buffer = bytes({ 0x04 }) + body;
    Thrown thrown = thrownBy([&] { unserializeVarintMsg(buffer, msg); });
    EXPECT_EQ(thrown.message, "protobuf msg is corrupted: failed to ParseFromArray");
    EXPECT_EQ(thrown.field("msgSize"), "4");
    EXPECT_EQ(buffer, bytes({ 0x04 }) + body);

    buffer = bytes({ 0x00, 0x00, 0x00, 0x04 }) + body;
    thrown = thrownBy([&] { unserializeMsg(buffer, msg); });
    EXPECT_EQ(thrown.message, "failed to parse protobuf message (protobuf failure)");
    EXPECT_EQ(thrown.field("msgLen"), "4");
    EXPECT_EQ(buffer.size(), 8);
}

TEST(Framing, BareVarints)
{
    struct Row {
        QByteArray data;
        int read; // 0: no complete varint
        uint32_t value32;
        uint64_t value64;
    };
    const Row rows[] = {
        { bytes({ 0x00 }), 1, 0, 0 },
        { bytes({ 0x7F }), 1, 127, 127 },
        { bytes({ 0xAC, 0x02 }), 2, 300, 300 },
        { bytes({ 0xFF, 0xFF, 0xFF, 0xFF, 0x0F }), 5, 0xFFFFFFFF, 0xFFFFFFFF },
        // 6 to 10 bytes: the 32-bit reader keeps the lowest 32 bits.
        { bytes({ 0x81, 0x80, 0x80, 0x80, 0x10 }), 5, 1, 0x100000001ull },
        { bytes({ 0x82, 0x80, 0x80, 0x80, 0x80, 0x01 }), 6, 2, 0x800000002ull },
        { bytes({ 0x83, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x01 }), 10, 3, 0x8000000000000003ull },
        { bytes({ 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01 }), 10, 0xFFFFFFFF,
            0xFFFFFFFFFFFFFFFFull },
        // Unfinished, and ten continuation bytes.
        { bytes({ 0x80 }), 0, 0, 0 },
        { QByteArray(), 0, 0, 0 },
        { QByteArray(10, '\x80') + bytes({ 0x01 }), 0, 0, 0 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.data.toHex().toStdString());
        uint32_t v32 = 0;
        uint64_t v64 = 0;
        EXPECT_EQ(internalUnserializeVarint(row.data.constData(), row.data.size(), v32), row.read);
        EXPECT_EQ(internalUnserializeVarint(row.data.constData(), row.data.size(), v64), row.read);
        if (row.read) {
            EXPECT_EQ(v32, row.value32);
            EXPECT_EQ(v64, row.value64);
        }
    }

    char buffer[10];
    EXPECT_EQ(internalSerializeVarint(buffer, 5, uint32_t(300)), 2);
    EXPECT_EQ(QByteArray(buffer, 2), bytes({ 0xAC, 0x02 }));
    EXPECT_EQ(internalSerializeVarint(buffer, 10, ~uint64_t(0)), 10);

    LogCapture log;
    EXPECT_EQ(internalSerializeVarint(buffer, 1, uint32_t(300)), 0);
    EXPECT_EQ(internalSerializeVarint(buffer, 9, ~uint64_t(0)), 0);
    EXPECT_EQ(serializeVarintMsgSize(buffer, 1, 300), 0);
    EXPECT_EQ(log.count("failed to write Varint32 to protobuf stream"), 2u) << describe(log.records());
    EXPECT_EQ(log.count("failed to write Varint64 to protobuf stream"), 1u);
    const auto records = log.withMessage("failed to write Varint64 to protobuf stream");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].field("expectedSize"), "10");
    EXPECT_EQ(records[0].field("bufferSize"), "9");
}

// Valid frame sequences give the same messages whether the bytes arrive at
// once or one at a time (every split position of every frame).
TEST(Framing, ByteByByteEqualsWhole)
{
    const std::vector<size_t> sizes = { 0, 3, 127, 128, 300, 0, 16384, 4, 0 };
    for (const bool prefixed : { false, true }) {
        SCOPED_TRACE(prefixed ? "length-prefixed" : "varint");
        QByteArray wire;
        for (size_t size : sizes)
            wire += prefixed ? prefixedFrame(messageOfSize(size)) : varintFrame(messageOfSize(size));

        auto drain = [&](QByteArray& buffer, std::vector<std::string>& out) {
            google::protobuf::BytesValue msg;
            while (prefixed ? unserializeMsg(buffer, msg) : unserializeVarintMsg(buffer, msg)) {
                out.push_back(msg.value());
                msg.Clear();
            }
        };
        std::vector<std::string> whole;
        QByteArray buffer = wire;
        drain(buffer, whole);
        EXPECT_TRUE(buffer.isEmpty());
        ASSERT_EQ(whole.size(), sizes.size());

        std::vector<std::string> trickled;
        buffer.clear();
        for (char c : wire) {
            buffer.append(c);
            drain(buffer, trickled);
        }
        EXPECT_TRUE(buffer.isEmpty());
        EXPECT_EQ(trickled, whole);
    }
}

// Random bytes either wait, yield one message or throw, and never read
// outside the buffer (the sanitizer build would stop here).
TEST(Framing, GarbageWaitsYieldsOrThrows)
{
    std::mt19937 random(20);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> length(0, 24);
    for (int round = 0; round < 4000; ++round) {
        QByteArray garbage;
        const int n = length(random);
        for (int i = 0; i < n; ++i)
            garbage.append(static_cast<char>(byte(random)));
        for (const bool prefixed : { false, true }) {
            QByteArray buffer = garbage;
            clientService::TCPServerEvent msg;
            try {
                const bool taken = prefixed ? unserializeMsg(buffer, msg) : unserializeVarintMsg(buffer, msg);
                if (taken)
                    EXPECT_LT(buffer.size(), garbage.size());
                else
                    EXPECT_EQ(buffer, garbage);
            } catch (const flog::exception&) {
                EXPECT_EQ(buffer, garbage);
            }
        }
    }
}

TEST(UtilsProtobuf, TimestampToMsecs)
{
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
    struct Row {
        int64_t seconds;
        int32_t nanos;
        int64_t expected;
    };
    const Row rows[] = {
        { 0, 0, 0 }, { 1, 999999999, 1999 }, { 1, 999999, 1000 }, { 1700000000, 123456789, 1700000000123 },
        { -1, 0, -1000 }, { 0, -999999, 0 }, // truncation toward zero
        { -2, -500000000, -2500 }, { 253402300799, 999999999, 253402300799999 }, // last second of year 9999
        // Beyond the range of milliseconds: the nearer end, never an overflow.
        { 4611686018427387904, 0, kMax }, { -4611686018427387904, 0, kMin }, { kMax, 999999999, kMax },
        { kMin, -999999999, kMin }, { kMax / 1000, 807000000, kMax }, { kMax / 1000, 808000000, kMax },
        { kMin / 1000, -808000000, kMin }, { kMin / 1000, -809000000, kMin },
    };
    for (const Row& row : rows) {
        google::protobuf::Timestamp ts;
        ts.set_seconds(row.seconds);
        ts.set_nanos(row.nanos);
        EXPECT_EQ(timestampToMsecs(ts), row.expected) << row.seconds << "s " << row.nanos << "ns";
    }
}
