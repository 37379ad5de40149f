// Hex text of serialized messages, for golden-byte comparisons in tests.
#pragma once

#include <cstdio>
#include <google/protobuf/message_lite.h>
#include <string>

namespace wire {

// "1a 00 52 02": lower-case byte pairs separated by blanks.
inline std::string hex(const std::string& bytes)
{
    std::string out;
    char pair[4];
    for (unsigned char c : bytes) {
        std::snprintf(pair, sizeof pair, out.empty() ? "%02x" : " %02x", c);
        out += pair;
    }
    return out;
}

inline std::string hex(const google::protobuf::MessageLite& msg) { return hex(msg.SerializeAsString()); }

// The bytes of a text written like hex() writes it.
inline std::string bytes(const std::string& hexText)
{
    std::string out;
    for (size_t i = 0; i + 1 < hexText.size();) {
        if (hexText[i] == ' ') {
            ++i;
            continue;
        }
        out.push_back(static_cast<char>(std::stoi(hexText.substr(i, 2), nullptr, 16)));
        i += 2;
    }
    return out;
}

} // namespace wire
