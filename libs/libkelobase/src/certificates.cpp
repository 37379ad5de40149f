#include "certificates.h"

#include "flog.h"

#include <QByteArray>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSslConfiguration>
#include <private/qsslsocket_p.h>

#include <pthread.h>

#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>

// Roots that only the test-support library defines, so that tests can trust an
// authority they make at run time. The client never links a definition: the
// reference stays unresolved (null) there and adds nothing.
namespace testsupport {
void testRootCertificates(QList<QSslCertificate>& out) __attribute__((weak));
}

namespace {

constexpr char kBegin[] = "-----BEGIN CERTIFICATE-----";
constexpr char kEnd[] = "-----END CERTIFICATE-----";

// Moves |at| past a line feed ("\n" or "\r\n"); false when there is none.
bool skipLineFeed(const QByteArray& text, qsizetype& at)
{
    if (at < text.size() && text[at] == '\r')
        ++at;
    if (at < text.size() && text[at] == '\n') {
        ++at;
        return true;
    }
    return false;
}

// Appends the DER bytes of every PEM certificate block of |pem|, read the way
// the TLS library reads a PEM file: a block starts with its marker line and
// ends with its end marker; a malformed block ends the file.
void appendDerBlocks(const QByteArray& pem, QList<QByteArray>& out)
{
    qsizetype offset = 0;
    while (true) {
        qsizetype start = pem.indexOf(kBegin, offset);
        if (start < 0)
            return;
        start += qsizetype(sizeof kBegin) - 1;
        if (!skipLineFeed(pem, start))
            return;
        const qsizetype end = pem.indexOf(kEnd, start);
        if (end < 0)
            return;
        offset = end + qsizetype(sizeof kEnd) - 1;
        if (offset < pem.size() && !skipLineFeed(pem, offset))
            return;
        out << QByteArray::fromBase64(QByteArray::fromRawData(pem.constData() + start, end - start));
    }
}

// The files the system's roots are read from: every *.pem and *.crt file of
// the TLS library's certificate folders (each real file once, however many
// links lead to it) and the bundles of systems that keep them elsewhere.
QStringList systemRootFiles()
{
    QSet<QString> files { QStringLiteral("/etc/pki/tls/certs/ca-bundle.crt"),
        QStringLiteral("/usr/local/share/certs/ca-root-nss.crt") };
    const QStringList patterns { QStringLiteral("*.pem"), QStringLiteral("*.crt") };
    for (const QByteArray& directory : QSslSocketPrivate::unixRootCertDirectories()) {
        QDirIterator it(QString::fromLatin1(directory), patterns, QDir::Files);
        while (it.hasNext()) {
            const QString canonical = it.nextFileInfo().canonicalFilePath();
            if (!canonical.isEmpty())
                files.insert(canonical);
        }
    }
    return QStringList(files.cbegin(), files.cend());
}

// The system's roots; stops early (returning nothing) once |cancel| is set.
std::optional<QList<QSslCertificate>> readSystemRoots(const std::atomic<bool>* cancel)
{
    // The same certificate sits in the bundle and in a file of its own: parse
    // each distinct encoding once.
    const auto cancelled = [cancel] { return cancel && cancel->load(std::memory_order_relaxed); };
    QList<QByteArray> blocks;
    for (const QString& path : systemRootFiles()) {
        if (cancelled())
            return std::nullopt;
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            appendDerBlocks(file.readAll(), blocks);
    }
    QSet<QByteArray> seen;
    QList<QSslCertificate> roots;
    for (const QByteArray& der : std::as_const(blocks)) {
        if (cancelled())
            return std::nullopt;
        if (der.isEmpty() || seen.contains(der))
            continue;
        seen.insert(der);
        QSslCertificate certificate(der, QSsl::Der);
        if (!certificate.isNull())
            roots << certificate;
    }
    const QSet<QSslCertificate> unique(roots.cbegin(), roots.cend());
    return QList<QSslCertificate>(unique.cbegin(), unique.cend());
}

// Installs the system's and the built-in roots; false when |cancel| stopped it first.
bool installRootCertificates(const std::atomic<bool>* cancel)
{
    std::optional<QList<QSslCertificate>> system = readSystemRoots(cancel);
    if (!system)
        return false;
    QList<QSslCertificate> certificates = std::move(*system);
    const QStringList files = rootCertificateFiles();
    for (const QString& file : files) {
        if (!QFile::exists(file)) {
            FLOG_WARNING << "root certificate not available in this build" << flog::makeField("file", file);
            continue;
        }
        certificates << certFromFile(file);
    }
    if (testsupport::testRootCertificates)
        testsupport::testRootCertificates(certificates);
    if (cancel && cancel->load(std::memory_order_relaxed))
        return false;
    const QSet<QSslCertificate> unique(certificates.cbegin(), certificates.cend());
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setCaCertificates(QList<QSslCertificate>(unique.cbegin(), unique.cend()));
    QSslConfiguration::setDefaultConfiguration(configuration);
    return true;
}

// The one background load of the process.
class RootCertificateLoad {
public:
    ~RootCertificateLoad() { stop(); }

    void start()
    {
        std::lock_guard lock(m_mutex);
        if (m_started)
            return;
        m_started = true;
        m_thread = std::thread([this] { run(); });
    }

    bool settled()
    {
        std::lock_guard lock(m_mutex);
        return !m_started || m_finished;
    }

    bool await()
    {
        std::unique_lock lock(m_mutex);
        m_done.wait(lock, [this] { return !m_started || m_finished; });
        return !m_started || m_installed;
    }

    void finish()
    {
        stop();
        std::lock_guard lock(m_mutex);
        if (m_failure)
            throw flog::exception(*m_failure);
        if (m_otherFailure)
            std::rethrow_exception(m_otherFailure);
    }

private:
    void stop()
    {
        m_cancel.store(true, std::memory_order_relaxed);
        if (m_thread.joinable())
            m_thread.join();
    }

    void run()
    {
        pthread_setname_np(pthread_self(), "RootCerts");
        QElapsedTimer timer;
        timer.start();
        std::optional<flog::exception> failure;
        std::exception_ptr otherFailure;
        bool installed = false;
        try {
            installed = installRootCertificates(&m_cancel);
        } catch (flog::exception& e) {
            failure.emplace(e);
            FLOG_ERROR << "loading the root certificates failed" << e;
        } catch (const std::exception& e) {
            otherFailure = std::current_exception();
            FLOG_ERROR << "loading the root certificates failed" << flog::makeField("error", e.what());
        }
        if (installed) {
            FLOG_DEBUG << "root certificates installed"
                       << flog::makeField("count", QSslConfiguration::defaultConfiguration().caCertificates().size())
                       << flog::makeField("duration", std::chrono::milliseconds(timer.elapsed()));
        }
        std::lock_guard lock(m_mutex);
        m_failure = std::move(failure);
        m_otherFailure = otherFailure;
        m_installed = installed;
        m_finished = true;
        m_done.notify_all();
    }

    std::mutex m_mutex;
    std::condition_variable m_done;
    std::thread m_thread;
    std::atomic<bool> m_cancel { false };
    bool m_started = false;
    bool m_finished = false;
    bool m_installed = false;
    std::optional<flog::exception> m_failure;
    std::exception_ptr m_otherFailure;
};

RootCertificateLoad& rootCertificateLoad()
{
    static RootCertificateLoad load;
    return load;
}

} // namespace

void initCertificates()
{
    Q_INIT_RESOURCE(kelobase_certs);
    rootCertificateLoad().start();
}

bool awaitRootCertificates() { return rootCertificateLoad().await(); }

bool rootCertificatesSettled() { return rootCertificateLoad().settled(); }

void finishRootCertificates() { rootCertificateLoad().finish(); }

void loadRootCertificates() { installRootCertificates(nullptr); }

QList<QSslCertificate> systemRootCertificates() { return *readSystemRoots(nullptr); }

QStringList rootCertificateFiles()
{
    static const char* const names[] = {
        "BaltimoreCyberTrustRoot.crt",
        "CybertrustGlobalRoot.crt",
        "DigiCertAssuredIDRootCA.crt",
        "DigiCertAssuredIDRootG2.crt",
        "DigiCertAssuredIDRootG3.crt",
        "DigiCertFederatedIDRootCA.crt",
        "DigiCertGlobalRootCA.crt",
        "DigiCertGlobalRootG2.crt",
        "DigiCertGlobalRootG3.crt",
        "DigiCertHighAssuranceEVRootCA.crt",
        "DigiCertPrivateServicesRoot.crt",
        "DigiCertTrustedRootG4.crt",
        "GTECyberTrustGlobalRoot.crt",
        "VerizonGlobalRootCA.crt",
        "lets-encrypt-isrgrootx1.crt",
        "USERTrustRSACertificationAuthority.crt",
        "thawte-tls-rsa-ca-g1.crt",
    };
    QStringList files;
    for (const char* name : names)
        files << QStringLiteral(":/certs/") + QLatin1String(name);
    return files;
}

QSslCertificate certFromFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw FLOG_EXCEPTION("failed to open certificate file") << flog::makeField("file", path);
    QSslCertificate certificate(&file, QSsl::Pem);
    if (certificate.isNull())
        throw FLOG_EXCEPTION("certificate in file is not valid") << flog::makeField("file", path);
    return certificate;
}
