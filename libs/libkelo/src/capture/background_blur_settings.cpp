/*
 * Stores the blur settings and reports changes at two levels. A setter writes its field and emits
 * that property's signal at once; the constructor has tied each of those signals to one slot
 * through a queued connection, and the slot later emits the whole struct. Setting a value that is
 * already stored emits nothing.
 */
#include "capture/background_blur_settings.h"

#include <QtNumeric>

// The casts print flags as 0 or 1 even on a stream set to boolalpha.
std::ostream& operator<<(std::ostream& os, const BackgroundBlurSettingsInfo& info)
{
    return os << "BlurSettingsInfo{enabled=" << int(info.enabled) << ",radius=" << info.radius
              << ",scaleDownFactor=" << info.scaleDownFactor << ",smoothDownscale=" << int(info.smoothDownscale)
              << ",smoothUpscale=" << int(info.smoothUpscale) << ",blurTwice=" << int(info.blurTwice)
              << ",cutoutSizeFactor=" << info.cutoutSizeFactor << ",coX=" << info.cutoutXOffset
              << ",coY=" << info.cutoutYOffset << "}";
}

BackgroundBlurSettings::BackgroundBlurSettings(QObject* parent)
    : QObject(parent)
{
    for (auto signal : { &BackgroundBlurSettings::enabledChanged, &BackgroundBlurSettings::blurTwiceChanged,
             &BackgroundBlurSettings::radiusChanged, &BackgroundBlurSettings::scaleDownFactorChanged,
             &BackgroundBlurSettings::smoothDownscaleChanged, &BackgroundBlurSettings::smoothUpscaleChanged,
             &BackgroundBlurSettings::cutoutSizeFactorChanged, &BackgroundBlurSettings::cutoutXOffsetChanged,
             &BackgroundBlurSettings::cutoutYOffsetChanged }) {
        // Queued, so a group of setter calls finishes before the struct goes out. The signals are
        // not merged: enabling and then setting the radius to 5 sends two, both with enabled=1 and
        // radius=5. Delivery needs a running event loop in this object's thread.
        connect(this, signal, this, &BackgroundBlurSettings::onBackgroundBlurPropertyChanged, Qt::QueuedConnection);
    }
}

// T is deduced from both the field and the value, so their types must match exactly. The field is
// written before the signal, so a receiver that calls the getter sees the new value.
template <class T>
void BackgroundBlurSettings::update(
    T BackgroundBlurSettingsInfo::*field, T value, void (BackgroundBlurSettings::*signal)())
{
    if (m_info.*field == value)
        return;
    m_info.*field = value;
    emit(this->*signal)();
}

void BackgroundBlurSettings::setEnabled(bool value)
{
    update(&BackgroundBlurSettingsInfo::enabled, value, &BackgroundBlurSettings::enabledChanged);
}

void BackgroundBlurSettings::setBlurTwice(bool value)
{
    update(&BackgroundBlurSettingsInfo::blurTwice, value, &BackgroundBlurSettings::blurTwiceChanged);
}

void BackgroundBlurSettings::setRadius(double value)
{
    // Equal within a relative tolerance of 1e-12; NaN is never equal, so it
    // is stored (the processor passes frames through for it).
    if (qFuzzyCompare(m_info.radius, value))
        return;
    m_info.radius = value;
    emit radiusChanged();
}

void BackgroundBlurSettings::setScaleDownFactor(int value)
{
    update(&BackgroundBlurSettingsInfo::scaleDownFactor, value, &BackgroundBlurSettings::scaleDownFactorChanged);
}

void BackgroundBlurSettings::setSmoothDownscale(bool value)
{
    update(&BackgroundBlurSettingsInfo::smoothDownscale, value, &BackgroundBlurSettings::smoothDownscaleChanged);
}

void BackgroundBlurSettings::setSmoothUpscale(bool value)
{
    update(&BackgroundBlurSettingsInfo::smoothUpscale, value, &BackgroundBlurSettings::smoothUpscaleChanged);
}

// Stored as given: 200 reads back as 200, and the processor limits it to 142 when it places the
// ellipse.
void BackgroundBlurSettings::setCutoutSizeFactor(int value)
{
    update(&BackgroundBlurSettingsInfo::cutoutSizeFactor, value, &BackgroundBlurSettings::cutoutSizeFactorChanged);
}

void BackgroundBlurSettings::setCutoutXOffset(int value)
{
    update(&BackgroundBlurSettingsInfo::cutoutXOffset, value, &BackgroundBlurSettings::cutoutXOffsetChanged);
}

void BackgroundBlurSettings::setCutoutYOffset(int value)
{
    update(&BackgroundBlurSettingsInfo::cutoutYOffset, value, &BackgroundBlurSettings::cutoutYOffsetChanged);
}

// Reads m_info on delivery, not when the property changed.
void BackgroundBlurSettings::onBackgroundBlurPropertyChanged() { emit backgroundBlurSettingsInfoChanged(m_info); }
