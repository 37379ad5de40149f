// Test-only pins: lets a test make the client's pinning check accept a key it
// generated at run time. Only test programs link this library; the client has
// no way to reach it.
#pragma once

#include <QByteArray>
#include <QSslCertificate>

namespace testsupport {

// Pins the public key of |certificate| for the rest of the test program (or until clearTestPins).
void pinPublicKeyOf(const QSslCertificate& certificate);
// Pins a SHA-256 digest of a DER-encoded public key.
void pinPublicKeyDigest(const QByteArray& digest);
void clearTestPins();

} // namespace testsupport
