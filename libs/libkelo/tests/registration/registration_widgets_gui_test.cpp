// Every registration of the core library against one table: the set, each
// name's kind and import, and one check per kind that QML (or the meta-type
// system) sees it as its kind says.
#include "audio/bass_audio_backend.h"
#include "core/qml_registration.h"
#include "libkelo.h"
#include "qml_type_description.h"
#include "qt_test_printers.h"
#include "room/reaction_registry.h"
#include "transport/network_stream.h"
#include "video/filter/ml_processing_info.h"
#include "zentra_frameless_window.h"
#include "zentra_window.h"
#ifdef REGISTRATION_WITH_SHELL_TYPES
#include "shell_types/shell_types.h"
#endif

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QMetaEnum>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSet>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>

using libkelo::qml::Kind;

// A signal and a slot written with the short name of a value type, as the
// application's own classes write them.
using StreamStatus = NetworkStream::StreamStatus;

// The moc writes parameter types into the signature as they are spelled in the class, so this
// signal is recorded as statusChanged(StreamStatus), not with the qualified name. The queued
// connection test depends on that spelling.
class StatusSender : public QObject {
    Q_OBJECT

signals:
    // Emitted by the queued connection test with NetworkStream::Live, with no other state
    // attached.
    void statusChanged(StreamStatus status);
};

// Keeps what it is sent, so a test can tell a call not yet delivered (empty list) from one
// delivered with the right value.
class StatusReceiver : public QObject {
    Q_OBJECT

public slots:
    // The parameter is spelled as in StatusSender::statusChanged, because SIGNAL() and SLOT()
    // connections compare the signatures as text.
    void take(StreamStatus status) { received.append(status); }

public:
    // Values in order of arrival; a duplicate delivery would show as a second entry.
    QList<StreamStatus> received;
};

namespace {

// One expected registration. The tests take their work from these rows through rowsOf(), so adding
// a row also adds the checks of its kind.
struct Row {
    // The module a document must import to use the name. It is also part of the identity of the
    // row, see keyOf(), and decides which engine and which expected error text a test uses.
    QString uri;
    // The name as QML writes it or, for value types, exactly as QMetaType::fromName() must find
    // it, with template arguments and pointer stars included.
    QString name;
    // Selects the test that covers the row. A kind that differs from the real registration is
    // reported by the table test.
    Kind kind;
    // One key of the type's enumerations and its value; empty when not checked by value.
    QString key;
    // Means something only together with a key. Zero cannot stand for "not checked", since
    // UserHandState.Raised is expected to be 0.
    int value = 0;
    // A type that a later change builds: it must not be registered yet.
    bool pending = false;
    // Registered by the application on top of the core (its shell types):
    // the core must not register it; the application's build of this test
    // checks it with the rest.
    bool byApplication = false;
};

// Whether this build of the test registers the application's shell types too.
#ifdef REGISTRATION_WITH_SHELL_TYPES
constexpr bool withShellTypes = true;
#else
// The macro as a constant, so that tests can use it in ordinary conditions. The application's rows
// stay in the table in both builds: with false they are checked to be absent, with true to be
// present.
constexpr bool withShellTypes = false;
#endif

// A row under another import: row("Name", Kind::Creatable, nullptr, 0, "OtherImport").
Row row(const char* name, Kind kind, const char* key = nullptr, int value = 0, const char* uri = libkelo::qmlUri)
{
    // A null key becomes a null QString, which isEmpty() reports as empty, so expectEnumsResolve()
    // skips the check by value. The byApplication member is not listed and keeps its default of
    // false until application() sets it.
    return { uri, name, kind, key, value, false };
}
// Takes no key, since the creation test does not look at enumerations. Enumerations of creatable
// types need a test of their own, as ServiceError has.
Row creatable(const char* name) { return row(name, Kind::Creatable); }
Row uncreatable(const char* name, const char* key = nullptr, int value = 0)
{
    // Without a key the enumerations of the class are still tried in QML, but no number is fixed
    // by the table.
    return row(name, Kind::Uncreatable, key, value);
}
// For singletons under the core's import, which processWide() takes to be one object for the whole
// process. A singleton of a module needs its own uri, or it lands in the wrong test.
Row singleton(const char* name) { return row(name, Kind::Singleton); }
// Key and value have no defaults here, so a holder cannot be added to the table without one number
// to check.
Row enumerations(const char* name, const char* key, int value) { return row(name, Kind::Enumerations, key, value); }
// The core's uri is part of the row even though a meta type is not imported; keyOf() uses it to
// match the row with the recorded registration.
Row metaType(const char* name) { return row(name, Kind::MetaType); }
// Another name for a type that has a meta type. ValueTypesAreKnownByTheirNames checks that the
// name leads to the recorded type and not merely to some valid one.
Row alias(const char* name) { return row(name, Kind::Alias); }
// The UI library's modules: unversioned, and their singletons belong to one engine each.
constexpr const char* zentraUri = "Zentra";
// Rows with this import are not wrapped in application(), because the core registers these
// elements itself. create() picks a different engine for them when the application's modules are
// not linked.
constexpr const char* stageCaptureUri = "Corvane.Components.StageCapture";
// The uri makes processWide() false, so the row is tested for a separate object in each engine.
Row zentraSingleton(const char* name) { return row(name, Kind::Singleton, nullptr, 0, zentraUri); }
// The uri parameter serves the submodules, such as Zentra.Datavis for GraphData, since a type is
// found only under the import that exports it.
Row zentraCreatable(const char* name, const char* uri = zentraUri) { return row(name, Kind::Creatable, nullptr, 0, uri); }
constexpr const char* zentraDatavisUri = "Zentra.Datavis";
constexpr const char* zentraAnalyticsUri = "Zentra.Analytics";
// Its uri makes the uncreatable test expect zentraUncreatableReason and leave the enumerations
// out.
Row zentraUncreatable(const char* name) { return row(name, Kind::Uncreatable, nullptr, 0, zentraUri); }
// A name used here also needs an entry in zentraValueTypes(). Without one the table test finds no
// registration, and the value type test has no expected type to compare with.
Row zentraMetaType(const char* name) { return row(name, Kind::MetaType, nullptr, 0, zentraUri); }
// The value types that the UI library's module registers by name at start.
const QHash<QString, QMetaType>& zentraValueTypes()
{
    // The expected types come from the C++ types through fromType(), independent of the names.
    // That lets a test notice a name that is registered for a different type. The keys must match
    // the row names character by character.
    static const QHash<QString, QMetaType> types = {
        { "ZentraFramelessWindow::Borders", QMetaType::fromType<ZentraFramelessWindow::Borders>() },
        { "ZentraWindow::ZentraWindowType", QMetaType::fromType<ZentraWindow::ZentraWindowType>() },
    };
    // A reference to the static map, so callers can take cbegin() and cend() in separate calls and
    // still iterate over one and the same container.
    return types;
}
// What QML says of a UI library type made uncreatable without a reason.
constexpr const char* zentraUncreatableReason = "Type cannot be created in QML.";
// No row is pending now; the next type a later change builds is written pending(creatable("Name")).
[[maybe_unused]] Row pending(Row row)
{
    // Works on its own copy and hands it back, so it can wrap a call of any row builder inside the
    // table. The row is then expected to be absent, and the table test fails as soon as the type
    // is registered.
    row.pending = true;
    return row;
}
Row application(Row row)
{
    // Unlike pending, this does not switch the row off for good: checked() lets it through where
    // the shell types are registered. Wrapped around uncreatable("AppInfo"), for example, it
    // leaves kind and uri as they were.
    row.byApplication = true;
    return row;
}
// A row this build checks: not pending, and the application's only where it registers them.
bool checked(const Row& row) { return !row.pending && (!row.byApplication || withShellTypes); }

// Every registration of the core library and every named type of the UI
// library's modules (as their generated type descriptions list them), by kind.
// A change that registers a type adds its row here; one that builds a pending
// type switches its row on.
// clang-format off
const QList<Row>& table()
{
    // Built on the first call and shared afterwards. The order of the rows has no meaning, but a
    // name may appear once for QML and once as a value type at most: PlatformEnv is in both
    // groups, while a second row in the same group is reported as "two rows".
    static const QList<Row> rows = {
        // Creatable; SkarnStream among them (QML declares relay streams), and
        // AudioPipelineStage (an object for its invokable operations in every engine).
        creatable("AudioDeviceProxyModel"),
        creatable("BackgroundBlurSettings"),
        creatable("BandwidthMeter"),
        creatable("BandwidthSettingsSelector"),
        creatable("BlueVideoFrameGenerator"),
        creatable("DebugVideoFrameGenerator"),
        creatable("ChatLanguageProxyModel"),
        creatable("ChatMasterProxyModel"),
        creatable("ChatProxyModel"),
        creatable("CompanyProxyModel"),
        creatable("DynSettings"),
        creatable("DynSettingsMap"),
        creatable("DynSettingsMapConfig"),
        creatable("EncoderSettingsSelector"),
        creatable("FlatPlatformUserProxyModel"),
        creatable("KeyCombinationListener"),
        creatable("KeyRecorder"),
        creatable("LanguageProxyModel"),
        creatable("LinkedAudioDeviceProxyModel"),
        creatable("MediaStatistics"),
        creatable("MultiSelector"),
        creatable("MeetingProxyModel"),
        creatable("NotificationContext"),
        creatable("NotificationProxyModel"),
        creatable("PlatformSubroomProxyModel"),
        creatable("PlatformUserProxyModel"),
        creatable("PopoutWindow"),
        creatable("RefCounterScopedGuard"),
        creatable("RoomParentChainModel"),
        creatable("RoomProxyModel"),
        creatable("ServiceError"),
        creatable("Setting"),
        creatable("SoundPlayback"),
        creatable("SpeakerCandidates"),
        creatable("SubroomProxyModel"),
        creatable("SystemAudioCapture"),
        creatable("SystemSessionRegistrationHelper"),
        creatable("ToolboxCardProxyModel"),
        creatable("ToolboxOptionProxyModel"),
        creatable("UserModelAudioInfo"),
        creatable("UserProxyModel"),
        creatable("UserSortProxyModel"),
        creatable("RaisedHandsProxyModel"),
        creatable("UserSelector"),
        creatable("VideoAutoGrid"),
        // The stage capture's elements, in the application's capture module.
        row("LocalRecorder", Kind::Creatable, nullptr, 0, stageCaptureUri),
        row("QmlMediaGenerator", Kind::Creatable, nullptr, 0, stageCaptureUri),
        row("RTMPStreamer", Kind::Creatable, nullptr, 0, stageCaptureUri),
        creatable("VideoSinkBlackHole"),
        creatable("VideoCapture"),
        creatable("VideoDeviceFilterProxyModel"),
        creatable("VideoEncoder"),
        creatable("VideoOutputAdapter"),
        creatable("VideoSizeChangeLimiter"),
        creatable("WasmSettings"),
        creatable("TwoWayBinding"),
        creatable("DelayedFlag"),
        creatable("WaitingUserSubroomModel"),
        creatable("FlatPlatformRoomStructureModel"),
        creatable("FileListModel"),
        creatable("FileListProxyModel"),
        creatable("TestCall"),
        creatable("StageCaptureProxyModel"),
        creatable("AppAudioSource"),
        creatable("PaginatedProxyModel"),
        creatable("FileShareProxyModel"),
        creatable("FileShareTransferProxyModel"),
        creatable("IdCollector"),
        creatable("MLBackgroundFilterSettings"),
        creatable("MetricsTag"),
        creatable("MetricsField"),
        creatable("EventMetrics"),
        creatable("GaugeMetrics"),
        creatable("HistogramMetrics"),
        creatable("UserInputReceiver"),
        creatable("CountryCode"),
        creatable("RandomTesterName"),
        creatable("PortChecker"),
        creatable("SkarnStream"),
        creatable("AudioPipelineStage"),
        // The UI library's.
        zentraCreatable("FPSMeter"),
        zentraCreatable("LagDetector"),
        zentraCreatable("GraphData", zentraDatavisUri),
        zentraCreatable("LineGraph", zentraDatavisUri),
        zentraCreatable("Analytics", zentraAnalyticsUri),
        zentraCreatable("UserAgent", zentraAnalyticsUri),
        // The application's QML modules'.
        application(row("MergeRequestInfoProvider", Kind::Creatable, nullptr, 0, "Corvane.Components")),
        application(row("DesignTokensBase", Kind::Creatable, nullptr, 0, "Corvane.Style.Tokens")),
        application(row("CorvaneDesignTokensLight", Kind::Creatable, nullptr, 0, "Corvane.Style.Tokens")),
        application(row("CorvaneDesignTokensDark", Kind::Creatable, nullptr, 0, "Corvane.Style.Tokens")),
        application(row("CorvaneDesignTokensA11yLight", Kind::Creatable, nullptr, 0, "Corvane.Style.Tokens")),
        // Uncreatable; the keys are those of one of the type's enums.
        uncreatable("MLBackgroundFilterSettingsManager"),
        uncreatable("VpxConfig"),
        uncreatable("VideoDecoder"),
        uncreatable("StreamManager"),
        uncreatable("CloneUsersProvider"),
        uncreatable("KeloStateDebugTool"),
        uncreatable("AudioDevice"),
        uncreatable("AudioDeviceManager"),
        uncreatable("WebRTCAudioProcessor"),
        uncreatable("AudioDeviceModel"),
        uncreatable("AuthenticationService", "WrongCredentials", 4),
        uncreatable("BackendPermissions"),
        uncreatable("BandwidthManager"),
        uncreatable("CaptureDeviceBase"),
        uncreatable("ChatLanguageModel"),
        uncreatable("ChatModel"),
        uncreatable("ChatMsg"),
        uncreatable("ClientService", "Connected", 2),
        uncreatable("Company"),
        uncreatable("EncoderSettings"),
        uncreatable("FeatureManager"),
        uncreatable("FlatPlatformUserModel"),
        uncreatable("GlobalKeyListener", "Failed", 3),
        uncreatable("InterpreterManager"),
        uncreatable("LanguageModel"),
        uncreatable("DeployChannelModel"),
        uncreatable("MediaStream"),
        uncreatable("Meeting"),
        uncreatable("MeetingManager"),
        uncreatable("MeetingModel"),
        uncreatable("NotificationInfo", "Priority_High", 3),
        uncreatable("NotificationManager"),
        uncreatable("PlatformManager"),
        uncreatable("PlatformSubroomModel"),
        uncreatable("PlatformUser"),
        uncreatable("PlatformUserModel"),
        uncreatable("PlatformUserRoom"),
        uncreatable("PlatformUserWithRoom"),
        uncreatable("PortCheckerChannel", "Passed", 2),
        uncreatable("ProxyManager", "Finished", 3),
        uncreatable("RefCounter"),
        uncreatable("Room"),
        uncreatable("RoomModel"),
        uncreatable("SpeakerContribution"),
        uncreatable("Subroom"),
        uncreatable("SubroomModel"),
        uncreatable("SystemUtilities"),
        uncreatable("ToolboxCard"),
        uncreatable("ToolboxCardModel"),
        uncreatable("ToolboxManager"),
        uncreatable("ToolboxOption"),
        uncreatable("ToolboxOptionModel"),
        uncreatable("TranscriptionManager"),
        uncreatable("Updater"),
        uncreatable("User"),
        uncreatable("UserCapabilities"),
        uncreatable("UserMedia"),
        uncreatable("UserModel"),
        uncreatable("VideoDeviceInfo"),
        uncreatable("VideoDeviceManager"),
        uncreatable("VideoFrameSource"),
        uncreatable("UpstreamHandler"),
        uncreatable("NetworkStream"),
        uncreatable("StreamQualitySelector"),
        uncreatable("GPUDetector"),
        uncreatable("CrashReporter"),
        uncreatable("WasmIdleDetector"),
        uncreatable("PolicyManager"),
        uncreatable("FileShareManager"),
        uncreatable("FileShareEntry"),
        uncreatable("FileShareTransferModel"),
        uncreatable("MetricsReceiver"),
        singleton("MLProcessingInfo"),
        singleton("ReactionRegistry"),
        // The UI library's, one per engine.
        zentraSingleton("FocusTool"),
        zentraSingleton("ZentraUtils"),
        zentraSingleton("Platform"),
        zentraSingleton("SystemFont"),
        zentraSingleton("Utils"),
        zentraSingleton("LayoutTypes"),
        zentraSingleton("ScreenBreakpoints"),
        zentraSingleton("ShortcutGlobals"),
        zentraSingleton("ZentraConfig"),
        zentraSingleton("ZentraDebug"),
        zentraSingleton("ZentraViewState"),
        row("ZentraAccessibility", Kind::Singleton, nullptr, 0, "Zentra.Accessibility"),
        row("DialogReferenceCounter", Kind::Singleton, nullptr, 0, "Zentra.Utils"),
        row("TraversalTools", Kind::Singleton, nullptr, 0, "Zentra.Utils"),
        // The application's, one per engine.
        application(row("NetworkInformationBridge", Kind::Singleton, nullptr, 0, "Corvane.Util")),
        application(row("NetworkInformationHelper", Kind::Singleton, nullptr, 0, "Corvane.Util")),
        application(row("Icons", Kind::Singleton, nullptr, 0, "Corvane.Assets.Icons")),
        application(row("DesignTokens", Kind::Singleton, nullptr, 0, "Corvane.Style.Tokens")),
        application(row("ConsoleFont", Kind::Singleton, nullptr, 0, "Corvane.Components.Metric")),
        application(row("NewsFeedMarkup", Kind::Singleton, nullptr, 0, "Corvane.Components")),
        // The UI library's windows, dialog tracking and screen-share frame.
        zentraCreatable("ZentraWindow"),
        zentraCreatable("ZentraFramelessWindow"),
        zentraCreatable("ZentraCutoutWindow"),
        zentraCreatable("ZentraFloatingWindow"),
        zentraCreatable("ZentraShadowWindow"),
        zentraCreatable("DialogRefCounter"),
        zentraCreatable("ZentraScreenFrame"),
        // The multi-line field's watch for words too long to lay out at word ends.
        zentraCreatable("LongWordWatcher"),
        // The multi-line field's keeper of shaped paragraphs from layout to drawing.
        zentraCreatable("ShapedTextCache"),
        zentraUncreatable("DialogCheck"),
        // Enumeration holders, UserState among them (a gadget cannot be an object type).
        enumerations("UserBandwidthMode", "Minimum", 2),
        enumerations("StreamState", "Live", 2),
        enumerations("StreamContent", "Audio", 3),
        enumerations("StreamDir", "Downstream", 1),
        enumerations("DeployChannel", "Beta", 1),
        enumerations("UserHandState", "Raised", 0),
        enumerations("UserStageCaptureState", "Paused", 2),
        enumerations("UserSource", "DialIn", 2),
        enumerations("UserReactionType", "Party", 6),
        enumerations("NotificationType", "Error", 3),
        enumerations("MeetingState", "Canceled", 3),
        enumerations("WebRTCAudioNoiseSuppression", "VeryHigh", 3),
        enumerations("VADDetector", "AdjacentSpeechBuffer", 16),
        enumerations("MultiFactorCode", "Recovery", 1),
        enumerations("VideoCodec", "VP9", 2),
        enumerations("StreamQuality", "MediumQuality", 1),
        enumerations("CameraPosition", "FrontFace", 2),
        enumerations("ChatMsgType", "Invisible", 3),
        enumerations("ToolboxOptionStyle", "Danger", 3),
        enumerations("ToolboxOptionType", "Context", 5),
        enumerations("BuildEnv", "Production", 4),
        enumerations("PlatformEnv", "Staging", 1),
        enumerations("FileShareAccessLevel", "VisibleDownloadableForParticipants", 2),
        enumerations("FileShareCategory", "ModeratorFiles", 1),
        enumerations("FileShareFileType", "Unknown", 11),
        enumerations("FileShareTransferStatus", "Finished", 5),
        enumerations("UploadError", "FileLimitExceeded", 2),
        enumerations("UserState", "OnBreak", 8),
        // Value types under their own names.
        metaType("AudioDeviceInfo"),
        metaType("audio::DeviceOpenResult"),
        metaType("CommunicationDevice::Type"),
        metaType("QList<CommunicationDevice::Type>"),
        metaType("const Subroom*"),
        metaType("SubroomInfo"),
        metaType("QList<PlatformUserWithRoom*>"),
        metaType("UserPermissionType"),
        metaType("ShutdownReason"),
        metaType("UserInfo"),
        metaType("MeetingInfo"),
        metaType("MeetingState::State"),
        metaType("QList<MeetingInfo>"),
        metaType("RoomInfo"),
        metaType("QList<RoomInfo>"),
        metaType("UserBandwidthMode::Mode"),
        metaType("UserHandState::State"),
        metaType("UserStageCaptureState::State"),
        metaType("RTMPStreamer::StreamingProvider"),
        metaType("QMediaRecorder::RecorderState"),
        metaType("VideoFrameSink*"),
        metaType("VideoFrameSource*"),
        metaType("AudioSource*"),
        metaType("MediaFrame"),
        metaType("PlatformUserInfo"),
        metaType("QList<PlatformUserInfo>"),
        metaType("Updater::Status"),
        metaType("AudioData"),
        metaType("AudioDeviceType"),
        metaType("VideoDeviceInfo::Type"),
        metaType("QList<VideoDeviceInfo::Data>"),
        metaType("ChatMsgInfo"),
        metaType("BackendPermissionsInfo"),
        metaType("VideoFrameTransforms"),
        metaType("DeployChannel::Channel"),
        metaType("NotificationType::Type"),
        metaType("NotificationInfo::Priority"),
        metaType("VideoFrameData"),
        metaType("MultiFactorCode::Type"),
        metaType("StreamState::Type"),
        metaType("StreamContent::Type"),
        metaType("StreamDir::Type"),
        metaType("VpxConfig::Config"),
        metaType("CameraPosition::Position"),
        metaType("BackgroundBlurSettingsInfo"),
        metaType("MLBackgroundFilterSettings::Config"),
        metaType("std::function<std::unique_ptr<FileShareBaseBackend>()>"),
        metaType("ToolboxCardInfo"),
        metaType("QList<CompanyInfo>"),
        metaType("QList<ToolboxCardInfo>"),
        metaType("QList<ToolboxOptionInfo>"),
        metaType("QList<Room*>"),
        metaType("ToolboxOptionInfo"),
        metaType("MediaStreamInfo"),
        metaType("MediaServerInfo"),
        metaType("QList<MediaServerInfo>"),
        metaType("QList<StreamContent::Type>"),
        metaType("MediaStream*"),
        metaType("QList<MediaStreamInfo>"),
        metaType("AuthenticationService::AuthenticationCode"),
        metaType("BandwidthManager::Mode"),
        metaType("std::shared_ptr<grpc::Channel>"),
        metaType("QSet<QString>"),
        metaType("Qt::Key"),
        metaType("QList<Qt::Key>"),
        metaType("ErrorInfo"),
        metaType("RoomFeature"),
        metaType("BuildEnv::Type"),
        metaType("PlatformEnv::Environment"),
        metaType("QAbstractSocket::SocketState"),
        metaType("QAbstractSocket::SocketError"),
        metaType("IPortChecker*"),
        metaType("PortCheckerChannel::State"),
        metaType("ProxyManager::Mode"),
        metaType("ProxyManager::State"),
        metaType("ProxyManager::StatusCode"),
        metaType("KeyframeOnDemandSettings"),
        metaType("UserInputMouseState"),
        metaType("QList<AudioDeviceInfo>"),
        metaType("AudioEncoder*"),
        metaType("CaptureDeviceBase::Status"),
        metaType("CaptureDeviceBase::ErrorType"),
        metaType("VideoDeviceInfo*"),
        metaType("CameraStreamInfo"),
        metaType("BackgroundBlurSettings*"),
        metaType("ScreenLayout"),
        metaType("PlatformEnv"),
        metaType("CompanyInfo"),
        metaType("QList<PlatformUser*>"),
        metaType("FileShareInfo"),
        metaType("QList<FileShareInfo>"),
        metaType("FileShareRoomSettings"),
        metaType("FileSource"),
        metaType("QList<FileSource>"),
        metaType("FileUploaderError::Enum"),
        metaType("ProxyTester::Result"),
        metaType("UserReaction"),
        metaType("User::AudioDownstreamState"),
        metaType("User*"),
        metaType("QList<User*>"),
        metaType("UserMedia*"),
        metaType("ClientService::State"),
        metaType("MediaCodecs"),
        metaType("NetworkStream::StreamStatus"),
        metaType("NetworkStream::TransportType"),
        metaType("NetworkStream::ConnectionMode"),
        metaType("SkarnStream::StreamStatus"),
        metaType("QVideoFrame"),
        metaType("std::chrono::steady_clock::time_point"),
        zentraMetaType("ZentraFramelessWindow::Borders"),
        zentraMetaType("ZentraWindow::ZentraWindowType"),
        // Short names of value types.
        alias("StreamStatus"),
        alias("TransportType"),
        alias("ConnectionMode"),
        alias("VideoMapMode"),
        alias("PixelFormat"),
        alias("WId"),
        alias("VideoDeviceInfo::IndexT"),
        alias("Status"),
        alias("ErrorType"),
        alias("ServiceError::Code"),
        alias("FieldMap"),
        alias("TagMap"),
        alias("GrpcSharedChannel"),
        alias("FileShareBackendCreator"),
        // The application's shell types.
        application(uncreatable("AppInfo")),
        application(uncreatable("AppState", "StateInRoom", 7)),
        application(uncreatable("AccessibilityManager")),
        application(uncreatable("ScreenOrientationManager")),
        application(alias("State")),
        application(alias("ViewState")),
    };
    // Returned by reference, so the loops over table() do not copy the list; rowsOf() makes the
    // copies that the tests work on.
    return rows;
}
// clang-format on

const char* kindName(Kind kind)
{
    // There is no default case, so a compiler that warns about unhandled enumerators points here
    // when a kind is added.
    switch (kind) {
    case Kind::Creatable:
        return "creatable";
    case Kind::Uncreatable:
        return "uncreatable";
    case Kind::Singleton:
        return "singleton";
    case Kind::Enumerations:
        return "enumeration holder";
    case Kind::MetaType:
        return "meta type";
    case Kind::Alias:
        return "alias";
    }
    // Reached only with a value that is none of the enumerators above; the function must return
    // something printable for the failure message.
    return "?";
}

// QML type names and value type names are apart: "PlatformEnv" may be both.
QString keyOf(const QString& uri, const QString& name, Kind kind)
{
    // Meta types and aliases share one group because both are looked up by name in the same
    // meta-type system, where one name can mean one type only. An alias equal to a meta type name
    // under the same import therefore counts as a duplicate.
    const bool valueType = kind == Kind::MetaType || kind == Kind::Alias;
    // The key holds the group and not the exact kind. A type listed as creatable but registered as
    // uncreatable still finds its row, and the message can then name both kinds. PlatformEnv
    // yields two keys, one starting with "qml" and one with "value".
    return QString("%1 %2 %3").arg(valueType ? "value" : "qml", uri, name);
}

// The core library's singletons are one process-wide object; a module's
// singleton is made by each engine on first use and owned by it.
bool processWide(const Row& row) { return row.uri == libkelo::qmlUri; }

// Every named type of the QML modules in the build tree: "URI/Name" to its kind.
QHash<QString, Kind> moduleRegistrations()
{
    // The keys have the form that keyOf() gives, for example "qml Zentra.Utils TraversalTools", so
    // the result can be merged with the recorded registrations directly.
    QHash<QString, Kind> types;
    // Reads the descriptions from the build tree rather than asking an engine, so a type that no
    // document imports is found as well.
    for (const QmlTypeDescription& type : readQmlTypeDescriptions(QML_MODULES_DIR)) {
        // Singleton is tested first and wins whatever the creatable flag says. A type with neither
        // flag is one that QML can name but not create.
        const Kind kind = type.singleton ? Kind::Singleton : type.creatable ? Kind::Creatable : Kind::Uncreatable;
        // A type may be exported more than once, under other names or versions, and each export is
        // taken separately.
        for (const QString& exported : type.exports) {
            // An export reads like "Zentra.Utils/TraversalTools 1.0". The part before the first
            // space drops the version, which the table does not record.
            const QString uriAndName = exported.section(' ', 0, 0);
            // The application's modules lie in the same tree; only its build of the test registers them.
            const bool application = uriAndName.startsWith(QLatin1String("Corvane/"))
                || uriAndName.startsWith(QLatin1String("Corvane."));
            // Without this, the core's build would count types that its process never registers,
            // and the table test would report the application's rows as present.
            if (application && !withShellTypes)
                continue;
            // The last slash separates module and name: "Zentra.Utils/TraversalTools" gives
            // "Zentra.Utils" and "TraversalTools". Slashes left in the module part become dots, as
            // an import statement writes them.
            const QString key
                = keyOf(uriAndName.section('/', 0, -2).replace('/', '.'), uriAndName.section('/', -1), kind);
            // Exports that differ only in version give the same key, so the later one replaces the
            // earlier and the type is counted once.
            types.insert(key, kind);
        }
    }
    return types;
}

// Pending rows are left out, and so are the application's rows in a build that does not register
// them. The tests by kind therefore load only what should exist, and the counts in the table test
// follow the same rule.
QList<Row> rowsOf(Kind kind)
{
    QList<Row> rows;
    for (const Row& row : table())
        if (row.kind == kind && checked(row))
            rows.append(row);
    return rows;
}

// Finds the registration behind a row by the same key as the table test. The UI library's types
// are not recorded there, so callers must treat their rows separately; for them the result is an
// empty record.
libkelo::qml::Registration recorded(const Row& row)
{
    for (const auto& r : libkelo::qml::registrations())
        if (keyOf(r.uri, r.name, r.kind) == keyOf(row.uri, row.name, row.kind))
            return r;
    return {};
}

// The sockets and devices the process holds open, by what /proc names them.
QSet<QString> openSocketsAndDevices()
{
    // Devices that a process may open at any time without using hardware, for example to read
    // random numbers. Counting them would blame the type under test for something unrelated.
    static const QSet<QString> harmless = { "/dev/null", "/dev/urandom", "/dev/random", "/dev/zero" };
    QSet<QString> open;
    const QDir fds("/proc/self/fd");
    // The entries are links whose targets, such as "socket:[1234]", do not exist as paths. QDir
    // treats such links as system files and leaves them out unless QDir::System is given.
    for (const QString& fd : fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        char target[512];
        // readlink() does not terminate the text it writes, so the length it returns is what
        // bounds the name later on. A descriptor closed since the listing, like the one that read
        // the directory itself, gives -1 and is skipped.
        const ssize_t length = ::readlink(fds.filePath(fd).toLocal8Bit().constData(), target, sizeof(target) - 1);
        if (length <= 0)
            continue;
        // Sockets carry their inode number in the name, so two sockets are two entries in the set.
        // Pipes and anonymous inodes match neither prefix and are not counted.
        const QString name = QString::fromLocal8Bit(target, length);
        if (name.startsWith("socket:") || (name.startsWith("/dev/") && !harmless.contains(name)))
            open.insert(name);
    }
    return open;
}

// Registration happens once for the suite, because it is global to the process, while the engines
// are members and thus new for each test. A test cannot see documents or singletons that another
// test left in an engine.
class RegistrationTest : public ::testing::Test {
protected:
    // The order matters: the backend choice is in the environment before any registration or audio
    // code runs, and the number of registrations is taken after the last registering call.
    static void SetUpTestSuite()
    {
        // No sound device: every audio element runs on the null backend.
        qputenv("CORVANE_AUDIO_BACKEND", "null");
        // Must come before the first engine loads a document, since the documents import what is
        // registered here.
        libkelo::registerAllTypes();
#ifdef REGISTRATION_WITH_SHELL_TYPES
        // Runs after the core's registration and before the count is taken, so the shell types are
        // part of the expected number.
        registerShellTypes();
#endif
        // The reference for TearDown() and for the test of a second call. Taken any earlier, it
        // would make both of them fail.
        s_registered = libkelo::qml::registrations().size();
        // The audio engine object exists before any document loads, as in the application.
        s_audio = new BassAudioBackend;
    }
    static void TearDownTestSuite()
    {
        // Runs after the last test, when the fixtures and their engines are already gone, so no
        // QML object outlives the audio engine object.
        delete s_audio;
        s_audio = nullptr;
    }

    // Everything is registered up front: nothing registers on first use.
    void TearDown() override { EXPECT_EQ(libkelo::qml::registrations().size(), s_registered); }

    // A document that imports |uri| and declares |body|; null, with the
    // errors and warnings in |problems|, when it fails or warns.
    std::unique_ptr<QObject> create(
        const QString& body, QString* problems, QQmlEngine* on = nullptr, const QString& uri = libkelo::qmlUri)
    {
        // Without an engine from the caller the document runs in the fixture's own, which is
        // shared by the documents of one test.
        QQmlEngine* e = on ? on : &engine;
        // The core registers the capture's elements into the application's
        // module; where the application's modules are not linked (the core's
        // build of this test), that module's folder in the build tree names a
        // plugin the program lacks, so those rows use an engine without it.
        const bool bare = !on && !withShellTypes && uri == stageCaptureUri;
        // A separate engine is needed because an import path stays with an engine once added.
        // Other rows of the same test may already have given the usual engine the build tree.
        if (bare)
            e = &engineWithoutModules;
        // The modules of the UI library: in the resources, and (a shared module's plugin) in the build tree.
        e->addImportPath("qrc:/qt/qml");
        // addImportPath() puts a new path in front, so the build tree is searched before the
        // resources.
        if (!bare)
            e->addImportPath(QML_MODULES_DIR);
        // Collects from two sources: warnings the engine emits while the document runs, and errors
        // the component holds. Both end up in the caller's text, one per line.
        QStringList found;
        // An exception thrown in Component.onCompleted does not make create() fail; the engine
        // reports it as a warning. Listening here is what lets the tests below write their checks
        // as "if (...) throw" and see them as a non-empty text.
        const auto connection = QObject::connect(e, &QQmlEngine::warnings, [&found](const QList<QQmlError>& warnings) {
            for (const QQmlError& warning : warnings)
                found << warning.description();
        });
        // Lives only during this call. The created object does not need it afterwards, but it does
        // need its engine, which the caller must keep longer than the object.
        QQmlComponent component(e);
        // Only the core's import carries a version; others are written bare, for example "import
        // Zentra". QtQml supplies QtObject and Component to the bodies. The arguments are filled
        // in together, so a percent sign within the body is not taken for a placeholder.
        component.setData(
            QString("import QtQml\nimport %1%2\n%3").arg(uri, uri == libkelo::qmlUri ? " 1.0" : "", body).toUtf8(),
            QUrl("qrc:/registration/document.qml"));
        // A document that did not compile is not created; its errors are still collected below.
        std::unique_ptr<QObject> object(component.isError() ? nullptr : component.create());
        // The lambda refers to the local list, while the engine usually outlives this call. Left
        // connected, a later warning would write to a list that no longer exists.
        QObject::disconnect(connection);
        for (const QQmlError& error : component.errors())
            found << error.description();
        *problems = found.join('\n');
        // A document that was created but warned counts as failed too, so callers can take a
        // non-null object as proof of a clean load.
        if (!found.isEmpty())
            object.reset();
        return object;
    }

    // Empty when the document loads without error or warning.
    QString load(const QString& body, QQmlEngine* on = nullptr, const QString& uri = libkelo::qmlUri)
    {
        // The object is destroyed again before this returns, so a body loaded this way has to do
        // its checks itself, in its bindings or in Component.onCompleted.
        QString problems;
        create(body, &problems, on, uri);
        return problems;
    }

    // The value QML gives Holder.Key; invalid when it gives none.
    QVariant enumValue(const Row& row, const QString& key)
    {
        // The property is a var so that an unknown key arrives as undefined, an invalid QVariant.
        // An int property would turn the mistake into a conversion error or a number.
        QString problems;
        const auto object
            = create(QString("QtObject { property var v: %1.%2 }").arg(row.name, key), &problems, nullptr, row.uri);
        // ADD_FAILURE is used because the ASSERT macros return without a value and cannot stand in
        // a function that returns one. The invalid result makes the caller's comparison fail as
        // well.
        if (!object) {
            ADD_FAILURE() << row.name.toStdString() << "." << key.toStdString() << ": " << problems.toStdString();
            return {};
        }
        return object->property("v");
    }

    // Every enumeration the registered class declares itself resolves in QML.
    void expectEnumsResolve(const Row& row)
    {
        // A failed assertion leaves only this helper, so the calling test goes on with its next
        // row. It needs a recorded registration, which the UI library's types do not have.
        const QMetaObject* meta = recorded(row).metaObject;
        ASSERT_NE(meta, nullptr) << row.name.toStdString();
        // Starting at the offset leaves out the enumerations inherited from base classes.
        for (int i = meta->enumeratorOffset(); i < meta->enumeratorCount(); ++i) {
            // Only the first key of an enumeration is tried: if one key resolves, the enumeration
            // is known to QML. An enumeration without keys has nothing to try.
            const QMetaEnum e = meta->enumerator(i);
            if (e.keyCount() == 0)
                continue;
            // Compares QML with the value compiled into the class, so a renumbered enumeration
            // still passes here.
            EXPECT_EQ(enumValue(row, e.key(0)), QVariant(e.value(0)))
                << row.name.toStdString() << "." << e.name() << "." << e.key(0);
        }
        // This is the check that pins a number: AuthenticationService.WrongCredentials must give
        // 4, even if class and QML agree on something else.
        if (!row.key.isEmpty()) {
            EXPECT_EQ(enumValue(row, row.key), QVariant(row.value)) << row.name.toStdString();
        }
    }

    // Static because the suite's set-up fills it before the first fixture object exists.
    static inline qsizetype s_registered = 0;
    // Owned by the suite: created at the end of SetUpTestSuite() and deleted in
    // TearDownTestSuite().
    static inline BassAudioBackend* s_audio = nullptr;
    // Outlives the objects a test creates, since locals of the test body are destroyed before the
    // fixture's members.
    QQmlEngine engine;
    // Gets the resource path only. Used for the stage capture rows in a build without the
    // application's modules.
    QQmlEngine engineWithoutModules;
};

} // namespace

// Builds one map from three sources, the core's records, the UI library's value types and the
// module descriptions, then compares it with the table in both directions.
TEST_F(RegistrationTest, TheTableHoldsEveryRegistrationAndNothingElse)
{
    QHash<QString, Kind> registered;
    for (const auto& r : libkelo::qml::registrations()) {
        const QString key = keyOf(r.uri, r.name, r.kind);
        // Looked up before inserting, because insert() would replace the earlier entry without a
        // trace.
        EXPECT_FALSE(registered.contains(key)) << "registered twice: " << key.toStdString();
        registered.insert(key, r.kind);
    }
    // These types are registered by name and leave no record to read, so the meta-type system
    // itself is asked. A name it does not know is not inserted, and its row then fails as not
    // registered.
    for (auto v = zentraValueTypes().cbegin(); v != zentraValueTypes().cend(); ++v) {
        if (QMetaType::fromName(v.key().toUtf8()).isValid())
            registered.insert(keyOf(zentraUri, v.key(), Kind::MetaType), Kind::MetaType);
    }
    // Held in a local because the function returns by value; two separate calls would give
    // iterators of two different maps.
    const QHash<QString, Kind> modules = moduleRegistrations();
    for (auto m = modules.cbegin(); m != modules.cend(); ++m) {
        // Fails when the core registers a name that a module also exports under the same import.
        EXPECT_FALSE(registered.contains(m.key())) << "registered twice: " << m.key().toStdString();
        registered.insert(m.key(), m.value());
    }
    // Holds the keys of all rows, pending and application ones included. The loop at the end needs
    // them, and they reveal a name entered twice.
    QSet<QString> rows;
    for (const Row& row : table()) {
        const QString key = keyOf(row.uri, row.name, row.kind);
        EXPECT_FALSE(rows.contains(key)) << "two rows: " << key.toStdString();
        rows.insert(key);
        // A pending row is a promise to be absent. When the type arrives, this failure is the
        // reminder to remove pending() from its row.
        if (row.pending) {
            EXPECT_FALSE(registered.contains(key)) << row.name.toStdString() << " is registered now: switch its row on";
            continue;
        }
        // Past the pending case this leaves the application's rows in the core's build, which must
        // not be registered by the core.
        if (!checked(row)) {
            EXPECT_FALSE(registered.contains(key)) << row.name.toStdString() << " is the application's to register";
            continue;
        }
        // Ends the test at the first missing registration, as the kind comparison after it would
        // only report a default value.
        ASSERT_TRUE(registered.contains(key)) << "not registered: " << key.toStdString();
        EXPECT_EQ(registered.value(key), row.kind) << row.name.toStdString() << " is registered as "
                                                   << kindName(registered.value(key)) << ", not " << kindName(row.kind);
    }
    // The other direction: a registration without a row fails here, so a new type cannot go
    // unnoticed by the tests that work from the table.
    for (auto r = registered.cbegin(); r != registered.cend(); ++r)
        EXPECT_TRUE(rows.contains(r.key())) << "registered but not in the table: " << r.key().toStdString();

    // Fifteen creatable and one uncreatable of them the UI library's.
    EXPECT_EQ(rowsOf(Kind::Creatable).size(), 95 + (withShellTypes ? 5 : 0));
    // The counts catch what the comparison cannot: a row and its registration removed together.
    // They go through rowsOf(), so a pending row does not count until it is switched on.
    EXPECT_EQ(rowsOf(Kind::Uncreatable).size(), 73 + (withShellTypes ? 4 : 0));
    // Fourteen of them the UI library's, five the application's.
    EXPECT_EQ(rowsOf(Kind::Singleton).size(), 16 + (withShellTypes ? 6 : 0));
    // No term for the shell types, since none of the application's rows is an enumeration holder.
    // Value types have no count here.
    EXPECT_EQ(rowsOf(Kind::Enumerations).size(), 28);
}

// Calling the registration functions again must leave the list as long as it was, so callers need
// not coordinate who registers first.
TEST_F(RegistrationTest, ASecondCallRegistersNothing)
{
    libkelo::registerAllTypes();
#ifdef REGISTRATION_WITH_SHELL_TYPES
    registerShellTypes();
#endif
    EXPECT_EQ(libkelo::qml::registrations().size(), s_registered);
}

// Creates one object of each type with no property set and compares the open sockets and devices
// before and after. A type has to wait for a property or a call before it opens anything.
TEST_F(RegistrationTest, CreatableTypesAreCreatedWithoutPropertiesAndOpenNothing)
{
    for (const Row& row : rowsOf(Kind::Creatable)) {
        // Taken anew for each row, so something still open from an earlier row is not blamed on
        // this one.
        const QSet<QString> before = openSocketsAndDevices();
        QString problems;
        auto object = create(row.name + " {}", &problems, nullptr, row.uri);
        EXPECT_TRUE(object) << row.name.toStdString() << ": " << problems.toStdString();
        // Lets work that the constructor queued run before the second look; otherwise a socket
        // opened from a queued call would be missed.
        QCoreApplication::processEvents();
        // The set difference keeps what is new. Something closed in the meantime does not matter.
        const QSet<QString> opened = openSocketsAndDevices() - before;
        EXPECT_TRUE(opened.isEmpty()) << row.name.toStdString() << " opened "
                                      << QStringList(opened.cbegin(), opened.cend()).join(", ").toStdString();
        object.reset();
        // processEvents() can leave deleteLater() requests waiting when no event loop runs, so
        // they are delivered explicitly. Children released that way are gone before the next row
        // is measured.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Covers both halves of the kind: the name works as a property type, and an attempt to create the
// type gives exactly the registered reason.
TEST_F(RegistrationTest, UncreatableTypesAreNamedAndGiveTheirEnumsButAreNotCreated)
{
    // Fixes the text itself, so that the comparisons below do not merely repeat whatever the
    // function returns.
    EXPECT_EQ(libkelo::uncreatableReason(), "Provided by the dark side");
    for (const Row& row : rowsOf(Kind::Uncreatable)) {
        // A null property needs no object, only a type name that QML can resolve.
        EXPECT_EQ(load(QString("QtObject { property %1 held: null }").arg(row.name), nullptr, row.uri), QString())
            << row.name.toStdString();
        const QString reason = row.uri == zentraUri ? zentraUncreatableReason : libkelo::uncreatableReason();
        // Compares the whole text, so a second error or a warning beside the reason fails as well.
        EXPECT_EQ(load(row.name + " {}", nullptr, row.uri), reason) << row.name.toStdString();
        // The UI library's types have no record with a meta-object, so expectEnumsResolve() would
        // stop at its first assertion.
        if (row.uri == zentraUri)
            continue;
        expectEnumsResolve(row);
    }
}

// Holder.Key must give a number, while writing the holder as an element must fail with the same
// reason as an uncreatable type.
TEST_F(RegistrationTest, EnumerationHoldersGiveTheirValuesOnly)
{
    for (const Row& row : rowsOf(Kind::Enumerations)) {
        expectEnumsResolve(row);
        EXPECT_EQ(load(row.name + " {}", nullptr, row.uri), "Provided by the dark side") << row.name.toStdString();
    }
}

// For the singletons under the core's import. Two engines, one after the other, must both hand out
// the same C++ object, and the end of the first must not destroy it.
TEST_F(RegistrationTest, SingletonsAreOneObjectInEveryEngine)
{
    for (const Row& row : rowsOf(Kind::Singleton)) {
        if (!processWide(row))
            continue;
        const std::string name = row.name.toStdString();
        // The id belongs to the registration, not to an engine, so one lookup serves both rounds.
        // It needs the version that the type was registered with.
        const int typeId = qmlTypeId(row.uri.toUtf8().constData(), libkelo::qmlVersionMajor, libkelo::qmlVersionMinor,
            row.name.toUtf8().constData());
        QObject* first = nullptr;
        // Kept for its address alone and never dereferenced, since the engine it pointed to is
        // destroyed at the end of the round.
        const QQmlEngine* gone = nullptr;
        // The second engine is made after the first is gone, as a restarted
        // interface makes its own; at another address, since an object bound
        // to the first engine would still answer one at the same address.
        for (int round = 0; round < 2; ++round) {
            auto own = std::make_unique<QQmlEngine>();
            // If the allocator reuses the old address, a further engine is made while this one is
            // still alive, so its address must differ. After the swap the one at the old address
            // is destroyed at the closing brace. In round 0 the pointer is null and never matches.
            if (own.get() == gone) {
                auto other = std::make_unique<QQmlEngine>();
                own.swap(other);
            }
            QString problems;
            // Declared after the engine and so destroyed before it at the end of the round.
            const auto object
                = create(QString("QtObject { property QtObject a: %1; property QtObject b: %1 }").arg(row.name),
                    &problems, own.get(), row.uri);
            ASSERT_TRUE(object) << name << " in engine " << round << ": " << problems.toStdString();
            QObject* a = object->property("a").value<QObject*>();
            ASSERT_NE(a, nullptr) << name << " in engine " << round;
            // Two uses in one document must give one object.
            EXPECT_EQ(object->property("b").value<QObject*>(), a) << name;
            // The lookup from C++ must agree with what QML was given.
            EXPECT_EQ(own->singletonInstance<QObject*>(typeId), a) << name;
            // With JavaScript ownership the first engine would delete the object on its way out,
            // and the second round would get a dangling pointer.
            EXPECT_EQ(QQmlEngine::objectOwnership(a), QQmlEngine::CppOwnership) << name;
            if (round == 0) {
                first = a;
            } else {
                // Comparing with the pointer from round 0 is meaningful because the object must
                // have survived its first engine.
                EXPECT_EQ(a, first) << name << " differs in a later engine";
            }
            gone = own.get();
        }
        // A singleton cannot be written as an element. The wording is Qt's, so only the presence
        // of an error is checked.
        EXPECT_NE(load(row.name + " {}", nullptr, row.uri), QString()) << name;
    }
}

// The counterpart of the test above: each engine makes its own object and owns it, so nothing
// carries over from one interface to another.
TEST_F(RegistrationTest, ModuleSingletonsAreOneObjectPerEngine)
{
    for (const Row& row : rowsOf(Kind::Singleton)) {
        if (processWide(row))
            continue;
        const std::string name = row.name.toStdString();
        const QString body = QString("QtObject { property QtObject a: %1; property QtObject b: %1 }").arg(row.name);
        // Both engines live at the same time, so their singletons cannot share an address by
        // chance. The documents are declared later and are destroyed before the engines.
        QQmlEngine first;
        QQmlEngine second;
        QString problems;
        const auto one = create(body, &problems, &first, row.uri);
        ASSERT_TRUE(one) << name << ": " << problems.toStdString();
        const auto two = create(body, &problems, &second, row.uri);
        ASSERT_TRUE(two) << name << ": " << problems.toStdString();
        QObject* a = one->property("a").value<QObject*>();
        ASSERT_NE(a, nullptr) << name;
        EXPECT_EQ(one->property("b").value<QObject*>(), a) << name;
        // Ownership by the engine means that the object goes with it; C++ code must not keep the
        // pointer beyond the engine's life.
        EXPECT_EQ(QQmlEngine::objectOwnership(a), QQmlEngine::JavaScriptOwnership) << name;
        // Compares with the object from the first engine, which is still alive at this point.
        EXPECT_NE(two->property("a").value<QObject*>(), a) << name << " is shared between engines";
        EXPECT_NE(load(row.name + " {}", nullptr, row.uri), QString()) << name;
    }
}

TEST_F(RegistrationTest, ValueTypesAreKnownByTheirNames)
{
    // Both kinds are looked up the same way; an alias differs only in that its name is not the
    // type's own.
    for (const Kind kind : { Kind::MetaType, Kind::Alias }) {
        for (const Row& row : rowsOf(kind)) {
            const QMetaType type = QMetaType::fromName(row.name.toUtf8());
            EXPECT_TRUE(type.isValid()) << row.name.toStdString();
            // The UI library's types have no record, so their expected type comes from
            // zentraValueTypes(). A valid lookup alone is not enough, as a short name like
            // "Status" could belong to another class.
            const QMetaType expected
                = row.uri == zentraUri ? zentraValueTypes().value(row.name) : recorded(row).metaType;
            EXPECT_EQ(type, expected) << row.name.toStdString() << " names another type";
        }
    }
}

// A queued call stores a copy of its argument until the event loop delivers it, which needs the
// meta type of the argument. This follows one value through that path under its short name.
TEST_F(RegistrationTest, AQueuedSignalWrittenWithTheShortNameDeliversItsArgument)
{
    EXPECT_EQ(QMetaType::fromName("StreamStatus"), QMetaType::fromType<NetworkStream::StreamStatus>());
    StatusSender sender;
    StatusReceiver receiver;
    // Queued is forced because both objects live in one thread, where the automatic choice would
    // be a direct call without any copy.
    ASSERT_TRUE(QObject::connect(
        &sender, SIGNAL(statusChanged(StreamStatus)), &receiver, SLOT(take(StreamStatus)), Qt::QueuedConnection));
    emit sender.statusChanged(NetworkStream::Live);
    // Still empty after the signal, which shows that the call was really queued.
    EXPECT_TRUE(receiver.received.isEmpty());
    // Delivers the stored call; without it the list would stay empty.
    QCoreApplication::processEvents();
    EXPECT_EQ(receiver.received, QList<StreamStatus> { NetworkStream::Live });
}

// Calls the invokable operations from bindings and reads the results back as properties, so a type
// that QML could not convert would show as a warning or a wrong value.
TEST_F(RegistrationTest, PipelineStagesAreReadFromQml)
{
    QString problems;
    // toString(stage) is not reached from QML: the engine answers every
    // object's toString itself.
    const auto stage = create("AudioPipelineStage { property int count: allStages().length; "
                              "property string text: description(7) }",
        &problems);
    ASSERT_TRUE(stage) << problems.toStdString();
    // The list must reach QML as something with a length, with seven entries.
    EXPECT_EQ(stage->property("count").toInt(), 7);
    // Stage number 7 answers with a text starting with "Oups" instead of raising an error in QML.
    EXPECT_TRUE(stage->property("text").toString().startsWith("Oups"))
        << stage->property("text").toString().toStdString();
}

// Declares a stream without properties and checks its resting state. The statuses are compared as
// numbers as well, because they are not consecutive here: Starting is 0, Live 1 and Disconnected
// 4.
TEST_F(RegistrationTest, RelayStreamStatusesAreReadFromQml)
{
    EXPECT_EQ(load("SkarnStream { Component.onCompleted: if (status !== SkarnStream.Disconnected "
                   "|| SkarnStream.Starting !== 0 || SkarnStream.Live !== 1 || SkarnStream.Disconnected !== 4 "
                   "|| skarnVersion !== 'unknown' || downstream) throw 'status' }"),
        QString());
}

// ServiceError is creatable, so the table does not check its codes. Here they are read through the
// type name, without an object, and two numbers are pinned: 8 and 14.
TEST_F(RegistrationTest, ServiceErrorCodesAreComparedByName)
{
    EXPECT_EQ(load("QtObject { property int v: ServiceError.TokenOutdated; "
                   "Component.onCompleted: if (v !== 8 || ServiceError.UnknownError !== 14) throw 'v' }"),
        QString());
}

// Checks that the name resolves to the object that C++ code gets from instance(), after its
// property, method and enumeration were used from QML.
TEST_F(RegistrationTest, MLProcessingInfoIsTheProcessWideObject)
{
    // Whether processing is available depends on the machine, so the property is compared with a
    // second reading rather than with a fixed value.
    EXPECT_EQ(load("QtObject { property bool available: MLProcessingInfo.mlProcessingAvailable; "
                   "property string name: MLProcessingInfo.modelName(MLProcessingInfo.MediaPipe); "
                   "Component.onCompleted: if (available !== MLProcessingInfo.mlProcessingAvailable || name !== 'MediaPipe') "
                   "throw 'singleton' }"),
        QString());
    // The same engine that loaded the document is asked, with import and version written out, so a
    // change of either is noticed.
    EXPECT_EQ(engine.singletonInstance<MLProcessingInfo*>(qmlTypeId("ruzazu", 1, 0, "MLProcessingInfo")),
        MLProcessingInfo::instance());
}

// As for MLProcessingInfo, with a method that takes an enumeration from another type: Wow becomes
// "std:wow", and None becomes an empty text.
TEST_F(RegistrationTest, ReactionRegistryIsTheProcessWideObject)
{
    EXPECT_EQ(load("QtObject { Component.onCompleted: if (ReactionRegistry.toReactionId(UserReactionType.Wow) "
                   "!== 'std:wow' || ReactionRegistry.toReactionId(UserReactionType.None) !== '') throw 'ids' }"),
        QString());
    EXPECT_EQ(engine.singletonInstance<ReactionRegistry*>(qmlTypeId("ruzazu", 1, 0, "ReactionRegistry")),
        ReactionRegistry::instance());
}

// JavaScript arrays must convert to the list properties of the models, whether they hold
// enumeration names, plain numbers or strings, and must read back unchanged.
TEST_F(RegistrationTest, FileShareModelsTakeListsFromQml)
{
    // The access levels are given as plain numbers, [0, 2], the other lists by name. Reading back
    // compares with numbers, such as 1 for ModeratorFiles, the value in the table. Without a
    // source model the size is 0.
    EXPECT_EQ(load("FileShareProxyModel { groupKey: FileShareProxyModel.GroupByFileType; "
                   "filterCategories: [FileShareCategory.ModeratorFiles]; "
                   "filterFilePermissions: [FileShareProxyModel.PermissionCanDelete]; "
                   "filterAccessLevels: [0, 2]; filterFileTypes: [FileShareFileType.Pdf]; "
                   "Component.onCompleted: if (filterCategories.length !== 1 || filterCategories[0] !== 1 "
                   "|| filterAccessLevels.length !== 2 || filterFilePermissions[0] !== 1 "
                   "|| filterFileTypes[0] !== 1 || size !== 0) throw 'lists' }"),
        QString());
    // The transfer type comes from FileShareTransferModel, which cannot be created but still lends
    // its enumeration: Upload reads back as 1. With no transfers the overall progress is 0.
    EXPECT_EQ(load("FileShareTransferProxyModel { categoryFilter: [FileShareCategory.ParticipantFiles]; "
                   "transferTypeFilter: [FileShareTransferModel.Upload]; collapsedSections: ['Upload']; "
                   "Component.onCompleted: if (transferTypeFilter[0] !== 1 || categoryFilter.length !== 1 "
                   "|| allTransferProgress !== 0) throw 'lists' }"),
        QString());
}

#include "registration_widgets_gui_test.moc"
