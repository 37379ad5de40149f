// A GoogleTest fixture with a PulseAudio daemon of the test's own, started
// for each test; skipped where no daemon may run (see PulseTestServer).
#pragma once

#include "pulse_test_server.h"

#include <gtest/gtest.h>
#include <string>

class PulseServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string reason;
        if (!PulseTestServer::available(&reason))
            GTEST_SKIP() << reason;
        ASSERT_TRUE(server.start(&reason)) << reason;
    }
    PulseTestServer server;
};
