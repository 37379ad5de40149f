#include "peer_thread.h"

#include "thread_handoff.h"

#include <openssl/crypto.h>

namespace testsupport {

PeerThread::PeerThread(const QString& name)
    : m_context(new QObject)
{
    m_thread.setObjectName(name);
    m_context->moveToThread(&m_thread);
    QObject::connect(&m_thread, &QThread::finished, m_context, &QObject::deleteLater);
    m_thread.start();
}

PeerThread::~PeerThread()
{
    // A joined QThread may still be ending in the system when the program
    // exits; its TLS library state is freed here so that nothing of it is left.
    runBlocking([] { OPENSSL_thread_stop(); });
    m_thread.quit();
    m_thread.wait();
}

void PeerThread::runBlocking(const std::function<void()>& work) { runOn(m_context, work); }

} // namespace testsupport
