// What the installation offers for machine-learning processing: the QML
// singleton "MLProcessingInfo".
#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>

class MLProcessingInfo : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool mlProcessingAvailable READ mlProcessingAvailable CONSTANT)
    Q_PROPERTY(bool hardwareAccelerationAvailable READ hardwareAccelerationAvailable CONSTANT)

public:
    enum ModelType : int32_t { SelfieSegmentation = 0, MediaPipe = 1 };
    Q_ENUM(ModelType)

    // The one instance, made on first use and never destroyed.
    static MLProcessingInfo* instance();

    bool mlProcessingAvailable() const { return true; }
    // True when the runtime offers more than two execution providers; logs
    // the providers at DEBU on every read.
    bool hardwareAccelerationAvailable() const;

    Q_INVOKABLE QString modelName(MLProcessingInfo::ModelType modelType) const;
    Q_INVOKABLE QVariantList availableModels() const;

private:
    MLProcessingInfo() = default;

    mutable QVariantList m_models;
};
