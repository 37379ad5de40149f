// Public-key pinning of the client's own TLS peers.
#pragma once

#include <QByteArray>
#include <QList>
#include <QSslCertificate>

// The pins of this build: SHA-256 digests of DER-encoded public keys.
const QList<QByteArray>& pinnedPublicKeys();
// The SHA-256 digest of |certificate|'s DER-encoded public key.
QByteArray publicKeyDigest(const QSslCertificate& certificate);
// True when |certificate|'s public key is pinned; only the certificate itself
// counts, not the chain that issued it. Safe on any thread.
bool checkCertificatePinning(const QSslCertificate& certificate);
