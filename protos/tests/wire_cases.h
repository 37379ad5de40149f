#pragma once

// Table helpers for the wire-format tests of the service schemas: a message is
// built, serialized and compared with its expected bytes, then the bytes are
// parsed back and must give the same message and the same bytes again.

#include <cctype>
#include <functional>
#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>
#include <google/protobuf/message.h>
#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace wirecases {

// "68 E8 07" -> the three bytes; blanks are ignored.
inline std::string bytes(std::string_view hex)
{
    std::string out;
    int high = -1;
    for (char c : hex) {
        if (c == ' ')
            continue;
        const int nibble = std::isdigit(static_cast<unsigned char>(c))
            ? c - '0'
            : std::toupper(static_cast<unsigned char>(c)) - 'A' + 10;
        if (high < 0) {
            high = nibble;
        } else {
            out.push_back(static_cast<char>((high << 4) | nibble));
            high = -1;
        }
    }
    return out;
}

inline std::string hex(const std::string& data)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : data) {
        if (!out.empty())
            out.push_back(' ');
        out.push_back(digits[c >> 4]);
        out.push_back(digits[c & 0xF]);
    }
    return out;
}

inline std::string deterministic(const google::protobuf::Message& message)
{
    std::string out;
    google::protobuf::io::StringOutputStream stream(&out);
    google::protobuf::io::CodedOutputStream coded(&stream);
    coded.SetSerializationDeterministic(true);
    message.SerializeToCodedStream(&coded);
    coded.Trim();
    return out;
}

// A length-delimited record in hex: the tag, the length of the payload, the
// payload (shorter than 128 bytes).
inline std::string record(std::string_view tag, const std::string& payloadHex)
{
    const auto length = bytes(payloadHex).size();
    return std::string(tag) + " " + hex(std::string(1, static_cast<char>(length))) + " " + payloadHex;
}

struct Golden {
    const char* name;
    std::function<std::unique_ptr<google::protobuf::Message>()> build;
    const char* wire;
};

template <typename T> std::function<std::unique_ptr<google::protobuf::Message>()> make(std::function<void(T&)> fill)
{
    return [fill] {
        auto message = std::make_unique<T>();
        fill(*message);
        return message;
    };
}

inline void expectGolden(const std::vector<Golden>& cases)
{
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto built = c.build();
        EXPECT_EQ(hex(built->SerializeAsString()), hex(bytes(c.wire)));

        std::unique_ptr<google::protobuf::Message> parsed(built->New());
        ASSERT_TRUE(parsed->ParseFromString(bytes(c.wire)));
        EXPECT_TRUE(google::protobuf::util::MessageDifferencer::Equals(*parsed, *built))
            << parsed->DebugString() << "\n----\n"
            << built->DebugString();
        EXPECT_EQ(hex(parsed->SerializeAsString()), hex(bytes(c.wire)));
    }
}

template <typename T> T parsed(std::string_view wire)
{
    T message;
    EXPECT_TRUE(message.ParseFromString(bytes(wire))) << wire;
    return message;
}

} // namespace wirecases
