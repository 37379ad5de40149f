import QtQml
import ruzazu

// The output volume modifier.
Setting {
    key: "LevelVolume"
    type: Setting.Double
    defaultValue: 1.0
}
