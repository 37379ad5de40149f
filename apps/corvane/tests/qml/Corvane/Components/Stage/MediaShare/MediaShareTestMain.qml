import QtQuick
import Corvane

// The product's main window with a recording double of the full-screen
// sharing notice, which the in-room rows bring: open() counts, and the test
// plays the notice's two answers.
Main {
    id: window

    property QtObject dialogScreenShareSensitiveInformation: QtObject {
        property int opened: 0

        function open() {
            opened += 1;
        }
        // "Start sharing".
        function confirm() {
            window.settings.showFullScreenShareInfo.value = false;
            window.video.startScreenInput();
        }
        // Closed any other way.
        function dismiss() {
            window.video.stopAndResetMediaInput();
        }
    }
}
