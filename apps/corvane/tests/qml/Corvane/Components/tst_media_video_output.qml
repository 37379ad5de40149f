import QtQuick
import QtMultimedia
import QtTest
import Corvane.Components
import CorvaneTest
import ruzazu

// The video surface: which source it shows and when its picture has the shape
// of the source's frames.
TestCase {
    id: testCase

    name: "MediaVideoOutput"
    when: windowShown

    function aspectOf(rect) {
        return rect.height > 0 ? rect.width / rect.height : 0;
    }

    // Publishes |frames| ([width, height] each) one after the other on the
    // output's source, each once the surface has taken the previous one.
    // After each: readyToShow is never true with a picture of another shape.
    function publish(output, source, frames) {
        for (const frame of frames) {
            MediaFixtures.publishFrame(source, frame[0], frame[1]);
            wait(0);
            verifyConsistent(output, frame);
        }
    }

    function verifyConsistent(output, frame) {
        if (!output.readyToShow)
            return;
        const frameAspect = frame[1] > 0 ? frame[0] / frame[1] : 0;
        verify(frameAspect > 0, "ready without a shape: " + frame);
        verify(Math.abs(aspectOf(output.contentRect) - frameAspect) < 0.1,
               "ready with a picture of another shape: " + frame + " in " + output.contentRect);
    }

    function test_readiness(data) {
        const decoder = MediaFixtures.createDecoder();
        const capture = createTemporaryObject(captureComponent, testCase);
        const output = createTemporaryObject(outputComponent, testCase, {
                                                 "width": data.width,
                                                 "height": data.height,
                                                 "fillMode": data.fillMode
                                             });
        const source = data.source === "capture" ? capture : decoder;
        if (data.source === "capture")
            output.videoCapture = capture;
        else
            output.videoDecoder = decoder;
        TestHelper.startMessageCapture();
        publish(output, source, data.frames);
        if (data.ready)
            tryVerify(() => output.readyToShow, 5000);
        else
            wait(50);
        compare(output.readyToShow, data.ready);
        verifyConsistent(output, data.frames[data.frames.length - 1]);
        compare(TestHelper.takeMessages(), []);
    }

    function test_readiness_data() {
        const fit = VideoOutput.PreserveAspectFit;
        const stretch = VideoOutput.Stretch;
        return [
            // 1.778 against 1.7.
            { tag: "1280x720 stretched into 170x100", source: "decoder", fillMode: stretch, width: 170, height: 100,
              frames: [[1280, 720]], ready: true },
            // 0.25 against 0.15: exactly 0.1 apart, in binary too.
            { tag: "100x400 stretched into 60x400", source: "decoder", fillMode: stretch, width: 60, height: 400,
              frames: [[100, 400]], ready: false },
            { tag: "1280x720 stretched into 200x100", source: "decoder", fillMode: stretch, width: 200, height: 100,
              frames: [[1280, 720]], ready: false },
            { tag: "1280x720 fitted into 200x100", source: "decoder", fillMode: fit, width: 200, height: 100,
              frames: [[1280, 720]], ready: true },
            { tag: "1280x720 cropped into 100x100", source: "decoder", fillMode: VideoOutput.PreserveAspectCrop,
              width: 100, height: 100, frames: [[1280, 720]], ready: true },
            { tag: "capture with a frame", source: "capture", fillMode: fit, width: 200, height: 100,
              frames: [[640, 480]], ready: true },
            { tag: "capture without a frame", source: "capture", fillMode: fit, width: 200, height: 100,
              frames: [[-1, -1]], ready: false },
            { tag: "capture of 0x0", source: "capture", fillMode: fit, width: 200, height: 100,
              frames: [[0, 0]], ready: false },
            { tag: "decoder without a frame", source: "decoder", fillMode: fit, width: 200, height: 100,
              frames: [[-1, -1]], ready: false },
            { tag: "decoder of 0x0", source: "decoder", fillMode: fit, width: 200, height: 100,
              frames: [[0, 0]], ready: false },
            { tag: "1x10000", source: "decoder", fillMode: fit, width: 170, height: 100,
              frames: [[1, 10000]], ready: true },
            { tag: "10000x2", source: "decoder", fillMode: fit, width: 170, height: 100,
              frames: [[10000, 2]], ready: true },
            { tag: "a new size on every frame", source: "decoder", fillMode: fit, width: 170, height: 100,
              frames: [[640, 480], [1280, 720], [720, 1280], [0, 0], [1, 10000], [-1, -1], [352, 288], [1920, 1080]],
              ready: true },
            { tag: "16:9 then 4:3", source: "decoder", fillMode: fit, width: 320, height: 240,
              frames: [[1280, 720], [640, 480]], ready: true },
        ];
    }

    // Every change of readyToShow while the frames switch from 16:9 to 4:3:
    // false first, true again once a 4:3 picture is on screen, never true in between.
    function test_shape_change() {
        const decoder = MediaFixtures.createDecoder();
        const output = createTemporaryObject(outputComponent, testCase, {
                                                 "width": 320,
                                                 "height": 240,
                                                 "videoDecoder": decoder
                                             });
        MediaFixtures.publishFrame(decoder, 1280, 720);
        tryVerify(() => output.readyToShow, 5000);
        const watcher = createTemporaryObject(readyWatcher, testCase, {
                                                  "target": output
                                              });
        MediaFixtures.publishFrame(decoder, 640, 480);
        tryVerify(() => output.readyToShow, 5000);
        const seen = watcher.seen;
        compare(seen.map(entry => entry.ready), [false, true]);
        verify(Math.abs(seen[1].contentAspect - 4 / 3) < 0.01, seen[1].contentAspect);
    }

    function test_decoder_wins_over_capture() {
        const decoder = MediaFixtures.createDecoder();
        const capture = createTemporaryObject(captureComponent, testCase);
        const output = createTemporaryObject(outputComponent, testCase, {
                                                 "width": 400,
                                                 "height": 300,
                                                 "videoCapture": capture
                                             });
        MediaFixtures.publishFrame(capture, 1280, 720);
        tryVerify(() => output.readyToShow && Math.abs(aspectOf(output.contentRect) - 16 / 9) < 0.01, 5000);
        output.videoDecoder = decoder;
        verify(!output.readyToShow, "a decoder without a frame takes over at once");
        MediaFixtures.publishFrame(decoder, 640, 480);
        tryVerify(() => output.readyToShow, 5000);
        fuzzyCompare(aspectOf(output.contentRect), 4 / 3, 0.01);
        // Frames of the capture no longer reach the surface.
        MediaFixtures.publishFrame(capture, 1920, 1080);
        wait(50);
        verify(output.readyToShow);
        fuzzyCompare(aspectOf(output.contentRect), 4 / 3, 0.01);
        output.videoDecoder = null;
        tryVerify(() => output.readyToShow && Math.abs(aspectOf(output.contentRect) - 16 / 9) < 0.01, 5000);
    }

    function test_video_visible_hides_only_the_surface() {
        // In the window's visible content (the test case itself is hidden).
        const output = createTemporaryObject(outputWithChild, testCase.parent);
        const surface = output.children[0];
        const child = output.children[1];
        compare(child.objectName, "declaredInside");
        verify(surface.visible && child.visible);
        output.videoVisible = false;
        verify(!surface.visible);
        verify(child.visible);
        verify(output.visible);
        output.videoVisible = true;
        verify(surface.visible);
        compare(TestHelper.unnamedControls(output), []);
    }

    Component {
        id: outputComponent

        MediaVideoOutput {}
    }
    Component {
        id: outputWithChild

        MediaVideoOutput {
            height: 100
            width: 100

            Rectangle {
                anchors.fill: parent
                color: "red"
                objectName: "declaredInside"
            }
        }
    }
    Component {
        id: captureComponent

        VideoCapture {}
    }
    Component {
        id: readyWatcher

        Connections {
            property var seen: []

            function onReadyToShowChanged() {
                seen.push({
                              "ready": target.readyToShow,
                              "contentAspect": testCase.aspectOf(target.contentRect)
                          });
            }
        }
    }
}
