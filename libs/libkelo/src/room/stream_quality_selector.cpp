/*
 * Turns two reference counters into one video quality, decided anew whenever either counter
 * reports a change of its zero state; a held high counter outranks a held medium one.
 */
#include "room/stream_quality_selector.h"

StreamQualitySelector::StreamQualitySelector(QObject* parent)
    : QObject(parent)
    , m_mediumCounter(this)
    , m_highCounter(this)
{
    connect(&m_mediumCounter, &RefCounter::isZeroChanged, this, &StreamQualitySelector::decide);
    connect(&m_highCounter, &RefCounter::isZeroChanged, this, &StreamQualitySelector::decide);
    decide();
}

StreamQualitySelector::~StreamQualitySelector() = default;

void StreamQualitySelector::debugNextForcedQuality() { }

void StreamQualitySelector::decide()
{
    StreamQuality::Type quality = StreamQuality::LowQuality;
    if (!m_highCounter.isZero())
        quality = StreamQuality::HighQuality;
    else if (!m_mediumCounter.isZero())
        quality = StreamQuality::MediumQuality;
    // While the high counter is held, taking or releasing the medium one leaves the result at
    // high, so nothing is emitted.
    if (quality == m_quality)
        return;
    m_quality = quality;
    emit streamQualityChanged(quality);
    emit debugNameChanged();
}
