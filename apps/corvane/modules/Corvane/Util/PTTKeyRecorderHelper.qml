import QtQuick
import ruzazu

// Records the push-to-talk key combination: while enabled it receives the
// global key events; the complete combination that was held when the first
// key went up becomes the recorded sequence. Enter or Return saves it, Escape
// cancels. The window's own shortcuts are off while recording.
KeyRecorder {
    id: root

    // Set by the owner: the main window makes it true while the advanced
    // settings window shows its audio page.
    property bool canEnableRecording: false
    readonly property var filteredKeys: [Qt.Key_Escape, Qt.Key_Enter, Qt.Key_Return]
    property var lastSequence: []
    // The recorded combination is not compared with other shortcuts.
    readonly property bool sequenceConflict: false
    property bool sequenceRecordingFinished: true
    // The settings group and shortcuts the recorder writes and switches: the main window's unless a test gives others.
    property var settings: typeof app !== "undefined" && app ? app.settings : null
    property var shortcuts: typeof app !== "undefined" && app ? app.shortcutsMain : null
    readonly property bool validSequence: !!lastSequence && lastSequence.length > 0 && !sequenceConflict

    function cancel() {
        clear();
        enabled = false;
    }

    function clear() {
        sequenceRecordingFinished = true;
        lastSequence = [];
    }

    function isFiltered(keys) {
        if (!keys)
            return false;
        for (let i = 0; i < keys.length; ++i) {
            if (filteredKeys.indexOf(keys[i]) !== -1)
                return true;
        }
        return false;
    }

    function save() {
        if (settings && settings.pushToTalkKeys)
            settings.pushToTalkKeys.value = lastSequence.slice();
        clear();
        enabled = false;
    }

    onCanEnableRecordingChanged: {
        if (!canEnableRecording)
            cancel();
    }
    onEnabledChanged: function (on) {
        if (shortcuts)
            shortcuts.enabled = !on;
    }
    onKeyPressed: key => {
        if (key === Qt.Key_Escape) {
            cancel();
        } else if (key === Qt.Key_Enter || key === Qt.Key_Return) {
            if (validSequence)
                save();
            else
                cancel();
        } else {
            sequenceRecordingFinished = false;
        }
    }
    onKeyReleased: sequenceRecordingFinished = true
    onPressedKeysChanged: (newPressedKeys, oldPressedKeys) => {
        if (isFiltered(newPressedKeys))
            return;
        if (newPressedKeys.length < oldPressedKeys.length && !sequenceRecordingFinished)
            lastSequence = oldPressedKeys.slice();
    }
}
