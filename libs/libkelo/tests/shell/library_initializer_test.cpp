#include "shell/library_initializer.h"
#include "log_capture.h"
#include "qt_test_printers.h"

#include <grpc/support/log.h>
#include <gtest/gtest.h>
#include <optional>

namespace {

// The forwarded records of this test's own fake source files (the library's
// threads may log too while debug output is on).
std::vector<CapturedRecord> forwarded(const LogCapture& log)
{
    std::vector<CapturedRecord> ours;
    for (auto& rec : log.withMessage("grpc library")) {
        if (rec.field("grpc_file") == "src/core/a" || rec.field("grpc_file").rfind("test/", 0) == 0)
            ours.push_back(rec);
    }
    return ours;
}

} // namespace

TEST(LibraryInitializerTest, ForwardsLibraryRecordsOnlyWhileAlive)
{
    LogCapture log;
    gpr_set_log_verbosity(GPR_LOG_SEVERITY_DEBUG);
    {
        LibraryInitializer initializer;
        log.clear();

        gpr_log("src/core/a", 12, GPR_LOG_SEVERITY_ERROR, "%s", "x\n");
        gpr_log("test/b.cc", 7, GPR_LOG_SEVERITY_INFO, "%s", "connectivity changed");
        gpr_log("test/c.cc", 99, GPR_LOG_SEVERITY_DEBUG, "%s", "trace");

        const auto records = forwarded(log);
        ASSERT_EQ(records.size(), 3u);

        const CapturedRecord& error = records[0];
        EXPECT_EQ(error.level, flog::WARN);
        EXPECT_EQ(error.field("grpc_msg"), "x");
        EXPECT_EQ(error.field("grpc_file"), "src/core/a");
        EXPECT_EQ(error.field("grpc_line"), "12");
        EXPECT_EQ(error.field("obj"), "");
        EXPECT_EQ(error.field("func"), "Send");
        // One line, without the newline the library's text ended in.
        EXPECT_EQ(error.text.find('\n'), error.text.size() - 1);
        EXPECT_EQ(error.text.find("\\n"), std::string::npos);
        EXPECT_EQ(error.text.rfind("WARN", 0), 0u);
        EXPECT_NE(error.text.find(" grpc_msg=x grpc_file=src/core/a grpc_line=12"), std::string::npos);

        EXPECT_EQ(records[1].level, flog::INFO);
        EXPECT_EQ(records[1].field("grpc_msg"), "connectivity changed");
        EXPECT_EQ(records[2].level, flog::INFO);
        EXPECT_EQ(records[2].field("grpc_line"), "99");
    }

    log.clear();
    gpr_log("src/core/a", 13, GPR_LOG_SEVERITY_ERROR, "%s", "after shutdown");
    EXPECT_TRUE(forwarded(log).empty());

    // A second application core brings forwarding back.
    LibraryInitializer again;
    gpr_log("src/core/a", 14, GPR_LOG_SEVERITY_ERROR, "%s", "again");
    ASSERT_EQ(forwarded(log).size(), 1u);
    EXPECT_EQ(forwarded(log)[0].field("grpc_msg"), "again");
}

TEST(LibraryInitializerTest, NestedInitializersKeepForwardingUntilTheLastIsGone)
{
    LogCapture log;
    std::optional<LibraryInitializer> outer(std::in_place);
    {
        LibraryInitializer inner;
    }
    gpr_log("test/f", 1, GPR_LOG_SEVERITY_ERROR, "%s", "still forwarded");
    EXPECT_EQ(forwarded(log).size(), 1u);
    outer.reset();
    gpr_log("test/f", 2, GPR_LOG_SEVERITY_ERROR, "%s", "not forwarded");
    EXPECT_EQ(forwarded(log).size(), 1u);
}
