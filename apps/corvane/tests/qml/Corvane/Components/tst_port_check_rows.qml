import QtQuick
import QtTest
import Corvane.Components
import Corvane.Style.Tokens
import CorvaneTest
import ruzazu

// The port check row: its dot's colour and label weight per state, the pulse
// while busy and how it comes to rest, and a picture of two rows.
TestCase {
    id: testCase

    property var row: null

    height: 200
    name: "PortCheckRows"
    visible: true
    when: windowShown
    width: 400

    Component {
        id: rowComponent

        PortCheckerItem {
            text: "Realtime channel"
        }
    }

    function make(properties) {
        row = rowComponent.createObject(testCase, properties);
        return row;
    }

    function cleanup() {
        if (row)
            row.destroy();
        row = null;
        wait(0);
    }

    function dot() {
        return findChild(row, "PortCheckerItem dot");
    }

    function label() {
        return findChild(row, "PortCheckerItem label");
    }

    function test_look_data() {
        return [
            { tag: "not started", state: PortCheckerChannel.NotStarted, colour: DesignTokens.colorFeedbackInfoBase, weight: DesignTokens.weightFontNormal },
            { tag: "checking", state: PortCheckerChannel.Checking, colour: DesignTokens.colorFeedbackInfoBase, weight: DesignTokens.weightFontNormal },
            { tag: "passed", state: PortCheckerChannel.Passed, colour: DesignTokens.colorFeedbackSuccessBase, weight: DesignTokens.weightFontNormal },
            { tag: "failed", state: PortCheckerChannel.Failed, colour: DesignTokens.colorFeedbackDangerBase, weight: DesignTokens.weightFontMedium },
            { tag: "outside the enumeration", state: 17, colour: DesignTokens.colorFeedbackInfoBase, weight: DesignTokens.weightFontNormal },
            { tag: "negative", state: -1, colour: DesignTokens.colorFeedbackInfoBase, weight: DesignTokens.weightFontNormal },
        ];
    }
    function test_look(data) {
        make({ state: data.state });
        verify(Qt.colorEqual(dot().color, data.colour), dot().color + " " + data.colour);
        compare(label().font.weight, data.weight);
        compare(label().text, "Realtime channel");
        compare(row.text, "Realtime channel");
        compare(dot().width, DesignTokens.sizeIconSmall);
        wait(DesignTokens.timeDurationFast * 3);
        compare(dot().opacity, 1, "steady without busy");
    }

    function test_state_change_is_immediate() {
        make({ state: PortCheckerChannel.Passed });
        row.state = PortCheckerChannel.Failed;
        verify(Qt.colorEqual(dot().color, DesignTokens.colorFeedbackDangerBase));
        compare(label().font.weight, DesignTokens.weightFontMedium);
    }

    function test_busy_pulses() {
        make({ state: PortCheckerChannel.Passed, busy: true });
        verify(Qt.colorEqual(dot().color, DesignTokens.colorFeedbackSuccessBase));
        let lowest = 1, risen = false;
        const end = Date.now() + DesignTokens.timeDurationFast * 6;
        while (Date.now() < end) {
            wait(10);
            if (dot().opacity < lowest)
                lowest = dot().opacity;
            if (lowest < 0.8 && dot().opacity > lowest + 0.1)
                risen = true;
        }
        verify(lowest < 0.8, "the dot dims: " + lowest);
        verify(lowest >= 0.7 - 1e-6, "no lower than 0.7: " + lowest);
        verify(risen, "and brightens again");
    }

    function test_busy_off_mid_pulse_ends_opaque() {
        make({ busy: true });
        tryVerify(() => dot().opacity < 0.9, 2000);
        row.busy = false;
        verify(dot().opacity < 1, "the pulse goes on to its end");
        tryCompare(dot(), "opacity", 1, 2000);
        wait(DesignTokens.timeDurationFast * 3);
        compare(dot().opacity, 1, "and rests");
    }

    // Hidden, a busy row finishes its pulse and rests; shown again, it pulses.
    function test_hidden_while_busy_rests() {
        make({ busy: true });
        tryVerify(() => dot().opacity < 0.9, 2000);
        row.visible = false;
        tryCompare(dot(), "opacity", 1, 2000);
        wait(DesignTokens.timeDurationFast * 3);
        compare(dot().opacity, 1, "no pulse while hidden");
        row.visible = true;
        tryVerify(() => dot().opacity < 0.9, 2000, "pulses again once shown");
    }

    function test_busy_toggled_quickly_ends_opaque() {
        make({});
        for (let i = 0; i < 200; ++i) {
            row.busy = !row.busy;
            wait(3);
        }
        row.busy = false;
        tryCompare(dot(), "opacity", 1, 2000);
        wait(DesignTokens.timeDurationFast * 3);
        compare(dot().opacity, 1);
    }

    function test_picture() {
        const folder = TestHelper.screenshotFolder("tst_port_check_rows");
        if (folder === "")
            skip("no picture folder");
        const host = Qt.createQmlObject('import QtQuick; Rectangle { color: "white"; width: 260; height: 70 }', testCase);
        const passed = rowComponent.createObject(host, { x: 12, y: 10, state: PortCheckerChannel.Passed, text: "Realtime channel" });
        const failed = rowComponent.createObject(host, { x: 12, y: 40, state: PortCheckerChannel.Failed, text: "Video channel" });
        waitForRendering(host);
        const image = grabImage(host);
        image.save(folder + "/port_check_rows.png");
        const p = image.pixel(Math.round(12 + passed.children[0].width / 2), Math.round(10 + passed.height / 2));
        const f = image.pixel(Math.round(12 + failed.children[0].width / 2), Math.round(40 + failed.height / 2));
        const near = (seen, token) => {
            const c = Qt.lighter(token, 1.0);
            return Math.abs(seen.r - c.r) < 0.05 && Math.abs(seen.g - c.g) < 0.05 && Math.abs(seen.b - c.b) < 0.05;
        };
        verify(near(p, DesignTokens.colorFeedbackSuccessBase), "the success colour: " + p);
        verify(near(f, DesignTokens.colorFeedbackDangerBase), "the danger colour: " + f);
        host.destroy();
    }
}
