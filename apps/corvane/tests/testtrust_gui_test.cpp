// corvane-testtrust, the program itself: every trust file it must refuse
// ends it before the Qt application object with one ERRO line and exit code
// -1; a good one lets it sign in at the platform, every gRPC channel going to
// the platform's address whatever host was asked for.
#include "test_platform.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <unistd.h>

namespace {

struct ProgramRun {
    int exitCode = 0;
    QProcess::ExitStatus status = QProcess::NormalExit;
    QString output;
};

// Runs the program with a home and XDG folders of its own and |environment| added.
ProgramRun runProgram(const QTemporaryDir& home, const QMap<QString, QString>& environment, const QStringList& arguments = {})
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("CORVANE_TEST_TRUST_FILE"));
    env.remove(QStringLiteral("CORVANE_TEST_MAIN_DOCUMENT"));
    env.insert(QStringLiteral("HOME"), home.path());
    for (const char* folder : { "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME" }) {
        const QString path = home.filePath(QString::fromLatin1(folder));
        QDir().mkpath(path);
        env.insert(QString::fromLatin1(folder), path);
    }
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("CORVANE_AUDIO_BACKEND"), QStringLiteral("null"));
    for (auto it = environment.begin(); it != environment.end(); ++it)
        env.insert(it.key(), it.value());
    QProcess process;
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral(TESTTRUST_BINARY), arguments);
    ProgramRun run;
    if (!process.waitForFinished(180000)) {
        process.kill();
        process.waitForFinished();
        ADD_FAILURE() << "corvane-testtrust did not end";
    }
    run.exitCode = process.exitCode();
    run.status = process.exitStatus();
    // The log's colours go, its text stays.
    static const QRegularExpression colours(QStringLiteral("\x1b\\[[0-9;]*m"));
    run.output = QString::fromUtf8(process.readAll()).remove(colours);
    return run;
}

QStringList linesWith(const QString& output, const QString& needle)
{
    QStringList found;
    for (const QString& line : output.split(QLatin1Char('\n'))) {
        if (line.contains(needle))
            found << line;
    }
    return found;
}

void writeFile(const QString& path, const QByteArray& content, QFile::Permissions permissions)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(content);
    file.close();
    ASSERT_TRUE(file.setPermissions(permissions));
}

constexpr QFile::Permissions kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner;

class TestTrustProgramTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        platform = new testsupport::TestPlatform(
            testsupport::Scenario::load(QStringLiteral(TESTPLATFORM_SCENARIOS "/standup.json")));
    }
    static void TearDownTestSuite()
    {
        delete platform;
        platform = nullptr;
    }

    QJsonObject goodDocument() const { return platform->trustDocument(); }
    QByteArray json(const QJsonObject& object) const { return QJsonDocument(object).toJson(); }

    static testsupport::TestPlatform* platform;
    QTemporaryDir home;
    QTemporaryDir files;
};

testsupport::TestPlatform* TestTrustProgramTest::platform = nullptr;

// Each row makes the file (or leaves the variable unset) and names the reason logged.
TEST_F(TestTrustProgramTest, EveryRefusedTrustFileEndsTheProgramBeforeTheClientStarts)
{
    const QString path = files.filePath(QStringLiteral("trust.json"));
    const auto withKey = [&](const char* key, const QJsonValue& value) {
        QJsonObject document = goodDocument();
        document.insert(QLatin1String(key), value);
        return json(document);
    };
    struct Row {
        const char* name;
        std::function<void()> make; // writes |path|; none: the variable stays unset
        const char* reason;
    };
    const std::vector<Row> rows {
        { "no variable", nullptr, "names no trust file" },
        { "missing file", [] { }, "cannot read" },
        { "symbolic link",
            [&] {
                const QString target = files.filePath(QStringLiteral("target.json"));
                writeFile(target, json(goodDocument()), kOwnerOnly);
                ASSERT_EQ(::symlink(target.toLocal8Bit().constData(), path.toLocal8Bit().constData()), 0);
            },
            "is a symbolic link" },
        { "folder", [&] { ASSERT_TRUE(QDir().mkpath(path)); }, "is not a regular file" },
        { "another user's file",
            [&] {
                writeFile(path, json(goodDocument()), kOwnerOnly);
                ASSERT_EQ(::chown(path.toLocal8Bit().constData(), 65534, 65534), 0);
            },
            "belongs to another user" },
        { "readable by others", [&] { writeFile(path, json(goodDocument()), kOwnerOnly | QFile::ReadOther); },
            "has mode 0604, not 0600" },
        { "readable by the group", [&] { writeFile(path, json(goodDocument()), kOwnerOnly | QFile::ReadGroup); },
            "has mode 0640, not 0600" },
        { "larger than 64 KiB",
            [&] {
                QByteArray content = json(goodDocument());
                content.append(QByteArray(64 * 1024, ' '));
                writeFile(path, content, kOwnerOnly);
            },
            "is larger than 64 KiB" },
        { "not JSON", [&] { writeFile(path, "{\"authority\": ", kOwnerOnly); }, "is not a JSON object" },
        { "unparsable certificate",
            [&] {
                writeFile(path,
                    withKey("authority", "-----BEGIN CERTIFICATE-----\nAAAA\n-----END CERTIFICATE-----\n"),
                    kOwnerOnly);
            },
            "holds no readable authority certificate" },
        { "pin of 63 digits",
            [&] { writeFile(path, withKey("pins", QJsonArray { QString(63, QLatin1Char('a')) }), kOwnerOnly); },
            "holds a pin that is not 64 hexadecimal digits" },
        { "pin with a letter past f",
            [&] {
                writeFile(path, withKey("pins", QJsonArray { QString(63, QLatin1Char('a')) + QLatin1Char('g') }),
                    kOwnerOnly);
            },
            "holds a pin that is not 64 hexadecimal digits" },
        { "address elsewhere", [&] { writeFile(path, withKey("grpcAddress", "10.1.2.3:443"), kOwnerOnly); },
            "holds an address that is not on loopback" },
        { "host name", [&] { writeFile(path, withKey("grpcAddress", "example.com:443"), kOwnerOnly); },
            "holds an address that is not on loopback" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QFile::remove(path);
        QDir(path).removeRecursively();
        if (QString::fromLatin1(row.name) == QLatin1String("another user's file") && ::getuid() != 0) {
            // Only root can hand a file to another user.
            std::printf("row \"%s\" skipped: not running as root\n", row.name);
            continue;
        }
        QMap<QString, QString> environment;
        if (row.make) {
            row.make();
            environment.insert(QStringLiteral("CORVANE_TEST_TRUST_FILE"), path);
        }
        const ProgramRun run = runProgram(home, environment);
        EXPECT_EQ(run.status, QProcess::NormalExit) << run.output.toStdString();
        EXPECT_EQ(run.exitCode, 255) << run.output.toStdString();
        const QStringList errors = linesWith(run.output, QStringLiteral("ERRO"));
        ASSERT_EQ(errors.size(), 1) << run.output.toStdString();
        EXPECT_TRUE(errors.first().contains(QString::fromLatin1(row.reason))) << errors.first().toStdString();
        // Nothing of the client ran: no launch record, no Qt application, no window.
        EXPECT_FALSE(run.output.contains(QStringLiteral("launched application"))) << run.output.toStdString();
        EXPECT_FALSE(run.output.contains(QStringLiteral("CRIT"))) << run.output.toStdString();
    }
}

// A good trust file: the harness document signs in; the session's channels
// were asked for the product's own hosts and all went to the platform.
TEST_F(TestTrustProgramTest, AGoodTrustFileTakesTheClientToThePlatformAndNowhereElse)
{
    const QString path = files.filePath(QStringLiteral("trust.json"));
    platform->writeTrustFile(path);
    const QString document = files.filePath(QStringLiteral("SignIn.qml"));
    writeFile(document, R"(
import QtQuick
import ruzazu 1.0

// Signs in at the login view and quits at home; a sign-in that fails (a call
// past its deadline on a slow machine, say) ends the program at once with exit
// code 3 and the reason, rather than leaving it at the login view.
Window {
    id: root
    width: 200
    height: 60
    visible: true
    property bool asked: false
    Timer {
        interval: 50
        running: true
        repeat: true
        onTriggered: {
            const code = App.clientService.authenticationCode
            if (App.appState.viewState === 10) {
                running = false
                Qt.quit()
            } else if (root.asked && code !== 0 && code !== 1) {
                running = false
                console.warn("harness: the sign-in failed with authentication code " + code)
                Qt.exit(3)
            } else if (App.appState.viewState === 9 && !root.asked) {
                root.asked = true
                App.clientService.requestAuthentication("ada@acme.test", "standup-demo")
            }
        }
    }
}
)",
        kOwnerOnly);
    const QJsonArray signInsBefore = platform->records().value("signIns").toArray();
    const ProgramRun run = runProgram(home,
        { { QStringLiteral("CORVANE_TEST_TRUST_FILE"), path }, { QStringLiteral("CORVANE_TEST_MAIN_DOCUMENT"), document },
            { QStringLiteral("http_proxy"), QStringLiteral("http://192.0.2.1:3128") },
            { QStringLiteral("https_proxy"), QStringLiteral("http://192.0.2.1:3128") } },
        { QStringLiteral("--autoacceptwelcome"), QStringLiteral("--skipportcheck"), QStringLiteral("--noupdate"),
            QStringLiteral("--credentialspersistor"), QStringLiteral("none") });
    EXPECT_EQ(run.status, QProcess::NormalExit) << run.output.toStdString();
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    EXPECT_EQ(linesWith(run.output, QStringLiteral("refused the test platform's trust file")).size(), 0)
        << run.output.toStdString();
    EXPECT_EQ(linesWith(run.output, QStringLiteral("trusting the test platform")).size(), 1)
        << run.output.toStdString();

    // Every channel: the host asked for, and the platform's address it went to.
    const QString address = QString::fromStdString(platform->grpcAddress());
    const QStringList channels = linesWith(run.output, QStringLiteral("test platform channel"));
    ASSERT_FALSE(channels.isEmpty()) << run.output.toStdString();
    static const QRegularExpression asked(QStringLiteral("asked_host=\"?([^\"\\s]+).*asked_port=(\\d+)"));
    const QRegularExpression went(QStringLiteral("[^_]host=\"?127\\.0\\.0\\.1\"?.*[^_]port=%1\\b")
                                      .arg(address.section(QLatin1Char(':'), 1)));
    for (const QString& line : channels) {
        const QRegularExpressionMatch match = asked.match(line);
        ASSERT_TRUE(match.hasMatch()) << line.toStdString();
        EXPECT_TRUE(went.match(line).hasMatch()) << line.toStdString();
        EXPECT_FALSE(match.captured(1).startsWith(QStringLiteral("127.")))
            << "the client asked for the platform itself: " << line.toStdString();
        EXPECT_GT(match.captured(2).toInt(), 0) << line.toStdString();
    }

    const QJsonArray signIns = platform->records().value("signIns").toArray();
    ASSERT_EQ(signIns.size(), signInsBefore.size() + 1);
    const QJsonObject signIn = signIns.last().toObject();
    EXPECT_EQ(signIn.value("email").toString(), QStringLiteral("ada@acme.test"));
    EXPECT_TRUE(signIn.value("accepted").toBool());
}

} // namespace
