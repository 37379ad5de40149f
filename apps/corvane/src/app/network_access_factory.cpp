/*
 * Gives the QML engine network managers that share one credential record with the factory that
 * made them. A request passes through the manager's createRequest(), which first checks the origin
 * it names, if any, and then lets the record add the Authorization header when scheme, host and
 * port match. Because the record is shared, a change through setHostCredential() also affects the
 * later requests of managers that exist already. The record's mutex guards its fields, since
 * managers may run on other threads.
 */
#include "network_access_factory.h"

#include "flog.h"

#include <QMutex>
#include <QMutexLocker>
#include <QNetworkAccessManager>
#include <QUrl>

// Shared by the factory and its managers, which live on the engine's loader
// threads as well.
struct TransferTimeoutNetworkAccessManagerFactory::Credential {
    mutable QMutex mutex;
    QString host;
    int port = -1;
    QByteArray authorization;

    // Returns the request unchanged or a changed copy; the caller's request is not touched. The
    // lock is held until the return, so host, port and value come from the same
    // setHostCredential() call.
    QNetworkRequest decorated(const QNetworkRequest& request) const
    {
        const QUrl url = request.url();
        QMutexLocker lock(&mutex);
        if (host.isEmpty() || authorization.isEmpty())
            return request;
        // Both sides fill in 443 for a missing port, so a credential set for "name" matches https
        // addresses with ":443" or no port, but not ":8443".
        if (url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0
            || url.host(QUrl::FullyDecoded).compare(host, Qt::CaseInsensitive) != 0 || url.port(443) != port)
            return request;
        QNetworkRequest withCredential(request);
        withCredential.setRawHeader(QByteArrayLiteral("Authorization"), authorization);
        // A redirect elsewhere must not take the credential along.
        withCredential.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
        return withCredential;
    }
};

namespace {

// "scheme://host:port" of |url|, lower case, with the scheme's default port.
QString originOf(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    const int port = url.port(scheme == QLatin1String("https") ? 443 : scheme == QLatin1String("http") ? 80 : -1);
    return scheme + QLatin1String("://") + url.host(QUrl::FullyDecoded).toLower() + u':' + QString::number(port);
}

class CredentialNetworkAccessManager : public QNetworkAccessManager {
public:
    CredentialNetworkAccessManager(
        std::shared_ptr<const TransferTimeoutNetworkAccessManagerFactory::Credential> credential, QObject* parent)
        : QNetworkAccessManager(parent)
        , m_credential(std::move(credential))
    {
    }

protected:
    QNetworkReply* createRequest(Operation operation, const QNetworkRequest& request, QIODevice* data) override
    {
        const QByteArray header(TransferTimeoutNetworkAccessManagerFactory::sameOriginHeader);
        // Only requests that carry the header are held to an origin; the others go straight to the
        // credential check.
        if (!request.hasRawHeader(header))
            return QNetworkAccessManager::createRequest(operation, m_credential->decorated(request), data);
        QNetworkRequest sent(request);
        // A null value removes the header from the copy, and this comes before both ways of
        // sending. The origin is still read from the untouched request below.
        sent.setRawHeader(header, QByteArray());
        const QUrl origin(QString::fromUtf8(request.rawHeader(header)));
        // An empty header value gives an invalid URL, so it is refused as well.
        if (!origin.isValid() || originOf(origin) != originOf(request.url())) {
            FLOG_WARNING << "refused a request that left its origin" << flog::makeField("origin", originOf(origin))
                         << flog::makeField("to", originOf(request.url()));
            // An address of no scheme: the reply fails at once.
            sent.setUrl(QUrl(QStringLiteral("refused:")));
            return QNetworkAccessManager::createRequest(operation, sent, data);
        }
        return QNetworkAccessManager::createRequest(operation, m_credential->decorated(sent), data);
    }

private:
    // Shared ownership keeps the record alive for managers that outlive the factory; they only
    // read it.
    const std::shared_ptr<const TransferTimeoutNetworkAccessManagerFactory::Credential> m_credential;
};

} // namespace

TransferTimeoutNetworkAccessManagerFactory::TransferTimeoutNetworkAccessManagerFactory(int transferTimeoutMs)
    : m_transferTimeoutMs(transferTimeoutMs)
    , m_credential(std::make_shared<Credential>())
{
}

TransferTimeoutNetworkAccessManagerFactory::~TransferTimeoutNetworkAccessManagerFactory() = default;

// Called on the engine's loader threads as well: each call makes a manager of
// its own, owned by |parent|.
QNetworkAccessManager* TransferTimeoutNetworkAccessManagerFactory::create(QObject* parent)
{
    auto* manager = new CredentialNetworkAccessManager(m_credential, parent);
    manager->setTransferTimeout(m_transferTimeoutMs);
    return manager;
}

void TransferTimeoutNetworkAccessManagerFactory::setHostCredential(const QString& host, const QByteArray& authorization)
{
    // "name:port" as an address gives it; a name alone means the https port.
    const QUrl parsed = QUrl(QStringLiteral("https://") + host, QUrl::StrictMode);
    // Anything beyond a name and port makes the input unusable, and unusable input clears the
    // credential instead of keeping the previous one: even "name/" does so, as its path is "/".
    const bool usable = !host.isEmpty() && !authorization.isEmpty() && parsed.isValid() && parsed.userInfo().isEmpty()
        && parsed.path().isEmpty() && !parsed.hasQuery() && !parsed.hasFragment();
    // The three fields change under one lock, so no request pairs the new host with the old value.
    QMutexLocker lock(&m_credential->mutex);
    m_credential->host = usable ? parsed.host(QUrl::FullyDecoded) : QString();
    m_credential->port = usable ? parsed.port(443) : -1;
    m_credential->authorization = usable ? authorization : QByteArray();
}

QNetworkRequest TransferTimeoutNetworkAccessManagerFactory::decorated(const QNetworkRequest& request) const
{
    return m_credential->decorated(request);
}
