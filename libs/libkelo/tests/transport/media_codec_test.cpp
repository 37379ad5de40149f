/*
 * Checks the conversion between the codec sets used in the program and the codec numbers sent in
 * protobuf messages. The outgoing direction is compared down to the serialized bytes; the incoming
 * one must drop numbers it does not know and log a warning for each. LogCapture collects those
 * records, and warnings() turns them into single lines that can be compared with expected text.
 */
#include "flog.h"
#include "log_capture.h"
#include "mediaService/wireProtocol.pb.h"
#include "transport/media_codec.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// "message key=value ..." of every warning or error logged, without "func".
std::vector<std::string> warnings(const LogCapture& log)
{
    std::vector<std::string> lines;
    for (const auto& rec : log.records()) {
        // Severity levels are ordered, so this leaves out everything milder than a warning.
        if (rec.level < flog::WARN)
            continue;
        std::string line = rec.message;
        for (const auto& f : rec.fields) {
            if (f.key != "func")
                line += " " + f.key + "=" + f.value;
        }
        lines.push_back(line);
    }
    return lines;
}

// Takes plain integers, so a test can build lists with numbers that name no codec, such as 3 or
// -1.
google::protobuf::RepeatedField<int> wireList(const std::vector<int>& values)
{
    google::protobuf::RepeatedField<int> list;
    for (int v : values)
        list.Add(v);
    return list;
}

} // namespace

TEST(MediaCodec, SupportedDecoders)
{
    LogCapture log;
    EXPECT_EQ(Media::supportedDecoders(Media::Type::Video), (MediaCodecs { Media::Codec::VP8, Media::Codec::VP9 }));
    EXPECT_EQ(Media::supportedDecoders(Media::Type::Audio), (MediaCodecs { Media::Codec::Opus }));
    // Equal addresses show that repeated calls return a reference to one stored set and not a new
    // copy.
    EXPECT_EQ(&Media::supportedDecoders(Media::Type::Video), &Media::supportedDecoders(Media::Type::Video));
    EXPECT_TRUE(warnings(log).empty());

    EXPECT_TRUE(Media::supportedDecoders(Media::Type::Unknown).isEmpty());
    // The cast makes a value with no named enumerator. It gets an empty set and a warning, as
    // Unknown does, and no exception.
    EXPECT_TRUE(Media::supportedDecoders(static_cast<Media::Type>(9)).isEmpty());
    const auto logged = warnings(log);
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_EQ(logged[0], "unknown media type supplied value=0");
    EXPECT_EQ(logged[1], "unknown media type supplied value=9");
}

TEST(MediaCodec, CodecsToTheWire)
{
    EXPECT_EQ(Media::toCodecInfo(Media::Codec::Opus), mediaService::OPUS);
    EXPECT_EQ(Media::toCodecInfo(Media::Codec::VP8), mediaService::VP8);
    EXPECT_EQ(Media::toCodecInfo(Media::Codec::VP9), mediaService::VP9);
    EXPECT_EQ(Media::toCodecInfo(Media::Codec::Unknown), mediaService::INVALID);
    EXPECT_EQ(Media::toCodecInfo(static_cast<Media::Codec>(42)), mediaService::INVALID);

    // A video downstream asks for exactly VP8 and VP9, packed into one field 4.
    mediaService::DownstreamRequest request;
    Media::appendCodecInfos(Media::supportedDecoders(Media::Type::Video), request.mutable_codecs());
    const std::string bytes = request.SerializeAsString();
    // 0x22 is field 4 with wire type 2 (4 * 8 + 2), followed by the length 2 and the values 8 and
    // 9. Either order is accepted because a set promises none.
    EXPECT_TRUE(bytes == std::string("\x22\x02\x08\x09", 4) || bytes == std::string("\x22\x02\x09\x08", 4));

    mediaService::DownstreamRequest audio;
    Media::appendCodecInfos(Media::supportedDecoders(Media::Type::Audio), audio.mutable_codecs());
    // The length is 1 and the only value is 1, the number for Opus.
    EXPECT_EQ(audio.SerializeAsString(), std::string("\x22\x01\x01", 3));
}

TEST(MediaCodec, CodecsFromTheWire)
{
    struct Row {
        std::vector<int> wire;
        MediaCodecs expected;
        std::vector<std::string> warnings;
    };
    // The index in a warning is the position in the received list, so in { 9, 2, -1 } the bad
    // entries are 1 and 2. Duplicates such as 8, 8 collapse in the set without a warning.
    const std::vector<Row> rows {
        { { 0, 8 }, { Media::Codec::VP8 }, { "unknown codec found in the list of remote codecs index=0 enumValue=0" } },
        { { 8, 8, 1 }, { Media::Codec::VP8, Media::Codec::Opus }, {} },
        { { 3 }, {}, { "unknown codec found in the list of remote codecs index=0 enumValue=3" } },
        { { 9, 2, -1 }, { Media::Codec::VP9 },
            { "unknown codec found in the list of remote codecs index=1 enumValue=2",
                "unknown codec found in the list of remote codecs index=2 enumValue=-1" } },
        { {}, {}, {} },
    };
    for (const auto& row : rows) {
        // A new capture for each row keeps the warnings of earlier rows out of the comparison.
        LogCapture log;
        EXPECT_EQ(Media::fromCodecInfos(wireList(row.wire)), row.expected);
        EXPECT_EQ(warnings(log), row.warnings);
    }
}

TEST(MediaCodec, PrintsKeyNames)
{
    EXPECT_EQ(flog::valueText(MediaCodecs {}), "[]");
    EXPECT_EQ(flog::valueText(MediaCodecs { Media::Codec::Opus }), "[Opus]");
    const std::string both = flog::valueText(MediaCodecs { Media::Codec::VP8, Media::Codec::VP9 });
    // The names follow the set's iteration order, which is not fixed, so both spellings are valid.
    EXPECT_TRUE(both == "[VP8,VP9]" || both == "[VP9,VP8]") << both;
}
