// What the installation offers for machine-learning processing: the QML
// singleton "MLProcessingInfo".
#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <optional>

class MLProcessingInfo : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool mlProcessingAvailable READ mlProcessingAvailable NOTIFY mlProcessingAvailableChanged)
    Q_PROPERTY(bool hardwareAccelerationAvailable READ hardwareAccelerationAvailable CONSTANT)

public:
    enum ModelType : int32_t { SelfieSegmentation = 0, MediaPipe = 1 };
    Q_ENUM(ModelType)

    // The one instance, made on first use and never destroyed.
    static MLProcessingInfo* instance();

    // True while the filter library and the ONNX Runtime library lie where
    // they are opened from, as readable files. Looked up once, on the first
    // read (with one line in the log); nothing is loaded for it.
    bool mlProcessingAvailable() const;
    // Test-only: the given answer instead of the look-up; nullopt returns to it.
    void setMlProcessingAvailableForTesting(std::optional<bool> available);
    // True when the runtime offers more than two execution providers; logs
    // the providers at DEBU on every read.
    bool hardwareAccelerationAvailable() const;

    Q_INVOKABLE QString modelName(MLProcessingInfo::ModelType modelType) const;
    Q_INVOKABLE QVariantList availableModels() const;

signals:
    void mlProcessingAvailableChanged();

private:
    MLProcessingInfo() = default;

    mutable QVariantList m_models;
    mutable std::optional<bool> m_available;
    std::optional<bool> m_availableForTesting;
};
