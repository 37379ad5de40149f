// Log file naming, the file output of a launch and the clean-up of old log files.
#include "log_capture.h"
#include "utils.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Dates a file the way an operator would, with touch -d.
void touchAt(const QString& path, const QDateTime& when)
{
    const int rc = QProcess::execute(
        QStringLiteral("touch"), { QStringLiteral("-d"), QStringLiteral("@%1").arg(when.toSecsSinceEpoch()), path });
    ASSERT_EQ(rc, 0) << path.toStdString();
}

void makeFile(const QString& path, const QDateTime& when)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x\n");
    file.close();
    touchAt(path, when);
}

// Marks a file immutable (even root cannot delete it) for the lifetime of the guard.
class ImmutableFile {
public:
    explicit ImmutableFile(const QString& path)
        : m_path(path.toStdString())
    {
        m_ok = setFlag(true);
    }
    ~ImmutableFile()
    {
        if (m_ok)
            setFlag(false);
    }
    bool ok() const { return m_ok; }

private:
    bool setFlag(bool on)
    {
        const int fd = ::open(m_path.c_str(), O_RDONLY);
        if (fd < 0)
            return false;
        int flags = 0;
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (done) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return done;
    }
    std::string m_path;
    bool m_ok = false;
};

// A name of the client's own log files, with a made-up launch id.
QString own(const char* letter)
{
    return QStringLiteral("corvane-20250101-0000-%1bcdefghijk012345679.log").arg(QLatin1String(letter));
}

mode_t modeOf(const QString& path)
{
    struct stat status { };
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 07777 : 0;
}

QDateTime utc(int y, int m, int d, int hh, int mm, int ss = 0)
{
    return QDateTime(QDate(y, m, d), QTime(hh, mm, ss), Qt::UTC);
}

struct ScopedEnv {
    ScopedEnv(const char* name, const QByteArray& value)
        : m_name(name)
        , m_wasSet(qEnvironmentVariableIsSet(name))
        , m_old(qgetenv(name))
    {
        qputenv(name, value);
    }
    ~ScopedEnv()
    {
        if (m_wasSet)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }
    const char* m_name;
    bool m_wasSet;
    QByteArray m_old;
};

class LogFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        QCoreApplication::setApplicationName(QStringLiteral("corvane"));
        LogCapture::instance().clear();
    }
    QString logDir() const { return utils::dataPath(QStringLiteral("logs")); }
    // The records that reach |logger| from now on.
    static std::vector<CapturedRecord>& captureOn(flog::logger& logger)
    {
        auto hook = std::make_unique<CaptureHook>();
        std::vector<CapturedRecord>& records = hook->records;
        logger.addHook(std::move(hook));
        return records;
    }
};

TEST_F(LogFiles, FileNameHasPrefixLocalTimeAndLaunchId)
{
    const QString id = QString::fromStdString(utils::launchId());
    ASSERT_EQ(id.size(), 20);
    for (const QString& prefix : { QString(), QStringLiteral("custom") }) {
        const QString before = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmm"));
        const QString path = utils::logFilePath(prefix);
        const QString after = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmm"));
        const QString expectedPrefix = prefix.isEmpty() ? QStringLiteral("corvane") : prefix;
        EXPECT_EQ(QFileInfo(path).absolutePath(), logDir());
        const QString name = QFileInfo(path).fileName();
        EXPECT_TRUE(name == QStringLiteral("%1-%2-%3.log").arg(expectedPrefix, before, id)
            || name == QStringLiteral("%1-%2-%3.log").arg(expectedPrefix, after, id))
            << name.toStdString();
    }
}

TEST_F(LogFiles, StemUsesTheLocalDate)
{
    ScopedEnv tz("TZ", "Asia/Tokyo"); // UTC+9 all year
    const QString id = QString::fromStdString(utils::launchId());
    // 15:30 UTC on 15 December is 00:30 on 16 December in Tokyo.
    EXPECT_EQ(utils::logFileStem(utc(2025, 12, 15, 15, 30)), QStringLiteral("20251216-0030-") + id);
    EXPECT_EQ(utils::logFileStem(utc(2025, 12, 15, 15, 30).toLocalTime()), QStringLiteral("20251216-0030-") + id);
}

TEST_F(LogFiles, CleanupRemovesFilesOfNinetyCalendarDaysOldestFirst)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QTemporaryDir outside;
    ASSERT_TRUE(outside.isValid());
    const QDateTime now = utc(2025, 6, 15, 8, 0);
    makeFile(dir.filePath(own("a")), utc(2025, 2, 1, 12, 0)); // 134 days
    makeFile(dir.filePath(own("b")), utc(2025, 3, 17, 23, 59)); // 90 calendar days, < 90 * 24 h
    makeFile(dir.filePath(own("c")), utc(2025, 3, 18, 0, 0, 1)); // 89 calendar days, > 89 * 24 h
    makeFile(dir.filePath(own("d")), utc(2025, 6, 15, 7, 0)); // today
    makeFile(dir.filePath("old.txt"), utc(2024, 1, 1, 0, 0)); // not a log file
    makeFile(dir.filePath("old.log.bak"), utc(2024, 1, 1, 0, 0)); // not a log file either
    makeFile(dir.filePath("notes.log"), utc(2024, 1, 1, 0, 0)); // not one of the client's
    makeFile(dir.filePath("corvane-20240101-0000-short.log"), utc(2024, 1, 1, 0, 0));
    // A link with the client's name form, pointing at somebody's file.
    makeFile(outside.filePath("theirs.log"), utc(2024, 1, 1, 0, 0));
    ASSERT_TRUE(QFile::link(outside.filePath("theirs.log"), dir.filePath(own("e"))));
    ASSERT_TRUE(QDir(dir.path()).mkdir(own("f")));
    touchAt(dir.filePath(own("f")), utc(2024, 1, 1, 0, 0));

    cleanupOldLogFiles(dir.path(), now);

    QStringList left = QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    EXPECT_EQ(left,
        QStringList({ "corvane-20240101-0000-short.log", own("c"), own("d"), own("e"), own("f"), "notes.log",
            "old.log.bak", "old.txt" }));
    EXPECT_TRUE(QFile::exists(outside.filePath("theirs.log")));

    const auto removed = LogCapture::instance().withMessage("removing old log file");
    ASSERT_EQ(removed.size(), 2u);
    EXPECT_EQ(removed[0].level, flog::DEBU);
    EXPECT_EQ(fieldOf(removed[0], "file"), own("a").toStdString());
    EXPECT_EQ(fieldOf(removed[1], "file"), own("b").toStdString());
    EXPECT_EQ(keysOf(removed[0]), (std::vector<std::string> { "func", "file", "lastModified" }));
    EXPECT_TRUE(LogCapture::instance().withMessage("unable to delete old log file").empty());
}

TEST_F(LogFiles, OwnLogFileNameForm)
{
    const struct {
        QString name;
        bool own;
    } rows[] = {
        { utils::logFilePath().section('/', -1), true },
        { utils::logFilePath("custom").section('/', -1), true },
        { own("a"), true },
        { "corvane-20250101-0000-abcdefghij0123456789.log", false }, // 8 is not in launch ids
        { "corvane-20250101-0000-abcdefghij01234567.log", false },
        { "corvane-2025011-0000-abcdefghij012345679a.log", false },
        { "-20250101-0000-abcdefghij012345679a.log", false },
        { "corvane-20250101-0000-abcdefghij012345679a.log.old", false },
        { "system.log", false },
    };
    for (const auto& row : rows)
        EXPECT_EQ(utils::isOwnLogFileName(row.name), row.own) << row.name.toStdString();
}

TEST_F(LogFiles, CleanupSkipsAFileItCannotDelete)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QDateTime now = utc(2025, 6, 15, 8, 0);
    makeFile(dir.filePath(own("a")), utc(2025, 1, 1, 0, 0));
    makeFile(dir.filePath(own("b")), utc(2025, 2, 1, 0, 0));
    makeFile(dir.filePath(own("c")), utc(2025, 6, 1, 0, 0));
    ImmutableFile stuck(dir.filePath(own("a")));
    if (!stuck.ok())
        GTEST_SKIP() << "cannot make a file undeletable here";

    cleanupOldLogFiles(dir.path(), now);

    EXPECT_TRUE(QFile::exists(dir.filePath(own("a"))));
    EXPECT_FALSE(QFile::exists(dir.filePath(own("b"))));
    EXPECT_TRUE(QFile::exists(dir.filePath(own("c"))));
    const auto warnings = LogCapture::instance().withMessage("unable to delete old log file");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].level, flog::WARN);
    EXPECT_EQ(fieldOf(warnings[0], "file"), own("a").toStdString());
}

TEST_F(LogFiles, FileOutputWritesTheLaunchFileAndCleansUp)
{
    ASSERT_TRUE(QDir().mkpath(logDir()));
    makeFile(logDir() + "/" + own("o"), utc(2020, 1, 1, 0, 0));
    makeFile(logDir() + "/notes.txt", utc(2020, 1, 1, 0, 0));

    flog::logger logger;
    std::vector<CapturedRecord>& records = captureOn(logger);
    QString path;
    do { // the file name carries the minute: retry across a minute boundary
        path = utils::logFilePath();
        createAndAddFileOutputHook(logger);
    } while (path != utils::logFilePath());
    flog::record::info(logger, __FILE__, __LINE__, __func__) << "hello file" << flog::makeField("k", 1);

    EXPECT_TRUE(records.size() == 1 && records[0].message == "hello file");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    const QByteArray content = file.readAll();
    EXPECT_TRUE(content.startsWith("INFO[")) << content.toStdString();
    EXPECT_TRUE(content.contains("hello file")) << content.toStdString();
    EXPECT_FALSE(QFile::exists(logDir() + "/" + own("o")));
    EXPECT_TRUE(QFile::exists(logDir() + "/notes.txt"));
    // Only the user may read the log folder and the file, whatever the umask.
    EXPECT_EQ(modeOf(logDir()), 0700u);
    EXPECT_EQ(modeOf(path), 0600u);
}

TEST_F(LogFiles, WideFolderIsNarrowedNewFileIsTheOwnersOnly)
{
    QDir(logDir()).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(logDir()));
    ASSERT_EQ(::chmod(QFile::encodeName(logDir()).constData(), 0777), 0);
    const mode_t oldMask = ::umask(0);
    flog::logger logger;
    createAndAddFileOutputHook(logger, "wide");
    ::umask(oldMask);
    EXPECT_EQ(modeOf(logDir()), 0700u);
    const QStringList files = QDir(logDir()).entryList({ "wide-*.log" }, QDir::Files);
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(modeOf(logDir() + "/" + files[0]), 0600u);
}

// A logs folder that leads elsewhere, or that another user owns, is not
// written to and nothing in it is deleted; the launch logs elsewhere only.
TEST_F(LogFiles, LinkedOrForeignFolderIsRefused)
{
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    makeFile(elsewhere.filePath("theirs.log"), utc(2020, 1, 1, 0, 0));
    makeFile(elsewhere.filePath(own("o")), utc(2020, 1, 1, 0, 0));
    QDir(logDir()).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(utils::dataPath()));
    ASSERT_TRUE(QFile::link(elsewhere.path(), logDir()));

    flog::logger logger;
    std::vector<CapturedRecord>& records = captureOn(logger);
    createAndAddFileOutputHook(logger, "linked");
    flog::record::info(logger, __FILE__, __LINE__, __func__) << "after";

    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].level, flog::WARN);
    EXPECT_EQ(records[0].message, "refused logs directory");
    EXPECT_EQ(fieldOf(records[0], "reason"), "symbolic link");
    EXPECT_EQ(QDir(elsewhere.path()).entryList(QDir::Files, QDir::Name), QStringList({ own("o"), "theirs.log" }));
    QFile::remove(logDir());

    if (::geteuid() != 0)
        GTEST_SKIP() << "giving a folder to another user needs root";
    ASSERT_TRUE(QDir().mkpath(logDir()));
    makeFile(logDir() + "/" + own("o"), utc(2020, 1, 1, 0, 0));
    const mode_t before = modeOf(logDir());
    ASSERT_EQ(::chown(QFile::encodeName(logDir()).constData(), 65534, 65534), 0);
    records.clear();
    createAndAddFileOutputHook(logger, "foreign");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].message, "refused logs directory");
    EXPECT_EQ(fieldOf(records[0], "reason"), "owned by another user");
    EXPECT_EQ(QDir(logDir()).entryList(QDir::Files), QStringList({ own("o") }));
    EXPECT_EQ(modeOf(logDir()), before);
    QDir(logDir()).removeRecursively();
}

TEST_F(LogFiles, UncreatableFolderIsReportedWithoutUserName)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkpath("home/alice"));
    makeFile(dir.filePath("home/alice/blocker"), QDateTime::currentDateTimeUtc());
    ScopedEnv dataHome("XDG_DATA_HOME", dir.filePath("home/alice/blocker").toUtf8());
    ScopedEnv home("HOME", dir.filePath("home/alice").toUtf8());

    flog::logger logger;
    std::vector<CapturedRecord>& records = captureOn(logger);
    createAndAddFileOutputHook(logger);

    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].level, flog::ERRO);
    EXPECT_EQ(records[0].message, "Failed to create logs directory");
    const std::string directory = fieldOf(records[0], "directory").value_or("");
    EXPECT_EQ(directory, utils::scrubUserName(logDir()).toStdString());
    EXPECT_EQ(directory.find("alice"), std::string::npos) << directory;
    EXPECT_NE(directory.find("home/.../blocker/corvane/logs"), std::string::npos) << directory;
}

TEST_F(LogFiles, UnopenableFileIsReportedAndOldFilesStillGo)
{
    ASSERT_TRUE(QDir().mkpath(logDir()));
    makeFile(logDir() + "/" + own("o"), utc(2020, 1, 1, 0, 0));

    flog::logger logger;
    std::vector<CapturedRecord>& records = captureOn(logger);
    QString path;
    do { // a folder in place of this minute's log file makes opening it fail
        records.clear();
        path = utils::logFilePath("blocked");
        ASSERT_TRUE(QDir().mkpath(path));
        createAndAddFileOutputHook(logger, "blocked");
    } while (path != utils::logFilePath("blocked"));

    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].level, flog::ERRO);
    EXPECT_EQ(records[0].message, "Failed to add FileOutputHook");
    EXPECT_EQ(fieldOf(records[0], "filepath"), utils::scrubUserName(path).toStdString());
    EXPECT_FALSE(QFile::exists(logDir() + "/" + own("o")));
}

} // namespace
