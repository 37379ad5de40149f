import QtQuick
import QtMultimedia
import QtTest
import Corvane.Components
import Corvane.Components.StageCapture
import Corvane.Models
import Corvane.Settings
import Corvane.Style.Tokens
import CorvaneTest
import ruzazu

// The video picture, the name label, the state overlay, the context helpers,
// the reaction row, the interpreter controls, the participant tile and the
// recording badge, over real participants of App.userModel and generated
// frames, with a recording stand-in of the user context dialog.
TestCase {
    id: testCase

    readonly property QtObject dialog: app.dialogStub

    height: 600
    name: "VideoTiles"
    when: windowShown
    width: 800

    function cleanup() {
        dialog.reset();
        app.contextDialogAllowed = true;
        app.raiseHands = true;
        App.interpreterManager.activeInterpreter = "";
        App.featureManager.allowDownstreamCutOff = false;
        App.streamManager.enableVideoDownstreams = true;
        App.streamManager.selfVideoDownstreamEnabled = false;
        app.settings.enableVideoPostProcessing.value = false;
        app.settings.highlightOnBreakUsers.value = true;
        MediaFixtures.clearUsers();
        compare(TestHelper.takeMessages().filter(message => !message.startsWith("debug")), []);
    }

    function init() {
        TestHelper.startMessageCapture();
    }

    function make(component, properties) {
        return createTemporaryObject(component, testCase.parent, properties || {});
    }

    // A tile of |width| x |height| for |user|; waits until its asynchronous parts are in.
    function tile(user, width, height, properties) {
        const item = make(tileComponent, Object.assign({
                                                           "user": user,
                                                           "width": width,
                                                           "height": height || width * 9 / 16
                                                       }, properties || {}));
        wait(0);
        return item;
    }

    // A non-visual part of |item| by its object name.
    function part(item, objectName) {
        for (let i = 0; i < item.data.length; ++i) {
            if (item.data[i].objectName === objectName)
                return item.data[i];
        }
        return null;
    }

    function viewState(item) {
        return part(item, "viewStates").state;
    }

    // -- Video element --------------------------------------------------------

    function test_crop_table_data() {
        return [{
                "tag": "4:3 in 16:9 (0.444) crops",
                "frame": [640, 480],
                "size": [320, 180],
                "crop": true
            }, {
                "tag": "4:3 in 9:16 (0.771) crops",
                "frame": [640, 480],
                "size": [180, 320],
                "crop": true
            }, {
                "tag": "16:9 in 9:16 (1.215) letterboxes",
                "frame": [1280, 720],
                "size": [180, 320],
                "crop": false
            }, {
                "tag": "allowCrop false wins over forceCrop",
                "frame": [640, 480],
                "size": [320, 180],
                "allowCrop": false,
                "forceCrop": true,
                "crop": false
            }, {
                "tag": "height 0 never crops",
                "frame": [640, 480],
                "size": [320, 0],
                "crop": false
            }, {
                "tag": "height 0 forced crops",
                "frame": [640, 480],
                "size": [320, 0],
                "forceCrop": true,
                "crop": true
            }, {
                "tag": "no frame size (0 / 0) never crops",
                "frame": [0, 0],
                "size": [320, 180],
                "crop": false
            }];
    }

    function test_crop_table(data) {
        const decoder = MediaFixtures.createDecoder();
        if (data.frame[0] > 0)
            MediaFixtures.publishFrame(decoder, data.frame[0], data.frame[1]);
        const element = make(videoElementComponent, {
                                 "source": decoder,
                                 "width": data.size[0],
                                 "height": data.size[1],
                                 "allowCrop": data.allowCrop !== false,
                                 "forceCrop": data.forceCrop === true
                             });
        compare(element.sourceRect, Qt.rect(0, 0, 1, 1));
        compare(element.videoOutputContentRect, Qt.rect(0, 0, 1, 1));
        compare(element.color, element.backgroundColor);
        element.videoLoader.active = true;
        tryVerify(() => element.videoLoader.videoOutput !== null, 5000);
        compare(element.color, DesignTokens.colorBaseTransparent);
        if (data.frame[0] > 0)
            tryCompare(element.sourceRect, "width", data.frame[0], 5000);
        compare(element.videoLoader.videoOutput.fillMode === VideoOutput.PreserveAspectCrop, data.crop);
        element.videoLoader.active = false;
        tryCompare(element, "sourceRect", Qt.rect(0, 0, 1, 1));
        compare(element.videoOutputContentRect, Qt.rect(0, 0, 1, 1));
        verify(element.videoLoader.videoOutput === null);
    }

    // Turning showVideoOutput off and on fades without reloading; mirroring
    // rotates the loader alone.
    function test_fade_and_flip() {
        const decoder = MediaFixtures.createDecoder();
        MediaFixtures.publishFrame(decoder, 640, 360);
        const element = make(videoElementComponent, {
                                 "source": decoder,
                                 "width": 320,
                                 "height": 180
                             });
        element.videoLoader.active = true;
        tryCompare(element.videoLoader, "opacity", 1, 5000);
        const loaded = element.videoLoader.item;
        element.showVideoOutput = false;
        tryCompare(element.videoLoader, "opacity", 0, 5000);
        element.showVideoOutput = true;
        tryCompare(element.videoLoader, "opacity", 1, 5000);
        verify(element.videoLoader.item === loaded);
        compare(element.videoLoader.transform.length, 0);
        element.flip = true;
        compare(element.videoLoader.transform.length, 1);
        compare(element.videoLoader.transform[0].origin.x, 160);
        compare(element.topLayer.transform.length, 0);
    }

    // A destroyed frame source unbinds; a medium without its decoder falls back.
    function test_source_destroyed() {
        const element = make(videoElementComponent, {
                                 "width": 320,
                                 "height": 180
                             });
        const decoder = captureComponent.createObject(testCase);
        MediaFixtures.publishFrame(decoder, 640, 480);
        element.source = decoder;
        element.videoLoader.active = true;
        tryCompare(element.sourceRect, "width", 640, 5000);
        decoder.destroy();
        wait(0);
        verify(element.source === null);
    }

    // The downstream and quality counts follow visibility, user and room.
    function test_counts_data() {
        return [{
                "tag": "high",
                "quality": StreamQuality.HighQuality,
                "high": 1,
                "medium": 0
            }, {
                "tag": "medium",
                "quality": StreamQuality.MediumQuality,
                "high": 0,
                "medium": 1
            }, {
                "tag": "low",
                "quality": StreamQuality.LowQuality,
                "high": 0,
                "medium": 0
            }];
    }

    function test_counts(data) {
        App.featureManager.allowDownstreamCutOff = true;
        const a = app.add("a", {
                          "camera": true
                      }).videoFace;
        const b = app.add("b", {
                          "camera": true
                      }).videoFace;
        const counts = media => [MediaFixtures.fetchCount(media),
                                 MediaFixtures.refCount(media.streamQualitySelector.highQualityRefCounter),
                                 MediaFixtures.refCount(media.streamQualitySelector.mediumQualityRefCounter)];
        const element = make(videoElementComponent, {
                                 "userMedia": a,
                                 "requestStreamQuality": data.quality,
                                 "visible": false,
                                 "width": 100,
                                 "height": 100
                             });
        compare(counts(a), [0, 0, 0]);
        element.visible = true;
        tryVerify(() => MediaFixtures.fetchCount(a) === 1, 3000);
        compare(counts(a), [1, data.high, data.medium]);
        const held = (media, expected) => tryVerify(() => JSON.stringify(counts(media)) === JSON.stringify(expected),
                                                    3000, JSON.stringify(counts(media)));
        element.userMedia = b;
        held(a, [0, 0, 0]);
        held(b, [1, data.high, data.medium]);
        app.useMediaServerVideo = false;
        held(b, [1, 0, 0]);
        app.useMediaServerVideo = true;
        App.streamManager.enableVideoDownstreams = false;
        held(b, [0, data.high, data.medium]);
        element.destroy();
        held(b, [0, 0, 0]);
    }

    // -- Name label -----------------------------------------------------------

    function test_name_label_sizes_data() {
        return [[74, 13, 2], [75, 18, 2], [99, 18, 2], [100, 20, 4], [169, 20, 4], [170, 28, 4], [349, 28, 4],
                [350, 30, 6], [0, 13, 2], [-5, 13, 2]].map(row => ({
                                                                       "tag": String(row[0]),
                                                                       "reference": row[0],
                                                                       "height": row[1],
                                                                       "margin": row[2]
                                                                   }));
    }

    function test_name_label_sizes(data) {
        const label = make(nameLabelComponent, {
                               "user": app.add("a", {
                                               "name": "Ann Lee"
                                           }),
                               "referenceHeight": data.reference,
                               "width": 300,
                               "showStatusIcons": false
                           });
        compare(label.implicitHeight, data.height);
        const text = app.findNamed(label, "nameText");
        compare(text.x, 2 * data.margin, "without icons the name starts at twice the margin");
        compare(text.font.pixelSize, Math.floor(Math.max(DesignTokens.sizeFontSmall, data.height / 2)));
    }

    // The overlay's first matching row wins: break (with the setting), talking, muted locally.
    function test_name_label_overlay_data() {
        return [{
                "tag": "nothing",
                "state": "",
                "color": DesignTokens.colorBaseTransparent
            }, {
                "tag": "talking",
                "talking": true,
                "state": "talking",
                "color": DesignTokens.colorBackgroundVideoNameLabelTalking
            }, {
                "tag": "break and talking",
                "onBreak": true,
                "talking": true,
                "state": "on_break",
                "color": DesignTokens.colorFeedbackWarningBase
            }, {
                "tag": "break and talking, setting off",
                "onBreak": true,
                "talking": true,
                "highlight": false,
                "state": "talking",
                "color": DesignTokens.colorBackgroundVideoNameLabelTalking
            }, {
                "tag": "muted locally",
                "muted": true,
                "state": "locally_muted",
                "color": DesignTokens.colorFeedbackDangerBase
            }, {
                "tag": "talking and muted locally",
                "muted": true,
                "talking": true,
                "state": "talking",
                "color": DesignTokens.colorBackgroundVideoNameLabelTalking
            }];
    }

    function test_name_label_overlay(data) {
        app.settings.highlightOnBreakUsers.value = data.highlight !== false;
        const user = app.add("a", {
                             "state": data.onBreak ? UserState.OnBreak : UserState.Connected
                         });
        user.locallyMuted = data.muted === true;
        const label = make(nameLabelComponent, {
                               "user": user,
                               "isTalking": data.talking === true,
                               "width": 300
                           });
        const overlay = label.children[1];
        compare(overlay.state, data.state);
        verify(Qt.colorEqual(overlay.color, data.color), overlay.color + " " + data.color);
        tryCompare(overlay, "opacity", data.state === "" ? 0 : 1, 3000);
        compare(label.userIsOnBreak, data.onBreak === true);
    }

    function test_name_label_names() {
        const user = app.add("a", {
                             "name": "Ann Lee Berg"
                         });
        const label = make(nameLabelComponent, {
                               "user": user,
                               "limitToFirstName": true,
                               "width": 300
                           });
        compare(label.name, "Ann");
        app.add("a", {
                "name": " Ann"
            });
        compare(label.name, "");
        label.limitToFirstName = false;
        compare(label.name, " Ann");
        label.user = null;
        compare(label.name, "");
    }

    // A tile names its participant; without one it is not announced at all
    // (an unnamed graphic otherwise).
    function test_tile_accessible_name() {
        const user = app.add("a", {
                             "name": "Ann Lee Berg"
                         });
        const item = tile(user, 320);
        compare(item.Accessible.name, "Ann Lee Berg");
        verify(!item.Accessible.ignored);
        item.user = null;
        verify(item.Accessible.ignored);
        compare(TestHelper.unnamedControls(item), []);
    }

    function test_name_label_interpreter_icon() {
        const other = app.add("i", {
                              "interpreter": true
                          });
        const self = app.add("s", {
                             "self": true,
                             "interpreter": true
                         });
        const label = make(nameLabelComponent, {
                               "user": other,
                               "width": 300
                           });
        tryVerify(() => app.findNamed(label, "interpreterIcon") !== null, 3000);
        const icon = app.findNamed(label, "interpreterIcon");
        verify(icon.visible);
        App.interpreterManager.activeInterpreter = "i";
        verify(!icon.visible, "the active interpreter has no icon");
        App.interpreterManager.activeInterpreter = "";
        label.user = self;
        verify(!icon.visible, "the self user has no icon");
    }

    // Bad names stay on one line inside the tile; the background never outgrows the label.
    function test_name_label_bad_names_data() {
        return ["", " ", "x".repeat(500), "שלום עולם", "e\u0301\u0301\u0301", "one\ntwo\r\nthree"].map(name => ({
                                                                                                                    "tag": JSON.stringify(name).slice(0, 20),
                                                                                                                    "name": name
                                                                                                                }));
    }

    function test_name_label_bad_names(data) {
        const label = make(nameLabelComponent, {
                               "user": app.add("a", {
                                               "name": data.name
                                           }),
                               "width": 120
                           });
        const text = app.findNamed(label, "nameText");
        verify(text.lineCount <= 1);
        verify(text.x + text.width <= label.width);
        verify(label.labelBackground.width <= label.width);
        verify(!isNaN(label.labelBackground.width));
    }

    // -- State overlay --------------------------------------------------------

    function test_state_overlay_data() {
        return [{
                "tag": "left",
                "state": UserState.LeftRoom,
                "name": "user_left",
                "text": "Left the room"
            }, {
                "tag": "minimum bandwidth",
                "bandwidth": UserBandwidthMode.Minimum,
                "name": "on_minimum_bandwidth",
                "text": "Camera is turned off"
            }, {
                "tag": "reduced bandwidth",
                "bandwidth": UserBandwidthMode.Reduced,
                "name": "on_reduced_bandwidth",
                "text": "Sends the video only to VIPs"
            }, {
                "tag": "dial-in timed out",
                "state": UserState.TimedOut,
                "source": UserSource.DialIn,
                "name": "audio_only_user",
                "text": "Audio-only"
            }, {
                "tag": "updating",
                "state": UserState.Updating,
                "name": "updating",
                "text": "Is updating Corvane®"
            }, {
                "tag": "on a break",
                "state": UserState.OnBreak,
                "name": "on_break",
                "text": "Is on a break"
            }, {
                "tag": "lost connection",
                "state": UserState.SystemError,
                "name": "lost_connection",
                "text": "Lost connection"
            }, {
                "tag": "connected, normal",
                "name": "",
                "text": ""
            }];
    }

    function test_state_overlay(data) {
        const user = app.add("a", {
                             "state": data.state === undefined ? UserState.Connected : data.state,
                             "bandwidth": data.bandwidth === undefined ? UserBandwidthMode.Normal : data.bandwidth,
                             "source": data.source === undefined ? UserSource.App : data.source
                         });
        const overlay = make(stateOverlayComponent, {
                                 "user": user,
                                 "allowStateLabelDisplay": true,
                                 "width": 300
                             });
        compare(overlay.state, data.name);
        compare(overlay.stateText, data.text);
        compare(overlay.iconSource === "", data.name === "");
    }

    // The state text needs more than 160; the speaker view's main tile shows the name alone.
    function test_state_overlay_in_tile() {
        const user = app.add("a", {
                             "state": UserState.LeftRoom
                         });
        const narrow = tile(user, 160, 160);
        const wide = tile(user, 161, 161);
        tryVerify(() => app.findNamed(wide, "stateText") !== null, 3000);
        verify(!app.findNamed(narrow, "stateText").visible);
        verify(app.findNamed(wide, "stateText").visible);
        compare(app.findNamed(narrow, "userStateOverlay").iconSize, Math.trunc(Math.min(Math.max(160 * 0.25, DesignTokens.sizeIconXSmall),
                                                                         DesignTokens.sizeIconXxxLarge)));
        compare(app.findNamed(wide, "userStateOverlay").iconSize, Math.trunc(Math.min(Math.max(161 * 0.15, DesignTokens.sizeIconXSmall),
                                                                       DesignTokens.sizeIconXxxLarge)));
        const speaker = tile(app.add("b"), 400, 300, {
                                 "style": UserVideoElement.Style.StyleSpeakerViewPrimary
                             });
        const overlay = app.findNamed(speaker, "userStateOverlay");
        compare(overlay.state, "");
        tryVerify(() => app.findNamed(speaker, "centerName") !== null, 3000);
        verify(app.findNamed(speaker, "centerName").visible);
        compare(app.findNamed(speaker, "centerName").text, "b");
        verify(!app.findNamed(speaker, "stateText").visible);
        compare(app.findNamed(speaker, "initials").active, false);
    }

    // -- Context helpers ------------------------------------------------------

    function test_corner_button_cycle() {
        const item = tile(app.add("a"), 400, 300);
        const corner = app.findNamed(item, "activeCorner");
        const loader = app.findNamed(item, "cornerButton");
        compare(corner.width, 80);
        mouseMove(item, 10, 290);
        tryCompare(loader, "active", false, 3000);
        mouseMove(item, 390, 10);
        tryVerify(() => loader.item !== null && loader.status === Loader.Ready, 3000);
        const button = loader.item;
        mouseClick(button);
        compare(dialog.callsOf("openAtPoint").length, 1);
        const call = dialog.callsOf("openAtPoint")[0];
        verify(call.user === item.user);
        compare(call.category, "default");
        verify(call.useLeftPlacement);
        compare(call.margins, Qt.point(-button.width, button.height + DesignTokens.sizeSpacingXSmall));
        const topLeft = button.mapToItem(call.target, 0, 0);
        compare(Math.round(call.point.x), Math.round(topLeft.x));
        compare(Math.round(call.point.y), Math.round(topLeft.y));
        const helper = app.findNamed(item, "contextHelper");
        verify(helper.isContextDialogOpen);
        verify(helper.instigator === loader);
        mouseMove(item, 10, 200);
        wait(50);
        verify(loader.active, "kept while the dialog it opened is open");
        mouseClick(button);
        compare(dialog.callsOf("openAtPoint").length, 1, "a second click does not reopen");
        dialog.close();
        verify(helper.instigator === null);
        tryCompare(loader, "active", false, 3000);
    }

    function test_not_interactive() {
        const item = tile(app.add("a"), 400, 300, {
                              "interactive": false
                          });
        mouseClick(item, 200, 150, Qt.RightButton);
        mouseMove(item, 390, 10);
        wait(50);
        verify(!app.findNamed(item, "cornerButton").active);
        compare(dialog.calls.length, 0);
        app.contextDialogAllowed = false;
        item.interactive = true;
        mouseClick(item, 200, 150, Qt.RightButton);
        compare(dialog.calls.length, 0);
        app.contextDialogAllowed = true;
        mouseClick(item, 200, 150, Qt.RightButton);
        compare(dialog.callsOf("openAtPoint").length, 1);
        const call = dialog.callsOf("openAtPoint")[0];
        compare(call.point, Qt.point(200, 150));
        verify(!call.useLeftPlacement);
        compare(call.margins, Qt.point(0, 0));
    }

    function test_small_active_corner() {
        const item = tile(app.add("a"), 100, 100);
        compare(app.findNamed(item, "activeCorner").width, DesignTokens.sizeHeightButtonSmall + DesignTokens.sizeSpacingXxSmall);
    }

    function test_no_dialog() {
        app.dialogUserContext = null;
        const item = tile(app.add("a"), 400, 300);
        mouseClick(item, 200, 150, Qt.RightButton);
        mouseMove(item, 390, 10);
        wait(50);
        const helper = app.findNamed(item, "contextHelper");
        verify(!helper.isContextDialogOpen);
        helper.openDialog(Qt.point(0, 0), Qt.point(0, 0), null);
        app.dialogUserContext = app.dialogStub;
    }

    // The list-row helper: toggle, clicks, and the upkeep of target and user.
    function test_list_row_toggle_data() {
        return [{
                "tag": "closed: opens at the target",
                "open": null,
                "calls": ["openAtItem"]
            }, {
                "tag": "open for this user under userlist: closes",
                "open": ["a", "userlist"],
                "calls": ["close"]
            }, {
                "tag": "open for another user: opens",
                "open": ["b", "userlist"],
                "calls": ["openAtItem"]
            }, {
                "tag": "open for this user under default: opens",
                "open": ["a", "default"],
                "calls": ["openAtItem"]
            }, {
                "tag": "no target: nothing on the desktop",
                "open": null,
                "noTarget": true,
                "calls": []
            }];
    }

    function test_list_row_toggle(data) {
        const a = app.add("a");
        const b = app.add("b");
        const row = make(rowComponent);
        row.helper.user = a;
        if (data.noTarget)
            row.helper.target = null;
        if (data.open)
            dialog.openAtItem(data.open[0] === "a" ? a : b, row, data.open[1]);
        dialog.clearCalls();
        row.helper.toggleUserContextDialog();
        compare(dialog.calls.map(call => call.method), data.calls);
        if (data.calls[0] === "openAtItem") {
            verify(dialog.calls[0].target === row.helper.target);
            compare(dialog.calls[0].category, "userlist");
        }
    }

    function test_list_row_clicks_and_upkeep() {
        const a = app.add("a");
        const b = app.add("b");
        const row = make(rowComponent);
        row.helper.user = a;
        mouseClick(row, 5, 5, Qt.LeftButton);
        compare(dialog.calls.length, 0);
        mouseClick(row, 5, 5, Qt.RightButton);
        compare(dialog.callsOf("openAtPoint").length, 1);
        compare(dialog.category, "userlist");
        verify(row.helper.hasContextDialog);
        dialog.clearCalls();
        row.helper.user = b;
        compare(dialog.calls.map(call => call.method), ["updateTargetItem"]);
        dialog.openAtItem(b, row, "userlist");
        dialog.clearCalls();
        row.helper.target = null;
        compare(dialog.calls.map(call => call.method), ["close"]);
    }

    // -- Reactions and interpreter --------------------------------------------

    function test_interpreter_toggle() {
        const a = app.add("a", {
                          "interpreter": true
                      });
        const b = app.add("b", {
                          "interpreter": true
                      });
        const controlsA = make(interpreterComponent, {
                                   "user": a
                               });
        const controlsB = make(interpreterComponent, {
                                   "user": b,
                                   "x": 310
                               });
        const buttonA = app.findNamed(controlsA, "interpreterFullButton");
        const buttonB = app.findNamed(controlsB, "interpreterFullButton");
        mouseMove(controlsA, 10, 10);
        tryVerify(() => buttonA.visible && controlsA.children[1].opacity === 1, 3000);
        compare(buttonA.text, "Turn on");
        mouseClick(buttonA);
        compare(App.interpreterManager.activeInterpreter, "a");
        compare(buttonA.text, "Turn off");
        compare(buttonA.state, "muted");
        mouseClick(buttonA);
        compare(App.interpreterManager.activeInterpreter, "");
        mouseClick(buttonA);
        mouseMove(controlsB, 10, 10);
        tryVerify(() => controlsB.children[1].opacity === 1, 3000);
        mouseClick(buttonB);
        compare(App.interpreterManager.activeInterpreter, "b");
        verify(buttonA.Accessible.ignored, "hidden from assistive technology");
    }

    // Narrowing drops the title, then the name, then the full button, never bringing one back.
    function test_interpreter_narrowing() {
        const controls = make(interpreterComponent, {
                                  "user": app.add("a", {
                                                  "name": "Ann Lee",
                                                  "interpreter": true
                                              }),
                                  "width": 400
                              });
        mouseMove(controls, 5, 100);
        tryCompare(controls.children[1], "opacity", 1, 3000);
        const title = app.findNamed(controls, "interpreterTitle");
        const name = app.findNamed(controls, "interpreterName");
        const full = app.findNamed(controls, "interpreterFullButton");
        const slim = app.findNamed(controls, "interpreterSlimButton");
        let seen = [];
        for (let width = 400; width >= 20; width -= 5) {
            controls.width = width;
            const row = [title.visible, name.visible, full.visible];
            verify(!name.visible || title.visible, "the name needs the title at " + width);
            compare(slim.visible, !full.visible);
            if (seen.length > 0) {
                const last = seen[seen.length - 1];
                verify(row.every((shown, i) => !shown || last[i]), "nothing comes back at " + width);
            }
            seen.push(row);
        }
        compare(seen[0], [true, true, true]);
        compare(seen[seen.length - 1], [false, false, false]);
    }

    // The tile's overlays are made asynchronously, in steps between which
    // the event loop runs, their items placed before any of their bindings
    // have run: the interpreter's buttons and the corner button stood in
    // the tile without their text. Whatever step the self-test or a screen
    // reader comes in at, nothing of the tile shows unlabeled; once whole,
    // the overlay shows.
    function test_overlays_shown_whole_while_made_data() {
        return [{
                "tag": "interpreter controls",
                "loader": "interpreterControls",
                "fields": {
                    "interpreter": true
                },
                "hover": false
            }, {
                "tag": "corner button",
                "loader": "cornerButton",
                "fields": {},
                "hover": true
            }];
    }

    function test_overlays_shown_whole_while_made(data) {
        let halfMade = false;
        const watched = SteppedMaking.watch(testCase, () => {
            const item = make(tileComponent, {
                                  "user": app.add("a", data.fields),
                                  "width": 400,
                                  "height": 300
                              });
            if (data.hover)
                mouseMove(item, 390, 10);
            tryVerify(() => app.findNamed(item, data.loader).active, 3000, "switched on");
            return item;
        }, item => {
            const loader = app.findNamed(item, data.loader);
            halfMade = halfMade || (loader.status === Loader.Loading && loader.children.length > 0);
        });
        verify(halfMade, "half made over " + watched.steps + " steps");
        compare(watched.findings, []);
        const loader = app.findNamed(watched.item, data.loader);
        compare(loader.status, Loader.Ready);
        verify(loader.item.visible);
        compare(SteppedMaking.unlabeledShown(watched.item), []);
    }

    // -- Participant tile -----------------------------------------------------

    function test_view_states_data() {
        return [{
                "tag": "camera decoded",
                "camera": true,
                "state": "show_video"
            }, {
                "tag": "camera off, app participant",
                "state": "initials_only"
            }, {
                "tag": "minimum bandwidth",
                "bandwidth": UserBandwidthMode.Minimum,
                "state": "user_state_only"
            }, {
                "tag": "reduced bandwidth",
                "bandwidth": UserBandwidthMode.Reduced,
                "state": "user_state_only"
            }, {
                "tag": "on a break",
                "userState": UserState.OnBreak,
                "state": "user_state_only"
            }, {
                "tag": "telephone",
                "source": UserSource.DialIn,
                "state": "user_state_only"
            }, {
                "tag": "unknown source",
                "source": UserSource.Unknown,
                "state": "user_state_only"
            }, {
                "tag": "fake participant",
                "source": UserSource.Fake,
                "state": "initials_only"
            }, {
                "tag": "no initials",
                "name": "",
                "state": "avatar_only"
            }, {
                "tag": "no right to send video",
                "camera": true,
                "videoAllowed": false,
                "state": "initials_only"
            }];
    }

    function test_view_states(data) {
        if (data.camera) {
            MediaFixtures.startStreamManager();
            App.featureManager.allowDownstreamCutOff = true;
        }
        const user = app.add("a", {
                             "name": data.name === undefined ? "Ann Lee" : data.name,
                             "state": data.userState === undefined ? UserState.Connected : data.userState,
                             "bandwidth": data.bandwidth === undefined ? UserBandwidthMode.Normal : data.bandwidth,
                             "source": data.source === undefined ? UserSource.App : data.source,
                             "videoAllowed": data.videoAllowed !== false,
                             "camera": data.camera === true
                         });
        const item = tile(user, 320, 180);
        if (data.camera) {
            tryVerify(() => user.videoFace.videoDecoder !== null, 5000);
            MediaFixtures.publishFrame(user.videoFace.videoDecoder, 640, 360);
        }
        tryCompare(part(item, "viewStates"), "state", data.state, 5000);
        if (data.state === "initials_only")
            tryVerify(() => app.findNamed(item, "initials").item !== null, 3000);
        if (data.camera) {
            item.destroy();
            MediaFixtures.clearUsers();
            verify(MediaFixtures.stopStreamManager());
        }
    }

    function test_thresholds_data() {
        return [{
                "tag": "frame 299/300",
                "sizes": [[299, 200], [300, 200]],
                "read": item => item.indicatorFrameSize,
                "values": [2, 3]
            }, {
                "tag": "label 50/51",
                "sizes": [[50, 50], [51, 51]],
                "read": item => app.findNamed(item, "nameLabel").active,
                "values": [false, true]
            }, {
                "tag": "label radius 69/70",
                "sizes": [[200, 69], [200, 70]],
                "read": item => app.findNamed(item, "nameLabel").backgroundRadius > 0,
                "values": [false, DesignTokens.sizeRadiusVideoNameLabelFactorHeight > 0]
            }, {
                "tag": "badge 229/230",
                "sizes": [[229, 130], [230, 130]],
                "read": item => app.findNamed(item, "recordingIndicator").layout,
                "values": [StageCaptureIndicator.Layout.Dense, StageCaptureIndicator.Layout.Normal]
            }, {
                "tag": "state text 160/161",
                "sizes": [[160, 100], [161, 100]],
                "read": item => item.allowStateLabelDisplay,
                "values": [false, true]
            }];
    }

    function test_thresholds(data) {
        const user = app.add("a", {
                             "name": "Ann Lee",
                             "recording": UserStageCaptureState.Active
                         });
        for (let i = 0; i < 2; ++i) {
            const item = tile(user, data.sizes[i][0], data.sizes[i][1]);
            const label = app.findNamed(item, "nameLabel");
            tryVerify(() => label.status !== Loader.Loading, 3000);
            compare(data.read(item), data.values[i], data.sizes[i].join("x"));
            item.destroy();
        }
    }

    // A screen tile whose relay downstream holds back its answer shows the
    // spinner and no video; live with a frame size, the video fades in.
    function test_screen_spinner() {
        MediaFixtures.startStreamManager();
        App.featureManager.allowDownstreamCutOff = true;
        const user = app.add("a", {
                                 "screenUrl": MediaFixtures.relayUrl("screen-a")
                             });
        const item = tile(user, 320, 180, {
                              "type": UserVideoElement.Type.TypeScreen
                          });
        const spinner = app.findNamed(item, "loadingSpinner");
        tryVerify(() => !!user.videoScreen && user.videoScreen.videoDownstream !== null, 5000);
        tryCompare(spinner, "visible", true, 5000);
        compare(viewState(item), "busy_indicator_is_visible");
        verify(!item.videoLoaderVisible);
        tryVerify(() => MediaFixtures.relayMessageCount() > 0, 5000, "the stream request");
        MediaFixtures.releaseRelayStream("screen-a");
        tryCompare(user.videoScreen.videoDownstream, "status", SkarnStream.Live, 5000);
        tryVerify(() => user.videoScreen.videoDecoder !== null, 5000);
        verify(spinner.visible, "no frame size yet");
        MediaFixtures.publishFrame(user.videoScreen.videoDecoder, 640, 360);
        tryCompare(spinner, "visible", false, 5000);
        compare(viewState(item), "show_video");
        tryCompare(item, "videoLoaderVisible", true, 5000);
        item.destroy();
        MediaFixtures.clearUsers();
        MediaFixtures.stopRelay();
        verify(MediaFixtures.stopStreamManager());
    }

    // The eight styles map to the flags of their states.
    function test_styles_data() {
        const S = UserVideoElement.Style;
        return [{
                "tag": "face",
                "style": S.StyleFace,
                "state": "",
                "flags": "AIU-NSFTRDCM"
            }, {
                "tag": "face popout",
                "style": S.StyleFacePopout,
                "state": "style_face_popout",
                "flags": "AIU-NSFTRDC-"
            }, {
                "tag": "speaker primary",
                "style": S.StyleSpeakerViewPrimary,
                "state": "style_speaker_view_primary",
                "flags": "AIUcNSFTRD-M",
                "crop": [true, false, 2]
            }, {
                "tag": "waiting room preview",
                "style": S.StyleWaitingRoomPreview,
                "state": "",
                "flags": "AIUcNSFTRD-M",
                "border": true,
                "crop": [true, false, 2]
            }, {
                "tag": "speaker face thumb",
                "style": S.StyleSpeakerViewFaceThumb,
                "state": "style_speaker_view_face_thumb",
                "flags": "AIU-NSFTRDCM",
                "crop": [true, true, 1],
                "fps": 15
            }, {
                "tag": "screen",
                "style": S.StyleScreen,
                "state": "style_screen",
                "flags": "---LN-------",
                "crop": [false, false, 1],
                "fps": 24,
                "hide": true
            }, {
                "tag": "screen thumb",
                "style": S.StyleScreenThumb,
                "state": "style_screen_thumb",
                "flags": "---L--------",
                "border": true,
                "crop": [true, true, 1],
                "fps": 1
            }, {
                "tag": "icon",
                "style": S.StyleIcon,
                "state": "style_icon",
                "flags": "---L--------",
                "border": true,
                "crop": [true, true, 1],
                "fps": 1
            }];
    }

    function test_styles(data) {
        const item = tile(app.add("a"), 320, 180, {
                              "style": data.style
                          });
        const flags = [item.displayAvatar ? "A" : "-", item.displayInitials ? "I" : "-", item.displayUserStates ? "U"
                                                                                                                 : "-",
                       item.displayCenterNameLabel ? "c" : item.displayLoadingIndicator ? "L" : "-",
                       item.displayNameLabel ? "N" : "-", item.displayNameLabelStatusIcons ? "S" : "-",
                       item.displayTalkingIndicatorFrame ? "F" : "-", item.displayTalkingIndicatorNameLabel ? "T" : "-",
                       item.displayReactionIndicators ? "R" : "-", item.displayRecordingIndicator ? "D" : "-",
                       item.enableInterpreterControls ? "C" : "-", item.enableUserContextMenu ? "M" : "-"].join("");
        compare(flags, data.flags);
        compare(item.displayContrastBorder, data.border === true);
        compare(item.hideNameLabelOnHoverOrTap, data.hide === true);
        const element = item.children[0];
        const crop = data.crop || [true, false, 1];
        compare([element.allowCrop, element.forceCrop, element.cropMaxDiffRatio], crop);
        compare(element.wasmMaxFPS, data.fps || 0);
        if (data.state !== "")
            compare(part(item, "styleStates").state, data.state);
    }

    // A self tile shows the local capture, mirrored by the upstream's rule, and the received stream on request.
    function test_self_tile() {
        const self = app.add("s", {
                             "self": true,
                             "camera": true
                         });
        const item = tile(self, 320, 180);
        const element = item.children[0];
        verify(element.source === app.video.localFaceVideoCapture);
        compare(element.flip, true);
        app.video.upstreamFaceVideoCapture.mirrorLocalVideo = false;
        compare(element.flip, false);
        app.video.upstreamFaceVideoCapture.mirrorLocalVideo = true;
        App.streamManager.selfVideoDownstreamEnabled = true;
        verify(element.source === null, "the received stream's decoder, none yet");
        verify(element.userMedia === self.videoFace);
        const screen = tile(self, 320, 180, {
                                "type": UserVideoElement.Type.TypeScreen
                            });
        App.streamManager.selfVideoDownstreamEnabled = false;
        verify(screen.children[0].source === app.video.screenCapture);
        compare(screen.children[0].flip, false, "screen styles never mirror");
    }

    function test_post_processing_failure() {
        app.settings.enableVideoPostProcessing.value = true;
        const item = tile(app.add("a"), 320, 180);
        part(item, "tileInternal").postProcessingFailed();
        compare(app.settings.enableVideoPostProcessing.value, false);
        part(item, "tileInternal").postProcessingFailed();
        compare(TestHelper.takeMessages().filter(message => message.indexOf("post processing is now disabled") >= 0).length, 1);
        TestHelper.startMessageCapture();
    }

    // -- Recording badge ------------------------------------------------------

    function test_recording_badge_data() {
        const A = UserStageCaptureState.Active;
        const P = UserStageCaptureState.Paused;
        return [{
                "tag": "recording and live",
                "recording": A,
                "live": A,
                "badges": ["recordingBadge", "liveBadge"]
            }, {
                "tag": "live",
                "live": A,
                "badges": ["liveBadge"]
            }, {
                "tag": "paused",
                "recording": P,
                "badges": null
            }, {
                "tag": "show false",
                "recording": A,
                "show": false,
                "badges": null
            }];
    }

    function test_recording_badge(data) {
        const badge = make(badgeComponent, {
                               "user": app.add("a", {
                                               "recording": data.recording === undefined ? UserStageCaptureState.Inactive
                                                                                         : data.recording,
                                               "live": data.live === undefined ? UserStageCaptureState.Inactive : data.live
                                           }),
                               "show": data.show !== false
                           });
        if (!data.badges) {
            compare(badge.active, false);
            verify(badge.item === null);
            return;
        }
        const visible = [];
        for (let i = 0; i < badge.item.children.length; ++i) {
            if (badge.item.children[i].visible)
                visible.push(badge.item.children[i].objectName);
        }
        compare(visible, data.badges);
        verify(Qt.colorEqual(badge.item.children[0].color, DesignTokens.colorFeedbackDangerBase));
        badge.layout = StageCaptureIndicator.Layout.Dense;
        verify(Qt.colorEqual(badge.item.children[0].color, DesignTokens.colorBaseTransparent));
        compare(badge.item.children[0].height, DesignTokens.sizeIconSmall);
    }

    // -- Accessibility and names ----------------------------------------------

    function test_accessibility() {
        const user = app.add("a", {
                             "name": "Ann Lee"
                         });
        const item = tile(user, 400, 300);
        compare(TestHelper.accessibleName(item), "Ann Lee");
        compare(TestHelper.accessibleRole(item), Accessible.Graphic);
        app.add("a", {
                    "name": "Ann Lee-Smith"
                });
        compare(TestHelper.accessibleName(item), "Ann Lee-Smith");
        const initials = app.findNamed(item, "initials");
        tryVerify(() => initials.item !== null, 3000);
        compare(TestHelper.accessibleRole(initials.item), Accessible.StaticText);
        compare(TestHelper.accessibleName(initials.item), "AL");
        mouseMove(item, 390, 10);
        const loader = app.findNamed(item, "cornerButton");
        tryVerify(() => loader.item !== null, 3000);
        verify(loader.item.Accessible.ignored);
        compare(loader.item.activeFocusOnTab, false);
        compare(loader.item.activeFocusOnKeyboardNav, false);
        compare(TestHelper.unnamedControls(item), []);
        const screen = tile(app.add("b"), 400, 300, {
                                "type": UserVideoElement.Type.TypeScreen
                            });
        const spinner = app.findNamed(screen, "loadingSpinner");
        compare(spinner.Accessible.name, "The connection to the video stream is established.");
        const left = tile(app.add("c", {
                                  "state": UserState.LeftRoom
                              }), 400, 300);
        tryVerify(() => app.findNamed(left, "stateText") !== null, 3000);
        verify(app.findNamed(left, "stateText").Accessible.ignored);
    }

    // A name made of markup is shown as it is, and nothing is fetched: its
    // picture's address is a loopback listener that no connection reaches.
    function test_plain_text_names() {
        const address = MediaFixtures.silentStreamUrl().replace("media://", "http://") + "x.png";
        MediaFixtures.takeSilentConnections();
        const name = "<img src=\"" + address + "\">";
        const item = tile(app.add("a", {
                                  "name": name,
                                  "interpreter": true,
                                  "state": UserState.Connected
                              }), 400, 300);
        const label = app.findNamed(item, "nameLabel");
        tryVerify(() => label.item !== null, 3000);
        const text = app.findNamed(label.item, "nameText");
        compare(text.text, name);
        compare(text.textFormat, Text.PlainText);
        TestHelper.runEventLoop(500);
        compare(MediaFixtures.takeSilentConnections(), 0);
    }

    // -- Bad input ------------------------------------------------------------

    function test_bad_sizes_and_users() {
        const user = app.add("a", {
                             "name": "Ann Lee"
                         });
        for (const size of [[0, 0], [1, 1], [4000, 4000]]) {
            const item = tile(user, size[0], size[1]);
            verify(!isNaN(item.iconSizeFactor) && !isNaN(item.videoImageDownscaleFactor));
            item.user = null;
            wait(0);
            compare(viewState(item), "avatar_only");
            item.destroy();
        }
        const decoder = MediaFixtures.createDecoder();
        for (const frame of [[-1, -1], [0, 0], [16384, 2]]) {
            const element = make(videoElementComponent, {
                                     "source": decoder,
                                     "width": 100,
                                     "height": 100
                                 });
            MediaFixtures.publishFrame(decoder, frame[0], frame[1]);
            element.videoLoader.active = true;
            tryVerify(() => element.videoLoader.videoOutput !== null, 5000);
            verify(!isNaN(element.sourceRect.width) && !isNaN(element.videoOutputContentRect.width));
        }
    }

    VideoTileAppStub {
        id: app
    }

    Component {
        id: videoElementComponent

        VideoElement {}
    }
    Component {
        id: captureComponent

        VideoCapture {}
    }
    Component {
        id: nameLabelComponent

        VideoNameLabel {
            referenceHeight: 300
        }
    }
    Component {
        id: stateOverlayComponent

        UserVideoUserState {
            active: true
        }
    }
    Component {
        id: tileComponent

        UserVideoElement {}
    }
    Component {
        id: reactionRowComponent

        UserReactionIndicatorRow {}
    }
    Component {
        id: interpreterComponent

        UserVideoInterpreterControls {
            height: 200
            width: 300
        }
    }
    Component {
        id: badgeComponent

        StageCaptureIndicator {}
    }
    Component {
        id: rowComponent

        Rectangle {
            readonly property alias helper: rowHelper

            height: 40
            width: 300

            MouseArea {
                id: rowArea

                acceptedButtons: Qt.LeftButton | Qt.RightButton
                anchors.fill: parent
            }
            UserListItemContextDialogHelper {
                id: rowHelper

                mouseArea: rowArea
                rootItem: parent
                target: parent
            }
        }
    }
}
