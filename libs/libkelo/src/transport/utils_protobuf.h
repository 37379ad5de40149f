// Helpers between schema messages and the client's own values.
#pragma once

#include <cstdint>

namespace google::protobuf {
class Timestamp;
}

// Milliseconds since the Unix epoch: seconds * 1000 + nanos / 1000000, the
// division truncating toward zero. The default timestamp gives 0.
int64_t timestampToMsecs(const google::protobuf::Timestamp& ts);
