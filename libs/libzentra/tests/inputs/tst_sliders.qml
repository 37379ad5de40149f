import QtQuick
import QtTest
import Zentra
import Zentra.Controls
import ZentraTest

// The track slider's parts in both modes, its ring at the minimum and its
// actions; the slider row's decimals, input length, initial value, keys and
// finished edits (numbers clamped, other text put back).
Item {
    id: root

    width: 400
    height: 400

    ZentraWindow {
        id: window

        width: 400
        height: 400
        visible: true

        Item {
            id: sink

            y: 390
        }

        Column {
            width: 300

            Slider {
                id: slider

                colorHandleDisabled: "#888888"
                from: 0
                to: 100
                value: 50
                width: 200
            }

            ListItemSlider {
                id: row

                property var values: []

                from: 0
                initialValue: 3
                stepSize: 0.5
                suffix.text: " dB"
                text: "Gain"
                to: 10

                onChanged: value => values.push(value)
            }

            TextField {
                id: after
            }
        }
    }

    Component {
        id: rowComponent

        ListItemSlider {
            property var values: []

            onChanged: value => values.push(value)
        }
    }

    TestCase {
        name: "Sliders"
        when: windowShown

        // The part of |slider|'s track or handle whose colour is |colour|.
        function part(item, colour) {
            for (let i = 0; i < item.children.length; ++i) {
                const child = item.children[i];
                if (child.color !== undefined && Qt.colorEqual(child.color, colour) && child.visible)
                    return child;
            }
            return null;
        }

        function init() {
            verify(TestHelper.activateWindow(window));
            slider.inputLevelMode = false;
            slider.inputLevelValue = 0;
            slider.enabled = true;
            slider.from = 0;
            slider.to = 100;
            slider.value = 50;
            slider.colorTrackLeft = "#00aa00";
            slider.colorTrackRight = "#cccccc";
            slider.colorTrackBackgroundLeft = "#999999";
            slider.colorTrackInputLevelRight = "#0000aa";
            row.setValue(3);
            row.values = [];
            sink.forceActiveFocus(Qt.MouseFocusReason);
        }

        function test_trackParts_data() {
            // Track 200 wide; handle 18.
            return [
                {
                    tag: "normal mode at the middle",
                    value: 50,
                    widths: {
                        "#00aa00": 100,
                        "#cccccc": 106
                    },
                    handle: false
                },
                {
                    tag: "normal mode at the end",
                    value: 100,
                    widths: {
                        "#00aa00": 200,
                        "#cccccc": 6
                    },
                    handle: false
                },
                {
                    tag: "input level below the handle",
                    value: 50,
                    level: 0.25,
                    widths: {
                        "#999999": 91,
                        "#00aa00": 50,
                        "#cccccc": 95
                    },
                    hidden: ["#0000aa"],
                    handle: true
                },
                {
                    tag: "input level beyond the handle",
                    value: 25,
                    level: 0.75,
                    widths: {
                        "#999999": 45.5,
                        "#00aa00": 45.5,
                        "#0000aa": 150 - 45.5 - 18,
                        "#cccccc": 200 - 50 - 13.5 + 4
                    },
                    handle: true
                }
            ];
        }

        function test_trackParts(data) {
            slider.inputLevelMode = data.level !== undefined;
            slider.inputLevelValue = data.level || 0;
            slider.value = data.value;
            compare(slider.background.height, slider.inputLevelMode ? 8 : 12);
            for (const colour in data.widths) {
                const found = part(slider.background, colour);
                verify(found, colour);
                fuzzyCompare(found.width, data.widths[colour], 0.01, colour);
            }
            for (const colour of data.hidden || [])
                verify(!part(slider.background, colour), colour);
            compare(slider.handle.visible, data.handle);
        }

        function test_handleIsARingAtTheMinimum() {
            slider.inputLevelMode = true;
            slider.value = 0;
            const ring = part(slider.handle, "transparent");
            verify(ring);
            compare(ring.border.width, slider.sizeHandleBorderMinValue);
            compare(ring.border.color, Qt.color("#888888"));
            slider.value = 10;
            verify(!part(slider.handle, "transparent"));
            verify(part(slider.handle, "green"));
        }

        function test_disabled() {
            slider.inputLevelMode = true;
            slider.enabled = false;
            compare(slider.background.spacing, 4);
            verify(part(slider.handle, "#888888"));
        }

        function test_oddRanges_data() {
            return [
                {
                    tag: "from above to",
                    from: 10,
                    to: 0,
                    value: 5
                },
                {
                    tag: "NaN",
                    from: 0,
                    to: 100,
                    value: NaN
                },
                {
                    tag: "infinite",
                    from: 0,
                    to: 100,
                    value: Infinity
                },
                {
                    tag: "infinite range",
                    from: -Infinity,
                    to: Infinity,
                    value: 1
                }
            ];
        }

        // Whatever the range, every part of the track has a finite width within it.
        function test_oddRanges(data) {
            for (const mode of [false, true]) {
                slider.inputLevelMode = mode;
                slider.from = data.from;
                slider.to = data.to;
                slider.value = data.value;
                for (let i = 0; i < slider.background.children.length; ++i) {
                    const child = slider.background.children[i];
                    verify(Number.isFinite(child.width), data.tag);
                    verify(child.width <= slider.background.width + slider.radiusTrack, data.tag);
                }
            }
        }

        function test_accessibilityActions() {
            slider.stepSize = 10;
            slider.Accessible.increaseAction();
            compare(slider.value, 60);
            slider.Accessible.decreaseAction();
            slider.Accessible.decreaseAction();
            compare(slider.value, 40);
            slider.stepSize = 0;
            slider.enabled = false;
            verify(slider.Accessible.ignored);
        }

        function test_rowDecimalsAndLength_data() {
            return [
                {
                    tag: "step 0.5",
                    step: 0.5,
                    to: 10,
                    text: "3.0",
                    length: 4
                },
                {
                    tag: "step 1",
                    step: 1,
                    to: 100,
                    text: "3",
                    length: 3
                },
                {
                    tag: "step 0.25 times 100",
                    step: 0.25,
                    to: 1,
                    multiplier: 100,
                    initial: 0.5,
                    text: "50",
                    length: 3
                },
                {
                    tag: "step 0.1 times 3",
                    step: 0.1,
                    to: 10,
                    multiplier: 3,
                    text: "9.0",
                    length: 4
                },
                {
                    tag: "step 0",
                    step: 0,
                    to: 10,
                    text: "3",
                    length: 2
                }
            ];
        }

        function test_rowDecimalsAndLength(data) {
            const item = createTemporaryObject(rowComponent, window.contentItem, {
                                                   from: 0,
                                                   to: data.to,
                                                   stepSize: data.step,
                                                   labelMultiplier: data.multiplier || 1,
                                                   initialValue: data.initial !== undefined ? data.initial : 3
                                               });
            compare(item.input.text, data.text);
            compare(item.input.maximumLength, data.length);
            // No report of the initial value.
            compare(item.values, []);
        }

        function test_rowKeys() {
            row.forceActiveFocus(Qt.TabFocusReason);
            keyClick(Qt.Key_Right);
            compare(row.slider.value, 3.5);
            compare(row.input.text, "3.5");
            keyClick(Qt.Key_Left);
            keyClick(Qt.Key_Left);
            compare(row.slider.value, 2.5);
            compare(row.values, [3.5, 3, 2.5]);
            // Tab goes to the input, then on past the row.
            keyClick(Qt.Key_Tab);
            verify(row.input.activeFocus);
            keyClick(Qt.Key_Tab);
            verify(after.input.activeFocus);
        }

        function test_rowFinishedEdit_data() {
            return [
                {
                    tag: "a number in range",
                    typed: "7.5",
                    value: 7.5,
                    text: "7.5",
                    reported: 7.5
                },
                {
                    tag: "above to (clamped)",
                    typed: "12",
                    value: 10,
                    text: "10.0",
                    reported: 10
                },
                {
                    tag: "a lone point",
                    typed: ".",
                    value: 3,
                    text: "3.0"
                },
                {
                    // (The validator lets no letter in.)
                    tag: "not a number",
                    typed: "abc",
                    value: 3,
                    text: "3.0"
                },
                {
                    tag: "nothing",
                    typed: "",
                    value: 3,
                    text: "3.0"
                }
            ];
        }

        // Typed into the input, then focus leaves it.
        function test_rowFinishedEdit(data) {
            mouseClick(row.input);
            verify(row.input.activeFocus);
            compare(row.input.selectedText, "3.0");
            keyClick(Qt.Key_Backspace);
            for (const character of data.typed)
                keyClick(character);
            // The error bar shows while the text is not acceptable.
            const acceptable = row.input.acceptableInput;
            tryCompare(row.errorIndicator, "opacity", acceptable ? 0 : 1);
            sink.forceActiveFocus(Qt.MouseFocusReason);
            compare(row.slider.value, data.value);
            compare(row.input.text, data.text);
            if (data.reported === undefined)
                compare(row.values, []);
            else
                compare(row.values[row.values.length - 1], data.reported);
            for (const value of row.values)
                verify(value >= row.from && value <= row.to, String(value));
            tryCompare(row.errorIndicator, "opacity", 0);
        }

        function test_rowOddValues_data() {
            return [
                {
                    tag: "NaN",
                    value: NaN,
                    expected: 3,
                    reported: false
                },
                {
                    tag: "infinite",
                    value: Infinity,
                    expected: 10,
                    reported: true
                },
                {
                    tag: "minus infinite",
                    value: -Infinity,
                    expected: 0,
                    reported: true
                }
            ];
        }

        // Nothing outside the range or not a number reaches the owner.
        function test_rowOddValues(data) {
            row.setValue(data.value);
            compare(row.slider.value, data.expected);
            compare(row.input.text, row.getInputTextFromValue(data.expected));
            compare(row.values.length > 0, data.reported);
            for (const value of row.values)
                compare(value, data.expected);
        }

        function test_rowNotAnAccessibleStop() {
            verify(row.Accessible.ignored);
            compare(TestHelper.accessibleName(row.slider), "Gain");
            compare(row.slider.Accessible.description, "3.0 dB");
            // The numeric field is named like the slider it edits.
            compare(TestHelper.accessibleName(row.input), "Gain");
        }
    }
}
