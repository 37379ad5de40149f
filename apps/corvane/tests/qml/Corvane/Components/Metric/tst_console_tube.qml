import QtQuick
import QtTest
import Corvane.Components.Metric
import Corvane.Style.Tokens
import CorvaneTest
import ruzazu

// In a window of its own under Xvfb: the gauges, the graph and the console in the
// light and dark themes, the console's tube look through its shader, and the
// gauges at fixed values against their reference pictures.
Item {
    id: root

    Window {
        id: window

        color: "white"
        height: 760
        visible: true
        width: 560

        AppStub {
            id: app

            property QtObject settingsAudioInputDevice: QtObject {
                property QtObject levelVAD: QtObject {
                    property real value: 0.4
                }
            }

            anchors.fill: parent

            Rectangle {
                id: host

                property alias cluster: cluster
                property alias graph: graph
                property alias output: output

                color: DesignTokens.colorBackgroundPanelBase
                height: 720
                width: 520

                Column {
                    spacing: 8
                    width: 480
                    x: 20
                    y: 20

                    ListItemAudioGaugeCluster {
                        id: cluster

                        width: parent.width
                    }
                    LineGraphVAD {
                        id: graph
                    }
                    LogOutput {
                        id: output

                        height: 200
                        prefixWithTime: false
                    }
                }
            }
        }
    }

    TestCase {
        id: testCase

        readonly property var manager: App.audioDeviceManager

        name: "ConsoleTube"
        when: windowShown

        function cleanup() {
            manager.decibel = 0;
            AppFixtures.setAudioCpuLoad(0);
            app.darkTheme = false;
            host.output.fancy = false;
            host.output.clear();
            host.graph.enabled = true;
        }

        function grab(name) {
            const folder = TestHelper.screenshotFolder("metric_pictures");
            if (folder === "")
                return "";
            const path = folder + "/" + name + ".png";
            verify(TestHelper.grabWindow(window, path));
            return path;
        }

        // Fixed values: a workload of 42 %, a probability of 0.93, a level of 0.3.
        function fix() {
            // The graph stops first, so that it keeps the flat line it started with.
            host.graph.enabled = false;
            AppFixtures.setAudioCpuLoad(42);
            manager.vadProbabilityChanged(0.93);
            manager.decibel = 0.255;
            const row = findChild(host.cluster, "ListItemAudioGaugeCluster row");
            const gauges = [row.children[0], row.children[1], row.children[2]];
            for (const gauge of gauges)
                gauge.animationTime = 0;
            tryVerify(() => gauges[0].value === 42 && Math.abs(gauges[1].value - 0.93) < 1e-6, 2000);
            for (let i = 0; i < 4; ++i)
                host.output.log("line", i, "of the console");
            wait(100);
            waitForRendering(window.contentItem);
        }

        function tube() {
            host.output.fancy = true;
            const crt = findChild(host.output, "LogOutput crt");
            verify(crt.visible);
            tryCompare(crt, "status", ShaderEffect.Compiled, 5000);
            wait(100);
            waitForRendering(window.contentItem);
        }

        function test_pictures_data() {
            return [
                { tag: "light", dark: false },
                { tag: "dark", dark: true }
            ];
        }

        function test_pictures(data) {
            app.darkTheme = data.dark;
            fix();
            grab("diagnostics-" + data.tag);
            tube();
            grab("console-tube-" + data.tag);
        }

        // The tube look changes the console's picture and only the console's.
        function test_tube_renders_through_the_shader() {
            fix();
            const plain = grabImage(window.contentItem);
            tube();
            const shown = grabImage(window.contentItem);
            const o = host.output.mapToItem(window.contentItem, 0, 0);
            const inside = [[o.x + 40, o.y + 40], [o.x + 100, o.y + 60], [o.x + 200, o.y + 100]];
            verify(inside.some(p => String(plain.pixel(p[0], p[1])) !== String(shown.pixel(p[0], p[1]))), "the console changed");
            const g = host.cluster.mapToItem(window.contentItem, host.cluster.width / 2, host.cluster.height / 2);
            compare(String(shown.pixel(g.x, g.y)), String(plain.pixel(g.x, g.y)), "the gauges did not");
        }

        // The gauges at fixed values, the flat graph and the console against
        // their reference picture.
        function test_gauges_match_their_reference() {
            fix();
            const path = grab("reference-check");
            if (path === "")
                skip("no screenshot folder");
            const reference = TestHelper.referencePath("metric_diagnostics.png");
            if (TestHelper.updateReferences())
                verify(TestHelper.copyFile(path, reference));
            else
                verify(TestHelper.imagesMatch(path, reference, 48), path + " differs from " + reference);
        }
    }
}
