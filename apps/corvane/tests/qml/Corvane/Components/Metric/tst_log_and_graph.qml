import QtQuick
import QtTest
import Corvane.Components.Metric
import CorvaneTest
import ruzazu

// The diagnostics out's lines, clipboard and scrolling, and the
// voice-activity graph's sampling.
TestCase {
    id: testCase

    height: 600
    name: "LogAndGraph"
    visible: true
    when: windowShown
    width: 600

    AppStub {
        id: app

        property QtObject settingsAudioInputDevice: QtObject {
            property QtObject levelVAD: QtObject {
                property real value: 0.4
            }
        }

        height: 600
        width: 600

        Component {
            id: logComponent

            LogOutput {
                height: 120
                width: 400
            }
        }
        Component {
            id: graphComponent

            Item {
                property alias graph: graph

                height: 200
                width: 500

                LineGraphVAD {
                    id: graph
                }
            }
        }
    }

    readonly property var manager: App.audioDeviceManager

    function make(component) {
        const made = createTemporaryObject(component, app);
        verify(made);
        return made;
    }

    function cleanup() {
        manager.decibel = 0;
        manager.voiceActivityDetected = false;
        manager.inputSendEnabled = false;
        manager.pushToTalkActive = false;
        app.settingsAudioInputDevice.levelVAD.value = 0.4;
    }

    function test_lines() {
        const out = make(logComponent);
        compare(out.text, "");
        out.log("first", 2, true);
        out.log();
        const lines = out.text.split("\n");
        compare(lines.length, 3);
        verify(/^\[\d\d:\d\d:\d\d\.\d\d\d UTC\]  first 2 true$/.test(lines[0]), lines[0]);
        verify(/^\[\d\d:\d\d:\d\d\.\d\d\d UTC\] $/.test(lines[1]), lines[1]);
        const now = new Date().toISOString().substring(11, 16);
        compare(lines[0].substring(1, 6), now, "the UTC time of day");
        compare(lines[2], "");
        out.clear();
        compare(out.text, "");
        out.prefixWithTime = false;
        out.log("a", "b");
        out.log();
        out.insertLogs(["c", "d e"]);
        compare(out.text, " a b\n\n c\n d e\n");
        verify(out.consoleFontFamily !== "");
        compare(findChild(out, "LogOutput text").font.family, out.consoleFontFamily);
    }

    // The whole text on the clipboard and one info record that says so.
    function test_copy_to_clipboard() {
        const out = make(logComponent);
        out.prefixWithTime = false;
        out.insertLogs(["one", "two"]);
        TestHelper.startMessageCapture();
        out.copyToClipboard();
        compare(TestHelper.clipboardText(), " one\n two\n");
        const records = TestHelper.takeMessages().filter(m => m.indexOf("copying log output to clipboard. content:") >= 0);
        compare(records.length, 1, records.join("\n"));
    }

    // New text scrolls to the end once the text is taller than the out;
    // clear() goes back to the start.
    function test_scrolls_to_the_end() {
        const out = make(logComponent);
        const flickable = findChild(out, "LogOutput flickable");
        out.log("short");
        compare(flickable.contentY, 0);
        for (let i = 0; i < 40; ++i)
            out.log("line", i);
        tryVerify(() => flickable.contentHeight > flickable.height, 1000);
        tryCompare(flickable, "contentY", flickable.contentHeight - flickable.height, 1000);
        out.clear();
        compare(flickable.contentY, 0);
    }

    // The right-click copy of a selection in the out.
    function test_copy_a_selection() {
        const out = make(logComponent);
        out.prefixWithTime = false;
        out.insertLogs(["alpha", "beta"]);
        const text = findChild(out, "LogOutput text");
        const actions = findChild(out, "LogOutput clipboard actions");
        verify(!actions.visible);
        text.select(1, 6);
        verify(actions.visible);
        mouseClick(text, 20, 10, Qt.RightButton);
        const menu = findChild(actions, "TextClipboardActions menu");
        tryVerify(() => menu.opened, 2000);
        menu.actionAt(0).trigger();
        compare(TestHelper.clipboardText(), "alpha");
        compare(text.selectedText, "alpha");
        menu.close();
    }

    function test_graph_layout_and_colours() {
        const graph = make(graphComponent).graph;
        compare(graph.width, 500);
        compare(graph.height, 150);
        compare(graph.bufferSize, 400);
        compare(graph.sampleInterval, 10);
        compare(graph.datasets.length, 4);
        for (let i = 0; i < 4; ++i) {
            compare(graph.datasets[i].bufferSize, 400);
            compare(graph.datasets[i].forcedUpdateInterval, 0);
        }
        compare(graph.dataColors.map(c => String(c).toUpperCase()), ["#BFE577F9", "#BF2979FF", "#FFFFFFFF", "#FF40FF80"]);
        compare(graph.numColumns, 5);
        compare(graph.numRows, 10);
        verify(Math.abs(graph.thresholds[0] - 0.4 / 0.85) < 1e-6);
        compare(graph.thresholds[1], 0.95);
        app.settingsAudioInputDevice.levelVAD.value = 0.6;
        verify(Math.abs(graph.thresholds[0] - 0.6 / 0.85) < 1e-6, "the blue line follows the level");
    }

    // Samples every 10 ms while shown and enabled: the probability, the level
    // on the activation scale, the gain, and 1 for talking only while voice
    // activity, sending and push-to-talk all hold.
    function test_graph_sampling() {
        const graph = make(graphComponent).graph;
        const [rnn, volume, talking, gain] = graph.datasets;
        compare(rnn.dataset.length, 400);
        verify(rnn.dataset.every(v => v === 0), "flat at 0");
        manager.vadProbabilityChanged(0.75);
        manager.microphoneAmpChanged(0.25);
        manager.decibel = 0.425;
        manager.voiceActivityDetected = true;
        manager.inputSendEnabled = true;
        tryVerify(() => rnn.dataset[399] === 0.75 && gain.dataset[399] === 0.25
                  && Math.abs(volume.dataset[399] - 0.5) < 1e-6, 1000);
        compare(talking.dataset[399], 0, "no push-to-talk key held");
        manager.pushToTalkActive = true;
        tryVerify(() => talking.dataset[399] === 1, 1000);
        manager.inputSendEnabled = false;
        tryVerify(() => talking.dataset[399] === 0, 1000);
        compare(rnn.dataset.length, 400, "the length stays");
        manager.decibel = 3;
        tryVerify(() => volume.dataset[399] === 1, 1000);

        const sampler = findChild(graph, "LineGraphVAD sampler");
        verify(sampler.running);
        graph.enabled = false;
        verify(!sampler.running);
        graph.enabled = true;
        graph.visible = false;
        verify(!sampler.running);
        const before = rnn.dataset;
        manager.vadProbabilityChanged(0.1);
        wait(50);
        compare(rnn.dataset, before, "no samples while hidden");
    }

    // The samples are drawn: the voice probability's violet line stands at
    // its height at the graph's right end, where the newest samples are.
    function test_graph_draws_its_samples() {
        const graph = make(graphComponent).graph;
        manager.vadProbabilityChanged(0.75);
        tryVerify(() => graph.datasets[0].dataset.slice(385).every(v => Math.abs(v - 0.75) < 1e-6), 2000);
        graph.enabled = false;
        waitForRendering(graph);
        const image = grabImage(graph);
        const x = graph.width - 14;
        const y = Math.round(graph.height - 10 - 0.75 * (graph.height - 20));
        const violet = row => {
            const c = image.pixel(x, row);
            return c.r > 0.5 && c.b > 0.5 && c.g < 0.5;
        };
        verify([y - 1, y, y + 1].some(violet), "the violet line at " + x + ", " + y);
        verify(!violet(graph.height - 11), "nothing violet at 0 there");
        manager.vadProbabilityChanged(0);
    }

    // A new graph (each expansion makes one) starts flat at 0.
    function test_graph_starts_flat() {
        let graph = make(graphComponent).graph;
        manager.vadProbabilityChanged(0.6);
        tryVerify(() => Math.abs(graph.datasets[0].dataset[399] - 0.6) < 1e-6, 1000);
        graph.parent.destroy();
        wait(0);
        graph = make(graphComponent).graph;
        verify(graph.datasets.every(series => series.dataset.every(v => v === 0)));
        manager.vadProbabilityChanged(0);
    }
}
