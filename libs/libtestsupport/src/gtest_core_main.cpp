// GoogleTest entry point with a QCoreApplication, so tests can run event
// loops, timers and queued signals.
#include "leak_check_now.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    int status = 0;
    {
        QCoreApplication app(argc, argv);
        status = RUN_ALL_TESTS();
    }
    return testsupport::checkLeaksNow(status);
}
