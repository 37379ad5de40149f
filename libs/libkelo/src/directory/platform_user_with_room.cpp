/*
 * Ties a user to one of its memberships for use as a row and passes the membership's
 * subroomIdChanged on as its own signal; both pointers are plain ones that it never deletes.
 */
#include "directory/platform_user_with_room.h"

void PlatformUserWithRoom::registerTextConversion()
{
    static const bool registered = QMetaType::registerConverter<PlatformUserWithRoom*, QString>(
        [](PlatformUserWithRoom* row) { return row && row->user() ? row->user()->name() : QString(); });
    Q_UNUSED(registered);
}

PlatformUserWithRoom::PlatformUserWithRoom(PlatformUser* user, PlatformUserRoom* userRoom, QObject* parent)
    : QObject(parent)
    , m_user(user)
    , m_userRoom(userRoom)
{
    connect(m_userRoom, &PlatformUserRoom::subroomIdChanged, this, &PlatformUserWithRoom::subroomIdChanged);
}

PlatformUserWithRoom::~PlatformUserWithRoom() = default;
