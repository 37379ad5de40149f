#include "log_capture.h"
#include "flog.h"

#include <QLoggingCategory>
#include <csignal>
#include <gtest/gtest.h>

namespace {

Q_LOGGING_CATEGORY(qpaCategory, "qt.qpa")

// Qt's messages reach the global logger through the handler.
class QtMessages : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        auto hook = std::make_unique<CaptureHook>();
        s_hook = hook.get();
        flog::globalLogger.addHook(std::move(hook));
        flog::globalLogger.setLevel(flog::DEBU);
        qInstallMessageHandler(qtMessageHandler);
    }
    void SetUp() override { s_hook->records.clear(); }

    static CaptureHook* s_hook;
};

CaptureHook* QtMessages::s_hook = nullptr;

TEST_F(QtMessages, TypesMapToLevels)
{
    const struct {
        QtMsgType type;
        flog::level lvl;
    } rows[] = { { QtDebugMsg, flog::DEBU }, { QtInfoMsg, flog::INFO }, { QtWarningMsg, flog::WARN },
        { QtCriticalMsg, flog::ERRO }, { QtSystemMsg, flog::ERRO }, { static_cast<QtMsgType>(7), flog::DEBU } };
    const QMessageLogContext context("src/view.cpp", 42, "void View::show()", "default");
    for (const auto& row : rows)
        qtMessageHandler(row.type, context, QStringLiteral("message"));
    ASSERT_EQ(s_hook->records.size(), std::size(rows));
    for (size_t i = 0; i < std::size(rows); ++i) {
        const auto& rec = s_hook->records[i];
        EXPECT_EQ(rec.level, rows[i].lvl) << i;
        EXPECT_EQ(rec.file, "src/view.cpp");
        EXPECT_EQ(rec.line, 42);
        EXPECT_EQ(rec.message, "message");
        EXPECT_EQ(
            rec.fields, (std::vector<flog::field> { { "func", "void View::show()" }, { "category", "default" } }));
    }
}

TEST_F(QtMessages, ContextWithoutDetails)
{
    const QMessageLogContext context(nullptr, 42, nullptr, nullptr);
    qtMessageHandler(QtWarningMsg, context, QStringLiteral("bare"));
    ASSERT_EQ(s_hook->records.size(), 1u);
    EXPECT_EQ(s_hook->records[0].file, "unknown");
    EXPECT_EQ(s_hook->records[0].line, 0);
    EXPECT_EQ(
        s_hook->records[0].fields, (std::vector<flog::field> { { "func", "unknown" }, { "category", "nullptr" } }));
}

TEST_F(QtMessages, WarningsOfACategoryAreSimplified)
{
    qCWarning(qpaCategory) << "  three\n  line\t\tmessage \n\n";
    qWarning("Grüße");
    ASSERT_EQ(s_hook->records.size(), 2u);
    const auto& rec = s_hook->records[0];
    EXPECT_EQ(rec.level, flog::WARN);
    EXPECT_EQ(rec.message, "three line message");
    ASSERT_EQ(rec.fields.size(), 2u);
    EXPECT_EQ(rec.fields[0].key, "func");
    EXPECT_EQ(rec.fields[1], (flog::field { "category", "qt.qpa" }));
    EXPECT_EQ(s_hook->records[1].message,
        "Gr\xc3\xbc\xc3\x9f"
        "e");
}

TEST_F(QtMessages, FatalMessageIsLoggedThenAborts)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            flog::globalLogger.addHook(std::make_unique<flog::stdout_hook>());
            qFatal("cannot go on");
        },
        ::testing::KilledBySignal(SIGABRT), "CRIT\\[.*\\] cannot go on .*func=.*category=default location=");
}

} // namespace
