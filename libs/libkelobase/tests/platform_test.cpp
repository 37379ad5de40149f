// Platform hooks and the critical error message.
#include "platform.h"
#include "record_capture.h"

#include <gtest/gtest.h>

namespace {

TEST(Platform, HooksCanBeCalledInAnyOrderAndRepeatedly)
{
    PlatformInstance* slot = nullptr;
    platformInstanceCleanup(slot);
    for (int i = 0; i < 2; ++i) {
        platformInstanceInit(slot);
        platformStartupHook();
        registerApplicationIdentity(QStringLiteral("corvane"));
        enableConsole(i == 0);
        platformFatalMessageHook();
        platformInstanceCleanup(slot);
        platformInstanceCleanup(slot);
        EXPECT_EQ(slot, nullptr);
    }
}

TEST(Platform, CriticalErrorBecomesAnErrorRecordInTheDefaultCategory)
{
    GlobalCapture::instance().clear();
    const QtMessageHandler previous = qInstallMessageHandler(qtMessageHandler);
    printCriticalError(QStringLiteral("Error"), QStringLiteral("The room is gone"));
    printCriticalError(QString(), QStringLiteral("only text"));
    qInstallMessageHandler(previous);

    const auto records = GlobalCapture::instance().all();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].lvl, flog::ERRO);
    EXPECT_EQ(records[0].message, R"("Error" - "The room is gone")");
    EXPECT_EQ(fieldOf(records[0], "category"), "default");
    EXPECT_EQ(records[1].message, R"("" - "only text")");
}

} // namespace
