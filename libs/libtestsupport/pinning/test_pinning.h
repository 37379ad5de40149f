// Test-only pins and roots: lets a test make the client's pinning check accept
// a key it generated at run time, and the client's root certificates include an
// authority it made at run time. Only test programs link this library; the
// client has no way to reach it.
#pragma once

#include <QByteArray>
#include <QSslCertificate>

namespace testsupport {

// Pins the public key of |certificate| for the rest of the test program (or until clearTestPins).
void pinPublicKeyOf(const QSslCertificate& certificate);
// Pins a SHA-256 digest of a DER-encoded public key.
void pinPublicKeyDigest(const QByteArray& digest);
void clearTestPins();

// Adds |root| to the roots that every later load of the root certificates installs.
void trustTestRoot(const QSslCertificate& root);
void clearTestRoots();

} // namespace testsupport
