import QtQuick
import ruzazu

// Asks for a participant's video in the given quality while it is visible in
// a room whose video goes through the media server. The participant's stream
// takes the highest quality any such controller asks for.
Item {
    id: root

    property int requestStreamQuality: StreamQuality.HighQuality
    property UserMedia userMedia: null

    QtObject {
        id: internal

        readonly property var counter: {
            if (!root.userMedia || !root.visible || !app.currentRoom || !app.currentRoom.useMediaServerVideo)
                return null;
            const selector = root.userMedia.streamQualitySelector;
            if (!selector)
                return null;
            switch (root.requestStreamQuality) {
            case StreamQuality.HighQuality:
                return selector.highQualityRefCounter;
            case StreamQuality.MediumQuality:
                return selector.mediumQualityRefCounter;
            case StreamQuality.LowQuality:
                return null;
            }
            console.warn("unsupported requestStreamQuality", root.requestStreamQuality);
            return null;
        }
    }

    RefCounterScopedGuard {
        refCounter: internal.counter
    }
}
