/*
 * Builds X.509 certificates in memory with OpenSSL: a self-signed authority, and server
 * certificates signed with its key. The constructor and issue() take the same path: a new key, the
 * fields both kinds share, the issuer name, the extensions, and the signature last, because it
 * covers everything set before it. describe() then turns the result into PEM text and a digest of
 * the public key, the only form in which callers receive it. trustOnlyInQtDefaults hands the
 * authority's PEM to Qt.
 */
#include "test_certificate_authority.h"

#include <QByteArray>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <stdexcept>

namespace testsupport {
namespace {

    // The free function is a template argument, so the pointers below carry no function pointer,
    // and they release their object also when check throws.
    template <typename T, void (*Free)(T*)> struct Deleter {
        void operator()(T* p) const { Free(p); }
    };
    using KeyPtr = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY, EVP_PKEY_free>>;
    using CertPtr = std::unique_ptr<X509, Deleter<X509, X509_free>>;
    using BioPtr = std::unique_ptr<BIO, Deleter<BIO, BIO_free_all>>;
    using ExtPtr = std::unique_ptr<X509_EXTENSION, Deleter<X509_EXTENSION, X509_EXTENSION_free>>;

    void check(bool ok, const char* what)
    {
        if (!ok)
            throw std::runtime_error(std::string("test certificate authority: ") + what + " failed");
    }

    KeyPtr makeKey()
    {
        KeyPtr key(EVP_EC_gen("P-256"));
        check(key != nullptr, "key generation");
        return key;
    }

    std::string bioText(BIO* bio)
    {
        // |data| points into the BIO's own buffer, which has no terminating zero; the text is
        // copied out by size before the BIO is freed.
        char* data = nullptr;
        const long size = BIO_get_mem_data(bio, &data);
        return std::string(data, static_cast<size_t>(size));
    }

    std::string toBase64(const unsigned char* data, int size)
    {
        // Base64 takes 4 characters for every 3 bytes begun, and EVP_EncodeBlock adds a
        // terminating zero. A 32-byte digest gives 4 * 11 + 1 = 45 bytes, cut to 44 afterwards.
        std::string out(4 * ((size + 2) / 3) + 1, '\0');
        const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), data, size);
        out.resize(static_cast<size_t>(written));
        return out;
    }

    // The context names both certificates because some values are computed from them: "hash" reads
    // the public key of |cert|, "keyid:always" the key identifier of |issuer|. Both must be in
    // place before the call. For the authority itself the two are the same certificate.
    void addExtension(X509* cert, X509* issuer, int nid, const std::string& value)
    {
        X509V3_CTX ctx;
        X509V3_set_ctx_nodb(&ctx);
        X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
        ExtPtr ext(X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str()));
        check(ext != nullptr, "certificate extension");
        // X509_add_ext stores a copy, so |ext| is still freed here; -1 appends it after the
        // others.
        check(X509_add_ext(cert, ext.get(), -1) == 1, "adding an extension");
    }

    CertPtr makeCertificate(
        EVP_PKEY* key, const std::string& commonName, std::chrono::seconds notBefore, std::chrono::seconds notAfter)
    {
        CertPtr cert(X509_new());
        check(cert != nullptr, "certificate allocation");
        check(X509_set_version(cert.get(), X509_VERSION_3) == 1, "setting the version");
        // A random serial keeps certificates of one authority apart without a counter. Clearing
        // the top bit (0xff becomes 0x7f) lets the number fit 16 bytes in DER, which would
        // otherwise put a zero byte in front to keep it positive.
        unsigned char serial[16];
        check(RAND_bytes(serial, sizeof serial) == 1, "serial number");
        serial[0] &= 0x7f;
        BIGNUM* bn = BN_bin2bn(serial, sizeof serial, nullptr);
        check(bn != nullptr && BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(cert.get())) != nullptr, "serial number");
        BN_free(bn);
        // Both offsets are seconds from now: hours(-1) becomes -3600, so the certificate is
        // already valid when it is made.
        X509_gmtime_adj(X509_getm_notBefore(cert.get()), static_cast<long>(notBefore.count()));
        X509_gmtime_adj(X509_getm_notAfter(cert.get()), static_cast<long>(notAfter.count()));
        // This is the certificate's own name object, not a copy, so the entry added below lands in
        // the certificate directly.
        X509_NAME* name = X509_get_subject_name(cert.get());
        check(X509_NAME_add_entry_by_txt(
                  name, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>(commonName.c_str()), -1, -1, 0)
                == 1,
            "subject name");
        // The certificate takes its own reference to the key; the caller keeps and frees its own.
        check(X509_set_pubkey(cert.get(), key) == 1, "public key");
        return cert;
    }

    IssuedCertificate describe(X509* cert, EVP_PKEY* key)
    {
        IssuedCertificate issued;
        BioPtr certBio(BIO_new(BIO_s_mem()));
        check(PEM_write_bio_X509(certBio.get(), cert) == 1, "certificate PEM");
        issued.certificatePem = bioText(certBio.get());
        BioPtr keyBio(BIO_new(BIO_s_mem()));
        // No cipher and no passphrase are given, so the key is written unencrypted and can be
        // loaded without a password.
        check(PEM_write_bio_PrivateKey(keyBio.get(), key, nullptr, nullptr, 0, nullptr, nullptr) == 1, "key PEM");
        issued.privateKeyPem = bioText(keyBio.get());

        // With a null pointer i2d_PUBKEY allocates the buffer itself. It is released before the
        // digest's result is checked, so a throw there does not leak it.
        unsigned char* der = nullptr;
        const int derSize = i2d_PUBKEY(key, &der);
        check(derSize > 0, "public key DER");
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int digestSize = 0;
        const bool digested = EVP_Digest(der, static_cast<size_t>(derSize), digest, &digestSize, EVP_sha256(), nullptr);
        OPENSSL_free(der);
        check(digested, "public key digest");
        issued.spkiSha256.assign(reinterpret_cast<const char*>(digest), digestSize);
        issued.spkiSha256Base64 = toBase64(digest, static_cast<int>(digestSize));
        return issued;
    }

} // namespace

// |authority| is the text form, made once in the constructor, so that authority() can return a
// reference to it.
struct TestCertificateAuthority::Private {
    KeyPtr key;
    CertPtr cert;
    IssuedCertificate authority;
};

TestCertificateAuthority::TestCertificateAuthority(const std::string& commonName)
    : d(std::make_unique<Private>())
{
    d->key = makeKey();
    // Seven days, well past the 24 hours an issued certificate lasts by default.
    d->cert = makeCertificate(d->key.get(), commonName, std::chrono::hours(-1), std::chrono::hours(24 * 7));
    // Issuer and subject are the same name, which together with signing by its own key makes the
    // certificate self-signed.
    check(X509_set_issuer_name(d->cert.get(), X509_get_subject_name(d->cert.get())) == 1, "issuer name");
    addExtension(d->cert.get(), d->cert.get(), NID_basic_constraints, "critical,CA:TRUE");
    addExtension(d->cert.get(), d->cert.get(), NID_key_usage, "critical,keyCertSign,cRLSign");
    // issue() depends on this identifier: its "keyid:always" copies it from the authority and
    // fails without it.
    addExtension(d->cert.get(), d->cert.get(), NID_subject_key_identifier, "hash");
    check(X509_sign(d->cert.get(), d->key.get(), EVP_sha256()) > 0, "signing the authority");
    d->authority = describe(d->cert.get(), d->key.get());
}

TestCertificateAuthority::~TestCertificateAuthority() = default;

const IssuedCertificate& TestCertificateAuthority::authority() const { return d->authority; }

// Each call makes a new key and serial, so two equal requests give two different certificates with
// different pins. The authority is only read.
IssuedCertificate TestCertificateAuthority::issue(const CertificateRequest& request) const
{
    KeyPtr key = makeKey();
    CertPtr cert = makeCertificate(key.get(), request.commonName, request.notBefore, request.notAfter);
    // A client finds the signer by name, so this must equal the authority's subject.
    check(X509_set_issuer_name(cert.get(), X509_get_subject_name(d->cert.get())) == 1, "issuer name");
    addExtension(cert.get(), d->cert.get(), NID_basic_constraints, "critical,CA:FALSE");
    addExtension(cert.get(), d->cert.get(), NID_key_usage, "critical,digitalSignature,keyEncipherment");
    addExtension(cert.get(), d->cert.get(), NID_ext_key_usage, "serverAuth");
    addExtension(cert.get(), d->cert.get(), NID_subject_key_identifier, "hash");
    addExtension(cert.get(), d->cert.get(), NID_authority_key_identifier, "keyid:always");
    std::string altNames;
    for (const auto& dns : request.dnsNames)
        altNames += (altNames.empty() ? "" : ",") + std::string("DNS:") + dns;
    for (const auto& ip : request.ipAddresses)
        altNames += (altNames.empty() ? "" : ",") + std::string("IP:") + ip;
    if (!altNames.empty())
        addExtension(cert.get(), d->cert.get(), NID_subject_alt_name, altNames);
    check(X509_sign(cert.get(), d->key.get(), EVP_sha256()) > 0, "signing the certificate");
    return describe(cert.get(), key.get());
}

TestCertificateAuthority& programAuthority()
{
    // Made at the first call, and only once even when several threads arrive together; every
    // caller shares the same key.
    static TestCertificateAuthority authority;
    return authority;
}

void trustOnlyInQtDefaults(const TestCertificateAuthority& authority)
{
    // This is a copy, so nothing changes until it is set again below. The list of authorities is
    // replaced, not extended, which shuts out the system's own.
    auto configuration = QSslConfiguration::defaultConfiguration();
    configuration.setCaCertificates(
        { QSslCertificate(QByteArray::fromStdString(authority.certificatePem()), QSsl::Pem) });
    QSslConfiguration::setDefaultConfiguration(configuration);
}

} // namespace testsupport
