// A directory user paired with one of its room memberships: the row item of
// the flat user-with-room model.
#pragma once

#include "directory/platform_user.h"
#include "directory/platform_user_room.h"

#include <QObject>

class PlatformUserWithRoom : public QObject {
    Q_OBJECT
    Q_PROPERTY(PlatformUser* user READ user CONSTANT)
    Q_PROPERTY(PlatformUserRoom* userRoom READ userRoom CONSTANT)

public:
    // Lets a QVariant holding a PlatformUserWithRoom* convert to the user's
    // name, as views expect of the display role. Registered once.
    static void registerTextConversion();

    PlatformUserWithRoom(PlatformUser* user, PlatformUserRoom* userRoom, QObject* parent);
    ~PlatformUserWithRoom() override;

    PlatformUser* user() const { return m_user; }
    PlatformUserRoom* userRoom() const { return m_userRoom; }

signals:
    void subroomIdChanged();

private:
    PlatformUser* m_user;
    PlatformUserRoom* m_userRoom;
};
