/*
 * Derives the stage list and the stage names from the enum's Qt meta-object, so a new enumerator
 * shows up in both without a change here, while the descriptions are a hand-written switch that
 * has to be extended with it.
 */
#include "audio/audio_pipeline_stage.h"

#include <QMetaEnum>

QVariantList AudioPipelineStage::stages()
{
    // Built on the first call and shared by later ones; the initialisation of a local static is
    // thread-safe.
    static const QVariantList list = [] {
        QVariantList values;
        const QMetaEnum meta = QMetaEnum::fromType<Type>();
        for (int i = 0; i < meta.keyCount(); ++i)
            values.append(meta.value(i));
        return values;
    }();
    return list;
}

QString AudioPipelineStage::name(Type stage)
{
    // valueToKey gives null for a number outside the enum, such as 7.
    const char* key = QMetaEnum::fromType<Type>().valueToKey(stage);
    return key ? QString::fromLatin1(key) : QStringLiteral("invalid");
}

QString AudioPipelineStage::describe(Type stage)
{
    switch (stage) {
    case None:
        return QStringLiteral("Hear no evil.");
    case Raw:
        return QStringLiteral("Raw unprocessed samples.");
    case WebRTCAudioProcessor:
        return QStringLiteral("After samples pass through WebRTCAudioProcessor.");
    case RNNoise:
        return QStringLiteral("After RNNoise is applied.");
    case LevelAttenuation:
        return QStringLiteral("After we lower the volume to compensate for the added loudness (from AGC2).");
    case SpeechBuffer:
        return QStringLiteral("After the previous speech has been popped out of the speech buffer.");
    case PostProcessing:
        return QStringLiteral("After all pre-processing is done and silence is applied due to input turned off.");
    }
    // Reached when an integer outside the enum was converted to Type.
    return QStringLiteral("Oups! This not supposed to happen you know..");
}
