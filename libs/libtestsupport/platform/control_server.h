// The platform's control socket: a Unix socket that takes one JSON command per
// line (TestPlatform::command) and writes one answer line for each. Only
// processes of the same user may connect; a line over 64 KiB, a line that is
// not a JSON object, an unknown command or one naming an unknown room or
// participant gets an error answer and one log line, and the platform carries
// on. It serves on its own thread.
#pragma once

#include <QString>
#include <memory>

namespace testsupport {

class TestPlatform;

class ControlServer {
public:
    static constexpr qsizetype maxLineSize = 64 * 1024;

    // Listens on |path| (a name without a slash is put in the user's runtime folder); throws
    // std::runtime_error when it cannot.
    ControlServer(TestPlatform& platform, const QString& path);
    ~ControlServer();
    ControlServer(const ControlServer&) = delete;
    ControlServer& operator=(const ControlServer&) = delete;

    // The socket's full path.
    QString path() const;
    // Connections refused because their peer was another user.
    int refusedPeers() const;

    // Where a socket name without a slash goes.
    static QString resolve(const QString& path);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace testsupport
