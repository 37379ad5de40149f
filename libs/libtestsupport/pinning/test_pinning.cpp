#include "test_pinning.h"

#include "cert_pinning.h"

#include <QList>
#include <QMutex>

namespace testsupport {

namespace {
    QMutex pinsMutex;
    QList<QByteArray> extraPins;
} // namespace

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
