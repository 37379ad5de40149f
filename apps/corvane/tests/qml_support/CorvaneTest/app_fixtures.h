// The singleton AppFixtures of the test-only module CorvaneTest: puts the test
// App's real core objects into the states a test needs, where QML cannot.
#pragma once

#include "backend/room_helpers.h"
#include "keys/fake_key_event_tap.h"
#include "transport/media_stream.h"

#include <QAbstractItemModel>
#include <QObject>
#include <QWindow>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

// The taps under the process's global key listener of the QML tests (the test
// App makes the listener on them before any document loads).
FakeKeyEventTaps& testKeyTaps();

// A downstream of |userId|'s |content| whose address leads nowhere (nothing
// fetches it unless a test asks); |suffix| names it.
MediaStreamInfo testDownstream(const QString& userId, StreamContent::Type content, const QString& suffix);

// The special deploy channel the test App reports (empty, as in the delivered
// build, until AppFixtures.setSpecialDeployChannel()).
QString& testSpecialDeployChannel();
// The policy directory App.policyManager reads (empty: "policies" in the
// test's data folder, until AppFixtures.setPolicyDirectory()).
QString& testPolicyDirectory();
// Whether leaving the room is disabled for the launch (false, until
// AppFixtures.setLeaveRoomDisabled()).
bool& testLeaveRoomDisabled();
// Whether this run updates itself (false, until AppFixtures.setUpdatesAllowed()).
bool& testUpdatesAllowed();
// The fixture folder the test App was filled from (empty: none).
QString& testFixtureFolder();
// The directory record of a room map as AppFixtures.setRooms() takes it, at
// place |sortIndex| of the directory's order.
RoomInfo fixtureRoomInfo(const QVariantMap& room, qint64 sortIndex);
// Whether the test App reports no audio device manager (false, until
// AppFixtures.setAudioDeviceManagerMissing()).
bool& testAudioDeviceManagerMissing();
// Whether App.transcriptionManager is null (AppFixtures.setTranscriptionManagerMissing()).
bool& testTranscriptionManagerMissing();

class AppFixtures : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit AppFixtures(QQmlEngine* engine);
    static AppFixtures* create(QQmlEngine* engine, QJSEngine*);

    // Fills the audio device models of App.audioDeviceManager as an
    // enumeration would: each entry a map with "id", "name" and the flags
    // "isSystemDefault", "isDefault", "isHeadset", "isLikelyHeadset".
    Q_INVOKABLE void setAudioDevices(const QVariantList& inputs, const QVariantList& outputs);
    // What App.audioDeviceManager.getCPU() answers.
    Q_INVOKABLE void setAudioCpuLoad(double load);
    // Whether the launch disables leaving the room; set before the view that reads it is made.
    Q_INVOKABLE void setLeaveRoomDisabled(bool disabled);
    // Whether this run updates itself; set before the view that reads it is made.
    Q_INVOKABLE void setUpdatesAllowed(bool allowed);
    // Whether the audio device manager offers echo cancellation (true unless set).
    Q_INVOKABLE void setEchoCancellationAvailable(bool available);
    // The screen-share quality given on the command line ("" for none); read
    // once by each binding, so set before the window that reads it is made.
    Q_INVOKABLE void setScreenshareQualityOverride(const QString& quality);
    // What the client service's direct-message calls answer while connected.
    Q_INVOKABLE void setDirectMessageResult(bool accepted);
    // A new list of toolbox options, as a card's extra options or the room's
    // tool controls (owned by the fixtures): each a map with "id", "icon",
    // "text", "url", "enabled" (true when missing) and "external".
    Q_INVOKABLE QObject* makeToolboxOptions(const QVariantList& options);
    // The room's toolbox cards as the service's updates bring them: each a map
    // with "id", "title", "description", "icon", "sort" and "options" (maps as
    // above, plus "type", a ToolboxOptionType value, Button when missing).
    // Cards already listed are updated.
    Q_INVOKABLE void updateToolboxCards(const QVariantList& cards);
    Q_INVOKABLE void removeToolboxCards(const QStringList& ids);
    // The room-wide tool controls (the tool manager's menu), as above.
    Q_INVOKABLE void updateToolboxControls(const QVariantList& controls);
    Q_INVOKABLE void removeToolboxControls(const QStringList& ids);
    // Whether App.toolboxManager.processAction also opens an external option's
    // address as the real manager does (off by default: nothing is opened).
    Q_INVOKABLE void setToolboxLinksOpen(bool open);
    // The room's waiting room as the client service reports it.
    Q_INVOKABLE void reportWaitingRoomEnabled(bool enabled);
    // While held, the transcription manager's requests (start, stop, the
    // room's languages and type) are only recorded, as a service that has not
    // answered yet; reportTranscription answers them.
    Q_INVOKABLE void setTranscriptionRequestsHeld(bool held);
    // What the transcription service reports: any of "active",
    // "roomSpokenLanguage", "userSpokenLanguage",
    // "userSpokenLanguageOverrideAllowed", and the code lists "languages"
    // (transcribable), "translationLanguages" (the room's) and
    // "allTranslationLanguages".
    Q_INVOKABLE void reportTranscription(const QVariantMap& report);
    // App.transcriptionManager is null while this holds.
    Q_INVOKABLE void setTranscriptionManagerMissing(bool missing);
    // What the graphics detector reports; set before the view that reads it is made.
    Q_INVOKABLE void setGpuDriversInstalled(bool installed);
    // A new App.crashReporter, which reads the hand-over file of the test's
    // data folder now (as a start of the client would); the one before goes.
    Q_INVOKABLE void readCrashReport();
    // Writes |text| (UTF-8) as that hand-over file ("latest_crash.json" in the
    // data folder's "crashes"), as a crash handler would; false on failure.
    Q_INVOKABLE bool writeCrashHandOver(const QString& text) const;
    // What App.specialDeployChannel gives from now on.
    Q_INVOKABLE void setSpecialDeployChannel(const QString& channel);
    // The policy directory that App.policyManager reads from now on (a new
    // reading; the one handed out before stays as it was).
    Q_INVOKABLE void setPolicyDirectory(const QString& path);
    // Whether App.audioDeviceManager gives null from now on (read by code that
    // runs later; the bindings made before keep the manager).
    Q_INVOKABLE void setAudioDeviceManagerMissing(bool missing);
    // Replaces the participants of App.userModel (fed through userUpdate as
    // the room reports them): each entry a map with "id", "name", "subroomId"
    // and the flags "self", "vip", "admin", "audio", "video", "inWaitingRoom",
    // "handRaised" and "onBreak".
    Q_INVOKABLE void setUsers(const QVariantList& users);
    // Updates (or adds) participants of App.userModel through userUpdate, as a
    // later room event would: the keys of setUsers, and "promote", "screen",
    // "chat" (true when missing), "uploadFiles", "handState" (a UserHandState
    // value, before "handRaised"), "state" (a UserState value) and
    // "screenShare" (a shared screen arrives as a stream that leads nowhere),
    // "interpreter", "city", "source" (a UserSource value, Unknown when missing),
    // "bandwidthMode" (a UserBandwidthMode value), "recordingState" and
    // "streamingState" (the UserStageCaptureState values of recording and
    // streaming) and "join" (true when missing).
    Q_INVOKABLE void updateUsers(const QVariantList& users);
    // A message in App.chatModel (or App.directMessageModel with "direct"),
    // received now: "id", "from", "fromName", "text", "subroomId", "type" (a
    // ChatMsgType value, RoomChat when missing), "language" and
    // "sourceLanguage" (a transcription's; the same id again refines its text),
    // "subType" (ToGroup when missing) and "timestamp" (milliseconds since the
    // epoch; null: not a valid time).
    Q_INVOKABLE void addChatMessage(const QVariantMap& message);
    // Shared files in App.fileShareManager's file model, as a file list from
    // the service updates it (updateFiles): each a map with "id", "filename",
    // "fileType", "createdByUserId", "createdByUserName", "createdAt",
    // "accessLevel", "fileSizeBytes", "category", "subroomId",
    // "displayedInLobby", "canDownload", "canDelete", and "isNew" (as the
    // manager marks a file that just arrived).
    Q_INVOKABLE void updateFiles(const QVariantList& files);
    // A download of the file |file| (the keys of updateFiles) in the manager's
    // transfer model, saved to |filePath|; it starts queued.
    Q_INVOKABLE void addDownloadTransfer(int id, const QVariantMap& file, const QString& filePath);
    // Removes these files from that model.
    Q_INVOKABLE void removeFiles(const QStringList& ids);
    // Watches |model| for the rest of its life with Qt's model tester, which
    // ends the test program at the first broken rule of the item models.
    Q_INVOKABLE bool testModel(QAbstractItemModel* model);
    // The signed-in user's entry of App.platformManager.userModel: a map with
    // "id", "name", "email", "initials", "city"; null or {} removes it.
    Q_INVOKABLE void setPlatformSelfUser(const QVariantMap& user);
    // Whether taps for the global key listener can be made (false: they fail,
    // as on a desktop without the X11 input extension). Taken at the next
    // start of the listener.
    Q_INVOKABLE void setGlobalKeyTapsAvailable(bool available);
    // A key going down or up anywhere in the system, as the tap reports it.
    Q_INVOKABLE void sendGlobalKey(int key, bool down);
    // Replaces the directory's rooms: each entry a map with "id", "name",
    // "parentId" (none: top level), "type" ("room", "meeting", "department"),
    // "joinable" (default true), "editable", "favorite" (default false) and "subrooms" (a
    // list of {"id", "name"}). The directory orders them as listed.
    Q_INVOKABLE void setRooms(const QVariantList& rooms);
    // The entries of the fixture rooms.json the test App was filled from, as
    // setRooms() takes them (empty without a fixture folder).
    Q_INVOKABLE QVariantList fixtureRooms() const;
    // Replaces the meetings: each entry a map with "id" (its room's id),
    // "name", "start", "end" (QDateTime or ISO text), "state" (a
    // MeetingState::State) and "joinable".
    Q_INVOKABLE void setMeetings(const QVariantList& meetings);
    // Adds or updates directory users (the self user's entry stays): each
    // entry a map with "id", "name", "initials", "city", the flags "isGuest"
    // and "inWaitingRoom", and "rooms" (a list of {"roomId", "subroomId",
    // "isOnBreak"}).
    Q_INVOKABLE void setPlatformUsers(const QVariantList& users);
    // Removes the directory users of |userIds|.
    Q_INVOKABLE void removePlatformUsers(const QStringList& userIds);
    // Replaces the companies of App.clientService.companyModel: maps with
    // "id" and "displayName".
    Q_INVOKABLE void setCompanies(const QVariantList& companies);
    // Makes |company| App.clientService.company: a map with "id",
    // "displayName", "logoUrlNormal", "logoUrlHdpi" and the flags
    // "brandingEnabled", "stockBrandingDisabled" and "showCustomLogoInRoom";
    // {} signs out of it (no company).
    Q_INVOKABLE void setCompany(const QVariantMap& company);
    // Sets App.clientService.backendPermissions: a map of the flags
    // "roomCreate", "roomAdmin", "manageCompany", "userShow", "userList" and
    // "userAdmin" (each of the last three lets names be read).
    Q_INVOKABLE void setBackendPermissions(const QVariantMap& permissions);

    // Makes |room| the current room of App.clientService.roomModel: a map with
    // "id", "name" and the flags "sixteenByNineVideos", "allowWebviewer",
    // "useMediaServerVideo", "allowSpectators", "hideCameraOffOption" and
    // "disableMiniWindow", "centeredVideoGrid", "raiseHands", "hideRaisedHands",
    // "disableJoinAndLeaveNotifications", "allowCopyRoomInfo", "sortVideoGridAlphabetically",
    // "localRecording", "localLiveStreaming", "meeting" and "static" (a static
    // room; neither kind without them) and the number "maxVideoGridTiles";
    // {} leaves the room (no current room).
    Q_INVOKABLE void setCurrentRoom(const QVariantMap& room);
    // The answer of MLProcessingInfo.mlProcessingAvailable; undefined returns
    // to the look-up of the filter's files.
    Q_INVOKABLE void setMlProcessingAvailable(const QVariant& available);
    // |relativePath| inside the client's data folder, as an absolute path.
    Q_INVOKABLE QString dataPath(const QString& relativePath) const;
    // Writes |text| as UTF-8 to |path| (its folder made when missing); false on failure.
    Q_INVOKABLE bool writeTextFile(const QString& path, const QString& text) const;
    // Replaces the subrooms of App.subroomModel with the lobby and |subrooms|
    // (maps with "id" and "name"); the current subroom id stays.
    Q_INVOKABLE void setSubrooms(const QVariantList& subrooms);
    // Whether the participant |id| of App.userModel is talking.
    Q_INVOKABLE void setUserTalking(const QString& id, bool talking);
    // The test devices of App.videoDeviceManager: each a map with "type" (a
    // VideoDeviceInfo type), "name", "uniqueName", "index" and "position".
    Q_INVOKABLE void setVideoDevices(const QVariantList& devices);
    // The frame every FrameInjectCaptureDevice delivers from now on: a test
    // picture of |width| by |height| with four coloured quarters (red, green,
    // blue, white from the top left, clockwise); 0 by 0 delivers nothing.
    Q_INVOKABLE void injectCameraFrame(int width, int height);
    // Presses and releases |key| in |window| (the test's own key clicks go
    // to the test's window).
    Q_INVOKABLE void keyClick(QWindow* window, int key);
    // Holds |key| with |modifiers| down in |window| for |repeats| automatic
    // repeats of the window system, then releases it.
    Q_INVOKABLE void keyHold(QWindow* window, int key, int modifiers, int repeats);
    // The application state as the window system would report it (a
    // Qt::ApplicationState), delivered at once.
    Q_INVOKABLE void setApplicationState(int state);
    // Gives App.streamManager a new relay upstream (an unstarted stream of
    // |url|) for "face" or "screen"; an empty url removes it. Returns it.
    Q_INVOKABLE QObject* setRelayUpstream(const QString& kind, const QString& url);

private:
    QObject* appMember(const char* name) const;

    QPointer<QQmlEngine> m_engine;
};
