#pragma once

// Small additions to the shared schema checks for the wire-format tables of the
// service schemas: building a case from a fill function, parsing expected
// bytes, deterministic serialization and nested records written in hex.

#include "schema_checks.h"

#include <functional>
#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>
#include <google/protobuf/message.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace wirecases {

using schemachecks::bytes;
using schemachecks::hex;

// The canonical hex form of a hex text, for comparing with hex() of real bytes.
inline std::string wire(const std::string& hexText) { return hex(bytes(hexText)); }

// A length-delimited record in hex: the tag, the payload's length, the payload
// (shorter than 128 bytes).
inline std::string record(const std::string& tagHex, const std::string& payloadHex)
{
    return tagHex + " " + hex(schemachecks::varint(bytes(payloadHex).size())) + " " + payloadHex;
}

template <typename T> std::function<std::unique_ptr<google::protobuf::Message>()> make(std::function<void(T&)> fill)
{
    return [fill] {
        auto message = std::make_unique<T>();
        fill(*message);
        return message;
    };
}

template <typename T> T parsed(const std::string& hexText)
{
    T message;
    EXPECT_TRUE(message.ParseFromString(bytes(hexText))) << hexText;
    return message;
}

inline std::string deterministic(const google::protobuf::Message& message)
{
    std::string out;
    {
        google::protobuf::io::StringOutputStream stream(&out);
        google::protobuf::io::CodedOutputStream coded(&stream);
        coded.SetSerializationDeterministic(true);
        message.SerializeToCodedStream(&coded);
    }
    return out;
}

} // namespace wirecases
