/*
 * Decides whether a TLS peer's certificate carries a public key this build accepts. The pins are
 * decoded once from the build's text, and each check hashes the certificate's key and looks for an
 * equal digest among them. A refusal is logged with what is needed to identify the certificate.
 */
#include "cert_pinning.h"

#include "flog.h"
#include "kelobase_config.h"

#include <QCryptographicHash>
#include <QSslKey>

// Pins that only the test-support library defines, so tests can pin keys they
// make at run time. The client never links a definition: the reference stays
// unresolved (null) there and adds nothing.
namespace testsupport {
void testPinnedPublicKeys(QList<QByteArray>& out) __attribute__((weak));
}

namespace {

const QList<QByteArray> kPinnedPublicKeys = [] {
    QList<QByteArray> pins;
    const QList<QByteArray> texts = QByteArrayLiteral(CORVANE_CERT_PINS_TEXT).split(',');
    for (const QByteArray& text : texts) {
        // Splitting an empty text still yields one empty element, which would otherwise become an
        // empty pin.
        if (!text.isEmpty())
            pins << QByteArray::fromHex(text);
    }
    return pins;
}();

} // namespace

const QList<QByteArray>& pinnedPublicKeys() { return kPinnedPublicKeys; }

QByteArray publicKeyDigest(const QSslCertificate& certificate)
{
    // Hashes the key alone, so a certificate renewed with the same key keeps its digest.
    return QCryptographicHash::hash(certificate.publicKey().toDer(), QCryptographicHash::Sha256);
}

bool checkCertificatePinning(const QSslCertificate& certificate)
{
    if (certificate.isNull()) {
        FLOG_ERROR << "failed during certificate pinning check because the certificate is null";
        return false;
    }
    const QByteArray digest = publicKeyDigest(certificate);
    // Works on a copy, so keys the test hook appends never reach the shared list.
    QList<QByteArray> pins = kPinnedPublicKeys;
    if (testsupport::testPinnedPublicKeys)
        testsupport::testPinnedPublicKeys(pins);
    // With no pins the loop finds nothing and the check refuses.
    for (const QByteArray& pin : pins) {
        if (pin == digest)
            return true;
    }
    FLOG_ERROR << "certificate pinning check failed" << flog::makeField("certPubKeyHash", digest)
               << flog::makeField("pinned_public_keys", pins)
               << flog::makeField("cn_list", certificate.subjectInfo(QSslCertificate::CommonName))
               << flog::makeField("issuer_list", certificate.issuerInfo(QSslCertificate::CommonName));
    return false;
}
