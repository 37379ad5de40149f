import QtQml
import ruzazu

// Echo cancellation of the speaker.
Setting {
    key: "EnableAEC"
    type: Setting.Bool
    defaultValue: true
}
