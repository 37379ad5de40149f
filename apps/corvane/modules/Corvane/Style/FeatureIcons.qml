import QtQml
import Corvane.Assets.Icons

// The icons of the recording and streaming features, named once so that
// every place that shows them agrees.
QtObject {
    readonly property string recordingLocal: Icons.iconRadioButtonChecked
    readonly property string recordingRemote: recordingLocal
    readonly property string recordingStop: Icons.iconStop
    readonly property string streaming: Icons.iconSensors
}
