/*
 * Builds wire bytes by hand and compares them with what the protobuf runtime writes and parses,
 * then checks generated gRPC stubs against a test server. The small encoders stack up: varint
 * feeds tag, both feed lengthDelimited, and the reflection checks use them to form records for
 * fields they know only by descriptor. checkAllMessages drives those checks type by type on
 * freshly created messages. Log text from the runtime passes through one mutex-guarded list that
 * the log handler fills and LogCapture empties. A failed ASSERT leaves only the function it stands
 * in, so a caller carries on with its next step.
 */
#include "schema_checks.h"

#include "google/api/annotations.pb.h"

#include <algorithm>
#include <cctype>
#include <google/protobuf/dynamic_message.h>
#include <google/protobuf/stubs/logging.h>
#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>
#include <mutex>

namespace schemachecks {

using google::protobuf::Descriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::FileDescriptor;
using google::protobuf::Message;
using google::protobuf::MessageFactory;

// Collects hex digits in pairs and ignores other characters, so spacing is free: "0a0361" and "0a
// 03 61" give the same three bytes. A separator does not end a pair, which means "0 a" is read as
// 0a.
std::string bytes(const std::string& hexText)
{
    std::string out;
    std::string digits;
    for (size_t i = 0; i < hexText.size(); ++i) {
        // Skips a 0x prefix, whose 0 would otherwise count as a digit. The prefix is recognised
        // only between pairs: in "00x61" the second 0 completes the byte 00, and 61 follows as the
        // next one.
        if (hexText[i] == '0' && i + 1 < hexText.size() && (hexText[i + 1] == 'x' || hexText[i + 1] == 'X')
            && digits.empty()) {
            ++i;
            continue;
        }
        if (std::isxdigit(static_cast<unsigned char>(hexText[i])))
            digits += hexText[i];
        if (digits.size() == 2) {
            out += static_cast<char>(std::stoi(digits, nullptr, 16));
            digits.clear();
        }
    }
    // A leftover digit fails the test but does not stop it; the digit is missing from the result.
    EXPECT_TRUE(digits.empty()) << "odd hex digit count in " << hexText;
    return out;
}

std::string hex(const std::string& data)
{
    static const char* digits = "0123456789abcdef";
    std::string out;
    // The unsigned type matters: as a signed char, a byte from 80 upwards would be negative and
    // index before the start of digits. C3 becomes digits[12] and digits[3], which is "c3".
    for (unsigned char c : data) {
        if (!out.empty())
            out += ' ';
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// Emits seven bits per byte, lowest group first, with the top bit set while more follow. 150 gives
// 0x16 with the top bit added, 96, and then the remaining 1, so 96 01. The loop body runs before
// the test, so zero still yields one byte, 00.
std::string varint(uint64_t value)
{
    std::string out;
    do {
        unsigned char byte = value & 0x7f;
        value >>= 7;
        if (value)
            byte |= 0x80;
        out += static_cast<char>(byte);
    } while (value);
    return out;
}

// Field 13 with wire type 2 gives 13 * 8 + 2 = 106, the single byte 6a. From field 16 on the tag
// takes more than one byte: 16 * 8 = 128 is written as 80 01.
std::string tag(int field, int wireType) { return varint((static_cast<uint64_t>(field) << 3) | wireType); }

// The length counts bytes, not characters. Field 1 with "k" becomes 0a 01 6b, and empty content
// still leaves a tag and a zero length, which is how an empty but present value looks.
std::string lengthDelimited(int field, const std::string& content)
{
    return tag(field, 2) + varint(content.size()) + content;
}

// Both directions start from the same expected bytes, so an encoder and a decoder that are wrong
// in the same way do not cancel out. Protobuf promises no order for map entries in
// SerializeAsString, so a case with a map should hold at most one entry.
void checkGolden(const std::vector<GoldenCase>& cases)
{
    for (const auto& golden : cases) {
        SCOPED_TRACE(golden.name);
        const auto message = golden.build();
        const std::string expected = bytes(golden.hex);
        const std::string written = message->SerializeAsString();
        EXPECT_EQ(hex(written), hex(expected));

        // New() on the base class makes an empty message of the same concrete type, which the
        // caller owns.
        std::unique_ptr<Message> parsed(message->New());
        // A parse failure leaves the whole function, so the cases after it do not run.
        ASSERT_TRUE(parsed->ParseFromString(expected));
        EXPECT_TRUE(google::protobuf::util::MessageDifferencer::Equals(*parsed, *message))
            << parsed->DebugString() << "\nversus\n"
            << message->DebugString();
        EXPECT_EQ(hex(parsed->SerializeAsString()), hex(expected));
    }
}

void checkFileShape(const FileDescriptor* file, const FileShape& expected)
{
    SCOPED_TRACE(expected.name);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->name(), expected.name);
    EXPECT_EQ(file->package(), expected.package);
    EXPECT_EQ(file->syntax(), FileDescriptor::SYNTAX_PROTO3);
    // Imports are compared as a list, so their order in the schema file counts as well as their
    // names.
    std::vector<std::string> imports;
    for (int i = 0; i < file->dependency_count(); ++i)
        imports.push_back(file->dependency(i)->name());
    EXPECT_EQ(imports, expected.imports);
    // These counts cover top-level declarations; messages and enums nested in a message are not
    // included.
    EXPECT_EQ(file->message_type_count(), expected.messages);
    EXPECT_EQ(file->enum_type_count(), expected.enums);
    EXPECT_EQ(file->service_count(), expected.services);
    EXPECT_FALSE(file->options().go_package().empty());
}

namespace {

    // Guards logLines, since the runtime may log from whichever thread is using it. Both variables
    // sit at namespace scope because a log handler is a plain function pointer and cannot carry an
    // object.
    std::mutex logMutex;
    std::vector<std::string> logLines;

    void captureLog(google::protobuf::LogLevel, const char*, int, const std::string& message)
    {
        std::lock_guard lock(logMutex);
        logLines.push_back(message);
    }

    // Collects what the protobuf runtime logs while it lives.
    class LogCapture {
    public:
        // Old lines are dropped before the handler goes in, so a capture starts empty. The list is
        // shared by all captures, so two alive at once would clear and take each other's lines.
        LogCapture()
        {
            std::lock_guard lock(logMutex);
            logLines.clear();
            m_previous = google::protobuf::SetLogHandler(&captureLog);
        }
        ~LogCapture() { google::protobuf::SetLogHandler(m_previous); }
        // Hands over the lines gathered since the last call and empties the list, which ties a
        // message to the step just run rather than to an earlier field.
        std::string take()
        {
            std::lock_guard lock(logMutex);
            std::string all;
            for (const auto& line : logLines)
                all += line + "\n";
            logLines.clear();
            return all;
        }

    private:
        google::protobuf::LogHandler* m_previous;
    };

    // Lists top-level messages in file order. Nested messages, including the generated map entry
    // types, are left out, and a file with enums only adds nothing.
    std::vector<const Descriptor*> messagesOf(const std::vector<const FileDescriptor*>& files)
    {
        std::vector<const Descriptor*> result;
        for (const auto* file : files) {
            for (int i = 0; i < file->message_type_count(); ++i)
                result.push_back(file->message_type(i));
        }
        return result;
    }

    // The prototype belongs to the factory and must not be changed or deleted; New() makes a
    // separate message that the caller owns.
    std::unique_ptr<Message> newMessage(const Descriptor* type)
    {
        const Message* prototype = MessageFactory::generated_factory()->GetPrototype(type);
        EXPECT_NE(prototype, nullptr) << type->full_name();
        return std::unique_ptr<Message>(prototype->New());
    }

    // The wire form of a field set to its default value.
    std::string defaultRecord(const FieldDescriptor* field)
    {
        // The wire type follows from the declared type, not the C++ type: fixed32 and uint32 share
        // a C++ type, but a zero takes four bytes in the first and one in the second. A bool in
        // field 1 gives 08 00, a string in field 2 gives 12 00.
        switch (field->type()) {
        case FieldDescriptor::TYPE_STRING:
        case FieldDescriptor::TYPE_BYTES:
        case FieldDescriptor::TYPE_MESSAGE:
            return lengthDelimited(field->number(), "");
        case FieldDescriptor::TYPE_FIXED32:
        case FieldDescriptor::TYPE_SFIXED32:
        case FieldDescriptor::TYPE_FLOAT:
            return tag(field->number(), 5) + std::string(4, '\0');
        case FieldDescriptor::TYPE_FIXED64:
        case FieldDescriptor::TYPE_SFIXED64:
        case FieldDescriptor::TYPE_DOUBLE:
            return tag(field->number(), 1) + std::string(8, '\0');
        default:
            return tag(field->number(), 0) + varint(0);
        }
    }

    // Goes by C++ type because the reflection setters do, and calling a setter of another type is
    // a fatal error in protobuf. For a message field, asking for the mutable child is enough to
    // make it present, even though the child stays empty.
    void setDefault(Message* message, const FieldDescriptor* field)
    {
        const auto* reflection = message->GetReflection();
        switch (field->cpp_type()) {
        case FieldDescriptor::CPPTYPE_INT32:
            reflection->SetInt32(message, field, 0);
            break;
        case FieldDescriptor::CPPTYPE_INT64:
            reflection->SetInt64(message, field, 0);
            break;
        case FieldDescriptor::CPPTYPE_UINT32:
            reflection->SetUInt32(message, field, 0);
            break;
        case FieldDescriptor::CPPTYPE_UINT64:
            reflection->SetUInt64(message, field, 0);
            break;
        case FieldDescriptor::CPPTYPE_DOUBLE:
            reflection->SetDouble(message, field, 0);
            break;
        case FieldDescriptor::CPPTYPE_FLOAT:
            reflection->SetFloat(message, field, 0);
            break;
        case FieldDescriptor::CPPTYPE_BOOL:
            reflection->SetBool(message, field, false);
            break;
        case FieldDescriptor::CPPTYPE_ENUM:
            reflection->SetEnumValue(message, field, 0);
            break;
        case FieldDescriptor::CPPTYPE_STRING:
            reflection->SetString(message, field, "");
            break;
        case FieldDescriptor::CPPTYPE_MESSAGE:
            reflection->MutableMessage(message, field);
            break;
        }
    }

    // A valid record of the given map key or value field (number 1 or 2 of a map entry).
    std::string sampleRecord(const FieldDescriptor* field)
    {
        if (field->type() == FieldDescriptor::TYPE_STRING || field->type() == FieldDescriptor::TYPE_BYTES)
            return lengthDelimited(field->number(), "k");
        return defaultRecord(field);
    }

    // Sends records the type does not declare and expects the same bytes back after parsing,
    // copying and merging. With reserved number 3 and highest field 5 the input is 18 96 01 32 03
    // 78 79 7a: field 3 as the varint 150, then field 6 as "xyz".
    void checkUnknownFields(const Descriptor* type)
    {
        // Starting from 0 also covers a type without fields, where the undeclared number becomes
        // 1.
        int highest = 0;
        for (int i = 0; i < type->field_count(); ++i)
            highest = std::max(highest, type->field(i)->number());
        std::string data;
        if (type->reserved_range_count() > 0)
            data += tag(type->reserved_range(0)->start, 0) + varint(150);
        data += lengthDelimited(highest + 1, "xyz");

        auto message = newMessage(type);
        ASSERT_TRUE(message->ParseFromString(data));
        // The count shows that both records were kept as unknown; byte equality alone would also
        // hold if a field had been recognised.
        EXPECT_EQ(message->GetReflection()->GetUnknownFields(*message).field_count(),
            type->reserved_range_count() > 0 ? 2 : 1);
        EXPECT_EQ(hex(message->SerializeAsString()), hex(data));
        auto copy = newMessage(type);
        copy->CopyFrom(*message);
        EXPECT_EQ(hex(copy->SerializeAsString()), hex(data));
        auto merged = newMessage(type);
        merged->MergeFrom(*message);
        EXPECT_EQ(hex(merged->SerializeAsString()), hex(data));
    }

    // Builds the records that must fail for each field, then parses them one by one and looks for
    // the field's name in the log. A field that is neither a string, bytes nor a map with a string
    // side adds no records and passes through.
    void checkUtf8(const Descriptor* type)
    {
        const std::string invalid = "\xff\xfe";
        LogCapture log;
        for (int i = 0; i < type->field_count(); ++i) {
            const FieldDescriptor* field = type->field(i);
            SCOPED_TRACE(field->full_name());
            std::vector<std::string> failing;
            // Maps are tested first because their own type is message. Only one half of an entry
            // is invalid at a time, with sampleRecord supplying the other, so a failure can be
            // pinned on the key or on the value; a map with strings on both sides gives two
            // records.
            if (field->is_map()) {
                const FieldDescriptor* key = field->message_type()->map_key();
                const FieldDescriptor* value = field->message_type()->map_value();
                if (key->type() == FieldDescriptor::TYPE_STRING)
                    failing.push_back(
                        lengthDelimited(field->number(), lengthDelimited(1, invalid) + sampleRecord(value)));
                if (value->type() == FieldDescriptor::TYPE_STRING)
                    failing.push_back(
                        lengthDelimited(field->number(), sampleRecord(key) + lengthDelimited(2, invalid)));
            } else if (field->type() == FieldDescriptor::TYPE_STRING) {
                failing.push_back(lengthDelimited(field->number(), invalid));
                // Writing an invalid value logs the field and writes the bytes all the same.
                auto message = newMessage(type);
                if (field->is_repeated())
                    message->GetReflection()->AddString(message.get(), field, invalid);
                else
                    message->GetReflection()->SetString(message.get(), field, invalid);
                EXPECT_EQ(hex(message->SerializeAsString()), hex(failing.back()));
                // Taking the log here also removes the serialising message, which names the same
                // field and would otherwise satisfy the parse check below.
                const std::string logged = log.take();
                EXPECT_NE(logged.find(field->full_name()), std::string::npos) << logged;
                EXPECT_NE(logged.find("serializ"), std::string::npos) << logged;
            } else if (field->type() == FieldDescriptor::TYPE_BYTES) {
                auto message = newMessage(type);
                EXPECT_TRUE(message->ParseFromString(lengthDelimited(field->number(), invalid)));
                const auto* reflection = message->GetReflection();
                EXPECT_EQ(field->is_repeated() ? reflection->GetRepeatedString(*message, field, 0)
                                               : reflection->GetString(*message, field),
                    invalid);
            }
            for (const auto& data : failing) {
                auto message = newMessage(type);
                EXPECT_FALSE(message->ParseFromString(data)) << hex(data);
                const std::string logged = log.take();
                // Newer runtimes name map keys and values by the map field, older ones by the entry's field.
                const std::string named = field->is_map() ? type->full_name() + "." : field->full_name();
                EXPECT_NE(logged.find(named), std::string::npos) << logged;
            }
        }
    }

    // Covers singular fields that track presence, which includes message fields and oneof members.
    // Fields without presence are skipped because a default value in them is not written at all.
    void checkPresence(const Descriptor* type)
    {
        for (int i = 0; i < type->field_count(); ++i) {
            const FieldDescriptor* field = type->field(i);
            if (field->is_repeated() || !field->has_presence())
                continue;
            SCOPED_TRACE(field->full_name());
            auto message = newMessage(type);
            const auto* reflection = message->GetReflection();
            EXPECT_FALSE(reflection->HasField(*message, field));
            setDefault(message.get(), field);
            EXPECT_TRUE(reflection->HasField(*message, field));
            const std::string data = message->SerializeAsString();
            // Only this field was set, so the whole output has to be its single record, for
            // example 08 00 for a bool in field 1.
            EXPECT_EQ(hex(data), hex(defaultRecord(field)));
            auto parsed = newMessage(type);
            ASSERT_TRUE(parsed->ParseFromString(data));
            EXPECT_TRUE(parsed->GetReflection()->HasField(*parsed, field));
            parsed->Clear();
            EXPECT_FALSE(parsed->GetReflection()->HasField(*parsed, field));
            EXPECT_TRUE(parsed->SerializeAsString().empty());
        }
    }

} // namespace

void checkAllMessages(const std::vector<const FileDescriptor*>& files)
{
    const auto types = messagesOf(files);
    // Without this, a list of files that declare no messages would pass with nothing checked.
    ASSERT_FALSE(types.empty());
    for (const auto* type : types) {
        SCOPED_TRACE(type->full_name());
        auto message = newMessage(type);
        ASSERT_NE(message, nullptr);
        EXPECT_TRUE(message->SerializeAsString().empty());
        EXPECT_TRUE(message->ParseFromString(""));
        checkUnknownFields(type);
        checkUtf8(type);
        checkPresence(type);
    }
}

// The deadline is an absolute time fixed here, so the context should be made right before its
// call. gRPC allows a ClientContext to serve one call only, which is why callers ask for a new one
// each time. checkStubs compares the metadata with its own copy, so the two must change together.
std::unique_ptr<grpc::ClientContext> clientContext(std::chrono::milliseconds timeout)
{
    auto context = std::make_unique<grpc::ClientContext>();
    context->set_deadline(std::chrono::system_clock::now() + timeout);
    context->AddMetadata("corvane.token", "test-token");
    context->AddMetadata("traceparent", "00-4bf92f3577b34da6a3ce929d0e0e4736-00f067aa0ba902b7-01");
    return context;
}

void checkStubs(const std::string& serviceName, const std::vector<RpcCase>& cases, testsupport::GrpcTestServer& server)
{
    const auto* service = google::protobuf::DescriptorPool::generated_pool()->FindServiceByName(serviceName);
    ASSERT_NE(service, nullptr) << serviceName;
    // Has to hold before the loop, which pairs case i with method i by position.
    ASSERT_EQ(static_cast<size_t>(service->method_count()), cases.size());
    // Calls left from an earlier test would shift the comparison by index further down.
    server.clearCalls();
    const auto channel = server.createChannel();
    for (size_t i = 0; i < cases.size(); ++i) {
        const RpcCase& rpcCase = cases[i];
        SCOPED_TRACE(rpcCase.path);
        const auto* method = service->method(static_cast<int>(i));
        EXPECT_EQ("/" + service->full_name() + "/" + method->name(), rpcCase.path);
        EXPECT_FALSE(method->client_streaming());
        EXPECT_FALSE(method->server_streaming());
        const auto& options = method->options();
        if (rpcCase.httpPost.empty()) {
            EXPECT_FALSE(options.HasExtension(google::api::http));
        } else {
            ASSERT_TRUE(options.HasExtension(google::api::http));
            const auto& rule = options.GetExtension(google::api::http);
            // The route must be a plain POST that maps the whole request message to the body, with
            // no alternative bindings.
            EXPECT_EQ(rule.pattern_case(), google::api::HttpRule::kPost);
            EXPECT_EQ(rule.post(), rpcCase.httpPost);
            EXPECT_EQ(rule.body(), "*");
            EXPECT_TRUE(rule.response_body().empty());
            EXPECT_EQ(rule.additional_bindings_size(), 0);
        }
        auto context = clientContext();
        const grpc::Status status = rpcCase.call(channel, context.get());
        EXPECT_TRUE(status.ok()) << status.error_code() << " " << status.error_message();
    }

    const auto calls = server.calls();
    ASSERT_EQ(calls.size(), cases.size());
    const testsupport::Metadata sent { { "corvane.token", "test-token" },
        { "traceparent", "00-4bf92f3577b34da6a3ce929d0e0e4736-00f067aa0ba902b7-01" } };
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(calls[i].method, cases[i].path);
        // One request of zero bytes, not an empty list: a default message serialises to nothing
        // but is still sent.
        EXPECT_EQ(calls[i].requests, std::vector<std::string> { std::string() });
        EXPECT_EQ(calls[i].applicationMetadata(), sent);
    }
}

void checkTrailersAndDeadline(const RpcCase& rpcCase, testsupport::GrpcTestServer& server)
{
    SCOPED_TRACE(rpcCase.path);
    const auto channel = server.createChannel();

    testsupport::CallScript trailers;
    trailers.trailingMetadata = { { "corvane.status", "1042" }, { "corvane.status_message", "version outdated" } };
    server.setScript(rpcCase.path, trailers);
    auto context = clientContext();
    // The call itself ends with an OK status; the application's own status travels only in the
    // trailers.
    EXPECT_TRUE(rpcCase.call(channel, context.get()).ok());
    // Trailing metadata may be read only once the call has finished. The entries point into the
    // context and need not end in a zero byte, so the strings are built from data and size while
    // the context is alive.
    const auto& received = context->GetServerTrailingMetadata();
    const auto status = received.find("corvane.status");
    ASSERT_NE(status, received.end());
    EXPECT_EQ(std::string(status->second.data(), status->second.size()), "1042");
    const auto message = received.find("corvane.status_message");
    ASSERT_NE(message, received.end());
    EXPECT_EQ(std::string(message->second.data(), message->second.size()), "version outdated");

    testsupport::CallScript stall;
    // The delay is far longer than the 200 ms deadline, so the call can only end by expiring.
    stall.replyDelay = std::chrono::seconds(60);
    server.setScript(rpcCase.path, stall);
    auto late = clientContext(std::chrono::milliseconds(200));
    EXPECT_EQ(rpcCase.call(channel, late.get()).error_code(), grpc::StatusCode::DEADLINE_EXCEEDED);
    // Removes the stall, which the next call on this path would otherwise run into as well.
    server.clearScripts();

    // The channel stays usable after the expired call.
    auto next = clientContext();
    EXPECT_TRUE(rpcCase.call(channel, next.get()).ok());
}

} // namespace schemachecks
