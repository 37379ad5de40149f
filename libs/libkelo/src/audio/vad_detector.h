// The rules of the microphone's voice gate, combined as flags.
#pragma once

#include <QObject>

namespace VADDetector {
Q_NAMESPACE
enum Mode {
    RnnoiseVadProbability = 1,
    VolumeGate = 2,
    Hold = 4,
    AdjacentSpeechFramesThreshold = 8,
    AdjacentSpeechBuffer = 16,
};
Q_ENUM_NS(Mode)
Q_DECLARE_FLAGS(Modes, Mode)
Q_FLAG_NS(Modes)
} // namespace VADDetector

Q_DECLARE_OPERATORS_FOR_FLAGS(VADDetector::Modes)
