import QtQuick
import QtTest
import CorvaneTest
import ruzazu

// The main window's rows on the shared sound: the screen capture carries the
// other programs' sound as the share's kind and its sound choice say, and
// pauses it while the share is paused.
TestCase {
    id: testCase

    property var window: null

    name: "VideoShareSound"
    when: windowShown

    function init() {
        AppFixtures.setUsers([{ id: "me", name: "Me", self: true, audio: true, video: true, screen: true }]);
        App.clientService.connected = true;
        const component = Qt.createComponent("qrc:/qt/qml/Corvane/Main.qml");
        verify(component.status === Component.Ready, component.errorString());
        window = component.createObject(null);
        tryCompare(window, "mainWindowStartupComplete", true);
    }

    function cleanup() {
        window.destroy();
        window = null;
        App.clientService.connected = false;
        AppFixtures.setUsers([]);
        wait(0);
    }

    function test_captured_sound_follows_the_share_and_its_choice() {
        const video = window.video;
        const capture = window.audio.systemAudioCapture;
        const screen = video.screenCaptureDeviceProxyModel.getFirstAvailable();
        const region = video.regionShareCaptureDeviceProxyModel.getFirstAvailable();
        // The one-time notice before a whole screen is shared was answered before.
        window.settings.showFullScreenShareInfo.value = false;
        const rows = [
            { tag: "screen, all programs", device: screen, type: SystemAudioCapture.AllApplications, sound: true },
            { tag: "screen, no sound", device: screen, type: SystemAudioCapture.NoApplication, sound: false },
            { tag: "region: the region window starts it", device: region, type: SystemAudioCapture.AllApplications,
              sound: false }
        ];
        for (const row of rows) {
            capture.typeForScreenSharing = row.type;
            capture.typeForRegionSharing = row.type;
            compare(video.toggleMediaDeviceInput(row.device), true, row.tag);
            compare(video.screenCapture.captureAudio, row.sound, row.tag);
            video.stopAndResetMediaInput();
            verify(!video.screenCapture.captureAudio, row.tag + ": stopped");
        }
    }

    function test_a_paused_share_pauses_its_sound() {
        const video = window.video;
        verify(!video.screenCapture.audioCapturePaused);
        video.screenCapture.freezeCapture = true;
        verify(window.audio.pauseMediaShareAudio);
        verify(video.screenCapture.audioCapturePaused);
        video.screenCapture.freezeCapture = false;
        verify(!video.screenCapture.audioCapturePaused);
    }
}
