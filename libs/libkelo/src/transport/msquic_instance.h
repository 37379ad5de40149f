// The process-wide state of the QUIC layer: its API table, one registration
// and one client configuration (ALPN, settings, the trusted CA certificates
// of the default TLS configuration). Created on first use, shared by every
// QUIC socket, and closed when the last socket that holds it is gone.
//
// The layer itself, with ngtcp2 and GnuTLS, is a library of its own,
// libkelo_quic.so beside the code of this one, opened the first time an
// instance is created and kept open: a run of the client that never makes a
// media connection over QUIC loads neither it nor what it needs. Where it
// cannot be opened no instance is created, as when the layer cannot be set up.
#pragma once

#include "transport/quic/quic_api.h"

#include <QByteArray>
#include <QString>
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

    // The file the QUIC layer's library is opened from; empty when the folder
    // of this code is unknown.
    static QString libraryPath();
    // Why the library could not be opened (logged once, at the first try);
    // empty when it is open or was not needed yet.
    static QString libraryError();
    // For tests, before the library's first use: opens |path| instead.
    static void setLibraryPathForTesting(const QString& path);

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
    void (*m_close)(const QUIC_API_TABLE* api) = nullptr;
};
