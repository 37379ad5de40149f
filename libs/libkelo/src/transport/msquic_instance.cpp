/*
 * Opens the QUIC library on demand and builds the registration and client configuration that
 * connections are opened with. A weak pointer remembers the live instance, so get() shares it
 * while some caller holds it and builds a new one afterwards. A step that fails in initialize()
 * undoes the earlier ones through cleanup(), and get() then returns null and tries afresh at the
 * next call.
 */
#include "transport/msquic_instance.h"

#include "certificates.h"
#include "core/feature_library.h"
#include "flog.h"

#include <QSslCertificate>
#include <QSslConfiguration>
#include <mutex>

namespace {
// Guards the two variables below, and is held through the whole of get(), so two threads asking at
// once cannot build two instances.
std::mutex instanceMutex;
// Weak, so that this variable does not keep the layer open: the last holder's release destroys the
// instance.
std::weak_ptr<MsQuicInstance> liveInstance;
MsQuicInstance::Options nextOptions;

featurelibrary::OnceOpenedLibrary& library()
{
    // Allocated once and not deleted, so no static destructor runs for it at exit while other code
    // may still use the library.
    static auto* library = new featurelibrary::OnceOpenedLibrary(
        [] { return featurelibrary::pathBesideCode(QStringLiteral("libkelo_quic.so")); }, kQuicLibraryEntrySymbol,
        "the QUIC layer's library cannot be opened: no media connection over QUIC", "opened the QUIC layer's library");
    return *library;
}

} // namespace

QString MsQuicInstance::libraryPath() { return library().path(); }

QString MsQuicInstance::libraryError() { return library().error(); }

void MsQuicInstance::setLibraryPathForTesting(const QString& path) { library().setPathForTesting(path); }

// A live instance keeps the copy it was given in get(); a change here shows only once that one is
// gone.
void MsQuicInstance::setOptions(const Options& options)
{
    std::lock_guard lock(instanceMutex);
    nextOptions = options;
}

MsQuicInstance::Options MsQuicInstance::options()
{
    std::lock_guard lock(instanceMutex);
    return nextOptions;
}

std::shared_ptr<MsQuicInstance> MsQuicInstance::get()
{
    std::lock_guard lock(instanceMutex);
    if (auto instance = liveInstance.lock())
        return instance;
    FLOG_DEBUG << "MsQuicInstance created";
    auto instance = std::make_shared<MsQuicInstance>();
    // Must precede initialize(), which reads the ALPN, limits and time-outs from this copy.
    instance->m_options = nextOptions;
    // On failure the instance dies here and liveInstance is left as it was.
    if (!instance->initialize())
        return {};
    liveInstance = instance;
    return instance;
}

MsQuicInstance::MsQuicInstance() = default;

MsQuicInstance::~MsQuicInstance()
{
    cleanup();
    FLOG_DEBUG << "MsQuicInstance destroyed";
}

// Joins the default configuration's CA certificates into one PEM text. Empty when the roots did
// not load or the list has none.
QByteArray MsQuicInstance::createCaBundle()
{
    QByteArray bundle;
    // The roots load at start-up; without them no peer is trusted.
    if (!awaitRootCertificates()) {
        FLOG_ERROR << "no quic connection without the root certificates";
        return bundle;
    }
    const auto certificates = QSslConfiguration::defaultConfiguration().caCertificates();
    for (const auto& certificate : certificates) {
        bundle += certificate.toPem();
        bundle += '\n';
    }
    if (certificates.isEmpty())
        FLOG_ERROR << "No CA certificates found in Qt configuration";
    return bundle;
}

bool MsQuicInstance::initialize()
{
    const QuicLibraryFunctions* layer = library().functions<QuicLibraryFunctions>();
    if (!layer)
        return false;
    QUIC_STATUS status = layer->open(&api);
    if (QUIC_FAILED(status)) {
        FLOG_ERROR << "MsQuicOpen2 failed" << flog::makeField("status", status);
        api = nullptr;
        return false;
    }
    // Set as soon as the table is open, since cleanup() calls it whenever api is not null.
    m_close = layer->close;
    const QUIC_REGISTRATION_CONFIG registrationConfig { "corvane.media/1", QUIC_EXECUTION_PROFILE_LOW_LATENCY };
    status = api->RegistrationOpen(&registrationConfig, &registration);
    if (QUIC_FAILED(status)) {
        FLOG_ERROR << "RegistrationOpen failed" << flog::makeField("status", status);
        cleanup();
        return false;
    }
    const QUIC_BUFFER alpn { static_cast<uint32_t>(m_options.alpn.size()),
        reinterpret_cast<uint8_t*>(m_options.alpn.data()) };
    QUIC_SETTINGS settings {};
    settings.IdleTimeoutMs = m_options.idleTimeoutMs;
    settings.PeerBidiStreamCount = m_options.peerBidiStreamCount;
    settings.PeerUnidiStreamCount = m_options.peerUnidiStreamCount;
    settings.DatagramReceiveEnabled = m_options.datagramReceiveEnabled;
    // Names the fields filled in above; the handshake time-out joins them only when an option sets
    // it.
    settings.IsSetFlags = QUIC_SETTING_IDLE_TIMEOUT | QUIC_SETTING_PEER_BIDI_STREAM_COUNT
        | QUIC_SETTING_PEER_UNIDI_STREAM_COUNT | QUIC_SETTING_DATAGRAM_RECEIVE_ENABLED;
    if (m_options.handshakeTimeoutMs > 0) {
        settings.HandshakeIdleTimeoutMs = m_options.handshakeTimeoutMs;
        settings.IsSetFlags |= QUIC_SETTING_HANDSHAKE_IDLE_TIMEOUT;
    }
    status = api->ConfigurationOpen(registration, &alpn, 1, &settings, sizeof settings, nullptr, &configuration);
    if (QUIC_FAILED(status)) {
        FLOG_ERROR << "ConfigurationOpen failed" << flog::makeField("status", status);
        cleanup();
        return false;
    }
    const QByteArray bundle = createCaBundle();
    QUIC_CREDENTIAL_CONFIG credential {};
    credential.Type = QUIC_CREDENTIAL_TYPE_NONE;
    credential.Flags = QUIC_CREDENTIAL_FLAG_CLIENT | QUIC_CREDENTIAL_FLAG_INDICATE_CERTIFICATE_RECEIVED;
    if (!bundle.isEmpty()) {
        // The credential gets a bare pointer into this text, so it is kept in a member that
        // outlives this function rather than in the local.
        caBundle = bundle;
        credential.Flags |= QUIC_CREDENTIAL_FLAG_CA_CERTIFICATE_PEM_TEXT;
        credential.CaCertificateFile = caBundle.constData();
    }
    status = api->ConfigurationLoadCredential(configuration, &credential);
    if (QUIC_FAILED(status)) {
        FLOG_ERROR << "ConfigurationLoadCredential failed" << flog::makeField("status", status);
        cleanup();
        return false;
    }
    return true;
}

// Closes in the reverse order of opening, as the configuration belongs to the registration and
// both are closed through the table. Pointers are nulled on the way, so the destructor can run
// this again after a failed initialize() without closing anything twice.
void MsQuicInstance::cleanup()
{
    if (api) {
        if (configuration)
            api->ConfigurationClose(configuration);
        configuration = nullptr;
        if (registration)
            api->RegistrationClose(registration);
        registration = nullptr;
        m_close(api);
        api = nullptr;
    }
    FLOG_DEBUG << "MsQuicInstance cleaned up";
}
