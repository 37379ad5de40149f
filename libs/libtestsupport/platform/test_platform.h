// The local test platform: every server a client talks to, on 127.0.0.1, in
// one object made from a scenario.
//
// - One test certificate authority, made at start. Every server has a leaf
//   certificate from it for 127.0.0.1; the authority's key never leaves the
//   process, only its certificate and the leaf keys' pins do (trustDocument()).
// - The gRPC test server with the fake services, answering from the scenario:
//   sign-in with password and second factor, refresh and company switch,
//   companies, vanity domain, version check, the directory (rooms, room
//   state, users), RoomInfo (whose tcpHost is the room's signalling peer) and
//   passcode checks. A call the scenario does not cover gets an empty OK reply
//   and one log line per method.
// - One signalling peer per room, answering a join with the welcome, a user
//   update for the client and for every participant present, the media server
//   lists and a pong, and behaving as the server would for what the client
//   sends afterwards.
// - The media server peer and the relay peer, into which the synthetic
//   participants' senders put Opus tones and VP8 test pictures, and which
//   decode what the client sends up.
// - The file service of the rooms with a "files" key: their files, an upload
//   receiver that adds what clients upload, an HTTPS server of the downloads,
//   and the live event that tells every client of a change. The same HTTPS
//   server serves the companies' logos.
//
// Scripting (chat(), setHand(), closeRoom(), ...) may be called from any
// thread; each throws std::invalid_argument for an unknown room or participant.
// command() runs the same operations from one JSON object, as the control
// socket receives them, and never throws.
//
// How a test fixture of the client uses it (in one process):
//   1. make the platform from a scenario (Scenario::load or Scenario::parse);
//   2. trust its authority before the client loads its roots
//      (testsupport::trustTestRoot(platform.authorityCertificate()), or
//      trustOnlyInQtDefaults(platform.authority())) and pin every leaf key
//      (testsupport::pinPublicKeyDigest for each of platform.leafPins());
//   3. hand the client a gRPC channel factory that sends every channel to
//      platform.grpcAddress(), and run the client;
//   4. drive the session with the scripting calls and check records().
// A separate client process reads the same trust from the trust file that
// writeTrustFile() writes (see trust/trust_file.h).
#pragma once

#include "scenario.h"

#include <QByteArray>
#include <QJsonObject>
#include <QSslCertificate>
#include <QString>
#include <QUrl>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

class TestCertificateAuthority;

class TestPlatform {
public:
    struct Options {
        // Servers listen on consecutive ports from here (gRPC, media, relay, then rooms
        // in scenario order, unless a room gives its own); 0: ephemeral ports.
        quint16 portBase = 0;
        // What the stream URLs handed out carry beside host, port and path, as
        // a platform's own do: user information ("user:password@") and a
        // "token" query item, each left out while empty. The peers read only
        // host, port and path.
        QString streamUser;
        QString streamPassword;
        QString streamToken;
    };

    // Starts every server; throws ScenarioRefusal when a port is taken, std::runtime_error otherwise.
    explicit TestPlatform(Scenario scenario);
    TestPlatform(Scenario scenario, Options options);
    ~TestPlatform();
    TestPlatform(const TestPlatform&) = delete;
    TestPlatform& operator=(const TestPlatform&) = delete;

    const Scenario& scenario() const;
    // "127.0.0.1:<port>"
    std::string grpcAddress() const;
    quint16 signallingPort(const QString& roomId) const;
    quint16 mediaPort() const;
    quint16 relayPort() const;
    const TestCertificateAuthority& authority() const;
    QSslCertificate authorityCertificate() const;
    // SHA-256 digests (raw, 32 bytes) of every server's public key.
    std::vector<QByteArray> leafPins() const;
    // The stream URL of a participant's "audio", "video" or "screen" stream,
    // with the stream credentials of the options.
    QUrl streamUrl(const QString& roomId, const QString& participantId, const QString& kind) const;

    // What a client needs to trust this platform and nothing else: the authority's
    // certificate, the leaf pins and the gRPC address.
    QJsonObject trustDocument() const;
    // Writes trustDocument() to |path| with mode 0600 (replacing the file atomically).
    void writeTrustFile(const QString& path) const;

    // ---- scripting ----
    void chat(const QString& roomId, const QString& participantId, const QString& text);
    void directMessage(const QString& roomId, const QString& participantId, const QString& text);
    // A transcription message of |participantId| in |language| (the room's spoken language
    // when empty) to the room's clients; it refines the newest transcript unless that
    // one was final.
    void transcript(const QString& roomId, const QString& participantId, const QString& text,
        const QString& language = QString(), bool final = true);
    // An invisible reaction is a moderator's stage effect, sent as an invisible chat message.
    void react(const QString& roomId, const QString& participantId, const QString& reaction, bool invisible = false);
    void setHand(const QString& roomId, const QString& participantId, bool raised);
    // The participant's client records and streams as given (a missing state stays as it was).
    void setCapture(const QString& roomId, const QString& participantId, std::optional<bool> recording,
        std::optional<bool> streaming);
    void join(const QString& roomId, const QString& participantId);
    void leave(const QString& roomId, const QString& participantId);
    void setVideo(const QString& roomId, const QString& participantId, bool on);
    void setScreenShare(const QString& roomId, const QString& participantId, bool on);
    void waitInWaitingRoom(const QString& roomId, const QString& userId, const QString& name);
    // Adds a card to the room's toolbox (or replaces the one with |tool|'s id)
    // and tells the room's clients, who then list the tools again.
    void addTool(const QString& roomId, const ScenarioTool& tool);
    // Takes the card |toolId| out of the room's toolbox and tells the room's clients.
    void removeTool(const QString& roomId, const QString& toolId);
    void closeRoom(const QString& roomId);
    void endMeeting(const QString& roomId);
    // A room of the directory that clients see at their next poll; its parent
    // may be empty (top level) or any id, listed or not. Throws
    // std::invalid_argument for a bad field, an unknown company or a listed id.
    void addRoom(const QString& roomId, const QString& companyId, const QString& parentId, const QString& name,
        const QString& kind);
    // Takes a room of the directory, a scenario's or an added one, out of what
    // clients see at their next poll (its signalling, if any, stays up).
    void removeRoom(const QString& roomId);
    // A participant shares a file of |size| made-up bytes in a room that shares files;
    // every client hears of it through the live events. Returns the file's id.
    QString shareFile(const QString& roomId, const QString& participantId, const QString& name, qint64 size);
    // Downloads of shared files handed out from now on are answered |milliseconds|
    // (0-60000) after their request; throws std::invalid_argument outside that.
    void delayDownloads(int milliseconds);
    // Uploads that connect from now on are read at most |bytesPerSecond| (0: as
    // fast as they come); throws std::invalid_argument outside 0-1000000000.
    void limitUploadRate(qint64 bytesPerSecond);
    // The address of a company's logo, as the company record carries it.
    QUrl logoUrl(const QString& companyId) const;
    // The next |count| requests of the company's logo are answered with 500.
    void failLogo(const QString& companyId, int count);
    void dropSignalling(const QString& roomId);
    // A join link of the room, as a launch URL carries it: "corvane://<gRPC address>/?roomId=<id>&token=<Base64>".
    // Its join token is good for that room alone; a join with it counts as a guest's ("guest-<connection>").
    QUrl joinLink(const QString& roomId);
    // The room's signalling connections stay open but get nothing more, pongs included.
    void silenceSignalling(const QString& roomId);
    // The next reply of |method| ("/package.Service/Method") carries a gRPC status
    // (|grpcCode| != 0) or a reply status in the trailing metadata (|replyStatus| != 0).
    void failNextCall(const std::string& method, int grpcCode, int replyStatus, const std::string& message = {});

    // The control commands run, and what every client sent: sign-ins, joins, chat texts, direct messages, reactions,
    // hand and move requests, user states, upstreams with their payload counts and decoded audio frequency, error
    // reports, gRPC calls by method and the calls no scenario covered.
    QJsonObject records() const;
    // Runs one control command ({"command": ..., ...}); the answer has "ok" and, on failure, "error".
    QJsonObject command(const QJsonObject& command);

    // Closes every connection and stops every server (also done when it goes).
    void stop();

private:
    QJsonObject run(const QJsonObject& command);

    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace testsupport
