// GoogleTest entry point with a QGuiApplication, for tests that need the
// platform plugin (offscreen, or a real display under Xvfb).
#include "leak_check_now.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    int status = 0;
    {
        QGuiApplication app(argc, argv);
        status = RUN_ALL_TESTS();
    }
    return testsupport::checkLeaksNow(status);
}
