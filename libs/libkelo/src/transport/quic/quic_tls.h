// Owning wrappers of the GnuTLS objects the QUIC layer uses.
#pragma once

#include <gnutls/gnutls.h>
#include <gnutls/x509.h>
#include <memory>

namespace quic {

struct CredentialsDeleter {
    void operator()(gnutls_certificate_credentials_st* c) const { gnutls_certificate_free_credentials(c); }
};
using CertificateCredentials = std::unique_ptr<gnutls_certificate_credentials_st, CredentialsDeleter>;

struct SessionDeleter {
    void operator()(gnutls_session_int* s) const { gnutls_deinit(s); }
};
using TlsSession = std::unique_ptr<gnutls_session_int, SessionDeleter>;

CertificateCredentials makeCertificateCredentials();

// The TLS 1.3 priorities QUIC allows.
extern const char* const kQuicTlsPriority;

} // namespace quic
