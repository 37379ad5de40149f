#include "transport/utils_protobuf.h"

#include <google/protobuf/timestamp.pb.h>

int64_t timestampToMsecs(const google::protobuf::Timestamp& ts)
{
    return static_cast<int64_t>(ts.seconds()) * 1000 + static_cast<int64_t>(ts.nanos()) / 1000000;
}
