// The process-wide state of the QUIC layer: its API table, one registration
// and one client configuration (ALPN, settings, the trusted CA certificates
// of the default TLS configuration). Created on first use, shared by every
// QUIC socket, and closed when the last socket that holds it is gone.
#pragma once

#include "transport/quic/quic_api.h"

#include <QByteArray>
#include <memory>

class MsQuicInstance {
public:
    // The configuration the next instance is opened with. The client always
    // uses the defaults; tests shorten the time-outs or change the protocol.
    struct Options {
        QByteArray alpn = "corvane.media/1";
        quint64 idleTimeoutMs = 10000;
        quint16 peerBidiStreamCount = 1;
        quint16 peerUnidiStreamCount = 1;
        bool datagramReceiveEnabled = true;
        quint64 handshakeTimeoutMs = 0; // 0: the layer's default
    };
    static void setOptions(const Options& options);
    static Options options();

    static std::shared_ptr<MsQuicInstance> get();

    MsQuicInstance();
    ~MsQuicInstance();
    MsQuicInstance(const MsQuicInstance&) = delete;
    MsQuicInstance& operator=(const MsQuicInstance&) = delete;

    bool initialize();
    void cleanup();
    bool isUsable() const { return api && registration && configuration; }

    const QUIC_API_TABLE* api = nullptr;
    HQUIC registration = nullptr;
    HQUIC configuration = nullptr;
    QByteArray caBundle;

private:
    static QByteArray createCaBundle();
    Options m_options;
};
