// The network access of the QML engine (pictures such as company logos): a
// transfer that brings no data for the time-out is aborted, so a server that
// never answers counts as a failure instead of keeping the request open.
#pragma once

#include <QQmlNetworkAccessManagerFactory>

class TransferTimeoutNetworkAccessManagerFactory : public QQmlNetworkAccessManagerFactory {
public:
    static constexpr int defaultTransferTimeoutMs = 30000;

    explicit TransferTimeoutNetworkAccessManagerFactory(int transferTimeoutMs = defaultTransferTimeoutMs);

    QNetworkAccessManager* create(QObject* parent) override;

private:
    const int m_transferTimeoutMs;
};
