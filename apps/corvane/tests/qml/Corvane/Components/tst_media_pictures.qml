import QtQuick
import QtQuick.Window
import QtMultimedia
import QtTest
import Zentra
import Corvane
import Corvane.Components
import Corvane.Models
import Corvane.Style.Tokens
import CorvaneTest
import ruzazu

// Pictures under Xvfb to screenshots/tst_media_pictures/ of the build tree: the
// reference picture letterboxed in the video surface, its corner mark found
// where the fit puts it; two raised hands with their queue numbers beside a
// reaction, in the light and dark themes.
Item {
    id: root

    Window {
        id: window

        color: DesignTokens.colorBackgroundPanelBase
        height: 240
        visible: true
        width: 320

        AppStub {
            id: app

            readonly property var currentRoom: ({
                    "raiseHands": true
                })
            readonly property var helpers: Helpers {}
            readonly property RaisedHandsProxyModel raisedHandsProxyModelAll: RaisedHandsProxyModelAll {}
            readonly property var selfUser: App.userModel.self
            readonly property bool selfUserIsInWaitingRoom: false

            Rectangle {
                id: videoArea

                anchors.fill: parent
                color: "black"

                MediaVideoOutput {
                    id: output

                    anchors.fill: parent
                }
            }

            Row {
                id: badges

                anchors.centerIn: parent
                spacing: DesignTokens.sizeSpacingSmall
                visible: false

                ReactionHandRaise {
                    id: firstHand

                    size: 64
                }
                ReactionHandRaise {
                    id: secondHand

                    size: 64
                }
                ReactionIndicator {
                    id: reaction

                    reaction: ({
                            "type": UserReactionType.Clap,
                            "timestamp": 1
                        })
                    size: 64
                }
            }
        }
    }

    TestCase {
        name: "MediaPictures"
        when: windowShown

        function initTestCase() {
            SystemFont.fontFamilyOverride = "Roboto";
        }

        function near(colour, r, g, b) {
            const c = Qt.color(colour);
            return Math.abs(c.r * 255 - r) < 40 && Math.abs(c.g * 255 - g) < 40 && Math.abs(c.b * 255 - b) < 40;
        }

        // 1280 x 720 fitted into 320 x 240: 320 x 180 from y 30, black bars
        // above and below; the mark (90 px red, then 180 px green, at the
        // source's scale of 1/4) in the top-left corner of the picture.
        function test_letterboxed_reference() {
            const decoder = MediaFixtures.createDecoder();
            output.videoDecoder = decoder;
            MediaFixtures.publishFrame(decoder, 1280, 720);
            tryVerify(() => output.readyToShow, 5000);
            compare(output.contentRect, Qt.rect(0, 30, 320, 180));
            waitForRendering(window.contentItem);
            const folder = TestHelper.screenshotFolder("tst_media_pictures");
            verify(folder !== "", "CORVANE_SCREENSHOT_DIR is set");
            const path = folder + "/letterboxed_reference.png";
            verify(TestHelper.grabWindow(window, path), path);
            const probes = [[10, 10, 0, 0, 0, "bar above"], [10, 230, 0, 0, 0, "bar below"],
                            [10, 40, 220, 30, 30, "red mark"], [40, 40, 30, 200, 60, "green tail"],
                            [300, 40, 200, 60, 100, "gradient right"]];
            for (const probe of probes) {
                const seen = TestHelper.pixel(path, probe[0], probe[1]);
                verify(near(seen, probe[2], probe[3], probe[4]), probe[5] + ": " + seen);
            }
            output.videoDecoder = null;
        }

        function test_badges() {
            videoArea.visible = false;
            badges.visible = true;
            MediaFixtures.updateUser({
                                         "id": "0-self",
                                         "self": true,
                                         "promote": true
                                     });
            firstHand.user = MediaFixtures.updateUser({
                                                          "id": "b",
                                                          "hand": UserHandState.Raised
                                                      });
            secondHand.user = MediaFixtures.updateUser({
                                                           "id": "c",
                                                           "hand": UserHandState.Raised
                                                       });
            compare([firstHand.queuePosition, secondHand.queuePosition], [1, 2]);
            const folder = TestHelper.screenshotFolder("tst_media_pictures");
            for (const dark of [false, true]) {
                app.darkTheme = dark;
                // Past the entrance and the wave.
                tryVerify(() => firstHand.opacity === 1 && firstHand.rotation === 0 && secondHand.rotation === 0
                          && reaction.opacity === 1 && Math.abs(reaction.scale - 1) < 0.01
                          && Math.abs(firstHand.scale - 1) < 0.01, 5000);
                waitForRendering(window.contentItem);
                const path = folder + "/hands_and_reaction_" + (dark ? "dark" : "light") + ".png";
                verify(TestHelper.grabWindow(window, path), path);
                // The queue number's brown is drawn inside each hand.
                for (const badge of [firstHand, secondHand]) {
                    const centre = badge.mapToItem(null, badge.width / 2 - 0.08 * badge.size, badge.height / 2 + 0.35 * badge.size);
                    let found = false;
                    for (let dx = -4; dx <= 4 && !found; ++dx)
                        for (let dy = -4; dy <= 4 && !found; ++dy)
                            found = near(TestHelper.pixel(path, Math.round(centre.x) + dx, Math.round(centre.y) + dy), 0x6e, 0x3a, 0);
                    verify(found, "queue number of " + badge.user.id);
                }
            }
            app.darkTheme = false;
            MediaFixtures.clearUsers();
            badges.visible = false;
            videoArea.visible = true;
        }
    }
}
