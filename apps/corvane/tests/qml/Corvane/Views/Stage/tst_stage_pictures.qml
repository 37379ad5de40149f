import QtQuick
import QtTest
import Zentra
import Corvane.Util
import Corvane.Views.Stage
import Corvane.Views.Stage.Responsive
import CorvaneTest
import ruzazu

// Pictures of the stage stand-in with its layouts under Xvfb: the gallery
// with 9 and with 30 participants, with shared media, the speaker view with
// its thumbnails and the waiting view; and the accessibility walk of each.
TestCase {
    id: testCase

    property var window: null

    name: "StagePictures"
    when: windowShown

    function init() {
        MediaFixtures.clearUsers();
        window = createTemporaryObject(libraryWindow, testCase);
        window.requestActivate();
        tryCompare(window, "active", true, 20000);
    }

    function cleanup() {
        app.reset();
    }

    function participants(count) {
        for (let i = 0; i < count; ++i)
            app.add("p" + String(i).padStart(2, "0"), {
                        "name": "Participant " + (i + 1),
                        "camera": true
                    });
        tryCompare(app.userProxyModelStageVideo, "size", count, 5000);
    }

    function grab(stage, name) {
        const folder = TestHelper.screenshotFolder("stage_pictures");
        verify(folder !== "", "CORVANE_SCREENSHOT_DIR is set");
        const path = folder + "/" + name + ".png";
        wait(400);
        waitForRendering(window.contentItem);
        verify(TestHelper.grabWindow(window, path), path);
        compare(TestHelper.unnamedControls(stage), [], name);
        return path;
    }

    function stage(layout) {
        app.activeStageLayout = layout;
        const item = createTemporaryObject(stageComponent, window.contentItem, {
                                               "width": window.width,
                                               "height": window.height
                                           });
        verify(item);
        return item;
    }

    function test_gallery_9() {
        participants(9);
        const item = stage(StageLayout.GalleryView);
        tryVerify(() => app.findNamed(item, "StageLayoutGalleryView grid").status === Loader.Ready, 5000);
        grab(item, "gallery_9");
    }

    function test_gallery_30() {
        participants(30);
        app.settings.gridSizeOption.value = 1;
        const item = stage(StageLayout.GalleryView);
        tryVerify(() => app.findNamed(item, "StageLayoutGalleryView grid").status === Loader.Ready, 5000);
        grab(item, "gallery_30");
        app.settings.gridSizeOption.value = app.settings.gridSizeOption.defaultValue;
    }

    function test_gallery_with_media() {
        participants(4);
        app.addSharer("s0", {
                          "name": "Sharing Sam",
                          "spectator": true
                      });
        app.addSharer("s1", {
                          "name": "Sharing Sue",
                          "spectator": true
                      });
        tryCompare(app.userMediaSelector, "mediaCount", 2, 5000);
        const item = stage(StageLayout.GalleryView);
        tryVerify(() => app.findNamed(item, "StageLayoutGalleryView media").status === Loader.Ready, 5000);
        grab(item, "gallery_media");
    }

    function test_speaker_view() {
        participants(12);
        const item = stage(StageLayout.SpeakerView);
        tryVerify(() => app.findNamed(item, "StageLayoutSpeakerView thumbnails") !== null, 5000);
        grab(item, "speaker_view");
    }

    function test_speaker_view_with_media() {
        participants(6);
        app.addSharer("s0", {
                          "name": "Sharing Sam",
                          "spectator": true
                      });
        app.addSharer("s1", {
                          "name": "Sharing Sue",
                          "spectator": true
                      });
        tryCompare(app.userMediaSelector, "mediaCount", 2, 5000);
        const item = stage(StageLayout.SpeakerView);
        tryVerify(() => app.findNamed(item, "StageLayoutSpeakerView split") !== null, 5000);
        grab(item, "speaker_view_media");
    }

    // Without the local user's card (no self user yet): the information alone.
    function test_waiting_view() {
        const item = stage(StageLayout.WaitingRoom);
        tryVerify(() => app.findNamed(item, "StageLayoutWaitingView grid") !== null, 5000);
        grab(item, "waiting_view");
    }

    // With the local user's card, the layout on its own.
    function test_waiting_view_with_camera_card() {
        app.add("me", {
                    "name": "Ada Lovelace",
                    "self": true
                });
        const item = createTemporaryObject(waitingComponent, window.contentItem, {
                                               "active": true,
                                               "width": window.width,
                                               "height": window.height
                                           });
        tryVerify(() => app.findNamed(item, "StageLayoutWaitingView camera") !== null, 5000);
        grab(item, "waiting_view_camera");
    }

    StageTestApp {
        id: app
    }
    Component {
        id: libraryWindow

        ZentraWindow {
            height: 800
            visible: true
            width: 1280
        }
    }
    Component {
        id: waitingComponent

        StageLayoutWaitingView {}
    }
    Component {
        id: stageComponent

        StageViewResponsive {}
    }
}
