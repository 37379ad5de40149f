#include "media_server_test_peer.h"

#include "peer_thread.h"
#include "test_certificate_authority.h"
#include "transport/quic/quic_api.h"

#include <QPointer>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTimer>
#include <arpa/inet.h>
#include <atomic>
#include <mutex>
#include <stdexcept>
#include <utility>

namespace testsupport {

namespace {

    // Bytes handed to the QUIC layer, freed when it reports the send finished.
    struct SendBuffer {
        QByteArray bytes;
        // Points into |bytes|, so neither this object nor its bytes may change or move until the
        // send is finished.
        QUIC_BUFFER buffer {};
        // Set for reliable sends, whose completion counts against the connection's pending bytes.
        void* connection = nullptr;
        explicit SendBuffer(QByteArray data)
            : bytes(std::move(data))
        {
            buffer.Length = static_cast<uint32_t>(bytes.size());
            buffer.Buffer = reinterpret_cast<uint8_t*>(bytes.data());
        }
    };

    // Seven bits a byte, lowest first, with the high bit set on every byte but the last: 300
    // becomes AC 02, and 0 is a single zero byte.
    QByteArray varint(uint64_t value)
    {
        QByteArray out;
        while (value >= 0x80) {
            out.append(static_cast<char>((value & 0x7F) | 0x80));
            value >>= 7;
        }
        out.append(static_cast<char>(value));
        return out;
    }

    // Bytes taken by the varint at |data|, 0 when incomplete.
    int readVarint(const char* data, qsizetype size, uint64_t& value)
    {
        value = 0;
        // Ten bytes are enough for 64 bits at seven bits each, so no more are looked at.
        for (int i = 0; i < size && i < 10; ++i) {
            value |= static_cast<uint64_t>(static_cast<uint8_t>(data[i]) & 0x7F) << (7 * i);
            if (!(static_cast<uint8_t>(data[i]) & 0x80))
                return i + 1;
        }
        return 0;
    }

    // The protocol name offered by both the configuration and the listener. They pass its length
    // as sizeof minus one, 15 bytes, because the closing null is not part of the name.
    const char kAlpn[] = "corvane.media/1";

    // The longest frame a client may announce; a longer one ends its connection.
    constexpr uint64_t kMaxFrameLength = 8 * 1024 * 1024;

} // namespace

// One client connection, QUIC or TLS. Its reader state is touched only by the
// thread that reads it; role and stream id under the peer's mutex.
struct MediaServerTestPeer::Connection {
    // The owner. Its list keeps every connection until the peer is destroyed, even closed ones,
    // which is why raw Connection pointers can be handed to callbacks and queued calls.
    MediaServerTestPeer::Impl* peer = nullptr;
    // The position in Impl::connections, and the number by which records and callbacks name this
    // connection.
    int index = 0;
    bool quic = false;
    HQUIC connection = nullptr;
    // Null until the client has opened its stream; reliable writes before that are dropped.
    std::atomic<HQUIC> stream { nullptr };
    // Null for QUIC, and again once the socket is deleted after a disconnect, so queued calls
    // check it when they run.
    QPointer<QSslSocket> socket;
    // Goes from true to false once and never back.
    std::atomic<bool> open { true };
    // The largest datagram the connection takes now, 0 while it takes none.
    std::atomic<uint32_t> datagramLimit { 0 };
    // While a payload frame's second half is held back (Options::streamPayloadDelay), the
    // reliable bytes written after it wait here, in order, and so do the datagrams that follow
    // them: only the frame partly in is overtaken.
    struct Queued {
        QByteArray bytes;
        bool datagram = false;
    };
    // Guards the hold queue and the pending byte count with its time. It is released before
    // anything is written to a transport, because send completions take it too.
    std::mutex holdMutex;
    bool holding = false;
    std::vector<Queued> held;
    // Set once the peer stops reading the connection.
    std::atomic<bool> deaf { false };

    // Bytes read from the stream that do not make up a whole frame yet.
    QByteArray buffer;
    bool versionReceived = false;

    enum class Role { None, Upstream, Downstream };
    // None until the client asks for an upstream or a downstream; a later request replaces role
    // and id.
    Role role = Role::None;
    std::string streamId;
    // Taken from the upstream request and passed on with each payload given to the payload
    // callback.
    int contentType = 0;

    // Reliable bytes handed to the transport and not yet sent, and when that count last fell
    // (or was zero); guarded by holdMutex.
    qint64 pendingBytes = 0;
    std::chrono::steady_clock::time_point progress = std::chrono::steady_clock::now();
};

// The state both transports share. Options and certificate are filled in before anything listens
// and are then read without a lock. |mutex| guards the connection list, the records, the roles and
// stream ids, the numbering and the callbacks. It is released before a send or a control or
// payload callback, since those can lead back to code that takes it.
struct MediaServerTestPeer::Impl {
    class TlsServer;

    Options options;
    QSslCertificate certificate;
    PeerThread thread { QStringLiteral("MediaServerTestPeer") };
    QObject* context = nullptr; // lives on |thread|
    TlsServer* tlsServer = nullptr;

    const QUIC_API_TABLE* api = nullptr;
    HQUIC registration = nullptr;
    HQUIC configuration = nullptr;
    HQUIC listener = nullptr;
    quint16 port = 0;

    mutable std::mutex mutex;
    std::vector<std::shared_ptr<Connection>> connections;
    std::vector<Received> received;
    // Makes the ids "stream-1", "stream-2" and so on, in the order of the upstream requests on
    // both transports.
    int nextStreamId = 1;
    std::atomic<int> quicHandshakes { 0 };
    std::atomic<int> tcpHandshakes { 0 };
    std::atomic<int> payloadsReceived { 0 };
    std::atomic<int> payloadsRouted { 0 };
    std::atomic<int> datagramsRouted { 0 };
    std::atomic<int> keyframeRequestsSent { 0 };
    std::atomic<int> droppedWrites { 0 };
    ControlCallback controlCallback;
    PayloadCallback payloadCallback;
    // The number of control messages kept in |received|; 0 keeps them all.
    size_t recordLimit = 0;

    Connection* addConnection(bool quic)
    {
        auto connection = std::make_shared<Connection>();
        connection->peer = this;
        connection->quic = quic;
        std::lock_guard lock(mutex);
        // Taken under the same lock as the insertion, so index and list position agree when a QUIC
        // and a TLS client arrive together.
        connection->index = static_cast<int>(connections.size());
        connections.push_back(connection);
        return connection.get();
    }

    std::vector<Connection*> openConnections() const
    {
        // A snapshot, so that callers can send without holding the mutex. A connection may close
        // right after it is taken, which is why the write functions look at |open| again.
        std::vector<Connection*> result;
        std::lock_guard lock(mutex);
        for (const auto& connection : connections) {
            if (connection->open)
                result.push_back(connection.get());
        }
        return result;
    }

    // ---- sending -------------------------------------------------------------

    void sendReliable(Connection* connection, const QByteArray& bytes)
    {
        {
            // While a frame is only half out, these bytes wait: written now, they would land in
            // the middle of that frame on the same stream.
            std::lock_guard lock(connection->holdMutex);
            if (connection->holding) {
                connection->held.push_back({ bytes });
                return;
            }
        }
        writeReliable(connection, bytes);
    }

    // False when the connection's pending bytes have not moved for stalledWriteLimit: the write
    // is dropped. Otherwise counts |size| bytes as pending.
    bool admit(Connection* connection, qint64 size)
    {
        std::lock_guard lock(connection->holdMutex);
        const auto now = std::chrono::steady_clock::now();
        // With nothing pending the clock starts afresh, so an idle minute before this write does
        // not count as a stall. Only bytes that were waiting all that time do.
        if (connection->pendingBytes <= 0)
            connection->progress = now;
        else if (now - connection->progress > stalledWriteLimit) {
            ++droppedWrites;
            return false;
        }
        connection->pendingBytes += size;
        return true;
    }

    // Called when a QUIC send ends or could not be started, with its size. TLS calls it with 0
    // when encrypted bytes have left the socket, which only renews the time of the last progress.
    static void sent(Connection* connection, qint64 size)
    {
        std::lock_guard lock(connection->holdMutex);
        connection->pendingBytes -= size;
        connection->progress = std::chrono::steady_clock::now();
    }

    // Writes past the hold queue, so only sendReliable(), after its check, and holdBack(), which
    // owns the hold, may call it.
    void writeReliable(Connection* connection, const QByteArray& bytes)
    {
        if (!connection->open)
            return;
        if (connection->quic) {
            HQUIC stream = connection->stream.load();
            if (!stream || !admit(connection, bytes.size()))
                return;
            // On success the buffer belongs to the QUIC layer until the send-complete event
            // deletes it. A send that fails to start brings no such event, so the count is taken
            // back and the buffer deleted here.
            auto send = new SendBuffer(bytes);
            send->connection = connection;
            if (QUIC_FAILED(api->StreamSend(stream, &send->buffer, 1, QUIC_SEND_FLAG_NONE, send))) {
                sent(connection, bytes.size());
                delete send;
            }
            return;
        }
        QPointer<QSslSocket> socket = connection->socket;
        if (!socket)
            return;
        // A socket may be used on its own thread only, and this may be called from a QUIC thread
        // or the test's. Queued calls run in the order they were posted, which keeps the bytes in
        // order.
        QMetaObject::invokeMethod(
            socket,
            [this, connection, socket, bytes] {
                // Checked again here, as the client may have gone while the call was queued.
                if (!socket || socket->state() != QAbstractSocket::ConnectedState)
                    return;
                // The socket's own buffers say what is pending.
                {
                    std::lock_guard lock(connection->holdMutex);
                    connection->pendingBytes = socket->bytesToWrite() + socket->encryptedBytesToWrite();
                }
                // The size is 0 because the count was just set from the socket's buffers; the next
                // write sets it anew.
                if (admit(connection, 0))
                    socket->write(bytes);
            },
            Qt::QueuedConnection);
    }

    // As a datagram when it fits the connection's datagram limit, else whole on the reliable stream.
    void sendPayload(Connection* connection, const QByteArray& frame)
    {
        // The limit is inclusive: at 1200, a frame of 1200 bytes goes as a datagram and one of
        // 1201 on the stream. It is 0 until the connection reports that datagrams can be sent, so
        // frames take the stream until then.
        if (connection->quic && options.datagrams && static_cast<uint32_t>(frame.size()) <= connection->datagramLimit) {
            if (!connection->open)
                return;
            ++datagramsRouted;
            if (options.streamPayloadDelay.count() > 0) {
                std::lock_guard lock(connection->holdMutex);
                // With the queue empty, nothing written after the split frame is waiting, so the
                // datagram goes at once, between the frame's two halves. Otherwise it keeps its
                // place behind what was queued before it.
                if (connection->holding && !connection->held.empty()) {
                    connection->held.push_back({ frame, true });
                    return;
                }
            }
            sendDatagram(connection, frame);
            return;
        }
        // The delay applies to QUIC alone; on TLS the frame goes out whole.
        if (options.streamPayloadDelay.count() > 0 && connection->quic) {
            holdBack(connection, frame);
            return;
        }
        sendReliable(connection, frame);
    }

    void sendDatagram(Connection* connection, const QByteArray& frame)
    {
        // The buffer's connection stays null, so datagrams do not count as pending bytes. It is
        // deleted when the datagram reaches its final send state, or below if it could not be
        // handed over.
        auto send = new SendBuffer(frame);
        if (QUIC_FAILED(api->DatagramSend(connection->connection, &send->buffer, 1, QUIC_SEND_FLAG_NONE, send)))
            delete send;
    }

    // Sends the first half of |frame| now and the rest after the delay, with every
    // reliable write in between queued behind it.
    void holdBack(Connection* connection, const QByteArray& frame)
    {
        {
            std::lock_guard lock(connection->holdMutex);
            // One frame is split at a time. Another one that comes during the hold is queued
            // whole, behind the first one's rest.
            if (connection->holding) {
                connection->held.push_back({ frame });
                return;
            }
            // Set before the first half is written, so that no other thread's write can slip in
            // behind that half.
            connection->holding = true;
        }
        // A frame of 1001 bytes goes as 500 now and 501 later.
        writeReliable(connection, frame.left(frame.size() / 2));
        const QByteArray rest = frame.mid(frame.size() / 2);
        const auto delay = options.streamPayloadDelay;
        // This may run on a QUIC thread, while the timer needs a thread with a Qt event loop, so
        // it is started on the context's thread. With |context| as receiver, a pending timer is
        // dropped when the destructor deletes it.
        QMetaObject::invokeMethod(
            context,
            [this, connection, rest, delay] {
                QTimer::singleShot(delay, context, [this, connection, rest] {
                    // Writes wait for the event thread: none under the lock, which its callbacks take.
                    // Reliable bytes queued together go in one write: written apart, the QUIC layer
                    // may send the first before the next is handed to it, and the client reads a
                    // frame's end with nothing partly in while a datagram queued after the next one
                    // is already there.
                    QByteArray reliable = rest;
                    // Other threads may queue more while a round is being written, so rounds go on
                    // until the queue is found empty.
                    for (;;) {
                        std::vector<Connection::Queued> queued;
                        {
                            std::lock_guard lock(connection->holdMutex);
                            // Swapped out so that the lock is held for a moment only and the
                            // writes happen without it.
                            queued.swap(connection->held);
                        }
                        // Neighbouring reliable items are joined and a datagram ends the run. With
                        // the rest R and the queue A, datagram D, B, the writes are R+A, then D,
                        // then B.
                        for (Connection::Queued& item : queued) {
                            if (!item.datagram) {
                                reliable += item.bytes;
                                continue;
                            }
                            if (!reliable.isEmpty())
                                writeReliable(connection, std::exchange(reliable, QByteArray()));
                            if (connection->open)
                                sendDatagram(connection, item.bytes);
                        }
                        // Written before the hold can end: a write after it would go ahead of this.
                        if (!reliable.isEmpty())
                            writeReliable(connection, std::exchange(reliable, QByteArray()));
                        // Finding the queue empty and ending the hold are one step under the lock.
                        // A writer either queued its bytes before this and gets another round, or
                        // sees the hold gone and writes directly, behind everything written here.
                        std::lock_guard lock(connection->holdMutex);
                        if (connection->held.empty()) {
                            connection->holding = false;
                            return;
                        }
                    }
                });
            },
            Qt::QueuedConnection);
    }

    void send(Connection* connection, const mediaService::ControlMsgFromServer& msg)
    {
        sendReliable(connection, MediaServerTestPeer::frame(msg));
    }

    // ---- reading -------------------------------------------------------------

    void onStreamBytes(Connection* connection, const char* data, qsizetype size)
    {
        // Bytes that arrive after the peer has stopped reading are dropped, not buffered.
        if (connection->deaf)
            return;
        connection->buffer.append(data, size);
        QByteArray& buffer = connection->buffer;
        // One call may bring several frames or a piece of one. The loop takes out what is
        // complete, and each early return leaves the remainder in the buffer for the next call.
        for (;;) {
            // The stream opens with a bare version number, before the first frame. It is read off
            // without being compared, and the version from the options is sent back.
            if (!connection->versionReceived) {
                uint64_t version = 0;
                const int read = readVarint(buffer.constData(), buffer.size(), version);
                if (read == 0)
                    return;
                buffer.remove(0, read);
                connection->versionReceived = true;
                sendReliable(connection, varint(options.wireVersion));
                continue;
            }
            uint64_t header = 0;
            const int read = readVarint(buffer.constData(), buffer.size(), header);
            if (read == 0)
                return;
            // The low two bits are flags, 1 for a control message and 2 for a bitset before the
            // body; the rest is the length after the header. Header 21 is thus a control message
            // of 5 bytes.
            const uint64_t length = header >> 2;
            // Looked at before the body is awaited, so that an announced length above 8,388,608
            // bytes cannot make the buffer grow towards it.
            if (length > kMaxFrameLength) {
                // Nothing the peer would keep waits for a frame that large.
                buffer.clear();
                abandon(connection);
                return;
            }
            if (static_cast<uint64_t>(buffer.size() - read) < length)
                return;
            // The frame keeps its header, so route() can pass it on unchanged; |read| tells
            // onFrame() where the header ends.
            const QByteArray frame = buffer.left(read + static_cast<qsizetype>(length));
            buffer.remove(0, frame.size());
            onFrame(connection, frame, read, header);
        }
    }

    void onDatagram(Connection* connection, const char* data, qsizetype size)
    {
        uint64_t header = 0;
        const int read = readVarint(data, size, header);
        // A datagram must hold exactly one whole frame. With a one-byte header announcing 20 bytes
        // it has to be 21 long; anything else is ignored.
        if (read == 0 || read + static_cast<qsizetype>(header >> 2) != size)
            return;
        onFrame(connection, QByteArray(data, size), read, header);
    }

    void onFrame(Connection* connection, const QByteArray& frame, int headerSize, uint64_t header)
    {
        qsizetype offset = headerSize;
        // The bitset is part of the announced length. Its value is not used here, only its size,
        // to find where the body starts.
        if (header & 2) {
            uint64_t bitset = 0;
            offset += readVarint(frame.constData() + offset, frame.size() - offset, bitset);
        }
        if (!(header & 1)) {
            ++payloadsReceived;
            // Routing comes first and passes the whole frame; the callback later gets the body
            // alone. A payload from a connection that is not an upstream is counted but goes no
            // further.
            route(connection, frame);
            PayloadCallback callback;
            UpstreamPayload payload;
            {
                // Everything the callback needs is copied under the lock and the call is made
                // after it is released, so the callback may use the peer's own methods without
                // blocking on the mutex.
                std::lock_guard lock(mutex);
                if (connection->role != Connection::Role::Upstream || !payloadCallback)
                    return;
                callback = payloadCallback;
                payload.connection = connection->index;
                payload.streamId = connection->streamId;
                payload.contentType = connection->contentType;
            }
            payload.body = frame.mid(offset);
            callback(payload);
            return;
        }
        mediaService::ControlMsgFromClient msg;
        // A message that cannot be parsed is neither recorded nor answered, and the connection
        // stays open.
        if (!msg.ParseFromArray(frame.constData() + offset, static_cast<int>(frame.size() - offset)))
            return;
        {
            std::lock_guard lock(mutex);
            received.push_back({ connection->index, connection->quic, msg });
            // The oldest record makes room: with a limit of 100, the 101st message pushes out the
            // first.
            if (recordLimit > 0 && received.size() > recordLimit)
                received.erase(received.begin());
        }
        // Runs before the callback, which therefore sees the stream id that this very message
        // brought about, such as "stream-1" for the first upstream request.
        onControl(connection, msg);
        ControlCallback callback;
        std::string streamId;
        {
            std::lock_guard lock(mutex);
            callback = controlCallback;
            streamId = connection->streamId;
        }
        if (callback)
            callback({ connection->index, connection->quic, msg }, streamId);
    }

    void onControl(Connection* connection, const mediaService::ControlMsgFromClient& msg)
    {
        switch (msg.of_case()) {
        case mediaService::ControlMsgFromClient::kWelcome: {
            // With sendWelcome off, the client waits for a welcome that does not come.
            if (!options.sendWelcome)
                break;
            mediaService::ControlMsgFromServer reply = MediaServerTestPeer::status(options.welcomeStatus);
            // Status 0 is sent as a reply without any reply info, here and for stream requests.
            if (options.welcomeStatus == 0)
                reply.clear_replyinfo();
            reply.mutable_welcome()->set_buildnumber(options.buildNumber);
            send(connection, reply);
            break;
        }
        case mediaService::ControlMsgFromClient::kUpstreamRequest:
        case mediaService::ControlMsgFromClient::kDownstreamRequest: {
            std::string id;
            {
                std::lock_guard lock(mutex);
                if (msg.has_upstreamrequest()) {
                    id = "stream-" + std::to_string(nextStreamId++);
                    connection->role = Connection::Role::Upstream;
                    connection->contentType = msg.upstreamrequest().streamcontenttype();
                } else {
                    const QUrl url(QString::fromStdString(msg.downstreamrequest().upstreamuri()));
                    // The path without its slash, so "/stream-1" gives "stream-1", the form in
                    // which url() puts an id into an address. The id need not exist yet.
                    id = url.path().mid(1).toStdString();
                    connection->role = Connection::Role::Downstream;
                }
                // Once the lock is released, route() can find this connection, so payloads may be
                // sent to it before the reply below.
                connection->streamId = id;
            }
            // A new receiver needs a picture to start from.
            if (msg.has_downstreamrequest())
                requestKeyframe(id);
            mediaService::ControlMsgFromServer reply = MediaServerTestPeer::status(options.replyStatus);
            if (options.replyStatus == 0)
                reply.clear_replyinfo();
            reply.mutable_streamrequestreply()->set_uri("media://127.0.0.1/" + id);
            send(connection, reply);
            // Comes after the reply has been handed over, so the client still learns that its
            // request was answered.
            if (!options.readWhenLive)
                stopReading(connection);
            break;
        }
        case mediaService::ControlMsgFromClient::kKeyframeRequest: {
            std::string id;
            {
                std::lock_guard lock(mutex);
                // Only a downstream can ask for a keyframe. For other roles the id stays empty and
                // the request is ignored.
                if (connection->role == Connection::Role::Downstream)
                    id = connection->streamId;
            }
            if (!id.empty())
                requestKeyframe(id);
            break;
        }
        case mediaService::ControlMsgFromClient::kPing: {
            mediaService::ControlMsgFromServer reply;
            // The client's own value goes back unchanged; the two round-trip times are those of
            // the options, not measured.
            reply.mutable_pong()->set_payload(msg.ping().payload());
            reply.mutable_pong()->set_serverrttms(options.serverRttMs);
            reply.mutable_pong()->set_upstreamrttms(options.upstreamRttMs);
            send(connection, reply);
            break;
        }
        default:
            break;
        }
    }

    // Asks the upstreams of stream |id| for a keyframe.
    void requestKeyframe(const std::string& id)
    {
        std::vector<Connection*> upstreams;
        {
            std::lock_guard lock(mutex);
            for (const auto& connection : connections) {
                // Each upstream request gets a new id, so at most one connection matches. When the
                // upstream has closed or never existed, no request is sent.
                if (connection->open && connection->role == Connection::Role::Upstream && connection->streamId == id)
                    upstreams.push_back(connection.get());
            }
        }
        mediaService::ControlMsgFromServer msg;
        msg.mutable_keyframerequest();
        for (Connection* upstream : upstreams) {
            send(upstream, msg);
            // Counts requests handed to send(), whether or not the transport took them.
            ++keyframeRequestsSent;
        }
    }

    // Stops reading |connection| and closes it.
    void abandon(Connection* connection)
    {
        // Set first, so that bytes already on their way are ignored while the close is under way.
        connection->deaf = true;
        if (connection->quic) {
            // Error code 2, where closeAll() uses 1, so the two kinds of close can be told apart
            // on the client's side.
            api->ConnectionShutdown(connection->connection, QUIC_CONNECTION_SHUTDOWN_FLAG_NONE, 2);
            return;
        }
        QPointer<QSslSocket> socket = connection->socket;
        // Queued because this is reached from the socket's own read handler: the abort runs after
        // that handler has returned.
        QMetaObject::invokeMethod(
            context,
            [socket] {
                if (socket)
                    socket->abort();
            },
            Qt::QueuedConnection);
    }

    // What the client sends from now on stays in its own buffers (TLS connections only).
    void stopReading(Connection* connection)
    {
        connection->deaf = true;
        QPointer<QSslSocket> socket = connection->socket;
        // A QUIC connection has no socket, so for it the flag above is all that happens: its bytes
        // are still received, then dropped.
        if (!socket)
            return;
        QMetaObject::invokeMethod(
            socket,
            [socket] {
                if (!socket)
                    return;
                // With room for one byte, Qt stops taking data from the system once that is full.
                // The small receive buffer then fills as well, and TCP holds the client back.
                socket->setReadBufferSize(1);
                socket->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 4096);
                mediaService::ControlMsgFromServer ping;
                ping.mutable_ping()->set_payload(1'700'000'000'000);
                // Built once, 200 equal ping frames, and written again and again by the timer.
                QByteArray batch;
                for (int i = 0; i < 200; ++i)
                    batch += MediaServerTestPeer::frame(ping);
                // What the peer writes stays small: a batch whenever the client has taken the last.
                auto* flood = new QTimer(socket);
                // The timer is the socket's child and ends with it. On each tick a batch is added
                // only while fewer than 65,536 bytes wait in the socket's two buffers, so a client
                // that does not read cannot make them grow without bound.
                QObject::connect(flood, &QTimer::timeout, socket, [socket, batch] {
                    if (socket && socket->bytesToWrite() + socket->encryptedBytesToWrite() < 64 * 1024)
                        socket->write(batch);
                });
                flood->start(1);
            },
            Qt::QueuedConnection);
    }

    void route(Connection* from, const QByteArray& frame)
    {
        std::vector<Connection*> targets;
        {
            std::lock_guard lock(mutex);
            if (from->role != Connection::Role::Upstream)
                return;
            // Targets are gathered under the lock and written to after it. A stream without open
            // downstreams leaves the list empty, and the frame is dropped.
            for (const auto& connection : connections) {
                if (connection->open && connection->role == Connection::Role::Downstream
                    && connection->streamId == from->streamId)
                    targets.push_back(connection.get());
            }
        }
        for (Connection* target : targets) {
            sendPayload(target, frame);
            // Counted per receiver: one payload sent on to three downstreams adds 3 here and 1 to
            // payloadsReceived.
            ++payloadsRouted;
        }
    }

    // ---- QUIC callbacks --------------------------------------------------------

    static QUIC_STATUS listenerCallback(HQUIC, void* context, QUIC_LISTENER_EVENT* event)
    {
        auto self = static_cast<Impl*>(context);
        if (event->Type != QUIC_LISTENER_EVENT_NEW_CONNECTION)
            return QUIC_STATUS_SUCCESS;
        // The connection object and its callback are in place before the configuration is set,
        // since the handshake goes on from there and its events need somewhere to go.
        Connection* connection = self->addConnection(true);
        connection->connection = event->NEW_CONNECTION.Connection;
        self->api->SetCallbackHandler(
            connection->connection, reinterpret_cast<void*>(&Impl::connectionCallback), connection);
        return self->api->ConnectionSetConfiguration(connection->connection, self->configuration);
    }

    static QUIC_STATUS connectionCallback(HQUIC, void* context, QUIC_CONNECTION_EVENT* event)
    {
        auto connection = static_cast<Connection*>(context);
        Impl* self = connection->peer;
        switch (event->Type) {
        case QUIC_CONNECTION_EVENT_CONNECTED:
            ++self->quicHandshakes;
            break;
        case QUIC_CONNECTION_EVENT_PEER_STREAM_STARTED:
            // The settings allow the client one two-way stream at a time. Its handle is kept for
            // the writes, and its events get this same connection as context.
            connection->stream = event->PEER_STREAM_STARTED.Stream;
            self->api->SetCallbackHandler(
                event->PEER_STREAM_STARTED.Stream, reinterpret_cast<void*>(&Impl::streamCallback), connection);
            break;
        case QUIC_CONNECTION_EVENT_DATAGRAM_STATE_CHANGED:
            // The limit can change while the connection lives, so each report replaces the last
            // one.
            connection->datagramLimit
                = event->DATAGRAM_STATE_CHANGED.SendEnabled ? event->DATAGRAM_STATE_CHANGED.MaxSendLength : 0;
            break;
        case QUIC_CONNECTION_EVENT_DATAGRAM_RECEIVED: {
            const QUIC_BUFFER* buffer = event->DATAGRAM_RECEIVED.Buffer;
            // The library's buffer is valid during this event only; onDatagram() copies the bytes
            // it keeps.
            self->onDatagram(connection, reinterpret_cast<const char*>(buffer->Buffer), buffer->Length);
            break;
        }
        case QUIC_CONNECTION_EVENT_DATAGRAM_SEND_STATE_CHANGED:
            // A datagram reports several states on its way. Only the final one may delete the
            // buffer, as earlier ones are followed by more events with the same pointer.
            if (QUIC_DATAGRAM_SEND_STATE_IS_FINAL(event->DATAGRAM_SEND_STATE_CHANGED.State))
                delete static_cast<SendBuffer*>(event->DATAGRAM_SEND_STATE_CHANGED.ClientContext);
            break;
        case QUIC_CONNECTION_EVENT_SHUTDOWN_INITIATED_BY_PEER:
        case QUIC_CONNECTION_EVENT_SHUTDOWN_INITIATED_BY_TRANSPORT:
        case QUIC_CONNECTION_EVENT_SHUTDOWN_COMPLETE:
            // Only marks the connection closed. The handle stays valid until the destructor closes
            // it, so a late call on it does no harm.
            connection->open = false;
            break;
        default:
            break;
        }
        return QUIC_STATUS_SUCCESS;
    }

    static QUIC_STATUS streamCallback(HQUIC, void* context, QUIC_STREAM_EVENT* event)
    {
        auto connection = static_cast<Connection*>(context);
        switch (event->Type) {
        case QUIC_STREAM_EVENT_RECEIVE:
            // One event may carry the data in several pieces, in stream order. All are taken
            // before success is returned, which tells the library that everything was consumed.
            for (uint32_t i = 0; i < event->RECEIVE.BufferCount; ++i) {
                const QUIC_BUFFER& buffer = event->RECEIVE.Buffers[i];
                connection->peer->onStreamBytes(
                    connection, reinterpret_cast<const char*>(buffer.Buffer), buffer.Length);
            }
            break;
        case QUIC_STREAM_EVENT_SEND_COMPLETE: {
            // The event comes for cancelled sends too, so the count goes down and the buffer is
            // deleted either way.
            auto send = static_cast<SendBuffer*>(event->SEND_COMPLETE.ClientContext);
            if (send->connection)
                sent(static_cast<Connection*>(send->connection), send->bytes.size());
            delete send;
            break;
        }
        default:
            break;
        }
        return QUIC_STATUS_SUCCESS;
    }

    // Opens the handles in the order they depend on each other: library, registration,
    // configuration, certificate. The listener comes separately, because the constructor may need
    // several tries at it. Every failure throws.
    bool openQuic(const IssuedCertificate& issued)
    {
        if (QUIC_FAILED(MsQuicOpen2(&api)))
            throw std::runtime_error("media server test peer: cannot open the QUIC layer");
        QUIC_REGISTRATION_CONFIG registrationConfig { "media-server-test-peer", QUIC_EXECUTION_PROFILE_LOW_LATENCY };
        if (QUIC_FAILED(api->RegistrationOpen(&registrationConfig, &registration)))
            throw std::runtime_error("media server test peer: no registration");
        QUIC_BUFFER alpn { static_cast<uint32_t>(sizeof kAlpn - 1),
            reinterpret_cast<uint8_t*>(const_cast<char*>(kAlpn)) };
        QUIC_SETTINGS settings {};
        // The library heeds only the fields named in these flags and keeps its defaults for the
        // others.
        settings.IsSetFlags = QUIC_SETTING_IDLE_TIMEOUT | QUIC_SETTING_PEER_BIDI_STREAM_COUNT
            | QUIC_SETTING_PEER_UNIDI_STREAM_COUNT | QUIC_SETTING_DATAGRAM_RECEIVE_ENABLED;
        settings.IdleTimeoutMs = 30000;
        settings.PeerBidiStreamCount = 1;
        settings.PeerUnidiStreamCount = 0;
        // Without this the client is not allowed to send datagrams; sendPayload() looks at the
        // same option for the other direction.
        settings.DatagramReceiveEnabled = options.datagrams;
        if (QUIC_FAILED(
                api->ConfigurationOpen(registration, &alpn, 1, &settings, sizeof settings, nullptr, &configuration)))
            throw std::runtime_error("media server test peer: no configuration");
        QUIC_CERTIFICATE_PEM pem { issued.certificatePem.c_str(), issued.privateKeyPem.c_str() };
        QUIC_CREDENTIAL_CONFIG credential {};
        credential.Type = QUIC_CREDENTIAL_TYPE_CERTIFICATE_PEM;
        credential.CertificatePem = &pem;
        if (QUIC_FAILED(api->ConfigurationLoadCredential(configuration, &credential)))
            throw std::runtime_error("media server test peer: certificate not accepted");
        return true;
    }

    // Starts the QUIC listener on an ephemeral port of 127.0.0.1; the port number.
    quint16 listenQuic()
    {
        if (QUIC_FAILED(api->ListenerOpen(registration, &Impl::listenerCallback, this, &listener)))
            throw std::runtime_error("media server test peer: no listener");
        QUIC_BUFFER alpn { static_cast<uint32_t>(sizeof kAlpn - 1),
            reinterpret_cast<uint8_t*>(const_cast<char*>(kAlpn)) };
        QUIC_ADDR address {};
        address.Ipv4.sin_family = AF_INET;
        address.Ipv4.sin_port = htons(options.port);
        inet_pton(AF_INET, "127.0.0.1", &address.Ipv4.sin_addr);
        if (QUIC_FAILED(api->ListenerStart(listener, &alpn, 1, &address)))
            throw std::runtime_error("media server test peer: cannot listen on 127.0.0.1");
        QUIC_ADDR bound {};
        uint32_t length = sizeof bound;
        // With port 0 the system has picked one, so the number actually bound is asked for.
        api->GetParam(listener, QUIC_PARAM_LISTENER_LOCAL_ADDRESS, &length, &bound);
        // A silent listener still holds its UDP port, and so still gives the TLS server its
        // number.
        if (options.quicSilent) {
            const uint8_t paused = 1;
            api->SetParam(listener, QUIC_PARAM_LISTENER_RECEIVE_PAUSED, 1, &paused);
        }
        return ntohs(bound.Ipv4.sin_port);
    }

    // Gives everything back in the reverse order of opening. The handles are nulled, so a second
    // call finds nothing to close.
    void closeRegistration()
    {
        closeQuicListener();
        if (configuration)
            api->ConfigurationClose(configuration);
        if (registration)
            api->RegistrationClose(registration);
        if (api)
            MsQuicClose(api);
        configuration = nullptr;
        registration = nullptr;
        api = nullptr;
    }

    // Also used between two port attempts, where the registration and configuration stay open for
    // the next listener.
    void closeQuicListener()
    {
        if (listener)
            api->ListenerClose(listener);
        listener = nullptr;
    }
};

// The TLS twin, on the peer thread.
class MediaServerTestPeer::Impl::TlsServer : public QSslServer {
public:
    // Runs on the peer thread, which then owns the server and its sockets. The private key is read
    // as an elliptic curve key, so the certificate must have been issued with one.
    TlsServer(Impl& owner, const IssuedCertificate& issued)
        : m_owner(owner)
    {
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.setLocalCertificate(owner.certificate);
        configuration.setPrivateKey(QSslKey(QByteArray::fromStdString(issued.privateKeyPem), QSsl::Ec));
        configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
        setSslConfiguration(configuration);
        connect(this, &QTcpServer::pendingConnectionAvailable, this, [this] {
            // QSslServer offers a socket once its TLS handshake is done, so adopt() sees encrypted
            // connections only. One signal may stand for several of them, hence the loop.
            while (QTcpSocket* socket = nextPendingConnection())
                adopt(static_cast<QSslSocket*>(socket));
        });
    }

private:
    void adopt(QSslSocket* socket)
    {
        ++m_owner.tcpHandshakes;
        // As a child of the server, the socket is deleted with it on this thread.
        socket->setParent(this);
        Connection* connection = m_owner.addConnection(false);
        connection->socket = socket;
        connect(socket, &QAbstractSocket::disconnected, socket, [connection, socket] {
            connection->open = false;
            // Deleted later, because this runs inside one of the socket's own signals.
            socket->deleteLater();
        });
        connect(socket, &QSslSocket::encryptedBytesWritten, socket, [connection] { Impl::sent(connection, 0); });
        connect(socket, &QIODevice::readyRead, socket, [this, socket, connection] {
            // Left unread on purpose: bytes that stay in the socket keep its buffer full, which is
            // what holds the client back after stopReading().
            if (connection->deaf)
                return;
            const QByteArray bytes = socket->readAll();
            m_owner.onStreamBytes(connection, bytes.constData(), bytes.size());
        });
        // Data that came along with the handshake may have been there before readyRead was
        // connected, and might bring no signal of its own.
        if (socket->bytesAvailable() > 0) {
            const QByteArray bytes = socket->readAll();
            m_owner.onStreamBytes(connection, bytes.constData(), bytes.size());
        }
    }

    Impl& m_owner;
};

MediaServerTestPeer::MediaServerTestPeer(const IssuedCertificate& certificate)
    : MediaServerTestPeer(certificate, Options())
{
}

MediaServerTestPeer::MediaServerTestPeer(const IssuedCertificate& certificate, Options options)
    : d(std::make_unique<Impl>())
{
    d->options = options;
    d->certificate = QSslCertificate(QByteArray::fromStdString(certificate.certificatePem), QSsl::Pem);
    if (d->certificate.isNull())
        throw std::runtime_error("media server test peer: unreadable certificate");
    d->openQuic(certificate);
    // Both objects are created on the peer thread, because a QObject belongs to the thread that
    // makes it.
    d->thread.runBlocking([&] {
        d->context = new QObject;
        d->tlsServer = new Impl::TlsServer(*d, certificate);
    });
    // The TLS twin takes the QUIC listener's port number; another listener on
    // that TCP port makes the pair start over on a new port.
    const int attempts = options.port == 0 ? 20 : 1;
    // A port named in the options gets one attempt, since trying again would meet the same port.
    // With port 0, each round closes the QUIC listener and lets the system pick another number, up
    // to 20 times.
    for (int attempt = 0; attempt < attempts && d->port == 0; ++attempt) {
        const quint16 port = d->listenQuic();
        bool listening = false;
        d->thread.runBlocking([&] { listening = d->tlsServer->listen(QHostAddress::LocalHost, port); });
        if (listening)
            d->port = port;
        else
            d->closeQuicListener();
    }
    if (d->port == 0) {
        // The destructor does not run for an object whose constructor throws, so the Qt objects,
        // on their thread, and the QUIC handles are released here.
        d->thread.runBlocking([this] {
            delete d->tlsServer;
            delete d->context;
            d->tlsServer = nullptr;
            d->context = nullptr;
        });
        d->closeRegistration();
        throw std::runtime_error("media server test peer: no port free for both UDP and TCP");
    }
}

MediaServerTestPeer::~MediaServerTestPeer()
{
    // The Qt side goes first, on its own thread. Deleting the context also drops the queued calls
    // and timers bound to it, which would otherwise use connections closed below.
    d->thread.runBlocking([this] {
        delete d->tlsServer;
        delete d->context;
    });
    // With the listener closed, no further QUIC connection is added after the list is copied.
    d->closeQuicListener();
    std::vector<std::shared_ptr<Connection>> connections;
    {
        std::lock_guard lock(d->mutex);
        // Copied so that the handles are closed without the mutex: closing waits for running
        // callbacks, and those may be waiting for it.
        connections = d->connections;
    }
    for (const auto& connection : connections) {
        if (connection->quic && connection->connection)
            d->api->ConnectionClose(connection->connection);
    }
    if (d->configuration)
        d->api->ConfigurationClose(d->configuration);
    // Comes after the connections, as closing a registration waits until all of its connections
    // are closed.
    if (d->registration)
        d->api->RegistrationClose(d->registration);
    MsQuicClose(d->api);
}

quint16 MediaServerTestPeer::port() const { return d->port; }

const QSslCertificate& MediaServerTestPeer::certificate() const { return d->certificate; }

QUrl MediaServerTestPeer::url(const QString& streamId) const
{
    QUrl url;
    url.setScheme(QStringLiteral("media"));
    url.setHost(QStringLiteral("127.0.0.1"));
    url.setPort(d->port);
    if (!streamId.isEmpty())
        url.setPath(QLatin1Char('/') + streamId);
    return url;
}

void MediaServerTestPeer::sendToAll(const mediaService::ControlMsgFromServer& msg) { sendRawToAll(frame(msg)); }

// Sends the bytes as they are, without adding a header, but still in turn behind a frame that is
// held back.
void MediaServerTestPeer::sendRawToAll(const QByteArray& bytes)
{
    for (Connection* connection : d->openConnections())
        d->sendReliable(connection, bytes);
}

void MediaServerTestPeer::sendSplitToAll(const mediaService::ControlMsgFromServer& msg,
    const std::vector<QByteArray>& payloadFrames, std::chrono::milliseconds pause)
{
    const QByteArray whole = frame(msg);
    const QByteArray first = whole.left(whole.size() / 2);
    const QByteArray second = whole.mid(whole.size() / 2);
    Impl* impl = d.get();
    // Fixed now for all three steps, so that a client connecting during the pauses does not get
    // the second half without the first.
    const std::vector<Connection*> targets = impl->openConnections();
    // Returns at once. With a pause of 50 ms the first half goes out at about 0, the payloads at
    // 50 and the second half at 100.
    QMetaObject::invokeMethod(
        impl->context,
        [impl, targets, first, second, payloadFrames, pause] {
            for (Connection* connection : targets)
                impl->sendReliable(connection, first);
            QTimer::singleShot(pause, impl->context, [impl, targets, second, payloadFrames, pause] {
                for (Connection* connection : targets) {
                    // Payloads have to fit the datagram limit to arrive apart from the split
                    // message: a larger one takes the stream and lands between its halves.
                    for (const QByteArray& payload : payloadFrames)
                        impl->sendPayload(connection, payload);
                }
                QTimer::singleShot(pause, impl->context, [impl, targets, second] {
                    for (Connection* connection : targets)
                        impl->sendReliable(connection, second);
                });
            });
        },
        Qt::QueuedConnection);
}

void MediaServerTestPeer::closeAll()
{
    // The connections are marked closed when their transport reports it, so openConnections() may
    // still count them just after this.
    for (Connection* connection : d->openConnections()) {
        if (connection->quic) {
            d->api->ConnectionShutdown(connection->connection, QUIC_CONNECTION_SHUTDOWN_FLAG_NONE, 1);
        } else {
            QPointer<QSslSocket> socket = connection->socket;
            d->thread.runBlocking([socket] {
                if (socket)
                    socket->disconnectFromHost();
            });
        }
    }
}

std::vector<MediaServerTestPeer::Received> MediaServerTestPeer::received() const
{
    std::lock_guard lock(d->mutex);
    return d->received;
}

std::vector<MediaServerTestPeer::Received> MediaServerTestPeer::received(
    const std::function<bool(const mediaService::ControlMsgFromClient&)>& has) const
{
    std::vector<Received> result;
    std::lock_guard lock(d->mutex);
    for (const auto& received : d->received) {
        // The test's function runs under the mutex, which is not recursive, so it must not call
        // the peer's locking methods.
        if (has(received.msg))
            result.push_back(received);
    }
    return result;
}

int MediaServerTestPeer::quicHandshakes() const { return d->quicHandshakes; }

int MediaServerTestPeer::tcpHandshakes() const { return d->tcpHandshakes; }

int MediaServerTestPeer::openConnections() const { return static_cast<int>(d->openConnections().size()); }

int MediaServerTestPeer::payloadsReceived() const { return d->payloadsReceived; }

int MediaServerTestPeer::payloadsRouted() const { return d->payloadsRouted; }

int MediaServerTestPeer::datagramsRouted() const { return d->datagramsRouted; }

int MediaServerTestPeer::keyframeRequestsSent() const { return d->keyframeRequestsSent; }

int MediaServerTestPeer::droppedWrites() const { return d->droppedWrites; }

// Sends |frame| to the downstreams of a stream as if an upstream had sent it. Such frames do not
// count in payloadsRouted, though those sent as datagrams count in datagramsRouted. The result is
// the number of receivers addressed, 0 when nobody watches.
int MediaServerTestPeer::inject(const std::string& streamId, const QByteArray& frame)
{
    std::vector<Connection*> targets;
    {
        std::lock_guard lock(d->mutex);
        for (const auto& connection : d->connections) {
            if (connection->open && connection->role == Connection::Role::Downstream
                && connection->streamId == streamId)
                targets.push_back(connection.get());
        }
    }
    for (Connection* target : targets)
        d->sendPayload(target, frame);
    return static_cast<int>(targets.size());
}

// One entry per open downstream, so a stream watched by two clients appears twice.
std::vector<std::string> MediaServerTestPeer::downstreamIds() const
{
    std::vector<std::string> ids;
    std::lock_guard lock(d->mutex);
    for (const auto& connection : d->connections) {
        if (connection->open && connection->role == Connection::Role::Downstream)
            ids.push_back(connection->streamId);
    }
    return ids;
}

void MediaServerTestPeer::setRecordLimit(size_t limit)
{
    std::lock_guard lock(d->mutex);
    // Each new message removes at most one record, so the limit is best set before the list has
    // grown past it.
    d->recordLimit = limit;
}

// A message being handled may have copied the old callback already, so that one can still run once
// after this returns.
void MediaServerTestPeer::setControlCallback(ControlCallback callback)
{
    std::lock_guard lock(d->mutex);
    d->controlCallback = std::move(callback);
}

void MediaServerTestPeer::setPayloadCallback(PayloadCallback callback)
{
    std::lock_guard lock(d->mutex);
    d->payloadCallback = std::move(callback);
}

// A 100-byte message has the header (100 << 2) | 1 = 401, which is written as 91 03, so the frame
// is 102 bytes long.
QByteArray MediaServerTestPeer::frame(const mediaService::ControlMsgFromServer& msg)
{
    const std::string body = msg.SerializeAsString();
    QByteArray out = varint((static_cast<uint64_t>(body.size()) << 2) | 1);
    out.append(body.data(), static_cast<qsizetype>(body.size()));
    return out;
}

QByteArray MediaServerTestPeer::payloadFrame(const QByteArray& body, uint32_t bitset)
{
    // Values 0 and 1 are sent as no bitset at all, with flag 2 clear.
    if (bitset < 2)
        return varint(static_cast<uint64_t>(body.size()) << 2) + body;
    const QByteArray bits = varint(bitset);
    // The length covers the bitset too: 10 body bytes with bitset 5 give length 11, header 46 and
    // a frame of 12 bytes.
    return varint((static_cast<uint64_t>(bits.size() + body.size()) << 2) | 2) + bits + body;
}

mediaService::ControlMsgFromServer MediaServerTestPeer::status(int statusCode)
{
    mediaService::ControlMsgFromServer msg;
    // The number is cast without a check, so a test can send codes the enum does not name.
    msg.mutable_replyinfo()->set_statuscode(static_cast<common::ReplyStatusCode>(statusCode));
    return msg;
}

} // namespace testsupport
