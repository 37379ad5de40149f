// The network access of the QML engine (pictures such as company logos): a
// transfer that brings no data for the time-out is aborted, so a server that
// never answers counts as a failure instead of keeping the request open.
// One host may be given a credential (the release notes' staging host, whose
// pictures are not public): its requests over https carry it in their
// Authorization header and follow redirects within that origin only; no
// other request carries it, and no address ever does.
// A request that names its origin in the header sameOriginHeader (the
// engine's XMLHttpRequest, which follows every redirect itself and takes its
// headers along) is refused when it goes anywhere else: a redirect to
// another host fails instead of fetching from there. The header itself never
// goes on the wire.
#pragma once

#include <QByteArray>
#include <QNetworkRequest>
#include <QQmlNetworkAccessManagerFactory>
#include <QString>

#include <memory>

class TransferTimeoutNetworkAccessManagerFactory : public QQmlNetworkAccessManagerFactory {
public:
    static constexpr int defaultTransferTimeoutMs = 30000;
    static constexpr char sameOriginHeader[] = "X-Corvane-Same-Origin";

    explicit TransferTimeoutNetworkAccessManagerFactory(int transferTimeoutMs = defaultTransferTimeoutMs);
    ~TransferTimeoutNetworkAccessManagerFactory() override;

    QNetworkAccessManager* create(QObject* parent) override;

    // |host| ("name" or "name:port", any case; empty for none) and the
    // Authorization header value its requests carry; an empty host or value
    // takes the credential away. Any thread.
    void setHostCredential(const QString& host, const QByteArray& authorization);
    // |request| as the factory's managers send it: with the credential when
    // it goes to the credential's host over https, else unchanged. Any thread.
    QNetworkRequest decorated(const QNetworkRequest& request) const;

    struct Credential;

private:
    const int m_transferTimeoutMs;
    const std::shared_ptr<Credential> m_credential;
};
