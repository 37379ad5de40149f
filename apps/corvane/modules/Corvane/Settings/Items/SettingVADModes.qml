import QtQml
import ruzazu

// The voice-activity modes (flags of VADDetector): RnnoiseVadProbability 1, VolumeGate 2, Hold 4, AdjacentSpeechFramesThreshold 8, AdjacentSpeechBuffer 16.
Setting {
    key: "ModesVAD"
    type: Setting.Int
    defaultValue: 31
}
