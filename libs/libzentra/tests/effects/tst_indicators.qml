import QtQuick
import QtTest
import Zentra

// The check indicator's states and the switch indicator's geometry and colours.
Item {
    id: root

    property int boundState: Qt.Unchecked

    width: 200
    height: 100

    Component {
        id: iconComponent

        ControlIndicatorIcon {
            colorChecked: "#2060c0"
            colorDisabled: "#909090"
            colorUnchecked: "#404040"
            sourceChecked: "\uf101"
            sourcePartiallyChecked: "\uf102"
            sourceUnchecked: "\uf103"
        }
    }

    Component {
        id: switchComponent

        ControlIndicatorSwitch {
            colorBackground: "#c0c0c0"
            colorBackgroundChecked: "#2060c0"
            colorBackgroundDisabled: "#e0e0e0"
            colorHandle: "#ffffff"
            colorHandleChecked: "#f0f0ff"
            colorHandleDisabled: "#a0a0a0"
        }
    }

    Component {
        id: animatorComponent

        XAnimator {
            duration: 300
        }
    }

    TestCase {
        name: "Indicators"
        when: windowShown

        function track(indicator) {
            return indicator.children[0];
        }
        function handle(indicator) {
            return track(indicator).children[0];
        }

        function test_iconStates_data() {
            return [
                { tag: "unchecked", state: Qt.Unchecked, glyph: "\uf103", colour: "#404040" },
                { tag: "checked", state: Qt.Checked, glyph: "\uf101", colour: "#2060c0" },
                { tag: "partially checked", state: Qt.PartiallyChecked, glyph: "\uf102", colour: "#2060c0" },
                { tag: "above the range", state: 3, glyph: "\uf103", colour: "#404040" },
                { tag: "below the range", state: -1, glyph: "\uf103", colour: "#404040" },
                { tag: "unchecked, disabled", state: Qt.Unchecked, disabled: true, glyph: "\uf103", colour: "#909090" },
                { tag: "checked, disabled", state: Qt.Checked, disabled: true, glyph: "\uf101", colour: "#909090" },
                { tag: "partially checked, disabled", state: Qt.PartiallyChecked, disabled: true, glyph: "\uf102", colour: "#909090" }
            ];
        }
        function test_iconStates(data) {
            const icon = createTemporaryObject(iconComponent, root, { checkState: data.state, enabled: !data.disabled });
            compare(icon.text, data.glyph);
            compare(icon.color, Qt.color(data.colour));
            compare(icon.font.family, "CorvaneIcons");
        }

        function test_checkedOverwritesCheckState() {
            const icon = createTemporaryObject(iconComponent, root);
            icon.checkState = Qt.binding(() => root.boundState);
            root.boundState = Qt.PartiallyChecked;
            compare(icon.text, "\uf102");
            icon.checked = true;
            compare(icon.checkState, Qt.Checked);
            compare(icon.text, "\uf101");
            // The binding is gone: the bound value no longer reaches the indicator.
            root.boundState = Qt.PartiallyChecked + 0;
            root.boundState = Qt.Unchecked;
            compare(icon.checkState, Qt.Checked);
            icon.checked = false;
            compare(icon.checkState, Qt.Unchecked);
            compare(icon.text, "\uf103");
            root.boundState = Qt.Unchecked;
        }

        // Glyphs of the whole private-use range pass through the url-typed properties.
        function test_glyphStringsThroughUrls() {
            const icon = createTemporaryObject(iconComponent, root, { sourceUnchecked: "\uf9f2", sourceChecked: "\uf101" });
            compare(icon.text, "\uf9f2");
            icon.checked = true;
            compare(icon.text, "\uf101");
        }

        function test_switchGeometry_data() {
            return [
                { tag: "H 20, h 16", properties: { indicatorHeight: 20, handleHeight: 16 }, width: 36, height: 20, trackY: 0, off: 2, on: 18 },
                { tag: "defaults", properties: {}, width: 18, height: 10, trackY: 0, off: 1, on: 9 },
                { tag: "top margin", properties: { indicatorTopMargin: 6 }, width: 18, height: 16, trackY: 3, off: 1, on: 9 },
                { tag: "both margins", properties: { indicatorTopMargin: 6, indicatorBottomMargin: 2 }, width: 18, height: 18, trackY: 4, off: 1, on: 9 },
                { tag: "the other way round", properties: { indicatorTopMargin: 2, indicatorBottomMargin: 6 }, width: 18, height: 18, trackY: 4, off: 1, on: 9 }
            ];
        }
        function test_switchGeometry(data) {
            const indicator = createTemporaryObject(switchComponent, root, data.properties);
            compare(indicator.width, data.width);
            compare(indicator.height, data.height);
            compare(track(indicator).x, 0);
            compare(track(indicator).y, data.trackY);
            compare(track(indicator).width, data.width);
            compare(track(indicator).height, indicator.indicatorHeight);
            const knob = handle(indicator);
            compare(knob.width, indicator.handleHeight);
            compare(knob.height, indicator.handleHeight);
            compare(knob.horizontalInset, (indicator.indicatorHeight - indicator.handleHeight) / 2);
            compare(knob.y, knob.horizontalInset);
            compare(knob.x, data.off);
            indicator.checked = true;
            compare(knob.x, data.on);
        }

        function test_switchColours_data() {
            return [
                { tag: "off", checked: false, enabled: true, track: "#c0c0c0", handle: "#ffffff", x: 1 },
                { tag: "on", checked: true, enabled: true, track: "#2060c0", handle: "#f0f0ff", x: 9 },
                { tag: "off, disabled", checked: false, enabled: false, track: "#e0e0e0", handle: "#a0a0a0", x: 1 },
                { tag: "on, disabled", checked: true, enabled: false, track: "#e0e0e0", handle: "#a0a0a0", x: 9 }
            ];
        }
        function test_switchColours(data) {
            const indicator = createTemporaryObject(switchComponent, root, { checked: data.checked, enabled: data.enabled });
            compare(track(indicator).color, Qt.color(data.track));
            compare(handle(indicator).color, Qt.color(data.handle));
            compare(handle(indicator).x, data.x);
            // The track is filled with the control gradient of its colour.
            const gradient = track(indicator).gradient;
            compare(String(gradient.stops[0].color), data.track);
            compare(String(gradient.stops[1].color), String(Qt.lighter(data.track, 1.08)));
        }

        function test_switchHandleMovesThroughTheAnimator() {
            const animator = createTemporaryObject(animatorComponent, root);
            const indicator = createTemporaryObject(switchComponent, root, { animatorHandle: animator });
            const knob = handle(indicator);
            compare(knob.x, 1);
            indicator.checked = true;
            compare(knob.x, 1);
            tryVerify(() => animator.running);
            tryCompare(knob, "x", 9, 10000);
            tryVerify(() => !animator.running);
            indicator.animatorHandle = null;
            indicator.checked = false;
            compare(knob.x, 1);
        }
    }
}
