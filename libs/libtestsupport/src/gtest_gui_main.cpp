// GoogleTest entry point with a QGuiApplication, for tests that need the
// platform plugin (offscreen, or a real display under Xvfb).
#include <QGuiApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    QGuiApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
