// The QUIC layer of the media connection: a small C-style API with an API
// table, handles, settings, credentials, events and status codes, in the
// shape the media socket expects of a QUIC library. It runs on ngtcp2 with
// GnuTLS over UDP sockets; every handle belongs to one registration, whose
// event thread delivers every callback.
//
// Status values are errno-like numbers of this layer; QUIC_FAILED tells a
// failure. Only the calls, parameters and events below exist.
#pragma once

#include <cerrno>
#include <cstdint>
#include <netinet/in.h>
#include <sys/socket.h>

using QUIC_STATUS = unsigned int;
using BOOLEAN = unsigned char;
// Only declared here, so a caller holds a pointer it cannot look into. Inside the layer,
// connections, streams and configurations derive from it.
struct QuicHandle;
using HQUIC = QuicHandle*;

// The cast to signed int lets PENDING and CONTINUE pass as successes: 4294967294 becomes -2, which
// is not above zero. Compared as unsigned, both would count as failures.
#define QUIC_FAILED(X) (((int)(X)) > 0)
// Covers zero and the two negative codes; it is the exact opposite of QUIC_FAILED, so a status
// satisfies one macro or the other.
#define QUIC_SUCCEEDED(X) (((int)(X)) <= 0)

constexpr QUIC_STATUS QUIC_STATUS_SUCCESS = 0;
// Returned from a receive handler, it keeps the bytes charged to flow control until
// StreamReceiveComplete gives the credit back.
constexpr QUIC_STATUS QUIC_STATUS_PENDING = static_cast<QUIC_STATUS>(-2);
constexpr QUIC_STATUS QUIC_STATUS_CONTINUE = static_cast<QUIC_STATUS>(-1);
constexpr QUIC_STATUS QUIC_STATUS_OUT_OF_MEMORY = ENOMEM;
constexpr QUIC_STATUS QUIC_STATUS_INVALID_PARAMETER = EINVAL;
// The call came at the wrong time, such as starting a connection twice or sending a datagram
// before the handshake is done.
constexpr QUIC_STATUS QUIC_STATUS_INVALID_STATE = EPERM;
constexpr QUIC_STATUS QUIC_STATUS_NOT_SUPPORTED = EOPNOTSUPP;
constexpr QUIC_STATUS QUIC_STATUS_NOT_FOUND = ENOENT;
// On this answer the length argument holds the size needed, so a caller can ask with length 0
// first and then call again with enough room.
constexpr QUIC_STATUS QUIC_STATUS_BUFFER_TOO_SMALL = EOVERFLOW;
constexpr QUIC_STATUS QUIC_STATUS_HANDSHAKE_FAILURE = ECONNABORTED;
constexpr QUIC_STATUS QUIC_STATUS_ABORTED = ECANCELED;
constexpr QUIC_STATUS QUIC_STATUS_ADDRESS_IN_USE = EADDRINUSE;
constexpr QUIC_STATUS QUIC_STATUS_INVALID_ADDRESS = EAFNOSUPPORT;
// The handshake did not finish in time. Once it is done, the same silence is reported as
// QUIC_STATUS_CONNECTION_IDLE.
constexpr QUIC_STATUS QUIC_STATUS_CONNECTION_TIMEOUT = ETIMEDOUT;
constexpr QUIC_STATUS QUIC_STATUS_CONNECTION_IDLE = ETIME;
// Covers a client socket that cannot be created or connected and a port that refuses packets
// during the handshake.
constexpr QUIC_STATUS QUIC_STATUS_UNREACHABLE = EHOSTUNREACH;
constexpr QUIC_STATUS QUIC_STATUS_INTERNAL_ERROR = EIO;
constexpr QUIC_STATUS QUIC_STATUS_CONNECTION_REFUSED = ECONNREFUSED;
constexpr QUIC_STATUS QUIC_STATUS_PROTOCOL_ERROR = EPROTO;
constexpr QUIC_STATUS QUIC_STATUS_VER_NEG_ERROR = EPROTONOSUPPORT;
constexpr QUIC_STATUS QUIC_STATUS_ALPN_NEG_FAILURE = ENOPROTOOPT;
constexpr QUIC_STATUS QUIC_STATUS_STREAM_LIMIT_REACHED = ESTRPIPE;
// TLS failures: a base above the errno range plus a kind.
constexpr QUIC_STATUS QUIC_STATUS_TLS_ERROR = 200000000 + 1;
// 200000002 is far above errno values and still positive as an int, so it collides with no system
// error and QUIC_FAILED sees a failure.
constexpr QUIC_STATUS QUIC_STATUS_BAD_CERTIFICATE = 200000000 + 2;
constexpr QUIC_STATUS QUIC_STATUS_CERT_EXPIRED = 200000000 + 3;
constexpr QUIC_STATUS QUIC_STATUS_CERT_UNTRUSTED_ROOT = 200000000 + 4;
constexpr QUIC_STATUS QUIC_STATUS_CERT_NAME_MISMATCH = 200000000 + 5;

// The status name ("QUIC_STATUS_CONNECTION_IDLE"), or "QUIC_STATUS_UNKNOWN".
// Inline: the media socket names statuses without the layer's own code.
inline const char* QuicStatusName(QUIC_STATUS status)
{
    // The statuses must stay pairwise different: two constants that map to the same errno would
    // give duplicate case labels, and this switch would no longer compile.
    switch (status) {
    case QUIC_STATUS_SUCCESS:
        return "QUIC_STATUS_SUCCESS";
    case QUIC_STATUS_PENDING:
        return "QUIC_STATUS_PENDING";
    case QUIC_STATUS_CONTINUE:
        return "QUIC_STATUS_CONTINUE";
    case QUIC_STATUS_OUT_OF_MEMORY:
        return "QUIC_STATUS_OUT_OF_MEMORY";
    case QUIC_STATUS_INVALID_PARAMETER:
        return "QUIC_STATUS_INVALID_PARAMETER";
    case QUIC_STATUS_INVALID_STATE:
        return "QUIC_STATUS_INVALID_STATE";
    case QUIC_STATUS_NOT_SUPPORTED:
        return "QUIC_STATUS_NOT_SUPPORTED";
    case QUIC_STATUS_NOT_FOUND:
        return "QUIC_STATUS_NOT_FOUND";
    case QUIC_STATUS_BUFFER_TOO_SMALL:
        return "QUIC_STATUS_BUFFER_TOO_SMALL";
    case QUIC_STATUS_HANDSHAKE_FAILURE:
        return "QUIC_STATUS_HANDSHAKE_FAILURE";
    case QUIC_STATUS_ABORTED:
        return "QUIC_STATUS_ABORTED";
    case QUIC_STATUS_ADDRESS_IN_USE:
        return "QUIC_STATUS_ADDRESS_IN_USE";
    case QUIC_STATUS_INVALID_ADDRESS:
        return "QUIC_STATUS_INVALID_ADDRESS";
    case QUIC_STATUS_CONNECTION_TIMEOUT:
        return "QUIC_STATUS_CONNECTION_TIMEOUT";
    case QUIC_STATUS_CONNECTION_IDLE:
        return "QUIC_STATUS_CONNECTION_IDLE";
    case QUIC_STATUS_UNREACHABLE:
        return "QUIC_STATUS_UNREACHABLE";
    case QUIC_STATUS_INTERNAL_ERROR:
        return "QUIC_STATUS_INTERNAL_ERROR";
    case QUIC_STATUS_CONNECTION_REFUSED:
        return "QUIC_STATUS_CONNECTION_REFUSED";
    case QUIC_STATUS_PROTOCOL_ERROR:
        return "QUIC_STATUS_PROTOCOL_ERROR";
    case QUIC_STATUS_VER_NEG_ERROR:
        return "QUIC_STATUS_VER_NEG_ERROR";
    case QUIC_STATUS_ALPN_NEG_FAILURE:
        return "QUIC_STATUS_ALPN_NEG_FAILURE";
    case QUIC_STATUS_STREAM_LIMIT_REACHED:
        return "QUIC_STATUS_STREAM_LIMIT_REACHED";
    case QUIC_STATUS_TLS_ERROR:
        return "QUIC_STATUS_TLS_ERROR";
    case QUIC_STATUS_BAD_CERTIFICATE:
        return "QUIC_STATUS_BAD_CERTIFICATE";
    case QUIC_STATUS_CERT_EXPIRED:
        return "QUIC_STATUS_CERT_EXPIRED";
    case QUIC_STATUS_CERT_UNTRUSTED_ROOT:
        return "QUIC_STATUS_CERT_UNTRUSTED_ROOT";
    case QUIC_STATUS_CERT_NAME_MISMATCH:
        return "QUIC_STATUS_CERT_NAME_MISMATCH";
    default:
        return "QUIC_STATUS_UNKNOWN";
    }
}

// In a received event, both this struct and the bytes it points to last only as long as the
// callback. A handler that needs them later has to copy them.
struct QUIC_BUFFER {
    uint32_t Length;
    uint8_t* Buffer;
};

// An IPv4 or IPv6 socket address (28 bytes).
union QUIC_ADDR {
    // The family field at its start tells which of the other two members is valid, so read it
    // before choosing one.
    sockaddr Ip;
    sockaddr_in Ipv4;
    sockaddr_in6 Ipv6;
};
// The family reaches getaddrinfo() as a hint: unspecified accepts an IPv4 or an IPv6 address,
// while the other two restrict the result.
constexpr uint16_t QUIC_ADDRESS_FAMILY_UNSPEC = AF_UNSPEC;
constexpr uint16_t QUIC_ADDRESS_FAMILY_INET = AF_INET;
constexpr uint16_t QUIC_ADDRESS_FAMILY_INET6 = AF_INET6;

enum QUIC_EXECUTION_PROFILE {
    QUIC_EXECUTION_PROFILE_LOW_LATENCY,
    QUIC_EXECUTION_PROFILE_TYPE_MAX_THROUGHPUT,
    QUIC_EXECUTION_PROFILE_TYPE_SCAVENGER,
    QUIC_EXECUTION_PROFILE_TYPE_REAL_TIME,
};

struct QUIC_REGISTRATION_CONFIG {
    const char* AppName;
    QUIC_EXECUTION_PROFILE ExecutionProfile;
};

// Bits of QUIC_SETTINGS::IsSetFlags: a setting counts only with its bit set.
constexpr uint64_t QUIC_SETTING_IDLE_TIMEOUT = 1ull << 2;
// Bits combine with OR: setting the idle and the handshake timeout gives 4 | 8 = 12.
constexpr uint64_t QUIC_SETTING_HANDSHAKE_IDLE_TIMEOUT = 1ull << 3;
constexpr uint64_t QUIC_SETTING_PEER_BIDI_STREAM_COUNT = 1ull << 18;
constexpr uint64_t QUIC_SETTING_PEER_UNIDI_STREAM_COUNT = 1ull << 19;
constexpr uint64_t QUIC_SETTING_DATAGRAM_RECEIVE_ENABLED = 1ull << 27;

struct QUIC_SETTINGS {
    uint64_t IsSetFlags;
    // In milliseconds; the connection scales it to the nanoseconds ngtcp2 counts in, so 30000
    // becomes 30,000,000,000.
    uint64_t IdleTimeoutMs;
    uint64_t HandshakeIdleTimeoutMs;
    // How many bidirectional streams the peer may open at the start. When one of them closes, the
    // peer is allowed another, so the number bounds the streams open at once; 0 allows none.
    uint16_t PeerBidiStreamCount;
    uint16_t PeerUnidiStreamCount;
    // Governs what the peer may send to this side. Whether this side may send depends on the limit
    // the peer announces in the handshake.
    uint8_t DatagramReceiveEnabled;
};

// The type has to fit the role: a client loads NONE, since it presents no certificate, and a
// server loads a PEM pair. Other pairings are refused.
enum QUIC_CREDENTIAL_TYPE {
    QUIC_CREDENTIAL_TYPE_NONE = 0,
    // Server credentials: a PEM certificate chain and its PEM private key, as text.
    QUIC_CREDENTIAL_TYPE_CERTIFICATE_PEM = 100,
};

constexpr uint32_t QUIC_CREDENTIAL_FLAG_NONE = 0x00000000;
// Fixes the role of the configuration: with it, connections can be started, without it, accepted.
// Using it for the other role gives QUIC_STATUS_INVALID_PARAMETER.
constexpr uint32_t QUIC_CREDENTIAL_FLAG_CLIENT = 0x00000001;
// Leaves out the check of the server's chain and name, so the client's handshake succeeds with
// whatever certificate the server shows.
constexpr uint32_t QUIC_CREDENTIAL_FLAG_NO_CERTIFICATE_VALIDATION = 0x00000004;
// On a client, makes the server's certificate arrive as an event of its own before CONNECTED.
constexpr uint32_t QUIC_CREDENTIAL_FLAG_INDICATE_CERTIFICATE_RECEIVED = 0x00000010;
// CaCertificateFile holds PEM text of the trusted certificates, not a path.
constexpr uint32_t QUIC_CREDENTIAL_FLAG_CA_CERTIFICATE_PEM_TEXT = 0x00400000;

// Both texts are measured with strlen(), so they must be NUL-terminated, and a null pointer in
// either is refused.
struct QUIC_CERTIFICATE_PEM {
    const char* CertificatePem;
    const char* PrivateKeyPem;
};

struct QUIC_CREDENTIAL_CONFIG {
    QUIC_CREDENTIAL_TYPE Type;
    uint32_t Flags;
    QUIC_CERTIFICATE_PEM* CertificatePem;
    const char* Principal;
    void* Reserved;
    void* AsyncHandler;
    uint32_t AllowedCipherSuites;
    // Null selects the system's trust store. Otherwise it is a file path or, with
    // QUIC_CREDENTIAL_FLAG_CA_CERTIFICATE_PEM_TEXT, the certificates themselves.
    const char* CaCertificateFile;
};

using QUIC_CONNECTION_SHUTDOWN_FLAGS = uint32_t;
constexpr QUIC_CONNECTION_SHUTDOWN_FLAGS QUIC_CONNECTION_SHUTDOWN_FLAG_NONE = 0;
// Ends the connection inside the call and tells the peer nothing. Without it, a close packet
// leaves later from the event loop.
constexpr QUIC_CONNECTION_SHUTDOWN_FLAGS QUIC_CONNECTION_SHUTDOWN_FLAG_SILENT = 1;

using QUIC_STREAM_OPEN_FLAGS = uint32_t;
constexpr QUIC_STREAM_OPEN_FLAGS QUIC_STREAM_OPEN_FLAG_NONE = 0;
constexpr QUIC_STREAM_OPEN_FLAGS QUIC_STREAM_OPEN_FLAG_UNIDIRECTIONAL = 1;

using QUIC_STREAM_START_FLAGS = uint32_t;
constexpr QUIC_STREAM_START_FLAGS QUIC_STREAM_START_FLAG_NONE = 0;

using QUIC_SEND_FLAGS = uint32_t;
constexpr QUIC_SEND_FLAGS QUIC_SEND_FLAG_NONE = 0;
// Ends the sending direction after these bytes; later sends on the stream are refused. It may come
// with no bytes at all, to finish a stream whose data is already queued.
constexpr QUIC_SEND_FLAGS QUIC_SEND_FLAG_FIN = 4;

using QUIC_RECEIVE_FLAGS = uint32_t;
constexpr QUIC_RECEIVE_FLAGS QUIC_RECEIVE_FLAG_NONE = 0;
// Marks the bytes as the stream's last. When the end arrives without bytes there is no receive
// event, so PEER_SEND_SHUTDOWN is the reliable sign.
constexpr QUIC_RECEIVE_FLAGS QUIC_RECEIVE_FLAG_FIN = 2;

// Parameters of SetParam and GetParam.
constexpr uint32_t QUIC_PARAM_CONN_REMOTE_ADDRESS = 0x05000002;
// Setting and getting concern different strings: the setter stores the reason this side will send,
// the getter returns the one the peer sent.
constexpr uint32_t QUIC_PARAM_CONN_CLOSE_REASON_PHRASE = 0x0500000B;
// One byte. It can change only until the ngtcp2 connection is created, because the value is part
// of the transport parameters sent in the handshake.
constexpr uint32_t QUIC_PARAM_CONN_DATAGRAM_RECEIVE_ENABLED = 0x0500000D;
constexpr uint32_t QUIC_PARAM_CONN_DATAGRAM_SEND_ENABLED = 0x0500000E;
constexpr uint32_t QUIC_PARAM_TLS_NEGOTIATED_ALPN = 0x06000002;
constexpr uint32_t QUIC_PARAM_LISTENER_LOCAL_ADDRESS = 0x04000000;
// Test hook of the server side: while TRUE the listener's socket is not read.
constexpr uint32_t QUIC_PARAM_LISTENER_RECEIVE_PAUSED = 0x04000100;
// Readable once the stream has its id, which for a local stream is when START_COMPLETE reports
// success.
constexpr uint32_t QUIC_PARAM_STREAM_ID = 0x08000000;

// The order carries meaning: the macro below takes the states from LOST_DISCARDED on as final, so
// a new state must go on the right side of it.
enum QUIC_DATAGRAM_SEND_STATE {
    QUIC_DATAGRAM_SEND_UNKNOWN,
    QUIC_DATAGRAM_SEND_SENT,
    QUIC_DATAGRAM_SEND_LOST_SUSPECT,
    QUIC_DATAGRAM_SEND_LOST_DISCARDED,
    QUIC_DATAGRAM_SEND_ACKNOWLEDGED,
    QUIC_DATAGRAM_SEND_ACKNOWLEDGED_SPURIOUS,
    QUIC_DATAGRAM_SEND_CANCELED,
};
// LOST_SUSPECT (2) is not final and LOST_DISCARDED (3) is. After a final state the context passed
// to DatagramSend is not reported again, so its owner can release it.
#define QUIC_DATAGRAM_SEND_STATE_IS_FINAL(State) ((State) >= QUIC_DATAGRAM_SEND_LOST_DISCARDED)

enum QUIC_CONNECTION_EVENT_TYPE {
    QUIC_CONNECTION_EVENT_CONNECTED = 0,
    QUIC_CONNECTION_EVENT_SHUTDOWN_INITIATED_BY_TRANSPORT = 1,
    // The peer closed in an orderly way: with an application code, or with transport code 0. Other
    // transport codes arrive as SHUTDOWN_INITIATED_BY_TRANSPORT.
    QUIC_CONNECTION_EVENT_SHUTDOWN_INITIATED_BY_PEER = 2,
    QUIC_CONNECTION_EVENT_SHUTDOWN_COMPLETE = 3,
    // The handler should set the new stream's callback during this event; bytes that arrive while
    // a stream has none are dropped.
    QUIC_CONNECTION_EVENT_PEER_STREAM_STARTED = 6,
    QUIC_CONNECTION_EVENT_STREAMS_AVAILABLE = 7,
    // Comes once before CONNECTED, and again when path discovery finds room for longer datagrams.
    QUIC_CONNECTION_EVENT_DATAGRAM_STATE_CHANGED = 11,
    QUIC_CONNECTION_EVENT_DATAGRAM_RECEIVED = 12,
    QUIC_CONNECTION_EVENT_DATAGRAM_SEND_STATE_CHANGED = 13,
    QUIC_CONNECTION_EVENT_PEER_CERTIFICATE_RECEIVED = 16,
};

// Type tells which union member was filled in; the others share its memory and must not be read.
struct QUIC_CONNECTION_EVENT {
    QUIC_CONNECTION_EVENT_TYPE Type;
    union {
        struct {
            BOOLEAN SessionResumed;
            uint8_t NegotiatedAlpnLength;
            // Not NUL-terminated: use it together with NegotiatedAlpnLength, which is 0 if no
            // protocol was agreed.
            const uint8_t* NegotiatedAlpn;
        } CONNECTED;
        struct {
            QUIC_STATUS Status;
            // The QUIC error code that goes with the status; 0 where there is none, as for a
            // timeout or a failed name lookup.
            uint64_t ErrorCode;
        } SHUTDOWN_INITIATED_BY_TRANSPORT;
        struct {
            uint64_t ErrorCode;
        } SHUTDOWN_INITIATED_BY_PEER;
        struct {
            BOOLEAN HandshakeCompleted : 1;
            BOOLEAN PeerAcknowledgedShutdown : 1;
            // Set when the event comes out of ConnectionClose itself, so the handler must not
            // close the handle a second time.
            BOOLEAN AppCloseInProgress : 1;
        } SHUTDOWN_COMPLETE;
        struct {
            HQUIC Stream;
            QUIC_STREAM_OPEN_FLAGS Flags;
        } PEER_STREAM_STARTED;
        struct {
            uint16_t BidirectionalCount;
            uint16_t UnidirectionalCount;
        } STREAMS_AVAILABLE;
        struct {
            BOOLEAN SendEnabled;
            uint16_t MaxSendLength;
        } DATAGRAM_STATE_CHANGED;
        struct {
            const QUIC_BUFFER* Buffer;
            uint32_t Flags;
        } DATAGRAM_RECEIVED;
        struct {
            // The pointer given to DatagramSend, handed back unchanged to tell which datagram is
            // meant.
            void* ClientContext;
            QUIC_DATAGRAM_SEND_STATE State;
        } DATAGRAM_SEND_STATE_CHANGED;
        struct {
            // The server's certificate, DER encoded.
            const QUIC_BUFFER* Certificate;
            uint32_t DeferredErrorFlags;
            QUIC_STATUS DeferredStatus;
            const QUIC_BUFFER* Chain;
        } PEER_CERTIFICATE_RECEIVED;
    };
};

enum QUIC_STREAM_EVENT_TYPE {
    QUIC_STREAM_EVENT_START_COMPLETE = 0,
    QUIC_STREAM_EVENT_RECEIVE = 1,
    // Answers one accepted StreamSend, whether the peer acknowledged its bytes or the send was
    // cancelled; Canceled tells the two apart.
    QUIC_STREAM_EVENT_SEND_COMPLETE = 2,
    QUIC_STREAM_EVENT_PEER_SEND_SHUTDOWN = 3,
    QUIC_STREAM_EVENT_SHUTDOWN_COMPLETE = 7,
};

struct QUIC_STREAM_EVENT {
    QUIC_STREAM_EVENT_TYPE Type;
    union {
        struct {
            QUIC_STATUS Status;
            uint64_t ID;
            BOOLEAN PeerAccepted : 1;
        } START_COMPLETE;
        struct {
            // Position of the first byte within the whole stream, so the first event has 0 and one
            // after 1000 bytes has 1000.
            uint64_t AbsoluteOffset;
            uint64_t TotalBufferLength;
            const QUIC_BUFFER* Buffers;
            uint32_t BufferCount;
            QUIC_RECEIVE_FLAGS Flags;
        } RECEIVE;
        struct {
            BOOLEAN Canceled;
            void* ClientContext;
        } SEND_COMPLETE;
        struct {
            BOOLEAN ConnectionShutdown;
            BOOLEAN AppCloseInProgress : 1;
        } SHUTDOWN_COMPLETE;
    };
};

enum QUIC_LISTENER_EVENT_TYPE {
    QUIC_LISTENER_EVENT_NEW_CONNECTION = 0,
    QUIC_LISTENER_EVENT_STOP_COMPLETE = 1,
};

struct QUIC_NEW_CONNECTION_INFO {
    const QUIC_ADDR* RemoteAddress;
};

struct QUIC_LISTENER_EVENT {
    QUIC_LISTENER_EVENT_TYPE Type;
    union {
        struct {
            const QUIC_NEW_CONNECTION_INFO* Info;
            HQUIC Connection;
        } NEW_CONNECTION;
        struct {
            BOOLEAN AppCloseInProgress : 1;
        } STOP_COMPLETE;
    };
};

using QUIC_CONNECTION_CALLBACK_HANDLER = QUIC_STATUS (*)(HQUIC, void*, QUIC_CONNECTION_EVENT*);
using QUIC_STREAM_CALLBACK_HANDLER = QUIC_STATUS (*)(HQUIC, void*, QUIC_STREAM_EVENT*);
using QUIC_LISTENER_CALLBACK_HANDLER = QUIC_STATUS (*)(HQUIC, void*, QUIC_LISTENER_EVENT*);

struct QUIC_API_TABLE {
    // The handler is untyped because its signature depends on the kind of handle. It is cast back
    // before the call, so the compiler does not notice a mismatch.
    void (*SetCallbackHandler)(HQUIC handle, void* handler, void* context);
    QUIC_STATUS (*SetParam)(HQUIC handle, uint32_t param, uint32_t bufferLength, const void* buffer);
    QUIC_STATUS (*GetParam)(HQUIC handle, uint32_t param, uint32_t* bufferLength, void* buffer);

    QUIC_STATUS (*RegistrationOpen)(const QUIC_REGISTRATION_CONFIG* config, HQUIC* registration);
    void (*RegistrationClose)(HQUIC registration);

    QUIC_STATUS (*ConfigurationOpen)
    (HQUIC registration, const QUIC_BUFFER* alpnBuffers, uint32_t alpnBufferCount, const QUIC_SETTINGS* settings,
        uint32_t settingsSize, void* context, HQUIC* configuration);
    void (*ConfigurationClose)(HQUIC configuration);
    QUIC_STATUS (*ConfigurationLoadCredential)(HQUIC configuration, const QUIC_CREDENTIAL_CONFIG* credential);

    QUIC_STATUS (*ListenerOpen)
    (HQUIC registration, QUIC_LISTENER_CALLBACK_HANDLER handler, void* context, HQUIC* listener);
    void (*ListenerClose)(HQUIC listener);
    QUIC_STATUS (*ListenerStart)
    (HQUIC listener, const QUIC_BUFFER* alpnBuffers, uint32_t alpnBufferCount, const QUIC_ADDR* localAddress);
    void (*ListenerStop)(HQUIC listener);

    QUIC_STATUS (*ConnectionOpen)
    (HQUIC registration, QUIC_CONNECTION_CALLBACK_HANDLER handler, void* context, HQUIC* connection);
    // Last events, SHUTDOWN_COMPLETE among them, are delivered during the call; afterwards the
    // handler is not called again.
    void (*ConnectionClose)(HQUIC connection);
    void (*ConnectionShutdown)(HQUIC connection, QUIC_CONNECTION_SHUTDOWN_FLAGS flags, uint64_t errorCode);
    // Success means only that the attempt has begun: name lookup and handshake go on afterwards,
    // and their failures arrive as connection events.
    QUIC_STATUS (*ConnectionStart)
    (HQUIC connection, HQUIC configuration, uint16_t family, const char* serverName, uint16_t serverPort);
    QUIC_STATUS (*ConnectionSetConfiguration)(HQUIC connection, HQUIC configuration);

    // Creates the stream without an id. StreamStart asks for one, and a local stream refuses data
    // before that call.
    QUIC_STATUS (*StreamOpen)
    (HQUIC connection, QUIC_STREAM_OPEN_FLAGS flags, QUIC_STREAM_CALLBACK_HANDLER handler, void* context,
        HQUIC* stream);
    void (*StreamClose)(HQUIC stream);
    QUIC_STATUS (*StreamStart)(HQUIC stream, QUIC_STREAM_START_FLAGS flags);
    QUIC_STATUS (*StreamSend)
    (HQUIC stream, const QUIC_BUFFER* buffers, uint32_t bufferCount, QUIC_SEND_FLAGS flags, void* clientSendContext);
    // Gives back flow-control credit for |bufferLength| bytes of a receive
    // event whose handler answered QUIC_STATUS_PENDING.
    void (*StreamReceiveComplete)(HQUIC stream, uint64_t bufferLength);

    // Copies the datagram. Called off the event thread it does not wait for that
    // thread; a datagram accepted then but no longer sendable when the thread
    // takes it ends with QUIC_DATAGRAM_SEND_CANCELED.
    QUIC_STATUS (*DatagramSend)
    (HQUIC connection, const QUIC_BUFFER* buffers, uint32_t bufferCount, QUIC_SEND_FLAGS flags,
        void* clientSendContext);
};

QUIC_STATUS MsQuicOpen2(const QUIC_API_TABLE** api);
void MsQuicClose(const QUIC_API_TABLE* api);

// What the QUIC layer's library (libkelo_quic.so) offers through its one
// entry point: the table's open and close calls above. The core library opens
// it the first time a media connection needs QUIC (transport/msquic_instance.h).
struct QuicLibraryFunctions {
    QUIC_STATUS (*open)(const QUIC_API_TABLE** api);
    void (*close)(const QUIC_API_TABLE* api);
};

// The library's entry point, an extern "C" function looked up by name.
using QuicLibraryEntryFunction = const QuicLibraryFunctions* (*)();
// Has to match the exported function's name character for character, or the lookup finds nothing.
inline constexpr char kQuicLibraryEntrySymbol[] = "corvane_quic_library";
