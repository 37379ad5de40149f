// The desktop of the screen-cast tests, as a test environment: a private
// session bus for the fake portal, the test's own PipeWire daemon and session
// manager, and a Wayland session.
#pragma once

#include "pipewire_test_session.h"
#include "private_session_bus.h"

#include <gtest/gtest.h>

namespace screencasttest {

class Desktop : public ::testing::Environment {
public:
    void SetUp() override
    {
        m_bus = new testsupport::PrivateSessionBus;
        ASSERT_TRUE(m_bus->start()) << m_bus->errorString().toStdString();
        m_daemons = new pipewiretest::Daemons;
        QString error;
        ASSERT_TRUE(m_daemons->start(&error)) << error.toStdString();
        qputenv("XDG_SESSION_TYPE", "wayland");
    }
    void TearDown() override
    {
        delete m_daemons;
        delete m_bus;
    }

private:
    testsupport::PrivateSessionBus* m_bus = nullptr;
    pipewiretest::Daemons* m_daemons = nullptr;
};

} // namespace screencasttest
