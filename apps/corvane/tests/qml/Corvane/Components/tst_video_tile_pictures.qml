import QtQuick
import QtTest
import Corvane.Components
import Corvane.Models
import Corvane.Style.Tokens
import CorvaneTest
import ruzazu

// Under Xvfb: the pictures of the video element and of a gallery of tiles,
// and everything that shows emoji pictures (the raised hand and the
// reaction), whose textures the software renderer would keep to the end.
TestCase {
    id: testCase

    height: 600
    name: "VideoTilePictures"
    when: windowShown
    width: 800

    function cleanup() {
        MediaFixtures.clearUsers();
        compare(TestHelper.takeMessages().filter(message => !message.startsWith("debug")), []);
    }

    // The colour at |x|, |y| of the picture |path| as [r, g, b].
    function colorAt(path, x, y) {
        const value = TestHelper.pixel(path, x, y);
        return [1, 3, 5].map(i => parseInt(value.substr(3 + i - 1, 2), 16));
    }

    function grab(name) {
        const folder = TestHelper.screenshotFolder("tst_video_tile_pictures");
        const path = folder + "/" + name + ".png";
        waitForRendering(testCase.parent);
        verify(TestHelper.grabWindow(testCase.parent.Window.window, path), path);
        return path;
    }

    function init() {
        TestHelper.startMessageCapture();
    }

    function isColor(rgb, expected) {
        return rgb.every((channel, i) => Math.abs(channel - expected[i]) <= 40);
    }

    function make(component, properties) {
        return createTemporaryObject(component, testCase.parent, properties || {});
    }

    // The picture lands where it should; the mirror swaps it but not the name label.
    function test_picture_and_flip() {
        const capture = captureComponent.createObject(testCase);
        MediaFixtures.publishSplitFrame(capture, 320, 180);
        const element = make(pictureComponent, {
                                 "source": capture,
                                 "user": app.add("a", {
                                                     "name": "Ann Lee"
                                                 })
                             });
        element.videoLoader.active = true;
        tryCompare(element.videoLoader, "opacity", 1, 5000);
        tryCompare(element.sourceRect, "width", 320, 5000);
        const label = element.topLayer.children[0];
        tryVerify(() => label.labelBackground.width > 0, 3000);
        for (const flipped of [false, true]) {
            element.flip = flipped;
            const path = grab(flipped ? "picture_flipped" : "picture");
            const red = [255, 0, 0];
            const blue = [0, 0, 255];
            verify(isColor(colorAt(path, 40, 90), flipped ? blue : red), "left half " + colorAt(path, 40, 90));
            verify(isColor(colorAt(path, 280, 90), flipped ? red : blue), "right half " + colorAt(path, 280, 90));
            verify(isColor(colorAt(path, flipped ? 220 : 100, 8), [0, 255, 0]), "mark " + flipped);
            // The label stays at the lower left, unmirrored.
            compare(label.labelBackground.mapToItem(element, 0, 0).x, 0);
            const inLabel = colorAt(path, 2, 178);
            verify(!isColor(inLabel, red) && !isColor(inLabel, blue), "label " + inLabel);
        }
        capture.destroy();
    }

    // A name made of markup shows as it is, under a real renderer, and its
    // picture address is never asked for.
    function test_plain_text_names() {
        const address = MediaFixtures.silentStreamUrl().replace("media://", "http://") + "x.png";
        MediaFixtures.takeSilentConnections();
        const name = "<img src=\"" + address + "\">";
        const item = make(tileComponent, {
                              "user": app.add("a", {
                                                  "name": name,
                                                  "interpreter": true
                                              }),
                              "width": 400,
                              "height": 300,
                              "style": UserVideoElement.Style.StyleSpeakerViewPrimary
                          });
        const label = app.findNamed(item, "nameLabel");
        tryVerify(() => label.item !== null, 3000);
        compare(app.findNamed(label.item, "nameText").text, name);
        compare(app.findNamed(item, "centerName").text, name);
        grab("plain_text_names");
        TestHelper.runEventLoop(500);
        compare(MediaFixtures.takeSilentConnections(), 0);
    }

    // A gallery of six tiles: three with pictures, one talking, a state
    // overlay, a reaction and a recording badge.
    function test_gallery() {
        MediaFixtures.startStreamManager();
        App.featureManager.allowDownstreamCutOff = true;
        const users = [];
        const specs = [{
                           "name": "Ann Lee",
                           "recording": UserStageCaptureState.Active
                       }, {
                           "name": "Bo Berg"
                       }, {
                           "name": "Cy Dunn",
                           "state": UserState.OnBreak
                       }, {
                           "name": "Di Eck"
                       }, {
                           "name": "Ed Falk",
                           "hand": UserHandState.Raised
                       }, {
                           "name": "Flo Gans",
                           "live": UserStageCaptureState.Active
                       }];
        for (let i = 0; i < specs.length; ++i)
            users.push(app.add("g" + i, {
                                   "name": specs[i].name
                               }));
        for (let i = 0; i < specs.length; ++i)
            users[i] = app.add("g" + i, Object.assign({}, specs[i], {
                                                          "camera": i === 0 || i === 1 || i === 3,
                                                          "cameraUrl": MediaFixtures.silentStreamUrl(),
                                                          "reaction": i === 3 ? "std:heart" : ""
                                                      }));
        MediaFixtures.setTalking(users[1], true);
        const gallery = make(galleryComponent);
        tryVerify(() => gallery.grid.children.length >= 6, 5000);
        // Three cameras: their decoders come with the counts the visible tiles hold.
        for (const i of [0, 1, 3]) {
            tryVerify(() => users[i].videoFace.videoDecoder !== null, 5000);
            MediaFixtures.publishFrame(users[i].videoFace.videoDecoder, 640, 360, i * 40);
        }
        TestHelper.runEventLoop(300);
        const tileOf = user => {
            for (let k = 0; k < gallery.grid.children.length; ++k) {
                if (gallery.grid.children[k].user === user)
                    return gallery.grid.children[k];
            }
            return null;
        };
        for (const i of [0, 1, 3]) {
            MediaFixtures.publishFrame(users[i].videoFace.videoDecoder, 640, 360, i * 40);
            tryVerify(() => tileOf(users[i]).videoLoaderVisible, 5000, users[i].name);
        }
        TestHelper.runEventLoop(800);
        const path = grab("gallery");
        const reference = TestHelper.referencePath("video_tiles_gallery.png");
        if (TestHelper.updateReferences())
            verify(TestHelper.copyFile(path, reference));
        else
            verify(TestHelper.imagesMatch(path, reference, 48), path + " differs from " + reference);
        gallery.destroy();
        MediaFixtures.clearUsers();
        App.featureManager.allowDownstreamCutOff = false;
        verify(MediaFixtures.stopStreamManager());
    }

    function test_indicator_sizes_data() {
        return [[100, 1, 32], [300, 1, 45], [500, 1, 64], [300, 2, 32]].map(row => ({
                                                                                      "tag": row[0] + " wide, place " + row[1],
                                                                                      "width": row[0],
                                                                                      "place": row[1],
                                                                                      "size": row[2]
                                                                                  }));
    }
    function test_indicator_sizes(data) {
        app.add("0-self", {
                "self": true
            });
        const raised = [];
        for (const id of data.place === 1 ? ["h1", "h2"] : ["h1", "h2", "h3"])
            raised.push(app.add(id, {
                                "hand": UserHandState.Raised
                            }));
        const target = raised.find(user => app.raisedHandsProxyModelAll.getUserQueuePosition(user) === data.place);
        verify(target !== undefined);
        const row = make(reactionRowComponent, {
                             "user": target,
                             "tileWidth": data.width
                         });
        const hand = app.findNamed(row, "handIndicator");
        tryVerify(() => hand.item !== null, 3000);
        compare(hand.item.queuePosition, data.place);
        tryCompare(hand.item, "size", data.size, 3000);
    }

    function test_hand_exit_and_restart() {
        app.add("0-self", {
                "self": true
            });
        // (A participant first seen with a reaction shows it only once it changes.)
        app.add("a");
        const user = app.add("a", {
                             "hand": UserHandState.Raised,
                             "reaction": "std:heart"
                         });
        const row = make(reactionRowComponent, {
                             "user": user,
                             "tileWidth": 300
                         });
        const hand = app.findNamed(row, "handIndicator");
        const reaction = app.findNamed(row, "reactionIndicator");
        tryVerify(() => hand.item !== null, 3000, "hand");
        tryVerify(() => reaction.item !== null, 3000, "reaction " + user.hasActiveReaction);
        verify(hand.x < reaction.x, "the hand comes first");
        app.add("a", {
                "hand": UserHandState.Hidden,
                "reaction": "std:heart"
            });
        verify(hand.item !== null && hand.item.__exiting, "the exit plays before removal");
        app.add("a", {
                "hand": UserHandState.Raised,
                "reaction": "std:heart"
            });
        verify(!hand.item.__exiting, "raising again restarts the entrance");
        app.add("a", {
                "reaction": ""
            });
        verify(reaction.item !== null);
        compare(reaction.item.emojiIcon, AvailableReactionsModel.getIconForType(UserReactionType.Heart));
        tryVerify(() => hand.item === null && reaction.item === null, 3000);
        const hidden = make(reactionRowComponent, {
                                "user": app.add("b", {
                                                "hand": UserHandState.Raised
                                            }),
                                "tileWidth": 300,
                                "displayReactionIndicators": false
                            });
        wait(50);
        verify(app.findNamed(hidden, "handIndicator").item === null, "a style without reactions shows no hand");
    }

    // Many tiles at once, destroyed while their loaders still run.
    function test_burst() {
        const users = [];
        for (let i = 0; i < 20; ++i)
            users.push(app.add("u" + i, {
                               "name": "User " + i,
                               "recording": UserStageCaptureState.Active,
                               "hand": UserHandState.Raised
                           }));
        const tiles = [];
        for (let i = 0; i < 200; ++i)
            tiles.push(tileComponent.createObject(testCase.parent, {
                                                      "user": users[i % 20],
                                                      "width": 120,
                                                      "height": 90
                                                  }));
        for (const item of tiles)
            item.destroy();
        TestHelper.runEventLoop(100);
    }

    VideoTileAppStub {
        id: app
    }

    Component {
        id: captureComponent

        VideoCapture {}
    }
    Component {
        id: pictureComponent

        VideoElement {
            id: element

            property User user: null

            height: 180
            width: 320

            topLayer.children: [
                VideoNameLabel {
                    anchors.bottom: parent.bottom
                    anchors.left: parent.left
                    referenceHeight: 180
                    user: element.user
                    width: parent.width
                }
            ]
        }
    }
    Component {
        id: reactionRowComponent

        UserReactionIndicatorRow {}
    }
    Component {
        id: tileComponent

        UserVideoElement {}
    }
    Component {
        id: galleryComponent

        Rectangle {
            readonly property alias grid: autoGrid

            color: DesignTokens.colorBackgroundBase
            height: 600
            width: 800

            UserProxyModelBase {
                id: galleryModel
            }
            VideoAutoGrid {
                id: autoGrid

                anchors.fill: parent
                anchors.margins: 8
                animationsEnabled: false
                model: galleryModel
                spacing: Qt.size(8, 8)

                delegate: UserVideoElement {
                    user: model.user
                }
            }
        }
    }
}
