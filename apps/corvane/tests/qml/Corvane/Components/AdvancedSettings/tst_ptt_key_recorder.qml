import QtQuick
import QtQuick.Window
import QtTest
import Corvane.Components.AdvancedSettings
import Corvane.Util
import CorvaneTest
import ruzazu

// The push-to-talk key recorder with keys that XTest gives the X server, seen
// through the system's own global key listener (Xvfb), and its control.
TestCase {
    id: testCase

    height: 300
    width: 500
    when: windowShown

    property int shortcutFired: 0

    QtObject {
        id: fakeSettings

        readonly property QtObject pushToTalkKeys: QtObject {
            property var value: [Qt.Key_Control]
        }
    }
    // The application's shortcuts, as the main window holds them.
    Item {
        id: shortcutsItem

        Shortcut {
            enabled: shortcutsItem.enabled
            sequence: "Ctrl+M"

            onActivated: ++testCase.shortcutFired
        }
    }
    PTTKeyRecorderHelper {
        id: recorderObject

        canEnableRecording: true
        settings: fakeSettings
        shortcuts: shortcutsItem
    }
    Component {
        id: hostComponent

        Window {
            readonly property alias item: control

            color: "white"
            height: 200
            visible: true
            width: 460

            PTTKeyRecorderItem {
                id: control

                recorder: recorderObject
                width: 400
                x: 20
                y: 20
            }
        }
    }

    function init() {
        recorderObject.cancel();
        fakeSettings.pushToTalkKeys.value = [Qt.Key_Control];
        testCase.shortcutFired = 0;
        shortcutsItem.enabled = true;
        recorderObject.canEnableRecording = true;
    }

    function cleanup() {
        for (const key of ["Control_L", "Shift_L", "Alt_L", "m", "Return", "Escape", "F5", "bracketleft", "a", "b", "c", "d", "e", "f", "g"])
            TestHelper.xtestKey(key, false);
        recorderObject.cancel();
    }

    function key(name, press) {
        verify(TestHelper.xtestKey(name, press), name);
    }

    function startRecording() {
        recorderObject.enabled = true;
        verify(recorderObject.enabled);
        verify(!shortcutsItem.enabled, "the application's shortcuts are off");
        // The listener's tap starts on its own thread: a key it reports proves it is there.
        key("F5", true);
        key("Shift_L", true);
        tryCompare(recorderObject.pressedKeys, "length", 1, 5000);
        key("Shift_L", false);
        key("F5", false);
        tryCompare(recorderObject.pressedKeys, "length", 0);
        recorderObject.clear();
    }

    // Control and M, M released first: Control+M; Control released after changes nothing; Enter stores both.
    function test_control_m_then_enter() {
        const recorderItem = createTemporaryObject(hostComponent, testCase).item;
        startRecording();
        key("Control_L", true);
        key("m", true);
        tryCompare(recorderObject.pressedKeys, "length", 2);
        compare(recorderItem.controlState, "receiving");
        compare(recorderItem.shownText, "Ctrl + M");
        key("m", false);
        tryVerify(() => recorderObject.lastSequence.length === 2);
        compare(recorderObject.lastSequence, [Qt.Key_Control, Qt.Key_M]);
        key("Control_L", false);
        tryCompare(recorderObject.pressedKeys, "length", 0);
        compare(recorderObject.lastSequence, [Qt.Key_Control, Qt.Key_M]);
        compare(recorderItem.controlState, "received");
        compare(findChild(recorderItem, "PTTKeyRecorderItem caption").text, "Save");
        key("Return", true);
        key("Return", false);
        tryVerify(() => !recorderObject.enabled);
        compare(fakeSettings.pushToTalkKeys.value, [Qt.Key_Control, Qt.Key_M]);
        compare(testCase.shortcutFired, 0, "no application shortcut fired while recording");
        verify(shortcutsItem.enabled);
        compare(recorderItem.shownText, "Ctrl + M");
    }

    function test_enter_first_cancels() {
        startRecording();
        key("Return", true);
        key("Return", false);
        tryVerify(() => !recorderObject.enabled);
        compare(fakeSettings.pushToTalkKeys.value, [Qt.Key_Control]);
    }

    function test_escape_cancels_and_keeps_the_stored_keys_data() {
        return [{ "tag": "alone", "held": [] }, { "tag": "in a combination", "held": ["Control_L", "m"] }];
    }
    function test_escape_cancels_and_keeps_the_stored_keys(data) {
        startRecording();
        for (const name of data.held)
            key(name, true);
        tryCompare(recorderObject.pressedKeys, "length", data.held.length);
        key("Escape", true);
        tryVerify(() => !recorderObject.enabled);
        key("Escape", false);
        for (const name of data.held)
            key(name, false);
        compare(fakeSettings.pushToTalkKeys.value, [Qt.Key_Control]);
        compare(recorderObject.lastSequence, []);
    }

    // Ten keys are recorded as ten, shown with the library's names; a key outside the supported list is not one of them.
    function test_ten_keys() {
        startRecording();
        const names = ["Control_L", "Shift_L", "Alt_L", "a", "b", "c", "d", "e", "f", "g"];
        for (const name of names)
            key(name, true);
        key("bracketleft", true);
        tryCompare(recorderObject.pressedKeys, "length", 10);
        key("bracketleft", false);
        key("g", false);
        tryVerify(() => recorderObject.lastSequence.length === 10);
        compare(recorderObject.keyList2String(recorderObject.lastSequence), "Ctrl + Alt + Shift + A + B + C + D + E + F + G");
        for (const name of names)
            key(name, false);
        tryCompare(recorderObject.pressedKeys, "length", 0);
        recorderObject.save();
        compare(fakeSettings.pushToTalkKeys.value.length, 10);
    }

    // A click starts recording and a second click without keys cancels; leaving the page cancels too.
    function test_control_click_and_page_leave() {
        const host = createTemporaryObject(hostComponent, testCase);
        const control = host.item;
        tryVerify(() => host.active || host.visible);
        waitForRendering(control);
        compare(control.controlState, "idle");
        compare(findChild(control, "PTTKeyRecorderItem caption").text, "Edit");
        verify(!findChild(control, "PTTKeyRecorderItem warning").visible);
        mouseClick(control.control);
        verify(recorderObject.enabled);
        compare(control.controlState, "recording");
        compare(findChild(control, "PTTKeyRecorderItem caption").text, "Cancel");
        verify(findChild(control, "PTTKeyRecorderItem warning").visible);
        mouseClick(control.control);
        verify(!recorderObject.enabled);
        mouseClick(control.control);
        verify(recorderObject.enabled);
        recorderObject.canEnableRecording = false;
        verify(!recorderObject.enabled);
        compare(fakeSettings.pushToTalkKeys.value, [Qt.Key_Control]);
    }
}
