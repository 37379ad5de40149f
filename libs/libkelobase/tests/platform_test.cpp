// Platform hooks and the critical error message.
#include "platform.h"
#include "log_capture.h"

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
    LogCapture::instance().clear();
    const QtMessageHandler previous = qInstallMessageHandler(qtMessageHandler);
    printCriticalError(QStringLiteral("Error"), QStringLiteral("The room is gone"));
    printCriticalError(QString(), QStringLiteral("only text"));
    qInstallMessageHandler(previous);

    const auto records = LogCapture::instance().all();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].level, flog::ERRO);
    EXPECT_EQ(records[0].message, R"("Error" - "The room is gone")");
    EXPECT_EQ(fieldOf(records[0], "category"), "default");
    EXPECT_EQ(records[1].message, R"("" - "only text")");
}

} // namespace
