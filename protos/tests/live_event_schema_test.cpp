// Wire form of the live room-event notices and the shape of their service.
#include "google/api/annotations.pb.h"
#include "liveService/event.grpc.pb.h"
#include "liveService/event.pb.h"
#include "wire_bytes.h"

#include <google/protobuf/descriptor.h>
#include <gtest/gtest.h>

TEST(LiveEventSchema, NoticesOnTheWire)
{
    liveService::RoomEventReply files;
    // The kind is field 2, so its tag is 10, and this kind has the number 5.
    files.set_eventtype(liveService::ROOM_FILES_CHANGE);
    EXPECT_EQ(wire::hex(files), "10 05");

    liveService::RoomEventRequest request;
    request.set_roomid("r1");
    EXPECT_EQ(wire::hex(request), "12 02 72 31");

    liveService::CompanyEventReply company;
    // Repeated strings cannot be packed: each id has its own tag 1a and length, in the order
    // added.
    company.add_ids("a");
    company.add_ids("b");
    EXPECT_EQ(wire::hex(company), "1a 01 61 1a 01 62");

    // A notice without a kind reads as the zero value.
    liveService::RoomEventReply empty;
    ASSERT_TRUE(empty.ParseFromString(""));
    EXPECT_EQ(empty.eventtype(), liveService::ROOM_INVALID_EVENT);
}

TEST(LiveEventSchema, UnknownNoticeKindsKeepTheirNumbers)
{
    struct Row {
        const char* bytes;
        int number;
    };
    // c8 01 decodes as 72 + 1 * 128 = 200. The last row gives -1 in five bytes, as a 32-bit
    // pattern of all ones; the parser keeps the low 32 bits and so reads -1.
    for (const Row& row : { Row { "10 c8 01", 200 }, Row { "10 06", 6 }, Row { "10 ff ff ff ff 0f", -1 } }) {
        SCOPED_TRACE(row.bytes);
        liveService::RoomEventReply notice;
        ASSERT_TRUE(notice.ParseFromString(wire::bytes(row.bytes)));
        EXPECT_EQ(static_cast<int>(notice.eventtype()), row.number);
        EXPECT_FALSE(liveService::RoomEventType_IsValid(notice.eventtype()));
        // A negative enum value is written sign-extended to ten bytes, so the five-byte input
        // would not come back the same. Only the non-negative rows are compared as bytes.
        if (row.number >= 0) {
            EXPECT_EQ(wire::hex(notice), row.bytes);
        }
    }

    // The company kinds skip 2 and 3; those numbers still parse and stay.
    for (int number : { 2, 3 }) {
        // Validity is a matter of the generated name table, not of parsing, so the number survives
        // although the check for a known kind says no.
        liveService::CompanyEventReply notice;
        ASSERT_TRUE(notice.ParseFromString(wire::bytes(number == 2 ? "10 02" : "10 03")));
        EXPECT_EQ(static_cast<int>(notice.eventtype()), number);
        EXPECT_FALSE(liveService::CompanyEventType_IsValid(number));
    }
}

TEST(LiveEventSchema, StatusBlockDoesNotChangeTheKind)
{
    liveService::RoomEventReply notice;
    // The status travels in a submessage beside the kind. A reader that wants to know about an
    // error must look there, as the kind reads the same either way.
    notice.mutable_replyinfo()->set_statuscode(common::INTERNAL_ERROR);
    notice.set_eventtype(liveService::ROOM_TOOLBOX_CHANGE);
    liveService::RoomEventReply parsed;
    ASSERT_TRUE(parsed.ParseFromString(notice.SerializeAsString()));
    EXPECT_EQ(parsed.eventtype(), liveService::ROOM_TOOLBOX_CHANGE);
    EXPECT_EQ(parsed.replyinfo().statuscode(), common::INTERNAL_ERROR);
}

TEST(LiveEventSchema, ServiceStreamsBothKindsWithPostRoutes)
{
    const auto* service = google::protobuf::DescriptorPool::generated_pool()->FindServiceByName("liveService.event");
    ASSERT_NE(service, nullptr);
    // Stops the test on a wrong count, because the loop below indexes the methods by position.
    ASSERT_EQ(service->method_count(), 2);
    struct Row {
        const char* name;
        const char* route;
        const char* request;
        const char* reply;
    };
    const Row rows[] = {
        { "Room", "/room", "liveService.RoomEventRequest", "liveService.RoomEventReply" },
        { "Company", "/company", "liveService.CompanyEventRequest", "liveService.CompanyEventReply" },
    };
    // Methods are matched by declaration order, so swapping the two in the schema fails the test
    // even if nothing else changes.
    for (int i = 0; i < 2; ++i) {
        const auto* method = service->method(i);
        SCOPED_TRACE(rows[i].name);
        EXPECT_EQ(method->name(), rows[i].name);
        EXPECT_EQ(method->input_type()->full_name(), rows[i].request);
        EXPECT_EQ(method->output_type()->full_name(), rows[i].reply);
        EXPECT_FALSE(method->client_streaming());
        EXPECT_TRUE(method->server_streaming());
        // The HTTP route is a custom option on the method. The body "*" maps the whole request
        // message to the HTTP body.
        const auto& http = method->options().GetExtension(google::api::http);
        EXPECT_EQ(http.post(), rows[i].route);
        EXPECT_EQ(http.body(), "*");
        EXPECT_EQ(http.response_body(), "");
        EXPECT_EQ(http.additional_bindings_size(), 0);
    }
}
