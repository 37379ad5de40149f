/*
 * Runs both directions through one single-shot timer: setTargetValue() records the target and
 * starts it, and flush(), the only place that changes the value, copies the target over.
 */
#include "core/delayed_flag.h"

DelayedFlag::DelayedFlag(QObject* parent)
    : QObject(parent)
    , m_timer(this)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &DelayedFlag::flush);
}

void DelayedFlag::setTargetValue(bool target)
{
    if (target == m_targetValue)
        return;
    m_targetValue = target;
    emit targetValueChanged();
    // The target is back at the visible value: with delayOn at 500, true followed by false after
    // 200 ms stops the timer and valueChanged() is not emitted.
    if (m_targetValue == m_value) {
        m_timer.stop();
        return;
    }
    const int delay = m_targetValue ? m_delayOn : m_delayOff;
    if (delay > 0) {
        m_timer.start(delay);
        return;
    }
    flush();
}

void DelayedFlag::setDelayOn(int milliseconds)
{
    if (milliseconds == m_delayOn)
        return;
    m_delayOn = milliseconds;
    emit delayOnChanged();
    applyDelayChange(true, milliseconds);
}

void DelayedFlag::setDelayOff(int milliseconds)
{
    if (milliseconds == m_delayOff)
        return;
    m_delayOff = milliseconds;
    emit delayOffChanged();
    applyDelayChange(false, milliseconds);
}

void DelayedFlag::applyDelayChange(bool direction, int delay)
{
    // A new positive delay does not touch a timer that is already running; it counts from the next
    // target change.
    if (m_targetValue == direction && delay <= 0)
        flush();
}

void DelayedFlag::flush()
{
    m_timer.stop();
    if (m_value == m_targetValue)
        return;
    m_value = m_targetValue;
    emit valueChanged();
}
