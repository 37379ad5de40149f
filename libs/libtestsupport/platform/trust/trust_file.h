// The trust file of the local test platform, as a test build of the client
// reads it: the platform's authority certificate, the SHA-256 pins of its
// servers' keys and its gRPC address, in a JSON object
//   {"authority": "<PEM>", "pins": ["<64 hex digits>", ...], "grpcAddress": "127.0.0.1:<port>",
//    "analyticsAddress": "127.0.0.1:<port>"}
// (the analytics collector's address is optional).
// The file must be a regular file (not a symbolic link) of the user running
// the reader, mode 0600, at most 64 KiB. Anything else is refused with the
// reason, and nothing from the file is trusted.
#pragma once

#include <QByteArray>
#include <QSslCertificate>
#include <QString>
#include <optional>
#include <vector>

namespace testtrust {

struct PlatformTrust {
    // One PEM certificate, checked when the file was read. Kept as text: a Qt
    // certificate made before the application object exists loads Qt's TLS
    // back ends without it (Qt then warns of a connection to no object).
    QByteArray authorityPem;
    std::vector<QByteArray> pins; // raw SHA-256 digests
    QString host;
    quint16 port = 0;
    // The analytics collector; no port when the file names none.
    QString analyticsHost;
    quint16 analyticsPort = 0;
};

struct TrustFileResult {
    std::optional<PlatformTrust> trust;
    QString refusal; // why the file was refused, when it was
};

inline constexpr qint64 maxTrustFileSize = 64 * 1024;

TrustFileResult readTrustFile(const QString& path);

// The platform's authority as a Qt certificate; call it once the application object exists.
QSslCertificate authority(const PlatformTrust& trust);

// Adds the platform's authority to the roots that the next load of the root certificates
// installs, and pins its servers' keys. Call it before the roots load, once the application
// object exists.
void trustPlatform(const PlatformTrust& trust);

// Empties the proxy variables of this process (http_proxy, HTTPS_PROXY, no_proxy, ...): the platform
// listens on loopback, where no proxy reaches it. Call it before any thread starts.
void clearProxyVariables();

} // namespace testtrust
