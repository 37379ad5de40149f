import QtQuick
import QtTest
import Zentra as Zentra
import Corvane.Components
import CorvaneTest
import ruzazu

// The pop-out windows on the 1280 x 1024 Xvfb screen: the general loader
// (open, close, toggle, the show wish while the main window is hidden), the
// camera and screen windows following their participant's flags, and the
// side-panel windows closing when the stage is left.
TestCase {
    id: testCase

    height: 600
    name: "PopoutWindows"
    when: windowShown
    width: 800

    function cleanup() {
        app.visible = true;
        app.video.faceVideoAspectRatio = 4 / 3;
        app.video.mediaShareInputEnabled = true;
        App.appState.viewState = AppState.Stage;
        MediaFixtures.clearUsers();
        compare(TestHelper.takeMessages().filter(message => !message.startsWith("debug")), []);
    }

    function init() {
        MediaFixtures.clearUsers();
        App.appState.viewState = AppState.Stage;
        TestHelper.startMessageCapture();
    }

    function make(component, properties) {
        const item = createTemporaryObject(component, testCase, properties || {});
        verify(item);
        return item;
    }

    // The self user and |id|, a VIP in the same room.
    function vipAndSelf(id, fields) {
        app.add("me", {
                    "self": true
                });
        return app.add(id, Object.assign({
                                             "vip": true
                                         }, fields || {}));
    }

    function geometryOf(window) {
        return [window.x, window.y, window.width, window.height];
    }

    function test_face_window_size_data() {
        return [{
                "tag": "4:3",
                "ratio": 4 / 3,
                "height": 288
            }, {
                "tag": "16:9",
                "ratio": 16 / 9,
                "height": 216
            }];
    }

    function test_face_window_size(data) {
        compare(app.screen.availableGeometry.width, 1280);
        app.video.faceVideoAspectRatio = data.ratio;
        const user = vipAndSelf("vip", {
                                    "name": "Ada Lovelace"
                                });
        const loader = make(faceComponent, {
                                "user": user
                            });
        verify(!loader.isOpen);
        compare(loader.window, null);
        user.faceVideoPoppedOut = true;
        verify(loader.isOpen);
        const window = loader.window;
        verify(window);
        tryVerify(() => window.visible, 5000);
        compare(geometryOf(window), [(1280 - 384) / 2, (1024 - data.height) / 2, 384, data.height]);
        compare(window.title, "Ada Lovelace");
        compare(window.windowType, Zentra.ZentraWindow.Popout);
        compare(window.minimumWidth, 264);
        compare(window.minimumHeight, 198);
        verify(findChild(window.contentItem, "PopoutContent KeyboardControl"));
    }

    // The system's close clears the flag; popping out again opens at the initial geometry.
    function test_face_window_close_and_reopen() {
        const user = vipAndSelf("vip");
        const loader = make(faceComponent, {
                                "user": user
                            });
        const spy = createTemporaryObject(spyComponent, testCase, {
                                              "target": loader,
                                              "signalName": "closing"
                                          });
        user.faceVideoPoppedOut = true;
        let window = loader.window;
        tryVerify(() => window.visible, 5000);
        window.width = 600;
        window.x = 10;
        window.close();
        compare(spy.count, 1);
        verify(!user.faceVideoPoppedOut);
        tryVerify(() => !loader.isOpen, 5000);
        user.faceVideoPoppedOut = true;
        window = loader.window;
        tryVerify(() => window && window.visible, 5000);
        compare(geometryOf(window), [448, 368, 384, 288]);
    }

    function test_face_window_follows_the_rules() {
        const vip = vipAndSelf("vip");
        const self = app.selfUser;
        const vipWindow = make(faceComponent, {
                                   "user": vip
                               });
        const selfWindow = make(faceComponent, {
                                    "user": self
                                });
        vip.faceVideoPoppedOut = true;
        self.faceVideoPoppedOut = true;
        verify(vipWindow.isOpen && selfWindow.isOpen);
        // Demoted: the VIP's window closes, the self user's stays.
        app.add("vip", {
                    "vip": false
                });
        verify(!vip.faceVideoPoppedOut);
        verify(!vipWindow.isOpen);
        verify(selfWindow.isOpen);
        // A participant who may not be popped out never opens.
        vip.faceVideoPoppedOut = true;
        verify(!vipWindow.isOpen);
        vip.faceVideoPoppedOut = false;
        // Another subroom closes it.
        app.add("vip", {
                    "vip": true
                });
        vip.faceVideoPoppedOut = true;
        verify(vipWindow.isOpen);
        app.add("vip", {
                    "vip": true,
                    "subroomId": "elsewhere"
                });
        verify(!vip.inSameSubroom);
        verify(!vip.faceVideoPoppedOut);
        verify(!vipWindow.isOpen);
    }

    // A burst of flips ends in the last state; a participant who leaves takes their window along.
    function test_face_window_burst_and_departure() {
        const vip = vipAndSelf("vip");
        const loader = make(faceComponent, {
                                "user": vip
                            });
        for (let i = 0; i < 50; ++i)
            vip.faceVideoPoppedOut = !vip.faceVideoPoppedOut;
        verify(!vip.faceVideoPoppedOut);
        verify(!loader.isOpen);
        vip.faceVideoPoppedOut = true;
        verify(loader.isOpen);
        MediaFixtures.userLeft("vip");
        tryVerify(() => !loader.isOpen, 5000);
        compare(loader.user, null);
        TestHelper.runEventLoop(50);
    }

    // The stage's pair of windows per participant: one pair for each row of
    // the participant model, neither window made before its picture is popped
    // out, and the pair gone with its participant.
    function test_participant_windows() {
        const vip = vipAndSelf("vip", {
                                   "name": "Ada Lovelace"
                               });
        const sharer = app.add("sharer", {
                                   "name": "Grace",
                                   "screenUrl": MediaFixtures.silentStreamUrl()
                               });
        const repeater = make(participantWindowsComponent);
        compare(repeater.count, App.userModel.rowCount());
        compare(repeater.count, 3);
        const pairOf = user => {
            for (let i = 0; i < repeater.count; ++i) {
                const pair = repeater.itemAt(i);
                if (pair && pair.user === user)
                    return [findChild(pair, "WindowFaceVideo"), findChild(pair, "WindowMediaVideo")];
            }
            return null;
        };
        for (const user of [app.selfUser, vip, sharer]) {
            const pair = pairOf(user);
            verify(pair && pair[0] && pair[1], user.id);
            verify(!pair[0].isOpen && !pair[1].isOpen, user.id);
            compare(pair[0].window, null);
            compare(pair[1].window, null);
        }
        vip.faceVideoPoppedOut = true;
        const vipPair = pairOf(vip);
        verify(vipPair[0].isOpen);
        tryVerify(() => vipPair[0].window && vipPair[0].window.visible, 5000);
        verify(!vipPair[1].isOpen);
        verify(!pairOf(sharer)[0].isOpen && !pairOf(sharer)[1].isOpen);
        sharer.mediaVideoPoppedOut = true;
        const sharerPair = pairOf(sharer);
        tryVerify(() => sharerPair[1].window && sharerPair[1].window.visible, 5000);
        verify(!sharerPair[0].isOpen);
        // The open windows' pictures made whole before their participant goes
        // (a hold makes whole what is being made).
        verify(TestHelper.holdIncubation(testCase));
        TestHelper.releaseIncubation();
        MediaFixtures.userLeft("vip");
        tryCompare(repeater, "count", 2, 5000);
        compare(pairOf(vip), null);
        sharer.mediaVideoPoppedOut = false;
        tryVerify(() => !sharerPair[1].isOpen, 5000);
        TestHelper.runEventLoop(50);
    }

    function test_screen_window() {
        const user = app.add("sharer", {
                                 "name": "Grace",
                                 "screenUrl": MediaFixtures.silentStreamUrl()
                             });
        const loader = make(mediaComponent, {
                                "user": user
                            });
        user.mediaVideoPoppedOut = true;
        const window = loader.window;
        tryVerify(() => window.visible, 5000);
        compare(window.minimumWidth, 102);
        compare(window.minimumHeight, 102);
        compare(window.title, "Screen share – Grace");
        compare(geometryOf(window), [448, 368, 384, 288]);
        // A double click on the picture puts it back.
        const area = findChild(window.contentItem, "WindowMediaVideo area");
        verify(area);
        tryCompare(area, "width", 384, 5000);
        mouseDoubleClickSequence(area, 100, 100);
        verify(!user.mediaVideoPoppedOut);
        tryVerify(() => !loader.isOpen, 5000);
        // The close button too.
        user.mediaVideoPoppedOut = true;
        tryVerify(() => loader.window && loader.window.visible, 5000);
        loader.window.close();
        verify(!user.mediaVideoPoppedOut);
        tryVerify(() => !loader.isOpen, 5000);
    }

    function test_remote_screen_window_closes_data() {
        return [{
                "tag": "share ends",
                "update": {
                    "name": "Grace"
                }
            }, {
                "tag": "subroom changes",
                "update": {
                    "name": "Grace",
                    "subroomId": "elsewhere",
                    "screen": true
                }
            }];
    }

    function test_remote_screen_window_closes(data) {
        const url = MediaFixtures.silentStreamUrl();
        const user = app.add("sharer", {
                                 "name": "Grace",
                                 "screenUrl": url
                             });
        const loader = make(mediaComponent, {
                                "user": user
                            });
        user.mediaVideoPoppedOut = true;
        verify(loader.isOpen);
        const update = Object.assign({}, data.update);
        if (update.screen) {
            delete update.screen;
            update.screenUrl = url;
        }
        app.add("sharer", update);
        tryVerify(() => !user.mediaVideoPoppedOut, 5000);
        tryVerify(() => !loader.isOpen, 5000);
    }

    function test_self_screen_window_closes_when_the_share_stops() {
        const self = app.add("me", {
                                 "self": true,
                                 "screenUrl": MediaFixtures.silentStreamUrl()
                             });
        const loader = make(mediaComponent, {
                                "user": self
                            });
        self.mediaVideoPoppedOut = true;
        verify(loader.isOpen);
        app.video.mediaShareInputEnabled = false;
        verify(!self.mediaVideoPoppedOut);
        verify(!loader.isOpen);
    }

    function test_open_close_toggle() {
        const loader = make(panelComponent);
        loader.toggle();
        verify(loader.isOpen);
        const window = loader.window;
        tryVerify(() => window.visible, 5000);
        compare(window.width, 200);
        compare(window.height, Math.round(0.6 * 1024));
        verify(findChild(window.contentItem, "panel content"));
        loader.toggle();
        verify(!loader.isOpen);
        compare(loader.window, null);
        // A window opened with open() unloads when the user closes it.
        loader.open();
        tryVerify(() => loader.window && loader.window.visible, 5000);
        loader.window.close();
        tryVerify(() => !loader.isOpen, 5000);
        // close() unloads without a closing signal.
        const spy = createTemporaryObject(spyComponent, testCase, {
                                              "target": loader,
                                              "signalName": "closing"
                                          });
        loader.open();
        loader.close();
        verify(!loader.isOpen);
        compare(spy.count, 0);
    }

    function test_show_while_hidden_data() {
        return [{
                "tag": "true acts once shown",
                "show": true,
                "open": true
            }, {
                "tag": "false stays closed",
                "show": false,
                "open": false
            }];
    }

    function test_show_while_hidden(data) {
        const loader = make(panelComponent);
        app.visible = false;
        loader.show = true;
        verify(!loader.isOpen);
        loader.show = data.show;
        app.visible = true;
        compare(loader.isOpen, data.open);
        // Hidden again, a change of show is ignored.
        app.visible = false;
        loader.show = !data.show;
        compare(loader.isOpen, data.open);
        // Shown again, only a wish to be open acts.
        app.visible = true;
        verify(loader.isOpen);
        loader.show = true;
        loader.show = false;
        verify(!loader.isOpen);
    }

    function test_panels_close_with_the_stage() {
        const chat = make(panelComponent);
        const anywhere = make(panelComponent, {
                                  "limitToAppState": -1
                              });
        chat.open();
        anywhere.open();
        App.appState.viewState = AppState.Stage;
        verify(chat.isOpen && anywhere.isOpen);
        App.appState.viewState = AppState.Home;
        verify(!chat.isOpen);
        verify(anywhere.isOpen);
        anywhere.close();
    }

    function test_window_focus() {
        const loader = make(panelComponent);
        verify(!loader.windowHasFocus);
        loader.open();
        const window = loader.window;
        tryVerify(() => window.visible, 5000);
        window.requestActivate();
        findChild(window.contentItem, "panel content").forceActiveFocus();
        tryVerify(() => loader.windowHasFocus, 5000);
        loader.close();
        verify(!loader.windowHasFocus);
    }

    // In the window's visible content (the test case itself is hidden): the
    // windows follow the main window's visibility.
    // The camera and screen windows of a VIP as they are drawn, each with
    // its decoder's reference picture.
    function test_pictures() {
        const folder = TestHelper.screenshotFolder("popout_windows");
        verify(folder !== "", "CORVANE_SCREENSHOT_DIR is set");
        MediaFixtures.startStreamManager();
        // Visible tiles fetch their downstreams, which brings the decoders.
        App.featureManager.allowDownstreamCutOff = true;
        vipAndSelf("vip", {
                       "name": "Ada Lovelace"
                   });
        // The media come with a later update, as the room announces them.
        const vip = app.add("vip", {
                                   "vip": true,
                                   "name": "Ada Lovelace",
                                   "camera": true,
                                   "cameraUrl": MediaFixtures.silentStreamUrl(),
                                   "screenUrl": MediaFixtures.silentStreamUrl()
                               });
        const face = make(faceComponent, {
                              "user": vip
                          });
        const screen = make(mediaComponent, {
                                "user": vip
                            });
        vip.faceVideoPoppedOut = true;
        vip.mediaVideoPoppedOut = true;
        for (const loader of [face, screen]) {
            tryVerify(() => loader.window && loader.window.visible, 5000);
            tryCompare(loader.window.contentItem, "width", 384, 5000);
        }
        const decoders = [() => vip.videoFace.videoDecoder, () => vip.videoScreen.videoDecoder];
        for (const decoder of decoders) {
            tryVerify(() => decoder() !== null, 5000);
            MediaFixtures.publishFrame(decoder(), 640, 480, 40);
        }
        TestHelper.runEventLoop(300);
        for (const decoder of decoders)
            MediaFixtures.publishFrame(decoder(), 640, 480, 40);
        TestHelper.runEventLoop(800);
        for (const [loader, name] of [[face, "face"], [screen, "screen"]]) {
            waitForRendering(loader.window.contentItem);
            verify(TestHelper.grabWindow(loader.window, folder + "/" + name + ".png"));
        }
        face.destroy();
        screen.destroy();
        MediaFixtures.clearUsers();
        App.featureManager.allowDownstreamCutOff = false;
        verify(MediaFixtures.stopStreamManager());
    }

    VideoTileAppStub {
        id: app

        parent: testCase.parent
    }
    Component {
        id: spyComponent

        SignalSpy {}
    }
    Component {
        id: faceComponent

        WindowFaceVideo {}
    }
    Component {
        id: participantWindowsComponent

        UserPopoutWindows {}
    }
    Component {
        id: mediaComponent

        WindowMediaVideo {}
    }
    Component {
        id: panelComponent

        WindowPopoutSidebarPanel {
            windowWidth: 200

            content: Rectangle {
                activeFocusOnTab: true
                color: "steelblue"
                objectName: "panel content"
            }
        }
    }
}
