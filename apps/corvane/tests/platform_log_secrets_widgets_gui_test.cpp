// The log of a whole join-and-leave at debug level holds no secret of the run:
// the assembled core signs in with a password, joins a room with a passcode,
// watches and hears participants over the media service and the relay (whose
// stream URLs carry a user-information password and a token, as a platform's
// do), leaves the room and shuts down, writing its log file and its terminal
// copy as the client does; then every one of those logs is searched for every
// secret the run saw, in the forms a careless record would write it.
#include "platform_fixture.h"

#include "audio/audio_device_manager.h"
#include "core/ref_counter.h"
#include "directory/platform_manager.h"
#include "directory/room.h"
#include "flog.h"
#include "room/user.h"
#include "room/user_media.h"
#include "room/user_model.h"
#include "session/client_service.h"
#include "utils.h"
#include "video/video_decoder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

using namespace app_test;
using platform_test::PlatformFixture;

namespace {

// Each secret of the run is a string no other record could hold by chance.
const QString kEmail = QStringLiteral("ada@acme.test");
const QString kPassword = QStringLiteral("pw-Ada-Q7v3X9kR2mZ8");
const QString kRoom = QStringLiteral("standup");
const QString kPasscode = QStringLiteral("pc-93817264-Wq5");
const QString kStreamUser = QStringLiteral("viewer-ada");
const QString kStreamPassword = QStringLiteral("sp-Zq81Lw0Ke5Hn");
const QString kStreamToken = QStringLiteral("st-Vb73Rk29Jm4Y");
// The platform's tokens name their kind, user and company ("cvt-access:user-ada:acme"):
// their prefixes are as distinctive as the whole.
const QStringList kTokenPrefixes { QStringLiteral("cvt-access"), QStringLiteral("cvt-refresh"),
    QStringLiteral("cvt-mfa") };

// A secret by name, and the forms in which a record could write it.
struct Secret {
    QString name;
    QByteArray value;
};

std::vector<Secret> secretsOfTheRun(const QStringList& extraTokens)
{
    std::vector<Secret> secrets {
        { QStringLiteral("password"), kPassword.toUtf8() },
        { QStringLiteral("passcode"), kPasscode.toUtf8() },
        { QStringLiteral("stream password"), kStreamPassword.toUtf8() },
        { QStringLiteral("stream token"), kStreamToken.toUtf8() },
    };
    for (const QString& prefix : kTokenPrefixes)
        secrets.push_back({ QStringLiteral("token ") + prefix, prefix.toUtf8() });
    for (const QString& token : extraTokens)
        secrets.push_back({ QStringLiteral("token of the session"), token.toUtf8() });
    // What the join sends for the passcode stands for it.
    secrets.push_back(
        { QStringLiteral("passcode hash"), ClientService::passcodeHash(kRoom, kPasscode).toHex() });
    std::vector<Secret> forms;
    for (const Secret& secret : secrets) {
        forms.push_back(secret);
        forms.push_back({ secret.name + QStringLiteral(" (base64)"), secret.value.toBase64() });
        forms.push_back({ secret.name + QStringLiteral(" (percent-encoded)"), secret.value.toPercentEncoding() });
    }
    forms.push_back({ QStringLiteral("passcode hash (bytes, base64)"),
        ClientService::passcodeHash(kRoom, kPasscode).toBase64() });
    return forms;
}

// The lines of |text| that hold a secret, each with every secret replaced by
// its name, so that the failure output does not repeat them.
std::vector<std::string> linesWithSecrets(const QByteArray& text, const std::vector<Secret>& secrets)
{
    std::vector<std::string> found;
    for (QByteArray line : text.split('\n')) {
        bool holds = false;
        for (const Secret& secret : secrets) {
            if (!secret.value.isEmpty() && line.contains(secret.value)) {
                holds = true;
                line.replace(secret.value, "<" + secret.name.toUtf8() + ">");
            }
        }
        if (holds)
            found.push_back(line.toStdString());
    }
    return found;
}

std::string described(const std::vector<std::string>& lines)
{
    std::string text;
    for (const auto& line : lines)
        text += "\n  " + line;
    return text;
}

// Sets |key| to |value| in the entry of the list |list| whose |idKey| is |id|.
void setInEntry(QJsonObject& scenario, const char* list, const char* idKey, const QString& id, const char* key,
    const QString& value)
{
    QJsonArray entries = scenario.value(QLatin1String(list)).toArray();
    for (int i = 0; i < entries.size(); ++i) {
        QJsonObject entry = entries[i].toObject();
        if (entry.value(QLatin1String(idKey)).toString() == id) {
            entry[QLatin1String(key)] = value;
            entries[i] = entry;
        }
    }
    scenario[QLatin1String(list)] = entries;
}

// "Daily standup" of the example scenario, behind a passcode, with the account's password made distinctive.
QString writeScenario(const QTemporaryDir& folder)
{
    QFile example(platform_test::standupScenario());
    EXPECT_TRUE(example.open(QIODevice::ReadOnly));
    QJsonObject scenario = QJsonDocument::fromJson(example.readAll()).object();
    setInEntry(scenario, "accounts", "email", kEmail, "password", kPassword);
    setInEntry(scenario, "rooms", "id", kRoom, "passcode", kPasscode);
    const QString path = folder.filePath(QStringLiteral("secrets.json"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QJsonDocument(scenario).toJson());
    return path;
}

const char* const kParticipants[] = { "p-zhang", "p-long", "p-relay" };

class PlatformLogSecretsTest : public PlatformFixture {
protected:
    // The checks run once the App and the platform are gone: the records of
    // the shutdown belong to the run as well.
    void TearDown() override
    {
        PlatformFixture::TearDown();
        if (!isChildRun() || !m_started)
            return;
        const std::vector<Secret> secrets = secretsOfTheRun(m_sessionTokens);
        QByteArray all;
        int debugRecords = 0;
        const QDir logs = QFileInfo(m_logFile).absoluteDir();
        const QFileInfoList files = logs.entryInfoList(QDir::Files | QDir::NoDotAndDotDot);
        ASSERT_FALSE(files.isEmpty()) << logs.path().toStdString();
        for (const QFileInfo& info : files) {
            QFile file(info.absoluteFilePath());
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << info.fileName().toStdString();
            const QByteArray text = file.readAll();
            debugRecords += text.count("\nDEBU[");
            all += text;
            EXPECT_EQ(linesWithSecrets(text, secrets), std::vector<std::string>())
                << info.fileName().toStdString() << described(linesWithSecrets(text, secrets));
        }
        // The file is the client's, at debug level, and it names the stream URLs it masks.
        EXPECT_GT(debugRecords, 100);
        EXPECT_TRUE(all.contains("verbose logging changed")) << "no verbose switch seen";
        EXPECT_TRUE(all.contains("media://")) << "no media stream URL logged";
        EXPECT_TRUE(all.contains("skarn://")) << "no relay stream URL logged";
        // Every record any output got (the system log's copy among them has this text).
        QByteArray captured;
        for (const auto& record : LogCapture::instance().records())
            captured += QByteArray::fromStdString(record.text) + '\n';
        EXPECT_EQ(linesWithSecrets(captured, secrets), std::vector<std::string>())
            << described(linesWithSecrets(captured, secrets));
        std::printf("log files: %lld, records at debug level: %d, bytes: %lld\n",
            static_cast<long long>(files.size()), debugRecords, static_cast<long long>(all.size()));
    }

    QString m_logFile;
    QStringList m_sessionTokens;
    bool m_started = false;
};

TEST_F(PlatformLogSecretsTest, AJoinAndLeaveAtDebugLevelLogsNoSecretOfTheRun)
{
    if (!isChildRun()) {
        // The terminal copy the client wrote in its own process.
        const QString output = runChild(currentTestName());
        const std::vector<std::string> found = linesWithSecrets(output.toUtf8(), secretsOfTheRun({}));
        EXPECT_EQ(found, std::vector<std::string>()) << described(found);
        EXPECT_TRUE(output.contains(QStringLiteral("media://"))) << "no terminal copy of the records";
        return;
    }

    // The outputs as the client's entry point adds them: the terminal copy
    // and the launch's log file, with Qt's messages routed into the logger
    // (the system-log output writes the same text, so it is left out here).
    qInstallMessageHandler(qtMessageHandler);
    createAndAddStdoutOutputHook(flog::globalLogger);
    createAndAddFileOutputHook(flog::globalLogger);
    m_logFile = utils::logFilePath();
    m_started = true;

    QTemporaryDir folder;
    testsupport::TestPlatform::Options options;
    options.streamUser = kStreamUser;
    options.streamPassword = kStreamPassword;
    options.streamToken = kStreamToken;
    startPlatform(writeScenario(folder), options);
    // The participants' stream URLs as the platform hands them out.
    const QUrl mediaUrl = platform().streamUrl(kRoom, QStringLiteral("p-zhang"), QStringLiteral("video"));
    const QUrl relayUrl = platform().streamUrl(kRoom, QStringLiteral("p-relay"), QStringLiteral("video"));
    EXPECT_EQ(mediaUrl.password(), kStreamPassword);
    EXPECT_TRUE(relayUrl.query().contains(kStreamToken));
    EXPECT_EQ(relayUrl.scheme(), QStringLiteral("skarn"));

    App& client = startApp(testDocumentUrl(),
        commandLine({ QStringLiteral("--autoacceptwelcome"), QStringLiteral("--skipportcheck"),
            QStringLiteral("--noupdate"), QStringLiteral("--verbose") }));
    AppState* state = client.appState();
    QObject* document = window();
    ASSERT_TRUE(document);
    ASSERT_TRUE(waitFor([&] { return state->viewState() == AppState::Login; })) << joined(steps(log));

    QMetaObject::invokeMethod(document, "signIn", Q_ARG(QVariant, kEmail), Q_ARG(QVariant, kPassword));
    ASSERT_TRUE(waitFor([&] { return state->viewState() == AppState::Home; })) << joined(steps(log));

    PlatformManager* directory = client.platformManager();
    directory->setRefCounter(1);
    ASSERT_TRUE(waitFor([&] { return directory->roomModel()->getRoom(kRoom) != nullptr; }));

    // The room asks for its passcode after the quick set-up.
    client.audioDeviceManager()->setOutputOpen(true);
    ClientService* session = client.clientService();
    session->joinRoom(kRoom);
    ASSERT_TRUE(waitFor([&] { return state->viewState() == AppState::QuickSetup; })) << joined(steps(log));
    QMetaObject::invokeMethod(document, "enterRoom");
    ASSERT_TRUE(waitFor([&] { return state->viewState() == AppState::RoomPasscode; })) << joined(steps(log));
    emit session->requestRoomEnter(kPasscode);
    ASSERT_TRUE(waitFor([&] { return state->state() == AppState::StateInRoom; })) << joined(steps(log));
    m_sessionTokens << QString::fromUtf8(session->joinToken());
    ASSERT_FALSE(m_sessionTokens.first().isEmpty());

    // Pictures over the media service and the relay, voices over the media service.
    UserModel* users = client.userModel();
    ASSERT_TRUE(waitFor([&] {
        for (const char* id : kParticipants) {
            if (!users->getUserById(QString::fromLatin1(id)))
                return false;
        }
        return true;
    })) << users->rowCount();
    std::vector<std::unique_ptr<RefCounterScopedGuard>> views;
    std::map<QString, int> frames;
    for (const char* id : kParticipants) {
        const QString participant = QString::fromLatin1(id);
        UserMedia* face = users->getUserById(participant)->videoFace();
        ASSERT_NE(face, nullptr) << id;
        views.push_back(std::make_unique<RefCounterScopedGuard>(face->fetchDownstream(), nullptr));
        ASSERT_TRUE(waitFor([&] { return face->videoDecoder() != nullptr; })) << id;
        QObject::connect(face->videoDecoder(), &VideoFrameSource::videoFrameChanged, &client,
            [&frames, participant](const QVideoFrame&) { ++frames[participant]; });
    }
    for (const char* id : kParticipants) {
        const QString participant = QString::fromLatin1(id);
        EXPECT_TRUE(waitFor([&] { return frames[participant] >= 3; })) << id << ": " << frames[participant];
    }
    takePlayback();
    EXPECT_TRUE(waitFor([&] {
        double sum = 0;
        for (float sample : takePlayback())
            sum += double(sample) * sample;
        return sum > 1.0;
    }, 10000));

    // The client leaves; the shutdown in TearDown ends the run.
    views.clear();
    session->leaveRoom();
    ASSERT_TRUE(waitFor([&] { return state->viewState() == AppState::Home; })) << joined(steps(log));
}

} // namespace
