// A developer tool that fills the joined room with fake participants: copies
// of the self user's record under new random ids and recognisable names
// ("zz" + id + " (clone)"), optionally with random permissions and a share
// of them waiting, raising a hand, interpreting or dialled in. The provider
// reports each clone as a participant update without streams and each
// removal by id, the way the participant model takes participants from the
// signalling connection. Main thread only; every signal is emitted at once.
#pragma once

#include "backend/user_permission_type.h"
#include "room/user_info.h"
#include "transport/media_stream.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

class UserModel;

// What a chosen clone gets instead of its drawn values; empty texts and
// zero numbers leave the drawn value.
struct CloneOverride {
    QString id;
    QString name;
    QString initials;
    QString city;
    // Milliseconds taken off the stage appearance time.
    int stageAppearanceOffset = 0;
    // A UserSource::Type value.
    int userSource = 0;
};

class CloneUsersProvider : public QObject {
    Q_OBJECT
    Q_PROPERTY(int clones READ clones WRITE setClones NOTIFY clonesChanged)
    Q_PROPERTY(bool randomizePermissions READ randomizePermissions WRITE setRandomizePermissions NOTIFY
            randomizePermissionsChanged)
    Q_PROPERTY(int pctInWaitingRoom READ pctInWaitingRoom WRITE setPctInWaitingRoom NOTIFY pctInWaitingRoomChanged)
    Q_PROPERTY(int pctHandRaise READ pctHandRaise WRITE setPctHandRaise NOTIFY pctHandRaiseChanged)
    Q_PROPERTY(int pctInterpreter READ pctInterpreter WRITE setPctInterpreter NOTIFY pctInterpreterChanged)
    Q_PROPERTY(int pctDialIn READ pctDialIn WRITE setPctDialIn NOTIFY pctDialInChanged)

public:
    // At most this many clones exist at a time, whatever |clones| says.
    static constexpr int maxClones = 2000;

    // |model| gives the self user that clones copy; it is not owned.
    explicit CloneUsersProvider(UserModel* model, QObject* parent = nullptr);
    ~CloneUsersProvider() override;

    // The requested number; a negative one removes every clone.
    int clones() const { return m_clones; }
    void setClones(int clones);
    // The percentages and the permission switch apply to clones made later.
    bool randomizePermissions() const { return m_randomizePermissions; }
    void setRandomizePermissions(bool randomize);
    int pctInWaitingRoom() const { return m_pctInWaitingRoom; }
    void setPctInWaitingRoom(int pct);
    int pctHandRaise() const { return m_pctHandRaise; }
    void setPctHandRaise(int pct);
    int pctInterpreter() const { return m_pctInterpreter; }
    void setPctInterpreter(int pct);
    int pctDialIn() const { return m_pctDialIn; }
    void setPctDialIn(int pct);

    // The entry at index i applies to the clone made while i clones exist.
    void setCloneOverrides(const QList<CloneOverride>& overrides);
    // The records of the existing clones, oldest first.
    const QList<UserInfo>& cloneList() const { return m_cloneList; }

    // A subroom id of its own for a waiting clone, from a new random UUID.
    static QString makeWaitingRoomSubroomId();
    // The subroom id of the 16 bytes of a UUID: its SHA-1 digest shaped as a
    // name-based UUID (version 5, RFC 4122 variant, byte 10 = 0x23), written
    // in lower case as 8-4-4-4-12.
    static QString waitingRoomSubroomId(const std::array<std::uint8_t, 16>& uuidBytes);

signals:
    // A clone appeared or changed; |streams| is always empty.
    void userUpdate(UserInfo userInfo, QList<MediaStreamInfo> streams);
    void userRemoved(QString userId);
    void clonesChanged();
    void randomizePermissionsChanged();
    void pctInWaitingRoomChanged();
    void pctHandRaiseChanged();
    void pctInterpreterChanged();
    void pctDialInChanged();

public slots:
    // Clones exist only while connected.
    void setConnected(bool connected);
    // Sets one permission of a clone; taking away Join removes it. An id that
    // names no clone, or a type outside UserPermissionType, does nothing.
    void modifyUserPermissionFlag(QString userId, UserPermissionType permType, bool permValue);
    // Moves the named waiting clones to the lobby; other ids are skipped.
    void onRequestMoveUsersToLobby(QString roomId, QStringList userIds);

private:
    // Brings the clone list to the requested size, removing the newest first.
    void updateClones();
    UserInfo makeClone(const UserInfo& templateInfo) const;
    void randomizeClone(UserInfo& clone) const;
    // Takes an updated record of a clone; a record without Join removes it.
    void updateClone(const UserInfo& info);
    int indexOf(const QString& id) const;

    QPointer<UserModel> m_model;
    bool m_connected = false;
    bool m_randomizePermissions = false;
    int m_clones = 0;
    int m_pctInWaitingRoom = 0;
    int m_pctHandRaise = 0;
    int m_pctInterpreter = 0;
    int m_pctDialIn = 0;
    QList<UserInfo> m_cloneList;
    QList<CloneOverride> m_overrides;
};
