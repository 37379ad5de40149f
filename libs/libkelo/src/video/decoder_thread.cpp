#include "video/decoder_thread.h"

DecoderThread::DecoderThread(ShutdownRegistry* registry)
    : m_monitor(registry, this)
{
}

DecoderThread::~DecoderThread()
{
    // Normally the slot is idle by now; a thread still running (its decoders
    // not yet destroyed) must end before its QThread object goes.
    // A thread that was asked to quit may still be finishing, and one still
    // running (its decoders not yet destroyed) must end before its QThread
    // object goes with the slot.
    for (QThread* thread : findChildren<QThread*>(Qt::FindDirectChildrenOnly)) {
        thread->quit();
        thread->wait();
    }
}

void DecoderThread::addDecoder(QObject* decoder)
{
    if (!m_thread) {
        m_thread = new QThread(this);
        m_thread->setObjectName("DecoderThread");
        connect(m_thread, &QThread::finished, m_thread, &QObject::deleteLater);
        m_monitor.addObject(m_thread);
        m_thread->start(QThread::NormalPriority);
    }
    ++m_decoderCount;
    decoder->moveToThread(m_thread);
    connect(decoder, &QObject::destroyed, this, &DecoderThread::removeDecoder);
}

void DecoderThread::removeDecoder(QObject*)
{
    if (--m_decoderCount > 0)
        return;
    m_decoderCount = 0;
    if (m_thread) {
        m_thread->quit();
        m_thread = nullptr;
    }
}
