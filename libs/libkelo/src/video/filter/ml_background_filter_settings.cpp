/*
 * Implements a change-detecting record behind QML properties. Each setter passes a pointer to its
 * Config field and the new value to one of two helpers: update() compares exactly, updateDouble()
 * with a tolerance. Both return early when nothing changed; otherwise they write the field and
 * then emit configChanged with the full record, so a listener needs no second read to get the
 * other settings. The stream operator at the end turns a record into text.
 */
#include "video/filter/ml_background_filter_settings.h"

#include <QtGlobal>
#include <ostream>

MLBackgroundFilterSettings::MLBackgroundFilterSettings(QObject* parent)
    : QObject(parent)
{
}

// T is deduced from both the member pointer and the value, so the two types must match exactly;
// the casts to int32_t in the int setters ensure that. The field is written before the signal goes
// out, so a directly connected slot that reads config() sees the same record it was handed.
template <class T> void MLBackgroundFilterSettings::update(T Config::*field, const T& value)
{
    if (m_config.*field == value)
        return;
    m_config.*field = value;
    emit configChanged(m_config);
}

// Doubles compare fuzzily: a difference the size of rounding noise is no change.
void MLBackgroundFilterSettings::updateDouble(double Config::*field, double value)
{
    // The tolerance is relative, about one part in 10^12: with 0.3 stored, 0.3 + 1e-14 is dropped
    // but 0.3001 is kept. Against a stored 0 it vanishes, so any nonzero value counts as a change.
    // NaN matches nothing and is stored and announced each time.
    if (qFuzzyCompare(m_config.*field, value))
        return;
    m_config.*field = value;
    emit configChanged(m_config);
}

void MLBackgroundFilterSettings::setEnabled(bool value) { update(&Config::enabled, value); }
void MLBackgroundFilterSettings::setModelType(MLProcessingInfo::ModelType value) { update(&Config::modelType, value); }
void MLBackgroundFilterSettings::setPreferHWExecution(bool value) { update(&Config::preferHWExecution, value); }
void MLBackgroundFilterSettings::setPreferOpenCL(bool value) { update(&Config::preferOpenCL, value); }
void MLBackgroundFilterSettings::setMaskUpdatePeriod(int value)
{
    // The value is clamped before the comparison: with 1 stored, passing 0 or -3 gives 1 again and
    // emits nothing, while 2 is stored as 2.
    update(&Config::maskUpdatePeriod, static_cast<int32_t>(value < 2 ? 1 : value));
}
void MLBackgroundFilterSettings::setAsyncBackgroundProcessing(bool value)
{
    update(&Config::asyncBackgroundProcessing, value);
}
void MLBackgroundFilterSettings::setBlurSize(int value) { update(&Config::blurSize, static_cast<int32_t>(value)); }
void MLBackgroundFilterSettings::setTemporalSmoothing(double value) { updateDouble(&Config::temporalSmoothing, value); }
void MLBackgroundFilterSettings::setImageSimilarityThreshold(double value)
{
    updateDouble(&Config::imageSimilarityThreshold, value);
}
void MLBackgroundFilterSettings::setMaskSimilarityThreshold(double value)
{
    updateDouble(&Config::maskSimilarityThreshold, value);
}
void MLBackgroundFilterSettings::setDevArtificialDelay(int value)
{
    update(&Config::devArtificialDelay, static_cast<int32_t>(value));
}
void MLBackgroundFilterSettings::setMinMaskValue(int value)
{
    update(&Config::minMaskValue, static_cast<int32_t>(value));
}
void MLBackgroundFilterSettings::setMinBlobAreaFrac(double value) { updateDouble(&Config::minBlobAreaFrac, value); }
void MLBackgroundFilterSettings::setBackgroundImagePath(const QString& value)
{
    update(&Config::backgroundImagePath, value);
}
void MLBackgroundFilterSettings::setUseMaskThresholding(bool value) { update(&Config::useMaskThresholding, value); }
void MLBackgroundFilterSettings::setMakeBinaryMask(bool value) { update(&Config::makeBinaryMask, value); }
void MLBackgroundFilterSettings::setSmoothingFactor(double value) { updateDouble(&Config::smoothingFactor, value); }
void MLBackgroundFilterSettings::setShrinkBeforeFeatheringFactor(double value)
{
    updateDouble(&Config::shrinkBeforeFeatheringFactor, value);
}
void MLBackgroundFilterSettings::setFeatheringFactor(double value) { updateDouble(&Config::featheringFactor, value); }
void MLBackgroundFilterSettings::setBlurItensityFactor(double value)
{
    updateDouble(&Config::blurItensityFactor, value);
}

std::ostream& operator<<(std::ostream& os, const MLBackgroundFilterSettings::Config& c)
{
    // Spelling the bools out here leaves the caller's stream flags alone, which std::boolalpha
    // would change.
    const auto b = [](bool v) { return v ? "true" : "false"; };
    // The field list is kept by hand, so a field added to Config shows up in this text only once
    // it is added here too. The model type is written as its number, 1 for MediaPipe.
    os << "Config{enabled=" << b(c.enabled) << ", modelType=" << static_cast<int>(c.modelType)
       << ", preferHWExecution=" << b(c.preferHWExecution) << ", preferOpenCL=" << b(c.preferOpenCL)
       << ", maskUpdatePeriod=" << c.maskUpdatePeriod
       << ", asyncBackgroundProcessing=" << b(c.asyncBackgroundProcessing) << ", blurSize=" << c.blurSize
       << ", temporalSmoothing=" << c.temporalSmoothing << ", imageSimilarityThreshold=" << c.imageSimilarityThreshold
       << ", maskSimilarityThreshold=" << c.maskSimilarityThreshold << ", devArtificialDelay=" << c.devArtificialDelay
       << ", minMaskValue=" << c.minMaskValue << ", minBlobAreaFrac=" << c.minBlobAreaFrac
       << ", backgroundImagePath=" << c.backgroundImagePath.toStdString()
       << ", useMaskThresholding=" << b(c.useMaskThresholding) << ", makeBinaryMask=" << b(c.makeBinaryMask)
       << ", smoothingFactor=" << c.smoothingFactor
       << ", shrinkBeforeFeatheringFactor=" << c.shrinkBeforeFeatheringFactor
       << ", featheringFactor=" << c.featheringFactor << ", blurItensityFactor=" << c.blurItensityFactor << "}";
    return os;
}
