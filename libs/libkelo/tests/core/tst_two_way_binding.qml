import QtQuick
import QtTest
import ruzazu 1.0

TestCase {
    id: testCase
    name: "TwoWayBinding"

    Component {
        id: pairComponent
        Item {
            property alias setting: setting
            property alias slider: slider
            property alias binding: binding
            Setting {
                id: setting
                key: "volume"
                type: Setting.Double
                defaultValue: 0.3
            }
            QtObject {
                id: slider
                property real value: 0
                property int steps: 0
                readonly property int maximum: 10
            }
            TwoWayBinding {
                id: binding
                leftTarget: setting
                leftProperty: "value"
                rightTarget: slider
                rightProperty: "value"
            }
        }
    }

    Component {
        id: rightWinsComponent
        Item {
            property alias setting: setting
            property alias slider: slider
            Setting {
                id: setting
                key: "volume"
                type: Setting.Double
                defaultValue: 0.3
            }
            QtObject {
                id: slider
                property real value: 0
            }
            TwoWayBinding {
                initialValue: TwoWayBinding.RightTarget
                leftTarget: setting
                leftProperty: "value"
                rightTarget: slider
                rightProperty: "value"
            }
        }
    }

    function test_followsBothWays() {
        let pair = createTemporaryObject(pairComponent, testCase);
        compare(pair.slider.value, 0.3, "the left side wins at completion");
        pair.slider.value = 0.5;
        compare(pair.setting.value, 0.5);
        pair.setting.value = 0.1;
        compare(pair.slider.value, 0.1);
    }

    function test_rightSideWins() {
        let pair = createTemporaryObject(rightWinsComponent, testCase);
        compare(pair.setting.value, 0);
        compare(pair.slider.value, 0);
    }

    function test_disabledSidesStayApart() {
        let pair = createTemporaryObject(pairComponent, testCase);
        pair.binding.enabled = false;
        pair.slider.value = 0.9;
        compare(pair.setting.value, 0.3);
        pair.setting.value = 0.2;
        compare(pair.slider.value, 0.9);
        pair.binding.enabled = true;
        compare(pair.slider.value, 0.2, "re-enabling copies from the left side");
        pair.slider.value = 0.7;
        compare(pair.setting.value, 0.7);
    }

    function test_unknownPropertyConnectsNothing() {
        let pair = createTemporaryObject(pairComponent, testCase);
        ignoreWarning(/TwoWayBinding: requested property 'nothing' is not part of class 'Setting'/);
        pair.binding.leftProperty = "nothing";
        pair.slider.value = 0.8;
        compare(pair.setting.value, 0.3);
        pair.setting.value = 0.6;
        compare(pair.slider.value, 0.8, "neither side follows, the right side neither");
    }

    function test_readOnlyPropertyConnectsNothing() {
        let pair = createTemporaryObject(pairComponent, testCase);
        ignoreWarning(/TwoWayBinding: property 'maximum' of class '.*' is not writable or provides no notification signal/);
        pair.binding.rightProperty = "maximum";
        pair.setting.value = 0.6;
        compare(pair.slider.maximum, 10);
    }

    function test_targetAssignedLaterConnects() {
        let pair = createTemporaryObject(pairComponent, testCase);
        pair.binding.rightTarget = null;
        pair.slider.value = 0.9;
        compare(pair.setting.value, 0.3);
        pair.binding.rightTarget = pair.slider;
        compare(pair.slider.value, 0.3, "connecting copies from the initial side");
    }

    Component {
        id: textComponent
        Item {
            property alias text: text
            property alias number: number
            property alias binding: binding
            QtObject {
                id: text
                property string value: "12"
            }
            QtObject {
                id: number
                property int value: 0
            }
            TwoWayBinding {
                id: binding
                leftTarget: text
                leftProperty: "value"
                rightTarget: number
                rightProperty: "value"
            }
        }
    }

    function test_convertsAndRefusesIncompatibleValues() {
        let item = createTemporaryObject(textComponent, testCase);
        compare(item.number.value, 12, "text converted to the int side");
        ignoreWarning(/TwoWayBinding: incompatible property types: QString and int/);
        item.text.value = "abc";
        compare(item.number.value, 12);
        item.number.value = 40;
        compare(item.text.value, "40");
    }

    Component {
        id: victimComponent
        QtObject {
            property real value: 0
        }
    }

    function test_destroyedTargetIsDropped() {
        let pair = createTemporaryObject(pairComponent, testCase);
        let other = victimComponent.createObject(testCase);
        pair.binding.rightTarget = other;
        compare(other.value, 0.3);
        other.destroy();
        wait(0);
        compare(pair.binding.rightTarget, null);
        pair.setting.value = 0.4; // nothing to copy to, nothing breaks
        compare(pair.setting.value, 0.4);
    }
}
