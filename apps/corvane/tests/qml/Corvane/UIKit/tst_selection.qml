import QtQuick
import QtTest
import Corvane.Assets.Icons
import Corvane.Style
import Corvane.Style.Tokens
import Corvane.UIKit
import CorvaneTest

// The selection controls: glyphs and colours by state, the indicator's partly
// checked state, the switch sizes, and sliders given values they cannot show.
Item {
    id: root

    height: 400
    width: 400

    AppStub {
        id: app

        Item {
            id: stage

            anchors.fill: parent
        }
    }

    Component { id: checkBox; CheckBox { text: "Label" } }
    Component { id: radioButton; RadioButton { text: "Label" } }
    Component { id: indicatorIcon; ControlIndicatorIcon {} }
    Component { id: switchControl; Switch { text: "Label" } }
    Component { id: switchIndicator; ControlIndicatorSwitch {} }
    Component { id: slider; Slider { from: 0; to: 10; value: 5; width: 200 } }
    Component { id: sliderRow; ListItemSlider { from: 0; stepSize: 1; text: "Level"; to: 10; value: 5 } }
    Component { id: spyComponent; SignalSpy {} }

    TestCase {
        id: testCase

        name: "Selection"
        when: windowShown

        function initTestCase() {
            verify(Style.appMinimumWidth > 0);
            tryVerify(() => Qt.fontFamilies().indexOf("CorvaneIcons") >= 0, 5000, "the icon font is registered");
        }

        function sameColor(actual, expected, message) {
            verify(Qt.colorEqual(actual, expected), message + ": " + actual + " is not " + expected);
        }
        function labelOf(control) {
            return control.contentItem.children[0].item;
        }

        function test_check_box_states_data() {
            return [
                { tag: "unchecked", checked: false, enabled: true, glyph: "iconCheckBoxOutlineBlank",
                    glyphColor: "colorBackgroundCheckboxBase", label: "colorFontSecondary" },
                { tag: "checked", checked: true, enabled: true, glyph: "iconCheckBox",
                    glyphColor: "colorBackgroundCheckboxCheckedInfo", label: "colorFontPrimary" },
                { tag: "disabled checked", checked: true, enabled: false, glyph: "iconCheckBox",
                    glyphColor: "colorBackgroundCheckboxDisabled", label: "colorFontHint" },
                { tag: "disabled", checked: false, enabled: false, glyph: "iconCheckBoxOutlineBlank",
                    glyphColor: "colorBackgroundCheckboxDisabled", label: "colorFontHint" }
            ];
        }
        function test_check_box_states(data) {
            const control = createTemporaryObject(checkBox, stage, { remoteChecked: data.checked, enabled: data.enabled });
            compare(control.indicator.source, Icons[data.glyph]);
            sameColor(control.indicator.color, DesignTokens[data.glyphColor], "glyph");
            sameColor(labelOf(control).color, DesignTokens[data.label], "label");
            compare(control.indicator.size, DesignTokens.sizeIconMedium);
            compare(control.spacing, DesignTokens.sizeSpacingXSmall);
        }

        function test_radio_glyphs() {
            const control = createTemporaryObject(radioButton, stage);
            compare(control.indicator.source, Icons.iconRadioButtonUnchecked);
            control.remoteChecked = true;
            compare(control.indicator.source, Icons.iconRadioButtonCheckedVariant);
            // The owner decides: a click only asks.
            const spy = createTemporaryObject(spyComponent, testCase, { target: control, signalName: "wantsToggle" });
            mouseClick(control);
            compare(spy.count, 1);
            verify(control.checked);
        }

        // From checked to unchecked; partly checked only when set after checked.
        function test_indicator_icon() {
            const indicator = createTemporaryObject(indicatorIcon, stage, { checked: true });
            compare(indicator.source, Icons.iconCheckBox);
            sameColor(indicator.color, DesignTokens.colorBackgroundCheckboxCheckedInfo, "checked");
            indicator.checked = false;
            compare(indicator.source, Icons.iconCheckBoxOutlineBlank);
            sameColor(indicator.color, DesignTokens.colorBackgroundCheckboxBase, "unchecked");
            indicator.checkState = Qt.PartiallyChecked;
            indicator.checked = true;
            compare(indicator.source, Icons.iconCheckBox, "checked overwrites an earlier partial state");
            indicator.checkState = Qt.PartiallyChecked;
            compare(indicator.source, Icons.iconIndeterminateCheckBox);
            indicator.style = ComponentStyle.Checkable.RadioButton;
            compare(indicator.source, "", "a radio button has no partial glyph");
            indicator.checked = false;
            compare(indicator.source, Icons.iconRadioButtonUnchecked);
        }

        function test_switch_sizes_data() {
            return [
                { tag: "default", height: "sizeHeightSwitchXSmall", radius: "sizeRadiusSwitchXSmall",
                    handle: "sizeHeightSwitchHandleXSmall", handleRadius: "sizeRadiusSwitchHandleXSmall" },
                { tag: "small", height: "sizeHeightSwitchSmall", radius: "sizeRadiusSwitchSmall",
                    handle: "sizeHeightSwitchHandleSmall", handleRadius: "sizeRadiusSwitchHandleSmall" },
                { tag: "medium", height: "sizeHeightSwitchMedium", radius: "sizeRadiusSwitchMedium",
                    handle: "sizeHeightSwitchHandleMedium", handleRadius: "sizeRadiusSwitchHandleMedium" },
                { tag: "arbitrary", height: 31, radius: "sizeRadiusSwitchXSmall",
                    handle: "sizeHeightSwitchHandleXSmall", handleRadius: "sizeRadiusSwitchHandleXSmall" }
            ];
        }
        function test_switch_sizes(data) {
            const height = typeof data.height === "string" ? DesignTokens[data.height] : data.height;
            for (const component of [switchControl, switchIndicator]) {
                const control = createTemporaryObject(component, stage, { indicatorHeight: height });
                compare(control.backgroundRadius, DesignTokens[data.radius]);
                compare(control.handleHeight, DesignTokens[data.handle]);
                compare(control.handleRadius, DesignTokens[data.handleRadius]);
                compare(control.indicatorTopMargin, DesignTokens.sizeSpacingXxxSmall);
                compare(control.animatorHandle.duration, DesignTokens.timeDurationXxFast);
            }
        }

        function test_switch_colours() {
            const control = createTemporaryObject(switchControl, stage);
            sameColor(control.colorBackgroundChecked, DesignTokens.colorBackgroundSwitchCheckedInfo, "track");
            sameColor(labelOf(control).color, DesignTokens.colorFontSecondary, "label");
            control.remoteChecked = true;
            sameColor(labelOf(control).color, DesignTokens.colorFontPrimary, "checked label");
        }

        // Values that are no number or outside the range end within it, and the
        // rejected value itself is never reported.
        function test_slider_odd_values_data() {
            return [
                { tag: "NaN", value: NaN, expected: 0 },
                { tag: "infinity", value: Infinity, expected: 10 },
                { tag: "minus infinity", value: -Infinity, expected: 0 },
                { tag: "above", value: 25, expected: 10 },
                { tag: "below", value: -3, expected: 0 }
            ];
        }
        function test_slider_odd_values(data) {
            const control = createTemporaryObject(slider, stage);
            const values = [];
            control.valueChanged.connect(() => values.push(control.value));
            control.value = data.value;
            compare(control.value, data.expected);
            verify(values.every(v => v >= 0 && v <= 10), values.join(", "));
            const row = createTemporaryObject(sliderRow, stage);
            const reported = [];
            row.changed.connect(value => reported.push(value));
            row.setValue(data.value);
            compare(row.slider.value, Number.isNaN(data.value) ? 5 : data.expected);
            verify(reported.every(v => v >= 0 && v <= 10), reported.join(", "));
            verify(reported.indexOf(data.value) === -1 || (data.value >= 0 && data.value <= 10));
        }

        function test_slider_look() {
            const control = createTemporaryObject(slider, stage);
            sameColor(control.colorHandle, DesignTokens.colorBackgroundSliderHandleInfo, "handle");
            compare(control.animatorOpacityHalo.duration, DesignTokens.timeDurationXFast);
            const row = createTemporaryObject(sliderRow, stage);
            compare(row.height, DesignTokens.sizeHeightListItemMedium);
            sameColor(row.slider.colorTrack, DesignTokens.colorBackgroundSliderBase, "row track");
            sameColor(row.errorIndicator.color, DesignTokens.colorFeedbackDangerBase, "error underline");
        }
    }
}
