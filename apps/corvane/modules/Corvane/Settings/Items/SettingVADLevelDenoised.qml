import QtQml
import ruzazu

// The voice-activation threshold with the denoiser.
Setting {
    key: "LevelVADDenoised"
    type: Setting.Double
    defaultValue: 0.4
}
