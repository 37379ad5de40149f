// What the local test platform plays: accounts, companies, rooms and the
// participants in them, read from a JSON scenario file (the format is
// described in scenarios/README.md). Loading checks the whole file and refuses
// it with the key path and the reason of the first fault found.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <array>
#include <stdexcept>
#include <optional>
#include <vector>

namespace testsupport {

// A scenario file refused: "FILE: KEY PATH: REASON".
class ScenarioRefusal : public std::runtime_error {
public:
    ScenarioRefusal(const QString& file, const QString& keyPath, const QString& reason);
    QString file;
    QString keyPath;
    QString reason;
};

struct ScenarioAccount {
    QString email;
    QString password;
    QString oneTimeCode; // empty: no second factor
    QString userId;
    QString displayName;
    QStringList companies;
    bool stageCapture = false; // may record and live-stream the stage in every room
};

// A moment of a scenario: an absolute time, or seconds from the platform's start.
struct ScenarioTime {
    QDateTime at; // invalid: relative
    qint64 secondsFromStart = 0;

    QDateTime resolve(const QDateTime& platformStart) const
    {
        return at.isValid() ? at : platformStart.addSecs(secondsFromStart);
    }
};

struct ScenarioMeeting {
    QString id;
    QString name;
    ScenarioTime start;
    ScenarioTime end;
    // The directory room it takes place in, whose id it carries on the wire;
    // empty: none (the meeting's own id, which no room of the directory holds).
    QString room;
};

struct ScenarioCompany {
    QString id;
    QString name;
    std::vector<ScenarioMeeting> meetings;
    // The company's logo as a PNG: "checkers" for a generated 96 x 96 picture,
    // or the bytes of a PNG file beside the scenario; empty: no logo.
    QByteArray logoPng;
};

struct ScenarioParticipant {
    enum class Hand { None, Raised, Lowered };
    QString id;
    QString name;
    bool moderator = false;
    Hand hand = Hand::None;
    int toneHz = 0; // 0: no audio
    QString video; // a test picture, or empty for none
    QString screen; // a test picture, or empty for none
    // With a screen: not shared until the control command "screen" starts it.
    bool screenOff = false;
    bool viaRelay = false;
    // Outside the room until the control command "join" brings the participant in.
    bool absent = false;
    // The room's permissions to talk and to show the camera (a moderator may have
    // taken them away); without both the participant is a spectator.
    bool microphoneAllowed = true;
    bool cameraAllowed = true;
};

// A user waiting to be let into a room.
struct ScenarioWaitingUser {
    QString id;
    QString name;
};

// A room chat message sent before anyone joined, by a participant of the room.
struct ScenarioChatMessage {
    QString participant;
    QString text;
};

// A file shared in a room before anyone joins: its name, its size in bytes
// (its content is made up of that many bytes) and the participant who shared it.
struct ScenarioFile {
    QString name;
    qint64 size = 0;
    QString uploader; // a participant id of the room
};

struct ScenarioSubroom {
    QString id;
    QString name;
};

// A room's live transcription service: whether it is offered, the room's
// spoken language and the languages it translates into at the start.
struct ScenarioTranscription {
    bool present = false; // no "transcription" key: the service knows no such room
    bool available = false;
    QString spokenLanguage;
    QStringList translationLanguages;
};

// A card of the room's toolbox: "title" is a text key of the client's
// toolbox catalogue or a plain title; with "url" the card's one button
// ("tr_open") opens that address in the browser.
struct ScenarioTool {
    QString id;
    QString title;
    QString description;
    QString icon;
    QString url; // empty: the button has no address
};

struct ScenarioRoom {
    enum class Kind { Department, Room, Meeting };
    // The kind a scenario or a control command names: "department", "room" or "meeting".
    static std::optional<Kind> kindFrom(const QString& name);
    QString id;
    QString company;
    QString parent;
    QString name;
    Kind kind = Kind::Room;
    QString passcode; // empty: none
    bool waitingRoom = false;
    // The room's video goes through the media server (its room feature), not the relay.
    bool mediaServerVideo = false;
    // Participants may raise their hands (the room feature).
    bool raiseHands = false;
    int port = 0; // the signalling port, 0: chosen by the platform
    std::vector<ScenarioSubroom> subrooms;
    std::vector<ScenarioParticipant> participants;
    // Whether the room shares files (its "files" key, empty or not), and the files shared at the start.
    bool fileSharing = false;
    std::vector<ScenarioFile> files;
    // The accounts (user ids) that moderate this room: they may promote
    // others and change the room's transcription settings.
    QStringList moderators;
    ScenarioTranscription transcription;
    // The room's toolbox cards at the start, in their order.
    std::vector<ScenarioTool> toolbox;
    // The room's chat history, oldest first: every client gets it when it joins.
    std::vector<ScenarioChatMessage> chat;
    // The users in the room's waiting room at the start, as the control command "waiting" puts them there.
    std::vector<ScenarioWaitingUser> waiting;
};

struct Scenario {
    static constexpr qint64 maxFileSize = 1024 * 1024;
    static constexpr int maxRooms = 100;
    static constexpr int maxMeetingsPerCompany = 1000;
    static constexpr int maxParticipantsPerRoom = 200;
    static constexpr int maxNameLength = 200;
    static constexpr int maxFilesPerRoom = 1000;
    static constexpr int maxToolsPerRoom = 500;
    static constexpr int maxChatMessagesPerRoom = 200;
    static constexpr int maxChatMessageLength = 4000;
    // A shared file's content is held in memory while it is downloaded.
    static constexpr qint64 maxSharedFileSize = 64 * 1024 * 1024;
    static constexpr qint64 maxLogoFileSize = 1024 * 1024;
    // The file names of shared files: as names, but up to 250 characters.
    static constexpr int maxFileNameLength = 250;
    // With allowHostileNames.
    static constexpr int maxHostileNameLength = 10000;
    // The test pictures a participant's video or screen can show.
    static const QStringList& pictures();
    // The generated logo ("checkers"): a PNG of 96 x 96 pixels in 4 x 4 squares of logoColours().
    static QByteArray checkersLogo();
    static const std::array<QColor, 2>& logoColours();

    QString file;
    // The names of companies, accounts, rooms, subrooms and participants may
    // be long and hold any code point (for tests of how the client shows them).
    bool allowHostileNames = false;
    std::vector<ScenarioAccount> accounts;
    std::vector<ScenarioCompany> companies;
    std::vector<ScenarioRoom> rooms;

    // Reads and checks |path|; throws ScenarioRefusal.
    static Scenario load(const QString& path);
    // Checks |json|, read from |file|; throws ScenarioRefusal.
    static Scenario parse(const QByteArray& json, const QString& file);

    const ScenarioRoom* room(const QString& id) const;
    const ScenarioAccount* account(const QString& email) const;
};

} // namespace testsupport
