/*
 * Puts the test App into the state a QML test asks for, by turning the test's maps and lists into
 * the records the models take. Many methods go through appMember, which finds the App singleton in
 * the engine and returns one of its object members; they then update a model found there or set a
 * property by name. Switches without such a member live in function-local statics, which last for
 * the process and not for one test. Other methods feed in input from below: global keys, window
 * system events and camera frames. App must be registered with QML before a method that needs it
 * is called.
 */
#include "app_fixtures.h"

#include "utils.h"
#include "video/filter/ml_processing_info.h"
#include "shell/crash_reporter.h"

#include "audio/audio_device_model.h"
#include "backend/backend_permissions.h"
#include "backend/room_helpers.h"
#include "directory/company.h"
#include "directory/company_model.h"
#include "directory/room_model.h"
#include "meetings/meeting_model.h"
#include "meetings/toolbox_card_model.h"
#include "meetings/toolbox_option_model.h"
#include "directory/platform_user_model.h"
#include "fileshare/file_share_entry.h"
#include "fileshare/file_share_model.h"
#include "fileshare/file_share_transfer_model.h"
#include "backend/room_helpers.h"
#include "capture/frame_inject_capture_device.h"
#include "capture/video_device_manager.h"
#include "directory/room_model.h"
#include "room/chat_model.h"
#include "room/subroom_model.h"
#include "room/user.h"
#include "transport/media_stream.h"
#include "room/user_model.h"
#include "transport/skarn_stream.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QImage>
#include <QTest>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>
#include <QPainter>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoFrameFormat>
#include <cstring>

#include <QAbstractItemModelTester>
#include <QQmlEngine>
#include <QtQml/qqml.h>

// Builds a stream record from fixed values, so two calls with the same arguments give equal
// records. The id is the user's id plus the suffix, for example "u1" and "-screen" give
// "u1-screen", and the URL ends in that same id. Different suffixes keep several streams of one
// user apart.
MediaStreamInfo testDownstream(const QString& userId, StreamContent::Type content, const QString& suffix)
{
    MediaStreamInfo stream;
    stream.id = userId + suffix;
    stream.url = QUrl(QStringLiteral("media://127.0.0.1:9/") + stream.id);
    stream.content = content;
    stream.dir = StreamDir::Downstream;
    stream.createdAt = 1;
    return stream;
}

// The one set of taps, made at the first call. It is returned by reference, so that
// setGlobalKeyTapsAvailable and sendGlobalKey act on the same object as any other caller.
FakeKeyEventTaps& testKeyTaps()
{
    static FakeKeyEventTaps taps;
    return taps;
}

// The flag has the opposite sense of the argument: available taps mean that refuseAll is false.
// The setting stays until the next call, also across tests in one process.
void AppFixtures::setGlobalKeyTapsAvailable(bool available) { testKeyTaps().refuseAll = !available; }

// Sends one half of a key stroke. A test that wants a whole stroke calls this twice, first with
// down true and then with down false.
void AppFixtures::sendGlobalKey(int key, bool down)
{
    if (down)
        testKeyTaps().keyDown(key);
    else
        testKeyTaps().keyUp(key);
}

// Only stores the engine. App is looked up when a method needs it, so this object can be made
// before App has an instance.
AppFixtures::AppFixtures(QQmlEngine* engine)
    : QObject(nullptr)
    , m_engine(engine)
{
}

// Has the signature QML looks for in a singleton type's factory function. The script engine is not
// needed, hence the unnamed second parameter.
AppFixtures* AppFixtures::create(QQmlEngine* engine, QJSEngine*) { return new AppFixtures(engine); }

// Finds App by its QML type and reads the named property from it. An unregistered type (qmlTypeId
// gives a negative id), a missing instance, an unknown property and a property that holds no
// object all end up as a null member, and qFatal then ends the process with the name in the
// message. Callers therefore get a non-null pointer and need no check of their own.
QObject* AppFixtures::appMember(const char* name) const
{
    const int typeId = qmlTypeId("ruzazu", 1, 0, "App");
    // singletonInstance creates App if the engine has not done so yet, so a fixture may be the
    // first to touch it.
    QObject* app = m_engine && typeId >= 0 ? m_engine->singletonInstance<QObject*>(typeId) : nullptr;
    QObject* member = app ? app->property(name).value<QObject*>() : nullptr;
    if (!member)
        qFatal("AppFixtures: the test App has no %s", name);
    return member;
}

void AppFixtures::setAudioDevices(const QVariantList& inputs, const QVariantList& outputs)
{
    // Shared by the input and the output list. A key missing from a map gives an empty string or
    // false, so a test names just the fields it cares about, and the order of the list is kept.
    const auto toInfos = [](const QVariantList& entries) {
        QList<AudioDeviceInfo> infos;
        for (const QVariant& entry : entries) {
            const QVariantMap map = entry.toMap();
            AudioDeviceInfo info;
            info.id = map.value(QStringLiteral("id")).toString();
            info.name = map.value(QStringLiteral("name")).toString();
            info.isSystemDefault = map.value(QStringLiteral("isSystemDefault")).toBool();
            info.isDefault = map.value(QStringLiteral("isDefault")).toBool();
            info.isHeadset = map.value(QStringLiteral("isHeadset")).toBool();
            info.isLikelyHeadset = map.value(QStringLiteral("isLikelyHeadset")).toBool();
            infos.append(info);
        }
        return infos;
    };
    QObject* manager = appMember("audioDeviceManager");
    // Both lists are replaced by one call: passing an empty list for one side hands that side's
    // model an empty device list, it does not mean "leave as it is".
    qobject_cast<AudioDeviceModel*>(manager->property("inputDeviceModel").value<QObject*>())->updateDeviceList(toInfos(inputs));
    qobject_cast<AudioDeviceModel*>(manager->property("outputDeviceModel").value<QObject*>())->updateDeviceList(toInfos(outputs));
}

// Set by name through Qt's property system, so this code needs no knowledge of the class behind
// the manager; a change of the property's name there has to be repeated in this string.
void AppFixtures::setAudioCpuLoad(double load) { appMember("audioDeviceManager")->setProperty("testCpuLoad", load); }

void AppFixtures::setEchoCancellationAvailable(bool available)
{
    appMember("audioDeviceManager")->setProperty("testAecAvailable", available);
}

void AppFixtures::setScreenshareQualityOverride(const QString& quality)
{
    // The property sits on App itself and not on one of its members, so appMember cannot be used
    // and the lookup is repeated here, with the same hard stop if there is no App.
    const int typeId = qmlTypeId("ruzazu", 1, 0, "App");
    QObject* app = m_engine && typeId >= 0 ? m_engine->singletonInstance<QObject*>(typeId) : nullptr;
    if (!app)
        qFatal("AppFixtures: no test App");
    app->setProperty("testScreenshareQualityOverride", quality);
}

namespace {

// Used for stand-alone option models, for the options of a card and for the controls. An option is
// enabled and of type Button unless its map says otherwise; other missing keys give empty strings
// or false.
QList<ToolboxOptionInfo> toolboxOptionInfos(const QVariantList& options)
{
    QList<ToolboxOptionInfo> infos;
    for (const QVariant& entry : options) {
        const QVariantMap map = entry.toMap();
        ToolboxOptionInfo info;
        info.id = map.value(QStringLiteral("id")).toString();
        info.icon = map.value(QStringLiteral("icon")).toString();
        info.text = map.value(QStringLiteral("text")).toString();
        info.url = map.value(QStringLiteral("url")).toString();
        info.enabled = map.value(QStringLiteral("enabled"), true).toBool();
        info.external = map.value(QStringLiteral("external")).toBool();
        info.type = static_cast<ToolboxOptionType::Type>(
                map.value(QStringLiteral("type"), int(ToolboxOptionType::Button)).toInt());
        // The size is read before the append, so it is the option's own position: 0 for the first,
        // 1 for the second. A "sort" key in an option's map is not looked at.
        info.sort = infos.size();
        infos.append(info);
    }
    return infos;
}

// The models remove by set; an id listed twice counts once.
QSet<QString> idSet(const QStringList& ids) { return QSet<QString>(ids.cbegin(), ids.cend()); }

ToolboxCardModel* cardModelOf(QObject* manager)
{
    return qobject_cast<ToolboxCardModel*>(manager->property("cardModel").value<QObject*>());
}

ToolboxOptionModel* controlModelOf(QObject* manager)
{
    return qobject_cast<ToolboxOptionModel*>(manager->property("controlModel").value<QObject*>());
}

} // namespace

QObject* AppFixtures::makeToolboxOptions(const QVariantList& options)
{
    // The model is a child of the fixtures object. Having a parent, it is not taken over by the
    // QML engine's garbage collection when it is returned to a script, and it lives until the
    // fixtures object goes.
    auto* model = new ToolboxOptionModel(this);
    model->updateOptions(toolboxOptionInfos(options));
    return model;
}

void AppFixtures::updateToolboxCards(const QVariantList& cards)
{
    QList<ToolboxCardInfo> infos;
    for (const QVariant& entry : cards) {
        const QVariantMap map = entry.toMap();
        ToolboxCardInfo info;
        info.id = map.value(QStringLiteral("id")).toString();
        info.type = map.value(QStringLiteral("type")).toString();
        info.icon = map.value(QStringLiteral("icon")).toString();
        info.title = map.value(QStringLiteral("title")).toString();
        info.description = map.value(QStringLiteral("description")).toString();
        // Without a "sort" key a card takes its position in this list. A second call starts at 0
        // again, so a test that adds cards in several calls gives explicit values if the order
        // between them matters.
        info.sort = map.value(QStringLiteral("sort"), infos.size()).toLongLong();
        // The options go in under their ids, and their order in the list survives in the sort
        // value that toolboxOptionInfos counted from 0 for this card alone.
        for (const ToolboxOptionInfo& option : toolboxOptionInfos(map.value(QStringLiteral("options")).toList()))
            info.options.insert(option.id, option);
        infos.append(info);
    }
    cardModelOf(appMember("toolboxManager"))->updateCards(infos);
}

void AppFixtures::removeToolboxCards(const QStringList& ids) { cardModelOf(appMember("toolboxManager"))->removeCards(idSet(ids)); }

// Controls have the same map form and the same defaults as card options, but go to a model of
// their own, so an id used in both places does not clash.
void AppFixtures::updateToolboxControls(const QVariantList& controls)
{
    controlModelOf(appMember("toolboxManager"))->updateOptions(toolboxOptionInfos(controls));
}

void AppFixtures::removeToolboxControls(const QStringList& ids)
{
    controlModelOf(appMember("toolboxManager"))->removeOptions(idSet(ids));
}

void AppFixtures::setToolboxLinksOpen(bool open) { appMember("toolboxManager")->setProperty("testOpensLinks", open); }

void AppFixtures::setDirectMessageResult(bool accepted)
{
    appMember("clientService")->setProperty("testDirectMessageResult", accepted);
}

void AppFixtures::reportWaitingRoomEnabled(bool enabled)
{
    appMember("clientService")->setProperty("testWaitingRoomEnabled", enabled);
}

void AppFixtures::setTranscriptionRequestsHeld(bool held)
{
    appMember("transcriptionManager")->setProperty("testRequestsHeld", held);
}

// The map is handed on whole and unread; which keys count is decided by the object that owns the
// property.
void AppFixtures::reportTranscription(const QVariantMap& report)
{
    appMember("transcriptionManager")->setProperty("testReport", report);
}

// A getter and a setter in one: it returns a reference to the static, so an assignment to the
// call's result changes what later callers read. The value starts false, and a test that sets it
// has to set it back, or the tests after it in the same process see it too.
bool& testTranscriptionManagerMissing()
{
    static bool missing = false;
    return missing;
}

void AppFixtures::setTranscriptionManagerMissing(bool missing) { testTranscriptionManagerMissing() = missing; }

void AppFixtures::setGpuDriversInstalled(bool installed)
{
    appMember("gpuDetector")->setProperty("testGpuDriversInstalled", installed);
}

// Empty until a test sets a channel; the same reference pattern as
// testTranscriptionManagerMissing.
QString& testSpecialDeployChannel()
{
    static QString channel;
    return channel;
}

void AppFixtures::readCrashReport()
{
    // Replaces App's reporter by a newly constructed one. A test that needs a certain hand-over
    // file writes it with writeCrashHandOver before calling this.
    const int typeId = qmlTypeId("ruzazu", 1, 0, "App");
    QObject* app = m_engine && typeId >= 0 ? m_engine->singletonInstance<QObject*>(typeId) : nullptr;
    if (!app)
        qFatal("AppFixtures: no test App");
    // The old reporter has to be read before the property is overwritten, since nothing here could
    // find it afterwards.
    QObject* before = app->property("crashReporter").value<QObject*>();
    auto* reporter = new CrashReporter(app);
    app->setProperty("crashReporter", QVariant::fromValue(reporter));
    // Deleted only after the property points to the new reporter, so App never exposes a dead
    // object. The parent check leaves a reporter alone that belongs to someone else; those made
    // here have App as their parent and are deleted by the next call.
    if (before && before->parent() == app)
        delete before;
}

bool AppFixtures::writeCrashHandOver(const QString& text) const
{
    const QString path = CrashReporter::handOverFilePath();
    // Opening a file does not create its folder, so the folder is made first. If that fails, the
    // open fails as well and the method returns false.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // If the file cannot be opened, the write is not tried. Truncate drops the text of an earlier
    // call, so a shorter text leaves no old tail behind.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text.toUtf8()) == text.toUtf8().size();
}

void AppFixtures::setSpecialDeployChannel(const QString& channel) { testSpecialDeployChannel() = channel; }

QString& testPolicyDirectory()
{
    static QString directory;
    return directory;
}

void AppFixtures::setPolicyDirectory(const QString& path) { testPolicyDirectory() = path; }

bool& testLeaveRoomDisabled()
{
    static bool disabled = false;
    return disabled;
}

void AppFixtures::setLeaveRoomDisabled(bool disabled) { testLeaveRoomDisabled() = disabled; }

// Starts false, so updates count as not allowed until a test switches them on.
bool& testUpdatesAllowed()
{
    static bool allowed = false;
    return allowed;
}

void AppFixtures::setUpdatesAllowed(bool allowed) { testUpdatesAllowed() = allowed; }

bool& testAudioDeviceManagerMissing()
{
    static bool missing = false;
    return missing;
}

void AppFixtures::setAudioDeviceManagerMissing(bool missing) { testAudioDeviceManagerMissing() = missing; }


namespace {

// A file record of the service from the fixtures' map (see updateFiles).
FileShareInfo fileInfoOf(const QVariant& file)
{
    // With just an id, the result is a document among the participants' files that participants
    // can see and download, and that cannot be deleted. Both addDownloadTransfer and updateFiles
    // build their records here, so the same map describes the same file in both.
    const QVariantMap map = file.toMap();
    FileShareInfo info;
    info.id = map.value(QStringLiteral("id")).toString();
    info.filename = map.value(QStringLiteral("filename")).toString();
    info.fileType = FileShareFileType::Enum(map.value(QStringLiteral("fileType"), FileShareFileType::Document).toInt());
    info.createdByUserId = map.value(QStringLiteral("createdByUserId")).toString();
    info.createdByUserName = map.value(QStringLiteral("createdByUserName")).toString();
    info.createdAt = map.value(QStringLiteral("createdAt")).toLongLong();
    info.accessLevel = FileShareAccessLevel::Enum(
        map.value(QStringLiteral("accessLevel"), FileShareAccessLevel::VisibleDownloadableForParticipants).toInt());
    info.fileSizeBytes = map.value(QStringLiteral("fileSizeBytes")).toLongLong();
    info.category = FileShareCategory::Enum(map.value(QStringLiteral("category"), FileShareCategory::ParticipantFiles).toInt());
    info.subroomId = map.value(QStringLiteral("subroomId")).toString();
    info.displayedInLobby = map.value(QStringLiteral("displayedInLobby")).toBool();
    info.canDownload = map.value(QStringLiteral("canDownload"), true).toBool();
    info.canDelete = map.value(QStringLiteral("canDelete")).toBool();
    return info;
}

} // namespace

// Works in two passes. The records go into the model first; the "isNew" mark is not part of a
// record but sits on the entry, and the entry for a new file can be looked up only once the model
// has it.
void AppFixtures::updateFiles(const QVariantList& files)
{
    auto* manager = appMember("fileShareManager");
    auto* model = qobject_cast<FileShareModel*>(manager ? manager->property("fileShareModel").value<QObject*>() : nullptr);
    if (!model)
        return;
    QList<FileShareInfo> infos;
    for (const QVariant& file : files)
        infos << fileInfoOf(file);
    model->updateFiles(infos);
    for (const QVariant& file : files) {
        const QVariantMap map = file.toMap();
        // A missing key and false are different: without the key the entry keeps the mark it has,
        // with false the mark is cleared.
        if (!map.contains(QStringLiteral("isNew")))
            continue;
        // The model may have no entry under this id; the mark is then dropped without an error.
        if (FileShareEntry* entry = model->getEntryById(map.value(QStringLiteral("id")).toString()))
            entry->setIsNew(map.value(QStringLiteral("isNew")).toBool());
    }
}

// Two ids are in play: the number names the transfer, while the file's own id is the text under
// "id" in the map. One file can thus be given to several transfers.
void AppFixtures::addDownloadTransfer(int id, const QVariantMap& file, const QString& filePath)
{
    auto* manager = appMember("fileShareManager");
    auto* model = qobject_cast<FileShareTransferModel*>(
        manager ? manager->property("fileShareTransferModel").value<QObject*>() : nullptr);
    if (model)
        model->addDownloadEntry(id, fileInfoOf(file), filePath);
}

void AppFixtures::removeFiles(const QStringList& ids)
{
    auto* manager = appMember("fileShareManager");
    if (auto* model = qobject_cast<FileShareModel*>(manager ? manager->property("fileShareModel").value<QObject*>() : nullptr))
        model->removeFiles(ids);
}

// Empties the model and then fills it, so exactly the given users are handed over. To change some
// users and keep the others, a test calls updateUsers directly.
void AppFixtures::setUsers(const QVariantList& users)
{
    qobject_cast<UserModel*>(appMember("userModel"))->clearUsers();
    updateUsers(users);
}

void AppFixtures::updateUsers(const QVariantList& users)
{
    auto* model = qobject_cast<UserModel*>(appMember("userModel"));
    // Each entry is a whole record and not a change to the last one: a key left out goes back to
    // its default. To make a user with video talk about "vip" as well, the second map must repeat
    // "video". Chat and join are true by default.
    for (const QVariant& entry : users) {
        const QVariantMap map = entry.toMap();
        UserInfo info;
        info.id = map.value(QStringLiteral("id")).toString();
        info.name = map.value(QStringLiteral("name")).toString();
        info.subroomId = map.value(QStringLiteral("subroomId")).toString();
        info.self = map.value(QStringLiteral("self")).toBool();
        info.vip = map.value(QStringLiteral("vip")).toBool();
        info.admin = map.value(QStringLiteral("admin")).toBool();
        info.audio = map.value(QStringLiteral("audio")).toBool();
        info.video = map.value(QStringLiteral("video")).toBool();
        info.chat = map.value(QStringLiteral("chat"), true).toBool();
        info.promote = map.value(QStringLiteral("promote")).toBool();
        info.screen = map.value(QStringLiteral("screen")).toBool();
        info.uploadFiles = map.value(QStringLiteral("uploadFiles")).toBool();
        info.localRecording = map.value(QStringLiteral("localRecording")).toBool();
        info.localLiveStreaming = map.value(QStringLiteral("localLiveStreaming")).toBool();
        info.inWaitingRoom = map.value(QStringLiteral("inWaitingRoom")).toBool();
        info.join = map.value(QStringLiteral("join"), true).toBool();
        // "handRaised" is the short form and "handState" the exact one, which wins when both are
        // given: handRaised true together with the number for Hidden gives Hidden.
        info.handState = map.value(QStringLiteral("handRaised")).toBool() ? UserHandState::Raised : UserHandState::Hidden;
        if (map.contains(QStringLiteral("handState")))
            info.handState = UserHandState::State(map.value(QStringLiteral("handState")).toInt());
        // The same pattern as for the hand: "onBreak" picks one of two states, and a "state"
        // number replaces that choice.
        info.state = map.value(QStringLiteral("onBreak")).toBool() ? UserState::OnBreak : UserState::Connected;
        if (map.contains(QStringLiteral("state")))
            info.state = UserState::Enum(map.value(QStringLiteral("state")).toInt());
        // A city from the map is lost if "interpreter" is true, because the fixed text then
        // overwrites it.
        info.city = map.value(QStringLiteral("city")).toString();
        // (An interpreter is known by the city the room gives interpreters.)
        if (map.value(QStringLiteral("interpreter")).toBool())
            info.city = QStringLiteral("INTERPRETER");
        info.source = UserSource::Type(map.value(QStringLiteral("source"), int(UserSource::Unknown)).toInt());
        info.bandwidthMode
            = UserBandwidthMode::Mode(map.value(QStringLiteral("bandwidthMode"), int(UserBandwidthMode::Unknown)).toInt());
        info.localRecordingState = UserStageCaptureState::State(
            map.value(QStringLiteral("recordingState"), int(UserStageCaptureState::Inactive)).toInt());
        info.liveStreamingState = UserStageCaptureState::State(
            map.value(QStringLiteral("streamingState"), int(UserStageCaptureState::Inactive)).toInt());
        // The list stays empty unless "screenShare" is true, when it gets one downstream; for user
        // "u7" its id is "u7-screen". The video flag above is only a field of the record and adds
        // no stream.
        QList<MediaStreamInfo> streams;
        if (map.value(QStringLiteral("screenShare")).toBool())
            streams << testDownstream(info.id, StreamContent::VideoScreen, QStringLiteral("-screen"));
        model->userUpdate(info, streams);
    }
}

void AppFixtures::addChatMessage(const QVariantMap& message)
{
    // Decides two things that have to agree: which of the two chat models gets the message, and
    // its type. For a direct message a "type" in the map is ignored.
    const bool direct = message.value(QStringLiteral("direct")).toBool();
    auto* model = qobject_cast<ChatModel*>(appMember(direct ? "directMessageModel" : "chatModel"));
    ChatMsgInfo info;
    info.msgId = message.value(QStringLiteral("id")).toString();
    info.fromUserId = message.value(QStringLiteral("from")).toString();
    info.fromDisplayName = message.value(QStringLiteral("fromName")).toString();
    info.text = message.value(QStringLiteral("text")).toString();
    info.subroomId = message.value(QStringLiteral("subroomId")).toString();
    info.type = direct ? ChatMsgType::Direct
                       : ChatMsgType::Type(message.value(QStringLiteral("type"), int(ChatMsgType::RoomChat)).toInt());
    info.language = message.value(QStringLiteral("language")).toString();
    // Defaults to the message's language, so a test that gives only "language" describes a message
    // that was not translated.
    info.sourceLanguage = message.value(QStringLiteral("sourceLanguage"), info.language).toString();
    info.subType = ChatMsgType::SubType(message.value(QStringLiteral("subType"), int(ChatMsgType::ToGroup)).toInt());
    // A "timestamp" in milliseconds since the epoch, or null for a time that is not valid.
    info.timestamp = QDateTime::currentDateTime();
    // The key's presence is tested apart from its value, since a missing key keeps the current
    // time while null asks for an invalid one. 0 is neither: it gives the epoch itself.
    if (message.contains(QStringLiteral("timestamp"))) {
        const QVariant timestamp = message.value(QStringLiteral("timestamp"));
        info.timestamp = timestamp.isNull() ? QDateTime() : QDateTime::fromMSecsSinceEpoch(timestamp.toLongLong());
    }
    model->addChatMsg(info);
}

// Attaches Qt's own consistency checker, which from then on follows the model's signals. In Fatal
// mode a broken rule, such as a row inserted without its begin call, ends the process instead of
// failing one test.
bool AppFixtures::testModel(QAbstractItemModel* model)
{
    if (!model)
        return false;
    // The model is passed a second time as the parent, so the checker is destroyed together with
    // the model it watches and needs no pointer here.
    new QAbstractItemModelTester(model, QAbstractItemModelTester::FailureReportingMode::Fatal, model);
    return true;
}

void AppFixtures::setPlatformSelfUser(const QVariantMap& user)
{
    auto* model = qobject_cast<PlatformUserModel*>(appMember("platformManager")->property("userModel").value<QObject*>());
    const QString id = user.value(QStringLiteral("id")).toString();
    // A map without an id means that nobody is signed in. The self user is taken out of the model,
    // and if there is none, nothing happens.
    if (id.isEmpty()) {
        if (!model->selfUserId().isEmpty())
            model->removeUsers({ model->selfUserId() });
        return;
    }
    PlatformUserInfo info;
    info.id = id;
    info.name = user.value(QStringLiteral("name")).toString();
    info.email = user.value(QStringLiteral("email")).toString();
    info.initials = user.value(QStringLiteral("initials")).toString();
    info.city = user.value(QStringLiteral("city")).toString();
    // The user is added before its id becomes the self id, so that whoever reacts to the change of
    // id finds the user in the model.
    model->updateUsers({ info });
    model->setSelfUserId(id);
}

// Makes one room record from its map. The caller supplies the sort index, since a map does not
// know its place in the list.
RoomInfo fixtureRoomInfo(const QVariantMap& map, qint64 sortIndex)
{
    RoomInfo info;
    info.id = map.value(QStringLiteral("id")).toString();
    info.name = map.value(QStringLiteral("name")).toString();
    info.parentId = map.value(QStringLiteral("parentId"), QStringLiteral("00000000-0000-0000-0000-000000000000")).toString();
    const QString type = map.value(QStringLiteral("type")).toString();
    // Only the exact words "meeting" and "department" are told apart; every other text, and a
    // missing type, gives a static room.
    info.type = type == QLatin1String("meeting") ? RoomInfo::Meeting
        : type == QLatin1String("department")    ? RoomInfo::Department
                                                 : RoomInfo::StaticRoom;
    info.joinable = map.value(QStringLiteral("joinable"), true).toBool();
    info.editable = map.value(QStringLiteral("editable")).toBool();
    info.sortIndex = sortIndex;
    // Subrooms are numbered by their place in the list, 0, 1, 2, because the container they go
    // into is addressed by id.
    std::uint32_t sort = 0;
    for (const QVariant& subroomEntry : map.value(QStringLiteral("subrooms")).toList()) {
        const QVariantMap subroom = subroomEntry.toMap();
        SubroomInfo subroomInfo;
        subroomInfo.id = subroom.value(QStringLiteral("id")).toString();
        subroomInfo.name = subroom.value(QStringLiteral("name")).toString();
        subroomInfo.sort = sort++;
        info.subrooms.insert(subroomInfo.id, subroomInfo);
    }
    return info;
}

// Empty until a folder is set through the returned reference; fixtureRooms then has nothing to
// read.
QString& testFixtureFolder()
{
    static QString folder;
    return folder;
}

void AppFixtures::setRooms(const QVariantList& rooms)
{
    auto* model = qobject_cast<RoomModel*>(appMember("platformManager")->property("roomModel").value<QObject*>());
    QList<RoomInfo> infos;
    QStringList favorites;
    for (const QVariant& entry : rooms) {
        const QVariantMap map = entry.toMap();
        // The size is taken before the append, so the first room gets sort index 0 and the next
        // one 1.
        infos.append(fixtureRoomInfo(map, infos.size()));
        if (map.value(QStringLiteral("favorite")).toBool())
            favorites.append(infos.last().id);
    }
    // Clearing first drops the rooms of an earlier call, together with whatever was set on them.
    model->clear();
    model->updateRooms(infos);
    // Favorite is set on the Room object and not in the record, so it has to wait until
    // updateRooms has made the rooms. The ids were collected on the way for this step.
    for (const QString& id : favorites) {
        if (Room* room = model->getRoom(id))
            room->setFavorite(true);
    }
}

// No folder, no readable file and a file whose JSON is broken or not an array all give an empty
// list, so a test that relies on the rooms should check that some came back.
QVariantList AppFixtures::fixtureRooms() const
{
    if (testFixtureFolder().isEmpty())
        return {};
    QFile file(QDir(testFixtureFolder()).filePath(QStringLiteral("rooms.json")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).array().toVariantList();
}

void AppFixtures::setMeetings(const QVariantList& meetings)
{
    auto* model = qobject_cast<MeetingModel*>(appMember("meetingManager")->property("meetingModel").value<QObject*>());
    QList<MeetingInfo> infos;
    for (const QVariant& entry : meetings) {
        const QVariantMap map = entry.toMap();
        MeetingInfo info;
        info.id = map.value(QStringLiteral("id")).toString();
        info.name = map.value(QStringLiteral("name")).toString();
        // A JavaScript Date and a text in ISO format both convert; anything that does not convert
        // gives an invalid time rather than an error.
        info.startTime = map.value(QStringLiteral("start")).toDateTime();
        info.endTime = map.value(QStringLiteral("end")).toDateTime();
        info.state = static_cast<MeetingState::State>(map.value(QStringLiteral("state")).toInt());
        info.joinable = map.value(QStringLiteral("joinable"), true).toBool();
        infos.append(info);
    }
    model->clear();
    model->updateMeetings(infos);
}

// Unlike setRooms, this does not clear the model before the update; taking users out has its own
// method, removePlatformUsers.
void AppFixtures::setPlatformUsers(const QVariantList& users)
{
    auto* model = qobject_cast<PlatformUserModel*>(appMember("platformManager")->property("userModel").value<QObject*>());
    QList<PlatformUserInfo> infos;
    for (const QVariant& entry : users) {
        const QVariantMap map = entry.toMap();
        PlatformUserInfo info;
        info.id = map.value(QStringLiteral("id")).toString();
        info.name = map.value(QStringLiteral("name")).toString();
        info.initials = map.value(QStringLiteral("initials")).toString();
        info.city = map.value(QStringLiteral("city")).toString();
        info.email = map.value(QStringLiteral("email")).toString();
        info.isGuest = map.value(QStringLiteral("isGuest")).toBool();
        info.inWaitingRoom = map.value(QStringLiteral("inWaitingRoom")).toBool();
        // A user can be in several rooms at once. The entries are stored under the room's id, each
        // with its own subroom and break state.
        for (const QVariant& roomEntry : map.value(QStringLiteral("rooms")).toList()) {
            const QVariantMap room = roomEntry.toMap();
            PlatformUserRoomInfo roomInfo;
            roomInfo.roomId = room.value(QStringLiteral("roomId")).toString();
            roomInfo.subroomId = room.value(QStringLiteral("subroomId")).toString();
            roomInfo.isOnBreak = room.value(QStringLiteral("isOnBreak")).toBool();
            info.rooms.insert(roomInfo.roomId, roomInfo);
        }
        infos.append(info);
    }
    model->updateUsers(infos);
}

void AppFixtures::removePlatformUsers(const QStringList& userIds)
{
    qobject_cast<PlatformUserModel*>(appMember("platformManager")->property("userModel").value<QObject*>())->removeUsers(userIds);
}

void AppFixtures::setCompanies(const QVariantList& companies)
{
    QList<CompanyInfo> infos;
    for (const QVariant& entry : companies) {
        const QVariantMap map = entry.toMap();
        CompanyInfo info;
        info.id = map.value(QStringLiteral("id")).toString();
        info.displayName = map.value(QStringLiteral("displayName")).toString();
        infos.append(info);
    }
    qobject_cast<CompanyModel*>(appMember("clientService")->property("companyModel").value<QObject*>())->updateCompanyList(infos);
}

// Exchanges the company object, where an empty map means no company. The new object is a child of
// the service.
void AppFixtures::setCompany(const QVariantMap& company)
{
    QObject* service = appMember("clientService");
    auto* previous = service->property("company").value<Company*>();
    Company* current = nullptr;
    if (!company.isEmpty()) {
        CompanyInfo info;
        info.id = company.value(QStringLiteral("id")).toString();
        info.displayName = company.value(QStringLiteral("displayName")).toString();
        info.brandingEnabled = company.value(QStringLiteral("brandingEnabled")).toBool();
        info.logoUrlNormal = company.value(QStringLiteral("logoUrlNormal")).toString();
        info.logoUrlHdpi = company.value(QStringLiteral("logoUrlHdpi")).toString();
        info.stockBrandingDisabled = company.value(QStringLiteral("stockBrandingDisabled")).toBool();
        info.showCustomLogoInRoom = company.value(QStringLiteral("showCustomLogoInRoom")).toBool();
        current = new Company(info, service);
    }
    // The property changes before the old company goes. deleteLater keeps that object alive until
    // control returns to the event loop, so bindings that still refer to it while they are updated
    // do not touch freed memory.
    service->setProperty("company", QVariant::fromValue(current));
    if (previous)
        previous->deleteLater();
}

void AppFixtures::setBackendPermissions(const QVariantMap& permissions)
{
    // The whole set is sent each time: a permission left out of the map is false, even if an
    // earlier call granted it.
    BackendPermissionsInfo info;
    info.roomCreate = permissions.value(QStringLiteral("roomCreate")).toBool();
    info.roomAdmin = permissions.value(QStringLiteral("roomAdmin")).toBool();
    info.manageCompany = permissions.value(QStringLiteral("manageCompany")).toBool();
    info.userShow = permissions.value(QStringLiteral("userShow")).toBool();
    info.userList = permissions.value(QStringLiteral("userList")).toBool();
    info.userAdmin = permissions.value(QStringLiteral("userAdmin")).toBool();
    qobject_cast<BackendPermissions*>(appMember("clientService")->property("backendPermissions").value<QObject*>())->update(info);
}

void AppFixtures::setCurrentRoom(const QVariantMap& room)
{
    auto* model = qobject_cast<RoomModel*>(appMember("clientService")->property("roomModel").value<QObject*>());
    const QString id = room.value(QStringLiteral("id")).toString();
    // An empty id means being in no room. Only the current id is reset; this method does not
    // remove the room's record.
    if (id.isEmpty()) {
        model->setCurrentRoomId({});
        return;
    }
    // Options not named in the map are false, or 0 for maxVideoGridTiles, so nothing carries over
    // from the record of an earlier call.
    RoomInfo info;
    info.id = id;
    info.name = room.value(QStringLiteral("name")).toString();
    info.sixteenByNineVideos = room.value(QStringLiteral("sixteenByNineVideos")).toBool();
    info.allowWebviewer = room.value(QStringLiteral("allowWebviewer")).toBool();
    info.useMediaServerVideo = room.value(QStringLiteral("useMediaServerVideo")).toBool();
    info.allowSpectators = room.value(QStringLiteral("allowSpectators")).toBool();
    info.hideCameraOffOption = room.value(QStringLiteral("hideCameraOffOption")).toBool();
    info.disableMiniWindow = room.value(QStringLiteral("disableMiniWindow")).toBool();
    info.maxVideoGridTiles = room.value(QStringLiteral("maxVideoGridTiles")).toInt();
    info.centeredVideoGrid = room.value(QStringLiteral("centeredVideoGrid")).toBool();
    info.raiseHands = room.value(QStringLiteral("raiseHands")).toBool();
    info.hideRaisedHands = room.value(QStringLiteral("hideRaisedHands")).toBool();
    info.disableJoinAndLeaveNotifications = room.value(QStringLiteral("disableJoinAndLeaveNotifications")).toBool();
    info.enforceLegacyBlur = room.value(QStringLiteral("enforceLegacyBlur")).toBool();
    info.allowCopyRoomInfo = room.value(QStringLiteral("allowCopyRoomInfo")).toBool();
    info.sortVideoGridAlphabetically = room.value(QStringLiteral("sortVideoGridAlphabetically")).toBool();
    info.localRecording = room.value(QStringLiteral("localRecording")).toBool();
    info.localLiveStreaming = room.value(QStringLiteral("localLiveStreaming")).toBool();
    // With both keys true the room is a meeting, because the second test overwrites the first.
    // With neither, the type stays as RoomInfo initializes it.
    if (room.value(QStringLiteral("static")).toBool())
        info.type = RoomInfo::StaticRoom;
    if (room.value(QStringLiteral("meeting")).toBool())
        info.type = RoomInfo::Meeting;
    // The record goes in first, so that the current id refers to a room the model already holds.
    model->updateRooms({ info });
    model->setCurrentRoomId(id);
}

// Takes three states in one argument: true and false force the answer, while undefined or null
// from QML becomes std::nullopt, which forces nothing.
void AppFixtures::setMlProcessingAvailable(const QVariant& available)
{
    MLProcessingInfo::instance()->setMlProcessingAvailableForTesting(
        available.isValid() && !available.isNull() ? std::optional<bool>(available.toBool()) : std::nullopt);
}

QString AppFixtures::dataPath(const QString& relativePath) const { return utils::dataPath(relativePath); }

bool AppFixtures::writeTextFile(const QString& path, const QString& text) const
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // The count compared is in bytes, not characters: a text of 5 characters with two umlauts has
    // 7 bytes in UTF-8, and comparing with the length of the text would report a good write as
    // failed.
    const QByteArray bytes = text.toUtf8();
    return file.write(bytes) == bytes.size();
}

void AppFixtures::setSubrooms(const QVariantList& subrooms)
{
    auto* model = qobject_cast<SubroomModel*>(appMember("subroomModel"));
    // Starts from the static subrooms alone, whatever was there before; the test's own are added
    // after them, numbered from 1 in the order of the list.
    model->deleteAllSubrooms();
    model->initializeStaticSubrooms();
    std::uint32_t sort = 1;
    for (const QVariant& entry : subrooms) {
        const QVariantMap map = entry.toMap();
        model->subroomUpdate({ map.value(QStringLiteral("id")).toString(), map.value(QStringLiteral("name")).toString(),
            sort++ });
    }
}

void AppFixtures::setUserTalking(const QString& id, bool talking)
{
    auto* model = qobject_cast<UserModel*>(appMember("userModel"));
    // An unknown id gives a warning and the test goes on, unlike a missing App member, which ends
    // the process.
    if (User* user = model->getUserById(id))
        user->setTalking(talking);
    else
        qWarning("AppFixtures: no participant %s", qPrintable(id));
}

void AppFixtures::setVideoDevices(const QVariantList& devices)
{
    QList<VideoDeviceInfo::Data> records;
    for (const QVariant& entry : devices) {
        const QVariantMap map = entry.toMap();
        VideoDeviceInfo::Data record;
        // Type and position come as plain numbers of their enums; a missing key gives 0. The index
        // is taken from the map and not from the place in the list.
        record.type = static_cast<VideoDeviceInfo::Type>(map.value(QStringLiteral("type")).toInt());
        record.name = map.value(QStringLiteral("name")).toString();
        record.uniqueName = map.value(QStringLiteral("uniqueName")).toString();
        record.index = map.value(QStringLiteral("index")).toULongLong();
        record.position = static_cast<CameraPosition::Position>(map.value(QStringLiteral("position")).toInt());
        records.append(record);
    }
    qobject_cast<VideoDeviceManager*>(appMember("videoDeviceManager"))->setTestDevices(records);
}

// Replaces one of the two upstreams and returns the new one. Only "screen" selects the screen
// stream; any other kind means video. An empty URL takes the stream away, and null is returned.
QObject* AppFixtures::setRelayUpstream(const QString& kind, const QString& url)
{
    QObject* manager = appMember("streamManager");
    const char* name = kind == QStringLiteral("screen") ? "screenSkarnUpstream" : "videoSkarnUpstream";
    auto* previous = manager->property(name).value<SkarnStream*>();
    // The manager is the parent, so the returned stream is not collected by the QML engine while
    // the manager still uses it.
    SkarnStream* stream = url.isEmpty() ? nullptr : new SkarnStream(QUrl(url), false, manager);
    manager->setProperty(name, QVariant::fromValue(stream));
    if (previous)
        previous->deleteLater();
    return stream;
}

// Makes a picture with a different colour in each quarter, clockwise from the top left: red,
// green, blue, white. A test can tell from the colours at the corners whether the picture was
// mirrored or turned.
void AppFixtures::injectCameraFrame(int width, int height)
{
    if (width <= 0 || height <= 0) {
        // A size that is not positive stands for an empty, invalid frame.
        FrameInjectCaptureDevice::injectFrame(QVideoFrame());
        return;
    }
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    // Odd sizes are covered too, because the right and lower parts take the remainder: a width of
    // 5 splits into 2 and 3. This matters since a new QImage has undefined pixels, so every one
    // must be painted.
    const int halfWidth = width / 2;
    const int halfHeight = height / 2;
    painter.fillRect(0, 0, halfWidth, halfHeight, Qt::red);
    painter.fillRect(halfWidth, 0, width - halfWidth, halfHeight, Qt::green);
    painter.fillRect(halfWidth, halfHeight, width - halfWidth, height - halfHeight, Qt::blue);
    painter.fillRect(0, halfHeight, halfWidth, height - halfHeight, Qt::white);
    painter.end();
    // The frame's format is derived from the image's, so the bytes can be copied as they are,
    // without a conversion.
    QVideoFrame frame(QVideoFrameFormat(image.size(), QVideoFrameFormat::pixelFormatFromImageFormat(image.format())));
    if (!frame.map(QVideoFrame::WriteOnly))
        qFatal("AppFixtures: a video frame could not be mapped");
    // Copied row by row because a frame's rows may be padded. A row has 4 bytes per pixel, so 640
    // pixels are 2560 bytes, while the step to the next row is whatever bytesPerLine says. The
    // cast makes the offset a qsizetype product rather than an int one.
    for (int row = 0; row < height; ++row)
        std::memcpy(frame.bits(0) + qsizetype(row) * frame.bytesPerLine(0), image.constScanLine(row), width * 4);
    // The frame was mapped for writing only; it is unmapped before it is handed on, so that the
    // receiver can map it for reading.
    frame.unmap();
    FrameInjectCaptureDevice::injectFrame(frame);
}

void AppFixtures::setApplicationState(int state)
{
    // The state is a number of Qt::ApplicationState. The last argument passes the change on even
    // if Qt believes the state is already the same.
    QWindowSystemInterface::handleApplicationStateChanged(static_cast<Qt::ApplicationState>(state), true);
    // The change may be queued, so the queue is emptied here; the test can check the effect as
    // soon as this method returns.
    QWindowSystemInterface::flushWindowSystemEvents();
}

void AppFixtures::keyClick(QWindow* window, int key)
{
    if (!window)
        qFatal("AppFixtures: keyClick without a window");
    QTest::keyClick(window, static_cast<Qt::Key>(key));
}

// Imitates a key that is held down: one press, then the given number of repeated presses, then one
// release. With repeats 3 the window gets 4 presses and 1 release; with 0 or less it is a plain
// click. Each event is delivered synchronously, so it has been handled before the next one is
// sent.
void AppFixtures::keyHold(QWindow* window, int key, int modifiers, int repeats)
{
    if (!window)
        qFatal("AppFixtures: keyHold without a window");
    const auto mods = Qt::KeyboardModifiers(modifiers);
    QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::SynchronousDelivery>(
        window, QEvent::KeyPress, key, mods);
    // The final true marks these presses as auto-repeat, which is how a handler can tell them from
    // the first. The text is empty, so they type nothing into a field.
    for (int i = 0; i < repeats; ++i)
        QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::SynchronousDelivery>(
            window, QEvent::KeyPress, key, mods, QString(), true);
    QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::SynchronousDelivery>(
        window, QEvent::KeyRelease, key, mods);
}
