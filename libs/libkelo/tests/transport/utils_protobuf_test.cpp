#include "transport/utils_protobuf.h"

#include <google/protobuf/timestamp.pb.h>
#include <gtest/gtest.h>

TEST(UtilsProtobuf, TimestampToMsecs)
{
    struct Row {
        int64_t seconds;
        int32_t nanos;
        int64_t expected;
    };
    const Row rows[] = {
        { 0, 0, 0 }, { 1, 999999999, 1999 }, { 1, 999999, 1000 }, { 1700000000, 123456789, 1700000000123 },
        { -1, 0, -1000 }, { 0, -999999, 0 }, // truncation toward zero
        { -2, -500000000, -2500 }, { 253402300799, 999999999, 253402300799999 }, // last second of year 9999
    };
    for (const Row& row : rows) {
        google::protobuf::Timestamp ts;
        ts.set_seconds(row.seconds);
        ts.set_nanos(row.nanos);
        EXPECT_EQ(timestampToMsecs(ts), row.expected) << row.seconds << "s " << row.nanos << "ns";
    }
}
