// The graphics probe on the offscreen platform, where OpenGL may be missing.
#include "record_capture.h"
#include "sysinfo.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

namespace {

TEST(SysInfoOffscreen, EveryScreenGivesOneCardOrOneFailureRecord)
{
    GlobalCapture::instance().clear();
    videoCardInfo();
    const auto cards = GlobalCapture::instance().withMessage("video card");
    const auto failures = GlobalCapture::instance().withMessage(
        "Failed to create OpenGL context, this is likely caused by issues with your graphics driver. On some "
        "platforms a reboot might resolve this.");
    EXPECT_EQ(cards.size() + failures.size(), size_t(QGuiApplication::screens().size()))
        << describe(GlobalCapture::instance().all());
    for (const auto& failure : failures) {
        EXPECT_EQ(failure.lvl, flog::ERRO);
        EXPECT_EQ(keysOf(failure), std::vector<std::string> { "func" });
    }
}

} // namespace
