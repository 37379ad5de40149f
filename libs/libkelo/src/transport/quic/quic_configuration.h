// A configuration: ALPN list, settings and TLS credentials shared by the
// connections started (or, on the server side, accepted) with it.
#pragma once

#include "transport/quic/quic_handle.h"
#include "transport/quic/quic_tls.h"

#include <memory>
#include <string>
#include <vector>

namespace quic {

struct ConfigurationData {
    std::vector<std::string> alpns;
    uint64_t idleTimeoutMs = 30000;
    uint64_t handshakeTimeoutMs = 10000;
    uint16_t peerBidiStreamCount = 0;
    uint16_t peerUnidiStreamCount = 0;
    bool datagramReceiveEnabled = false;

    bool credentialLoaded = false;
    bool client = false;
    bool indicateCertificate = false;
    bool validateCertificate = true;
    CertificateCredentials credentials;
};

class Configuration : public QuicHandle {
public:
    Configuration(Registration* registration, std::shared_ptr<ConfigurationData> data)
        : QuicHandle(Kind::Configuration, registration)
        , m_data(std::move(data))
    {
    }
    const std::shared_ptr<ConfigurationData>& data() const { return m_data; }

    QUIC_STATUS loadCredential(const QUIC_CREDENTIAL_CONFIG& credential);

private:
    std::shared_ptr<ConfigurationData> m_data;
};

} // namespace quic
