#include "test_pinning.h"

#include "cert_pinning.h"

#include <QList>
#include <QMutex>

namespace testsupport {

namespace {
    QMutex pinsMutex;
    QList<QByteArray> extraPins;
    QList<QSslCertificate> extraRoots;
} // namespace

// Read by the root certificate loader of the base library (declared weak there).
void testRootCertificates(QList<QSslCertificate>& out)
{
    QMutexLocker lock(&pinsMutex);
    out << extraRoots;
}

void trustTestRoot(const QSslCertificate& root)
{
    QMutexLocker lock(&pinsMutex);
    extraRoots << root;
}

void clearTestRoots()
{
    QMutexLocker lock(&pinsMutex);
    extraRoots.clear();
}

// Read by the pinning check of the base library (declared weak there).
void testPinnedPublicKeys(QList<QByteArray>& out)
{
    QMutexLocker lock(&pinsMutex);
    out << extraPins;
}

void pinPublicKeyDigest(const QByteArray& digest)
{
    QMutexLocker lock(&pinsMutex);
    extraPins << digest;
}

void pinPublicKeyOf(const QSslCertificate& certificate) { pinPublicKeyDigest(publicKeyDigest(certificate)); }

void clearTestPins()
{
    QMutexLocker lock(&pinsMutex);
    extraPins.clear();
}

} // namespace testsupport
