// Log statements: what a statement evaluates depends on whether the global
// logger writes its level.
#include "flog.h"
#include "log_capture.h"

#include <gtest/gtest.h>
#include <ios>
#include <string>
#include <vector>

namespace {

// A value whose text counts how often it was made.
std::string made(int& count, const char* text)
{
    ++count;
    return text;
}

flog::record& addCountedField(flog::record& rec, int& count)
{
    return rec << flog::makeField("added", made(count, "added"));
}

class FlogStatements : public ::testing::Test {
protected:
    void SetUp() override { m_capture.clear(); }
    void TearDown() override { flog::globalLogger.setLevel(flog::DEBU); }

    LogCapture m_capture;
};

TEST_F(FlogStatements, MessageAndFieldsAreMadeOnlyWhenTheLevelIsWritten)
{
    using Statement = void (*)(int&);
    const struct {
        flog::level lvl;
        Statement statement;
    } statements[] = {
        { flog::DEBU, [](int& n) { FLOG_DEBUG << made(n, "message") << flog::makeField("key", made(n, "value")); } },
        { flog::INFO, [](int& n) { FLOG_INFO << made(n, "message") << flog::makeField("key", made(n, "value")); } },
        { flog::WARN, [](int& n) { FLOG_WARNING << made(n, "message") << flog::makeField("key", made(n, "value")); } },
        { flog::ERRO, [](int& n) { FLOG_ERROR << made(n, "message") << flog::makeField("key", made(n, "value")); } },
        { flog::CRIT, [](int& n) { FLOG_CRITICAL << made(n, "message") << flog::makeField("key", made(n, "value")); } },
        { flog::INFO,
            [](int& n) { FLOG_AT(flog::INFO) << made(n, "message") << flog::makeField("key", made(n, "value")); } },
        { flog::ERRO,
            [](int& n) { FLOG_AT(flog::ERRO) << made(n, "message") << flog::makeField("key", made(n, "value")); } },
    };
    for (const flog::level loggerLevel : { flog::DEBU, flog::INFO, flog::WARN, flog::ERRO, flog::CRIT }) {
        flog::globalLogger.setLevel(loggerLevel);
        for (const auto& row : statements) {
            SCOPED_TRACE("logger " + flog::levelName(loggerLevel) + ", statement " + flog::levelName(row.lvl));
            m_capture.clear();
            int count = 0;
            row.statement(count);
            const auto records = m_capture.records();
            if (row.lvl >= loggerLevel) {
                EXPECT_EQ(count, 2);
                ASSERT_EQ(records.size(), 1u);
                EXPECT_EQ(records[0].level, row.lvl);
                EXPECT_EQ(records[0].message, "message");
                EXPECT_EQ(records[0].field("key"), "value");
            } else {
                EXPECT_EQ(count, 0);
                EXPECT_TRUE(records.empty());
            }
        }
    }
}

TEST_F(FlogStatements, HandedOnStatementTakesFieldsOnlyWhenWritten)
{
    for (const bool written : { true, false }) {
        SCOPED_TRACE(written ? "written" : "filtered");
        m_capture.clear();
        flog::globalLogger.setLevel(written ? flog::INFO : flog::WARN);
        int count = 0;
        addCountedField(FLOG_INFO << "handed on" << flog::makeField("first", 1), count) << flog::makeField("last", 2);
        const auto records = m_capture.records();
        if (written) {
            ASSERT_EQ(records.size(), 1u);
            EXPECT_EQ(records[0].message, "handed on");
            EXPECT_EQ(keysOf(records[0]), (std::vector<std::string> { "func", "first", "added", "last" }));
        } else {
            EXPECT_TRUE(records.empty());
        }
        // A filtered statement hands on a record that keeps nothing.
        EXPECT_TRUE(flog::record::discarded().messageView().empty());
        EXPECT_TRUE(flog::record::discarded().fields().empty());
    }
}

TEST_F(FlogStatements, FilteredStatementLeavesManipulatorsAndExceptionsAlone)
{
    flog::globalLogger.setLevel(flog::INFO);
    flog::exception e = FLOG_EXCEPTION("failed") << flog::makeField("path", "/tmp/x");
    FLOG_DEBUG << std::hex << 255 << e;
    // The exception keeps its fields for a statement that is written.
    FLOG_WARNING << e;
    FLOG_INFO << 255;
    const auto records = m_capture.records();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].message, "failed");
    EXPECT_EQ(records[0].field("path"), "/tmp/x");
    EXPECT_EQ(records[1].message, "255");
    EXPECT_TRUE(flog::record::discarded().messageView().empty());
}

TEST_F(FlogStatements, StatementIsOneExpressionInBranchesWithoutBraces)
{
    flog::globalLogger.setLevel(flog::INFO);
    for (const bool first : { true, false }) {
        if (first)
            FLOG_INFO << "first branch";
        else
            FLOG_INFO << "second branch";
    }
    const auto records = m_capture.records();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].message, "first branch");
    EXPECT_EQ(records[1].message, "second branch");
}

} // namespace
