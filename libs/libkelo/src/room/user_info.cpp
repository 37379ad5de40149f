/*
 * Prints a participant record for the log as one line with the id, the source, the flags that are
 * set, the stage time and the hand state; other fields, such as name and city, are left out.
 */
#include "room/user_info.h"

#include "flog.h"

#include <QDateTime>

std::ostream& operator<<(std::ostream& os, const UserInfo& info)
{
    os << "UserInfo{id=";
    flog::formatValue(os, info.id);
    os << ",source=";
    flog::formatValue(os, info.source);
    os << ",flags={";
    const std::pair<bool, const char*> flags[] = {
        { info.self, "self" },
        { info.admin, "admin" },
        { info.promote, "promote" },
        { info.audio, "audio" },
        { info.video, "video" },
        { info.chat, "chat" },
        { info.join, "join" },
        { info.screen, "screen" },
        { info.uploadFiles, "uploadFiles" },
        { info.vip, "vip" },
        { info.fakeUser, "fakeUser" },
        { info.clone, "clone" },
        { info.localRecording, "localRecording" },
        { info.localLiveStreaming, "localLiveStreaming" },
    };
    // Puts a plus sign before each set flag except the first: admin and audio alone give
    // {admin+audio}, no flag gives {}.
    bool first = true;
    for (const auto& [set, name] : flags) {
        if (!set)
            continue;
        if (!first)
            os << '+';
        first = false;
        os << name;
    }
    os << "},stageAppearanceTime=";
    // The field counts milliseconds, so the default 0 prints as the epoch itself, not as an empty
    // time.
    flog::formatValue(os, QDateTime::fromMSecsSinceEpoch(info.stageAppearanceTime));
    os << ",handState=";
    flog::formatValue(os, info.handState);
    return os << '}';
}
