import QtQuick
import QtTest
import Zentra
import Zentra.Controls
import ZentraTest

// What the shapes and layers draw, with OpenGL: the progress arc's quarters
// at 0, 25 and 100 %, and the slider track's rounded ends.
Item {
    id: root

    width: 300
    height: 200

    ZentraWindow {
        id: window

        color: "white"
        width: 300
        height: 200
        visible: true

        ProgressIndicator {
            id: progress

            backgroundColor: "transparent"
            borderWidth: 6
            color: "#0000ff"
            size: 64
            x: 10
            y: 10
        }

        Slider {
            id: slider

            colorTrackLeft: "#00ff00"
            colorTrackRight: "#ff0000"
            from: 0
            heightTrack: 20
            to: 100
            width: 200
            x: 10
            y: 100
        }
    }

    TestCase {
        name: "InputsPixels"
        when: windowShown

        function isArc(pixel) {
            return pixel.b > 0.5 && pixel.r < 0.5 && pixel.g < 0.5;
        }

        // Arc pixels per quarter (clockwise from twelve o'clock: top right, bottom
        // right, bottom left, top left), leaving out a band along both axes as
        // wide as the line, where the round caps reach over; and the number of
        // pixels only partly covered (antialiasing).
        function arcQuarters(image) {
            const counts = [0, 0, 0, 0];
            let partial = 0;
            const centre = progress.size / 2;
            const band = progress.borderWidth;
            for (let y = 0; y < progress.size; ++y) {
                for (let x = 0; x < progress.size; ++x) {
                    const pixel = image.pixel(x, y);
                    if (pixel.b > 0.99 && pixel.r > 0.05 && pixel.r < 0.95)
                        ++partial;
                    if (!isArc(pixel) || Math.abs(x + 0.5 - centre) < band || Math.abs(y + 0.5 - centre) < band)
                        continue;
                    const right = x + 0.5 > centre;
                    const top = y + 0.5 < centre;
                    counts[top ? (right ? 0 : 3) : (right ? 1 : 2)]++;
                }
            }
            return {
                counts: counts,
                partial: partial
            };
        }

        function test_progressArc_data() {
            return [
                {
                    tag: "0 %",
                    progress: 0,
                    quarters: [false, false, false, false]
                },
                {
                    tag: "25 %",
                    progress: 25,
                    quarters: [true, false, false, false]
                },
                {
                    tag: "100 %",
                    progress: 100,
                    quarters: [true, true, true, true]
                }
            ];
        }

        function test_progressArc(data) {
            progress.progress = data.progress;
            waitForRendering(progress);
            const image = grabImage(progress);
            const found = arcQuarters(image);
            for (let quarter = 0; quarter < 4; ++quarter)
                compare(found.counts[quarter] > 20, data.quarters[quarter], "quarter " + quarter + ": " + found.counts);
            if (data.progress > 0)
                verify(found.partial > 0, "antialiased edges");
        }

        // |pixel| close to |colour| (each channel within 0.15).
        function near(pixel, colour) {
            const c = Qt.color(colour);
            return Math.abs(pixel.r - c.r) < 0.15 && Math.abs(pixel.g - c.g) < 0.15 && Math.abs(pixel.b - c.b) < 0.15;
        }

        function test_sliderTrackEnds_data() {
            return [
                {
                    tag: "full",
                    value: 100,
                    left: "#00ff00",
                    right: "#00ff00"
                },
                {
                    tag: "half",
                    value: 50,
                    left: "#00ff00",
                    right: "#ff0000"
                },
                {
                    tag: "empty",
                    value: 0,
                    left: "#ff0000",
                    right: "#ff0000"
                },
                {
                    // The level's part has square ends: only the mask rounds them.
                    tag: "input level",
                    value: 50,
                    level: 0.3,
                    left: "#00ff00",
                    right: "#ff0000"
                }
            ];
        }

        function test_sliderTrackEnds(data) {
            slider.inputLevelMode = data.level !== undefined;
            slider.inputLevelValue = data.level || 0;
            slider.value = data.value;
            const track = slider.background;
            waitForRendering(track);
            // (Read from the window's grab at the track's place.)
            const whole = grabImage(window.contentItem);
            const origin = track.mapToItem(window.contentItem, 0, 0);
            const image = {
                pixel: (x, y) => whole.pixel(origin.x + x, origin.y + y)
            };
            const w = track.width;
            const h = track.height;
            const r = slider.radiusTrack;
            // The corners lie outside the rounded ends; the ends' middles are drawn.
            for (const corner of [[0, 0], [0, h - 1], [w - 1, 0], [w - 1, h - 1]])
                verify(near(image.pixel(corner[0], corner[1]), "white"), "corner " + corner + " " + image.pixel(corner[0], corner[1]));
            verify(near(image.pixel(2, h / 2), data.left), "left end " + image.pixel(2, h / 2));
            verify(near(image.pixel(w - 3, h / 2), data.right), "right end " + image.pixel(w - 3, h / 2));
            // Along the middle the track is straight: full height at the radius.
            verify(near(image.pixel(r, 1), data.left), "top edge " + image.pixel(r, 1));
        }
    }
}
