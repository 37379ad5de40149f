import QtQuick
import Zentra
import Corvane.Components
import ruzazu

// The pop-out windows of each participant's camera picture and shared screen;
// each window is made only while its picture is popped out. A document of its
// own: the engine sizes its bookkeeping for making one participant's pair by
// the document the delegate is written in, which inside the stage view would
// be the whole stage.
Repeater {
    model: Platform.osSupportsMultiWindow ? App.userModel : null

    delegate: Item {
        id: popouts

        required property var user

        WindowFaceVideo {
            user: popouts.user
        }
        WindowMediaVideo {
            user: popouts.user
        }
    }
}
