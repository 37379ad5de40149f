// corvane-testplatform as a program: the ready line, the trust file (read back
// with the trust reader of test builds), sign-in through what the trust file
// gives, the control socket, SIGTERM with exit 0 and the report, and the exit
// code 2 with one line for a refused scenario.
#include "authServiceV2/authService.grpc.pb.h"
#include "trust_file.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <grpcpp/grpcpp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

namespace {

QString scenario(const char* name) { return QStringLiteral(TESTPLATFORM_SCENARIOS "/") + QLatin1String(name); }

// Runs the binary as a child process and keeps what it announced in its ready line. A test
// declares its QTemporaryDir before this object, so the child is gone before the directory with
// its files is deleted.
struct Program {
    QProcess process;
    QJsonObject ready;

    // Returns true once the first line of output begins with "ready ", with the JSON after it in
    // ready. Text that is no JSON object leaves ready empty and still returns true, so callers
    // check the values they need.
    bool start(const QStringList& arguments)
    {
        process.setProgram(QStringLiteral(TESTPLATFORM_BINARY));
        process.setArguments(arguments);
        process.start();
        if (!process.waitForStarted(10000))
            return false;
        // The second condition ends the wait when the program exits early, instead of using up the
        // 30 seconds. readLine() then gives whatever was printed, and the prefix check below turns
        // that into false.
        if (!QTest::qWaitFor([&] { return process.canReadLine() || process.state() == QProcess::NotRunning; }, 30000))
            return false;
        const QByteArray line = process.readLine().trimmed();
        if (!line.startsWith("ready "))
            return false;
        // "ready " is six bytes long, so mid(6) leaves the JSON text alone.
        ready = QJsonDocument::fromJson(line.mid(6)).object();
        return true;
    }

    // A failed ASSERT returns from the test before SIGTERM is sent; the child is ended here in
    // that case.
    ~Program()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(5000);
        }
    }
};

} // namespace

TEST(TestPlatformProgram, ReadyTrustFileControlAndSigtermWithReport)
{
    QTemporaryDir dir;
    const QString trustPath = dir.filePath("trust.json");
    const QString reportPath = dir.filePath("report.json");
    const QString controlPath = dir.filePath("control.sock");
    Program program;
    ASSERT_TRUE(program.start({ "--scenario", scenario("standup.json"), "--trust-file", trustPath, "--control",
        controlPath, "--report", reportPath }))
        << program.process.readAllStandardError().toStdString();
    EXPECT_EQ(program.ready.value("trustFile").toString(), trustPath);
    EXPECT_EQ(program.ready.value("accounts").toArray(), QJsonArray({ "ada@acme.test", "grace@acme.test" }));
    EXPECT_EQ(program.ready.value("control").toString(), controlPath);

    struct stat info { };
    ASSERT_EQ(stat(trustPath.toLocal8Bit().constData(), &info), 0);
    // The mask drops the file type and keeps the permission bits: a regular file with mode 0100600
    // gives 0600, readable and writable by its owner alone.
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    const testtrust::TrustFileResult trust = testtrust::readTrustFile(trustPath);
    ASSERT_TRUE(trust.trust) << trust.refusal.toStdString();
    EXPECT_EQ(trust.trust->host, "127.0.0.1");
    // The sum follows the message: three servers, four rooms and two HTTP ends make 9 pins.
    // Another room in standup.json changes the middle term.
    EXPECT_EQ(trust.trust->pins.size(), 3u + 4u + 2u)
        << "gRPC, media, relay, one per room, the upload receiver and the web server of downloads and logos";
    // Nothing of the authority's key is in the file.
    QFile trustFile(trustPath);
    ASSERT_TRUE(trustFile.open(QIODevice::ReadOnly));
    EXPECT_FALSE(trustFile.readAll().contains("PRIVATE KEY"));

    // Sign-in with only what the trust file gives.
    grpc::SslCredentialsOptions tls;
    // These roots replace gRPC's default ones, so the handshake succeeds only if the server's
    // certificate leads to the authority in the trust file.
    tls.pem_root_certs = trust.trust->authorityPem.toStdString();
    auto channel = grpc::CreateChannel(
        QStringLiteral("%1:%2").arg(trust.trust->host).arg(trust.trust->port).toStdString(), grpc::SslCredentials(tls));
    auto stub = authService::v2::AuthService::NewStub(channel);
    grpc::ClientContext context;
    authService::v2::AuthenticateUsernamePasswordRequest request;
    request.set_username("ada@acme.test");
    request.set_password("standup-demo");
    authService::v2::AuthenticateUsernamePasswordReply reply;
    ASSERT_TRUE(stub->AuthenticateUsernamePassword(&context, request, &reply).ok());
    EXPECT_FALSE(reply.authenticationresult().accesstoken().empty());

    QLocalSocket control;
    control.connectToServer(controlPath);
    ASSERT_TRUE(control.waitForConnected(5000));
    // One command is one line. The newline is a separate literal because a raw string would hold
    // the backslash and the n as two characters.
    control.write(R"({"command":"chat","room":"standup","participant":"p-zhang","text":"hi"})"
                  "\n");
    // The write is buffered by the socket; qWaitFor runs the event loop, which sends it and
    // receives the answer.
    ASSERT_TRUE(QTest::qWaitFor([&] { return control.canReadLine(); }, 5000));
    EXPECT_EQ(QJsonDocument::fromJson(control.readLine()).object().value("ok").toBool(), true);
    control.disconnectFromServer();

    ::kill(static_cast<pid_t>(program.process.processId()), SIGTERM);
    ASSERT_TRUE(program.process.waitForFinished(20000));
    // A process that SIGTERM ends by its default action counts as CrashExit, so NormalExit shows
    // that the program handled the signal and returned by itself.
    EXPECT_EQ(program.process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.process.exitCode(), 0);
    QFile reportFile(reportPath);
    ASSERT_TRUE(reportFile.open(QIODevice::ReadOnly));
    const QJsonObject report = QJsonDocument::fromJson(reportFile.readAll()).object();
    // The one sign-in is the gRPC call above, and the one command is the chat line sent over the
    // control socket.
    ASSERT_EQ(report.value("signIns").toArray().size(), 1);
    EXPECT_EQ(report.value("signIns").toArray()[0].toObject().value("email").toString(), "ada@acme.test");
    EXPECT_EQ(report.value("commands").toArray().size(), 1);
    EXPECT_FALSE(QFileInfo::exists(controlPath)) << "the control socket is removed";
}

TEST(TestPlatformProgram, RefusedScenarioExitsWithCodeTwoAndOneLine)
{
    QTemporaryDir dir;
    const QString bad = dir.filePath("bad.json");
    QFile file(bad);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The text is valid JSON with two things to refuse, the empty accounts and the unknown key.
    // The single line expected below names accounts, so the first refusal ends the check.
    file.write(R"({"companies": [], "accounts": [], "rooms": [], "colour": "red"})");
    file.close();
    QProcess process;
    process.start(
        QStringLiteral(TESTPLATFORM_BINARY), { "--scenario", bad, "--trust-file", dir.filePath("trust.json") });
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 2);
    // Without trimmed() the final newline would add an empty second element and the count would be
    // 2.
    const QList<QByteArray> lines = process.readAllStandardError().trimmed().split('\n');
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].toStdString(), (bad + ": accounts: must hold at least one account").toStdString());
    // A refused scenario must leave no trust file that a waiting client could pick up.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("trust.json")));
}
