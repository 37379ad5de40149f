// The connections that the application core makes between its managers,
// models and the client service, with the real objects: which receivers one
// emission reaches and in which order, the values pushed once at connection
// time, the small receivers, the launch URL handed over during construction,
// and the clone provider behind its developer switch.
#include "app_core_fixture.h"
#include "connection_trace.h"

#include "proxy_environment.h"
#include "room/user.h"
#include "session/credentials_manager.h"
#include "transport/media_server_list_handler.h"

#include <QFileInfo>
#include <QNetworkProxy>
#include <QSignalSpy>
#include <QTest>

#include <grpcpp/create_channel.h>
#include <grpcpp/security/credentials.h>

#include <gmock/gmock.h>

namespace {

class AppCoreWiringTest : public AppCoreFixture {
protected:
    void TearDown() override
    {
        QFile::remove(deployChannelMarkerPath("corvane.insider"));
        AppCoreFixture::TearDown();
    }

    // Every object of the core that a connection may reach. The client
    // service wires itself to the participant model it is handed before the
    // core connects anything; those connections are its own and left out.
    static void trackAll(ReceiverTable& table, TestCore& core, bool clientServiceRow)
    {
        for (QObject* object : std::initializer_list<QObject*> { &core, core.clientService(), core.streamManager(),
                 core.streamManager()->mediaServerListHandler(), core.transcriptionManager(), core.toolboxManager(),
                 core.liveEventsManager(), core.platformManager(), core.meetingManager(), core.fileShareManager(),
                 core.chatLanguageModel(), core.chatModel(), core.directMessageModel(), core.subroomModel(),
                 core.userModel(), core.bandwidthManager(), core.proxyManager(), core.launchUrlHandler(),
                 core.transcriptionManager()->languageProxyModel(),
                 core.transcriptionManager()->translationLanguageProxyModel() }) {
            if (!(clientServiceRow && object == core.userModel()))
                table.track(object);
        }
    }
};

struct FanOutRow {
    const char* name;
    bool clientServiceRow;
    QStringList expected;
    // The receivers that are signals, and signals that the receiving slots
    // emit, in the order of the connections that lead to them.
    QStringList reached;
    // Fills the table for the row, emits once and returns the numbers read
    // before the emission.
    std::function<QStringList(TestCore&, ReceiverTable&)> run;
};

TEST_F(AppCoreWiringTest, OneEmissionReachesItsReceiversInOrder)
{
    const GrpcSharedChannel channel = grpc::CreateChannel("127.0.0.1:9", grpc::InsecureChannelCredentials());
    const std::vector<FanOutRow> rows {
        { "room change", true, { "7", "24", "45", "49", "51", "67" },
            { "FileShareManager::roomIdChanged", "StreamManager::roomIdChanged", "TranscriptionManager::roomIdChanged",
                "ToolboxManager::roomIdChanged",
                "LiveEventsManager::roomIdChanged" },
            [](TestCore& core, ReceiverTable& table) {
                table.add(7, core.fileShareManager(), &FileShareManager::setRoomId);
                table.add(24, core.streamManager(), &StreamManager::roomIdChanged);
                table.add(45, core.transcriptionManager(), &TranscriptionManager::setRoomId);
                table.add(49, core.toolboxManager(), &ToolboxManager::setRoomId);
                table.add(51, core.liveEventsManager(), &LiveEventsManager::setRoomId);
                table.add(67, core.platformManager(), &PlatformManager::setCurrentRoomId);
                auto numbers = table.numbersOf(core.clientService(), &ClientService::roomIdChanged);
                emit core.clientService()->roomIdChanged("room-7");
                return numbers;
            } },
        { "join token", true, { "6", "25", "44", "48", "52" },
            { "TranscriptionManager::tokenChanged", "ToolboxManager::tokenChanged", "LiveEventsManager::tokenChanged" },
            [](TestCore& core, ReceiverTable& table) {
                table.add(6, core.fileShareManager(), &FileShareManager::setToken);
                table.add(25, core.streamManager(), &StreamManager::setJoinToken);
                table.add(44, core.transcriptionManager(), &TranscriptionManager::setToken);
                table.add(48, core.toolboxManager(), &ToolboxManager::setToken);
                table.add(52, core.liveEventsManager(), &LiveEventsManager::setToken);
                auto numbers = table.numbersOf(core.clientService(), &ClientService::joinTokenChanged);
                emit core.clientService()->joinTokenChanged("token-6");
                return numbers;
            } },
        { "room channel", true, { "5", "43", "47", "53" },
            { "TranscriptionManager::channelChanged", "ToolboxManager::channelChanged",
                "LiveEventsManager::channelChanged" },
            [&channel](TestCore& core, ReceiverTable& table) {
                table.add(5, core.fileShareManager(), &FileShareManager::setChannel);
                table.add(43, core.transcriptionManager(), &TranscriptionManager::setChannel);
                table.add(47, core.toolboxManager(), &ToolboxManager::setChannel);
                table.add(53, core.liveEventsManager(), &LiveEventsManager::setChannel);
                auto numbers = table.numbersOf(core.clientService(), &ClientService::grpcChannelChanged);
                emit core.clientService()->grpcChannelChanged(channel);
                return numbers;
            } },
        { "connection state", true, { "23", "46", "50" },
            { "MediaServerListHandler::enabledChanged", "TranscriptionManager::enabledChanged",
                "LiveEventsManager::enabledChanged" },
            [](TestCore& core, ReceiverTable& table) {
                table.add(23, core.streamManager()->mediaServerListHandler(), &MediaServerListHandler::setEnabled);
                table.add(46, core.transcriptionManager(), &TranscriptionManager::setEnabled);
                table.add(50, core.liveEventsManager(), &LiveEventsManager::setEnabled);
                auto numbers = table.numbersOf(core.clientService(), &ClientService::connectedChanged);
                emit core.clientService()->connectedChanged(true);
                return numbers;
            } },
        { "service disconnected", true, { "31", "33" }, {},
            [](TestCore& core, ReceiverTable& table) {
                table.add(31, core.chatLanguageModel(), &ChatLanguageModel::clearLanguages);
                table.add(33, core.subroomModel(), &SubroomModel::deleteAllSubrooms);
                auto numbers = table.numbersOf(core.clientService(), &ClientService::serviceDisconnected);
                emit core.clientService()->serviceDisconnected();
                return numbers;
            } },
        { "self user's subroom", false, { "36", "37", "38", "39" }, { "StreamManager::subroomIdChanged" },
            [](TestCore& core, ReceiverTable& table) {
                table.add(36, core.chatLanguageModel(), &ChatLanguageModel::clearLanguages);
                table.add(37, core.subroomModel(), &SubroomModel::setCurrentSubroomId);
                table.add(38, core.clientService(), &ClientService::setSubroomId);
                table.add(39, core.streamManager(), &StreamManager::subroomIdChanged);
                auto numbers = table.numbersOf(core.userModel(), &UserModel::selfSubroomIdChanged);
                emit core.userModel()->selfSubroomIdChanged("sub-1");
                return numbers;
            } },
        { "company change", true, { "68", "70", "73" }, { "PlatformManager::requestClearCache", "MeetingManager::companyIdChanged" },
            [](TestCore& core, ReceiverTable& table) {
                table.add(68, core.platformManager(), &PlatformManager::clearCache);
                table.addFunction(70, &core);
                table.add(73, core.meetingManager(), &MeetingManager::companyIdChanged);
                auto numbers = table.numbersOf(core.clientService(), &ClientService::companyIdChanged);
                core.clientService()->setCompanyId("tessaro-internal");
                return numbers;
            } },
    };

    for (const FanOutRow& row : rows) {
        SCOPED_TRACE(row.name);
        auto core = makeCore();
        ReceiverTable table;
        trackAll(table, *core, row.clientServiceRow);
        QStringList numbers;
        QStringList reached;
        {
            SignalTrace trace;
            numbers = row.run(*core, table);
            reached = trace.firstEmissionOrder(row.reached);
            if (reached != row.reached)
                ADD_FAILURE() << trace.emitted().join(QLatin1Char('\n')).toStdString();
        }
        EXPECT_EQ(numbers, row.expected);
        EXPECT_EQ(reached, row.reached);
    }

    // The function receiver of a company change, by its effect: the internal
    // company's marker was written and Insider offered.
    EXPECT_TRUE(QFileInfo::exists(deployChannelMarkerPath("corvane.insider")));
}

TEST_F(AppCoreWiringTest, PushesAndSmallReceivers)
{
    {
        SCOPED_TRACE("bandwidth mode");
        auto core = makeCore();
        // Pushed at connection time; both start at the same mode here, so what
        // shows is that they agree and that a change follows (18).
        EXPECT_EQ(core->clientService()->bandwidthMode(), core->bandwidthManager()->bandwidthSavingMode());
        QSignalSpy modes(core->clientService(), &ClientService::bandwidthModeChanged);
        core->bandwidthManager()->setBandwidthSavingMode(BandwidthManager::Reduced);
        EXPECT_EQ(core->clientService()->bandwidthMode(), BandwidthManager::Reduced);
        EXPECT_EQ(modes.size(), 1);
    }
    {
        SCOPED_TRACE("deploy channel, read when it runs (20)");
        auto core = makeCore();
        EXPECT_EQ(core->clientService()->deployChannel(), core->deployChannel());
        core->setDeployChannel(DeployChannel::Beta);
        EXPECT_EQ(core->clientService()->deployChannel(), DeployChannel::Beta);
    }
    {
        SCOPED_TRACE("forced saved credentials, then a later change (76)");
        writeCoreSettings({ { "LoginCredentialsSaved", false } });
        auto core = makeCore(coreOptions({ "--forcelogincredentialssaved" }));
        CredentialsManager* credentials = core->clientService()->credentialsManager();
        ASSERT_NE(credentials, nullptr);
        EXPECT_TRUE(coreValue(*core, CoreSettingKeys::LoginCredentialsSaved).toBool());
        // Told after the setting was written: the manager starts saving.
        EXPECT_TRUE(credentials->credentialsSaved());
        credentials->setCredentialsSaved(false);
        EXPECT_FALSE(coreValue(*core, CoreSettingKeys::LoginCredentialsSaved).toBool());
        credentials->setCredentialsSaved(true);
        EXPECT_TRUE(coreValue(*core, CoreSettingKeys::LoginCredentialsSaved).toBool());
    }
    {
        SCOPED_TRACE("stored state without the option");
        for (bool stored : { false, true }) {
            writeCoreSettings({ { "LoginCredentialsSaved", stored } });
            auto core = makeCore();
            EXPECT_EQ(core->clientService()->credentialsManager()->credentialsSaved(), stored);
        }
    }
    {
        SCOPED_TRACE("error codes (32)");
        auto core = makeCore();
        QSignalSpy outdated(core.get(), &AppCore::versionOutdated);
        ClientService* service = core->clientService();
        for (ServiceError::Code code : { ServiceError::VersionOutdated, ServiceError::NoError,
                 ServiceError::VersionOutdated, static_cast<ServiceError::Code>(2), static_cast<ServiceError::Code>(-1) })
            emit service->errorCodeChanged(code);
        EXPECT_EQ(outdated.size(), 2);
    }
    {
        SCOPED_TRACE("exit URL (75)");
        auto core = makeCore();
        emit core->clientService()->visitExitUrl(QUrl("https://example.org/bye"));
        EXPECT_EQ(core->openedUrls, QList<QUrl> { QUrl("https://example.org/bye") });
    }
    {
        SCOPED_TRACE("proxy applied by force (77)");
        auto core = makeCore();
        const size_t before = log.count("forcing ClientService reconnection");
        core->proxyManager()->applyManualProxy("127.0.0.1", 3128, QString(), QString(), true);
        EXPECT_TRUE(QTest::qWaitFor([&] { return log.count("forcing ClientService reconnection") > before; }, 5000));
        QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::NoProxy));
        exportProxyEnvironment(QNetworkProxy(QNetworkProxy::NoProxy));
    }
    {
        SCOPED_TRACE("self user (40): its id, empty for none");
        auto core = makeCore();
        QStringList ids;
        QObject::connect(core->transcriptionManager(), &TranscriptionManager::selfUserIdChanged,
            [&ids](const QString& id) { ids << id; });
        UserInfo self;
        self.id = "self0001";
        self.self = true;
        self.join = true;
        core->userModel()->userUpdate(self);
        ASSERT_NE(core->userModel()->self(), nullptr);
        emit core->userModel()->selfChanged(nullptr);
        EXPECT_EQ(ids, (QStringList { "self0001", QString() }));
    }
    {
        SCOPED_TRACE("language (63): the tag of the language just applied");
        auto core = makeCore();
        QStringList locales;
        QObject::connect(core->toolboxManager(), &ToolboxManager::localeChanged,
            [&locales](const QString& locale) { locales << locale; });
        core->coreSettings()->setting(CoreSettingKeys::Language)->setValue("de");
        EXPECT_EQ(core->language(), "de");
        ASSERT_FALSE(locales.isEmpty());
        EXPECT_EQ(locales.last(), core->toolboxLocale());
        EXPECT_THAT(locales.last().toStdString(), ::testing::StartsWith("de"));
    }
}

TEST_F(AppCoreWiringTest, LaunchUrlReachesTheRoomManagersDuringConstruction)
{
    QStringList emitted;
    CorePtr core;
    {
        SignalTrace trace;
        core = makeCore(coreOptions({ "--url", "corvane://127.0.0.1:9/?roomId=room-42&token=dG9rZW4=" }));
        emitted = trace.emitted();
    }
    const QStringList wanted { "ClientService::roomIdChanged(room-42)", "StreamManager::roomIdChanged(room-42)",
        "TranscriptionManager::roomIdChanged(room-42)", "LiveEventsManager::roomIdChanged" };
    QStringList seen;
    for (const QString& entry : emitted) {
        if (wanted.contains(entry) && !seen.contains(entry))
            seen << entry;
    }
    EXPECT_EQ(seen, wanted) << emitted.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(core->clientService()->roomId(), "room-42");
}

TEST_F(AppCoreWiringTest, CloneProviderOnlyBehindTheSwitch)
{
    {
        SCOPED_TRACE("without the switch");
        qunsetenv("RUZAZU_CLONE_USERS");
        auto core = makeCore();
        EXPECT_EQ(core->cloneUsersProvider(), nullptr);
        EXPECT_EQ(log.count("clone users provider enabled (developer tool)"), 0u);
        EXPECT_EQ(core->property("cloneUsersProvider").value<CloneUsersProvider*>(), nullptr);
    }
    {
        SCOPED_TRACE("with it");
        qputenv("RUZAZU_CLONE_USERS", "true");
        auto core = makeCore();
        qunsetenv("RUZAZU_CLONE_USERS");
        CloneUsersProvider* provider = core->cloneUsersProvider();
        ASSERT_NE(provider, nullptr);
        EXPECT_EQ(provider->parent(), core.get());
        const auto warnings = log.withMessage("clone users provider enabled (developer tool)");
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_EQ(warnings[0].level, flog::WARN);

        UserInfo self;
        self.id = "self0001";
        self.self = true;
        self.admin = true;
        self.join = true;
        self.name = "Ada Self";
        core->userModel()->userUpdate(self);
        emit core->clientService()->connectedChanged(true);
        provider->setClones(3);

        const auto clones = [&core] {
            QList<class User*> out;
            UserModel* model = core->userModel();
            for (int row = 0; row < model->rowCount(); ++row) {
                if (model->userAt(row)->userInfo().clone)
                    out << model->userAt(row);
            }
            return out;
        };
        ASSERT_EQ(clones().size(), 3);
        EXPECT_EQ(core->userModel()->rowCount(), 4);

        // Revoking Join through the participant model removes that clone.
        class User* revoked = clones().at(1);
        const QString revokedId = revoked->id();
        revoked->setJoinAllowed(false);
        const auto left = clones();
        EXPECT_EQ(left.size(), 2);
        EXPECT_EQ(core->userModel()->getUserById(revokedId), nullptr);

        // Losing the session removes the rest.
        emit core->clientService()->connectedChanged(false);
        EXPECT_TRUE(clones().isEmpty());
    }
}

} // namespace
