/*
 * Tests that build a whole AppCore through the fixture's makeCore() and judge it from outside: by
 * its log records, its Qt properties, the settings it stores and the process-wide objects it
 * touches. The usual path is to write stored settings or command line options, build the core,
 * then read getters and the captured log; where storage matters, the core is destroyed before the
 * settings are read back. The log level, environment variables, marker files and singleton
 * managers outlive one core, so cases that change them reset them before or after use. Cases that
 * need another environment or a loaded network backend are AppCoreChild tests, which a parent case
 * starts with runChild().
 */
#include "app_core_fixture.h"

#include "capture/camera_access_manager.h"
#include "session/credentials_manager.h"
#include "session/credentials_persistor_insecure.h"
#include "session/credentials_persistor_qt_keychain.h"
#include "shell/kelo_state_debug_tool.h"
#include "utils.h"

#include <QDir>
#include <QFileInfo>
#include <QMetaProperty>
#include <QNetworkInformation>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace {

class AppCoreTest : public AppCoreFixture {
protected:
    // Keeps the text of each entry and drops the first half of the pair. The list stays in log
    // order, so positions found by indexOf() can be compared as earlier and later.
    std::vector<std::string> messages() const
    {
        std::vector<std::string> out;
        for (const auto& entry : log.entries())
            out.push_back(entry.second);
        return out;
    }
};

// The position of the first |message| at or after |from| in |list|; -1 when absent.
int indexOf(const std::vector<std::string>& list, const std::string& message, int from = 0)
{
    // A start at or past the end runs no turn of the loop and gives -1, so searching on from the
    // last element needs no special case.
    for (int i = from; i < static_cast<int>(list.size()); ++i) {
        if (list[i] == message)
            return i;
    }
    return -1;
}

// Each search begins where the previous one matched, so a hit proves order and not just presence.
// Messages that occur twice are searched from one past the first hit; without the + 1 the same
// record would be found again and one record would pass for two.
TEST_F(AppCoreTest, ConstructionLogsItsStepsInOrder)
{
    auto core = makeCore();
    const auto list = messages();
    const int vsync = indexOf(list, "vsync");
    // This record has no fixed text: its whole message is the description that the detector
    // reports, so the expected string has to come from the core itself.
    const int gpu = indexOf(list, core->gpuDetector()->gpuInfo().toStdString(), vsync);
    const int launching = indexOf(list, "application launching", gpu);
    const int hardware = indexOf(list, "starting hardware info logging", launching);
    const int noStore1 = indexOf(list, "will use no credentials persistor", hardware);
    const int noStore2 = indexOf(list, "will use no credentials persistor", noStore1 + 1);
    const int channel1 = indexOf(list, "adding deploy channel to model", noStore2);
    const int channel2 = indexOf(list, "adding deploy channel to model", channel1 + 1);
    for (int index : { vsync, gpu, launching, hardware, noStore1, noStore2, channel1, channel2 })
        EXPECT_GE(index, 0) << describe(log.records());
    // A third search has to fail, which pins the number of channels added at exactly two from that
    // point on.
    EXPECT_EQ(indexOf(list, "adding deploy channel to model", channel2 + 1), -1);

    const auto launch = log.withMessage("application launching");
    ASSERT_EQ(launch.size(), 1u);
    // ElementsAre compares position by position, so the order of the fields in the launch record
    // is held here as well as their names.
    EXPECT_THAT(keysOf(launch[0]), ::testing::ElementsAre("func", "obj", "launchId", "traceId", "timeZone", "git",
                                       "buildEnv"));
    EXPECT_EQ(launch[0].field("launchId"), utils::launchId());
    EXPECT_NE(launch[0].field("buildEnv"), "");

    // The graphics card is read at the first turn of the event loop, on this thread.
    EXPECT_EQ(log.count("completed hardware info logging"), 0u);
    // Construction only queues the hardware query. The count is 0 before this call and 1 after it,
    // so a query moved into the constructor would fail the first check, and one moved to a later
    // turn or another thread could fail the second.
    QCoreApplication::processEvents();
    EXPECT_EQ(log.count("completed hardware info logging"), 1u);
    EXPECT_EQ(QThread::currentThread()->objectName(), "MainThread");
}

// Two rules of destruction are checked together. C++ destroys value members in reverse order of
// declaration, and after that the QObject base deletes its remaining children in the order they
// were parented. Moving a member or creating a manager earlier changes the recorded order and has
// to be matched in these tables.
TEST_F(AppCoreTest, DestructionOrderFollowsTheMembers)
{
    auto core = makeCore();
    QStringList order;
    auto watch = [&order](QObject* object, const QString& name) {
        // The connection has no context object, so it lasts until the sender is gone. The name is
        // copied into the lambda, while |order| is held by reference and must still exist when the
        // signal arrives.
        QObject::connect(object, &QObject::destroyed, [&order, name] { order << name; });
    };
    // Value members, in declaration order.
    const QList<QPair<QObject*, QString>> values {
        { core->launchUrlHandler(), "launchUrlHandler" },
        { core->shutdownHandler(), "shutdownHandler" },
        { core->videoThreadManager(), "videoThreadManager" },
        { core->videoDeviceManager(), "videoDeviceManager" },
        { core->streamManager(), "streamManager" },
        { core->appInfo(), "appInfo" },
        { core->userModel(), "userModel" },
        { core->chatLanguageModel(), "chatLanguageModel" },
        { core->chatModel(), "chatModel" },
        { core->directMessageModel(), "directMessageModel" },
        { core->subroomModel(), "subroomModel" },
        { core->coreSettings(), "coreSettings" },
        { core->policyManager(), "policyManager" },
        { core->deployChannelModel(), "deployChannelModel" },
        { core->cameraAccessManager(), "cameraAccessManager" },
        { core->translator(), "translator" },
        { core->gpuDetector(), "gpuDetector" },
    };
    // The getters ran while the tables were filled, with the core still alive. From here on the
    // pointers serve only to connect, and they are not used again after the reset.
    for (const auto& [object, name] : values)
        watch(object, name);
    // Managers on the heap, in the order they were parented.
    const QList<QPair<QObject*, QString>> heap {
        { core->audioDeviceManager(), "audioDeviceManager" },
        { core->transcriptionManager(), "transcriptionManager" },
        { core->toolboxManager(), "toolboxManager" },
        { core->interpreterManager(), "interpreterManager" },
        { core->platformManager(), "platformManager" },
        { core->meetingManager(), "meetingManager" },
        { core->clientService(), "clientService" },
        { core->fileShareManager(), "fileShareManager" },
        { core->proxyManager(), "proxyManager" },
        { core->bandwidthManager(), "bandwidthManager" },
    };
    for (const auto& [object, name] : heap)
        watch(object, name);
    // The reset must happen here and not at the end of the scope: |order| is declared after
    // |core|, so it would be destroyed first while the connected lambdas still append to it.
    core.reset();

    // Traced through the tables: "gpuDetector" comes first, "launchUrlHandler" ends the value
    // members, then the heap managers follow from "audioDeviceManager" to "bandwidthManager".
    QStringList expected;
    for (auto it = values.rbegin(); it != values.rend(); ++it)
        expected << it->second;
    for (const auto& entry : heap)
        expected << entry.second;
    EXPECT_EQ(order, expected);
}

// One expected property of AppCore. The type is the text that the meta-object holds, so it is
// compared as a string, with the star of a pointer type included.
struct PropertyRow {
    const char* name;
    const char* type;
    const char* notify; // nullptr: constant
};

TEST_F(AppCoreTest, PropertiesMatchTheTable)
{
    // Rows are matched by position, not looked up by name, so they must stand in the order in
    // which AppCore declares its properties. A property inserted in the middle needs its row at
    // the same place, or all later rows fail.
    const std::vector<PropertyRow> rows {
        { "devMode", "bool", "devModeChanged" },
        { "verboseLogs", "bool", "verboseLogsChanged" },
        { "deployChannel", "DeployChannel::Channel", "deployChannelChanged" },
        { "welcomeAccepted", "bool", "welcomeAcceptedChanged" },
        { "legacyBitBltMode", "bool", "legacyBitBltModeChanged" },
        { "enableVsync", "bool", "enableVsyncChanged" },
        { "clientService", "ClientService*", nullptr },
        { "subroomModel", "SubroomModel*", nullptr },
        { "userModel", "UserModel*", nullptr },
        { "chatModel", "ChatModel*", nullptr },
        { "chatLanguageModel", "ChatLanguageModel*", nullptr },
        { "directMessageModel", "ChatModel*", nullptr },
        { "videoDeviceManager", "VideoDeviceManager*", nullptr },
        { "audioDeviceManager", "AudioDeviceManager*", nullptr },
        { "coreSettings", "DynSettings*", nullptr },
        { "appInfo", "AppInfo*", nullptr },
        { "streamManager", "StreamManager*", nullptr },
        { "transcriptionManager", "TranscriptionManager*", nullptr },
        { "toolboxManager", "ToolboxManager*", nullptr },
        { "interpreterManager", "InterpreterManager*", nullptr },
        { "meetingManager", "MeetingManager*", nullptr },
        { "platformManager", "PlatformManager*", nullptr },
        { "wasmSettings", "WasmSettings*", nullptr },
        { "wasmIdleDetector", "WasmIdleDetector*", nullptr },
        { "fileShareManager", "FileShareManager*", nullptr },
        { "policyManager", "PolicyManager*", nullptr },
        { "bandwidthManager", "BandwidthManager*", nullptr },
        { "bandwidthProfile", "QString", "bandwidthProfileChanged" },
        { "screenshareQualityOverride", "QString", nullptr },
        { "proxyManager", "ProxyManager*", nullptr },
        { "extensionServerManager", "ExtensionServerManager*", nullptr },
        { "systemUtilities", "SystemUtilities*", nullptr },
        { "quickSetupDisabled", "bool", nullptr },
        { "proxySettingsDisabled", "bool", nullptr },
        { "leaveRoomDisabled", "bool", nullptr },
        { "specialDeployChannel", "QString", nullptr },
        { "username", "QString", nullptr },
        { "password", "QString", nullptr },
        { "launchId", "QString", nullptr },
        { "featureManager", "FeatureManager*", nullptr },
        { "keloStateDebugTool", "KeloStateDebugTool*", nullptr },
        { "cloneUsersProvider", "CloneUsersProvider*", nullptr },
        { "deployChannelModel", "DeployChannelModel*", nullptr },
        { "renderBackend", "QString", "renderBackendChanged" },
        { "gpuDetector", "GPUDetector*", nullptr },
        { "crashReporter", "CrashReporter*", nullptr },
    };
    const QMetaObject& meta = AppCore::staticMetaObject;
    // The offset is the number of properties inherited from base classes. With an offset of 1, row
    // 0 is compared with property 1, the first that AppCore declares itself.
    const int offset = meta.propertyOffset();
    // The sizes must agree before the loop, because an index past the last property yields an
    // invalid QMetaProperty whose name is null.
    ASSERT_EQ(meta.propertyCount() - offset, static_cast<int>(rows.size()));
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const QMetaProperty property = meta.property(offset + i);
        SCOPED_TRACE(rows[i].name);
        EXPECT_STREQ(property.name(), rows[i].name);
        EXPECT_STREQ(property.typeName(), rows[i].type);
        // A property either announces its changes or is constant. QML does not re-evaluate a
        // binding when a constant one changes, so a value that can change at run time needs a
        // notify signal and a row that names it.
        if (rows[i].notify) {
            EXPECT_FALSE(property.isConstant());
            EXPECT_EQ(property.notifySignal().name(), QByteArray(rows[i].notify));
        } else {
            EXPECT_TRUE(property.isConstant());
            EXPECT_FALSE(property.hasNotifySignal());
        }
    }
}

TEST_F(AppCoreTest, WithoutOptionsTheDefaultsHold)
{
    AppCore::Options options;
    // The command line holds the program name alone and does not come from coreOptions(), so
    // nothing the fixture might pass can hide a default.
    options.commandLine = CommandLineOptions(QStringList { "corvane" });
    auto core = makeCore(std::move(options));
    EXPECT_EQ(core->bandwidthProfile(), "default.webcam");
    EXPECT_EQ(core->screenshareQualityOverride(), "");
    EXPECT_EQ(core->username(), "");
    EXPECT_EQ(core->password(), "");
    EXPECT_FALSE(core->quickSetupDisabled());
    EXPECT_FALSE(core->proxySettingsDisabled());
    EXPECT_FALSE(core->leaveRoomDisabled());
    EXPECT_EQ(core->specialDeployChannel(), "");
    EXPECT_FALSE(core->devMode());
    EXPECT_EQ(core->deployChannel(), DeployChannel::Stable);
    // property() gives an invalid variant for an unknown name, and value() then gives null too.
    // The null checks here therefore rely on PropertiesMatchTheTable to prove that the names
    // exist.
    EXPECT_EQ(core->property("extensionServerManager").value<QObject*>(), nullptr);
    // The developer state tool exists in builds with the developer tools only.
    EXPECT_EQ(core->property("keloStateDebugTool").value<QObject*>() != nullptr,
        KeloStateDebugTool::availableInThisBuild());
    EXPECT_EQ(core->property("cloneUsersProvider").value<QObject*>(), nullptr);
    EXPECT_EQ(core->crashReporter(), CrashReporter::instance());
    EXPECT_EQ(core->crashReporter()->gpuInfo(), core->gpuDetector()->gpuInfo());
    EXPECT_EQ(core->launchId().toStdString(), utils::launchId());
    // The keychain store (only its type: no Secret Service is reached).
    CredentialsPersistor* store = core->clientService()->credentialsManager()->persistor();
    ASSERT_NE(store, nullptr);
    EXPECT_NE(qobject_cast<CredentialsPersistorQtKeychain*>(store), nullptr);
    EXPECT_EQ(log.count("will use no credentials persistor"), 0u);

    // The legacy-mode flag follows the video device manager.
    const bool legacy = core->videoDeviceManager()->enableLegacyMode();
    EXPECT_EQ(CrashReporter::instance()->legacyMode(), legacy);
    // The starting value is read and then inverted, not assumed, so the check sees a real change
    // whichever default the video device manager begins with.
    core->videoDeviceManager()->setEnableLegacyMode(!legacy);
    EXPECT_EQ(CrashReporter::instance()->legacyMode(), !legacy);
}

// Shows which values of the option lead to a file store and which leave the client service without
// one. A refused path gives a null store and no fallback to the keychain.
TEST_F(AppCoreTest, CredentialStoreFollowsTheOption)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Nothing creates the target, so the link dangles. A test for existence that follows links
    // would take this path for a free one, yet the row expects it to be refused.
    ASSERT_TRUE(QFile::link(dir.filePath("target"), dir.filePath("link")));
    struct Row {
        QString option;
        bool fileStore;
    };
    // The word "none" counts only in lower case. "None" is an ordinary relative name, which is why
    // the first two rows expect opposite results.
    const std::vector<Row> rows {
        { "none", false },
        { "None", true }, // a file of that name in the credentials folder
        { dir.path(), false }, // a folder
        { dir.filePath("link"), false }, // a symlink
        { dir.filePath("missing/store"), true }, // the folder is made
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.option.toStdString());
        // The counts at the end of the loop are meant per row, so records of the previous core
        // must not be carried over.
        log.clear();
        auto core = makeCore(coreOptions({ "--credentialspersistor", row.option }));
        CredentialsPersistor* store = core->clientService()->credentialsManager()->persistor();
        if (row.fileStore) {
            auto* file = qobject_cast<CredentialsPersistorInsecure*>(store);
            ASSERT_NE(file, nullptr);
            const QFileInfo info(file->fileName());
            EXPECT_EQ(info.fileName(), QFileInfo(row.option).fileName());
            // Clearing the owner and user bits has to leave nothing. A file with mode 0600 gives
            // an empty set and passes; 0644 would leave the read bits of group and others and
            // fail.
            EXPECT_EQ(info.permissions() & ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser),
                QFile::Permissions());
            // Only the row "None" gets here, where the core picks the folder. The execute bit is
            // allowed in this mask because a folder cannot be entered without it.
            if (!QDir::isAbsolutePath(row.option)) {
                const QFileInfo folder(info.absolutePath());
                EXPECT_EQ(folder.permissions()
                        & ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser
                            | QFile::WriteUser | QFile::ExeUser),
                    QFile::Permissions());
            }
        } else {
            EXPECT_EQ(store, nullptr);
        }
        EXPECT_EQ(core->proxyManager() != nullptr, true);
        // Turning the store off with "none" is logged twice, as in
        // ConstructionLogsItsStepsInOrder. The folder and the symlink also end without a store,
        // but they do not log this message.
        EXPECT_EQ(log.count("will use no credentials persistor"), row.option == "none" ? 2u : 0u);
    }
}

TEST_F(AppCoreTest, BandwidthProfileOptionAndWrites)
{
    // A very long value shows that the option reaches the property whole, neither shortened nor
    // rejected.
    const QString longProfile(10000, QLatin1Char('p'));
    for (const QString& profile : { QStringLiteral("high.webcam"), longProfile }) {
        auto core = makeCore(coreOptions({ "--bandwidthProfile", profile }));
        // Set during construction, before anything could listen.
        EXPECT_EQ(core->bandwidthProfile(), profile);
        QSignalSpy spy(core.get(), &AppCore::bandwidthProfileChanged);
        // Writing the value already held must stay silent, so the count is still 0 here. The next
        // write differs and gives exactly one signal, which carries the new profile.
        core->setProperty("bandwidthProfile", profile);
        EXPECT_EQ(spy.count(), 0);
        core->setProperty("bandwidthProfile", QStringLiteral("low.webcam"));
        ASSERT_EQ(spy.count(), 1);
        EXPECT_EQ(spy.at(0).at(0).toString(), "low.webcam");
    }
}

TEST_F(AppCoreTest, ChannelFactoryMakesTheFirstChannel)
{
    // Declared before the core, because the factory keeps a reference to this list and may be
    // called for as long as the core lives.
    QStringList hosts;
    AppCore::Options options = coreOptions();
    options.channelFactory = [&hosts](const QString& host, int port, const QByteArray&) -> GrpcSharedChannel {
        hosts << QStringLiteral("%1:%2").arg(host).arg(port);
        return nullptr;
    };
    auto core = makeCore(std::move(options));
    // Construction alone opens no channel. The factory is first called once the client service is
    // enabled, so work that needs the network must not be expected before that.
    EXPECT_TRUE(hosts.isEmpty());
    core->clientService()->setEnabled(true);
    ASSERT_FALSE(hosts.isEmpty());
    // Entries have the form host:port. The colon closes the host name in the comparison, so a
    // longer name that merely begins the same way does not pass.
    EXPECT_TRUE(hosts.first().startsWith(core->clientService()->platformEnv().hostname() + ":"))
        << hosts.first().toStdString();
}

// Verbosity has several sources: the option, the stored setting and a special deploy channel. The
// log level normally follows it, but --loglevel is applied later and wins. The row with "warning"
// shows both: verbose goes on and logs "enabled", then the level moves from DEBU to WARN while
// verboseLogs stays true.
TEST_F(AppCoreTest, VerbosityFollowsOptionSettingAndLogLevel)
{
    struct Row {
        const char* name;
        QStringList arguments;
        QVariant storedVerbose; // invalid: nothing stored
        QString special;
        bool verbose;
        flog::level level;
        std::vector<std::string> changes; // values of "verbose logging changed"
        // Compared through toBool(), so an invalid variant and a stored false count as equal here.
        QVariant storedAfter;
    };
    const std::vector<Row> rows {
        { "nothing", {}, {}, "", false, flog::INFO, {}, {} },
        { "option", { "--verbose" }, {}, "", true, flog::DEBU, { "enabled" }, true },
        { "stored", {}, true, "", true, flog::DEBU, { "enabled" }, true },
        { "stored off, option on", { "--verbose" }, false, "", true, flog::DEBU, { "enabled" }, true },
        { "loglevel after verbose", { "--verbose", "--loglevel", "warning" }, {}, "", true, flog::WARN,
            { "enabled" }, true },
        { "unknown loglevel", { "--loglevel", "loud" }, {}, "", false, flog::INFO, {}, {} },
        { "special channel", {}, false, "insider", true, flog::DEBU, { "enabled" }, false },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A row without a stored value still writes an empty map, since the core of the previous
        // row may have stored one.
        writeCoreSettings(row.storedVerbose.isValid() ? QVariantMap { { "VerboseLog", row.storedVerbose } }
                                                      : QVariantMap {});
        // The level belongs to the whole process and not to a core. Without this line the row
        // after "loglevel after verbose" would start at WARN and miss its expected INFO.
        flog::globalLogger.setLevel(flog::INFO);
        log.clear();
        AppCore::Options options = coreOptions(row.arguments);
        if (!row.special.isEmpty())
            options.specialDeployChannel = row.special;
        auto core = makeCore(std::move(options));
        EXPECT_EQ(core->verboseLogs(), row.verbose);
        EXPECT_EQ(flog::globalLogger.minimumLevel(), row.level);
        std::vector<std::string> changes;
        for (const auto& rec : log.withMessage("verbose logging changed"))
            changes.push_back(rec.field("verbose"));
        EXPECT_EQ(changes, row.changes);

        const auto list = messages();
        const int launching = indexOf(list, "application launching");
        // Stays -1 in rows where verbosity never changes. The order check below leaves those rows
        // out, since there is no record to place.
        const int changed = indexOf(list, "verbose logging changed");
        if (row.arguments.contains("--verbose")) // step 18 comes before the launch record
            EXPECT_LT(changed, launching);
        else if (changed >= 0) // step 20 after it
            EXPECT_GT(changed, launching);
        const auto severity = log.withMessage("changing minimum log severity from commandline");
        if (row.arguments.contains("--loglevel")) {
            ASSERT_EQ(severity.size(), 1u);
            // An unknown level name is reported as well: for "loud" the record carries the name of
            // INFO, the level that stays in force.
            EXPECT_EQ(severity[0].field("severity"), flog::levelName(row.level));
            // With no change record the right side is -1, so this then only asks that the severity
            // record exists.
            EXPECT_GT(indexOf(list, "changing minimum log severity from commandline"), changed);
        } else {
            EXPECT_TRUE(severity.empty());
        }
        EXPECT_EQ(coreValue(*core, CoreSettingKeys::VerboseLog).toBool(), row.storedAfter.toBool());

        // Switching off at run time, with the special channel refused.
        log.clear();
        QSignalSpy spy(core.get(), &AppCore::verboseLogsChanged);
        // What follows depends on the row. With the special channel the write is refused for the
        // running core: verboseLogs stays true and no signal comes. In the other verbose rows it
        // takes effect at once and the setting is stored as false.
        core->setProperty("verboseLogs", false);
        if (!row.special.isEmpty()) {
            EXPECT_TRUE(core->verboseLogs());
            EXPECT_EQ(spy.count(), 0);
            EXPECT_FALSE(coreValue(*core, CoreSettingKeys::VerboseLog).toBool());
        } else if (row.verbose) {
            EXPECT_EQ(spy.count(), 1);
            ASSERT_EQ(log.count("verbose logging changed"), 1u);
            // The texts of this field are not symmetrical: switching on logs "enabled" and
            // switching off logs "disable". Both are compared literally, so anything that reads
            // these logs depends on the exact words.
            EXPECT_EQ(log.withMessage("verbose logging changed")[0].field("verbose"), "disable");
            // Switching off always ends at INFO in these rows, even where --loglevel had set WARN.
            // The option acts at start-up and is not applied again.
            EXPECT_EQ(flog::globalLogger.minimumLevel(), flog::INFO);
            EXPECT_FALSE(coreValue(*core, CoreSettingKeys::VerboseLog).toBool());
        }
        // The core is destroyed before storage is read, so the check sees what it leaves behind
        // and not a value still held in memory.
        core.reset();
        if (!row.special.isEmpty())
            EXPECT_FALSE(storedCoreSetting("VerboseLog").toBool());
    }
    // The last row and the run-time writes leave the global logger at a level of their own. Later
    // tests in the same process get DEBU.
    flog::globalLogger.setLevel(flog::DEBU);
}

// A known name is accepted in any case and reported in lower case even if the backend cannot be
// used: "VULKAN" reads back as "vulkan", with the fallback error logged. An unknown name such as
// "foo" reads back as empty and gives a warning but no error.
TEST_F(AppCoreTest, RenderBackendNamesAndWrites)
{
    struct Row {
        QString stored;
        QString reported;
        bool warns;
        std::string error; // the ERRO line at start, empty for none
    };
    const std::string fallback = "user selected render backend is not available! falling back to default backend.";
    const std::vector<Row> rows {
        { "Metal", "metal", false, "metal render backend not implemented, use default" },
        { "foo", "", true, "" },
        { "d3d11", "d3d11", false, "d3d11 render backend not implemented, use default" },
        { "software", "software", false, "software render backend not implemented, use default" },
        // Offscreen has neither OpenGL nor Vulkan.
        { "opengl", "opengl", false, fallback },
        { "VULKAN", "vulkan", false, fallback },
        { QString(500, QLatin1Char('/')), "", true, "" },
    };
    for (const Row& row : rows) {
        // Only the first 20 characters go into the trace, which keeps the row of 500 slashes from
        // flooding a failure message.
        SCOPED_TRACE(row.stored.left(20).toStdString());
        writeCoreSettings({ { "RenderBackend", row.stored } });
        log.clear();
        auto core = makeCore();
        // This count has to be taken before renderBackend() is called. The getter checks the
        // setting again and warns again, so an invalid name gives 1 after construction and 2 after
        // the getter has run.
        const size_t warnings = log.count("invalid render backend from setting value. Will use default for platform.");
        EXPECT_EQ(warnings, row.warns ? 1u : 0u);
        std::vector<std::string> errors;
        for (const auto& rec : log.records()) {
            // Collects the errors about render backends only. Rows without an expected text must
            // leave the list empty; the others need just one match among the entries.
            if (rec.level == flog::ERRO && rec.message.find("render backend") != std::string::npos)
                errors.push_back(rec.message);
        }
        if (row.error.empty())
            EXPECT_TRUE(errors.empty()) << describe(log.records());
        else
            EXPECT_THAT(errors, ::testing::Contains(row.error)) << describe(log.records());
        // No row may get as far as applying a backend, not even the known names, because none of
        // them can be used under the offscreen platform.
        EXPECT_EQ(log.count("apply user selected render backend"), 0u);
        EXPECT_EQ(core->renderBackend(), row.reported);
        EXPECT_EQ(log.count("invalid render backend from setting value. Will use default for platform."),
            row.warns ? 2u : 0u);
    }

    writeCoreSettings({ { "RenderBackend", "metal" } });
    auto core = makeCore();
    QSignalSpy spy(core.get(), &AppCore::renderBackendChanged);
    // An unknown name clears the choice. From "metal" to empty is a change, so the signal comes
    // once and an empty string is stored.
    core->setProperty("renderBackend", "foo");
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(coreValue(*core, CoreSettingKeys::RenderBackend).toString(), "");
    core->setProperty("renderBackend", "opengl");
    EXPECT_EQ(spy.count(), 2);
    // Names are compared after being brought to lower case. "OPENGL" equals the "opengl" already
    // held, so the count stays at 2 and the stored text does not change.
    core->setProperty("renderBackend", "OPENGL");
    EXPECT_EQ(spy.count(), 2);
    EXPECT_EQ(coreValue(*core, CoreSettingKeys::RenderBackend).toString(), "opengl");
}

TEST_F(AppCoreTest, VsyncOffSetsTheVariableForGood)
{
    // Cleared first, since a value inherited from the environment would make the check for "1"
    // pass without the core having done anything.
    qunsetenv("QSG_NO_VSYNC");
    writeCoreSettings({ { "EnableVsync", false } });
    auto core = makeCore();
    EXPECT_EQ(qgetenv("QSG_NO_VSYNC"), "1");
    auto vsync = log.withMessage("vsync");
    ASSERT_EQ(vsync.size(), 1u);
    EXPECT_EQ(vsync[0].field("enabled"), "no");
    EXPECT_FALSE(core->enableVsync());

    log.clear();
    QSignalSpy spy(core.get(), &AppCore::enableVsyncChanged);
    // Switching vsync on again updates the property, emits the signal and logs "yes", but does not
    // take the variable back. Code that reads QSG_NO_VSYNC in this process still finds "1".
    core->setProperty("enableVsync", true);
    EXPECT_EQ(spy.count(), 1);
    vsync = log.withMessage("vsync");
    ASSERT_EQ(vsync.size(), 1u);
    EXPECT_EQ(vsync[0].field("enabled"), "yes");
    EXPECT_EQ(qgetenv("QSG_NO_VSYNC"), "1");
    // The same value again is not a change, so the signal count stays at 1.
    core->setProperty("enableVsync", true);
    EXPECT_EQ(spy.count(), 1);
    // The variable belongs to the process, so it has to go before other tests build their cores.
    qunsetenv("QSG_NO_VSYNC");
}

TEST_F(AppCoreTest, LanguageFollowsTheSettingWithTranslations)
{
    writeCoreSettings({ { "Language", "de" } });
    // The second argument turns on the installing of translations. Cases that leave it out use the
    // fixture's default and do not look at translated text.
    auto core = makeCore(coreOptions(), AppCore::InstallTranslation);
    EXPECT_EQ(core->language(), "de");
    // translate() hands back the key itself when no translator knows it. Getting "Gruppe %1"
    // therefore proves that the German table is loaded, and "Group %1" later proves the English
    // one.
    EXPECT_EQ(QCoreApplication::translate("subroom", "tr_subroom_format"), "Gruppe %1");
    EXPECT_EQ(core->toolboxLocale().left(2), "de");

    QSignalSpy spy(core.get(), &AppCore::languageChanged);
    // The language is changed through the setting, with no call on the core. Going to English and
    // back to German shows that the translator is replaced each time and that an earlier table
    // does not linger.
    core->coreSettings()->setting(CoreSettingKeys::Language)->setValue("en");
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(QCoreApplication::translate("subroom", "tr_subroom_format"), "Group %1");
    core->coreSettings()->setting(CoreSettingKeys::Language)->setValue("de");
    EXPECT_EQ(spy.count(), 2);
    EXPECT_EQ(QCoreApplication::translate("subroom", "tr_subroom_format"), "Gruppe %1");
}

// A code without a language file must leave the interface in English and not show bare keys. The
// stored code is still what language() reports, so callers can receive a value that has no
// translation.
TEST_F(AppCoreTest, LanguageWithoutTranslationFallsBackToEnglish)
{
    // Apart from "fr", these are not language codes at all: an overlong string and several that
    // look like paths. They show that such text leads to the same fallback and not to some other
    // file.
    const std::vector<QString> codes { "fr", QString(10000, QLatin1Char('x')), "../de", "de/../de", ":/corvane-de" };
    for (const QString& code : codes) {
        SCOPED_TRACE(code.left(20).toStdString());
        writeCoreSettings({ { "Language", code } });
        log.clear();
        auto core = makeCore(coreOptions(), AppCore::InstallTranslation);
        EXPECT_EQ(core->language(), code);
        const auto missing = log.withMessage("could not load language file");
        ASSERT_EQ(missing.size(), 1u);
        // The code is appended as it stands, so "../de" is looked up as ":/corvane-../de" and is
        // reported under exactly that name.
        EXPECT_EQ(missing[0].field("language file"), (":/corvane-" + code).toStdString());
        EXPECT_EQ(QCoreApplication::translate("subroom", "tr_subroom_format"), "Group %1");
        if (code != "fr")
            EXPECT_EQ(core->toolboxLocale(), "");
    }
}

TEST_F(AppCoreTest, EmptyLanguageTakesTheSystemOne)
{
    // The other variables are emptied because LC_ALL and LC_MESSAGES take precedence over LANG,
    // and a value from the machine running the tests would decide the language. A child process
    // gets this environment from its start and leaves the parent's locale alone.
    const QString output = runChild("AppCoreChild.EmptyLanguageUnderGermanLocale",
        { { "LANG", "de_DE.UTF-8" }, { "LC_ALL", "" }, { "LC_MESSAGES", "" }, { "LANGUAGE", "" } });
    (void)output;
}

TEST_F(AppCoreTest, WelcomeDevModeAndLegacyBitBlt)
{
    struct Row {
        QVariant stored;
        bool accepted;
        bool writeEmits;
    };
    // Of these stored values only 1 counts as accepted. 2, a text and a missing value all mean not
    // accepted, so in those rows writing true is a change and emits once.
    const std::vector<Row> rows { { 1, true, false }, { 2, false, true }, { "yes", false, true }, { {}, false, true } };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.stored.toString().toStdString());
        writeCoreSettings(row.stored.isValid() ? QVariantMap { { "AcceptedWelcome", row.stored } } : QVariantMap {});
        auto core = makeCore();
        EXPECT_EQ(core->welcomeAccepted(), row.accepted);
        QSignalSpy spy(core.get(), &AppCore::welcomeAcceptedChanged);
        core->setProperty("welcomeAccepted", true);
        EXPECT_EQ(spy.count(), row.writeEmits ? 1 : 0);
        EXPECT_TRUE(core->welcomeAccepted());
        // Whatever was stored before, accepting writes the number 1, the one value that the check
        // at start-up recognises.
        EXPECT_EQ(coreValue(*core, CoreSettingKeys::AcceptedWelcome).toInt(), 1);
    }

    auto core = makeCore(coreOptions({ "--autoacceptwelcome" }));
    EXPECT_TRUE(core->welcomeAccepted());
    QSignalSpy devSpy(core.get(), &AppCore::devModeChanged);
    // Without a fuzzer run, a write to devMode is ignored: the value stays false and no signal is
    // sent.
    core->setProperty("devMode", true);
    EXPECT_FALSE(core->devMode());
    EXPECT_EQ(devSpy.count(), 0);

    QSignalSpy bitBltSpy(core.get(), &AppCore::legacyBitBltModeChanged);
    core->setProperty("legacyBitBltMode", true);
    // The second write repeats the value, so the two writes together give one signal.
    core->setProperty("legacyBitBltMode", true);
    EXPECT_TRUE(core->legacyBitBltMode());
    EXPECT_EQ(bitBltSpy.count(), 1);
}

// A fuzzer run asked for at start-up runs in developer mode, in builds with the
// developer tools only; the interface can switch it neither on nor off.
TEST_F(AppCoreTest, AFuzzerRunAtStartUpRunsInDeveloperMode)
{
    for (const QStringList& arguments : { QStringList { "--uifuzzer", "500" },
             QStringList { "--uifuzzer", "500", "--uifuzzerquit" }, QStringList { "--uifuzzerquit" },
             QStringList { "--uifuzzer", "0" } }) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        auto core = makeCore(coreOptions(arguments));
        // Only the lists with a count of 500 ask for a run. A count of 0, or --uifuzzerquit alone,
        // leaves developer mode off, and so does a build without the developer tools.
        const bool inDevMode = arguments.contains("500") && KeloStateDebugTool::availableInThisBuild();
        EXPECT_EQ(core->devMode(), inDevMode);
        QSignalSpy spy(core.get(), &AppCore::devModeChanged);
        // Always writes the opposite of the current value, so the refusal is checked in both
        // directions.
        core->setProperty("devMode", !core->devMode());
        EXPECT_EQ(core->devMode(), inDevMode);
        EXPECT_EQ(spy.count(), 0);
    }
}

// Deploy channels beyond Stable and Beta depend on marker files, which outlive a core and a test.
// The set-up removes them before each test and the tear-down removes them again, so no case sees
// the markers of another. Row-driven cases also call SetUp() themselves to start each row without
// markers.
class DeployChannelTest : public AppCoreTest {
protected:
    QString cache() const { return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation); }
    void SetUp() override
    {
        AppCoreTest::SetUp();
        QFile::remove(deployChannelMarkerPath("corvane.insider"));
        QFile::remove(deployChannelMarkerPath("corvane.internal"));
    }
    void TearDown() override
    {
        // Reuses the set-up to delete the markers. That also runs the base set-up a second time,
        // so whatever is added there must bear repeated calls.
        SetUp();
        AppCoreTest::TearDown();
    }
    // Reads the channels through the model's rows, in the order a view would show them. Comparing
    // the result with a list therefore checks the order as well as the content.
    static QList<DeployChannel::Channel> offered(AppCore& core)
    {
        QList<DeployChannel::Channel> channels;
        DeployChannelModel* model = core.deployChannelModel();
        for (int row = 0; row < model->rowCount(); ++row)
            channels << model->data(model->index(row, 0)).value<DeployChannel::Channel>();
        return channels;
    }
    // Makes an empty file and any missing parent folders; an existing file is cut to zero length.
    // A failed ASSERT leaves only this function, so the caller runs on, with the failure recorded.
    static void touch(const QString& path)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
};

TEST_F(DeployChannelTest, StartUpSelection)
{
    using DC = DeployChannel::Channel;
    struct Row {
        const char* name;
        QStringList markers;
        QVariant stored;
        QList<DC> offered;
        DC channel;
        QVariant storedAfter;
    };
    // Markers decide what is offered, and the stored text picks from that. "Insider" without its
    // marker falls back to Stable, yet the stored text is kept. Matching ignores case, and a name
    // that is accepted is stored again in its usual spelling: "INTERNAL" becomes "Internal", while
    // the unknown "nightly" is left as it was.
    const std::vector<Row> rows {
        { "no markers", {}, {}, { DC::Stable, DC::Beta }, DC::Stable, {} },
        { "insider stored without marker", {}, "Insider", { DC::Stable, DC::Beta }, DC::Stable, "Insider" },
        { "insider marker and stored", { "corvane.insider" }, "insider", { DC::Stable, DC::Beta, DC::Insider },
            DC::Insider, "Insider" },
        { "internal marker", { "corvane.internal" }, "INTERNAL", { DC::Stable, DC::Beta, DC::Internal },
            DC::Internal, "Internal" },
        { "unknown text", {}, "nightly", { DC::Stable, DC::Beta }, DC::Stable, "nightly" },
        { "beta", {}, "beta", { DC::Stable, DC::Beta }, DC::Beta, "Beta" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Removes the markers of the previous row. Otherwise the insider marker would still be
        // there in the row for the internal one, and Insider would be offered too.
        SetUp();
        writeCoreSettings(row.stored.isValid() ? QVariantMap { { "DeployChannel", row.stored } } : QVariantMap {});
        for (const QString& marker : row.markers)
            touch(deployChannelMarkerPath(marker));
        auto core = makeCore();
        EXPECT_EQ(offered(*core), row.offered);
        EXPECT_EQ(core->deployChannel(), row.channel);
        const auto logged = log.withMessage("deploy channel");
        // The start-up record is written only when the choice differs from Stable, so its absence
        // is the expected result for the default.
        if (row.channel == DC::Stable) {
            EXPECT_TRUE(logged.empty());
        } else {
            ASSERT_EQ(logged.size(), 1u);
            EXPECT_EQ(logged[0].field("channelStr"), DeployChannelModel::channelName(row.channel).toStdString());
        }
        core.reset();
        // The variants are compared directly, so for the row "no markers" the setting must still
        // be absent: falling back to Stable stores nothing.
        EXPECT_EQ(storedCoreSetting("DeployChannel"), row.storedAfter);
    }
}

TEST_F(DeployChannelTest, ChoosingAChannelStoresAndTells)
{
    auto core = makeCore();
    QSignalSpy spy(core.get(), &AppCore::deployChannelChanged);
    core->setProperty("deployChannel", QVariant::fromValue(DeployChannel::Beta));
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).value<DeployChannel::Channel>(), DeployChannel::Beta);
    EXPECT_EQ(coreValue(*core, CoreSettingKeys::DeployChannel).toString(), "Beta");
    const auto logged = log.withMessage("deploy channel");
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].field("channelStr"), "Beta");
    // Choosing the current channel again, this time through the setter, must not send a second
    // signal.
    core->setDeployChannel(DeployChannel::Beta);
    EXPECT_EQ(spy.count(), 1);
}

TEST_F(DeployChannelTest, InternalCompanyWritesTheInsiderMarker)
{
    const QString marker = deployChannelMarkerPath("corvane.insider");
    struct Row {
        QString company;
        bool writes;
    };
    // The company name is compared with its case: "Tessaro-Internal" does not count and leaves no
    // marker.
    for (const Row& row : { Row { "tessaro-internal", true }, Row { "Tessaro-Internal", false },
             Row { "other", false } }) {
        SCOPED_TRACE(row.company.toStdString());
        SetUp();
        auto core = makeCore();
        core->clientService()->setCompanyId(row.company); // reaches createDeployChannelFile
        EXPECT_EQ(QFileInfo::exists(marker), row.writes);
        // The model gains Insider in the running core, without a restart. The next check shows
        // that this only offers the channel and that the selection stays on Stable.
        EXPECT_EQ(offered(*core).contains(DeployChannel::Insider), row.writes);
        EXPECT_EQ(core->deployChannel(), DeployChannel::Stable);
        if (row.writes)
            EXPECT_EQ(QFileInfo(marker).size(), 0);
    }
}

TEST_F(DeployChannelTest, AnythingAtTheMarkerPathIsLeftAlone)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString target = dir.filePath("precious");
    {
        // The inner scope closes the file, so its text is on disk before the core could reach it
        // through the link.
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("keep me");
    }
    const QString marker = deployChannelMarkerPath("corvane.insider");
    QDir().mkpath(QFileInfo(marker).absolutePath());
    ASSERT_TRUE(QFile::link(target, marker));

    auto core = makeCore();
    EXPECT_TRUE(offered(*core).contains(DeployChannel::Insider)); // the link resolves
    core->clientService()->setCompanyId("tessaro-internal"); // reaches createDeployChannelFile
    // Checks both ways the user's file could be harmed: the link replaced by a new file, or the
    // target emptied by opening it through the link for writing.
    EXPECT_TRUE(QFileInfo(marker).isSymLink());
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "keep me");
    EXPECT_TRUE(log.withMessage("failed to create createDeployChannelFile for channel").empty());
}

TEST_F(DeployChannelTest, UnusableCacheLocationOffersNoOptionalChannel)
{
    // A regular file where the cache folder should be.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString cache = dir.filePath("cache");
    {
        QFile file(cache);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // The cache location is taken from the environment, so the changed variable is confined to a
    // child process. The checks on the core are in CacheLocationIsAFile.
    runChild("AppCoreChild.CacheLocationIsAFile", { { "XDG_CACHE_HOME", cache } });
    // The file in the way must survive and must not be replaced by a folder.
    EXPECT_TRUE(QFileInfo(cache).isFile());
}

TEST_F(AppCoreTest, NetworkInformationWithoutBackendLogsNothing)
{
    auto core = makeCore();
    // instance() is null until a backend has been loaded. If one is present, a record is
    // legitimate and the count of 0 below would not apply.
    if (QNetworkInformation::instance())
        GTEST_SKIP() << "a network information backend answers on this machine";
    EXPECT_EQ(log.count("network connection"), 0u);
}

// A loaded backend stays with the application object, so the loading is done in a child process,
// where it cannot affect the case above.
TEST_F(AppCoreTest, NetworkInformationWithTheGlibBackend) { runChild("AppCoreChild.NetworkInformationGlib"); }

TEST_F(AppCoreTest, SecondCoreThrowsAndTheFirstGoesOn)
{
    auto first = makeCore();
    try {
        // The exception leaves a half-built second core to be unwound. The checks that follow make
        // sure that this unwinding did not clear the instance pointers that belong to the first
        // core.
        makeCore();
        ADD_FAILURE() << "no exception";
    } catch (const flog::exception& e) {
        EXPECT_THAT(e.what(), ::testing::HasSubstr("there's already an instance of AppCore"));
    }
    // The first core's process-wide managers are still the ones in use.
    EXPECT_EQ(CameraAccessManager::instance(), first->cameraAccessManager());
    EXPECT_EQ(VideoThreadManager::instance(), first->videoThreadManager());
    EXPECT_EQ(StreamManager::instance(), first->streamManager());
    QSignalSpy spy(first.get(), &AppCore::bandwidthProfileChanged);
    // A changed value with its signal, and then an enabled client service, show that the first
    // core still works and does not merely exist.
    first->setBandwidthProfile("high.webcam");
    EXPECT_EQ(spy.count(), 1);
    first->clientService()->setEnabled(true);
    EXPECT_TRUE(first->clientService()->property("enabled").toBool());
}

TEST_F(AppCoreTest, ThrowingManagerUnwindsTheConstruction)
{
    {
        // The handler comes first because the camera manager uses its registry and must be
        // destroyed before it. The camera manager takes the single place for its kind, so the core
        // fails partway through. Both go at the end of this scope, which the second core below
        // depends on.
        ShutdownHandler handler;
        CameraAccessManager camera(handler.registry(), nullptr);
        try {
            makeCore();
            ADD_FAILURE() << "no exception";
        } catch (const flog::exception& e) {
            EXPECT_THAT(e.what(), ::testing::HasSubstr("there's already an instance of CameraAccessManager"));
        }
        // By the member order in DestructionOrderFollowsTheMembers, the video thread manager is
        // built before the camera manager. A null instance here means that it had already been
        // created and was properly destroyed during unwinding.
        EXPECT_EQ(VideoThreadManager::instance(), nullptr);
    }
    // The process is whole again: a core can be built.
    auto core = makeCore();
    EXPECT_NE(core->clientService(), nullptr);
}

TEST_F(AppCoreTest, BadCoreSettingsAndOptions)
{
    // Three kinds of bad value and three outcomes: an unknown proxy mode becomes AutoDetectMode,
    // the negative port is passed on unchanged as -5, and an unknown channel falls back to Stable
    // with its stored text kept.
    writeCoreSettings({ { "ProxyMode", "sideways" }, { "ProxyManualPort", -5 }, { "DeployChannel", "???" } });
    auto core = makeCore(coreOptions({ "--loglevel", "" }));
    EXPECT_EQ(core->proxyManager()->mode(), ProxyManager::AutoDetectMode);
    EXPECT_EQ(core->deployChannel(), DeployChannel::Stable);
    EXPECT_EQ(core->proxyManager()->manualPort(), -5);
    core.reset();
    EXPECT_EQ(storedCoreSetting("DeployChannel").toString(), "???");
}

// ---- cases run in a child process -------------------------------------------

class AppCoreChild : public AppCoreTest { };

TEST_F(AppCoreChild, EmptyLanguageUnderGermanLocale)
{
    // The case needs the German locale variables that EmptyLanguageTakesTheSystemOne sets for the
    // child; elsewhere the result would depend on the machine.
    CHILD_ONLY();
    writeCoreSettings({ { "Language", "" } });
    auto core = makeCore(coreOptions(), AppCore::InstallTranslation);
    EXPECT_EQ(core->language(), "de");
    // The empty setting is filled in with the language found, so a later start reads "de" and no
    // longer asks the system. The check after the reset confirms that this reached storage.
    EXPECT_EQ(coreValue(*core, CoreSettingKeys::Language).toString(), "de");
    EXPECT_EQ(QCoreApplication::translate("subroom", "tr_subroom_format"), "Gruppe %1");
    core.reset();
    EXPECT_EQ(storedCoreSetting("Language").toString(), "de");
}

TEST_F(AppCoreChild, CacheLocationIsAFile)
{
    CHILD_ONLY();
    // Makes sure that the variable passed by the parent took effect; with a normal cache folder
    // the checks below would be about something else.
    ASSERT_TRUE(QFileInfo(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)).isFile());
    auto core = makeCore();
    EXPECT_FALSE(isDeployChannelAvailable(DeployChannel::Insider));
    EXPECT_FALSE(isDeployChannelAvailable(DeployChannel::Internal));
    core->clientService()->setCompanyId("tessaro-internal"); // reaches createDeployChannelFile
    EXPECT_EQ(log.count("failed to create cache directory for deploy channel file"), 1u)
        << describe(log.records());
    // Only Stable and Beta remain. The company would normally bring Insider, but without a marker
    // file the channel is not added.
    EXPECT_EQ(core->deployChannelModel()->rowCount(), 2);
}

TEST_F(AppCoreChild, NetworkInformationGlib)
{
    CHILD_ONLY();
    // The backend has to be loaded before the core is built, since the record is expected from
    // construction and no event loop runs in between.
    ASSERT_TRUE(QNetworkInformation::load(QStringLiteral("glib")));
    auto core = makeCore();
    const auto records = log.withMessage("network connection");
    ASSERT_EQ(records.size(), 1u) << describe(log.records());
    // The order of the fields is part of the check, and unlike the launch record this one has no
    // "obj" field after "func".
    EXPECT_THAT(keysOf(records[0]),
        ::testing::ElementsAre("func", "reachability", "transportMedium", "isMetered", "isBehindCaptivePortal"));
    EXPECT_NE(records[0].field("reachability"), "invalid");
}

} // namespace
