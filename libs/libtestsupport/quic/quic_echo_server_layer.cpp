// The echo server on a QUIC layer of its own: it opens the layer's table,
// linked into its program, and closes it with the server.
#include "quic_echo_server.h"

#include <stdexcept>

namespace testsupport {

namespace {

    const QUIC_API_TABLE* openLayer()
    {
        const QUIC_API_TABLE* api = nullptr;
        if (QUIC_FAILED(MsQuicOpen2(&api)))
            throw std::runtime_error("quic echo server: cannot open the QUIC layer");
        return api;
    }

} // namespace

QuicEchoServer::QuicEchoServer(const IssuedCertificate& certificate)
    : QuicEchoServer(certificate, Options())
{
}

QuicEchoServer::QuicEchoServer(const IssuedCertificate& certificate, const Options& options)
    : QuicEchoServer(openLayer(), certificate, options)
{
    m_closeLayer = &MsQuicClose;
}

} // namespace testsupport
