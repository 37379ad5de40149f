import QtQuick
import QtQuick as QQ
import Zentra
import Zentra.Controls

// A list row with a label, a slider and a numeric input with a suffix. The
// slider and the input show one value: moving the slider writes the input,
// finishing an edit of the input moves the slider. The input shows the value
// times labelMultiplier with as many decimals as the step has. Every change
// after the initial value is reported through changed(value). The row is the
// keyboard stop (Left and Right step the slider) and screen readers talk to
// the slider directly.
BaseListItem {
    id: root

    readonly property alias errorIndicator: errorBar
    property alias from: sliderItem.from
    property real initialValue: value
    readonly property alias input: inputItem
    property real labelMultiplier: 1
    readonly property alias primaryText: labelText
    readonly property alias slider: sliderItem
    property string sliderAccessibleName: labelText.rawText
    property alias stepSize: sliderItem.stepSize
    readonly property alias suffix: suffixText
    property alias text: labelText.text
    property alias to: sliderItem.to
    property alias value: sliderItem.value

    signal changed(real value)

    function getInputTextFromValue(value) {
        return (value * labelMultiplier).toFixed(internal.decimals);
    }

    // Puts |value| (kept within the slider's range, to the nearest step) on the
    // slider and into the input, and reports it, except the first time.
    // (Outside values are clamped: an owner never stores a value the slider
    // cannot show. A value that is not a number changes nothing.)
    function setValue(value) {
        if (Number.isNaN(value)) {
            inputItem.text = getInputTextFromValue(sliderItem.value);
            return;
        }
        value = Math.min(Math.max(value, internal.minimum), internal.maximum);
        const rounded = stepSize !== 0 ? Math.round(value / stepSize) * stepSize : value;
        if (rounded !== sliderItem.value)
            sliderItem.value = rounded;
        inputItem.text = getInputTextFromValue(value);
        if (internal.initialValueSet)
            root.changed(value);
        else
            internal.initialValueSet = true;
    }

    Accessible.ignored: true
    activeFocusOnKeyboardNav: true
    allowNavigationFocus: true
    displayPrimaryPreferred: labelText.text !== ""
    hoverEnabled: false
    interactive: false
    keyboardInteractionEnabled: true
    keyboardNavigationDirection: KeyboardControl.None
    primary.width: labelText.implicitWidth

    Component.onCompleted: {
        sliderItem.value = initialValue;
        setValue(sliderItem.value);
        internal.completed = true;
    }
    onKeyLeftPressed: event => {
        event.accepted = true;
        sliderItem.decrease();
    }
    onKeyRightPressed: event => {
        event.accepted = true;
        sliderItem.increase();
    }

    QtObject {
        id: internal

        property bool completed: false
        // Digits after the point of the step shown (the step times the multiplier).
        readonly property int decimals: {
            const step = Number((root.stepSize * root.labelMultiplier).toPrecision(12));
            if (!Number.isFinite(step) || Number.isInteger(step))
                return 0;
            const written = String(Math.abs(step));
            return written.indexOf("e-") !== -1 ? Number(written.split("e-")[1]) : written.split(".")[1].length;
        }
        // Set by the first setValue: from then on every value is reported.
        property bool initialValueSet: false
        // Digits before the point of the end (the minus sign counts where the
        // range reaches below 0, so that it can be typed).
        readonly property int integerDigits: {
            const digits = value => String(Math.trunc(Math.abs(value * root.labelMultiplier))).length;
            return Math.max(digits(root.to), digits(root.from)) + (Math.min(root.from, root.to) < 0 ? 1 : 0);
        }
        readonly property real maximum: Math.max(root.from, root.to)
        readonly property real minimum: Math.min(root.from, root.to)

        // Ends an edit of the input: a number goes to the slider, clamped into
        // its range; any other text gives way to the current value's.
        function finishEditing() {
            const written = inputItem.text.trim();
            const number = written === "" ? NaN : Number(written);
            if (!Number.isFinite(number)) {
                inputItem.text = root.getInputTextFromValue(sliderItem.value);
                return;
            }
            root.setValue(Math.min(Math.max(number / root.labelMultiplier, minimum), maximum));
        }
    }

    primary.children: Text {
        id: labelText

        accessible: false
        anchors.verticalCenter: parent.verticalCenter
    }

    content.children: Slider {
        id: sliderItem

        Accessible.description: inputItem.text + suffixText.text
        Accessible.name: root.sliderAccessibleName
        activeFocusOnTab: false
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width

        onValueChanged: {
            if (internal.completed)
                root.setValue(value);
        }
    }

    secondary.children: Row {
        anchors.verticalCenter: parent.verticalCenter

        Item {
            anchors.verticalCenter: parent.verticalCenter
            width: inputItem.width
            height: inputItem.height

            TextInput {
                id: inputItem

                // Whether the text changed since the last finished edit.
                property bool edited: false

                // The field that edits the slider's value is named like it.
                Accessible.name: root.sliderAccessibleName
                activeFocusOnTab: root.activeFocus || activeFocus
                horizontalAlignment: QQ.TextInput.AlignRight
                inputMethodHints: Qt.ImhFormattedNumbersOnly
                maximumLength: internal.integerDigits + (internal.decimals > 0 ? 1 : 0) + internal.decimals
                width: widthMetrics.advanceWidth + leftPadding + rightPadding

                validator: DoubleValidator {
                    bottom: internal.minimum * root.labelMultiplier
                    decimals: internal.decimals
                    locale: "C"
                    notation: DoubleValidator.StandardNotation
                    top: internal.maximum * root.labelMultiplier
                }

                // Editing ends with Return or Enter, and with the loss of focus
                // whether or not the validator accepts the text.
                Keys.onPressed: event => {
                    if (event.key === Qt.Key_Tab) {
                        event.accepted = true;
                        FocusTool.focusNextInFocusChain(inputItem);
                    } else if (event.key === Qt.Key_Escape) {
                        event.accepted = true;
                        FocusTool.focusPrevInFocusChain(inputItem);
                    }
                }
                onActiveFocusChanged: {
                    if (!activeFocus && edited) {
                        edited = false;
                        internal.finishEditing();
                    }
                }
                onAccepted: {
                    edited = false;
                    internal.finishEditing();
                }
                onTextEdited: edited = true

                TextMetrics {
                    id: widthMetrics

                    font: inputItem.font
                    text: root.getInputTextFromValue(root.to)
                }

                MouseArea {
                    anchors.fill: parent
                    enabled: !inputItem.activeFocus

                    onClicked: {
                        inputItem.forceActiveFocus(Qt.MouseFocusReason);
                        inputItem.selectAll();
                    }
                }
            }

            Rectangle {
                id: errorBar

                anchors.top: inputItem.bottom
                color: "red"
                height: 2
                opacity: inputItem.acceptableInput ? 0 : 1
                width: inputItem.width

                Behavior on opacity {
                    enabled: internal.initialValueSet

                    NumberAnimation {
                        duration: 150
                    }
                }
            }
        }
        Text {
            id: suffixText

            accessible: false
            anchors.verticalCenter: parent.verticalCenter
            visible: text !== ""
        }
    }
}
