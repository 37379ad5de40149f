// The row item of one platform room: the room's record, its link to the parent
// room, the number of static rooms, meetings and departments below it, the
// user's favourite mark and the meeting-joinable flag, and its subrooms.
//
// Writing a room feature only asks for the change (requestRoomFeatureChange);
// the new value arrives with the room's next record.
#pragma once

#include "backend/room_helpers.h"
#include "directory/platform_subroom_model.h"

#include <QDebug>
#include <QObject>
#include <QSet>
#include <QString>

// A room's m_parentRoom and its parent's m_childRooms mirror each other, and the counts are built
// on them, so code outside setParentRoom(), onParentDestroyed() and the destructor must leave the
// links alone. The links own nothing: when a room is deleted, its child rooms are only unlinked.
class Room : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString id READ id CONSTANT)
    Q_PROPERTY(QString name READ name NOTIFY nameChanged)
    Q_PROPERTY(QString parentId READ parentId NOTIFY parentIdChanged)
    Q_PROPERTY(Room* parentRoom READ parentRoom NOTIFY parentRoomChanged)
    Q_PROPERTY(PlatformSubroomModel* subrooms READ subrooms CONSTANT)
    Q_PROPERTY(bool requiresPasscode READ requiresPasscode NOTIFY requiresPasscodeChanged)
    Q_PROPERTY(bool isStaticRoom READ isStaticRoom CONSTANT)
    Q_PROPERTY(bool isMeeting READ isMeeting CONSTANT)
    Q_PROPERTY(bool isDepartment READ isDepartment CONSTANT)
    Q_PROPERTY(bool joinable READ joinable NOTIFY joinableChanged)
    Q_PROPERTY(bool editable READ editable NOTIFY editableChanged)
    Q_PROPERTY(bool favorite READ favorite WRITE setFavorite NOTIFY favoriteChanged)
    Q_PROPERTY(bool allowSpectators READ allowSpectators NOTIFY allowSpectatorsChanged)
    Q_PROPERTY(int staticRoomCount READ staticRoomCount NOTIFY staticRoomCountChanged)
    Q_PROPERTY(int meetingCount READ meetingCount NOTIFY meetingCountChanged)
    Q_PROPERTY(int departmentCount READ departmentCount NOTIFY departmentCountChanged)
    Q_PROPERTY(int maxActiveParticipants READ maxActiveParticipants NOTIFY maxActiveParticipantsChanged)
    Q_PROPERTY(int maxVideoGridTiles READ maxVideoGridTiles NOTIFY maxVideoGridTilesChanged)
    Q_PROPERTY(bool hideCameraOffOption READ hideCameraOffOption WRITE requestHideCameraOffOption NOTIFY
            hideCameraOffOptionChanged)
    Q_PROPERTY(bool sixteenByNineVideos READ sixteenByNineVideos WRITE requestSixteenByNineVideos NOTIFY
            sixteenByNineVideosChanged)
    Q_PROPERTY(
        bool centeredVideoGrid READ centeredVideoGrid WRITE requestCenteredVideoGrid NOTIFY centeredVideoGridChanged)
    Q_PROPERTY(
        bool allowCopyRoomInfo READ allowCopyRoomInfo WRITE requestAllowCopyRoomInfo NOTIFY allowCopyRoomInfoChanged)
    Q_PROPERTY(bool allowWebviewer READ allowWebviewer WRITE requestAllowWebviewer NOTIFY allowWebviewerChanged)
    Q_PROPERTY(bool sortVideoGridAlphabetically READ sortVideoGridAlphabetically WRITE
            requestSortVideoGridAlphabetically NOTIFY sortVideoGridAlphabeticallyChanged)
    Q_PROPERTY(bool raiseHands READ raiseHands WRITE requestRaiseHands NOTIFY raiseHandsChanged)
    Q_PROPERTY(bool hideRaisedHands READ hideRaisedHands WRITE requestHideRaisedHands NOTIFY hideRaisedHandsChanged)
    Q_PROPERTY(bool useMediaServerVideo READ useMediaServerVideo WRITE requestUseMediaServerVideo NOTIFY
            useMediaServerVideoChanged)
    Q_PROPERTY(
        bool disableMiniWindow READ disableMiniWindow WRITE requestDisableMiniWindow NOTIFY disableMiniWindowChanged)
    Q_PROPERTY(bool disableJoinAndLeaveNotifications READ disableJoinAndLeaveNotifications WRITE
            requestDisableJoinAndLeaveNotifications NOTIFY disableJoinAndLeaveNotificationsChanged)
    Q_PROPERTY(
        bool enforceLegacyBlur READ enforceLegacyBlur WRITE requestEnforceLegacyBlur NOTIFY enforceLegacyBlurChanged)
    Q_PROPERTY(bool localRecording READ localRecording WRITE requestLocalRecording NOTIFY localRecordingChanged)
    Q_PROPERTY(bool localLiveStreaming READ localLiveStreaming WRITE requestLocalLiveStreaming NOTIFY
            localLiveStreamingChanged)

public:
    // Lets a QVariant holding a Room* convert to the room's name, as views
    // expect of the display role. Registered once, whoever calls first.
    static void registerTextConversion();

    // Throws flog::exception for a record without id.
    explicit Room(const RoomInfo& info, QObject* parent = nullptr);
    // Takes the room out of its parent's set and recounts the parent's chain, which can emit
    // signals of those rooms during the destruction.
    ~Room() override;

    // Applies a newer record of the same room.
    void update(const RoomInfo& info);
    // Links the room under |parent| (null unlinks) and keeps the counts of
    // both chains right. A link that would make the room its own ancestor is
    // refused.
    void setParentRoom(Room* parent);
    // Kept outside the record, so update() never changes the mark.
    void setFavorite(bool favorite);
    // Whether the meetings subsystem lets the user into this meeting room.
    void setJoinable(bool joinable);
    Subroom* getSubroom(const QString& subroomId) const;

    // Refers to the live record that update() changes in place; copy it to compare old with new.
    const RoomInfo& info() const { return m_info; }
    // Never empty, and the same for the room's whole life.
    QString id() const { return m_info.id; }
    QString name() const { return m_info.name; }
    // The id named by the record. It can differ from the id of parentRoom(), because update()
    // changes this string and setParentRoom() the link, in separate calls.
    QString parentId() const { return m_info.parentId; }
    // Fixed at construction; a record with another type does not change it.
    RoomInfo::Type type() const { return m_info.type; }
    // Null for a room that is not linked yet, was unlinked, or whose parent was destroyed.
    Room* parentRoom() const { return m_parentRoom; }
    // Never null; the model is a member and dies with the room. m_subrooms is mutable so that this
    // const getter can hand out a non-const pointer.
    PlatformSubroomModel* subrooms() const { return &m_subrooms; }
    bool requiresPasscode() const { return m_info.requiresPasscode; }
    bool isStaticRoom() const { return m_info.type == RoomInfo::StaticRoom; }
    bool isMeeting() const { return m_info.type == RoomInfo::Meeting; }
    bool isDepartment() const { return m_info.type == RoomInfo::Department; }
    bool joinable() const;
    bool editable() const { return m_info.editable; }
    bool favorite() const { return m_favorite; }
    bool allowSpectators() const { return m_info.allowSpectators; }
    // The three counts cover the levels below the room, without the room itself. A department
    // holding one department with two meetings has departmentCount 1 and meetingCount 2.
    int staticRoomCount() const { return m_staticRoomCount; }
    int meetingCount() const { return m_meetingCount; }
    int departmentCount() const { return m_departmentCount; }
    int maxActiveParticipants() const { return m_info.maxActiveParticipants; }
    int maxVideoGridTiles() const { return m_info.maxVideoGridTiles; }
    // Has a change signal but no Q_PROPERTY, so C++ callers can follow it while QML cannot bind to
    // it.
    qint64 sortIndex() const { return m_info.sortIndex; }
    bool hideCameraOffOption() const { return m_info.hideCameraOffOption; }
    bool sixteenByNineVideos() const { return m_info.sixteenByNineVideos; }
    bool centeredVideoGrid() const { return m_info.centeredVideoGrid; }
    bool allowCopyRoomInfo() const { return m_info.allowCopyRoomInfo; }
    bool allowWebviewer() const { return m_info.allowWebviewer; }
    bool sortVideoGridAlphabetically() const { return m_info.sortVideoGridAlphabetically; }
    bool raiseHands() const { return m_info.raiseHands; }
    bool hideRaisedHands() const { return m_info.hideRaisedHands; }
    bool useMediaServerVideo() const { return m_info.useMediaServerVideo; }
    bool disableMiniWindow() const { return m_info.disableMiniWindow; }
    bool disableJoinAndLeaveNotifications() const { return m_info.disableJoinAndLeaveNotifications; }
    bool enforceLegacyBlur() const { return m_info.enforceLegacyBlur; }
    bool localRecording() const { return m_info.localRecording; }
    bool localLiveStreaming() const { return m_info.localLiveStreaming; }

    // These serve as the WRITE functions of the feature properties. Writing such a property
    // therefore emits no change signal by itself, and reading it back gives the old value until
    // update() runs.
    void requestHideCameraOffOption(bool value);
    void requestSixteenByNineVideos(bool value);
    void requestCenteredVideoGrid(bool value);
    void requestAllowCopyRoomInfo(bool value);
    void requestAllowWebviewer(bool value);
    void requestSortVideoGridAlphabetically(bool value);
    void requestRaiseHands(bool value);
    void requestHideRaisedHands(bool value);
    void requestUseMediaServerVideo(bool value);
    void requestDisableMiniWindow(bool value);
    void requestDisableJoinAndLeaveNotifications(bool value);
    void requestEnforceLegacyBlur(bool value);
    void requestLocalRecording(bool value);
    void requestLocalLiveStreaming(bool value);

signals:
    void nameChanged(QString name);
    // Carries the previous id because parentId() already returns the new one.
    void parentIdChanged(QString previousParentId, QString newParentId);
    // Carries no value: joinable() combines two flags, so slots must read it again.
    void joinableChanged();
    void editableChanged();
    void sortIndexChanged();
    // Also emitted when the parent is destroyed; parentRoom() is null by then.
    void parentRoomChanged();
    // The count signals come from the ancestors whose totals changed, not from the room that was
    // linked or removed.
    void staticRoomCountChanged();
    void meetingCountChanged();
    void departmentCountChanged();
    void favoriteChanged();
    void allowSpectatorsChanged(bool allowSpectators);
    void maxActiveParticipantsChanged(int maxActiveParticipants);
    void maxVideoGridTilesChanged();
    void hideCameraOffOptionChanged(bool hideCameraOffOption);
    void sixteenByNineVideosChanged(bool sixteenByNineVideos);
    void centeredVideoGridChanged(bool centeredVideoGrid);
    void allowCopyRoomInfoChanged(bool allowCopyRoomInfo);
    void sortVideoGridAlphabeticallyChanged(bool sortVideoGridAlphabetically);
    void allowWebviewerChanged(bool allowWebviewer);
    void raiseHandsChanged(bool raiseHands);
    void hideRaisedHandsChanged(bool hideRaisedHands);
    void useMediaServerVideoChanged(bool useMediaServerVideo);
    void disableMiniWindowChanged(bool disableMiniWindow);
    void disableJoinAndLeaveNotificationsChanged(bool disableJoinAndLeaveNotifications);
    void enforceLegacyBlurChanged(bool enforceLegacyBlur);
    void localRecordingChanged(bool localRecording);
    void localLiveStreamingChanged(bool localLiveStreaming);
    void requiresPasscodeChanged(bool requiresPasscode);
    // Nothing is remembered here: a request that is not carried out leaves the room as it was.
    void requestRoomFeatureChange(QString roomId, RoomFeature setting, bool newValue);

public slots:
    // Meant only for the parent's destroyed() signal: called with a living parent, it would clear
    // this side of the link and leave the room in that parent's m_childRooms.
    void onParentDestroyed();

private:
    // Static, as both functions walk upwards from the room they are given. Call this one first:
    // recomputeCounts() stops at the first room that is not flagged.
    static void markOutOfDate(Room* room);
    static void recomputeCounts(Room* room);

    RoomInfo m_info;
    // Stored sums over m_childRooms, so a parent needs only its direct children to work out its
    // own.
    int m_staticRoomCount = 0;
    int m_meetingCount = 0;
    int m_departmentCount = 0;
    // Set by markOutOfDate() and cleared by recomputeCounts() just before it sums the children.
    bool m_countsOutOfDate = false;
    bool m_favorite = false;
    // Not owned; the parent's destroyed() signal clears it.
    Room* m_parentRoom = nullptr;
    // Not owned. Rooms enter and leave through setParentRoom() and also leave in their destructor,
    // so no deleted room stays in the set.
    QSet<Room*> m_childRooms;
    mutable PlatformSubroomModel m_subrooms;
    // Kept apart from m_info.joinable so that a new record does not overwrite what setJoinable()
    // stored.
    bool m_meetingJoinable = false;
};

// Room{info=RoomInfo{..}}, or Room{nullptr}.
QDebug operator<<(QDebug debug, const Room* room);
