// The points of the microphone chain at which its signal can be observed,
// with their names and descriptions for the user interface.
#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>

class AudioPipelineStage : public QObject {
    Q_OBJECT

public:
    enum Type {
        None = 0,
        Raw = 1,
        WebRTCAudioProcessor = 2,
        RNNoise = 3,
        LevelAttenuation = 4,
        SpeechBuffer = 5,
        PostProcessing = 6,
    };
    Q_ENUM(Type)

    using QObject::QObject;

    // Every stage in order, as plain integers.
    Q_INVOKABLE QVariantList allStages() const { return stages(); }
    Q_INVOKABLE QString toString(AudioPipelineStage::Type stage) const { return name(stage); }
    Q_INVOKABLE QString description(AudioPipelineStage::Type stage) const { return describe(stage); }

    static QVariantList stages();
    // The key of |stage|, or "invalid".
    static QString name(Type stage);
    static QString describe(Type stage);
};
