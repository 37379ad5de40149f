/*
 * Keeps a fixed-length series of float samples that moves on by one each time update() runs.
 * Either the timer drives update(), or, while the timer is stopped, setInputValue() calls it
 * directly. Both paths store whatever m_inputValue holds at that moment, so with the timer
 * running, values set between two ticks are overwritten and never become samples. Statistics are
 * recomputed from the whole series after an append, and only while enabled.
 */
#include "graph_data.h"

#include "flog.h"

#include <algorithm>

GraphData::GraphData(QObject* parent)
    : QObject(parent)
    , m_timer(this)
{
    fillWithZeros();
    connect(&m_timer, &QTimer::timeout, this, &GraphData::update);
    if (m_forcedUpdateInterval >= 1)
        m_timer.start(m_forcedUpdateInterval);
    emit datasetUpdated();
}

void GraphData::fillWithZeros()
{
    m_dataset.fill(0.0f, m_bufferSize);
    m_average = 0.0f;
    m_max = 0.0f;
    m_min = 0.0f;
}

void GraphData::setDebug(bool debug)
{
    m_debug = debug;
    emit debugChanged();
}

void GraphData::setInputValue(float value)
{
    // There is no check for an equal value: without the timer, a repeated value must still become
    // a sample of its own.
    m_inputValue = value;
    emit inputValueChanged();
    if (!m_timer.isActive() && m_updatesEnabled)
        update();
}

void GraphData::setBufferSize(int size)
{
    if (size < 0) {
        FLOG_WARNING << "refused a negative graph buffer size" << flog::makeField("size", size)
                     << flog::makeField("kept", m_bufferSize);
        return;
    }
    if (size > maxBufferSize) {
        FLOG_WARNING << "capped a graph buffer size" << flog::makeField("size", size)
                     << flog::makeField("cap", maxBufferSize);
        size = maxBufferSize;
    }
    // Compared after capping, so asking for 2,000,000 twice keeps the samples the second time.
    if (size == m_bufferSize)
        return;
    m_bufferSize = size;
    emit bufferSizeChanged();
    fillWithZeros();
    emit datasetUpdated();
}

void GraphData::setForcedUpdateInterval(int ms)
{
    if (ms == m_forcedUpdateInterval)
        return;
    m_forcedUpdateInterval = ms;
    if (ms < 1) {
        m_timer.stop();
    } else {
        m_timer.setInterval(ms);
        if (!m_timer.isActive())
            m_timer.start();
    }
    emit forcedUpdateIntervalChanged();
}

void GraphData::setEnableStatistics(bool enable)
{
    if (enable == m_enableStatistics)
        return;
    m_enableStatistics = enable;
    emit enableStatisticsChanged();
}

void GraphData::setUpdatesEnabled(bool enabled)
{
    if (enabled == m_updatesEnabled)
        return;
    // The timer is left running; its ticks return early in update(), and sampling resumes with the
    // next tick.
    m_updatesEnabled = enabled;
    emit updatesEnabledChanged();
}

QString GraphData::statistics() const
{
    return QStringLiteral("VAL: %1, AVG: %2, MAX: %3, MIN: %4")
        .arg(QString::number(m_inputValue, 'f', 2), QString::number(m_average, 'f', 2), QString::number(m_max, 'f', 2),
            QString::number(m_min, 'f', 2));
}

void GraphData::initDataset()
{
    fillWithZeros();
    emit datasetUpdated();
}

void GraphData::update()
{
    if (!m_updatesEnabled)
        return;
    if (m_dataset.isEmpty()) {
        fillWithZeros();
        emit datasetUpdated();
    }
    m_dataset.append(m_inputValue);
    // One removal is enough, as one sample was added: 600 become 601, then 600 again. With a
    // buffer size of 0 the new sample itself is removed.
    if (m_dataset.size() > m_bufferSize)
        m_dataset.removeFirst();
    emit datasetUpdated();
    if (m_enableStatistics)
        computeStatistics();
}

void GraphData::computeStatistics()
{
    float sum = 0.0f;
    float low = 0.0f;
    float high = 0.0f;
    qsizetype count = 0;
    for (const float sample : std::as_const(m_dataset)) {
        // Zeros count as filler, so 0, 0, 2, 4 gives minimum 2, maximum 4 and average 3.
        if (sample == 0.0f)
            continue;
        if (count == 0) {
            low = sample;
            high = sample;
        } else {
            low = std::min(low, sample);
            high = std::max(high, sample);
        }
        sum += sample;
        ++count;
    }
    m_min = low;
    m_max = high;
    m_average = count > 0 ? sum / float(count) : 0.0f;
    emit statisticsChanged();
}
