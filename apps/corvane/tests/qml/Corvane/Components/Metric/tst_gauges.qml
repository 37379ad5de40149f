import QtQuick
import QtTest
import Corvane.Components.Metric
import Corvane.Components.Metric.WebRTCAudio
import Corvane.Style.Tokens
import CorvaneTest
import ruzazu

// The gauges painted on their canvas, read back pixel by pixel: the needle's
// direction, the bands at their angles, the disabled colours, bad ranges,
// values and bands; the variants' values and texts; the cluster's widths.
// (In a window of its own: the canvases of the test's own window keep their
// textures past the end of the process, which the leak check reports.)
Item {
    Window {
        id: window

        color: "white"
        height: 600
        visible: true
        width: 700

        AppStub {
            id: app

            property QtObject settingsAudioInputDevice: QtObject {
                property QtObject levelVAD: QtObject {
                    property real value: 0.4
                }
            }

            height: 600
            width: 700

            Rectangle {
                anchors.fill: parent
                color: "#ffffff"
            }
            // The gauges that paint live for the whole run, set up anew by each
            // test: Qt (6.4) leaves the texture of a canvas destroyed after it
            // painted behind, which the leak check reports.
            Gauge {
                id: sharedGauge

                animationTime: 0
                colorNeedle: enabled ? "#FF00FF" : DesignTokens.colorIconHint
                width: 300
            }
            GaugeVAD {
                id: vadGauge

                animationTime: 0
                itemWidth: 300
                y: 160
            }
            GaugeAudioCPU {
                id: cpuGauge

                animationTime: 0
                itemWidth: 300
                y: 320
            }
            Component {
                id: clusterComponent

                ListItemAudioGaugeCluster {
                    width: 600
                }
            }
            Component {
                id: echoComponent

                ListItemAudioGaugeClusterWebRTCAudio {
                    width: 600
                }
            }
        }
    }

    SignalSpy {
        id: paintedSpy

        signalName: "painted"
    }
    TestCase {
        id: testCase

        readonly property color needleColor: "#FF00FF"

        name: "Gauges"
        when: windowShown

        // The shared gauge with its defaults and then |properties|.
        function gaugeWith(properties) {
            const defaults = { enabled: true, min: 0, max: 1, value: 0, decimals: 2, unit: "%", thresholds: [] };
            const all = Object.assign(defaults, properties || {});
            for (const key in all)
                sharedGauge[key] = all[key];
            return sharedGauge;
        }

        function make(component, properties) {
            const made = createTemporaryObject(component, app, properties || {});
            verify(made);
            return made;
        }

        // The stub's picture once the gauge's canvas has painted (a window
        // grab draws the scene as it stands).
        function picture(gauge) {
            paintedSpy.target = gauge;
            paintedSpy.clear();
            gauge.requestPaint();
            paintedSpy.wait(3000);
            wait(10);
            return grabImage(app);
        }

        // |colour| as it shows over the white backdrop.
        function shown(colour) {
            const c = Qt.color(colour);
            return Qt.rgba(c.r * c.a + (1 - c.a), c.g * c.a + (1 - c.a), c.b * c.a + (1 - c.a), 1);
        }

        function isNear(actual, expected) {
            const e = shown(expected);
            return Math.abs(actual.r - e.r) < 0.1 && Math.abs(actual.g - e.g) < 0.1 && Math.abs(actual.b - e.b) < 0.1;
        }

        function near(actual, expected, what) {
            verify(isNear(actual, expected), what + ": " + actual + " is not " + shown(expected));
        }

        function notNear(actual, expected, what) {
            verify(!isNear(actual, expected), what + ": " + actual);
        }

        // Some needle colour within a pixel of (x, y), antialiased over the band or the backdrop.
        function needleAround(image, x, y) {
            for (let dx = -1; dx <= 1; ++dx) {
                for (let dy = -1; dy <= 1; ++dy) {
                    const p = image.pixel(Math.round(x) + dx, Math.round(y) + dy);
                    if (p.r - p.g > 0.25 && p.b - p.g > 0.25)
                        return true;
                }
            }
            return false;
        }

        // The pixel at distance |distance| and the angle of normalised |n|, kept
        // inside the canvas (the lowest row for points on the bottom edge).
        function pixelAt(image, gauge, n, distance) {
            const angle = Math.PI * (1 - n);
            const x = Math.round(gauge.x + gauge.width / 2 + distance * Math.cos(angle));
            const y = Math.round(gauge.y + Math.min(gauge.height - 1, gauge.height - distance * Math.sin(angle)));
            return image.pixel(x, y);
        }

        function radius(gauge) {
            return Math.min(gauge.width, gauge.height) - gauge.borderWidth;
        }

        function tipDistance(gauge) {
            return gauge.height - 0.15 * radius(gauge);
        }

        function cleanup() {
            app.settingsAudioInputDevice.levelVAD.value = 0.4;
            App.audioDeviceManager.decibel = 0;
        }

        // The needle points at the value's angle: min at the left end, the middle
        // at the top, max at the right end; beyond max it leaves the scale.
        function test_needle_data() {
            return [
                { tag: "min", value: 0, n: 0 },
                { tag: "middle", value: 0.5, n: 0.5 },
                { tag: "max", value: 1, n: 1 },
                { tag: "beyond max", value: 1.25, n: 1.25 }
            ];
        }

        function test_needle(data) {
            const gauge = gaugeWith({ value: data.value });
            const image = picture(gauge);
            const tip = tipDistance(gauge);
            if (data.n <= 1) {
                near(pixelAt(image, gauge, data.n, 0.75 * tip), needleColor, "along the needle");
                notNear(pixelAt(image, gauge, data.n, tip + 4), needleColor, "past the tip");
                if (data.n === 0.5) {
                    verify(needleAround(image, gauge.width / 2, gauge.height - (tip - 4)), "the tip");
                    verify(!needleAround(image, gauge.width / 2, gauge.height - (tip + 4)), "nothing past the tip");
                }
            } else {
                notNear(pixelAt(image, gauge, 1, 0.75 * tip), needleColor, "not at the scale's end");
            }
            // The other end of the scale never has the needle.
            notNear(pixelAt(image, gauge, data.n < 0.5 ? 1 : 0, 0.75 * tip), needleColor, "the other end");
        }

        // The bands in their colours at their angles; disabled, all in the
        // disabled colour and the needle in the hint colour.
        function test_bands_data() {
            return [
                { tag: "enabled", enabled: true },
                { tag: "disabled", enabled: false }
            ];
        }

        function test_bands(data) {
            const gauge = gaugeWith({ enabled: data.enabled, value: 0.5,
                                                 thresholds: [[0, 0.3, 0], [0.3, 0.7, 1], [0.7, 1, 2], [-5, 0.05, "#00FF00"]] });
            const image = picture(gauge);
            const band = radius(gauge) / 1.3;
            const disabled = DesignTokens.colorBackgroundControlDisabled;
            near(pixelAt(image, gauge, 0.15, band), data.enabled ? "#24BDFF" : disabled, "band 0");
            near(pixelAt(image, gauge, 0.4, band), data.enabled ? "#FFBF42" : disabled, "band 1");
            near(pixelAt(image, gauge, 0.85, band), data.enabled ? "#FF4A8B" : disabled, "band 2");
            near(pixelAt(image, gauge, 0.02, band), "#00FF00", "a colour of its own, the start clamped");
            near(pixelAt(image, gauge, 0.5, 0.6 * tipDistance(gauge)), data.enabled ? needleColor : DesignTokens.colorIconHint,
                 "the needle");
        }

        // min not below max: nothing drawn, "invalid range" once per range.
        function test_invalid_range() {
            TestHelper.startMessageCapture();
            const gauge = gaugeWith({ min: 1, max: 1, value: 0.5 });
            let image = picture(gauge);
            for (let i = 0; i < 3; ++i) {
                gauge.value = i / 10;
                image = picture(gauge);
            }
            for (let x = 0; x < gauge.width; x += 7)
                for (let y = 0; y < gauge.height; y += 7)
                    near(image.pixel(x, y), "#ffffff", "nothing drawn at " + x + "," + y);
            gauge.min = 2;
            picture(gauge);
            gauge.value = 0.9;
            picture(gauge);
            const logged = TestHelper.takeMessages().filter(m => m.indexOf("invalid range") >= 0);
            compare(logged.length, 2, logged.join("\n"));
            verify(logged[0].indexOf("min 1 max 1") >= 0, logged[0]);
            gauge.min = 0;
            image = picture(gauge);
            near(pixelAt(image, gauge, 0.9, 0.6 * tipDistance(gauge)), needleColor, "drawn again");
        }

        // A value that is no number, and bands that are too short or hold no
        // numbers: no needle and no such band, the text shows what came, one
        // warning each, the rest drawn.
        function test_bad_value_and_bands() {
            TestHelper.startMessageCapture();
            const gauge = gaugeWith({ value: NaN, thresholds: [[0.2], ["a", "b", 1], null, [0.7, 1, 2]] });
            let image = picture(gauge);
            gauge.requestPaint();
            image = picture(gauge);
            compare(gauge.valueText(), "NaN %");
            notNear(pixelAt(image, gauge, 0.5, 0.6 * tipDistance(gauge)), needleColor, "no needle");
            near(pixelAt(image, gauge, 0.85, radius(gauge) / 1.3), "#FF4A8B", "the good band");
            gauge.value = Infinity;
            image = picture(gauge);
            compare(gauge.valueText(), "Infinity %");
            const messages = TestHelper.takeMessages();
            compare(messages.filter(m => m.indexOf("threshold band") >= 0).length, 1, messages.join("\n"));
            compare(messages.filter(m => m.indexOf("no needle") >= 0).length, 1, messages.join("\n"));
            gauge.value = 0.5;
            image = picture(gauge);
            near(pixelAt(image, gauge, 0.5, 0.6 * tipDistance(gauge)), needleColor, "the needle is back");
        }

        // The value text carries the gauge's decimals: the workload none although
        // it receives two.
        function test_value_texts() {
            const gauge = gaugeWith({ value: 0.456, decimals: 2, unit: "ms" });
            compare(gauge.valueText(), "0.46 ms");
            AppFixtures.setAudioCpuLoad(37.456);
            const cpu = cpuGauge;
            tryCompare(cpu, "value", 37.46, 1000);
            compare(cpu.valueText(), "37 %");
            compare(cpu.label, "Workload");
            AppFixtures.setAudioCpuLoad(130);
            tryCompare(cpu, "value", 130, 1000);
            compare(cpu.valueText(), "130 %", "the true value beyond the scale");
            AppFixtures.setAudioCpuLoad(0);
        }

        // The border between the VAD gauge's yellow and blue bands is the voice
        // activation level on the scale of its maximum, held at the scale's end.
        function test_vad_level_band() {
            const gauge = vadGauge;
            compare(gauge.width, 300);
            compare(gauge.height, 150);
            compare(App.audioDeviceManager.vadLevelMaximum.toFixed(2), "0.85");
            verify(Math.abs(gauge.thresholds[0][1] - 0.4706) < 0.001, gauge.thresholds[0][1]);
            let image = picture(gauge);
            const band = radius(gauge) / 1.3;
            near(pixelAt(image, gauge, 0.44, band), "#FFBF42", "below the level");
            near(pixelAt(image, gauge, 0.51, band), "#24BDFF", "above the level");
            app.settingsAudioInputDevice.levelVAD.value = 0.6;
            image = picture(gauge);
            near(pixelAt(image, gauge, 0.6, band), "#FFBF42", "the border moved up");
            near(pixelAt(image, gauge, 0.74, band), "#24BDFF");
            app.settingsAudioInputDevice.levelVAD.value = 2;
            compare(gauge.thresholds[0][1], 1, "held at the end");
            App.audioDeviceManager.decibel = 0.425;
            tryVerify(() => Math.abs(gauge.value - 0.5) < 0.001, 1000);
            App.audioDeviceManager.decibel = 5;
            tryCompare(gauge, "value", 1, 1000);
        }

        // The RNN gauge follows the manager's voice probability.
        function test_rnn_follows_the_probability() {
            const cluster = make(clusterComponent);
            const rnn = findChild(cluster, "ListItemAudioGaugeCluster rnn");
            App.audioDeviceManager.vadProbabilityChanged(0.93);
            tryVerify(() => Math.abs(rnn.value - 0.93) < 0.001, 1000);
        }

        // Each gauge ((row width + spacing) / 3) - spacing wide, spacing 3 % of
        // the width, in the order workload, RNN, VAD.
        function test_cluster_widths() {
            const cluster = make(clusterComponent);
            const row = findChild(cluster, "ListItemAudioGaugeCluster row");
            compare(row.width, 600);
            compare(row.spacing, 18);
            const width = (600 + 18) / 3 - 18;
            const names = ["workload", "rnn", "vad"];
            const labels = ["Workload", "RNN", "VAD"];
            for (let i = 0; i < 3; ++i) {
                const gauge = findChild(cluster, "ListItemAudioGaugeCluster " + names[i]);
                compare(gauge.width, width);
                compare(gauge.label, labels[i]);
                compare(gauge.x, i * (width + 18));
            }
            compare(cluster.height, Math.round(width / 2));
        }

        // The echo canceller's gauges read its statistics while it is available
        // and are disabled without it.
        function test_echo_gauges() {
            TestHelper.setDynamicProperty(App.audioDeviceManager.webRTCAudioProcessor, "debugStats",
                                          { delayMs: 42.5, echoReturnLoss: -12, echoReturnLossEnhancement: 7.25 });
            const cluster = make(echoComponent);
            const row = findChild(cluster, "ListItemAudioGaugeClusterWebRTCAudio row");
            compare(row.children.length, 3);
            tryCompare(row.children[0], "value", 42.5, 1000);
            tryCompare(row.children[1], "value", -12, 1000);
            tryCompare(row.children[2], "value", 7.25, 1000);
            compare(row.children[0].valueText(), "42.50 ms");
            compare(row.children[1].label, "ERL");
            compare(row.children[2].label, "ERLE");
            verify(row.children[0].enabled);
        }
    }
}
