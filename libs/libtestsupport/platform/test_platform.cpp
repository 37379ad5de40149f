/*
 * Runs a scripted meeting platform inside the test process: gRPC services, a media server, a
 * relay, one signalling server per room, and HTTPS servers for analytics, uploads and downloads. A
 * scenario fixes the accounts, rooms and participants; what changes later lives in Impl behind its
 * locks. A client signs in over gRPC and gets a token that names its user, learns a room's
 * signalling port from RoomInfo and joins there; later gRPC calls find its room through that
 * connection. Script methods change the state under the lock and then broadcast the result, so
 * none of them may be called with the lock held. Construction brings up the listeners before the
 * gRPC server whose replies quote their addresses, and the destructor takes the callers apart
 * before what they call into.
 */
#include "test_platform.h"

#include "authServiceV2/authService.pb.h"
#include "companyService/companyService.pb.h"
#include "companyService/settingsService.pb.h"
#include "errorService/errorService.pb.h"
#include "fake_auth_service.h"
#include "fake_client_service.h"
#include "fake_company_service.h"
#include "fake_directory.h"
#include "fake_error_service.h"
#include "fake_file_service.h"
#include "fake_live_event_service.h"
#include "fake_meeting_service.h"
#include "fake_room_service.h"
#include "fake_room_state_service.h"
#include "fake_settings_service.h"
#include "fake_toolbox_service.h"
#include "fake_transcription_service.h"
#include "fake_user_service.h"
#include "grpc_test_server.h"
#include "https_test_server.h"
#include "media_server_test_peer.h"
#include "peer_thread.h"
#include "relay_test_peer.h"
#include "roomService/roomService.pb.h"
#include "transcriptionService/transcriptionService.pb.h"
#include "signalling_test_peer.h"
#include "synthetic_media.h"
#include "test_certificate_authority.h"
#include "thread_handoff.h"
#include "upload_receiver.h"
#include "file/v1/file.pb.h"
#include "liveService/event.pb.h"

#include <QCryptographicHash>
#include <cstring>
#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QMimeDatabase>
#include <QSaveFile>
#include <QSslCertificate>
#include <QSslKey>
#include <QSet>
#include <QTimer>
#include <QUrlQuery>
#include <algorithm>
#include <cmath>
#include <atomic>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>

namespace testsupport {

Q_LOGGING_CATEGORY(platformLog, "corvane.testplatform")

namespace {

    // gRPC metadata keys have to be lower case. The first key carries the caller's access token
    // in, encoded as Base64; the second carries the platform's own status code back as trailing
    // metadata, beside a gRPC status that may still be OK.
    constexpr char kTokenHeader[] = "corvane.token";
    constexpr char kStatusHeader[] = "corvane.status";
    // A room's lobby: the subroom of the room status that the directory lists
    // present participants under, and the receiver of chat to the whole room.
    constexpr char kLobbyId[] = "00000000-0000-0000-0000-000000000000";

    // Protobuf string fields hold UTF-8 and Qt strings hold UTF-16, so text crosses between the
    // two through this pair.
    std::string utf8(const QString& text) { return text.toStdString(); }
    QString fromUtf8(const std::string& text) { return QString::fromStdString(text); }

    // Tokens name their user and company, so that a call says who makes it.
    std::string accessToken(const QString& userId, const QString& companyId)
    {
        // User "u1" in company "c1" gets "cvt-access:u1:c1"; tokenParts() takes it apart again, so
        // the two have to change together.
        return "cvt-access:" + utf8(userId) + ":" + utf8(companyId);
    }
    // The same layout under another prefix. Because tokenParts() is asked for one kind, an access
    // token presented where a refresh token belongs yields no user, and the other way round.
    std::string refreshToken(const QString& userId, const QString& companyId)
    {
        return "cvt-refresh:" + utf8(userId) + ":" + utf8(companyId);
    }
    // Join tokens of links name their room; the platform keeps the ones it handed out.
    constexpr char kJoinTokenPrefix[] = "cvt-join:";
    // The user and company of a token of |kind| ("access", "refresh"); empty when it is none.
    std::pair<QString, QString> tokenParts(const std::string& token, const std::string& kind)
    {
        // The kind goes into the prefix with both its separators, so "access" matches
        // "cvt-access:" and nothing longer or shorter. A token of another kind gives a pair of
        // empty strings, which the callers then fail to find among the accounts.
        const std::string prefix = "cvt-" + kind + ":";
        if (token.rfind(prefix, 0) != 0)
            return {};
        const std::string rest = token.substr(prefix.size());
        // The last colon separates the two ids: "cvt-access:a:b:c1" gives user "a:b" and company
        // "c1". A user id may therefore contain colons, while a company id with one would be cut
        // in the wrong place.
        const size_t colon = rest.rfind(':');
        // A token with nothing but a user after the prefix is treated like one of the wrong kind.
        if (colon == std::string::npos)
            return {};
        return { fromUtf8(rest.substr(0, colon)), fromUtf8(rest.substr(colon + 1)) };
    }

    // Tells the client of a refusal by the platform. The handlers that use this still return
    // grpc::Status::OK, so a client finds the refusal in the trailer and not in the gRPC status.
    // It has to run before the handler returns, because the trailer goes out with the final
    // status.
    void replyStatus(grpc::ServerContext* context, int status)
    {
        context->AddTrailingMetadata(kStatusHeader, std::to_string(status));
    }

    // The names used for "kind" in the records. It takes an int because senders and upstreams keep
    // their content type as one; a type without a name here becomes "other" and is not an error.
    QString streamKindName(int kind)
    {
        switch (kind) {
        case common::AUDIO:
            return QStringLiteral("audio");
        case common::VIDEO_FACE:
            return QStringLiteral("video");
        case common::VIDEO_SCREEN:
            return QStringLiteral("screen");
        default:
            return QStringLiteral("other");
        }
    }

    // The languages the transcription service transcribes and translates.
    constexpr const char* kTranscriptionLanguages[] = { "ar-EG", "bg-BG", "cs-CZ", "da-DK", "de-DE", "el-GR", "en-US",
        "es-ES", "et-EE", "fa-IR", "fi-FI", "fr-FR", "he-IL", "hi-IN", "hr-HR", "hu-HU", "id-ID", "it-IT", "ja-JP",
        "ko-KR", "lt-LT", "lv-LV", "nb-NO", "nl-NL", "pl-PL", "pt-PT", "ro-RO", "ru-RU", "sk-SK", "sl-SI", "sv-SE",
        "tr-TR", "uk-UA", "zh-CN", "zh-HK" };

    // Records are kept to this many entries per kind, the oldest dropped first.
    constexpr int kMaxRecords = 10000;
    // Upstreams analysed at a time.
    constexpr size_t kMaxUpstreams = 256;

    // The made-up content of a shared file: |size| bytes that follow from |seed|.
    QByteArray fileContent(qint64 size, quint32 seed)
    {
        // The loop below writes each byte, so the buffer needs no initial fill.
        QByteArray content(size, Qt::Uninitialized);
        // A xorshift generator stays at zero once its state is zero, so the lowest bit is forced
        // on. Seeds 4 and 5 therefore give the same content.
        quint32 state = seed | 1u;
        for (qint64 i = 0; i < size; ++i) {
            // One xorshift step per byte, of which the low eight bits are kept. From state 1 the
            // three lines give 0x2001, 0x2001 and 0x42021, so the first byte of a file with seed 0
            // or 1 is 0x21. The same size and seed reproduce the same bytes, which lets a file be
            // generated again at each download instead of being stored.
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            content[i] = static_cast<char>(state & 0xff);
        }
        return content;
    }

    // The MIME type of a file name, as a service guesses it from the suffix.
    QString mimeTypeOf(const QString& name)
    {
        // Built once and shared by later calls. MatchExtension decides by the name alone, so the
        // file need not exist on disk; an unknown suffix gives the default type
        // application/octet-stream.
        static const QMimeDatabase database;
        return database.mimeTypeForFile(name, QMimeDatabase::MatchExtension).name();
    }

    // What an upload keeps of a file's bytes, for downloads of it afterwards.
    constexpr qint64 kUploadCaptureLimit = 8 * 1024 * 1024;

    void appendBounded(QJsonArray& array, const QJsonValue& value)
    {
        // At 10000 entries the first one goes before the new one is added, so the array stays at
        // that length and its end is the newest entry. The arrays passed in are guarded by
        // Impl::mutex, which the caller must hold.
        if (array.size() >= kMaxRecords)
            array.removeFirst();
        array.append(value);
    }

} // namespace

// All state of the platform and the handlers that work on it. mutex guards the rooms and the
// records, upstreamMutex the analysis of media, and selfUpstreamMutex the clients' own upstreams.
// selfReply() may take selfUpstreamMutex while mutex is held, so code that holds selfUpstreamMutex
// must not ask for mutex; upstreamMutex is not held together with either. None of the three is
// recursive.
struct TestPlatform::Impl {
    // The scenario's entry beside the live state that the script commands change. The scenario
    // part stays as it was at the start and is read without the lock; the flags need mutex.
    struct Participant {
        ScenarioParticipant scenario;
        bool present = true;
        ScenarioParticipant::Hand hand = ScenarioParticipant::Hand::None;
        bool video = false;
        bool screen = false;
        // What the participant's client records and streams, as the capture command sets it.
        bool recording = false;
        bool streaming = false;
        // "r", the room's index, "p" and the participant's index, such as "r0p2". A suffix of "a",
        // "v" or "s" makes it the id of the audio, video or screen stream, under which the sender
        // is registered and which the stream's URL names.
        std::string streamPrefix;
    };

    // A file shared in a room: from the scenario, the file command or an upload.
    struct SharedFile {
        // Given by addFile(); empty until then.
        QString id;
        QString name;
        // The full size of the file, also for an upload whose bytes were not kept.
        qint64 size = 0;
        // Compared with the caller's user id to decide who may delete or rename the file, in
        // wireFile() and in the Delete handler.
        QString uploaderId;
        QString uploaderName;
        qint64 createdAt = 0;
        QString subroomId; // empty: the lobby
        bool moderatorFile = false;
        // An upload brings the hash that its receiver worked out over the arriving bytes; for
        // other files addFile() computes it from content(). The checksum is thus there even when
        // the bytes are not.
        QByteArray sha256Hex;
        // The bytes served for downloads: made up from |seed| (scenario and
        // file command), or those of the upload; null where an upload was too
        // large to keep.
        quint32 seed = 0;
        // A null array, as opposed to an empty one, means that the bytes were not kept;
        // downloadable() tests for exactly that.
        QByteArray uploaded;
        bool fromUpload = false;
        bool downloadable() const { return !fromUpload || !uploaded.isNull(); }
        QByteArray content() const { return fromUpload ? uploaded : fileContent(size, seed); }
    };

    // A room and its own signalling server. The object stays at one heap address from its
    // construction on, so references and pointers to it remain valid while the platform lives,
    // also after the lock under which they were found is released.
    struct Room {
        ScenarioRoom scenario;
        // Under |mutex|.
        std::vector<SharedFile> files;
        // Each room listens on a port of its own, so a connection belongs to a room by where it
        // arrived, and a join request need not be matched to one.
        std::unique_ptr<SignallingTestPeer> peer;
        // Filled by the constructor and not resized afterwards, so that references from
        // participant() and the indices in Sender stay good.
        std::vector<Participant> participants;
        // connection number -> the user id of the client on it
        std::map<int, QString> clients;
        // Set by silenceSignalling() and not cleared again. While it is set, respond() answers
        // nothing and broadcast() sends nothing, although connections stay open.
        bool silent = false;
        // Pairs of user id and display name in the order the users came. MoveUser takes a pair out
        // when a moderator lets that user in.
        std::vector<std::pair<QString, QString>> waiting;
        // The waiting room's switch and welcome note, and the toolbox cards, under |mutex|.
        bool waitingRoomEnabled = false;
        QString welcomeNote;
        std::vector<ScenarioTool> tools;
        // The join tokens of the links handed out for this room.
        std::set<std::string> joinTokens;
        // The scenario's chat history, which every client gets at its join.
        std::vector<common::ChatMessage> chatHistory;
        // Numbers the room's links, so that two links to one room carry different tokens.
        int nextJoinToken = 1;
        // The transcription service's settings of the room, under |mutex|.
        struct Transcription {
            // Starts from the scenario and follows the "status" part of UpdateSettings. It is told
            // to clients as "enabled" and is separate from active, which says whether
            // transcription is running.
            bool available = false;
            bool active = false;
            bool overrideAllowed = false;
            QString spokenLanguage;
            QStringList translationLanguages;
            // The language each user chose, by user id, from UpdateUserSettings. A user without an
            // entry has made no choice.
            std::map<QString, QString> userSpokenLanguages;
            // The id of the newest transcript while it may still be refined.
            std::string openTranscriptId;
        } transcription;
    };

    // A synthetic participant's stream.
    struct Sender {
        // A position in roomList and, below, one in that room's participants. Both lists keep
        // their order after the start, which is what makes the indices usable from the media
        // thread.
        size_t room = 0;
        size_t participant = 0;
        int kind = common::AUDIO;
        bool relay = false;
        // This source and the picture below are made at the first frame somebody is there to
        // receive, and are used on the media thread alone. A stream nobody asks for costs no
        // encoder.
        std::unique_ptr<ToneSource> tone;
        std::unique_ptr<PictureSource> picture;
        // Set from the peers' callbacks and from script commands, cleared by the media thread;
        // being atomic it needs none of the locks. It starts set so that a stream opens with a
        // keyframe.
        std::atomic<bool> keyframeWanted { true };
    };

    // A client's upstream on the media server.
    struct Upstream {
        // The type named by the newest payload. Payloads are counted whether or not they can be
        // decoded; the decoder that matches the type is made with the first payload of that type.
        int contentType = 0;
        int payloads = 0;
        std::unique_ptr<UpstreamAudio> audio;
        std::unique_ptr<UpstreamVideo> video;
    };

    Scenario scenario;
    Options options;
    // Issues the certificate of each server here, so a client needs to trust this one authority.
    // It is shared with the gRPC server.
    std::shared_ptr<TestCertificateAuthority> authority
        = std::make_shared<TestCertificateAuthority>("Corvane Test Platform CA");
    // SHA-256 hashes of the servers' public keys, as raw bytes. trustDocument() writes them as
    // hex.
    std::vector<QByteArray> pins;

    // The server holds plain pointers to these services. They are declared before it, so on
    // destruction they outlive it, which gRPC requires.
    FakeAuthService auth;
    FakeClientService client;
    FakeCompanyService companies;
    FakeSettingsService settings;
    FakeErrorService errors;
    FakeRoomService rooms;
    FakeRoomStateService roomState;
    FakeUserService users;
    FakeLiveEventService live;
    FakeMeetingService meetings;
    FakeToolboxService toolbox;
    FakeTranscriptionService transcription;
    FakeFileService files;
    // Keeps rooms, occupants and profiles for the three fakes it is built with. It is made in
    // setUpBackend(), before the gRPC server starts, and is used without a null check from then
    // on.
    std::unique_ptr<FakeDirectory> directory;
    std::unique_ptr<GrpcTestServer> server;
    std::unique_ptr<MediaServerTestPeer> media;
    std::unique_ptr<RelayTestPeer> relay;
    // The analytics collector: every post of "/api/event" is answered with 202 and kept.
    std::unique_ptr<HttpsTestServer> collector;
    // The file service's upload receiver and the web server of downloads ("/files/...") and logos ("/logos/...").
    std::unique_ptr<UploadReceiver> uploadReceiver;
    std::unique_ptr<HttpsTestServer> web;
    // The next file id, under |mutex|.
    int nextFileId = 1;
    // How long the web server holds each answer of a file's download (downloadDelay).
    std::atomic<int> downloadDelayMs { 0 };

    // Room structure is fixed after start; their state is guarded by |mutex|.
    std::vector<std::unique_ptr<Room>> roomList;
    mutable std::mutex mutex;
    // Keyed by stream id, such as "r0p2v". Several threads look ids up here without a lock, which
    // works because no entry is added or removed once setUpSenders() is done.
    std::map<std::string, std::unique_ptr<Sender>> senders; // fixed after start
    mutable std::mutex upstreamMutex;
    std::map<std::string, Upstream> upstreams;
    // Streams that a relay viewer asked a keyframe of. sendVideo() encodes for these and strikes
    // out an id when inject() returns 0; the next keyframe request puts it back.
    std::set<std::string> relayWatched;
    // Downstream requests on the media server, by the stream asked for.
    std::map<std::string, int> mediaDownstreamRequests;
    // The media-server upstreams of each user by content type, which the user's own updates name
    // (a client drops an upstream that the platform never confirms), and the user and content type
    // of each upstream connection. Under |selfUpstreamMutex|, which is taken last.
    mutable std::mutex selfUpstreamMutex;
    // User id, then content type, then stream id. A user has at most one upstream per content type
    // here; a newer one replaces the older.
    std::map<QString, std::map<int, std::string>> selfUpstreams;
    // Lets a closed connection be traced to its user and content type, since on that path
    // onUpstreamChange() has just the connection number to go by.
    std::map<int, std::pair<QString, int>> upstreamConnections;

    // Records, under |mutex|.
    QJsonArray commands, signIns, joins, chats, directMessages, reactions, handRequests, moveRequests, optionRequests, userStates,
        leaves, stageCaptures, uploads, transcriptionRequests;
    // Counts the single reports, of which one call may bring several.
    int errorReports = 0;
    QSet<QString> unscripted;
    // The ids the directory lists, which addRoom and removeRoom change; under |mutex|.
    QSet<QString> directoryRooms;
    // Meeting times given as seconds count from here.
    const QDateTime started = QDateTime::currentDateTimeUtc();

    // Runs the two timers that send audio and video. mediaContext owns the timers and lives on
    // that thread, so it is created and deleted there too.
    std::unique_ptr<PeerThread> mediaThread;
    QObject* mediaContext = nullptr;
    // Makes stop() do its work once, since a test may call it and the destructor calls it again.
    bool stopped = false;

    // ---- lookups ----------------------------------------------------------------

    Room& room(const QString& id) const
    {
        // No lock is needed: the list and the ids are fixed after the start. An id that is not
        // there throws std::invalid_argument, which run() turns into an error answer, so script
        // methods can look rooms up without checks of their own.
        for (const auto& room : roomList) {
            if (room->scenario.id == id)
                return *room;
        }
        throw std::invalid_argument("unknown room " + utf8(id));
    }

    // Gives a reference into the room. The scenario part of it may be read freely, while the live
    // flags may be read or changed only under mutex. An unknown id throws, as in room().
    Participant& participant(Room& room, const QString& id) const
    {
        for (auto& participant : room.participants) {
            if (participant.scenario.id == id)
                return participant;
        }
        throw std::invalid_argument("unknown participant " + utf8(id) + " in room " + utf8(room.scenario.id));
    }

    // The pointer stays valid while the platform lives, as the accounts do not change. A null
    // result is ordinary: guests who came through a link have no account.
    const ScenarioAccount* accountByUser(const QString& userId) const
    {
        for (const auto& account : scenario.accounts) {
            if (account.userId == userId)
                return &account;
        }
        return nullptr;
    }

    // The account a call's access token names.
    const ScenarioAccount* caller(grpc::ServerContext* context, QString* companyId = nullptr) const
    {
        // Maps a call to the account that makes it, through the token in the metadata. Null covers
        // a missing header, text that is no access token and a user the scenario does not list;
        // the handlers decide for themselves what each of them does then.
        const auto& metadata = context->client_metadata();
        const auto it = metadata.find(kTokenHeader);
        if (it == metadata.end())
            return nullptr;
        // A metadata value is a view without a terminating zero, so its size is passed along. The
        // client sends the token as Base64.
        const QByteArray token
            = QByteArray::fromBase64(QByteArray(it->second.data(), static_cast<qsizetype>(it->second.size())));
        const auto [user, company] = tokenParts(token.toStdString(), "access");
        // Comes from the token itself and is written even when the user turns out to be unknown.
        // Without a token header the function has returned earlier and the caller's string is left
        // as it was.
        if (companyId)
            *companyId = company;
        return accountByUser(user);
    }

    // The address of a stream on the server that carries it, with the credentials the options ask
    // for.
    QUrl streamUrl(const std::string& id, bool viaRelay) const
    {
        return withStreamCredentials(viaRelay ? relay->url(fromUtf8(id)) : media->url(fromUtf8(id)));
    }

    QUrl withStreamCredentials(QUrl url) const
    {
        // Either one of the two is enough to put the user information into the URL. With all three
        // options empty the URL comes back unchanged.
        if (!options.streamUser.isEmpty() || !options.streamPassword.isEmpty()) {
            url.setUserName(options.streamUser);
            url.setPassword(options.streamPassword);
        }
        if (!options.streamToken.isEmpty()) {
            // Starts from the URL's present query, so its items are kept and the token is added to
            // them.
            QUrlQuery query(url);
            query.addQueryItem(QStringLiteral("token"), options.streamToken);
            url.setQuery(query);
        }
        return url;
    }

    // ---- envelopes --------------------------------------------------------------

    clientService::UserStreamReply participantReply(const Room& room, const Participant& participant) const
    {
        // Builds the complete state of a participant and not just what changed, so the same
        // message serves a client that joins and one that has been there for long. It reads live
        // flags, so the caller holds mutex.
        clientService::UserStreamReply reply;
        reply.set_userid(utf8(participant.scenario.id));
        reply.set_displayname(utf8(participant.scenario.name));
        reply.set_state(participant.present ? common::CONNECTED : common::LEFT_ROOM);
        reply.set_usersource(common::CLIENT_APP);
        grantRoomRights(*reply.mutable_permissions(), participant.scenario.moderator);
        // These two come after grantRoomRights(), which grants voice and video to everybody; in
        // the other order the scenario's restrictions would be overwritten.
        reply.mutable_permissions()->set_voice(participant.scenario.microphoneAllowed);
        reply.mutable_permissions()->set_video(participant.scenario.cameraAllowed);
        if (participant.scenario.moderator)
            (*reply.mutable_metadata())["role"] = "moderator";
        reply.mutable_stagecapture()->set_localrecordingstate(
            participant.recording ? clientService::ACTIVE : clientService::INACTIVE);
        reply.mutable_stagecapture()->set_locallivestreamingstate(
            participant.streaming ? clientService::ACTIVE : clientService::INACTIVE);
        switch (participant.hand) {
        case ScenarioParticipant::Hand::Raised:
            reply.set_handstate(clientService::RAISED);
            break;
        case ScenarioParticipant::Hand::Lowered:
            reply.set_handstate(clientService::LOWERED);
            break;
        case ScenarioParticipant::Hand::None:
            reply.set_handstate(clientService::HIDDEN);
            break;
        }
        // Adds one stream under its id. For participant "r0p2" the kind "v" gives the stream
        // "r0p2v" with the access key "key-r0p2v". Sound goes through the media server even for a
        // participant on the relay.
        const auto addStream = [&](const char* kind, int type, bool on) {
            const std::string id = participant.streamPrefix + kind;
            clientService::Stream stream;
            stream.set_type(static_cast<common::StreamContentType>(type));
            stream.set_uri(
                streamUrl(id, participant.scenario.viaRelay && type != common::AUDIO).toString().toStdString());
            stream.set_active(on);
            // These are streams for the client to receive. Its own, which it sends, are listed by
            // selfReply() with this flag set.
            stream.set_upstream(false);
            stream.set_streamaccesskey("key-" + id);
            (*reply.mutable_mediastreams())[id] = stream;
        };
        // Somebody who left offers no streams. A tone of 0 Hz means no audio stream; camera and
        // screen need both a picture in the scenario and the switch that setVideo() or
        // setScreenShare() sets.
        if (participant.present) {
            if (participant.scenario.toneHz > 0)
                addStream("a", common::AUDIO, true);
            if (!participant.scenario.video.isEmpty() && participant.video)
                addStream("v", common::VIDEO_FACE, true);
            if (!participant.scenario.screen.isEmpty() && participant.screen)
                addStream("s", common::VIDEO_SCREEN, true);
        }
        (void)room;
        return reply;
    }

    // The room's waiting-room switch and welcome note, as the room tells its clients. Under |mutex|.
    static clientService::TCPServerEvent waitingRoomOptions(const Room& room)
    {
        // Carries both values whichever of them changed, so a client can take the message as the
        // whole state.
        clientService::TCPServerEvent event;
        roomStateService::WaitingRoomOptions& options = *event.mutable_waitingroomoptionsupdate();
        options.set_enabled(room.waitingRoomEnabled);
        options.set_welcomenote(utf8(room.welcomeNote));
        return event;
    }

    // A user let in from the waiting room, now in the lobby with a member's rights.
    static clientService::UserStreamReply admittedReply(const QString& userId, const QString& name)
    {
        clientService::UserStreamReply reply;
        reply.set_userid(utf8(userId));
        reply.set_displayname(utf8(name));
        reply.set_state(common::CONNECTED);
        reply.set_usersource(common::CLIENT_APP);
        reply.set_inwaitingroom(false);
        grantRoomRights(*reply.mutable_permissions(), false);
        return reply;
    }

    // The toolbox as ListTools answers it: one card per tool, with its one
    // button when the tool has an address. Under |mutex|.
    static void fillTools(const Room& room, toolboxService::ListToolsReply& reply)
    {
        // Numbers the cards in the order of the room's list, so a tool that is replaced in place
        // keeps its position.
        qint64 sort = 0;
        for (const ScenarioTool& tool : room.tools) {
            toolboxService::Card& card = *reply.add_cards();
            card.set_id(utf8(tool.id));
            card.set_type("external");
            card.set_icon(utf8(tool.icon));
            card.set_title(utf8(tool.title));
            card.set_description(utf8(tool.description));
            card.set_sort(sort++);
            toolboxService::Option& open = *card.add_options();
            // Tool "poll" gets a button with the id "poll-open". The button is there for a tool
            // without an address too, but then DISABLED.
            open.set_id(utf8(tool.id + QStringLiteral("-open")));
            open.set_text("tr_open");
            open.set_url(utf8(tool.url));
            open.set_external(true);
            open.set_type(toolboxService::BUTTON);
            open.set_state(tool.url.isEmpty() ? toolboxService::DISABLED : toolboxService::ENABLED);
        }
    }

    clientService::UserStreamReply selfReply(const Room& room, const QString& userId) const
    {
        // The update a client gets about its own user. It reads fixed scenario data and takes
        // selfUpstreamMutex itself, so it works with mutex held, as in respond(), and without it,
        // as in the gRPC handlers. It must not be called while selfUpstreamMutex is held.
        clientService::UserStreamReply reply;
        reply.set_userid(utf8(userId));
        const ScenarioAccount* account = accountByUser(userId);
        // A guest has no account, so the id, for example "guest-4", doubles as the name.
        reply.set_displayname(account ? utf8(account->displayName) : utf8(userId));
        reply.set_self(true);
        reply.set_state(common::CONNECTED);
        reply.set_usersource(common::CLIENT_APP);
        const bool moderator = room.scenario.moderators.contains(userId);
        grantRoomRights(*reply.mutable_permissions(), moderator);
        reply.mutable_permissions()->set_admin(moderator);
        // Local recording and streaming are a right of the account and not of the room; a guest
        // does not have it.
        const bool capture = account && account->stageCapture;
        reply.mutable_stagecapture()->set_localrecordingallowed(capture);
        reply.mutable_stagecapture()->set_locallivestreamingallowed(capture);
        // Where the room shares files, its members may upload.
        reply.mutable_permissions()->set_upload(room.scenario.fileSharing);
        // Last in the lock order: respond() comes here with mutex held. Code that took the two the
        // other way round could wait for this thread while this thread waits for it.
        std::lock_guard lock(selfUpstreamMutex);
        const auto own = selfUpstreams.find(userId);
        if (own != selfUpstreams.end()) {
            // Names the user's own upstreams as active, which is the confirmation a client needs
            // to keep them. onUpstreamChange() sends this update anew when one opens or closes.
            for (const auto& [kind, id] : own->second) {
                clientService::Stream stream;
                stream.set_type(static_cast<common::StreamContentType>(kind));
                stream.set_uri(media->url(fromUtf8(id)).toString().toStdString());
                stream.set_active(true);
                stream.set_upstream(true);
                (*reply.mutable_mediastreams())[id] = stream;
            }
        }
        return reply;
    }

    // What a member of a room may do there, as a platform grants it: talk,
    // show the camera and the screen, chat. Without these a client counts the
    // user as a spectator. A moderator may also promote others, which is what
    // a client goes by to tell a moderator's messages from anyone else's.
    static void grantRoomRights(common::Permissions& permissions, bool moderator)
    {
        // Role and the right to promote depend on being a moderator, the rest is the same for
        // everybody. Callers that want less withdraw single rights afterwards, as
        // participantReply() does for voice and video.
        permissions.set_role(moderator ? common::ROLE_MODERATOR : common::ROLE_PARTICIPANT);
        permissions.set_promote(moderator);
        permissions.set_voice(true);
        permissions.set_video(true);
        permissions.set_screen(true);
        permissions.set_chat(true);
        permissions.set_join(true);
    }

    // A room chat goes to |subroomId| (the lobby, the null UUID, when empty), as
    // the room service names the subroom a message was sent to.
    common::ChatMessage chatMessage(const Room& room, const QString& fromId, const QString& fromName, const QString& text,
        const QString& toUserId, const QString& subroomId = QString())
    {
        // Shared by all platforms of the process, so message ids do not repeat between them. Being
        // atomic it can be counted up with or without mutex held.
        static std::atomic<int> nextId { 1 };
        common::ChatMessage message;
        message.set_id("msg-" + std::to_string(nextId++));
        message.set_senderdisplayname(utf8(fromName));
        message.mutable_sender()->set_userid(utf8(fromId));
        message.set_time(QDateTime::currentMSecsSinceEpoch());
        message.set_text(utf8(text));
        // An empty receiver makes it a room chat, addressed to a subroom; otherwise it is a direct
        // message and the subroom is ignored.
        if (toUserId.isEmpty()) {
            message.set_type(common::ROOM_CHAT);
            message.mutable_receiver()->set_subroomid(
                subroomId.isEmpty() ? std::string(kLobbyId) : utf8(subroomId));
        } else {
            message.set_type(common::DIRECT);
            message.mutable_receiver()->set_userid(utf8(toUserId));
        }
        (void)room;
        return message;
    }

    // A client that joined the room is one of its occupants in the directory, under the
    // subroom it joined (the lobby unless the room has that subroom), as the scenario's
    // present participants are. Under |mutex|.
    void enterDirectory(const Room& room, const QString& userId, const QString& subroomId)
    {
        // A client may name a subroom that the scenario does not have; it is then listed in the
        // lobby, so that it does not vanish from the directory.
        const bool known = std::any_of(room.scenario.subrooms.begin(), room.scenario.subrooms.end(),
            [&](const ScenarioSubroom& subroom) { return subroom.id == subroomId; });
        const ScenarioAccount* account = accountByUser(userId);
        FakeDirectory::Occupant occupant;
        occupant.displayName = utf8(account ? account->displayName : userId);
        occupant.isGuest = !account;
        directory->setOccupant(utf8(room.scenario.id), known ? utf8(subroomId) : kLobbyId, utf8(userId), occupant);
    }

    // A user whose last connection to the room went leaves its occupants. Under |mutex|.
    void leaveDirectoryUnlessConnected(const Room& room, const QString& userId)
    {
        // A user may be connected more than once, and leaves the directory with the last of those
        // connections. The caller must have taken the lost connection out of room.clients already,
        // or it would still count.
        const bool stays = std::any_of(
            room.clients.begin(), room.clients.end(), [&](const auto& client) { return client.second == userId; });
        if (!stays)
            directory->removeOccupant(utf8(room.scenario.id), utf8(userId));
    }

    // Sends |event| to every client of |room| (none while the room is silent); |only| picks one user.
    void broadcast(Room& room, const clientService::TCPServerEvent& event, const QString& only = QString())
    {
        // Never on the room peer's own thread: asking it waits for that thread.
        const std::vector<int> open = room.peer->openConnections();
        // The list of open connections is fetched above, before mutex is taken. The peer's thread
        // may at that moment sit in respond() waiting for mutex; asking it while holding the lock
        // would leave both waiting for each other.
        std::vector<int> targets;
        {
            std::lock_guard lock(mutex);
            if (room.silent)
                return;
            // Clients that went away leave the room.
            QStringList gone;
            // Clears out the connections that the peer no longer has open. erase() returns the
            // next iterator, so the loop advances by itself just when an entry stays.
            for (auto it = room.clients.begin(); it != room.clients.end();) {
                if (std::find(open.begin(), open.end(), it->first) == open.end()) {
                    gone.append(it->second);
                    it = room.clients.erase(it);
                } else {
                    ++it;
                }
            }
            // Done after the loop and not within it: a user with two lost connections has to lose
            // both entries before the check for a remaining one means anything.
            for (const QString& userId : gone)
                leaveDirectoryUnlessConnected(room, userId);
            // Picks the connections while the lock is held; the sending follows after its release.
            // A user named by the caller who is connected twice is reached on both connections.
            for (const auto& [connection, user] : room.clients) {
                if (only.isEmpty() || user == only)
                    targets.push_back(connection);
            }
        }
        for (int connection : targets)
            room.peer->sendTo(connection, event);
    }

    // Changes a participant and tells every client of the room.
    template <class Change>
    void changeParticipant(
        const QString& roomId, const QString& participantId, Change change, int status = common::USER_UPDATE)
    {
        // Both lookups can throw, and do so before anything is changed.
        Room& target = room(roomId);
        Participant& changed = participant(target, participantId);
        clientService::UserStreamReply reply;
        {
            // Change and reply are made in one hold of the lock, so the message shows this change
            // and no half of another. A change that throws, as setVideo() does for a participant
            // without video, releases the lock and sends nothing. The broadcast waits until after
            // the block because it locks mutex itself.
            std::lock_guard lock(mutex);
            change(changed);
            reply = participantReply(target, changed);
        }
        broadcast(target, SignallingTestPeer::userUpdate(reply, status));
    }

    // ---- signalling -------------------------------------------------------------

    // The one media server, for audio and video.
    clientService::TCPServerEvent mediaServerLists() const
    {
        // The same address stands in the list for audio and in the one for video.
        const std::string mediaUri = withStreamCredentials(media->url()).toString().toStdString();
        return SignallingTestPeer::mediaServerLists({ { mediaUri, 1 } }, { { mediaUri, 1 } });
    }

    // Called on the room peer's thread: never calls back into the peer.
    std::vector<clientService::TCPServerEvent> respond(
        Room& room, int connection, const clientService::TCPClientEvent& event)
    {
        // Turns one client message into the messages to send back. It returns them instead of
        // sending, as it runs on the thread that would have to do the sending. Whatever it calls
        // has to cope with mutex being held, which rules out broadcast() and roomOf().
        std::vector<clientService::TCPServerEvent> answers;
        std::lock_guard lock(mutex);
        if (room.silent)
            return answers;
        const auto [tokenUser, tokenCompany] = tokenParts(event.accessinfo().accesstoken(), "access");
        // A join: checks the link, then the passcode, and answers either with one status or with
        // the whole state of the room.
        if (event.has_userstreamrequest()) {
            const auto& request = event.userstreamrequest();
            // Somebody without an access token, such as a guest with a link, is named after the
            // connection: connection 4 becomes "guest-4". The id is thus never empty, on which
            // ChatSend relies.
            const QString userId = tokenUser.isEmpty() ? QStringLiteral("guest-%1").arg(connection) : tokenUser;
            // A link's join token is good for the room it was made for, and only once handed out.
            const std::string& token = event.accessinfo().accesstoken();
            const bool viaLink = token.rfind(kJoinTokenPrefix, 0) == 0;
            // Each room keeps the tokens of its own links, so one made for another room fails here
            // just like an invented one. The attempt is recorded as not accepted before the
            // refusal goes out.
            if (viaLink && !room.joinTokens.contains(token)) {
                appendBounded(joins,
                    QJsonObject { { "room", room.scenario.id }, { "user", userId }, { "connection", connection },
                        { "subroom", fromUtf8(request.subroomid()) }, { "link", true }, { "accepted", false } });
                answers.push_back(SignallingTestPeer::status(common::INSUFFICIENT_PERMISSIONS));
                return answers;
            }
            bool passcodeOk = true;
            // The client sends a hash and not the passcode: SHA-256 over the room id followed
            // directly by the passcode, compared as 32 raw bytes. The room id in it makes equal
            // passcodes of two rooms hash differently.
            if (!room.scenario.passcode.isEmpty()) {
                const QByteArray expected = QCryptographicHash::hash(
                    (room.scenario.id + room.scenario.passcode).toUtf8(), QCryptographicHash::Sha256);
                passcodeOk = QByteArray::fromStdString(request.roompasscodehash()) == expected;
            }
            QJsonObject record { { "room", room.scenario.id }, { "user", userId }, { "connection", connection },
                { "subroom", fromUtf8(request.subroomid()) }, { "accepted", passcodeOk } };
            if (viaLink)
                record.insert("link", true);
            appendBounded(joins, record);
            if (!passcodeOk) {
                answers.push_back(SignallingTestPeer::status(common::ROOM_PASSCODE_INVALID));
                return answers;
            }
            // The connection counts as a client from here on. Both refusals above return before
            // this line, so a refused connection gets no broadcasts and its other messages go
            // unanswered.
            room.clients[connection] = userId;
            enterDirectory(room, userId, fromUtf8(request.subroomid()));
            // The order of the answers is: welcome, the client's own user, the participants
            // present, the waiting users, the chat history, the waiting room's options, the media
            // servers and at last a PONG status.
            answers.push_back(SignallingTestPeer::welcome(true, true));
            answers.push_back(SignallingTestPeer::userUpdate(selfReply(room, userId)));
            for (const auto& participant : room.participants) {
                if (participant.present)
                    answers.push_back(SignallingTestPeer::userUpdate(participantReply(room, participant)));
            }
            // The waiting users are announced to each client that joins, moderator or not, by an
            // update that has the waiting flag set.
            for (const auto& [waitingId, waitingName] : room.waiting) {
                clientService::UserStreamReply reply;
                reply.set_userid(utf8(waitingId));
                reply.set_displayname(utf8(waitingName));
                reply.set_inwaitingroom(true);
                answers.push_back(SignallingTestPeer::userUpdate(reply));
            }
            for (const common::ChatMessage& message : room.chatHistory) {
                clientService::TCPServerEvent event;
                *event.mutable_chatmessage() = message;
                answers.push_back(event);
            }
            answers.push_back(waitingRoomOptions(room));
            answers.push_back(mediaServerLists());
            answers.push_back(SignallingTestPeer::status(common::PONG));
            return answers;
        }
        // What follows is for connections that have joined. Anything else gets no answer, and this
        // also covers a client that has closed its stream.
        const auto client = room.clients.find(connection);
        if (client == room.clients.end())
            return answers;
        // A copy, because the entry it comes from is erased further down while the name is still
        // needed.
        const QString userId = client->second;
        // A client asks for the lists again when it did not take those of the join.
        if (event.has_mediaserverlistrequest())
            answers.push_back(mediaServerLists());
        if (event.has_userstateupdate()) {
            appendBounded(userStates,
                QJsonObject { { "room", room.scenario.id }, { "user", userId },
                    { "state", static_cast<int>(event.userstateupdate().state()) } });
            // Confirms the state by sending back the user's complete update with the new state and
            // bandwidth mode in it. Neither is stored in the room, so the next selfReply() starts
            // from CONNECTED again.
            clientService::UserStreamReply reply = selfReply(room, userId);
            reply.set_state(event.userstateupdate().state());
            reply.set_bandwidthmode(event.userstateupdate().bandwidthmode());
            answers.push_back(SignallingTestPeer::userUpdate(reply));
        }
        if (event.has_stagecaptureupdate()) {
            const clientService::StageCaptureUpdate& update = event.stagecaptureupdate();
            // Recorded under the enum's names, such as "ACTIVE", which keeps the records readable.
            // No answer is sent.
            appendBounded(stageCaptures,
                QJsonObject { { "room", room.scenario.id }, { "user", userId },
                    { "recording", fromUtf8(clientService::CaptureState_Name(update.localrecordingstate())) },
                    { "streaming", fromUtf8(clientService::CaptureState_Name(update.locallivestreamingstate())) } });
        }
        if (event.has_reactionupdate()) {
            appendBounded(reactions,
                QJsonObject { { "room", room.scenario.id }, { "user", userId },
                    { "reaction", fromUtf8(event.reactionupdate().reaction()) } });
            clientService::UserStreamReply reply = selfReply(room, userId);
            // The reaction goes back to its sender with the time in whole seconds.
            reply.mutable_reaction()->set_reaction(event.reactionupdate().reaction());
            reply.mutable_reaction()->mutable_updatedat()->set_seconds(QDateTime::currentSecsSinceEpoch());
            answers.push_back(SignallingTestPeer::userUpdate(reply));
        }
        if (event.has_userstreamclose()) {
            // A regular goodbye: the client leaves the room and, unless connected a second time,
            // the directory. Its upstreams are forgotten as well, so a later join does not list
            // streams of the time before.
            appendBounded(leaves, QJsonObject { { "room", room.scenario.id }, { "user", userId } });
            room.clients.erase(client);
            leaveDirectoryUnlessConnected(room, userId);
            std::lock_guard own(selfUpstreamMutex);
            selfUpstreams.erase(userId);
        }
        return answers;
    }

    // The room and connection a user is in, for the gRPC calls that a room answers on signalling.
    Room* roomOf(const QString& userId, const std::string& roomId)
    {
        // Takes mutex itself, so the caller must not hold it. The pointer stays valid after the
        // release because rooms are not removed after the start.
        std::lock_guard lock(mutex);
        for (const auto& room : roomList) {
            // An empty room id matches any room, and the first one the user is connected to is
            // taken. With an id the user must be in that very room, otherwise the result is null.
            if (!roomId.empty() && room->scenario.id != fromUtf8(roomId))
                continue;
            for (const auto& [connection, user] : room->clients) {
                if (user == userId)
                    return room.get();
            }
        }
        return nullptr;
    }

    // The room of a transcription call by a signed-in caller: one with the
    // scenario's "transcription" key; null otherwise.
    Room* transcriptionRoom(grpc::ServerContext* context, const std::string& roomId) const
    {
        // A room returned from here also proves that the call has an account, so the handlers use
        // caller(context) afterwards without a null check. It reads fixed scenario data alone and
        // needs no lock.
        if (!caller(context))
            return nullptr;
        for (const auto& room : roomList) {
            if (room->scenario.id == fromUtf8(roomId) && room->scenario.transcription.present)
                return room.get();
        }
        return nullptr;
    }

    // Tells the clients listening to room events that the transcription settings changed.
    void announceTranscriptionChange()
    {
        // Names no room, so a client that hears it has to ask for its settings again. Call it
        // without mutex, as the handlers do.
        liveService::RoomEventReply notice;
        notice.set_eventtype(liveService::ROOM_TRANSCRIPTION_CHANGE);
        live.push(notice);
    }

    // ---- backend ----------------------------------------------------------------

    template <class Message> void fillGrant(Message& message, const ScenarioAccount& account, const QString& companyId)
    {
        // A template because the replies it fills are different message types that share these
        // fields. Each grant makes a new access and a new refresh token for the same user and
        // company.
        message.set_accesstoken(accessToken(account.userId, companyId));
        message.set_refreshtoken(refreshToken(account.userId, companyId));
        for (const QString& id : account.companies)
            message.add_accessiblecompanyids(utf8(id));
        auto* attributes = message.mutable_accesstokenattributes();
        attributes->set_userid(utf8(account.userId));
        attributes->set_companyid(utf8(companyId));
        // One hour from now, in seconds since the epoch.
        attributes->mutable_expiresat()->set_seconds(QDateTime::currentSecsSinceEpoch() + 3600);
    }

    void recordSignIn(const QString& email, const QString& method, bool accepted)
    {
        // Locks mutex itself, which the sign-in handlers do not hold.
        std::lock_guard lock(mutex);
        appendBounded(signIns, QJsonObject { { "email", email }, { "method", method }, { "accepted", accepted } });
    }

    void setUpBackend()
    {
        using google::protobuf::Message;
        // A handler gets its messages as the protobuf base class and casts them down. The cast is
        // unchecked, so the types have to be those of the method named in setHandler().
        auth.setHandler(
            "AuthenticateUsernamePassword", [this](grpc::ServerContext* context, const Message& m, Message* r) {
                const auto& request = static_cast<const authService::v2::AuthenticateUsernamePasswordRequest&>(m);
                auto* reply = static_cast<authService::v2::AuthenticateUsernamePasswordReply*>(r);
                const ScenarioAccount* account = scenario.account(fromUtf8(request.username()));
                // An unknown name and a wrong password end in the same refusal; the record keeps
                // the name that was tried.
                const bool accepted = account && account->password == fromUtf8(request.password());
                recordSignIn(fromUtf8(request.username()), QStringLiteral("password"), accepted);
                if (!accepted) {
                    replyStatus(context, common::AUTHENTICATION_ERROR);
                    return grpc::Status::OK;
                }
                // With a one-time code set, the password earns a session token and not yet a
                // grant. The account's address is in that token, so the second step needs no state
                // kept here: "cvt-mfa:" followed by the address.
                if (!account->oneTimeCode.isEmpty())
                    reply->set_mfaloginsessiontoken("cvt-mfa:" + utf8(account->email));
                else
                    fillGrant(*reply->mutable_authenticationresult(), *account, account->companies.first());
                return grpc::Status::OK;
            });
        auth.setHandler(
            "FinishMultiFactorAuthentication", [this](grpc::ServerContext* context, const Message& m, Message* r) {
                const auto& request = static_cast<const authService::v2::FinishMultiFactorAuthenticationRequest&>(m);
                auto* reply = static_cast<authService::v2::FinishMultiFactorAuthenticationReply*>(r);
                const std::string& session = request.mfaloginsessiontoken();
                // The prefix "cvt-mfa:" is 8 characters long, so substr(8) is the address of the
                // account.
                const ScenarioAccount* account
                    = session.rfind("cvt-mfa:", 0) == 0 ? scenario.account(fromUtf8(session.substr(8))) : nullptr;
                // An account without a one-time code is refused here even with an empty code,
                // because the two empty strings would otherwise compare equal.
                const bool accepted = account && !account->oneTimeCode.isEmpty() && request.has_totpcode()
                    && fromUtf8(request.totpcode()) == account->oneTimeCode;
                recordSignIn(account ? account->email : QString(), QStringLiteral("secondFactor"), accepted);
                if (!accepted) {
                    replyStatus(context, common::AUTHENTICATION_ERROR);
                    return grpc::Status::OK;
                }
                // The account's first company is the one the user starts in; the client changes it
                // with SwitchCompany. The account needs at least one company for this.
                fillGrant(*reply->mutable_authenticationresult(), *account, account->companies.first());
                return grpc::Status::OK;
            });
        auth.setHandler("AuthenticateRefreshToken", [this](grpc::ServerContext* context, const Message& m, Message* r) {
            const auto& request = static_cast<const authService::v2::AuthenticateRefreshTokenRequest&>(m);
            const auto [user, company] = tokenParts(request.refreshtoken(), "refresh");
            const ScenarioAccount* account = accountByUser(user);
            recordSignIn(account ? account->email : QString(), QStringLiteral("refresh"), account != nullptr);
            // The company named in the token must be one of the account's; the new tokens are for
            // the same company.
            if (!account || !account->companies.contains(company)) {
                replyStatus(context, common::AUTHENTICATION_ERROR);
                return grpc::Status::OK;
            }
            fillGrant(*static_cast<authService::v2::AuthenticateRefreshTokenReply*>(r), *account, company);
            return grpc::Status::OK;
        });
        auth.setHandler("SwitchCompany", [this](grpc::ServerContext* context, const Message& m, Message* r) {
            const auto& request = static_cast<const authService::v2::SwitchCompanyRequest&>(m);
            const auto [user, company] = tokenParts(request.refreshtoken(), "refresh");
            const ScenarioAccount* account = accountByUser(user);
            // The user is taken from the refresh token and the company from the request; the
            // company the token was made for plays no part. The new tokens name the target, and
            // since meetings are listed by the token's company, that list changes with them.
            const QString target = fromUtf8(request.companyid());
            if (!account || !account->companies.contains(target)) {
                replyStatus(context, common::INSUFFICIENT_PERMISSIONS);
                return grpc::Status::OK;
            }
            fillGrant(*static_cast<authService::v2::SwitchCompanyReply*>(r), *account, target);
            return grpc::Status::OK;
        });
        companies.setHandler("companyList", [this](grpc::ServerContext* context, const Message&, Message* r) {
            auto* reply = static_cast<companyService::CompanyListReply*>(r);
            const ScenarioAccount* account = caller(context);
            for (const auto& company : scenario.companies) {
                // A signed-in caller sees the companies of the account; a call without an account
                // gets the whole list.
                if (account && !account->companies.contains(company.id))
                    continue;
                // A protobuf map has no order, so the ids are also added one by one to
                // orderedCompanyIds, which keeps the order of the scenario.
                auto& entry = (*reply->mutable_companies())[utf8(company.id)];
                entry.set_displayname(utf8(company.name));
                if (!company.logoPng.isEmpty()) {
                    // One picture serves both sizes. The address contains the web server's port,
                    // so that server has to be up before this handler can run.
                    const std::string address = logoUrl(company.id).toString().toStdString();
                    entry.mutable_branding()->set_enabled(true);
                    entry.mutable_branding()->set_logosquare48url(address);
                    entry.mutable_branding()->set_logosquare96url(address);
                    entry.mutable_branding()->mutable_logoinmeetingroomenabled()->set_value(true);
                }
                reply->add_orderedcompanyids(utf8(company.id));
            }
            return grpc::Status::OK;
        });
        settings.setReply("getVanityDomain", companyService::GetVanityDomainReply());
        meetings.setHandler("List", [this](grpc::ServerContext* context, const Message&, Message* r) {
            auto* reply = static_cast<meetingService::ListReply*>(r);
            QString companyId;
            // Meetings belong to the company in the token. Without a known caller the list stays
            // empty and the call is still OK.
            if (!caller(context, &companyId))
                return grpc::Status::OK;
            // Taken once, so that all meetings of one answer are judged at the same instant.
            const QDateTime now = QDateTime::currentDateTimeUtc();
            for (const auto& company : scenario.companies) {
                if (company.id != companyId)
                    continue;
                for (const auto& scenarioMeeting : company.meetings)
                    *reply->add_meetings() = meetingMessage(scenarioMeeting, now);
            }
            return grpc::Status::OK;
        });
        client.setReply("CheckVersion", clientService::CheckVersionReply());
        client.setReply("ChatHistory", common::ChatHistoryReply());
        client.setHandler("RoomInfo", [this](grpc::ServerContext* context, const Message& m, Message* r) {
            const auto& request = static_cast<const clientService::RoomInfoRequest&>(m);
            auto* reply = static_cast<clientService::RoomInfoReply*>(r);
            for (const auto& room : roomList) {
                if (room->scenario.id != fromUtf8(request.roomid()))
                    continue;
                *reply->mutable_room() = roomMessage(room->scenario);
                reply->set_roomid(request.roomid());
                // Each room has its own signalling port, and this is where a client learns it.
                // Rooms added later with addRoom() are not in roomList and end in ROOM_NOT_FOUND
                // below.
                reply->set_tcphost("127.0.0.1:" + std::to_string(room->peer->port()));
                return grpc::Status::OK;
            }
            replyStatus(context, common::ROOM_NOT_FOUND);
            return grpc::Status::OK;
        });
        client.setHandler("ChatSend", [this](grpc::ServerContext* context, const Message& m, Message*) {
            const auto& message = static_cast<const common::ChatSendRequest&>(m).chatmessage();
            const ScenarioAccount* account = caller(context);
            const QString userId = account ? account->userId : QString();
            const QString to = fromUtf8(message.receiver().userid());
            const QString toSubroom = fromUtf8(message.receiver().subroomid());
            {
                std::lock_guard lock(mutex);
                // The message is recorded whether or not the caller is in a room, and as direct or
                // as room chat by whether it names a receiver.
                appendBounded(to.isEmpty() ? chats : directMessages,
                    QJsonObject { { "user", userId }, { "to", to }, { "text", fromUtf8(message.text()) } });
            }
            // The server hands a room message to the room, the sender included, and a
            // direct message to its receiver alone.
            if (Room* room = roomOf(userId, {})) {
                // A room was found, so userId is not empty, since each connected client has a
                // name; a non-empty userId in turn comes from an account. That is why account is
                // used here without a check.
                clientService::TCPServerEvent event;
                *event.mutable_chatmessage()
                    = chatMessage(*room, userId, account->displayName, fromUtf8(message.text()), to, toSubroom);
                // A direct message is delivered within the sender's room, on each connection of
                // the receiver. The sender gets no copy through signalling.
                if (!to.isEmpty())
                    broadcast(*room, event, to);
                else
                    broadcast(*room, event);
            }
            return grpc::Status::OK;
        });
        client.setHandler("ChangeHand", [this](grpc::ServerContext* context, const Message& m, Message*) {
            const auto& request = static_cast<const clientService::ChangeHandRequest&>(m);
            const ScenarioAccount* account = caller(context);
            const QString userId = account ? account->userId : QString();
            {
                std::lock_guard lock(mutex);
                appendBounded(handRequests,
                    QJsonObject { { "user", userId }, { "target", fromUtf8(request.userid()) },
                        { "room", fromUtf8(request.roomid()) }, { "hand", static_cast<int>(request.handstate()) } });
            }
            if (Room* room = roomOf(userId, request.roomid())) {
                clientService::UserStreamReply reply = selfReply(*room, userId);
                // An empty id in the request stands for the caller's own hand. With another id the
                // message is about that user, and the flag below says so.
                reply.set_userid(request.userid().empty() ? utf8(userId) : request.userid());
                reply.set_self(reply.userid() == utf8(userId));
                // The streams that selfReply() put in are the caller's upstreams and would be
                // wrong under another user's id.
                if (!reply.self())
                    reply.clear_mediastreams();
                reply.set_handstate(request.handstate());
                broadcast(*room, SignallingTestPeer::userUpdate(reply));
            }
            return grpc::Status::OK;
        });
        client.setHandler("MoveUser", [this](grpc::ServerContext* context, const Message& m, Message*) {
            const auto& request = static_cast<const clientService::MoveUserRequest&>(m);
            const ScenarioAccount* account = caller(context);
            const QString userId = account ? account->userId : QString();
            QJsonArray ids;
            for (const auto& id : request.userids())
                ids.append(fromUtf8(id));
            // A moderator's request moves the named waiting users into the
            // lobby, as a room does; ids that are not waiting are ignored.
            Room* room = roomOf(userId, request.roomid());
            // The moderators come from the scenario and are fixed. A caller who is not in the room
            // is refused too, because roomOf() gives null for them.
            const bool allowed = room && room->scenario.moderators.contains(userId);
            // Collects who was let in, so that the directory and the clients can be told after the
            // lock is gone.
            std::vector<std::pair<QString, QString>> admitted;
            {
                std::lock_guard lock(mutex);
                // Recorded before the refusal below, so tests see rejected attempts as well.
                appendBounded(moveRequests,
                    QJsonObject { { "user", userId }, { "room", fromUtf8(request.roomid()) }, { "users", ids },
                        { "accepted", allowed } });
                for (const auto& id : request.userids()) {
                    if (!allowed)
                        break;
                    auto& waiting = room->waiting;
                    const auto it = std::find_if(waiting.begin(), waiting.end(),
                        [&](const auto& entry) { return entry.first == fromUtf8(id); });
                    if (it == waiting.end())
                        continue;
                    // Copied first, as erase() ends the life of the entry. An id listed twice is
                    // found once and skipped the second time.
                    admitted.push_back(*it);
                    waiting.erase(it);
                }
            }
            if (!allowed)
                return grpc::Status(grpc::StatusCode::PERMISSION_DENIED, "only a moderator admits waiting users");
            // Outside the lock, because broadcast() takes it. Each user let in is announced in an
            // update of their own.
            for (const auto& [id, name] : admitted) {
                FakeDirectory::Occupant occupant;
                occupant.displayName = utf8(name);
                directory->setOccupant(utf8(room->scenario.id), kLobbyId, utf8(id), occupant);
                broadcast(*room, SignallingTestPeer::userUpdate(admittedReply(id, name)));
            }
            return grpc::Status::OK;
        });
        roomState.setHandler("UpdateOption", [this](grpc::ServerContext* context, const Message& m, Message*) {
            const auto& request = static_cast<const roomStateService::UpdateOptionRequest&>(m);
            const ScenarioAccount* account = caller(context);
            const QString userId = account ? account->userId : QString();
            // The room's options are its moderators' to change.
            Room* room = roomOf(userId, request.roomid());
            const bool allowed = room && room->scenario.moderators.contains(userId);
            QJsonObject record { { "user", userId }, { "room", fromUtf8(request.roomid()) }, { "accepted", allowed } };
            clientService::TCPServerEvent event;
            {
                std::lock_guard lock(mutex);
                // An option that is absent from the request keeps its value, which is why presence
                // is tested and not the value alone. The record notes what was asked for even when
                // it is refused.
                if (request.has_waitingroomoptionsupdate()) {
                    const roomStateService::WaitingRoomOptions& options = request.waitingroomoptionsupdate();
                    if (options.has_enabled()) {
                        record.insert("enabled", options.enabled());
                        if (allowed)
                            room->waitingRoomEnabled = options.enabled();
                    }
                    if (options.has_welcomenote()) {
                        record.insert("welcomeNote", fromUtf8(options.welcomenote()));
                        if (allowed)
                            room->welcomeNote = fromUtf8(options.welcomenote());
                    }
                }
                appendBounded(optionRequests, record);
                // Built under the lock, so the message shows both options as they were right after
                // this change. It is sent after the block.
                if (allowed)
                    event = waitingRoomOptions(*room);
            }
            if (!allowed)
                return grpc::Status(grpc::StatusCode::PERMISSION_DENIED, "only a moderator changes the room's options");
            broadcast(*room, event);
            return grpc::Status::OK;
        });
        toolbox.setHandler("ListTools", [this](grpc::ServerContext* context, const Message& m, Message* r) {
            const auto& request = static_cast<const toolboxService::ListToolsRequest&>(m);
            auto& reply = static_cast<toolboxService::ListToolsReply&>(*r);
            const ScenarioAccount* account = caller(context);
            // The room's members only, while they are in it.
            Room* room = account ? roomOf(account->userId, request.roomid()) : nullptr;
            // Somebody who is not in the room gets an empty toolbox and not an error.
            if (!room)
                return grpc::Status::OK;
            std::lock_guard lock(mutex);
            fillTools(*room, reply);
            return grpc::Status::OK;
        });
        rooms.setHandler("CheckPasscode", [this](grpc::ServerContext* context, const Message& m, Message*) {
            const auto& request = static_cast<const roomService::CheckPasscodeRequest&>(m);
            for (const auto& room : roomList) {
                if (room->scenario.id != fromUtf8(request.roomid()))
                    continue;
                // The same hash as at the join, so a passcode accepted here is accepted there. In
                // a room without a passcode whatever hash arrives passes.
                const QByteArray expected = QCryptographicHash::hash(
                    (room->scenario.id + room->scenario.passcode).toUtf8(), QCryptographicHash::Sha256);
                if (!room->scenario.passcode.isEmpty()
                    && QByteArray::fromStdString(request.roompasscodehash()) != expected)
                    replyStatus(context, common::ROOM_PASSCODE_INVALID);
                return grpc::Status::OK;
            }
            replyStatus(context, common::ROOM_NOT_FOUND);
            return grpc::Status::OK;
        });
        errors.setHandler("Report", [this](grpc::ServerContext*, const Message& m, Message*) {
            const auto& request = static_cast<const errorService::ReportRequest&>(m);
            std::lock_guard lock(mutex);
            // One call can carry a batch; the records show the sum.
            errorReports += request.reports_size();
            return grpc::Status::OK;
        });
        transcription.setHandler("GetSettings", [this](grpc::ServerContext* context, const Message& m, Message* r) {
            const auto& request = static_cast<const transcriptionService::GetSettingsRequest&>(m);
            auto& reply = static_cast<transcriptionService::GetSettingsReply&>(*r);
            Room* room = transcriptionRoom(context, request.roomid());
            if (!room)
                return grpc::Status(grpc::StatusCode::NOT_FOUND, "no transcription for this room");
            std::lock_guard lock(mutex);
            const Room::Transcription& state = room->transcription;
            reply.set_enabled(state.available);
            reply.set_active(state.active);
            // The generated name ends in an underscore because "default" is a C++ keyword.
            reply.mutable_spokenlanguage()->set_default_(utf8(state.spokenLanguage));
            reply.mutable_spokenlanguage()->set_allowuseroverride(state.overrideAllowed);
            for (const QString& language : state.translationLanguages)
                reply.add_languages(utf8(language));
            // Lists the choices of all users and not just the caller's.
            for (const auto& [user, language] : state.userSpokenLanguages)
                (*reply.mutable_usersettings())[utf8(user)].set_spokenlanguage(utf8(language));
            return grpc::Status::OK;
        });
        transcription.setHandler("Languages", [this](grpc::ServerContext* context, const Message& m, Message* r) {
            const auto& request = static_cast<const transcriptionService::LanguagesRequest&>(m);
            auto& reply = static_cast<transcriptionService::LanguagesReply&>(*r);
            if (!transcriptionRoom(context, request.roomid()))
                return grpc::Status(grpc::StatusCode::NOT_FOUND, "no transcription for this room");
            // Every language can be spoken and translated into every other one.
            for (const char* code : kTranscriptionLanguages) {
                // Each of the 35 languages can be spoken and is offered with the 34 others as
                // targets.
                reply.add_transcription(code);
                transcriptionService::Translations& translations = (*reply.mutable_translations())[code];
                for (const char* target : kTranscriptionLanguages) {
                    // Compares the text and not the pointers, as equal literals need not share an
                    // address.
                    if (std::strcmp(code, target) != 0)
                        translations.add_languages(target);
                }
            }
            return grpc::Status::OK;
        });
        transcription.setHandler("UpdateSettings", [this](grpc::ServerContext* context, const Message& m, Message*) {
            const auto& request = static_cast<const transcriptionService::UpdateSettingsRequest&>(m);
            const ScenarioAccount* account = caller(context);
            Room* room = transcriptionRoom(context, request.roomid());
            if (!room)
                return grpc::Status(grpc::StatusCode::NOT_FOUND, "no transcription for this room");
            // transcriptionRoom() returned a room, so account is not null.
            QJsonObject record { { "room", room->scenario.id }, { "user", account->userId } };
            {
                std::lock_guard lock(mutex);
                Room::Transcription& state = room->transcription;
                // The room's settings are the moderators' to change.
                const bool allowed = room->scenario.moderators.contains(account->userId);
                // Each part of the request is optional and changes its own setting. What was asked
                // for goes into the record in either case, the state changes for a moderator
                // alone.
                if (request.has_active()) {
                    record.insert("active", request.active().active());
                    if (allowed)
                        state.active = request.active().active();
                }
                if (request.has_status()) {
                    record.insert("enabled", request.status().enabled());
                    if (allowed)
                        state.available = request.status().enabled();
                }
                if (request.has_spokenlanguage()) {
                    const QString language = fromUtf8(request.spokenlanguage().default_());
                    record.insert("spokenLanguage", language);
                    record.insert("allowUserOverride", request.spokenlanguage().allowuseroverride());
                    if (allowed) {
                        // An empty default language leaves the present one standing; the
                        // permission to override it is taken over regardless.
                        if (!language.isEmpty())
                            state.spokenLanguage = language;
                        state.overrideAllowed = request.spokenlanguage().allowuseroverride();
                    }
                }
                if (request.has_translations()) {
                    QStringList languages;
                    for (const auto& language : request.translations().languages())
                        languages.append(fromUtf8(language));
                    // Sorted so that neither the settings nor the records depend on the order in
                    // which the client listed them. The constructor sorts the scenario's list for
                    // the same reason.
                    languages.sort();
                    record.insert("translationLanguages", QJsonArray::fromStringList(languages));
                    if (allowed)
                        state.translationLanguages = languages;
                }
                record.insert("accepted", allowed);
                appendBounded(transcriptionRequests, record);
                // Returns with the record made and nothing changed. The lock goes with the block,
                // and no notice is sent.
                if (!allowed)
                    return grpc::Status(grpc::StatusCode::PERMISSION_DENIED, "only a moderator changes the transcription");
            }
            announceTranscriptionChange();
            return grpc::Status::OK;
        });
        transcription.setHandler(
            "UpdateUserSettings", [this](grpc::ServerContext* context, const Message& m, Message*) {
                const auto& request = static_cast<const transcriptionService::UpdateUserSettingsRequest&>(m);
                const ScenarioAccount* account = caller(context);
                Room* room = transcriptionRoom(context, request.roomid());
                if (!room)
                    return grpc::Status(grpc::StatusCode::NOT_FOUND, "no transcription for this room");
                const QString language = fromUtf8(request.settings().spokenlanguage());
                // Open to each signed-in caller, since it changes that caller's entry and nothing
                // else. No change notice follows, unlike in UpdateSettings.
                std::lock_guard lock(mutex);
                appendBounded(transcriptionRequests,
                    QJsonObject { { "room", room->scenario.id }, { "user", account->userId },
                        { "userSpokenLanguage", language }, { "accepted", true } });
                // Each user chooses their own language only.
                room->transcription.userSpokenLanguages[account->userId] = language;
                return grpc::Status::OK;
            });
        // The stream of live events stays open, so that live.push() has listeners to reach. stop()
        // has to release these streams before it shuts the server down.
        FakeLiveEventService::Script liveScript;
        liveScript.holdOpen = true;
        live.setScript(liveScript);
        // Uses uploadReceiver, so the constructor must have made that before it calls
        // setUpBackend().
        setUpFileService();

        // A profile's first name is cut as the platform's profiles cut it, but
        // where the scenario asks for hostile names.
        const auto profileName = [this](const QString& name) {
            // Names longer than 118 characters lose the rest in the profile; the occupant entries
            // below keep the full name.
            return scenario.allowHostileNames ? name : name.left(118);
        };
        directory = std::make_unique<FakeDirectory>(rooms, roomState, users);
        for (const auto& room : roomList) {
            directory->setRoom(utf8(room->scenario.id), roomMessage(room->scenario));
            // The rooms of the scenario count as listed, so addRoom() refuses their ids and
            // removeRoom() accepts them.
            directoryRooms.insert(room->scenario.id);
            for (const auto& participant : room->participants) {
                FakeDirectory::Occupant occupant;
                occupant.displayName = utf8(participant.scenario.name);
                // An absent participant gets a profile but no place in the room, so the name can
                // be looked up before join() brings them in.
                if (participant.present)
                    directory->setOccupant(utf8(room->scenario.id), kLobbyId, utf8(participant.scenario.id), occupant);
                common::User user;
                user.mutable_userprofile()->set_firstname(utf8(profileName(participant.scenario.name)));
                directory->setProfile(utf8(participant.scenario.id), user);
            }
            for (const auto& [userId, name] : room->waiting) {
                FakeDirectory::Occupant occupant;
                occupant.displayName = utf8(name);
                occupant.inWaitingRoom = true;
                directory->setOccupant(utf8(room->scenario.id), kLobbyId, utf8(userId), occupant);
            }
        }
        for (const auto& account : scenario.accounts) {
            common::User user;
            user.set_email(utf8(account.email));
            user.mutable_userprofile()->set_firstname(utf8(profileName(account.displayName)));
            directory->setProfile(utf8(account.userId), user);
        }

        for (FakeServiceBase* fake : std::initializer_list<FakeServiceBase*> { &auth, &client, &companies, &settings,
                 &errors, &rooms, &roomState, &users, &meetings, &toolbox, &transcription, &files }) {
            // Called for each method that no scenario answer covers. The set keeps every name
            // once, for "unscriptedCalls" in the records, and tells whether to log: a client that
            // polls such a method would otherwise fill the log.
            fake->setUnscriptedCallback([this](const std::string& rpc) {
                bool first = false;
                {
                    std::lock_guard lock(mutex);
                    first = !unscripted.contains(fromUtf8(rpc));
                    unscripted.insert(fromUtf8(rpc));
                }
                if (first)
                    qCInfo(platformLog).noquote() << "no scenario answer for" << fromUtf8(rpc) << "- replying empty OK";
            });
        }
    }

    // ---- files -------------------------------------------------------------------

    static QString logoPath(const QString& companyId)
    {
        // The id is percent-encoded, so that "a/b" gives "/logos/a%2Fb.png" and remains one path
        // segment. Storing a logo, linking to it and failing it all go through this function,
        // which keeps the path the same for the three.
        return QStringLiteral("/logos/%1.png").arg(QString::fromLatin1(QUrl::toPercentEncoding(companyId)));
    }
    QUrl logoUrl(const QString& companyId) const { return web->url(logoPath(companyId)); }

    static constexpr qint64 kMaxTotalBytes = 1024LL * 1024 * 1024;

    // Null for an unknown room and for one that shares no files, so the callers treat both alike.
    Room* sharingRoom(const std::string& roomId) const
    {
        for (const auto& room : roomList) {
            if (room->scenario.id == fromUtf8(roomId))
                return room->scenario.fileSharing ? room.get() : nullptr;
        }
        return nullptr;
    }

    // The user a call or an upload comes from, by its token: an account's
    // user, or empty for a link's guest or an unknown token.
    QString userOfToken(const std::string& token) const
    {
        // The token arrives here already decoded from Base64. Empty means nobody: comparisons with
        // an uploader must rule it out first, as wireFile() and Delete do.
        const ScenarioAccount* account = accountByUser(tokenParts(token, "access").first);
        return account ? account->userId : QString();
    }

    QString userOfCall(grpc::ServerContext* context) const
    {
        const ScenarioAccount* account = caller(context);
        return account ? account->userId : QString();
    }

    // Adds |file| to |room| (under |mutex|) with the next id; returns that id.
    QString addFile(Room& room, SharedFile file)
    {
        // Ids run through all rooms of the platform: "file-1", "file-2" and so on. The counter is
        // also part of the seeds, so callers that use it do so in the same hold of the lock.
        file.id = QStringLiteral("file-%1").arg(nextFileId++);
        if (file.createdAt == 0)
            file.createdAt = QDateTime::currentSecsSinceEpoch();
        // For a made-up file this generates the whole content once to hash it. An upload arrives
        // with its hash, which matters where its bytes were not kept and content() would be empty.
        if (file.sha256Hex.isEmpty())
            file.sha256Hex = QCryptographicHash::hash(file.content(), QCryptographicHash::Sha256).toHex();
        // May move the vector's elements, so references to other files of the room do not outlive
        // this line.
        room.files.push_back(std::move(file));
        return room.files.back().id;
    }

    // Every client hears of a change of the files at once, as the live events tell it.
    void filesChanged() { live.push(FakeLiveEventService::notice(liveService::ROOM_FILES_CHANGE)); }

    // Made for one caller, since the rights in it depend on who asks.
    file::v1::File wireFile(const SharedFile& shared, const QString& callerId) const
    {
        file::v1::File file;
        file.set_id(utf8(shared.id));
        file.set_filename(utf8(shared.name));
        file.set_mimetype(utf8(mimeTypeOf(shared.name)));
        file.set_filesize_bytes(shared.size);
        file.set_sha256_checksum(shared.sha256Hex.toStdString());
        file.set_created_by_user_id(utf8(shared.uploaderId));
        file.set_created_by_user_displayname(utf8(shared.uploaderName));
        file.mutable_created_at()->set_seconds(shared.createdAt);
        // False for an upload too large to keep; such a file is listed, but GenerateDownloadURL
        // answers NOT_FOUND for it.
        file.mutable_file_permissions()->set_allow_download(shared.downloadable());
        // Users delete and rename their own files; nobody else's.
        const bool own = !callerId.isEmpty() && callerId == shared.uploaderId;
        file.mutable_file_permissions()->set_allow_delete(own);
        file.mutable_file_permissions()->set_allow_update_filename(own);
        file.set_subroom_id(utf8(shared.subroomId));
        file.set_access_level(file::v1::ACCESS_LEVEL_DOWNLOADABLE);
        file.set_category(shared.moderatorFile ? file::v1::CATEGORY_MODERATOR : file::v1::CATEGORY_PARTICIPANT);
        return file;
    }

    void setUpFileService()
    {
        using google::protobuf::Message;
        files.setHandler("GetRoomInfo", [this](grpc::ServerContext*, const Message& m, Message* r) {
            const auto& request = static_cast<const file::v1::GetRoomInfoRequest&>(m);
            auto* reply = static_cast<file::v1::GetRoomInfoResponse*>(r);
            Room* room = sharingRoom(request.room_id());
            if (!room)
                return grpc::Status::OK; // file sharing off
            auto* settings = reply->mutable_settings();
            settings->set_enabled(true);
            settings->set_active(true);
            settings->set_max_total_bytes(kMaxTotalBytes);
            settings->set_max_files(Scenario::maxFilesPerRoom);
            // The client sends its uploads to this address directly and not through gRPC;
            // onUploaded() takes them from there.
            settings->set_http_upload_url(uploadReceiver->url(QStringLiteral("/upload")).toString().toStdString());
            settings->set_participants_can_upload(true);
            settings->add_participants_allowed_access_levels(file::v1::ACCESS_LEVEL_VISIBLE);
            settings->add_participants_allowed_access_levels(file::v1::ACCESS_LEVEL_DOWNLOADABLE);
            settings->set_default_access_level(file::v1::ACCESS_LEVEL_DOWNLOADABLE);
            std::lock_guard lock(mutex);
            qint64 used = 0;
            for (const SharedFile& file : room->files)
                used += file.size;
            // Cut off at 0, so that a room filled beyond the limit does not report a negative
            // remainder.
            reply->mutable_limits()->set_remaining_total_bytes(std::max<qint64>(0, kMaxTotalBytes - used));
            reply->mutable_limits()->set_remaining_files(
                std::max(0, Scenario::maxFilesPerRoom - static_cast<int>(room->files.size())));
            return grpc::Status::OK;
        });
        files.setHandler("List", [this](grpc::ServerContext* context, const Message& m, Message* r) {
            const auto& request = static_cast<const file::v1::ListRequest&>(m);
            auto* reply = static_cast<file::v1::ListResponse*>(r);
            Room* room = sharingRoom(request.room_id());
            if (!room)
                return grpc::Status::OK;
            const QString callerId = userOfCall(context);
            std::lock_guard lock(mutex);
            for (const SharedFile& file : room->files)
                *reply->add_files() = wireFile(file, callerId);
            return grpc::Status::OK;
        });
        files.setHandler("GenerateDownloadURL", [this](grpc::ServerContext*, const Message& m, Message* r) {
            const auto& request = static_cast<const file::v1::GenerateDownloadURLRequest&>(m);
            auto* reply = static_cast<file::v1::GenerateDownloadURLResponse*>(r);
            Room* room = sharingRoom(request.room_id());
            // A copy of the entry, so that generating the content below does not keep the other
            // handlers waiting for the lock.
            std::optional<SharedFile> found;
            if (room) {
                std::lock_guard lock(mutex);
                for (const SharedFile& file : room->files) {
                    if (file.id == fromUtf8(request.file_id()) && file.downloadable())
                        found = file;
                }
            }
            if (!found)
                return grpc::Status(grpc::StatusCode::NOT_FOUND, "no such file");
            const QString path = QStringLiteral("/files/") + found->id;
            // The content is put on the web server at this moment, so a file has no address there
            // until a download of it was asked for.
            web->setResource(path, found->content());
            // The delay is fixed to the path here. A later delayDownloads() takes effect for this
            // file when its address is requested again.
            web->delayAnswers(path, downloadDelayMs.load());
            reply->set_http_download_url(
                web->url(path + QStringLiteral("?signature=") + found->id).toString().toStdString());
            reply->mutable_expires_at()->set_seconds(QDateTime::currentSecsSinceEpoch() + 3600);
            return grpc::Status::OK;
        });
        files.setHandler("Delete", [this](grpc::ServerContext* context, const Message& m, Message*) {
            const auto& request = static_cast<const file::v1::DeleteRequest&>(m);
            Room* room = sharingRoom(request.room_id());
            const QString callerId = userOfCall(context);
            {
                std::lock_guard lock(mutex);
                std::vector<SharedFile>* list = room ? &room->files : nullptr;
                // The service decides who deletes what: users their own files, and all of them or none.
                for (const auto& id : request.file_ids()) {
                    const auto it = list ? std::find_if(list->begin(), list->end(),
                                               [&](const SharedFile& f) { return f.id == fromUtf8(id); })
                                         : std::vector<SharedFile>::iterator();
                    // The missing list is tested first, because the iterator is not usable in that
                    // case. An empty caller is refused explicitly, so that it cannot match a file
                    // without an uploader.
                    if (!list || it == list->end() || callerId.isEmpty() || it->uploaderId != callerId) {
                        replyStatus(context, common::INSUFFICIENT_PERMISSIONS);
                        return grpc::Status::OK;
                    }
                }
                // Second pass: all ids have been found to be the caller's. An id listed twice does
                // no harm, as the second erase finds nothing.
                for (const auto& id : request.file_ids())
                    std::erase_if(*list, [&](const SharedFile& f) { return f.id == fromUtf8(id); });
            }
            filesChanged();
            return grpc::Status::OK;
        });
        // Access levels, pins and the room's settings are a moderator's; no scenario account is one.
        for (const char* method : { "Update", "UpdateRoomSettings", "UpdateCompanySettings" }) {
            files.setHandler(method, [](grpc::ServerContext* context, const Message&, Message*) {
                replyStatus(context, common::INSUFFICIENT_PERMISSIONS);
                return grpc::Status::OK;
            });
        }
        // Larger uploads are still accepted: a file of 10 MiB is listed with its size and
        // checksum, but it cannot be downloaded again.
        uploadReceiver->setCaptureLimit(kUploadCaptureLimit);
        uploadReceiver->setAnsweredCallback(
            [this](const UploadReceiver::Upload& upload) { return onUploaded(upload); });
    }

    // An upload's body has arrived: a complete one into a room that shares files, from a client in it,
    // becomes a file of that room; anything else is refused. Runs on the receiver's thread.
    std::optional<UploadReceiver::Reply> onUploaded(const UploadReceiver::Upload& upload)
    {
        // Finds a form field by name; the first one counts. An absent field gives a null string,
        // which the checks below treat as empty.
        const auto field = [&](const char* name) {
            for (const auto& [key, value] : upload.fields) {
                if (key == name)
                    return QString::fromUtf8(value);
            }
            return QString();
        };
        const QString roomId = field("roomId");
        const QString name = field("filename");
        const QString userId = userOfToken(QByteArray::fromBase64(upload.header("authorization")).toStdString());
        QJsonObject record { { "room", roomId }, { "user", userId }, { "name", name }, { "size", upload.fileSize },
            { "sha256", QString::fromLatin1(upload.fileSha256) } };
        Room* room = sharingRoom(utf8(roomId));
        int refusal = 0;
        {
            std::lock_guard lock(mutex);
            // The uploader must be connected to the room on signalling at this moment, not just
            // hold a token.
            const bool member = room
                && std::any_of(room->clients.begin(), room->clients.end(),
                    [&](const auto& client) { return client.second == userId; });
            // The form is judged before the person: an incomplete body gives 400 even from a
            // stranger, and 403 means that the form itself was fine.
            if (!upload.complete || upload.malformed || name.isEmpty())
                refusal = 400;
            else if (!member || userId.isEmpty())
                refusal = 403;
            record.insert("accepted", refusal == 0);
            appendBounded(uploads, record);
            if (refusal == 0) {
                SharedFile file;
                file.name = name;
                file.size = upload.fileSize;
                file.uploaderId = userId;
                const ScenarioAccount* account = accountByUser(userId);
                file.uploaderName = account ? account->displayName : userId;
                file.subroomId = field("subroomId");
                file.moderatorFile = field("category") == QLatin1String("CATEGORY_MODERATOR");
                file.sha256Hex = upload.fileSha256;
                // Set whether or not the bytes are found below. Without it, content() would make
                // up bytes for an upload.
                file.fromUpload = true;
                // The file's bytes follow its part's header block, if all of them were kept.
                const QByteArray marker = upload.fileHeaders + "\r\n\r\n";
                const qsizetype start = upload.capturedBody.indexOf(marker);
                // Keeps the bytes when all of them were captured, otherwise uploaded stays null.
                // With the marker at 200, 100 bytes long, and a file of 1000 bytes, the captured
                // body must hold at least 1300 bytes.
                if (start >= 0 && start + marker.size() + upload.fileSize <= upload.capturedBody.size())
                    file.uploaded = upload.capturedBody.mid(start + marker.size(), upload.fileSize);
                addFile(*room, std::move(file));
            }
        }
        // The refusal is already in the records; the clients hear nothing, as no file was added.
        if (refusal != 0)
            return UploadReceiver::status(refusal);
        filesChanged();
        return std::nullopt;
    }

    // A meeting as the meeting service lists it at |now|: scheduled before its
    // start, ongoing until its end, then ended; joinable until its end while
    // it has a room.
    meetingService::Meeting meetingMessage(const ScenarioMeeting& scenarioMeeting, const QDateTime& now) const
    {
        meetingService::Meeting meeting;
        // Times in the scenario may be relative; they count from the start of the platform and so
        // stay put from one listing to the next.
        const QDateTime start = scenarioMeeting.start.resolve(started);
        const QDateTime end = scenarioMeeting.end.resolve(started);
        // A meeting with a room is listed under the room's id, so that the client can join with
        // the id it finds here.
        meeting.set_id(utf8(scenarioMeeting.room.isEmpty() ? scenarioMeeting.id : scenarioMeeting.room));
        meeting.set_title(utf8(scenarioMeeting.name));
        meeting.mutable_start()->set_seconds(start.toSecsSinceEpoch());
        meeting.mutable_end()->set_seconds(end.toSecsSinceEpoch());
        // The start belongs to the meeting and the end does not: from 10:00 to 11:00 it is ONGOING
        // at 10:00 sharp and ENDED at 11:00 sharp.
        meeting.set_state(now < start ? meetingService::SCHEDULED
                : now < end           ? meetingService::ONGOING
                                      : meetingService::ENDED);
        const bool hasRoom = !scenarioMeeting.room.isEmpty();
        meeting.set_roomavailable(hasRoom);
        // True before the start as well, so somebody can join early.
        meeting.set_callercanjoinnow(hasRoom && now < end);
        return meeting;
    }

    static common::Room roomMessage(const ScenarioRoom& scenarioRoom)
    {
        // Describes a room from scenario data alone. It serves RoomInfo and the directory, and
        // addRoom() for rooms that have no signalling server.
        common::Room room;
        room.set_displayname(utf8(scenarioRoom.name));
        room.set_parentid(utf8(scenarioRoom.parent));
        room.set_mode(common::ROOM_MODE_NORMAL);
        switch (scenarioRoom.kind) {
        case ScenarioRoom::Kind::Department:
            room.set_type(common::ROOM_TYPE_DEPARTMENT);
            break;
        case ScenarioRoom::Kind::Room:
            room.set_type(common::ROOM_TYPE_ROOM);
            break;
        case ScenarioRoom::Kind::Meeting:
            room.set_type(common::ROOM_TYPE_MEETING);
            break;
        }
        // Tells that a passcode is needed; the passcode itself stays here.
        room.set_requirespasscode(!scenarioRoom.passcode.isEmpty());
        if (scenarioRoom.mediaServerVideo) {
            common::RoomFeature* feature = room.add_features();
            feature->set_id(common::USE_MEDIA_SERVER_VIDEO);
            feature->set_state(common::ENABLED);
        }
        if (scenarioRoom.raiseHands) {
            common::RoomFeature* feature = room.add_features();
            feature->set_id(common::RAISE_HANDS);
            feature->set_state(common::ENABLED);
        }
        // The accounts of a scenario may join its rooms and meetings.
        room.mutable_mypermissions()->set_join(scenarioRoom.kind != ScenarioRoom::Kind::Department);
        uint32_t sort = 0;
        for (const auto& subroom : scenarioRoom.subrooms) {
            // The map loses the order of the subrooms, so each carries its position in sort.
            auto& entry = (*room.mutable_subrooms())[utf8(subroom.id)];
            entry.set_id(utf8(subroom.id));
            entry.set_displayname(utf8(subroom.name));
            entry.set_sort(sort++);
        }
        return room;
    }

    // ---- media ------------------------------------------------------------------

    void setUpSenders()
    {
        for (size_t r = 0; r < roomList.size(); ++r) {
            Room& room = *roomList[r];
            for (size_t p = 0; p < room.participants.size(); ++p) {
                Participant& participant = room.participants[p];
                participant.streamPrefix = "r" + std::to_string(r) + "p" + std::to_string(p);
                participant.hand = participant.scenario.hand;
                // Camera and screen begin switched on where the scenario has a picture for them,
                // unless it says that the screen starts off.
                participant.video = !participant.scenario.video.isEmpty();
                participant.screen = !participant.scenario.screen.isEmpty() && !participant.scenario.screenOff;
                // Registers a sender for all that the participant could ever send, also for a
                // screen that is off now. setScreenShare() may turn it on later, and the map must
                // not grow by then.
                const auto add = [&](const char* suffix, int kind) {
                    auto sender = std::make_unique<Sender>();
                    sender->room = r;
                    sender->participant = p;
                    sender->kind = kind;
                    sender->relay = participant.scenario.viaRelay && kind != common::AUDIO;
                    senders[participant.streamPrefix + suffix] = std::move(sender);
                };
                if (participant.scenario.toneHz > 0)
                    add("a", common::AUDIO);
                if (!participant.scenario.video.isEmpty())
                    add("v", common::VIDEO_FACE);
                if (!participant.scenario.screen.isEmpty())
                    add("s", common::VIDEO_SCREEN);
            }
        }
        // Runs on the media server's side and not on the media thread, so it touches counters
        // under their lock and sets flags, and leaves the encoders alone.
        media->setControlCallback([this](const MediaServerTestPeer::Received& received, const std::string& streamId) {
            if (received.msg.has_downstreamrequest() && senders.contains(streamId)) {
                std::lock_guard lock(upstreamMutex);
                ++mediaDownstreamRequests[streamId];
            }
            // A viewer who has just come cannot decode anything before a keyframe, so a new
            // request counts as a wish for one.
            if (received.msg.has_downstreamrequest() || received.msg.has_keyframerequest())
                wantKeyframe(streamId);
            if (received.msg.has_upstreamrequest() || received.msg.has_disconnect())
                onUpstreamChange(received, streamId);
        });
        media->setPayloadCallback([this](const MediaServerTestPeer::UpstreamPayload& payload) { onUpstream(payload); });
        // For the relay a keyframe request is also the sign that somebody watches; sendVideo()
        // goes by that set.
        relay->setKeyframeCallback([this](const std::string& streamId) {
            {
                std::lock_guard lock(upstreamMutex);
                relayWatched.insert(streamId);
            }
            wantKeyframe(streamId);
        });
        mediaThread = std::make_unique<PeerThread>(QStringLiteral("TestPlatformMedia"));
        mediaThread->runBlocking([this] {
            // Created on the media thread, so that the timers belong to it and fire there.
            mediaContext = new QObject;
            auto* audio = new QTimer(mediaContext);
            // Qt's default timers may be off by some percent, which is too much for a steady
            // sequence of 20 ms audio frames.
            audio->setTimerType(Qt::PreciseTimer);
            QObject::connect(audio, &QTimer::timeout, mediaContext, [this] { sendAudio(); });
            // 960 × 1000 / 48000 = 20 ms, one Opus frame for each tick.
            audio->start(ToneSource::frameSamples * 1000 / ToneSource::sampleRate);
            auto* video = new QTimer(mediaContext);
            video->setTimerType(Qt::PreciseTimer);
            QObject::connect(video, &QTimer::timeout, mediaContext, [this] { sendVideo(); });
            // The integer division gives 66 ms for 15 frames per second, so slightly more than 15
            // are sent.
            video->start(1000 / PictureSource::framesPerSecond);
        });
    }

    // The clients' requests for the participants' streams: one entry per stream asked for, with the
    // number of requests, through the media server or the relay.
    QJsonArray downstreamRecords() const
    {
        // Keyed by stream and path, so that a stream asked for on the media server and on the
        // relay gets two entries.
        std::map<std::pair<std::string, QString>, int> requests;
        {
            std::lock_guard lock(upstreamMutex);
            for (const auto& [stream, count] : mediaDownstreamRequests)
                requests[{ stream, QStringLiteral("media") }] = count;
        }
        // Counted from the messages that the relay still keeps, so its record limit bounds this
        // number, whereas the media server's requests are counted as they come.
        for (const auto& received : relay->received()) {
            const std::string& stream = received.msg.streamrequest().streamid();
            // Reading the stream id of another kind of message gives an empty string and not an
            // error, so it may stand before the test.
            if (received.msg.has_streamrequest() && senders.contains(stream))
                ++requests[{ stream, QStringLiteral("relay") }];
        }
        QJsonArray records;
        for (const auto& [key, count] : requests) {
            // Both sources admit only ids found in senders, so at() does not throw.
            const Sender& sender = *senders.at(key.first);
            records.append(QJsonObject { { "stream", fromUtf8(key.first) }, { "kind", streamKindName(sender.kind) },
                { "via", key.second }, { "room", roomList[sender.room]->scenario.id },
                { "participant", roomList[sender.room]->participants[sender.participant].scenario.id },
                { "requests", count } });
        }
        return records;
    }

    // An upstream opened or closed on the media server: the user's own update names its upstreams,
    // as the platform confirms them. The user is the one the request's access token names.
    void onUpstreamChange(const MediaServerTestPeer::Received& received, const std::string& streamId)
    {
        QString userId;
        std::string roomId;
        {
            // The block ends before roomOf(), which takes mutex. Holding this lock across that
            // call would turn the lock order around.
            std::lock_guard lock(selfUpstreamMutex);
            if (received.msg.has_upstreamrequest()) {
                const auto& request = received.msg.upstreamrequest();
                userId = tokenParts(request.accesstoken(), "access").first;
                // An upstream without a user in its token is left alone, since there is no update
                // that could confirm it.
                if (userId.isEmpty() || streamId.empty())
                    return;
                roomId = request.roomid();
                const int kind = request.streamcontenttype();
                selfUpstreams[userId][kind] = streamId;
                upstreamConnections[received.connection] = { userId, kind };
            } else {
                const auto connection = upstreamConnections.find(received.connection);
                if (connection == upstreamConnections.end())
                    return;
                // Copies out the pair, as the entry is erased in the next line.
                const auto [user, kind] = connection->second;
                upstreamConnections.erase(connection);
                userId = user;
                auto& own = selfUpstreams[user];
                // The entry goes only if it still names this stream. When a camera restarts on a
                // new connection before the old one closes, the new id has already replaced the
                // old, and the late disconnect must not remove it.
                if (own.count(kind) && own[kind] == streamId)
                    own.erase(kind);
            }
        }
        // A disconnect carries no room, and the id then is empty and matches any room of the user.
        // An upstream request that names a room the user is not connected to falls back to that
        // search too.
        Room* room = roomOf(userId, roomId);
        if (!room)
            room = roomOf(userId, {});
        // Goes to the user alone, on each of their connections.
        if (room)
            broadcast(*room, SignallingTestPeer::userUpdate(selfReply(*room, userId)), userId);
    }

    void wantKeyframe(const std::string& streamId)
    {
        // Takes no lock, so it can be called with mutex held, as setVideo() does. Ids of clients'
        // upstreams come by here as well; they are not in the map and are ignored.
        const auto it = senders.find(streamId);
        if (it != senders.end())
            it->second->keyframeWanted = true;
    }

    // Whether the participant of |sender| sends that stream now.
    bool sending(const Sender& sender)
    {
        // Takes mutex for the flags, so the media thread calls this without holding a lock.
        std::lock_guard lock(mutex);
        const Participant& participant = roomList[sender.room]->participants[sender.participant];
        if (!participant.present)
            return false;
        if (sender.kind == common::VIDEO_FACE)
            return participant.video;
        if (sender.kind == common::VIDEO_SCREEN)
            return participant.screen;
        return true;
    }

    void sendAudio()
    {
        const std::vector<std::string> subscribed = media->downstreamIds();
        for (auto& [id, sender] : senders) {
            if (sender->kind != common::AUDIO)
                continue;
            // A tone does not run on while nobody listens or the participant is away; it goes on
            // from where it was.
            if (std::find(subscribed.begin(), subscribed.end(), id) == subscribed.end() || !sending(*sender))
                continue;
            if (!sender->tone)
                sender->tone = std::make_unique<ToneSource>(
                    roomList[sender->room]->participants[sender->participant].scenario.toneHz);
            const QByteArray body = sender->tone->next();
            // During the pause between talk spurts there is no frame, and nothing is sent.
            if (!body.isEmpty())
                media->inject(id, MediaServerTestPeer::payloadFrame(body));
        }
    }

    void sendVideo()
    {
        const std::vector<std::string> subscribed = media->downstreamIds();
        std::set<std::string> relayIds;
        {
            // Copies the set, so that encoding below does not hold the lock that the peers'
            // callbacks need.
            std::lock_guard lock(upstreamMutex);
            relayIds = relayWatched;
        }
        for (auto& [id, sender] : senders) {
            if (sender->kind == common::AUDIO)
                continue;
            // On the media server a stream is wanted while a client is subscribed to it; on the
            // relay, while its id is in the watched set.
            const bool wanted = sender->relay ? relayIds.count(id) > 0
                                              : std::find(subscribed.begin(), subscribed.end(), id) != subscribed.end();
            // Skips before the keyframe flag is read, so a request made while the camera is off is
            // still pending when it comes on.
            if (!wanted || !sending(*sender))
                continue;
            const Participant& participant = roomList[sender->room]->participants[sender->participant];
            if (!sender->picture)
                sender->picture = std::make_unique<PictureSource>(participant.scenario.name,
                    sender->kind == common::VIDEO_SCREEN ? participant.scenario.screen : participant.scenario.video);
            // Reads and clears the flag in one step. A request that arrives while this frame is
            // being encoded sets it again and is met with the next frame.
            if (sender->keyframeWanted.exchange(false))
                sender->picture->requestKeyframe();
            const PictureSource::Frame frame = sender->picture->next();
            if (sender->relay) {
                // A result of 0 ends the watch, so the picture is no longer encoded until the
                // relay asks for a keyframe again.
                if (relay->inject(id,
                        relayVideoFrame(frame.keyframe, frame.number, frame.vp8,
                            QSize(PictureSource::width, PictureSource::height)))
                    == 0) {
                    std::lock_guard lock(upstreamMutex);
                    relayWatched.erase(id);
                }
            } else {
                media->inject(
                    id, MediaServerTestPeer::payloadFrame(mediaVideoBody(frame.keyframe, frame.timestamp, frame.vp8)));
            }
        }
    }

    void onUpstream(const MediaServerTestPeer::UpstreamPayload& payload)
    {
        // Held through the decoding, so whoever takes this lock waits for it. The work done under
        // it elsewhere should stay short, as records() takes care to do.
        std::lock_guard lock(upstreamMutex);
        // Each upstream holds a decoder: the oldest go once there are many.
        if (upstreams.size() >= kMaxUpstreams && upstreams.count(payload.streamId) == 0)
            upstreams.erase(upstreams.begin());
        Upstream& upstream = upstreams[payload.streamId];
        upstream.contentType = payload.contentType;
        ++upstream.payloads;
        if (payload.contentType == common::AUDIO) {
            if (!upstream.audio)
                upstream.audio = std::make_unique<UpstreamAudio>();
            upstream.audio->add(payload.body);
        } else if (payload.contentType == common::VIDEO_FACE || payload.contentType == common::VIDEO_SCREEN) {
            if (!upstream.video)
                upstream.video = std::make_unique<UpstreamVideo>();
            // A malformed body or one of another codec raises the number of payloads but not that
            // of decoded frames.
            if (const auto body = parseMediaVideoBody(payload.body); body && body->codec == 8)
                upstream.video->add(body->data);
        }
    }

    // Ends everything that runs, from the inside out, and leaves the objects in place, so that
    // records() can still be read afterwards.
    void stop()
    {
        if (stopped)
            return;
        stopped = true;
        // The timers go first, since they send through the media server and the relay. They are
        // deleted on the thread they live on, as Qt requires, and the thread ends after that.
        if (mediaThread) {
            mediaThread->runBlocking([this] {
                delete mediaContext;
                mediaContext = nullptr;
            });
            mediaThread.reset();
        }
        for (const auto& room : roomList) {
            if (!room->peer)
                continue;
            for (int connection : room->peer->openConnections())
                room->peer->close(connection);
        }
        if (media)
            media->closeAll();
        if (relay)
            relay->closeAll();
        // The live event streams are held open on purpose, and shutting down a gRPC server waits
        // for running calls; without this line the shutdown would wait for them.
        live.releaseStreams();
        if (server)
            server->shutdown();
    }
};

TestPlatform::TestPlatform(Scenario scenario)
    : TestPlatform(std::move(scenario), Options())
{
}

// Builds the platform in order of dependence: the servers that issue addresses, then the backend
// that quotes them, then the gRPC server, which lets clients in. If a step throws, the members
// made so far are released by Impl.
TestPlatform::TestPlatform(Scenario scenario, Options options)
    : d(std::make_unique<Impl>())
{
    d->scenario = std::move(scenario);
    d->options = options;
    const QString file = d->scenario.file;
    // The gRPC server has offset 0, the media server 1, the relay 2 and the rooms follow from 3: a
    // base of 50000 puts the first room at 50003. A base of 0 gives 0 each time, which leaves the
    // choice to the system.
    const auto portFor = [&](int offset) -> quint16 {
        if (options.portBase == 0)
            return 0;
        const int port = options.portBase + offset;
        // Checked as an int, because as a quint16 the sum would wrap round: 65535 + 2 would become
        // port 1.
        if (port > 65535)
            throw ScenarioRefusal(
                file, QStringLiteral("--port-base"), QStringLiteral("port %1 outside 1-65535").arg(port));
        return static_cast<quint16>(port);
    };
    // Names the setting to blame, so that the user sees which port to change.
    const auto taken = [&](const QString& keyPath, quint16 port) {
        return ScenarioRefusal(file, keyPath, QStringLiteral("port %1 is already in use").arg(port));
    };

    d->server = std::make_unique<GrpcTestServer>(d->authority);
    for (grpc::Service* service :
        std::initializer_list<grpc::Service*> { &d->auth, &d->client, &d->companies, &d->settings, &d->errors,
            &d->rooms, &d->roomState, &d->users, &d->live, &d->meetings, &d->toolbox, &d->transcription, &d->files })
        d->server->addService(service);

    MediaServerTestPeer::Options mediaOptions;
    mediaOptions.port = portFor(1);
    const IssuedCertificate mediaCertificate = d->authority->issue();
    // With a port that was asked for, a failure to start is reported as a port in use. With port 0
    // that cannot be the reason, so the error goes on as it is.
    try {
        d->media = std::make_unique<MediaServerTestPeer>(mediaCertificate, mediaOptions);
    } catch (const std::runtime_error&) {
        if (mediaOptions.port != 0)
            throw taken(QStringLiteral("--port-base"), mediaOptions.port);
        throw;
    }
    RelayTestPeer::Options relayOptions;
    relayOptions.port = portFor(2);
    const IssuedCertificate relayCertificate = d->authority->issue();
    try {
        d->relay = std::make_unique<RelayTestPeer>(relayCertificate, relayOptions);
    } catch (const std::runtime_error&) {
        if (relayOptions.port != 0)
            throw taken(QStringLiteral("--port-base"), relayOptions.port);
        throw;
    }
    d->pins.push_back(QByteArray::fromStdString(d->server->serverCertificate().spkiSha256));
    d->pins.push_back(QByteArray::fromStdString(mediaCertificate.spkiSha256));
    d->pins.push_back(QByteArray::fromStdString(relayCertificate.spkiSha256));

    // Counts up just for rooms without a port of their own. If the second of three rooms sets its
    // port, the others get base + 3 and base + 4.
    int nextRoomPort = 3;
    for (size_t i = 0; i < d->scenario.rooms.size(); ++i) {
        auto room = std::make_unique<Impl::Room>();
        room->scenario = d->scenario.rooms[i];
        // Has to precede the chat history, whose senders are looked up among the participants.
        for (const auto& participant : room->scenario.participants) {
            auto& entry = room->participants.emplace_back();
            entry.scenario = participant;
            entry.present = !participant.absent;
        }
        room->waitingRoomEnabled = room->scenario.waitingRoom;
        for (const ScenarioWaitingUser& user : room->scenario.waiting)
            room->waiting.emplace_back(user.id, user.name);
        room->tools = room->scenario.toolbox;
        // The history was written in the minutes before the start, one message a minute.
        const qint64 historyStart
            = d->started.toMSecsSinceEpoch() - static_cast<qint64>(room->scenario.chat.size()) * 60 * 1000;
        for (size_t m = 0; m < room->scenario.chat.size(); ++m) {
            const ScenarioChatMessage& said = room->scenario.chat[m];
            // Throws when the message names somebody who is not in the room.
            const Impl::Participant& sender = d->participant(*room, said.participant);
            common::ChatMessage message
                = d->chatMessage(*room, sender.scenario.id, sender.scenario.name, said.text, QString());
            // Replaces the present time that chatMessage() put in. Three messages are dated 3, 2
            // and 1 minutes before the start, so all lie in the past and in order.
            message.set_time(historyStart + static_cast<qint64>(m) * 60 * 1000);
            room->chatHistory.push_back(message);
        }
        room->transcription.available = room->scenario.transcription.available;
        room->transcription.spokenLanguage = room->scenario.transcription.spokenLanguage;
        room->transcription.translationLanguages = room->scenario.transcription.translationLanguages;
        room->transcription.translationLanguages.sort();
        const quint16 port
            = room->scenario.port != 0 ? static_cast<quint16>(room->scenario.port) : portFor(nextRoomPort++);
        const IssuedCertificate signallingCertificate = d->authority->issue();
        try {
            room->peer = std::make_unique<SignallingTestPeer>(signallingCertificate, port);
            // Added once the peer is up, so the pin list holds the keys of servers that run.
            d->pins.push_back(QByteArray::fromStdString(signallingCertificate.spkiSha256));
        } catch (const std::runtime_error&) {
            if (port == 0)
                throw;
            throw taken(
                room->scenario.port != 0 ? QStringLiteral("rooms[%1].port").arg(i) : QStringLiteral("--port-base"),
                port);
        }
        // The pointer is taken before the room moves into the list. Moving the unique_ptr does not
        // move the room, so the responder can keep the address.
        Impl::Room* raw = room.get();
        room->peer->setResponder([this, raw](int connection, const clientService::TCPClientEvent& event) {
            return d->respond(*raw, connection, event);
        });
        d->roomList.push_back(std::move(room));
    }
    // The collector, the upload receiver and the web server get certificates of the same
    // authority, but no port from the port base.
    const IssuedCertificate collectorCertificate = d->authority->issue();
    d->collector = std::make_unique<HttpsTestServer>(
        QSslCertificate(QByteArray::fromStdString(collectorCertificate.certificatePem), QSsl::Pem),
        QSslKey(QByteArray::fromStdString(collectorCertificate.privateKeyPem), QSsl::Ec, QSsl::Pem));
    // Lets the client's analytics posts succeed; their bodies are read back in records().
    d->collector->setPostStatus(QStringLiteral("/api/event"), 202);
    const IssuedCertificate uploadCertificate = d->authority->issue();
    d->uploadReceiver = std::make_unique<UploadReceiver>(
        QSslCertificate(QByteArray::fromStdString(uploadCertificate.certificatePem), QSsl::Pem),
        QSslKey(QByteArray::fromStdString(uploadCertificate.privateKeyPem), QSsl::Ec, QSsl::Pem));
    const IssuedCertificate webCertificate = d->authority->issue();
    d->web = std::make_unique<HttpsTestServer>(
        QSslCertificate(QByteArray::fromStdString(webCertificate.certificatePem), QSsl::Pem),
        QSslKey(QByteArray::fromStdString(webCertificate.privateKeyPem), QSsl::Ec, QSsl::Pem));
    // The client checks the keys of the servers it sends files to and takes them from.
    d->pins.push_back(QByteArray::fromStdString(uploadCertificate.spkiSha256));
    d->pins.push_back(QByteArray::fromStdString(webCertificate.spkiSha256));
    for (const auto& company : d->scenario.companies) {
        if (!company.logoPng.isEmpty())
            d->web->setResource(Impl::logoPath(company.id), company.logoPng);
    }
    for (const auto& room : d->roomList) {
        for (const ScenarioFile& file : room->scenario.files) {
            Impl::SharedFile shared;
            shared.name = file.name;
            shared.size = file.size;
            shared.uploaderId = file.uploader;
            shared.uploaderName = d->participant(*room, file.uploader).scenario.name;
            // The same name can occur twice; the running number in the seed gives each of the
            // files content of its own. The sum may wrap, which does no harm in unsigned
            // arithmetic.
            shared.seed = static_cast<quint32>(qHash(file.name)) + static_cast<quint32>(d->nextFileId);
            // Shared before the platform started.
            shared.createdAt = d->started.toSecsSinceEpoch() - 3600 + d->nextFileId;
            // No lock is needed here: the gRPC server, through which files are reached, has not
            // started yet.
            d->addFile(*room, std::move(shared));
        }
    }
    // What the peers keep of each client message is for their own tests; the platform keeps its records.
    d->media->setRecordLimit(1000);
    d->relay->setRecordLimit(1000);
    for (const auto& room : d->roomList)
        room->peer->setRecordLimit(1000);
    // Must stand between the peers and the start below: the handlers use the peers' addresses, and
    // a call that came before they were set would find nothing to answer it.
    d->setUpBackend();
    try {
        d->server->start(portFor(0));
    } catch (const std::runtime_error&) {
        if (options.portBase != 0)
            throw taken(QStringLiteral("--port-base"), options.portBase);
        throw;
    }
    d->setUpSenders();
}

TestPlatform::~TestPlatform()
{
    // Stops the media thread before any of the servers it sends through is taken away.
    d->stop();
    // The upload receiver calls into the platform from its thread.
    d->uploadReceiver.reset();
    // The file handlers of the gRPC server use this one as well; stop() has shut that server down,
    // so no such call is under way.
    d->web.reset();
    // The peers call back into the platform from their threads: they go first.
    for (const auto& room : d->roomList)
        room->peer.reset();
    // After the rooms' peers, and before the gRPC server, which goes last. The collector calls
    // nothing in the platform and is released with Impl.
    d->media.reset();
    d->relay.reset();
    d->server.reset();
}

void TestPlatform::stop() { d->stop(); }

const Scenario& TestPlatform::scenario() const { return d->scenario; }

std::string TestPlatform::grpcAddress() const { return d->server->address(); }

quint16 TestPlatform::signallingPort(const QString& roomId) const { return d->room(roomId).peer->port(); }

quint16 TestPlatform::mediaPort() const { return d->media->port(); }

quint16 TestPlatform::relayPort() const { return d->relay->port(); }

const TestCertificateAuthority& TestPlatform::authority() const { return *d->authority; }

QSslCertificate TestPlatform::authorityCertificate() const
{
    return QSslCertificate(QByteArray::fromStdString(d->authority->certificatePem()), QSsl::Pem);
}

std::vector<QByteArray> TestPlatform::leafPins() const { return d->pins; }

// Unknown rooms and participants throw. The address is also given for a stream that the
// participant does not send at present.
QUrl TestPlatform::streamUrl(const QString& roomId, const QString& participantId, const QString& kind) const
{
    Impl::Room& room = d->room(roomId);
    const Impl::Participant& participant = d->participant(room, participantId);
    // Whatever is neither "audio" nor "screen" counts as the camera.
    const char* suffix = kind == QLatin1String("audio") ? "a" : kind == QLatin1String("screen") ? "s" : "v";
    return d->streamUrl(
        participant.streamPrefix + suffix, participant.scenario.viaRelay && kind != QLatin1String("audio"));
}

QJsonObject TestPlatform::trustDocument() const
{
    // What a client under test needs to trust and find the platform: the authority as PEM, the
    // servers' key hashes in hex, and the addresses of the gRPC server and the collector.
    QJsonArray pins;
    for (const QByteArray& pin : d->pins)
        pins.append(QString::fromLatin1(pin.toHex()));
    return QJsonObject { { "authority", QString::fromStdString(d->authority->certificatePem()) }, { "pins", pins },
        { "grpcAddress", QString::fromStdString(grpcAddress()) },
        { "analyticsAddress", QStringLiteral("127.0.0.1:%1").arg(d->collector->port()) } };
}

void TestPlatform::writeTrustFile(const QString& path) const
{
    // QSaveFile writes to a temporary file and renames it on commit(), so a reader finds either
    // the whole document or none.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write the trust file " + utf8(path) + ": " + utf8(file.errorString()));
    // Only the owner may read it, from its first byte on.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(QJsonDocument(trustDocument()).toJson());
    // Also reports a write that failed before, which is why the result of write() is not looked
    // at.
    if (!file.commit())
        throw std::runtime_error("cannot write the trust file " + utf8(path) + ": " + utf8(file.errorString()));
}

// ---- scripting ---------------------------------------------------------------

void TestPlatform::chat(const QString& roomId, const QString& participantId, const QString& text)
{
    Impl::Room& room = d->room(roomId);
    // Reads scenario data alone, so no lock is taken here. The participant need not be present to
    // speak.
    const Impl::Participant& participant = d->participant(room, participantId);
    clientService::TCPServerEvent event;
    *event.mutable_chatmessage()
        = d->chatMessage(room, participant.scenario.id, participant.scenario.name, text, QString());
    d->broadcast(room, event);
}

void TestPlatform::transcript(const QString& roomId, const QString& participantId, const QString& text,
    const QString& language, bool final)
{
    Impl::Room& room = d->room(roomId);
    if (!room.scenario.transcription.present)
        throw std::invalid_argument("room " + utf8(roomId) + " has no transcription");
    const Impl::Participant& participant = d->participant(room, participantId);
    static std::atomic<int> nextId { 1 };
    common::ChatMessage message;
    {
        // Several calls can refine one transcript: with final false, false and true they all carry
        // the same id, and the call after them opens a new one. The id is read and cleared in one
        // hold of the lock, so two callers cannot both close it.
        std::lock_guard lock(d->mutex);
        Impl::Room::Transcription& state = room.transcription;
        // The newest transcript is refined until one comes marked final.
        if (state.openTranscriptId.empty())
            state.openTranscriptId = "transcript-" + std::to_string(nextId++);
        message.set_id(state.openTranscriptId);
        if (final)
            state.openTranscriptId.clear();
        // An empty language stands for the room's spoken one. The source language is the room's in
        // either case, so a text in another language appears as a translation.
        message.set_language(utf8(language.isEmpty() ? state.spokenLanguage : language));
        message.set_sourcelanguage(utf8(state.spokenLanguage));
    }
    message.set_senderdisplayname(utf8(participant.scenario.name));
    message.mutable_sender()->set_userid(utf8(participant.scenario.id));
    message.set_time(QDateTime::currentMSecsSinceEpoch());
    message.set_text(utf8(text));
    message.set_type(common::TRANSCRIPTION);
    message.mutable_receiver()->set_subroomid(kLobbyId);
    clientService::TCPServerEvent event;
    *event.mutable_chatmessage() = message;
    d->broadcast(room, event);
}

void TestPlatform::directMessage(const QString& roomId, const QString& participantId, const QString& text)
{
    Impl::Room& room = d->room(roomId);
    const Impl::Participant& participant = d->participant(room, participantId);
    // The users are copied first, as broadcast() takes the lock that guards the list.
    std::vector<QString> clients;
    {
        std::lock_guard lock(d->mutex);
        for (const auto& [connection, user] : room.clients)
            clients.push_back(user);
    }
    for (const QString& user : clients) {
        // Each user gets a message with an id and a receiver of its own, delivered on that user's
        // connections.
        clientService::TCPServerEvent event;
        *event.mutable_chatmessage()
            = d->chatMessage(room, participant.scenario.id, participant.scenario.name, text, user);
        d->broadcast(room, event, user);
    }
}

void TestPlatform::react(const QString& roomId, const QString& participantId, const QString& reaction, bool invisible)
{
    Impl::Room& room = d->room(roomId);
    Impl::Participant& participant = d->participant(room, participantId);
    if (invisible) {
        // Checked before anything is sent. The right comes from the scenario and does not change.
        if (!participant.scenario.moderator)
            throw std::invalid_argument("only a moderator sends invisible reactions");
        // An invisible reaction travels as a chat message whose first character is 0x07, so no
        // participant update goes out.
        chat(roomId, participantId, QChar(0x07) + reaction);
        return;
    }
    clientService::UserStreamReply reply;
    {
        std::lock_guard lock(d->mutex);
        reply = d->participantReply(room, participant);
    }
    // The reaction rides on the participant's complete state and is not kept in the room; a client
    // that joins later does not see it.
    reply.mutable_reaction()->set_reaction(utf8(reaction));
    reply.mutable_reaction()->mutable_updatedat()->set_seconds(QDateTime::currentSecsSinceEpoch());
    d->broadcast(room, SignallingTestPeer::userUpdate(reply));
}

void TestPlatform::setHand(const QString& roomId, const QString& participantId, bool raised)
{
    // The room is checked before the participant, so an unknown participant in such a room gets
    // this message.
    if (!d->room(roomId).scenario.raiseHands)
        throw std::invalid_argument("room " + utf8(roomId) + " does not let participants raise their hands");
    d->changeParticipant(roomId, participantId, [raised](Impl::Participant& participant) {
        // Lowering gives Lowered and not None. None is the state before a hand was ever raised and
        // is told to clients as hidden.
        participant.hand = raised ? ScenarioParticipant::Hand::Raised : ScenarioParticipant::Hand::Lowered;
    });
}

void TestPlatform::setCapture(const QString& roomId, const QString& participantId, std::optional<bool> recording,
    std::optional<bool> streaming)
{
    d->changeParticipant(roomId, participantId, [recording, streaming](Impl::Participant& participant) {
        // A value that was not given keeps its setting, so recording and streaming can be switched
        // separately.
        participant.recording = recording.value_or(participant.recording);
        participant.streaming = streaming.value_or(participant.streaming);
    });
}

void TestPlatform::join(const QString& roomId, const QString& participantId)
{
    // The clients hear of it first, then the directory is changed; if the participant is unknown
    // this line throws and the directory stays as it was.
    d->changeParticipant(roomId, participantId, [](Impl::Participant& participant) { participant.present = true; });
    FakeDirectory::Occupant occupant;
    occupant.displayName = utf8(d->participant(d->room(roomId), participantId).scenario.name);
    d->directory->setOccupant(utf8(roomId), kLobbyId, utf8(participantId), occupant);
}

void TestPlatform::leave(const QString& roomId, const QString& participantId)
{
    // Clients get USER_LEAVE with a state of LEFT_ROOM and no streams. The media thread sees the
    // flag in sending() and stops of its own accord.
    d->changeParticipant(
        roomId, participantId, [](Impl::Participant& participant) { participant.present = false; }, common::USER_LEAVE);
    d->directory->removeOccupant(utf8(roomId), utf8(participantId));
}

void TestPlatform::setVideo(const QString& roomId, const QString& participantId, bool on)
{
    d->changeParticipant(roomId, participantId, [this, on](Impl::Participant& participant) {
        // Thrown from within the change and before the assignment, so nothing has changed and no
        // update is sent.
        if (participant.scenario.video.isEmpty())
            throw std::invalid_argument("participant " + utf8(participant.scenario.id) + " has no video");
        participant.video = on;
        // Whoever was watching needs a keyframe to pick the picture up again. The flag is harmless
        // when the camera goes off and waits until it is next on.
        d->wantKeyframe(participant.streamPrefix + "v");
    });
}

void TestPlatform::setScreenShare(const QString& roomId, const QString& participantId, bool on)
{
    d->changeParticipant(roomId, participantId, [this, on](Impl::Participant& participant) {
        // As in setVideo(), the check comes before the change. A screen that starts off has a
        // picture in the scenario and passes.
        if (participant.scenario.screen.isEmpty())
            throw std::invalid_argument("participant " + utf8(participant.scenario.id) + " has no screen share");
        participant.screen = on;
        d->wantKeyframe(participant.streamPrefix + "s");
    });
}

void TestPlatform::waitInWaitingRoom(const QString& roomId, const QString& userId, const QString& name)
{
    Impl::Room& room = d->room(roomId);
    {
        // From here on a client that joins finds the user in the room's list; those already
        // connected get the update below.
        std::lock_guard lock(d->mutex);
        room.waiting.emplace_back(userId, name);
    }
    FakeDirectory::Occupant occupant;
    occupant.displayName = utf8(name);
    occupant.inWaitingRoom = true;
    d->directory->setOccupant(utf8(roomId), kLobbyId, utf8(userId), occupant);
    clientService::UserStreamReply reply;
    reply.set_userid(utf8(userId));
    reply.set_displayname(utf8(name));
    reply.set_state(common::CONNECTED);
    // The flag that sets this user apart from a participant. MoveUser sends the counterpart when
    // the user is let in.
    reply.set_inwaitingroom(true);
    d->broadcast(room, SignallingTestPeer::userUpdate(reply));
}

void TestPlatform::addTool(const QString& roomId, const ScenarioTool& tool)
{
    if (tool.id.isEmpty())
        throw std::invalid_argument("\"id\" must be a name");
    if (tool.title.isEmpty())
        throw std::invalid_argument("\"title\" must not be empty");
    Impl::Room& room = d->room(roomId);
    {
        std::lock_guard lock(d->mutex);
        auto& tools = room.tools;
        // A tool with a known id is replaced where it stands, keeping its place among the cards.
        // This works in a full toolbox too, because the limit is tested for new tools alone.
        const auto it = std::find_if(tools.begin(), tools.end(), [&](const ScenarioTool& t) { return t.id == tool.id; });
        if (it != tools.end())
            *it = tool;
        else if (tools.size() >= static_cast<size_t>(Scenario::maxToolsPerRoom))
            throw std::invalid_argument("the room's toolbox is full");
        else
            tools.push_back(tool);
    }
    // Reached when the toolbox did change, as the refusals above throw. The notice names no room;
    // a client asks ListTools again.
    d->live.push(FakeLiveEventService::notice(liveService::ROOM_TOOLBOX_CHANGE));
}

void TestPlatform::removeTool(const QString& roomId, const QString& toolId)
{
    Impl::Room& room = d->room(roomId);
    {
        std::lock_guard lock(d->mutex);
        auto& tools = room.tools;
        const auto it = std::find_if(tools.begin(), tools.end(), [&](const ScenarioTool& t) { return t.id == toolId; });
        // Throws before the notice, so an unknown id makes no client reload its tools.
        if (it == tools.end())
            throw std::invalid_argument("no tool " + utf8(toolId) + " in the room");
        tools.erase(it);
    }
    d->live.push(FakeLiveEventService::notice(liveService::ROOM_TOOLBOX_CHANGE));
}

void TestPlatform::closeRoom(const QString& roomId)
{
    // Tells the clients and changes nothing else: the connections stay open and the room stays in
    // the directory until the script drops or removes them.
    d->broadcast(d->room(roomId), SignallingTestPeer::status(common::ROOM_DELETED));
}

void TestPlatform::endMeeting(const QString& roomId)
{
    d->broadcast(d->room(roomId), SignallingTestPeer::status(common::MEETING_ENDED));
}

void TestPlatform::addRoom(const QString& roomId, const QString& companyId, const QString& parentId,
    const QString& name, const QString& kind)
{
    // Too long, or with control or format characters in it. An empty name passes, so each caller
    // decides whether empty is allowed: for the parent it is, for id and name it is not.
    const auto badName = [](const QString& value) {
        return value.size() > Scenario::maxNameLength || std::any_of(value.begin(), value.end(), [](QChar c) {
            return c.category() == QChar::Other_Control || c.category() == QChar::Other_Format;
        });
    };
    if (roomId.isEmpty() || badName(roomId))
        throw std::invalid_argument("\"id\" must be a name");
    // A scenario with hostile names lifts the rule for the display name alone; ids are held to it
    // in any case, since other entries refer to them.
    if (name.isEmpty() || (!d->scenario.allowHostileNames && badName(name)))
        throw std::invalid_argument("\"name\" must be a name");
    if (badName(parentId))
        throw std::invalid_argument("\"parent\" must be a name");
    if (parentId == roomId)
        throw std::invalid_argument("a room cannot be its own parent");
    if (std::none_of(d->scenario.companies.begin(), d->scenario.companies.end(),
            [&](const ScenarioCompany& company) { return company.id == companyId; }))
        throw std::invalid_argument("unknown company " + utf8(companyId));
    ScenarioRoom room;
    room.id = roomId;
    room.company = companyId;
    room.parent = parentId;
    room.name = name;
    // Gives no value for a word that names no kind.
    const auto roomKind = ScenarioRoom::kindFrom(kind);
    if (!roomKind)
        throw std::invalid_argument("\"kind\" must be department, room or meeting");
    room.kind = *roomKind;
    {
        // Test and insertion happen in one hold of the lock, so two calls with the same id cannot
        // both pass.
        std::lock_guard lock(d->mutex);
        if (d->directoryRooms.contains(roomId))
            throw std::invalid_argument("room " + utf8(roomId) + " is listed already");
        d->directoryRooms.insert(roomId);
    }
    // The room exists in the directory and nowhere else: it has no signalling server, so RoomInfo
    // does not find it and nobody can join.
    d->directory->setRoom(utf8(roomId), Impl::roomMessage(room));
}

void TestPlatform::removeRoom(const QString& roomId)
{
    {
        std::lock_guard lock(d->mutex);
        // remove() tells whether the id was there. A room of the scenario can be taken off the
        // list as well, while its signalling server runs on.
        if (!d->directoryRooms.remove(roomId))
            throw std::invalid_argument("no room " + utf8(roomId) + " in the directory");
    }
    d->directory->removeRoom(utf8(roomId));
}

QString TestPlatform::shareFile(
    const QString& roomId, const QString& participantId, const QString& name, qint64 size)
{
    Impl::Room& room = d->room(roomId);
    const Impl::Participant& participant = d->participant(room, participantId);
    if (!room.scenario.fileSharing)
        throw std::invalid_argument("room " + utf8(roomId) + " shares no files");
    const bool control = std::any_of(name.begin(), name.end(), [](QChar c) {
        return c.category() == QChar::Other_Control || c.category() == QChar::Other_Format;
    });
    // Control characters and slashes are let through in a scenario with hostile names; an empty
    // name or one too long is refused even there.
    if (name.isEmpty() || name.size() > Scenario::maxFileNameLength
        || (!d->scenario.allowHostileNames && (control || name.contains(QLatin1Char('/')))))
        throw std::invalid_argument("\"name\" must be a file name");
    if (size < 0 || size > Scenario::maxSharedFileSize)
        throw std::invalid_argument("\"size\" must be 0-" + std::to_string(Scenario::maxSharedFileSize));
    Impl::SharedFile file;
    file.name = name;
    file.size = size;
    file.uploaderId = participant.scenario.id;
    file.uploaderName = participant.scenario.name;
    QString id;
    {
        std::lock_guard lock(d->mutex);
        // Uses the counter before addFile() moves it on, which is why both stand in the same
        // locked block.
        file.seed = static_cast<quint32>(qHash(name)) + static_cast<quint32>(d->nextFileId);
        id = d->addFile(room, std::move(file));
    }
    d->filesChanged();
    return id;
}

QUrl TestPlatform::logoUrl(const QString& companyId) const { return d->logoUrl(companyId); }

void TestPlatform::delayDownloads(int milliseconds)
{
    if (milliseconds < 0 || milliseconds > 60000)
        throw std::invalid_argument("\"ms\" must be 0-60000");
    // Picked up when the next download address is made, not by addresses already handed out.
    d->downloadDelayMs = milliseconds;
}

void TestPlatform::limitUploadRate(qint64 bytesPerSecond)
{
    if (bytesPerSecond < 0 || bytesPerSecond > 1'000'000'000)
        throw std::invalid_argument("\"bytesPerSecond\" must be 0-1000000000");
    d->uploadReceiver->setReadRate(bytesPerSecond);
}

void TestPlatform::failLogo(const QString& companyId, int count)
{
    const auto company = std::find_if(d->scenario.companies.begin(), d->scenario.companies.end(),
        [&](const ScenarioCompany& c) { return c.id == companyId; });
    if (company == d->scenario.companies.end())
        throw std::invalid_argument("unknown company " + utf8(companyId));
    if (company->logoPng.isEmpty())
        throw std::invalid_argument("company " + utf8(companyId) + " has no logo");
    if (count < 0 || count > 1000)
        throw std::invalid_argument("\"count\" must be 0-1000");
    // The path comes from the function under which the logo was stored, so that both name the same
    // resource.
    d->web->failNext(Impl::logoPath(companyId), count, 500);
}

void TestPlatform::dropSignalling(const QString& roomId)
{
    Impl::Room& room = d->room(roomId);
    // The peer is asked before mutex is taken, since its thread may be waiting for that lock in
    // respond().
    for (int connection : room.peer->openConnections())
        room.peer->close(connection);
    std::lock_guard lock(d->mutex);
    // Empties the room's list before the loop. The check for a remaining connection then finds
    // none, and each user leaves the directory.
    const std::map<int, QString> clients = std::exchange(room.clients, {});
    for (const auto& [connection, userId] : clients)
        d->leaveDirectoryUnlessConnected(room, userId);
}

QUrl TestPlatform::joinLink(const QString& roomId)
{
    Impl::Room& room = d->room(roomId);
    std::string token;
    {
        std::lock_guard lock(d->mutex);
        // The first link to room "r1" carries "cvt-join:r1:1", the next one "cvt-join:r1:2". The
        // token has to be in the set before the link is given out, as respond() accepts what it
        // finds there.
        token = kJoinTokenPrefix + utf8(roomId) + ":" + std::to_string(room.nextJoinToken++);
        room.joinTokens.insert(token);
    }
    const QString address = QString::fromStdString(grpcAddress());
    const qsizetype colon = address.lastIndexOf(QLatin1Char(':'));
    QUrl link;
    link.setScheme(QStringLiteral("corvane"));
    link.setHost(address.left(colon));
    link.setPort(address.mid(colon + 1).toInt());
    link.setPath(QStringLiteral("/"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("roomId"), roomId);
    // Standard Base64, as the client writes the token of its own service URLs.
    query.addQueryItem(QStringLiteral("token"), QString::fromLatin1(QByteArray::fromStdString(token).toBase64()));
    link.setQuery(query);
    return link;
}

void TestPlatform::silenceSignalling(const QString& roomId)
{
    Impl::Room& room = d->room(roomId);
    // Asked of the peer before mutex is taken, like the other calls into it. With pings unanswered
    // and the flag below set, the connection stays up but nothing comes back on it.
    room.peer->setAnswerPings(false);
    std::lock_guard lock(d->mutex);
    room.silent = true;
}

void TestPlatform::failNextCall(
    const std::string& method, int grpcCode, int replyStatusCode, const std::string& message)
{
    // A method name has a second slash, as in "/pkg.Service/Method"; the search starts behind the
    // first.
    if (method.size() < 4 || method[0] != '/' || method.find('/', 1) == std::string::npos)
        throw std::invalid_argument("a method is named /package.Service/Method");
    // True when both are 0 and when both are set, so exactly one of the two has to be given.
    if ((grpcCode == 0) == (replyStatusCode == 0))
        throw std::invalid_argument("give either a gRPC code or a reply status");
    if (grpcCode < 0 || grpcCode > 16)
        throw std::invalid_argument("gRPC codes are 1-16");
    CallScript script;
    // The script holds for one call; after that the method answers as before.
    script.calls = 1;
    // A gRPC code fails the call itself. A reply status puts the platform's code into the trailer,
    // where replyStatus() puts it for real refusals.
    if (grpcCode != 0)
        script.status = grpc::Status(static_cast<grpc::StatusCode>(grpcCode), message);
    else
        script.trailingMetadata = { { kStatusHeader, std::to_string(replyStatusCode) } };
    d->server->setScript(method, script);
}

QJsonObject TestPlatform::records() const
{
    // The caller gets containers of its own: a copy that shared the peers' arrays
    // would be read (and let go) on the caller's thread while a peer's thread appends
    // to them in place once it holds the only reference, which Qt's implicit sharing
    // checks with a relaxed load that orders nothing.
    QByteArray serialized;
    {
        // Covers the records kept in Impl; the figures of the peers are added afterwards, each
        // under a lock of its own. The result is therefore no single instant: something may arrive
        // between the parts.
        std::lock_guard lock(d->mutex);
        QJsonObject records;
        records.insert("commands", d->commands);
        records.insert("signIns", d->signIns);
        records.insert("joins", d->joins);
        records.insert("leaves", d->leaves);
        records.insert("chats", d->chats);
        records.insert("directMessages", d->directMessages);
        records.insert("reactions", d->reactions);
        records.insert("handRequests", d->handRequests);
        records.insert("moveRequests", d->moveRequests);
        records.insert("optionRequests", d->optionRequests);
        records.insert("userStates", d->userStates);
        records.insert("stageCaptures", d->stageCaptures);
        records.insert("uploads", d->uploads);
        records.insert("transcriptionRequests", d->transcriptionRequests);
        records.insert("errorReports", d->errorReports);
        // The set has no fixed order, so the names are sorted to make two runs comparable.
        QStringList unscripted(d->unscripted.begin(), d->unscripted.end());
        unscripted.sort();
        records.insert("unscriptedCalls", QJsonArray::fromStringList(unscripted));
        serialized = QJsonDocument(records).toJson(QJsonDocument::Compact);
    }
    // Parsed after the lock is released, which gives the caller arrays that share nothing with the
    // originals.
    QJsonObject records = QJsonDocument::fromJson(serialized).object();
    QJsonArray upstreams;
    // The frequency search takes a while: the media server's threads, which add every payload
    // under the same lock and answer the clients' pings, must not wait for it.
    std::vector<QJsonObject> entries;
    // Runs in step with entries, one element for each upstream. One that has no audio is held as
    // nullopt, to keep the indices equal.
    std::vector<std::optional<std::vector<float>>> recentAudio;
    {
        std::lock_guard lock(d->upstreamMutex);
        for (const auto& [id, upstream] : d->upstreams) {
            QJsonObject entry { { "stream", fromUtf8(id) }, { "kind", streamKindName(upstream.contentType) },
                { "via", "media" }, { "payloads", upstream.payloads } };
            if (upstream.audio) {
                entry.insert("decodedFrames", upstream.audio->frames());
                entry.insert("audibleFrames", upstream.audio->audibleFrames());
            }
            if (upstream.video) {
                entry.insert("decodedFrames", upstream.video->decoded());
                entry.insert("width", upstream.video->size().width());
                entry.insert("height", upstream.video->size().height());
            }
            entries.push_back(entry);
            recentAudio.push_back(upstream.audio ? std::optional(upstream.audio->recent()) : std::nullopt);
        }
    }
    // The costly part, done on the copies and without the lock. Upstreams without audio get no
    // "frequency" at all.
    for (size_t i = 0; i < entries.size(); ++i) {
        if (recentAudio[i])
            entries[i].insert("frequency", UpstreamAudio::dominantFrequencyOf(*recentAudio[i]));
        upstreams.append(entries[i]);
    }
    for (const auto& [stream, count] : d->relay->videoFramesReceived())
        upstreams.append(QJsonObject {
            { "stream", fromUtf8(stream) }, { "kind", "video" }, { "via", "relay" }, { "payloads", count } });
    records.insert("upstreams", upstreams);
    records.insert("downstreams", d->downstreamRecords());
    // Each analytics post, its body as JSON and its User-Agent header, in the
    // order the client opened their connections (one per post): the order sent,
    // but within a burst, for which the client's HTTP stack picks its own.
    QList<HttpsTestServer::Request> posts = d->collector->requests();
    // Stable, so that several requests on one connection keep the order in which they came.
    std::stable_sort(posts.begin(), posts.end(),
        [](const HttpsTestServer::Request& a, const HttpsTestServer::Request& b) { return a.connection < b.connection; });
    QJsonArray analytics;
    for (const HttpsTestServer::Request& request : posts) {
        if (request.method != "POST" || request.path != QLatin1String("/api/event"))
            continue;
        const QByteArray agent = request.header("User-Agent");
        // A missing header becomes a JSON null and an empty one an empty string, so a test can
        // tell them apart.
        analytics.append(QJsonObject { { "body", QJsonDocument::fromJson(request.body).object() },
            { "userAgent", agent.isNull() ? QJsonValue() : QJsonValue(QString::fromUtf8(agent)) } });
    }
    records.insert("analytics", analytics);
    QJsonObject calls;
    // Counts by method: value() of a name not seen yet converts to 0, so the first call makes it
    // 1.
    for (const auto& call : d->server->calls())
        calls.insert(fromUtf8(call.method), calls.value(fromUtf8(call.method)).toInt() + 1);
    records.insert("grpcCalls", calls);
    records.insert(
        "droppedWrites", d->media->droppedWrites() + d->relay->droppedWrites() + [this] {
            int dropped = 0;
            for (const auto& room : d->roomList)
                dropped += room->peer->droppedWrites();
            return dropped;
        }());
    return records;
}

QJsonObject TestPlatform::command(const QJsonObject& command)
{
    // Runs before the lock is taken, as the commands take it themselves. The record is made
    // afterwards, so a "records" command does not appear in its own answer.
    QJsonObject answer = run(command);
    std::lock_guard lock(d->mutex);
    // Commands that failed or are unknown are kept too, with "ok" false.
    appendBounded(d->commands, QJsonObject { { "command", command.value("command") }, { "ok", answer.value("ok") } });
    return answer;
}

// Maps a JSON command to the method that does it. The methods and the readers below report bad
// input by throwing std::invalid_argument, which the end of the function turns into an answer with
// "ok" false; errors of other types go on to the caller.
QJsonObject TestPlatform::run(const QJsonObject& command)
{
    const auto fail = [](const QString& error) { return QJsonObject { { "ok", false }, { "error", error } }; };
    const QString name = command.value("command").toString();
    // For strings a command cannot do without. Optional ones are read with value().toString()
    // directly, where a missing or wrong value becomes an empty string.
    const auto text = [&](const char* key) {
        const QJsonValue value = command.value(QLatin1String(key));
        if (!value.isString())
            throw std::invalid_argument(std::string("\"") + key + "\" must be a string");
        return value.toString();
    };
    const auto flag = [&](const char* key) {
        const QJsonValue value = command.value(QLatin1String(key));
        if (!value.isBool())
            throw std::invalid_argument(std::string("\"") + key + "\" must be true or false");
        return value.toBool();
    };
    // Missing and wrong are different things here: a key that is absent gives no value, while one
    // that is present and not a boolean is an error.
    const auto optionalFlag = [&](const char* key) -> std::optional<bool> {
        if (!command.contains(QLatin1String(key)))
            return std::nullopt;
        return flag(key);
    };
    try {
        if (name == QLatin1String("chat"))
            chat(text("room"), text("participant"), text("text"));
        else if (name == QLatin1String("transcript"))
            transcript(text("room"), text("participant"), text("text"), command.value("language").toString(),
                optionalFlag("final").value_or(true));
        else if (name == QLatin1String("direct"))
            directMessage(text("room"), text("participant"), text("text"));
        else if (name == QLatin1String("reaction"))
            react(text("room"), text("participant"), text("reaction"), command.value("invisible").toBool(false));
        else if (name == QLatin1String("hand"))
            setHand(text("room"), text("participant"), flag("raised"));
        else if (name == QLatin1String("capture"))
            setCapture(text("room"), text("participant"), optionalFlag("recording"), optionalFlag("streaming"));
        else if (name == QLatin1String("join"))
            join(text("room"), text("participant"));
        else if (name == QLatin1String("leave"))
            leave(text("room"), text("participant"));
        else if (name == QLatin1String("video"))
            setVideo(text("room"), text("participant"), flag("on"));
        else if (name == QLatin1String("screen"))
            setScreenShare(text("room"), text("participant"), flag("on"));
        else if (name == QLatin1String("waiting"))
            waitInWaitingRoom(text("room"), text("user"), text("name"));
        else if (name == QLatin1String("addTool")) {
            // Id and title are required; the other texts may be missing. A tool without an address
            // gets a card whose button is disabled.
            ScenarioTool tool;
            tool.id = text("id");
            tool.title = text("title");
            tool.description = command.value("description").toString();
            tool.icon = command.value("icon").toString();
            tool.url = command.value("url").toString();
            addTool(text("room"), tool);
        } else if (name == QLatin1String("removeTool"))
            removeTool(text("room"), text("id"));
        else if (name == QLatin1String("closeRoom"))
            closeRoom(text("room"));
        else if (name == QLatin1String("endMeeting"))
            endMeeting(text("room"));
        else if (name == QLatin1String("addRoom"))
            addRoom(text("id"), text("company"), text("parent"), text("name"), text("kind"));
        else if (name == QLatin1String("removeRoom"))
            removeRoom(text("room"));
        else if (name == QLatin1String("drop"))
            dropSignalling(text("room"));
        else if (name == QLatin1String("silence"))
            silenceSignalling(text("room"));
        else if (name == QLatin1String("failNext"))
            failNextCall(utf8(text("method")), command.value("grpcCode").toInt(0),
                command.value("replyStatus").toInt(0), utf8(command.value("message").toString()));
        else if (name == QLatin1String("file")) {
            const QJsonValue size = command.value("size");
            // JSON has one type of number, so 2.5 would be possible; it is refused rather than
            // rounded.
            if (!size.isDouble() || size.toDouble() != std::floor(size.toDouble()))
                throw std::invalid_argument("\"size\" must be a whole number");
            return QJsonObject { { "ok", true },
                { "id", shareFile(text("room"), text("participant"), text("name"), static_cast<qint64>(size.toDouble())) } };
        } else if (name == QLatin1String("logoFails")) {
            const QJsonValue count = command.value("count");
            if (!count.isDouble() || count.toDouble() != std::floor(count.toDouble()))
                throw std::invalid_argument("\"count\" must be a whole number");
            // Converting a double that does not fit into an int is undefined, so the value is
            // clamped first. The bounds lie outside the accepted range of 0 to 1000: 1e12 becomes
            // 100000 and -5 becomes -1, and failLogo() refuses both.
            failLogo(text("company"), static_cast<int>(std::clamp(count.toDouble(), -1.0, 100000.0)));
        } else if (name == QLatin1String("downloadDelay")) {
            const QJsonValue ms = command.value("ms");
            if (!ms.isDouble() || ms.toDouble() != std::floor(ms.toDouble()))
                throw std::invalid_argument("\"ms\" must be a whole number");
            // Clamped as for "logoFails"; 100000 is above the limit of 60000, so too large a value
            // is still refused.
            delayDownloads(static_cast<int>(std::clamp(ms.toDouble(), -1.0, 100000.0)));
        } else if (name == QLatin1String("uploadRate")) {
            const QJsonValue rate = command.value("bytesPerSecond");
            if (!rate.isDouble() || rate.toDouble() != std::floor(rate.toDouble()))
                throw std::invalid_argument("\"bytesPerSecond\" must be a whole number");
            // The upper bound of 2e9 exceeds the limit of 1e9 in limitUploadRate(), so clamping
            // does not turn a wrong value into a valid one.
            limitUploadRate(static_cast<qint64>(std::clamp(rate.toDouble(), -1.0, 2e9)));
        } else if (name == QLatin1String("joinLink"))
            return QJsonObject { { "ok", true }, { "link", joinLink(text("room")).toString(QUrl::FullyEncoded) } };
        else if (name == QLatin1String("records"))
            return QJsonObject { { "ok", true }, { "records", records() } };
        else
            return fail(
                name.isEmpty() ? QStringLiteral("no \"command\"") : QStringLiteral("unknown command %1").arg(name));
    } catch (const std::invalid_argument& error) {
        // The text of the exception is the error the script sees, so the messages are worded in
        // terms of the command's keys.
        return fail(QString::fromStdString(error.what()));
    }
    // Reached by commands that have nothing to return; "file", "joinLink" and "records" return
    // their results above.
    return QJsonObject { { "ok", true } };
}

} // namespace testsupport
