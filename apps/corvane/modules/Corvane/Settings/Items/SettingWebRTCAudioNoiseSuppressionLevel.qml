import QtQml
import ruzazu

// The level of the WebRTC noise suppression: Low 0, Moderate 1, High 2, VeryHigh 3.
Setting {
    key: "WebRTCAudioNoiseSuppressionLevel"
    type: Setting.Int
    defaultValue: 1 // WebRTCAudioNoiseSuppression.Moderate
}
