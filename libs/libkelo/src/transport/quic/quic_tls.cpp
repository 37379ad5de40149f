/*
 * Holds the priority string, which removes the default versions, ciphers and groups before it adds
 * the allowed ones, and allocates certificate credentials in an owning pointer that is empty on
 * failure.
 */
#include "transport/quic/quic_tls.h"

namespace quic {

const char* const kQuicTlsPriority = "NORMAL:-VERS-ALL:+VERS-TLS1.3:-CIPHER-ALL:+AES-128-GCM:+AES-256-GCM:"
                                     "+CHACHA20-POLY1305:+AES-128-CCM:-GROUP-ALL:+GROUP-X25519:+GROUP-SECP256R1:"
                                     "+GROUP-SECP384R1:+GROUP-SECP521R1:%DISABLE_TLS13_COMPAT_MODE";

CertificateCredentials makeCertificateCredentials()
{
    gnutls_certificate_credentials_t raw = nullptr;
    if (gnutls_certificate_allocate_credentials(&raw) != GNUTLS_E_SUCCESS)
        return {};
    return CertificateCredentials(raw);
}

} // namespace quic
