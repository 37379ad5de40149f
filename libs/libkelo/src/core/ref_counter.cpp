/*
 * Counts holders and emits isZeroChanged only when the count leaves or reaches zero. A guard
 * increments its counter when attached and decrements it when the counter is replaced or cleared,
 * or when the guard dies.
 */
#include "core/ref_counter.h"

#include "flog.h"

RefCounter::RefCounter(QObject* parent)
    : QObject(parent)
{
}

void RefCounter::incCounter()
{
    if (m_count++ == 0)
        emit isZeroChanged(false);
}

void RefCounter::decCounter()
{
    if (m_count == 0) {
        FLOG_ERROR << "trying to decrement a refCounter that is already zero" << flog::makeField("obj", this);
        return;
    }
    if (--m_count == 0)
        emit isZeroChanged(true);
}

RefCounterScopedGuard::RefCounterScopedGuard(QObject* parent)
    : QObject(parent)
{
}

RefCounterScopedGuard::RefCounterScopedGuard(RefCounter* counter, QObject* parent)
    : QObject(parent)
{
    setRefCounter(counter);
}

RefCounterScopedGuard::~RefCounterScopedGuard()
{
    if (!m_counter)
        return;
    release();
    emit refCounterChanged();
}

void RefCounterScopedGuard::setRefCounter(RefCounter* counter)
{
    if (counter == m_counter)
        return;
    // The old count is given back before the new one is taken; a null counter just detaches.
    if (m_counter)
        release();
    m_counter = counter;
    if (m_counter) {
        m_counter->incCounter();
        // A counter destroyed first is forgotten without a decrement.
        connect(m_counter, &QObject::destroyed, this, [this] {
            m_counter = nullptr;
            emit refCounterChanged();
        });
    }
    emit refCounterChanged();
}

void RefCounterScopedGuard::release()
{
    m_counter->decCounter();
    // Without this, the old counter's later destruction would clear m_counter even when it holds
    // another one.
    disconnect(m_counter, nullptr, this, nullptr);
    m_counter = nullptr;
}
