import QtQuick
import QtTest
import Zentra

// What the shader effects compute before their shaders: the switch-off clock
// of the screen-tube effect and the texel offsets of the video effect.
Item {
    id: root

    width: 200
    height: 100

    CRTShaderEffect {
        id: crt

        height: 80
        width: 120
    }

    VideoShaderEffect {
        id: video
    }

    TestCase {
        name: "ShaderProperties"

        function init() {
            crt.startShutdownFx = 0;
            crt.time = 0;
            crt.shutdownTime = 0;
        }

        function advance(steps) {
            for (let i = 0; i < steps; ++i)
                crt.time += 0.5;
        }

        function test_crtDefaults() {
            compare(crt.scanlineThickness, 1);
            compare(crt.shutdownScaleSpeed, 2);
            compare(crt.shutdownFadeColor, Qt.rgba(0.0859, 0.0937, 0.1328, 1));
            compare(crt.source, null);
            compare(crt.size, Qt.size(120, 80));
            crt.width = 60;
            compare(crt.size, Qt.size(60, 80));
            crt.width = 120;
            compare(crt.currentTime, crt.time);
            verify(String(crt.fragmentShader).endsWith("/modules/Zentra/shaders/crt_shader_effect.frag.qsb"));
            verify(String(crt.vertexShader).endsWith("/modules/Zentra/shaders/crt_shader_effect.vert.qsb"));
        }

        function test_crtClock_data() {
            return [
                { tag: "off: reset on every change", fx: 0, start: 0.4, steps: 5, expected: 0 },
                { tag: "on: one step per change", fx: 1, start: 0, steps: 17, expected: 0.17 },
                { tag: "another positive value runs the clock", fx: 2, start: 0, steps: 84, expected: 0.84 },
                { tag: "negative counts as off", fx: -1, start: 0.3, steps: 1, expected: 0 }
            ];
        }
        function test_crtClock(data) {
            crt.shutdownTime = data.start;
            crt.startShutdownFx = data.fx;
            compare(crt.shutdownTime, data.start);
            advance(data.steps);
            fuzzyCompare(crt.shutdownTime, data.expected, 1e-9);
        }

        function test_crtClockRestartsAfterOff() {
            crt.startShutdownFx = 1;
            advance(10);
            crt.startShutdownFx = 0;
            advance(1);
            compare(crt.shutdownTime, 0);
            crt.startShutdownFx = 1;
            advance(1);
            fuzzyCompare(crt.shutdownTime, 0.01, 1e-9);
        }

        function test_videoTexelOffsets_data() {
            return [
                { tag: "a picture", size: Qt.size(640, 360), w: 1 / 640, h: 1 / 360 },
                { tag: "no width", size: Qt.size(0, 360), w: Infinity, h: 1 / 360 },
                { tag: "unset", size: Qt.size(0, 0), w: Infinity, h: Infinity }
            ];
        }
        function test_videoTexelOffsets(data) {
            video.sourceSize = data.size;
            compare(video.texelWidthOffset, data.w);
            compare(video.texelHeightOffset, data.h);
        }

        function test_videoDefaults() {
            const fresh = createTemporaryObject(Qt.createComponent("qrc:/qt/qml/Zentra/VideoShaderEffect.qml"), root);
            compare([fresh.bilinearFilterAlpha, fresh.sharpness, fresh.vibrance, fresh.zoomFactor], [1, 1, 1, 0]);
            compare(fresh.source, undefined);
            verify(String(fresh.fragmentShader).endsWith("/modules/Zentra/shaders/video_shader_effect.frag.qsb"));
        }
    }
}
