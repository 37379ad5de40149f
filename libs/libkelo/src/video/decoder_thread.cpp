#include "video/decoder_thread.h"

#include <QSemaphore>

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
    ++m_decoderCount;
    if (m_thread) {
        decoder->moveToThread(m_thread);
        connect(decoder, &QObject::destroyed, this, &DecoderThread::removeDecoder);
        return;
    }
    m_thread = new QThread(this);
    m_thread->setObjectName("DecoderThread");
    connect(m_thread, &QThread::finished, m_thread, &QObject::deleteLater);
    m_monitor.addObject(m_thread);
    // Moving an object reads the target thread's event dispatcher, which a
    // starting thread is still making: the first decoder moves in before the
    // start, and the next ones only once the thread has announced it started.
    decoder->moveToThread(m_thread);
    connect(decoder, &QObject::destroyed, this, &DecoderThread::removeDecoder);
    QSemaphore started;
    const QMetaObject::Connection announce = connect(
        m_thread, &QThread::started, m_thread, [&started] { started.release(); }, Qt::DirectConnection);
    m_thread->start(QThread::NormalPriority);
    started.acquire();
    disconnect(announce);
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
