// Participants with announced streams for the tests of the participant items
// and the stream manager: records, and a stream manager whose audio thread is
// wound down before it goes.
#pragma once

#include "core/shutdown_handler.h"
#include "room/stream_manager.h"
#include "room/user.h"

#include <QTest>
#include <memory>
#include <vector>

namespace participants {

// A stream on a loopback address where nothing answers; the tests end before a stream gives up.
inline MediaStreamInfo streamInfo(
    const QString& id, StreamContent::Type content, StreamDir::Type dir, uint64_t createdAt = 1)
{
    MediaStreamInfo info;
    info.id = id;
    info.url = QUrl(QStringLiteral("media://127.0.0.1:9/") + id);
    info.content = content;
    info.dir = dir;
    info.createdAt = createdAt;
    info.streamAccessKey = "sak-" + id.toUtf8();
    return info;
}

inline UserInfo userInfo(const QString& id, bool self = false)
{
    UserInfo info;
    info.id = id;
    info.name = QStringLiteral("Name of ") + id;
    info.self = self;
    return info;
}

// A stream manager with participants of its own.
struct ManagerWithUsers {
    ManagerWithUsers()
        : manager(std::make_unique<StreamManager>(*shutdown.registry()))
    {
    }

    User* addUser(const UserInfo& info, const QList<MediaStreamInfo>& streams)
    {
        users.push_back(std::make_unique<User>(info, streams));
        return users.back().get();
    }

    // Ends the participants (their audio streams end with their media) and shuts down;
    // true once the audio thread has stopped (waited for generously, as sanitizer builds
    // on a busy machine are slow).
    bool finish()
    {
        users.clear();
        manager->setSelfAudioDownstreamEnabled(false);
        shutdown.shutdown();
        return QTest::qWaitFor([&] { return manager->audioThread()->workerThread() == nullptr; }, 30000);
    }

    ShutdownHandler shutdown;
    std::unique_ptr<StreamManager> manager;
    std::vector<std::unique_ptr<User>> users;
};

} // namespace participants
