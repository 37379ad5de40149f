import QtQml
import ruzazu

// The voice-activation threshold without the denoiser.
Setting {
    key: "LevelVAD"
    type: Setting.Double
    defaultValue: 0.4
}
