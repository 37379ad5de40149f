// A certificate authority made at test time: its key never leaves the process
// and nothing trusts it outside the test that made it.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace testsupport {

// A certificate with its private key, both PEM encoded.
struct IssuedCertificate {
    std::string certificatePem;
    std::string privateKeyPem;
    // SHA-256 of the DER SubjectPublicKeyInfo, raw (32 bytes) and base64, as used by pins.
    std::string spkiSha256;
    std::string spkiSha256Base64;
};

struct CertificateRequest {
    std::string commonName = "localhost";
    std::vector<std::string> dnsNames = { "localhost" };
    std::vector<std::string> ipAddresses = { "127.0.0.1" };
    // Validity relative to now; a negative end makes an expired certificate.
    std::chrono::seconds notBefore = std::chrono::hours(-1);
    std::chrono::seconds notAfter = std::chrono::hours(24);
};

class TestCertificateAuthority {
public:
    explicit TestCertificateAuthority(const std::string& commonName = "Corvane Test CA");
    ~TestCertificateAuthority();
    TestCertificateAuthority(const TestCertificateAuthority&) = delete;
    TestCertificateAuthority& operator=(const TestCertificateAuthority&) = delete;

    // The CA's own certificate: what a client must trust to accept issued certificates.
    const IssuedCertificate& authority() const;
    const std::string& certificatePem() const { return authority().certificatePem; }

    // A server certificate for the given names, signed by this authority (P-256 key).
    IssuedCertificate issue(const CertificateRequest& request = {}) const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// One authority for the whole test program, made on first use.
TestCertificateAuthority& programAuthority();

// Makes |authority| the one authority that Qt's default TLS configuration of
// this program trusts.
void trustOnlyInQtDefaults(const TestCertificateAuthority& authority);

} // namespace testsupport
