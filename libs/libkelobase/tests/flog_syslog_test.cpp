// The system-log output, with the C library's syslog(3) replaced by a
// recorder linked into this program.
#include "flog.h"

#include <cstdarg>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct Entry {
    int priority;
    std::string text;
};

std::vector<Entry> entries;
std::string ident;
int openCount = 0;

void record(int priority, const char* format, va_list args)
{
    char buffer[4096];
    std::vsnprintf(buffer, sizeof buffer, format, args);
    entries.push_back({ priority, buffer });
}

} // namespace

extern "C" {
void openlog(const char* name, int, int)
{
    ident = name ? name : "";
    ++openCount;
}

void closelog() { }

void syslog(int priority, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    record(priority, format, args);
    va_end(args);
}

void __syslog_chk(int priority, int, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    record(priority, format, args);
    va_end(args);
}
}

namespace {

constexpr int kNotice = 5; // LOG_NOTICE
constexpr int kError = 3; // LOG_ERR

TEST(FlogSystemLog, InstallerAddsTheSystemLogAndTheQtHandler)
{
    installQtMessageHandlerAndPlatformLog();
    EXPECT_EQ(openCount, 1);
    EXPECT_EQ(ident, "corvane");

    entries.clear();
    FLOG_INFO << "ready" << flog::makeField("k", "v");
    FLOG_DEBUG << "below the level";
    qWarning("from qt");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].priority, kNotice);
    EXPECT_TRUE(entries[0].text.starts_with("INFO[")) << entries[0].text;
    EXPECT_TRUE(entries[0].text.ends_with(" ready" + std::string(50, ' ') + "func=TestBody k=v")) << entries[0].text;
    EXPECT_EQ(entries[1].priority, kNotice);
    EXPECT_NE(entries[1].text.find("from qt"), std::string::npos);
}

TEST(FlogSystemLog, ErrorsAndCriticalAsErrorsWithoutColour)
{
    flog::syslog_outputhook hook;
    hook.setColor(true);
    hook.setLevel(-10);
    const struct {
        flog::level lvl;
        int priority;
    } rows[] = { { -1, kNotice }, { flog::DEBU, kNotice }, { flog::INFO, kNotice }, { flog::WARN, kNotice },
        { flog::ERRO, kError }, { flog::CRIT, kError }, { 5, kNotice } };
    entries.clear();
    for (const auto& row : rows)
        flog::record::at(hook, row.lvl, "a.cpp", 9, "f") << "line\nbreak";
    ASSERT_EQ(entries.size(), std::size(rows));
    for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].priority, rows[i].priority) << rows[i].lvl;
        EXPECT_EQ(entries[i].text.find('\x1b'), std::string::npos);
        EXPECT_EQ(entries[i].text.find('\n'), std::string::npos);
        EXPECT_NE(entries[i].text.find("line\\nbreak"), std::string::npos);
    }
    EXPECT_TRUE(entries[5].text.ends_with(" location=a.cpp:9"));
}

} // namespace
