import QtQuick
import Corvane.UIKit

// Turns the counts of microphone and speaker registrations into open or
// closed devices. The microphone opens at once and closes 200 ms after its
// last registration ends; the speaker follows its count 200 ms late in both
// directions, so a hand-over between two views keeps it open. A count never
// goes below zero: an unregistration without a registration is logged and
// ignored, so a later registration still opens the device.
Object {
    id: root

    readonly property bool inputOpen: internal.inputOpen
    readonly property bool outputOpen: internal.outputOpen

    function registerInput() {
        internal.inputCount += 1;
        internal.inputOpen = true;
    }

    function registerOutput() {
        internal.outputCount += 1;
    }

    function unregisterInput() {
        if (internal.inputCount <= 0) {
            console.warn("unregisterInput without a matching registerInput; the microphone count stays at 0");
            return;
        }
        internal.inputCount -= 1;
    }

    function unregisterOutput() {
        if (internal.outputCount <= 0) {
            console.warn("unregisterOutput without a matching registerOutput; the speaker count stays at 0");
            return;
        }
        internal.outputCount -= 1;
    }

    QtObject {
        id: internal

        property int inputCount: 0
        property bool inputOpen: false
        property int outputCount: 0
        property bool outputOpen: false
        readonly property bool outputWanted: outputCount > 0
    }

    // Runs while the microphone is open and nothing needs it.
    Timer {
        interval: 200
        repeat: false
        running: internal.inputCount <= 0 && internal.inputOpen

        onTriggered: internal.inputOpen = false
    }

    // Runs while the speaker's state differs from what the count wants; a
    // count that turns back in time stops it.
    Timer {
        interval: 200
        repeat: false
        running: internal.outputWanted !== internal.outputOpen

        onTriggered: internal.outputOpen = internal.outputWanted
    }
}
