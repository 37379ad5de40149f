// The one holder of a participant item that learns of the item's changes
// from the item itself instead of through one connection per signal. The item
// tells it where such a connection, made right after the item was built,
// would be called: after the item's own handlers of the signal and before
// every later listener. Told in the item's thread; a change made in another
// thread reaches it through the item's event queue, as a queued signal would.
#pragma once

#include "backend/user_hand_state.h"
#include "backend/user_permission_type.h"

class User;
class UserMedia;

class UserObserver {
public:
    // A field that views show or sort by changed.
    virtual void userChanged(User* user) = 0;
    // The item moved to another subroom.
    virtual void userSubroomChanged(User* user) = 0;
    virtual void userPermissionChangeDesired(User* user, UserPermissionType permType, bool permValue) = 0;
    virtual void userHandStateChangeRequested(User* user, UserHandState::State handState) = 0;
    // The item's audio medium was replaced; |media| is null when it has none.
    // Told before the item's own mute handler of that change, not after it:
    // the holder takes the medium's warnings, which come from its playback
    // and never from setting its mute, the one thing the handler does.
    virtual void userAudioMediaChanged(User* user, UserMedia* media) = 0;

protected:
    ~UserObserver() = default;
};
