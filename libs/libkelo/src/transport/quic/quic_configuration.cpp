/*
 * Builds the GnuTLS certificate credentials for a client or server configuration and stores them,
 * with the flags that go with them, in the data its connections share, once loading has succeeded.
 */
#include "transport/quic/quic_configuration.h"

#include <cstring>

namespace quic {

QUIC_STATUS Configuration::loadCredential(const QUIC_CREDENTIAL_CONFIG& credential)
{
    // Built in a local first: an early return below drops it and leaves the configuration as it
    // was.
    auto credentials = makeCertificateCredentials();
    if (!credentials)
        return QUIC_STATUS_OUT_OF_MEMORY;
    const bool client = credential.Flags & QUIC_CREDENTIAL_FLAG_CLIENT;
    if (client) {
        if (credential.Type != QUIC_CREDENTIAL_TYPE_NONE)
            return QUIC_STATUS_NOT_SUPPORTED;
        if ((credential.Flags & QUIC_CREDENTIAL_FLAG_CA_CERTIFICATE_PEM_TEXT) && credential.CaCertificateFile) {
            // The cast is needed because gnutls_datum_t has no const pointer; GnuTLS only reads
            // the text.
            gnutls_datum_t pem { reinterpret_cast<unsigned char*>(const_cast<char*>(credential.CaCertificateFile)),
                static_cast<unsigned int>(std::strlen(credential.CaCertificateFile)) };
            // GnuTLS returns the number of certificates it took, so 0, a text with none in it, is
            // a failure too.
            if (gnutls_certificate_set_x509_trust_mem(credentials.get(), &pem, GNUTLS_X509_FMT_PEM) <= 0)
                return QUIC_STATUS_TLS_ERROR;
        } else if (credential.CaCertificateFile) {
            if (gnutls_certificate_set_x509_trust_file(
                    credentials.get(), credential.CaCertificateFile, GNUTLS_X509_FMT_PEM)
                <= 0)
                return QUIC_STATUS_TLS_ERROR;
        } else if (gnutls_certificate_set_x509_system_trust(credentials.get()) < 0) {
            // Here only a negative result fails; an empty system store loads, and verification
            // then finds no trusted signer.
            return QUIC_STATUS_TLS_ERROR;
        }
    } else {
        if (credential.Type != QUIC_CREDENTIAL_TYPE_CERTIFICATE_PEM || !credential.CertificatePem
            || !credential.CertificatePem->CertificatePem || !credential.CertificatePem->PrivateKeyPem)
            return QUIC_STATUS_INVALID_PARAMETER;
        const char* cert = credential.CertificatePem->CertificatePem;
        const char* key = credential.CertificatePem->PrivateKeyPem;
        gnutls_datum_t certDatum { reinterpret_cast<unsigned char*>(const_cast<char*>(cert)),
            static_cast<unsigned int>(std::strlen(cert)) };
        gnutls_datum_t keyDatum { reinterpret_cast<unsigned char*>(const_cast<char*>(key)),
            static_cast<unsigned int>(std::strlen(key)) };
        // GnuTLS also checks that the key belongs to the certificate, so a mismatched pair fails
        // here and not in a later handshake.
        if (gnutls_certificate_set_x509_key_mem2(
                credentials.get(), &certDatum, &keyDatum, GNUTLS_X509_FMT_PEM, nullptr, 0)
            < 0)
            return QUIC_STATUS_TLS_ERROR;
    }
    m_data->client = client;
    m_data->indicateCertificate = credential.Flags & QUIC_CREDENTIAL_FLAG_INDICATE_CERTIFICATE_RECEIVED;
    m_data->validateCertificate = !(credential.Flags & QUIC_CREDENTIAL_FLAG_NO_CERTIFICATE_VALIDATION);
    m_data->credentials = std::move(credentials);
    // start() and accept() refuse a configuration without this mark, so it is set after the
    // credentials are in place.
    m_data->credentialLoaded = true;
    return QUIC_STATUS_SUCCESS;
}

} // namespace quic
