// GoogleTest entry point with a QApplication, for tests of widget windows
// (offscreen, or a real display under Xvfb).
#include "leak_check_now.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    int status = 0;
    {
        QApplication app(argc, argv);
        status = RUN_ALL_TESTS();
    }
    return testsupport::checkLeaksNow(status);
}
