/*
 * Loads small QML documents against the registered core types and checks which names can be
 * created, which can only be named, and which value types the meta-type system knows. Registration
 * runs once for the suite, while each test has an engine of its own. Most checks go through
 * load(), which wraps a body in the imports, creates it and hands back the error text, empty when
 * an object came out. The tables feed the looped tests; types with an interface of their own get
 * hand-written documents. The singleton tests also compare the engine's object with the one C++
 * code uses.
 */
#include "libkelo.h"
#include "room/reaction_registry.h"
#include "video/filter/ml_processing_info.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Every core type under "ruzazu" 1.0, by kind.
const char* const creatableTypes[] = {
    "DynSettings",
    "DynSettingsMap",
    "DynSettingsMapConfig",
    "KeyCombinationListener",
    "KeyRecorder",
    "MultiSelector",
    "PopoutWindow",
    "RefCounterScopedGuard",
    "Setting",
    "SystemSessionRegistrationHelper",
    "WasmSettings",
    "TwoWayBinding",
    "DelayedFlag",
    "FileListModel",
    "FileListProxyModel",
    "IdCollector",
    "ServiceError",
    "PortChecker",
    "AudioDeviceProxyModel",
    "AudioPipelineStage",
    "LinkedAudioDeviceProxyModel",
    "SystemAudioCapture",
    "SoundPlayback",
    "TestCall",
    "VideoSinkBlackHole",
    "VideoOutputAdapter",
    "VideoSizeChangeLimiter",
    "VideoEncoder",
    "VideoDeviceFilterProxyModel",
    "BlueVideoFrameGenerator",
    "DebugVideoFrameGenerator",
    "UserInputReceiver",
    "BackgroundBlurSettings",
    "VideoCapture",
    "BandwidthMeter",
    "BandwidthSettingsSelector",
    "EncoderSettingsSelector",
    "SkarnStream",
    "CompanyProxyModel",
    "RoomProxyModel",
    "RoomParentChainModel",
    "FlatPlatformRoomStructureModel",
    "PlatformSubroomProxyModel",
    "MLBackgroundFilterSettings",
    "PlatformUserProxyModel",
    "FlatPlatformUserProxyModel",
    "FileShareProxyModel",
    "FileShareTransferProxyModel",
    "MeetingProxyModel",
    "NotificationContext",
    "NotificationProxyModel",
    "ChatProxyModel",
    "ChatMasterProxyModel",
    "ChatLanguageProxyModel",
    "MetricsTag",
    "MetricsField",
    "EventMetrics",
    "GaugeMetrics",
    "HistogramMetrics",
    "CountryCode",
    "RandomTesterName",
    "ToolboxCardProxyModel",
    "ToolboxOptionProxyModel",
    "LanguageProxyModel",
    "MediaStatistics",
    "SubroomProxyModel",
    "UserSortProxyModel",
    "UserProxyModel",
    "RaisedHandsProxyModel",
    "StageCaptureProxyModel",
    "PaginatedProxyModel",
    "UserSelector",
    "WaitingUserSubroomModel",
    "UserModelAudioInfo",
};

// These can be the type of a property but not be created. A name may stand in enumerationHolders
// as well, as ProxyManager does, when it also gives enumeration values to QML.
const char* const uncreatableTypes[] = {
    "FeatureManager",
    "DeployChannelModel",
    "RefCounter",
    "SystemUtilities",
    "Updater",
    "GPUDetector",
    "CrashReporter",
    "WasmIdleDetector",
    "PolicyManager",
    "BackendPermissions",
    "PortCheckerChannel",
    "ProxyManager",
    "AudioDevice",
    "AudioDeviceModel",
    "AudioDeviceManager",
    "WebRTCAudioProcessor",
    "VideoFrameSource",
    "VideoDecoder",
    "VpxConfig",
    "CaptureDeviceBase",
    "VideoDeviceInfo",
    "VideoDeviceManager",
    "BandwidthManager",
    "EncoderSettings",
    "NetworkStream",
    "UpstreamHandler",
    "StreamQualitySelector",
    "StreamManager",
    "Subroom",
    "Company",
    "Room",
    "RoomModel",
    "PlatformSubroomModel",
    "User",
    "UserCapabilities",
    "UserModel",
    "UserMedia",
    "AuthenticationService",
    "ClientService",
    "MLBackgroundFilterSettingsManager",
    "PlatformManager",
    "PlatformUser",
    "PlatformUserModel",
    "FlatPlatformUserModel",
    "PlatformUserRoom",
    "PlatformUserWithRoom",
    "FileShareEntry",
    "FileShareTransferModel",
    "FileShareManager",
    "Meeting",
    "MeetingManager",
    "MeetingModel",
    "NotificationInfo",
    "NotificationManager",
    "ChatMsg",
    "ChatModel",
    "ChatLanguageModel",
    "MetricsReceiver",
    "ToolboxCard",
    "ToolboxCardModel",
    "ToolboxManager",
    "ToolboxOption",
    "ToolboxOptionModel",
    "LanguageModel",
    "TranscriptionManager",
    "InterpreterManager",
    "SubroomModel",
};

// Enumeration holders, each with one of its values.
struct Enumeration {
    const char* holder;
    const char* key;
    // A plain number and not the C++ enumerator, so the table doesn't follow along when an
    // enumeration is renumbered.
    int value;
};
// The values are all above zero, so none can be mistaken for the 0 that an int property starts
// with. Keep to such a key when adding a holder.
const Enumeration enumerationHolders[] = {
    { "DeployChannel", "Beta", 1 },
    { "VideoCodec", "VP9", 2 },
    { "BuildEnv", "Production", 4 },
    { "UserHandState", "Hidden", 2 },
    { "MultiFactorCode", "Recovery", 1 },
    { "PortCheckerChannel", "Passed", 2 },
    { "ProxyManager", "Finished", 3 },
    { "StreamContent", "Audio", 3 },
    { "StreamState", "Live", 2 },
    { "StreamDir", "Downstream", 1 },
    { "StreamQuality", "MediumQuality", 1 },
    { "UserSource", "DialIn", 2 },
    { "UserState", "OnBreak", 8 },
    { "UserBandwidthMode", "Minimum", 2 },
    { "UserStageCaptureState", "Paused", 2 },
    { "UserReactionType", "Party", 6 },
    { "VADDetector", "AdjacentSpeechBuffer", 16 },
    { "WebRTCAudioNoiseSuppression", "VeryHigh", 3 },
    { "ChatMsgType", "Invisible", 3 },
    { "PlatformEnv", "Staging", 1 },
    { "ClientService", "Connected", 2 },
    { "AuthenticationService", "WrongCredentials", 4 },
    { "FileShareAccessLevel", "VisibleDownloadableForParticipants", 2 },
    { "FileShareCategory", "ModeratorFiles", 1 },
    { "FileShareFileType", "Unknown", 11 },
    { "FileShareTransferStatus", "Finished", 5 },
    { "UploadError", "FileLimitExceeded", 2 },
    { "MeetingState", "Canceled", 3 },
    { "NotificationType", "Error", 3 },
    { "NotificationInfo", "Priority_High", 3 },
    { "ToolboxOptionStyle", "Danger", 3 },
    { "ToolboxOptionType", "Context", 5 },
};

class RegistrationTest : public ::testing::Test {
protected:
    // QML registrations hold for the whole process, so one call before the first test serves the
    // engines of all tests.
    static void SetUpTestSuite() { libkelo::registerAllTypes(); }

    // Errors of a document that imports the core types; empty when it loads.
    QString load(const QString& body)
    {
        QQmlComponent component(&engine);
        // The text comes from memory; the URL only gives the document a base address and a name.
        // The imports are registered modules with nothing to fetch, so create() can follow at
        // once.
        component.setData(
            ("import QtQml\nimport ruzazu 1.0\n" + body).toUtf8(), QUrl("qrc:/registration/document.qml"));
        // create() hands the object to the caller, so it is deleted when load() returns. Whether
        // there is an object decides the outcome: errors are read only when there is none.
        std::unique_ptr<QObject> object(component.create());
        if (object)
            return QString();
        QStringList errors;
        // description() leaves out the URL and line number, so callers can compare the whole text.
        // Several errors are joined by line breaks, so a match with a single message also means
        // that there was just one error.
        for (const QQmlError& error : component.errors())
            errors << error.description();
        return errors.join('\n');
    }

    // The fixture is built anew for each test, so no engine state is carried from one test to the
    // next.
    QQmlEngine engine;
};

} // namespace

// The empty braces matter: each of these types must come up with no property set, so giving one of
// them a required property would break this test.
TEST_F(RegistrationTest, EveryCreatableTypeIsCreatedFromQml)
{
    for (const char* name : creatableTypes)
        EXPECT_EQ(load(QString("%1 {}").arg(name)), QString()) << name;
}

TEST_F(RegistrationTest, UncreatableTypesAreNamedButNotCreated)
{
    for (const char* name : uncreatableTypes) {
        // Declaring the property needs the name to resolve to an object type; the null keeps an
        // instance out of it.
        EXPECT_EQ(load(QString("QtObject { property %1 held: null }").arg(name)), QString()) << name;
        EXPECT_EQ(load(QString("%1 {}").arg(name)), "Provided by the dark side") << name;
    }
    // The loop compares with the literal text, so a changed reason can't slip through by changing
    // on both sides.
    EXPECT_EQ(libkelo::uncreatableReason(), "Provided by the dark side");
}

TEST_F(RegistrationTest, EnumerationHoldersGiveTheirValuesOnly)
{
    for (const Enumeration& e : enumerationHolders) {
        // The two-string arg() fills %1 and %2 in one pass, and the int then takes the lowest
        // marker left, %3. The first row becomes "property int v: DeployChannel.Beta" with v
        // compared to 1. Putting the value first would land it in %1.
        EXPECT_EQ(load(QString("QtObject { property int v: %1.%2; Component.onCompleted: if (v !== %3) throw 'v' }")
                           .arg(e.holder, e.key)
                           .arg(e.value)),
            QString())
            << e.holder;
        // A holder is there for its values alone, so creating one gives the same reason as the
        // uncreatable types.
        EXPECT_EQ(load(QString("%1 {}").arg(e.holder)), "Provided by the dark side") << e.holder;
    }
}

TEST_F(RegistrationTest, PipelineStagesAreReadFromQml)
{
    // The enumeration value is read from the type name, the methods from the created object. For
    // description(7) only the start of the text is compared, so the rest may change freely.
    EXPECT_EQ(load("AudioPipelineStage { Component.onCompleted: { if (allStages().length !== 7 "
                   "|| toString(AudioPipelineStage.RNNoise) !== 'RNNoise' || description(7).indexOf('Oups') !== 0) "
                   "throw 'stages' } }"),
        QString());
}

TEST_F(RegistrationTest, RelayStreamStatusesAreReadFromQml)
{
    // A fresh stream is compared with Disconnected, which is 4, and not with Starting, which is 0:
    // its first status is not simply the zero value.
    EXPECT_EQ(load("SkarnStream { Component.onCompleted: if (status !== SkarnStream.Disconnected "
                   "|| SkarnStream.Starting !== 0 || SkarnStream.Live !== 1 || SkarnStream.Disconnected !== 4 "
                   "|| skarnVersion !== 'unknown' || downstream) throw 'status' }"),
        QString());
}

// ServiceError can't join enumerationHolders, because that test demands that a holder can't be
// created, and this type stands among the creatable ones.
TEST_F(RegistrationTest, ServiceErrorCodesAreComparedByName)
{
    EXPECT_EQ(load("QtObject { property int v: ServiceError.TokenOutdated; "
                   "Component.onCompleted: if (v !== 8 || ServiceError.UnknownError !== 14) throw 'v' }"),
        QString());
}

// The lookup goes by the written name, and a name the meta-type system doesn't know gives an
// invalid QMetaType. Lists and pointers need entries of their own: RoomInfo and QList<RoomInfo>
// are separate types. The test uses no engine, but needs the fixture for its registration step.
TEST_F(RegistrationTest, ValueTypesAreKnownByName)
{
    // One name a line: add yours beside the names of your folder.
    // clang-format off
    for (const char* name : {
             "Updater::Status",
             "DeployChannel::Channel",
             "VideoFrameData",
             "WId",
             "FieldMap",
             "TagMap",
             "QSet<QString>",
             "Qt::Key",
             "QList<Qt::Key>",
             "BuildEnv::Type",
             "QAbstractSocket::SocketState",
             "QAbstractSocket::SocketError",
             "KeyframeOnDemandSettings",
             "UserInputMouseState",
             "UserPermissionType",
             "ShutdownReason",
             "RoomInfo",
             "QList<RoomInfo>",
             "UserHandState::State",
             "BackendPermissionsInfo",
             "MultiFactorCode::Type",
             "std::shared_ptr<grpc::Channel>",
             "GrpcSharedChannel",
             "ErrorInfo",
             "RoomFeature",
             "ServiceError::Code",
             "PortCheckerChannel::State",
             "ProxyManager::Mode",
             "ProxyManager::StatusCode",
             "ProxyManager::State",
             "ProxyTester::Result",
             "AudioData",
             "AudioDeviceInfo",
             "QList<AudioDeviceInfo>",
             "audio::DeviceOpenResult",
             "VideoFrameTransforms",
             "QVideoFrame",
             "VpxConfig::Config",
             "MediaStreamInfo",
             "QList<MediaStreamInfo>",
             "MediaServerInfo",
             "QList<MediaServerInfo>",
             "StreamContent::Type",
             "QList<StreamContent::Type>",
             "MediaStream*",
             "BandwidthManager::Mode",
             "MediaCodecs",
             "NetworkStream::StreamStatus",
             "NetworkStream::TransportType",
             "SkarnStream::StreamStatus",
             "UserInfo",
             "UserReaction",
             "User::AudioDownstreamState",
             "User*",
             "UserMedia*",
             "ChatMsgInfo",
             "SubroomInfo",
             "PlatformEnv",
             "CompanyInfo",
             "QList<CompanyInfo>",
             "QList<Room*>",
             "MLBackgroundFilterSettings::Config",
             "PlatformUserInfo",
             "QList<PlatformUserInfo>",
             "QList<PlatformUser*>",
             "FileShareInfo",
             "QList<FileShareInfo>",
             "FileShareRoomSettings",
             "FileShareBackendCreator",
             "CameraStreamInfo",
             "BackgroundBlurSettingsInfo",
             "MeetingInfo",
             "QList<MeetingInfo>",
             "AudioEncoder*",
             "NetworkStream::ConnectionMode",
             "ToolboxOptionInfo",
             "QList<ToolboxOptionInfo>",
             "ToolboxCardInfo",
             "QList<ToolboxCardInfo>",
         })
        // clang-format on
        EXPECT_TRUE(QMetaType::fromName(name).isValid()) << name;
}

TEST_F(RegistrationTest, MLProcessingInfoIsOneSingleton)
{
    EXPECT_EQ(load("QtObject { property bool available: MLProcessingInfo.mlProcessingAvailable; "
                   "property string name: MLProcessingInfo.modelName(MLProcessingInfo.MediaPipe); "
                   "Component.onCompleted: if (!available || name !== 'MediaPipe') throw 'singleton' }"),
        QString());
    // The engine must hand out the very object that C++ code gets from instance(); a second one
    // would split their state.
    EXPECT_EQ(engine.singletonInstance<MLProcessingInfo*>(qmlTypeId("ruzazu", 1, 0, "MLProcessingInfo")),
        MLProcessingInfo::instance());
    // Only some error is asked for, because the text for creating a singleton isn't the library's
    // own reason.
    EXPECT_NE(load("MLProcessingInfo {}"), QString());
}

TEST_F(RegistrationTest, ReactionRegistryIsOneSingletonThatNoEngineDeletes)
{
    const QString body = "QtObject { Component.onCompleted: if (ReactionRegistry.toReactionId(UserReactionType.Wow) "
                         "!== 'std:wow' || ReactionRegistry.toReactionId(UserReactionType.None) !== '') throw 'ids' }";
    EXPECT_EQ(load(body), QString());
    EXPECT_EQ(engine.singletonInstance<ReactionRegistry*>(qmlTypeId("ruzazu", 1, 0, "ReactionRegistry")),
        ReactionRegistry::instance());
    {
        // A second engine must get the same object, and it is destroyed at the end of the block
        // while the first engine goes on using that object.
        QQmlEngine other;
        EXPECT_EQ(other.singletonInstance<ReactionRegistry*>(qmlTypeId("ruzazu", 1, 0, "ReactionRegistry")),
            ReactionRegistry::instance());
    }
    // Loading the same document again calls into the registry after the other engine is gone,
    // which needs the instance to have outlived it.
    EXPECT_EQ(load(body), QString());
    EXPECT_NE(load("ReactionRegistry {}"), QString());
}

TEST_F(RegistrationTest, FileShareModelsTakeListsFromQml)
{
    // The lists mix enumeration names with plain numbers, as in [0, 2] for the access levels.
    // ModeratorFiles reads back as 1, the number it has in enumerationHolders, and size is
    // compared with 0 as no source model is set.
    EXPECT_EQ(load("FileShareProxyModel { groupKey: FileShareProxyModel.GroupByFileType; "
                   "filterCategories: [FileShareCategory.ModeratorFiles]; "
                   "filterFilePermissions: [FileShareProxyModel.PermissionCanDelete]; "
                   "filterAccessLevels: [0, 2]; filterFileTypes: [FileShareFileType.Pdf]; "
                   "Component.onCompleted: if (filterCategories.length !== 1 || filterCategories[0] !== 1 "
                   "|| filterAccessLevels.length !== 2 || filterFilePermissions[0] !== 1 "
                   "|| filterFileTypes[0] !== 1 || size !== 0) throw 'lists' }"),
        QString());
    // Upload is taken from FileShareTransferModel, a type that can't be created but still gives
    // its enumeration values by name. The collapsed sections are strings, unlike the two filters.
    EXPECT_EQ(load("FileShareTransferProxyModel { categoryFilter: [FileShareCategory.ParticipantFiles]; "
                   "transferTypeFilter: [FileShareTransferModel.Upload]; collapsedSections: ['Upload']; "
                   "Component.onCompleted: if (transferTypeFilter[0] !== 1 || categoryFilter.length !== 1 "
                   "|| allTransferProgress !== 0) throw 'lists' }"),
        QString());
}
