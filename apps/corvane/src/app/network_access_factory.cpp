#include "network_access_factory.h"

#include <QNetworkAccessManager>

TransferTimeoutNetworkAccessManagerFactory::TransferTimeoutNetworkAccessManagerFactory(int transferTimeoutMs)
    : m_transferTimeoutMs(transferTimeoutMs)
{
}

// Called on the engine's loader threads as well: each call makes a manager of
// its own, owned by |parent|.
QNetworkAccessManager* TransferTimeoutNetworkAccessManagerFactory::create(QObject* parent)
{
    auto* manager = new QNetworkAccessManager(parent);
    manager->setTransferTimeout(m_transferTimeoutMs);
    return manager;
}
