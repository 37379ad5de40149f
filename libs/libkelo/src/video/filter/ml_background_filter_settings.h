// One record of the background filter's twenty settings, as a QML object the
// user interface creates with fixed values (presets) and hands to the
// settings manager. Every property announces the whole record.
#pragma once

#include "video/filter/ml_processing_info.h"

#include <QMetaType>
#include <QObject>
#include <QString>

// All properties share one NOTIFY signal, so a change to one setting makes QML re-evaluate
// bindings on the others as well. A new setting needs a Config field, a Q_PROPERTY, a getter and a
// setter that goes through update() or updateDouble(); a setter that wrote m_config directly would
// leave listeners with the old record.
class MLBackgroundFilterSettings : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY configChanged)
    Q_PROPERTY(MLProcessingInfo::ModelType modelType READ modelType WRITE setModelType NOTIFY configChanged)
    Q_PROPERTY(bool preferHWExecution READ preferHWExecution WRITE setPreferHWExecution NOTIFY configChanged)
    Q_PROPERTY(bool preferOpenCL READ preferOpenCL WRITE setPreferOpenCL NOTIFY configChanged)
    Q_PROPERTY(int maskUpdatePeriod READ maskUpdatePeriod WRITE setMaskUpdatePeriod NOTIFY configChanged)
    Q_PROPERTY(bool asyncBackgroundProcessing READ asyncBackgroundProcessing WRITE setAsyncBackgroundProcessing NOTIFY
            configChanged)
    Q_PROPERTY(int blurSize READ blurSize WRITE setBlurSize NOTIFY configChanged)
    Q_PROPERTY(double temporalSmoothing READ temporalSmoothing WRITE setTemporalSmoothing NOTIFY configChanged)
    Q_PROPERTY(double imageSimilarityThreshold READ imageSimilarityThreshold WRITE setImageSimilarityThreshold NOTIFY
            configChanged)
    Q_PROPERTY(double maskSimilarityThreshold READ maskSimilarityThreshold WRITE setMaskSimilarityThreshold NOTIFY
            configChanged)
    Q_PROPERTY(int devArtificialDelay READ devArtificialDelay WRITE setDevArtificialDelay NOTIFY configChanged)
    Q_PROPERTY(int minMaskValue READ minMaskValue WRITE setMinMaskValue NOTIFY configChanged)
    Q_PROPERTY(double minBlobAreaFrac READ minBlobAreaFrac WRITE setMinBlobAreaFrac NOTIFY configChanged)
    Q_PROPERTY(QString backgroundImagePath READ backgroundImagePath WRITE setBackgroundImagePath NOTIFY configChanged)
    Q_PROPERTY(bool useMaskThresholding READ useMaskThresholding WRITE setUseMaskThresholding NOTIFY configChanged)
    Q_PROPERTY(bool makeBinaryMask READ makeBinaryMask WRITE setMakeBinaryMask NOTIFY configChanged)
    Q_PROPERTY(double smoothingFactor READ smoothingFactor WRITE setSmoothingFactor NOTIFY configChanged)
    Q_PROPERTY(double shrinkBeforeFeatheringFactor READ shrinkBeforeFeatheringFactor WRITE
            setShrinkBeforeFeatheringFactor NOTIFY configChanged)
    Q_PROPERTY(double featheringFactor READ featheringFactor WRITE setFeatheringFactor NOTIFY configChanged)
    Q_PROPERTY(double blurItensityFactor READ blurItensityFactor WRITE setBlurItensityFactor NOTIFY configChanged)

public:
    // Copied by value between threads; two Configs are equal when every field
    // is (a double that is not a number is never equal).
    struct Config {
        // Off by default, and so also off in the default-constructed Config that the manager falls
        // back to when it has no settings object.
        bool enabled = false;
        MLProcessingInfo::ModelType modelType = MLProcessingInfo::MediaPipe;
        bool preferHWExecution = true;
        bool preferOpenCL = true;
        // setMaskUpdatePeriod() keeps this at 1 or more; code that fills a Config by hand gets no
        // such clamp.
        int32_t maskUpdatePeriod = 1;
        bool asyncBackgroundProcessing = false;
        // Taken over by its setter without a range check, negative numbers included, as are
        // devArtificialDelay and minMaskValue.
        int32_t blurSize = 0;
        double temporalSmoothing = 0.3;
        double imageSimilarityThreshold = 40.0;
        double maskSimilarityThreshold = 40.0;
        int32_t devArtificialDelay = 0;
        int32_t minMaskValue = 115;
        double minBlobAreaFrac = 0.1;
        QString backgroundImagePath;
        bool useMaskThresholding = true;
        bool makeBinaryMask = false;
        double smoothingFactor = 0.8;
        double shrinkBeforeFeatheringFactor = 0.2;
        double featheringFactor = 0.1;
        double blurItensityFactor = 1.0;

        // Generated member by member, so a new field takes part without further work. Doubles are
        // compared exactly here, unlike in updateDouble(): records with 0.3 and 0.3 + 1e-14
        // differ. The manager relies on this operator to decide whether to announce a record.
        bool operator==(const Config& other) const = default;
    };

    explicit MLBackgroundFilterSettings(QObject* parent = nullptr);

    // Refers to the live record, whose content changes with the next effective setter call; copy
    // it to keep a snapshot, as the manager does.
    const Config& config() const { return m_config; }

    bool enabled() const { return m_config.enabled; }
    MLProcessingInfo::ModelType modelType() const { return m_config.modelType; }
    bool preferHWExecution() const { return m_config.preferHWExecution; }
    bool preferOpenCL() const { return m_config.preferOpenCL; }
    int maskUpdatePeriod() const { return m_config.maskUpdatePeriod; }
    bool asyncBackgroundProcessing() const { return m_config.asyncBackgroundProcessing; }
    int blurSize() const { return m_config.blurSize; }
    double temporalSmoothing() const { return m_config.temporalSmoothing; }
    double imageSimilarityThreshold() const { return m_config.imageSimilarityThreshold; }
    double maskSimilarityThreshold() const { return m_config.maskSimilarityThreshold; }
    int devArtificialDelay() const { return m_config.devArtificialDelay; }
    int minMaskValue() const { return m_config.minMaskValue; }
    double minBlobAreaFrac() const { return m_config.minBlobAreaFrac; }
    QString backgroundImagePath() const { return m_config.backgroundImagePath; }
    bool useMaskThresholding() const { return m_config.useMaskThresholding; }
    bool makeBinaryMask() const { return m_config.makeBinaryMask; }
    double smoothingFactor() const { return m_config.smoothingFactor; }
    double shrinkBeforeFeatheringFactor() const { return m_config.shrinkBeforeFeatheringFactor; }
    double featheringFactor() const { return m_config.featheringFactor; }
    double blurItensityFactor() const { return m_config.blurItensityFactor; }

    // Each setter emits at most one configChanged itself, and there is no batching: a preset that
    // changes three settings one by one sends three records, the first two of them intermediate
    // states.
    void setEnabled(bool value);
    void setModelType(MLProcessingInfo::ModelType value);
    void setPreferHWExecution(bool value);
    void setPreferOpenCL(bool value);
    // Every value below 2 is stored as 1.
    void setMaskUpdatePeriod(int value);
    void setAsyncBackgroundProcessing(bool value);
    void setBlurSize(int value);
    void setTemporalSmoothing(double value);
    void setImageSimilarityThreshold(double value);
    void setMaskSimilarityThreshold(double value);
    void setDevArtificialDelay(int value);
    void setMinMaskValue(int value);
    void setMinBlobAreaFrac(double value);
    void setBackgroundImagePath(const QString& value);
    void setUseMaskThresholding(bool value);
    void setMakeBinaryMask(bool value);
    void setSmoothingFactor(double value);
    void setShrinkBeforeFeatheringFactor(double value);
    void setFeatheringFactor(double value);
    void setBlurItensityFactor(double value);

signals:
    // Carries a copy, so a queued receiver in another thread gets the record as it was at emission
    // and needs no access to this object. The type is spelled with its class name because Qt's
    // meta-object system records parameter types by name.
    void configChanged(MLBackgroundFilterSettings::Config config);

private:
    // The body is in the .cpp file, so setters that use it belong there too; other source files
    // can't instantiate it.
    template <class T> void update(T Config::*field, const T& value);
    void updateDouble(double Config::*field, double value);

    // The only storage behind the properties. Only update() and updateDouble() write it, which
    // keeps every change paired with a signal.
    Config m_config;
};

// Makes Config known to Qt's meta-type system, through which queued connections copy signal
// arguments and QVariant holds them. The macro has to stand outside the class, after Config is
// complete.
Q_DECLARE_METATYPE(MLBackgroundFilterSettings::Config)

// The record as one log field: its name and its fields in braces.
std::ostream& operator<<(std::ostream& os, const MLBackgroundFilterSettings::Config& config);
