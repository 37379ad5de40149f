#include "shell/crash_reporter.h"
#include "log_capture.h"
#include "qt_test_printers.h"
#include "utils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class CrashReporterTest : public ::testing::Test {
protected:
    void SetUp() override { QDir(crashesDir()).removeRecursively(); }

    static QString crashesDir() { return utils::dataPath(QStringLiteral("crashes")); }

    static void writeHandOver(const QByteArray& content)
    {
        QDir().mkpath(crashesDir());
        QFile file(CrashReporter::handOverFilePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    static QStringList crashFiles() { return QDir(crashesDir()).entryList(QDir::Files, QDir::Name); }
};

} // namespace

TEST_F(CrashReporterTest, NoCrashesFolderGivesNoReport)
{
    LogCapture log;
    CrashReporter reporter;
    EXPECT_FALSE(reporter.hasCrashReport());
    EXPECT_FALSE(reporter.showCrashReportView());
    EXPECT_TRUE(reporter.lastCrashReportMap().isEmpty());
    EXPECT_TRUE(log.records().empty());
    EXPECT_EQ(CrashReporter::handOverFilePath(), utils::dataPath("crashes") + "/latest_crash.json");
}

TEST_F(CrashReporterTest, ReportIsShownOnceThenMovedAsideUnderItsTimedName)
{
    writeHandOver(R"({"a":1,"nested":{"b":[true,"x"]}})");
    const QDateTime created = CrashReporter::creationTime(QFileInfo(CrashReporter::handOverFilePath()));

    CrashReporter reporter;
    EXPECT_TRUE(reporter.hasCrashReport());
    EXPECT_TRUE(reporter.showCrashReportView());
    const QVariantMap report = reporter.lastCrashReportMap();
    EXPECT_EQ(report.size(), 2);
    EXPECT_EQ(report.value("a").toInt(), 1);
    EXPECT_EQ(report.value("nested").toMap().value("b").toList(), QVariantList({ true, "x" }));

    const QString expected
        = "crash_" + created.toString("yyyyMMdd-HHmm") + "-" + QString::fromStdString(utils::launchId()) + ".json";
    EXPECT_EQ(crashFiles(), QStringList({ expected }));
    EXPECT_TRUE(QRegularExpression("^crash_\\d{8}-\\d{4}-[a-z0-9]{20}\\.json$").match(expected).hasMatch());

    CrashReporter nextStart;
    EXPECT_FALSE(nextStart.hasCrashReport());
    EXPECT_EQ(crashFiles(), QStringList({ expected }));
}

// The folder of reports is the user's own and closed to others.
TEST_F(CrashReporterTest, FolderIsNarrowedAndAForeignOrLinkedOneIsNotRead)
{
    const auto modeOf = [](const QString& path) {
        struct stat status { };
        return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 07777 : 0u;
    };
    writeHandOver(R"({"a":1})");
    ASSERT_EQ(::chmod(QFile::encodeName(crashesDir()).constData(), 0755), 0);
    {
        CrashReporter reporter;
        EXPECT_TRUE(reporter.hasCrashReport());
    }
    EXPECT_EQ(modeOf(crashesDir()), 0700u);

    // A link to somebody's folder: nothing read, nothing moved.
    QDir(crashesDir()).removeRecursively();
    const QString elsewhere = utils::dataPath("elsewhere");
    QDir().mkpath(elsewhere);
    QFile planted(elsewhere + "/latest_crash.json");
    ASSERT_TRUE(planted.open(QIODevice::WriteOnly));
    planted.write(R"({"a":1})");
    planted.close();
    ASSERT_TRUE(QFile::link(elsewhere, crashesDir()));
    LogCapture log;
    {
        CrashReporter reporter;
        EXPECT_FALSE(reporter.hasCrashReport());
    }
    EXPECT_TRUE(QFile::exists(elsewhere + "/latest_crash.json"));
    ASSERT_EQ(log.withMessage("refused crashes directory").size(), 1u);
    EXPECT_EQ(log.withMessage("refused crashes directory")[0].field("reason"), "symbolic link");
    QFile::remove(crashesDir());
    QDir(elsewhere).removeRecursively();

    if (::geteuid() != 0)
        GTEST_SKIP() << "giving a folder to another user needs root";
    writeHandOver(R"({"a":1})");
    ASSERT_EQ(::chown(QFile::encodeName(crashesDir()).constData(), 65534, 65534), 0);
    {
        CrashReporter reporter;
        EXPECT_FALSE(reporter.hasCrashReport());
    }
    EXPECT_EQ(crashFiles(), QStringList({ "latest_crash.json" }));
    EXPECT_EQ(log.withMessage("refused crashes directory").back().field("reason"), "owned by another user");
}

TEST_F(CrashReporterTest, SkipFlagHoldsTheReportWithoutTheView)
{
    const struct {
        const char* json;
        bool show;
    } cases[] = {
        { R"({"CrashReport.SkipCrashReportView":true,"a":1})", false },
        { R"({"CrashReport.SkipCrashReportView":"true","a":1})", false },
        { R"({"CrashReport.SkipCrashReportView":false,"a":1})", true },
        { R"({"CrashReport.SkipCrashReportView":0,"a":1})", true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        writeHandOver(c.json);
        CrashReporter reporter;
        EXPECT_TRUE(reporter.hasCrashReport());
        EXPECT_EQ(reporter.showCrashReportView(), c.show);
        EXPECT_EQ(reporter.lastCrashReportMap().size(), 2);
    }
}

TEST_F(CrashReporterTest, NonObjectIsMovedAsideAndInvalidJsonDeleted)
{
    writeHandOver("[1,2]");
    {
        CrashReporter reporter;
        EXPECT_FALSE(reporter.hasCrashReport());
        ASSERT_EQ(crashFiles().size(), 1);
        EXPECT_TRUE(crashFiles().first().startsWith("crash_"));
    }
    QDir(crashesDir()).removeRecursively();

    LogCapture log;
    writeHandOver("abc");
    CrashReporter reporter;
    EXPECT_FALSE(reporter.hasCrashReport());
    EXPECT_TRUE(crashFiles().isEmpty());
    const auto errors = log.withMessage("invalid json in crash info file");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].level, flog::ERRO);
    EXPECT_EQ(errors[0].field("filename"), CrashReporter::handOverFilePath().toStdString());
    EXPECT_NE(errors[0].field("error"), "");
}

TEST_F(CrashReporterTest, ClearingEmitsBothSignalsOnceInOrder)
{
    writeHandOver(R"({"a":1})");
    CrashReporter reporter;
    QStringList order;
    QObject::connect(&reporter, &CrashReporter::hasCrashReportChanged, [&] {
        order << "has";
        EXPECT_FALSE(reporter.hasCrashReport());
    });
    QObject::connect(&reporter, &CrashReporter::showCrashReportViewChanged, [&] { order << "show"; });

    reporter.clearHasCrashReportFlag();
    reporter.clearHasCrashReportFlag();

    EXPECT_EQ(order, QStringList({ "has", "show" }));
    EXPECT_FALSE(reporter.showCrashReportView());
    EXPECT_TRUE(reporter.lastCrashReportMap().isEmpty());
}

TEST(CrashReporterNameTest, NameCarriesTheLocalCreationMinuteAndTheLaunchId)
{
    const QDateTime created(QDate(2025, 1, 14), QTime(9, 30, 59));
    EXPECT_EQ(CrashReporter::movedAsideFileName(created),
        "crash_20250114-0930-" + QString::fromStdString(utils::launchId()) + ".json");
}

TEST(CrashReporterNameTest, FileWithoutCreationTimeUsesItsModificationTime)
{
    // procfs keeps no creation time.
    const QFileInfo file("/proc/self/stat");
    if (file.birthTime().isValid())
        GTEST_SKIP() << "procfs reports a creation time here";
    ASSERT_TRUE(file.lastModified().isValid());
    EXPECT_EQ(CrashReporter::creationTime(file), file.lastModified());
}

TEST_F(CrashReporterTest, ReportFactsAreKeptAsGiven)
{
    CrashReporter reporter;
    EXPECT_EQ(reporter.gpuInfo(), "");
    EXPECT_FALSE(reporter.legacyMode());
    EXPECT_FALSE(reporter.appQuitting());
    QSignalSpy has(&reporter, &CrashReporter::hasCrashReportChanged);
    reporter.setGpuInfo("drivers:yes;api:OpenGL");
    reporter.setLegacyMode(true);
    reporter.setAppStateName("StateRoom");
    reporter.setViewStateName("ViewRoom");
    reporter.setAppQuitting(true);
    EXPECT_EQ(reporter.gpuInfo(), "drivers:yes;api:OpenGL");
    EXPECT_TRUE(reporter.legacyMode());
    EXPECT_EQ(reporter.appStateName(), "StateRoom");
    EXPECT_EQ(reporter.viewStateName(), "ViewRoom");
    EXPECT_TRUE(reporter.appQuitting());
    EXPECT_FALSE(reporter.hasCrashReport());
    EXPECT_EQ(has.count(), 0);
}

// The report leaves the client as analytics event properties: its texts are
// held masked at every depth, its keys, numbers and flags as they came.
TEST_F(CrashReporterTest, TextsOfTheReportAreHeldMaskedAtEveryDepth)
{
    writeHandOver(R"({"Path":"/home/jane/.local/share/corvane/core","Url":"https://api.example/cb?token=abc&keep=1",)"
                  R"("n":5,"flag":true,"/home/jane/key":"v",)"
                  R"("nested":{"list":["see /home/jane/x.log and https://bob:secret@relay.example/s?magicToken=m#x",3],)"
                  R"("deeper":{"t":"file:///home/jane/dump.bin"}}})");
    CrashReporter reporter;
    ASSERT_TRUE(reporter.hasCrashReport());
    const QVariantMap report = reporter.lastCrashReportMap();
    EXPECT_EQ(report.value("Path").toString(), "/home/.../.local/share/corvane/core");
    const QString url = report.value("Url").toString();
    EXPECT_FALSE(url.contains("abc")) << url.toStdString();
    EXPECT_TRUE(url.contains("keep=1")) << url.toStdString();
    EXPECT_EQ(report.value("n"), QVariant(5.0));
    EXPECT_EQ(report.value("flag"), QVariant(true));
    EXPECT_TRUE(report.contains("/home/jane/key")) << "keys stay";
    const QVariantList list = report.value("nested").toMap().value("list").toList();
    ASSERT_EQ(list.size(), 2);
    const QString text = list.at(0).toString();
    EXPECT_FALSE(text.contains("jane")) << text.toStdString();
    EXPECT_FALSE(text.contains("secret")) << text.toStdString();
    EXPECT_FALSE(text.contains("=m")) << text.toStdString();
    EXPECT_TRUE(text.contains("relay.example")) << text.toStdString();
    EXPECT_EQ(list.at(1), QVariant(3.0));
    EXPECT_EQ(report.value("nested").toMap().value("deeper").toMap().value("t").toString(), "file:///home/.../dump.bin");

    // A very long text and many keys come through whole, masked.
    QDir(crashesDir()).removeRecursively();
    QJsonObject big;
    for (int i = 0; i < 40; ++i)
        big.insert(QStringLiteral("k%1").arg(i), QString(100000, 'a') + " /home/jane/f");
    writeHandOver(QJsonDocument(big).toJson());
    CrashReporter second;
    const QVariantMap masked = second.lastCrashReportMap();
    ASSERT_EQ(masked.size(), 40);
    EXPECT_EQ(masked.value("k7").toString(), QString(100000, 'a') + " /home/.../f");
}
