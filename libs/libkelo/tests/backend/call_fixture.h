// A loopback TLS test server with fake services, and checks of what one call
// put on the wire: method, metadata, deadline and request.
#pragma once

#include "grpc_test_server.h"

#include <QByteArray>
#include <gtest/gtest.h>

class CallFixture : public ::testing::Test {
protected:
    // Adds the services and starts the server.
    void start(std::initializer_list<grpc::Service*> services)
    {
        for (auto* service : services)
            server.addService(service);
        server.start();
        channel = server.createConnectedChannel();
    }

    // Constructs the call with the channel and |args|, then returns what the
    // server recorded of it after checking its deadline.
    template <class Call, class... Args>
    testsupport::RecordedCall run(const std::string& method, int timeoutSeconds, const Args&... args)
    {
        server.clearCalls();
        const auto before = std::chrono::system_clock::now();
        Call call(channel, args...);
        const auto after = std::chrono::system_clock::now();
        const auto recorded = server.lastCall(method);
        if (!recorded) {
            ADD_FAILURE() << "no call of " << method;
            return {};
        }
        // The deadline is set when the call starts, somewhere between |before| and |after|; the
        // server reads it from the timeout sent, which gRPC rounds up.
        const auto deadline = std::chrono::duration_cast<std::chrono::milliseconds>(recorded->deadline - before);
        const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(after - before);
        EXPECT_GT(deadline.count(), timeoutSeconds * 1000 - 500) << method;
        EXPECT_LE(deadline.count(), timeoutSeconds * 1000 + took.count() + 500) << method;
        lastCallName = call.callName;
        return *recorded;
    }

    // The decoded token of a recorded call; null when it carried none.
    static QByteArray token(const testsupport::RecordedCall& call)
    {
        const auto metadata = call.applicationMetadata();
        EXPECT_EQ(metadata.count("traceparent"), 1u);
        const auto it = metadata.find("corvane.token");
        if (it == metadata.end())
            return {};
        return QByteArray::fromBase64(QByteArray::fromStdString(it->second));
    }

    testsupport::GrpcTestServer server;
    std::shared_ptr<grpc::Channel> channel;
    std::string lastCallName;
};
