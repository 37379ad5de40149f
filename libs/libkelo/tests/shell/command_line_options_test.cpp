#include "buildinfo.h"
#include "shell/command_line_options.h"
#include "log_capture.h"
#include "shell/sensitive_url_query_keys.h"
#include "utils.h"

#include <QCoreApplication>
#include <QMap>
#include <QProcess>
#include <QVariant>
#include <cstdlib>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <string>

namespace {

const char* const kEnvNames[]
    = { "RUZAZU_VERBOSE", "RUZAZU_CONSOLE", "RUZAZU_NO_STDOUT", "RUZAZU_USERNAME", "RUZAZU_PASSWORD" };

// Sets environment variables for one scope and clears the client's own ones around it.
class ScopedEnv {
public:
    explicit ScopedEnv(const std::map<std::string, std::string>& values = {})
    {
        clear();
        for (const auto& [name, value] : values)
            qputenv(name.c_str(), QByteArray::fromStdString(value));
    }
    ~ScopedEnv() { clear(); }

private:
    static void clear()
    {
        for (const char* name : kEnvNames)
            qunsetenv(name);
    }
};

using Fields = QMap<QString, QVariant>;

Fields fieldsOf(const CommandLineOptions& o)
{
    return {
        { "noUpdate", o.noUpdate },
        { "verbose", o.verbose },
        { "autoAcceptWelcome", o.autoAcceptWelcome },
        { "skipQuickSetup", o.skipQuickSetup },
        { "skipPortCheck", o.skipPortCheck },
        { "disableProxySettings", o.disableProxySettings },
        { "disableLeaveRoom", o.disableLeaveRoom },
        { "forceLoginCredentialsSaved", o.forceLoginCredentialsSaved },
        { "bypassSettings", o.bypassSettings },
        { "screenshareQuality", o.screenshareQuality },
        { "bandwidthProfile", o.bandwidthProfile },
        { "url", o.url },
        { "username", o.username },
        { "password", o.password },
        { "logLevel", o.logLevel },
        { "credentialsPersistor", o.credentialsPersistor },
        { "uiFuzzerActionCount", o.uiFuzzerActionCount },
        { "uiFuzzerQuitAfterCompletion", o.uiFuzzerQuitAfterCompletion },
    };
}

std::string describe(const Fields& fields)
{
    std::string out;
    for (auto it = fields.begin(); it != fields.end(); ++it)
        out += " " + it.key().toStdString() + "=" + it.value().toString().toStdString();
    return out;
}

// Collects Qt's info messages while alive.
class QtMessages {
public:
    QtMessages()
    {
        s_messages.clear();
        m_previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext&, const QString& text) { s_messages.append(text); });
    }
    ~QtMessages() { qInstallMessageHandler(m_previous); }
    QStringList messages() const { return s_messages; }

private:
    static inline QStringList s_messages;
    QtMessageHandler m_previous;
};

struct OptionsRow {
    QStringList arguments;
    std::map<std::string, std::string> env;
    Fields changed; // the fields that differ from the defaults
};

} // namespace

TEST(CommandLineOptions, EveryOptionAndEnvironmentFallback)
{
    const Fields defaults = [] {
        ScopedEnv env;
        return fieldsOf(CommandLineOptions({ QStringLiteral("corvane") }));
    }();
    ASSERT_EQ(defaults.size(), 18);
    for (auto it = defaults.begin(); it != defaults.end(); ++it) {
        EXPECT_TRUE(it.value().toString().isEmpty() || it.value() == QVariant(false) || it.value() == QVariant(0))
            << it.key().toStdString();
    }

    const std::vector<OptionsRow> rows = {
        { {}, {}, {} },
        { { "--noupdate" }, {}, { { "noUpdate", true } } },
        { { "--verbose" }, {}, { { "verbose", true } } },
        { { "--autoacceptwelcome" }, {}, { { "autoAcceptWelcome", true } } },
        { { "--skipquicksetup" }, {}, { { "skipQuickSetup", true } } },
        { { "--skipportcheck" }, {}, { { "skipPortCheck", true } } },
        { { "--disableproxysettings" }, {}, { { "disableProxySettings", true } } },
        { { "--disableleaveroom" }, {}, { { "disableLeaveRoom", true } } },
        { { "--forcelogincredentialssaved" }, {}, { { "forceLoginCredentialsSaved", true } } },
        { { "--bypasssettings" }, {}, { { "bypassSettings", true } } },
        { { "--screenshareQuality=high" }, {}, { { "screenshareQuality", "high" } } },
        { { "--bandwidthProfile", "low" }, {}, { { "bandwidthProfile", "low" } } },
        { { "--loglevel=warn" }, {}, { { "logLevel", "warn" } } },
        { { "--credentialspersistor", "none" }, {}, { { "credentialsPersistor", "none" } } },
        { { "--username=jane" }, {}, { { "username", "jane" } } },
        { { "--password", "pw" }, {}, { { "password", "pw" } } },
        // The launch URL: the option wins over a positional URL.
        { { "--url=corvane://cmd/a" }, {}, { { "url", "corvane://cmd/a" } } },
        { { "corvane://cmd/b" }, {}, { { "url", "corvane://cmd/b" } } },
        { { "corvane://cmd/b", "--url", "corvane://cmd/a" }, {}, { { "url", "corvane://cmd/a" } } },
        // Switches for the early probes are known to the parser but fill nothing.
        { { "--color=never", "--nocolor", "--nostdout", "--console", "--grpc-logs" }, {}, {} },
        // Environment fallbacks.
        { {}, { { "RUZAZU_USERNAME", "env-user" } }, { { "username", "env-user" } } },
        { { "--username", "jane" }, { { "RUZAZU_USERNAME", "env-user" } }, { { "username", "jane" } } },
        { { "--username=" }, { { "RUZAZU_USERNAME", "env-user" } }, { { "username", "env-user" } } },
        { {}, { { "RUZAZU_PASSWORD", "env-pw" } }, { { "password", "env-pw" } } },
        { { "--password=pw" }, { { "RUZAZU_PASSWORD", "env-pw" } }, { { "password", "pw" } } },
        { {}, { { "RUZAZU_VERBOSE", "on" } }, { { "verbose", true } } },
        { {}, { { "RUZAZU_VERBOSE", "TRUE" } }, { { "verbose", true } } },
        { {}, { { "RUZAZU_VERBOSE", "1" } }, { { "verbose", true } } },
        { {}, { { "RUZAZU_VERBOSE", "yes" } }, {} },
        // Flags for the early probes only never reach the record.
        { {}, { { "RUZAZU_CONSOLE", "1" }, { "RUZAZU_NO_STDOUT", "1" } }, {} },
    };
    for (const auto& row : rows) {
        ScopedEnv env(row.env);
        Fields expected = defaults;
        for (auto it = row.changed.begin(); it != row.changed.end(); ++it) {
            ASSERT_TRUE(expected.contains(it.key())) << it.key().toStdString();
            expected[it.key()] = it.value();
        }
        QtMessages messages;
        const Fields actual = fieldsOf(CommandLineOptions(QStringList { "corvane" } + row.arguments));
        EXPECT_EQ(describe(actual), describe(expected)) << row.arguments.join(' ').toStdString();
        EXPECT_TRUE(messages.messages().isEmpty()) << messages.messages().join('\n').toStdString();
    }
}

// The fuzzer's start options: parsed in builds with developer tools, unknown elsewhere.
TEST(CommandLineOptions, FuzzerStartOptionsInDeveloperBuildsOnly)
{
    ScopedEnv env;
    struct Row {
        QStringList arguments;
        int count;
        bool quit;
        bool warned;
    };
    const std::vector<Row> rows = {
        { { "--uifuzzer", "500" }, 500, false, false },
        { { "--uifuzzer=15000", "--uifuzzerquit" }, 15000, true, false },
        { { "--uifuzzerquit" }, 0, true, false },
        { { "--uifuzzer", " 42 " }, 42, false, false },
        // Bad counts are refused with a warning, never half-read.
        { { "--uifuzzer", "0" }, 0, false, true },
        { { "--uifuzzer", "-5" }, 0, false, true },
        { { "--uifuzzer", "+5" }, 0, false, true },
        { { "--uifuzzer", "12abc" }, 0, false, true },
        { { "--uifuzzer", "1e3" }, 0, false, true },
        { { "--uifuzzer", "" }, 0, false, true },
        { { "--uifuzzer", "99999999999" }, 0, false, true },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.arguments.join(' ').toStdString());
        LogCapture log;
        QtMessages messages;
        const CommandLineOptions options(QStringList { "corvane" } + row.arguments);
#ifdef CORVANE_DEVELOPER_TOOLS
        EXPECT_EQ(options.uiFuzzerActionCount, row.count);
        EXPECT_EQ(options.uiFuzzerQuitAfterCompletion, row.quit);
        EXPECT_EQ(log.contains(flog::WARN, "ui fuzzer action count ignored: a whole number above 0 is needed"), row.warned);
        EXPECT_TRUE(messages.messages().isEmpty()) << messages.messages().join('\n').toStdString();
#else
        EXPECT_EQ(options.uiFuzzerActionCount, 0);
        EXPECT_FALSE(options.uiFuzzerQuitAfterCompletion);
        ASSERT_EQ(messages.messages().size(), 1);
        EXPECT_TRUE(messages.messages().first().startsWith("Unknown arguments:"));
#endif
    }
}

TEST(CommandLineOptions, UnknownArgumentsAreReportedAndTheRestStillWorks)
{
    ScopedEnv env;
    {
        QtMessages messages;
        const CommandLineOptions options({ "corvane", "--bogus", "--noupdate", "--Verbose", "--url=corvane://cmd/x" });
        EXPECT_EQ(messages.messages(), QStringList { "Unknown arguments: QList(\"bogus\", \"Verbose\")" });
        EXPECT_TRUE(options.noUpdate);
        EXPECT_FALSE(options.verbose);
        EXPECT_EQ(options.url, "corvane://cmd/x");
    }
    {
        // A value-taking option at the end without its value.
        QtMessages messages;
        const CommandLineOptions options({ "corvane", "--skipportcheck", "--url" });
        EXPECT_EQ(messages.messages(), QStringList { "Unknown arguments: QList()" });
        EXPECT_TRUE(options.skipPortCheck);
        EXPECT_TRUE(options.url.isEmpty());
    }
}

TEST(CommandLineOptions, LaunchUrlArgumentFollowsTheRecord)
{
    ScopedEnv env;
    const QList<QStringList> lines = {
        { "corvane" },
        { "corvane", "corvane://cmd/joinRoom?roomId=1" },
        { "corvane", "--url", "tessaro://x", "corvane://y" },
        { "corvane", "--bogus", "--verbose", "corvane://z" },
    };
    for (const QStringList& line : lines) {
        QtMessages quiet;
        EXPECT_EQ(CommandLineOptions::launchUrlArgument(line), CommandLineOptions(line).url)
            << line.join(' ').toStdString();
    }
}

// Every way the parser takes a secret: the record holds it, the masked
// launch record of the arguments shows none of it.
TEST(CommandLineOptions, SensitiveOptionValuesNeverReachTheLaunchRecord)
{
    ScopedEnv env;
    const QString secret = QStringLiteral("Qx7Zv9Kp2Wm4");
    struct Row {
        QStringList arguments;
        QString CommandLineOptions::*field;
        bool whole; // the field holds exactly the secret
    };
    const std::vector<Row> rows = {
        { { "--password", secret }, &CommandLineOptions::password, true },
        { { "--password=" + secret }, &CommandLineOptions::password, true },
        { { "--username", secret }, &CommandLineOptions::username, true },
        { { "--username=" + secret }, &CommandLineOptions::username, true },
        { { "--verbose", "--password", secret, "--noupdate" }, &CommandLineOptions::password, true },
    };
    QList<QStringList> lines;
    for (const auto& row : rows) {
        QStringList arguments = QStringList { "corvane" } + row.arguments;
        QtMessages quiet;
        EXPECT_EQ(CommandLineOptions(arguments).*row.field, secret) << arguments.join(' ').toStdString();
        lines.append(arguments);
    }
    for (const QString& key : sensitiveUrlQueryKeys()) {
        const QString url = "corvane://cmd/joinRoom?roomId=1&" + key + "=" + secret;
        lines.append({ "corvane", "--url=" + url });
        lines.append({ "corvane", "--url", url });
        lines.append({ "corvane", url });
        QtMessages quiet;
        EXPECT_EQ(CommandLineOptions(lines.last()).url, url);
    }
    for (const QStringList& line : lines) {
        const QString logged = utils::maskSensitiveArguments(line, sensitiveUrlQueryKeys()).join(' ');
        for (qsizetype i = 0; i + 3 <= secret.size(); ++i)
            EXPECT_FALSE(logged.contains(secret.mid(i, 3))) << logged.toStdString();
    }
}

TEST(CommandLineOptions, PasswordOnTheCommandLineIsWarnedAbout)
{
    ScopedEnv env(std::map<std::string, std::string> { { "RUZAZU_PASSWORD", "env-pw" } });
    LogCapture log;
    const std::string warning = "password given on the command line is visible to other users";
    QtMessages quiet;
    (void)CommandLineOptions({ "corvane" });
    EXPECT_FALSE(log.contains(flog::WARN, warning));
    (void)CommandLineOptions({ "corvane", "--password=pw" });
    EXPECT_TRUE(log.contains(flog::WARN, warning));
}

TEST(CommandLineOptions, ArgumentsForRelaunchDropThePassword)
{
    const struct {
        QStringList given;
        QStringList expected;
    } rows[] = {
        { { "corvane", "--verbose" }, { "corvane", "--verbose" } },
        { { "corvane", "--password", "pw", "--verbose" }, { "corvane", "--verbose" } },
        { { "corvane", "--password=pw", "corvane://x" }, { "corvane", "corvane://x" } },
        { { "corvane", "--noupdate", "--password" }, { "corvane", "--noupdate" } },
        { { "corvane", "--password", "--verbose", "--noupdate" }, { "corvane", "--noupdate" } },
        { { "corvane", "--username", "jane", "--password", "pw" }, { "corvane", "--username", "jane" } },
        // Values of other options, and what follows "--", are not options.
        { { "corvane", "--username", "--password", "x" }, { "corvane", "--username", "--password", "x" } },
        { { "corvane", "--url", "--password=x" }, { "corvane", "--url", "--password=x" } },
        { { "corvane", "--", "--password", "x" }, { "corvane", "--", "--password", "x" } },
        { { "corvane", "--passwordx=1", "--Password", "y" }, { "corvane", "--passwordx=1", "--Password", "y" } },
    };
    for (const auto& row : rows) {
        const QStringList out = CommandLineOptions::argumentsForRelaunch(row.given);
        EXPECT_EQ(out, row.expected) << row.given.join(' ').toStdString();
        // What the relaunched client would read.
        ScopedEnv env;
        QtMessages quiet;
        if (!row.given.contains("--")) {
            EXPECT_TRUE(CommandLineOptions(out).password.isEmpty()) << out.join(' ').toStdString();
        }
    }
}

TEST(EarlySwitches, ProbesOfTheRawArguments)
{
    const struct {
        QStringList arguments;
        std::map<std::string, std::string> env;
        bool verbose, console, noStdout, grpcLogs;
    } rows[] = {
        { {}, {}, false, false, false, false },
        { { "--verbose", "--console", "--nostdout", "--grpc-logs" }, {}, true, true, true, true },
        { { "--Verbose", "-verbose", "--verbose=1", "--consoles" }, {}, false, false, false, false },
        { {}, { { "RUZAZU_VERBOSE", "on" }, { "RUZAZU_CONSOLE", "1" }, { "RUZAZU_NO_STDOUT", "True" } }, true, true,
            true, false },
        { { "-verbose" }, { { "RUZAZU_VERBOSE", "yes" }, { "RUZAZU_NO_STDOUT", "0" } }, false, false, false, false },
    };
    for (const auto& row : rows) {
        ScopedEnv env(row.env);
        const QStringList arguments = QStringList { "corvane" } + row.arguments;
        const std::string line = arguments.join(' ').toStdString();
        EXPECT_EQ(hasVerboseSwitch(arguments), row.verbose) << line;
        EXPECT_EQ(hasConsoleSwitch(arguments), row.console) << line;
        EXPECT_EQ(hasNoStdoutSwitch(arguments), row.noStdout) << line;
        EXPECT_EQ(hasGrpcLogsSwitch(arguments), row.grpcLogs) << line;
    }
    EXPECT_EQ(forceLoginCredentialsSavedSwitch(), "--forcelogincredentialssaved");
}

TEST(EarlySwitches, ColorSwitch)
{
    const struct {
        QStringList arguments;
        std::optional<ColorMode> expected;
    } rows[] = {
        { {}, std::nullopt },
        { { "--color=always" }, ColorMode::Always },
        { { "--color=auto" }, ColorMode::Auto },
        { { "--color=sometimes", "--color=never" }, ColorMode::Never },
        { { "--color=always", "--nocolor" }, ColorMode::Always },
        { { "--nocolor", "--color=always" }, ColorMode::Always },
        { { "--nocolor" }, ColorMode::Never },
        { { "--color=" }, std::nullopt },
        { { "--color", "always" }, std::nullopt },
        { { "--color=Always", "--color=never " }, std::nullopt },
        { { "--color=", "--nocolor" }, ColorMode::Never },
    };
    for (const auto& row : rows)
        EXPECT_EQ(colorSwitch(QStringList { "corvane" } + row.arguments), row.expected)
            << row.arguments.join(' ').toStdString();
}

// Help and version end the process: they run in a child process, this same
// test program started again for the test below.
TEST(CommandLineOptionsChild, Run)
{
    const QByteArray given = qgetenv("CORVANE_OPTIONS_CHILD_ARGS");
    if (given.isEmpty())
        GTEST_SKIP() << "only as a child of the process tests";
    QCoreApplication::setApplicationName(buildinfo::applicationName());
    QCoreApplication::setApplicationVersion(buildinfo::version());
    CommandLineOptions options(QStringList { "corvane" } + QString::fromUtf8(given).split(' '));
    std::exit(3); // help and version never get here
}

TEST(CommandLineOptions, HelpAndVersionEndTheProcessWithCodeZero)
{
    const auto run = [](const QString& arguments, int* exitCode) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("CORVANE_OPTIONS_CHILD_ARGS", arguments);
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(),
            { "--gtest_filter=CommandLineOptionsChild.Run", "--gtest_brief=1" });
        EXPECT_TRUE(child.waitForFinished(30000));
        *exitCode = child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
        return QString::fromUtf8(child.readAllStandardOutput());
    };

    int code = -1;
    const QString help = run("--help", &code);
    EXPECT_EQ(code, 0) << help.toStdString();
    for (const char* shown : { "--verbose", "enable verbose logs {debug level}", "--url <url>", "web launch url",
             "--noupdate", "--bypasssettings", "set log severity level (debug, info, warning, error,",
             "Displays help on commandline options.", "Displays version information.", "RUZAZU_PASSWORD" }) {
        EXPECT_TRUE(help.contains(QLatin1String(shown))) << shown << "\n" << help.toStdString();
    }
    for (const char* hidden : { "--password", "--username", "--nostdout", "--color", "--grpc-logs",
             "--credentialspersistor", "--bandwidthProfile", "--forcelogincredentialssaved" }) {
        EXPECT_FALSE(help.contains(QLatin1String(hidden))) << hidden << "\n" << help.toStdString();
    }
    EXPECT_FALSE(help.contains("--qmljsdebugger"));

    const QString helpAll = run("--help-all", &code);
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(helpAll.contains("--qmljsdebugger")) << helpAll.toStdString();
    EXPECT_TRUE(helpAll.contains("enable verbose logs {debug level}"));

    for (const QString& option : { QStringLiteral("--version"), QStringLiteral("-v") }) {
        const QString version = run(option, &code);
        EXPECT_EQ(code, 0);
        EXPECT_TRUE(version.contains(buildinfo::applicationName() + ' ' + buildinfo::version()))
            << version.toStdString();
    }

    // Neither: the record is built and the child reaches its own end.
    run("--noupdate", &code);
    EXPECT_EQ(code, 3);
}
