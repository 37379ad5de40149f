import QtQml
import ruzazu

// The machine-learning noise reduction of the microphone.
Setting {
    key: "EnableDenoiser"
    type: Setting.Bool
    defaultValue: true
}
