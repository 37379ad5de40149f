import QtQml
import ruzazu

// The WebRTC noise suppression switch; the audio processor allows it.
Setting {
    key: "noiseSuppressionEnabled"
    type: Setting.Bool
    defaultValue: true
}
