import QtQuick
import QtQuick.Window
import QtTest
import Zentra
import Corvane.Components
import Corvane.Style.Tokens
import Corvane.Util
import CorvaneTest
import ruzazu

// Pictures under Xvfb to screenshots/tst_media_element_pictures/ of the build
// tree: a 16:9 share letterboxed in a 4:3 media element (border, rounded
// corners, name label), the same element while the stream is not live, and
// a speaker video in the middle of its cross-fade.
Item {
    id: root

    Window {
        id: window

        color: DesignTokens.colorBackgroundBase
        height: 360
        visible: true
        width: 480

        VideoTileAppStub {
            id: app

            readonly property SpeakerViewSettings speakerViewSettings: SpeakerViewSettings {}

            anchors.fill: parent
        }
    }

    Component {
        id: elementComponent

        MediaVideoElement {
            anchors.fill: parent
        }
    }
    Component {
        id: speakerComponent

        SpeakerVideo {
            anchors.fill: parent
        }
    }

    TestCase {
        name: "MediaElementPictures"
        when: windowShown

        function initTestCase() {
            SystemFont.fontFamilyOverride = "Roboto";
            MediaFixtures.startStreamManager();
            App.featureManager.allowDownstreamCutOff = true;
        }

        function cleanupTestCase() {
            MediaFixtures.clearUsers();
            MediaFixtures.stopRelay();
            App.featureManager.allowDownstreamCutOff = false;
            verify(MediaFixtures.stopStreamManager());
        }

        function near(colour, expected) {
            const c = Qt.color(colour);
            const e = Qt.color(expected);
            return Math.abs(c.r - e.r) < 0.16 && Math.abs(c.g - e.g) < 0.16 && Math.abs(c.b - e.b) < 0.16;
        }

        function grab(name) {
            waitForRendering(window.contentItem);
            const folder = TestHelper.screenshotFolder("tst_media_element_pictures");
            verify(folder !== "", "CORVANE_SCREENSHOT_DIR is set");
            const path = folder + "/" + name + ".png";
            verify(TestHelper.grabWindow(window, path), path);
            return path;
        }

        function probe(path, probes) {
            for (const p of probes) {
                const seen = TestHelper.pixel(path, p[0], p[1]);
                verify(near(seen, p[2]), p[3] + " at " + p[0] + "," + p[1] + ": " + seen + ", expected " + p[2]);
            }
        }

        // 1280 x 720 fitted into 480 x 360: 480 x 270 from y 45. The source's
        // corner mark (90 px red, then green to 270 px) at 3/8 scale.
        function test_letterboxed_share() {
            const user = app.add("a", {
                                     "name": "Ann Lee",
                                     "screenUrl": MediaFixtures.relayUrl("screen-a")
                                 });
            const item = elementComponent.createObject(app, {
                                                           "user": user
                                                       });
            tryVerify(() => !!user.videoScreen && user.videoScreen.videoDecoder !== null, 5000);
            const decoder = user.videoScreen.videoDecoder;
            tryVerify(() => MediaFixtures.relayMessageCount() > 0, 5000);
            MediaFixtures.releaseRelayStream("screen-a");
            tryCompare(user.videoScreen.videoDownstream, "status", SkarnStream.Live, 5000);
            MediaFixtures.publishFrame(decoder, 1280, 720);
            tryCompare(item.videoOutput, "opacity", 1, 5000);
            tryVerify(() => app.findNamed(item, "nameLabel").item !== null, 3000);
            compare(item.busyIndicator.visible, false);
            const background = DesignTokens.colorBackgroundBase;
            const probes = [[240, 20, background, "bar above"], [240, 340, background, "bar below"],
                            [1, 46, background, "rounded corner"], [24, 62, "#dc1e1e", "red mark"],
                            [70, 55, "#1ec83c", "green tail"], [240, 44, DesignTokens.colorBackgroundDividerBase, "border"],
                            [470, 300, "#c5ad66", "gradient, lower right"]];
            const path = grab("letterboxed_share");
            probe(path, probes);
            // The picture's own pixels, compared with the stored picture.
            const reference = TestHelper.referencePath("media_element_letterboxed.png");
            if (TestHelper.updateReferences())
                verify(TestHelper.copyFile(path, reference));
            else
                verify(TestHelper.imagesMatch(path, reference, 48), path + " differs from " + reference);

            // The stream drops: the busy indicator over the border and label, no picture.
            MediaFixtures.stopRelay();
            tryCompare(item.busyIndicator, "visible", true, 5000);
            TestHelper.runEventLoop(300);
            const notLive = grab("share_not_live");
            probe(notLive, [[240, 20, background, "bar above"], [470, 300, background, "no picture"],
                            [240, 44, DesignTokens.colorBackgroundDividerBase, "border stays"]]);
            item.destroy();
        }

        // Half-way through the cross-fade from one speaker (the reference
        // picture) to the next (red and blue halves).
        function test_speaker_crossfade() {
            const first = app.add("s1", {
                                      "name": "Bo Chen",
                                      "camera": true,
                                      "cameraUrl": MediaFixtures.silentStreamUrl()
                                  });
            const second = app.add("s2", {
                                       "name": "Cy Diaz",
                                       "camera": true,
                                       "cameraUrl": MediaFixtures.silentStreamUrl()
                                   });
            const speakerVideo = speakerComponent.createObject(app, {
                                                                   "assignedUser": first
                                                               });
            // A tile's picture loads once a frame has a size; it shows the frames after that.
            const show = (user, publish) => {
                tryVerify(() => user.videoFace.videoDecoder !== null, 5000);
                publish(user.videoFace.videoDecoder);
                const element = app.findNamed(speakerVideo, speakerVideo.assignedUser === first ? "secondVideo"
                                                                                                 : "firstVideo");
                tryVerify(() => element.item !== null && element.item.loadVideoElement
                          && element.item.videoLoaderVisible, 5000);
                publish(user.videoFace.videoDecoder);
            };
            show(first, decoder => MediaFixtures.publishFrame(decoder, 1280, 720));
            TestHelper.runEventLoop(DesignTokens.timeDurationSlow + 300);
            const before = grab("speaker_before");
            tryVerify(() => second.videoFace.videoDecoder === null, 5000, "no count held yet");
            // A slow fade for the picture, so that its middle does not depend on the machine's speed.
            const duration = DesignTokens.tokensLight.timeDurationSlow;
            DesignTokens.tokensLight.timeDurationSlow = 3000;
            compare(DesignTokens.timeDurationSlow, 3000);
            speakerVideo.assignedUser = second;
            tryVerify(() => second.videoFace.videoDecoder !== null, 5000);
            // Frames of the next speaker until the middle of the fade.
            const started = Date.now();
            while (Date.now() - started < 1500) {
                MediaFixtures.publishSplitFrame(second.videoFace.videoDecoder, 1280, 720);
                TestHelper.runEventLoop(40);
            }
            const during = grab("speaker_crossfade");
            const fading = app.findNamed(speakerVideo, "secondVideo");
            verify(fading.item !== null, "the previous tile still fades out");
            DesignTokens.tokensLight.timeDurationSlow = duration;
            tryCompare(fading, "item", null, 10000);
            show(second, decoder => MediaFixtures.publishSplitFrame(decoder, 1280, 720));
            TestHelper.runEventLoop(DesignTokens.timeDurationSlow + 300);
            MediaFixtures.publishSplitFrame(second.videoFace.videoDecoder, 1280, 720);
            TestHelper.runEventLoop(100);
            const after = grab("speaker_after");
            // The lower right: the reference gradient, then a blend, then blue.
            verify(TestHelper.pixel(before, 400, 300) !== TestHelper.pixel(during, 400, 300));
            verify(near(TestHelper.pixel(after, 400, 300), "#0000ff"), TestHelper.pixel(after, 400, 300));
            speakerVideo.destroy();
        }
    }
}
