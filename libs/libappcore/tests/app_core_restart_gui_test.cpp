// Settings reset and relaunch: the arguments a new instance gets, and whole
// runs of a small client stand-in (relaunch_probe.cpp) that builds a core,
// asks for a reset, ends, and is started again by the relaunch.
#include "app_core_fixture.h"
#include "restart.h"
#include "utils.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <gmock/gmock.h>

namespace {

using namespace std::chrono_literals;

QStringList restartArguments(const QStringList& arguments, bool keepStoredLogin = false)
{
    return argumentsForRestart(QStringList { "/opt/corvane/corvane" } + arguments, keepStoredLogin).mid(1);
}

TEST(RestartArguments, Table)
{
    struct Row {
        const char* name;
        QStringList arguments;
        bool keepStoredLogin;
        QStringList expected;
    };
    const QString room = "corvane://host.invalid/?roomId=r1&token=dA==";
    const std::vector<Row> rows {
        { "--url with its value", { "--verbose", "--url", room, "--noupdate" }, false, { "--verbose", "--noupdate" } },
        { "--url=value", { "--url=" + room, "--noupdate" }, false, { "--noupdate" } },
        { "every argument beginning with --url", { "--urlx", "--noupdate" }, false, { "--noupdate" } },
        { "positional launch URL", { "--noupdate", room }, false, { "--noupdate" } },
        { "--url last, without value", { "--noupdate", "--url" }, false, { "--noupdate" } },
        { "password with its value", { "--password", "P4ss", "--username", "ada" }, false,
            { "--username", "ada" } },
        { "password with an empty value", { "--password=", "--noupdate" }, false, { "--noupdate" } },
        { "option values equal to the launch URL stay values",
            { "--username", room, "--url", room, "--loglevel", "INFO" }, false,
            { "--username", room, "--loglevel", "INFO" } },
        { "positional after --, kept unless the launch URL", { "--noupdate", "--", room, "https://b.invalid/x" },
            false, { "--noupdate", "--", "https://b.invalid/x" } },
        { "positional after -- with --url given", { "--url=" + room, "--", room, "--verbose" }, false,
            { "--", "--verbose" } },
        { "empty arguments", { "", "--noupdate", "" }, false, { "", "--noupdate", "" } },
        { "stored login added at the end", { "--noupdate" }, true, { "--noupdate", "--forcelogincredentialssaved" } },
        { "stored login before --", { "--url=" + room, "--noupdate", "--", "x" }, true,
            { "--noupdate", "--forcelogincredentialssaved", "--", "x" } },
        { "stored login not twice", { "--forcelogincredentialssaved" }, true, { "--forcelogincredentialssaved" } },
        { "the switch of a client without stored login stays", { "--forcelogincredentialssaved" }, false,
            { "--forcelogincredentialssaved" } },
        { "short switches and a lone dash", { "-v", "-", "--noupdate" }, false, { "-v", "--noupdate" } },
        { "nothing", {}, false, {} },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(restartArguments(row.arguments, row.keepStoredLogin), row.expected);
    }

    // The program path stays first, as given.
    EXPECT_EQ(argumentsForRestart({ "corvane", "--url", room }, false), QStringList { "corvane" });
    EXPECT_TRUE(argumentsForRestart({}, false).isEmpty());

    // 10 000 arguments: every one kept in its order, the url forms gone.
    QStringList many;
    QStringList kept;
    for (int i = 0; i < 10000; ++i) {
        if (i % 1000 == 0) {
            many << "--url" << room;
        } else {
            many << "--verbose";
            kept << "--verbose";
        }
    }
    EXPECT_EQ(restartArguments(many), kept);
}

TEST(RestartArguments, NothingScheduledDoesNothing)
{
    LogCapture& log = LogCapture::instance();
    log.clear();
    ASSERT_FALSE(isRestartScheduled());
    resetAndRestartIfNecessary();
    EXPECT_EQ(log.count("relaunching corvane"), 0u);
}

// One run of the stand-in: the first start, and the second one that the
// relaunch makes.
class RelaunchRun {
public:
    explicit RelaunchRun(const QString& mode = QString(), bool copyProgram = false)
        : m_mode(mode)
    {
        m_program = QStringLiteral(RELAUNCH_PROBE_PATH);
        if (copyProgram) {
            const QString copy = m_dir.filePath("relaunch_probe");
            EXPECT_TRUE(QFile::copy(m_program, copy));
            QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            m_program = copy;
        }
    }
    ~RelaunchRun() { unlockSettings(); }

    // Starts the first instance with |arguments| and waits until it has ended.
    void start(const QStringList& arguments)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("CORVANE_PROBE_DIR", m_dir.path());
        if (!m_mode.isEmpty())
            env.insert("CORVANE_PROBE_MODE", m_mode);
        env.insert("CORVANE_AUDIO_BACKEND", "null");
        env.insert("http_proxy", "http://start.invalid:8080");
        env.insert("TMPDIR", m_dir.path());
        env.insert("RUZAZU_PASSWORD", "env-secret");
        env.remove("QSG_NO_VSYNC");
        env.remove("GRPC_DNS_RESOLVER");
        m_first.setProcessEnvironment(env);
        m_first.setProcessChannelMode(QProcess::MergedChannels);
        m_first.start(m_program, arguments);
        ASSERT_TRUE(m_first.waitForFinished(120000));
        m_output = QString::fromLocal8Bit(m_first.readAll());
        EXPECT_EQ(m_first.exitStatus(), QProcess::NormalExit) << m_output.toStdString();
        EXPECT_EQ(m_first.exitCode(), 0) << m_output.toStdString();
    }

    QJsonObject read(const QString& name) const
    {
        QFile file(m_dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QJsonDocument::fromJson(file.readAll()).object();
    }
    // The second start's record, waiting for it.
    QJsonObject second() const
    {
        const QString path = m_dir.filePath("second-start.json");
        EXPECT_TRUE(QTest::qWaitFor([&path] { return QFile::exists(path); }, 60000)) << m_output.toStdString();
        return read("second-start.json");
    }
    bool secondStarted() const { return QFile::exists(m_dir.filePath("second-start.json")); }
    std::vector<QJsonObject> records(const QString& message) const
    {
        std::vector<QJsonObject> out;
        for (const QJsonValue& value : read("first-start-log.json").value("records").toArray()) {
            if (value.toObject().value("message").toString() == message)
                out.push_back(value.toObject());
        }
        return out;
    }
    QString output() const { return m_output; }

    // Undoes what the locked mode did to the settings files.
    static void unlockSettings()
    {
        const QDir dir(utils::settingsDir());
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        for (const QString& name : dir.entryList({ QStringLiteral("*.ini") }, QDir::Files)) {
            const int fd = ::open(QFile::encodeName(dir.filePath(name)).constData(), O_RDONLY | O_CLOEXEC);
            if (fd < 0)
                continue;
            int flags = 0;
            if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 && (flags & FS_IMMUTABLE_FL)) {
                flags &= ~FS_IMMUTABLE_FL;
                (void)::ioctl(fd, FS_IOC_SETFLAGS, &flags);
            }
            ::close(fd);
        }
    }

private:
    QTemporaryDir m_dir;
    QString m_mode;
    QString m_program;
    QProcess m_first;
    QString m_output;
};

QStringList toStrings(const QJsonValue& value)
{
    QStringList out;
    for (const QJsonValue& entry : value.toArray())
        out << entry.toString();
    return out;
}

class RelaunchTest : public AppCoreFixture {
protected:
    void SetUp() override
    {
        AppCoreFixture::SetUp();
        RelaunchRun::unlockSettings();
    }
    void TearDown() override
    {
        RelaunchRun::unlockSettings();
        AppCoreFixture::TearDown();
    }
};

TEST_F(RelaunchTest, NewInstanceGetsTheCleanedCommandLineAndStartupEnvironment)
{
    const QString room = "corvane://127.0.0.1:9/?roomId=room-1&token=dG9rZW4=";
    struct Row {
        const char* name;
        QString mode;
        bool storedLogin;
        QStringList arguments;
        QStringList expected;
    };
    const std::vector<Row> rows {
        { "--url X and --password P", {}, true,
            { "--credentialspersistor", "none", "--url", room, "--verbose", "--password", "P4ss", "--skipquicksetup",
                "--loglevel", "INFO" },
            { "--credentialspersistor", "none", "--verbose", "--skipquicksetup", "--loglevel", "INFO",
                "--forcelogincredentialssaved" } },
        { "--url=X without stored login", {}, false,
            { "--url=" + room, "--credentialspersistor", "none", "--noupdate" },
            { "--credentialspersistor", "none", "--noupdate" } },
        { "positional launch URL", {}, false, { "--credentialspersistor", "none", room, "--autoacceptwelcome" },
            { "--credentialspersistor", "none", "--autoacceptwelcome" } },
        { "empty arguments, --password= and URLs after --", {}, false,
            { "--credentialspersistor", "none", "", "--password=", "--", room, "https://b.invalid/x" },
            // The empty argument is the first positional one, so the launch
            // URL is empty: nothing after "--" is taken for it.
            { "--credentialspersistor", "none", "", "--", room, "https://b.invalid/x" } },
        { "reset while a shutdown already runs", "shutdown-first", true,
            { "--credentialspersistor", "none", "--url", room },
            { "--credentialspersistor", "none", "--forcelogincredentialssaved" } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        writeCoreSettings({ { "EnableVsync", false }, { "LoginCredentialsSaved", row.storedLogin } });
        RelaunchRun run(row.mode);
        run.start(row.arguments);
        const QJsonObject first = run.read("first-start.json");
        const QJsonObject second = run.second();
        EXPECT_EQ(toStrings(second.value("arguments")), row.expected);

        // Vsync was off in the first instance; the second starts without it.
        const QJsonObject firstEnv = first.value("environment").toObject();
        const QJsonObject secondEnv = second.value("environment").toObject();
        EXPECT_EQ(firstEnv.value("QSG_NO_VSYNC").toString(), "1");
        EXPECT_TRUE(secondEnv.value("QSG_NO_VSYNC").isNull());
        // The proxy the first one exported stays behind; the start-up value goes on.
        EXPECT_EQ(firstEnv.value("http_proxy").toString(), "http://proxy.invalid:3128");
        EXPECT_EQ(secondEnv.value("http_proxy").toString(), "http://start.invalid:8080");
        EXPECT_TRUE(firstEnv.value("GRPC_DNS_RESOLVER").isString());
        EXPECT_TRUE(secondEnv.value("GRPC_DNS_RESOLVER").isNull());
        EXPECT_TRUE(firstEnv.value("TMPDIR").isNull());
        EXPECT_FALSE(secondEnv.value("TMPDIR").toString().isEmpty());
        // The environment password reaches the new instance as it reached this one.
        EXPECT_EQ(secondEnv.value("RUZAZU_PASSWORD").toString(), "env-secret");
        EXPECT_FALSE(toStrings(second.value("arguments")).contains("P4ss"));

        // The settings file existed and was gone before the new instance started.
        EXPECT_TRUE(first.value("settingsFileExists").toBool());
        EXPECT_FALSE(second.value("settingsFileExists").toBool());

        EXPECT_EQ(run.records("app restart is scheduled after shutdown").size(), 1u);
        const auto relaunching = run.records("relaunching corvane");
        ASSERT_EQ(relaunching.size(), 1u) << run.output().toStdString();
        EXPECT_TRUE(relaunching[0].value("fields").toObject().value("processFilepath").toString().endsWith(
            "appcore_relaunch_probe"));
        if (row.mode == "shutdown-first") {
            const auto initiated = run.records("client shutdown initiated");
            ASSERT_GE(initiated.size(), 2u);
            EXPECT_EQ(initiated[1].value("fields").toObject().value("already_quitting").toString(), "yes");
        }
    }
}

TEST_F(RelaunchTest, ProgramThatCannotStartStillPurgesAndExitsNormally)
{
    for (const char* mode : { "missing", "noexec" }) {
        SCOPED_TRACE(mode);
        writeCoreSettings({ { "EnableVsync", true } });
        ASSERT_TRUE(QFile::exists(coreSettingsPath()));
        RelaunchRun run(mode, true);
        run.start({ "--credentialspersistor", "none" });
        const auto failed = run.records("startDetached failed to start process");
        ASSERT_EQ(failed.size(), 1u) << run.output().toStdString();
        EXPECT_EQ(failed[0].value("level").toInt(), static_cast<int>(flog::ERRO));
        EXPECT_FALSE(QFile::exists(coreSettingsPath()));
        // The start failed within the call: no new instance can come later.
        EXPECT_FALSE(run.secondStarted());
    }
}

TEST_F(RelaunchTest, SettingsThatCannotBeRemovedAreLoggedAndTheRelaunchGoesOn)
{
    writeCoreSettings({ { "EnableVsync", true } });
    RelaunchRun run("locked");
    run.start({ "--credentialspersistor", "none" });
    const int locked = run.read("lock.json").value("lockedFiles").toInt();
    if (locked == 0)
        GTEST_SKIP() << "the settings files could not be locked against removal here";
    const auto failed = run.records("failed to remove ini file from settings directory");
    EXPECT_EQ(static_cast<int>(failed.size()), locked) << run.output().toStdString();
    for (const QJsonObject& record : failed)
        EXPECT_EQ(record.value("level").toInt(), static_cast<int>(flog::ERRO));
    const QJsonObject second = run.second();
    EXPECT_TRUE(second.value("settingsFileExists").toBool());
}

} // namespace
