// The graphics probe on the offscreen platform, where OpenGL may be missing.
#include "log_capture.h"
#include "sysinfo.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

namespace {

TEST(SysInfoOffscreen, EveryScreenGivesOneCardOrOneFailureRecord)
{
    LogCapture::instance().clear();
    videoCardInfo();
    const auto cards = LogCapture::instance().withMessage("video card");
    const auto failures = LogCapture::instance().withMessage(
        "Failed to create OpenGL context, this is likely caused by issues with your graphics driver. On some "
        "platforms a reboot might resolve this.");
    EXPECT_EQ(cards.size() + failures.size(), size_t(QGuiApplication::screens().size()))
        << describe(LogCapture::instance().all());
    for (const auto& failure : failures) {
        EXPECT_EQ(failure.level, flog::ERRO);
        EXPECT_EQ(keysOf(failure), std::vector<std::string> { "func" });
    }
}

} // namespace
