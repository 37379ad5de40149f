import QtQuick
import Corvane.Style.Tokens
import Corvane.UIKit

// Under the audio device menu's list: the microphone options, the speaker
// options (the menu's controller swaps them in for the speaker list) and the
// audio hints.
Column {
    id: root

    readonly property alias audioInfoMessageFeed: feed
    readonly property alias microphoneOptions: microphoneOptionsItem
    readonly property alias speakerOptions: speakerOptionsItem

    width: parent ? parent.width : 0

    Divider {}
    SpacingXSmall {}
    ListItemsMicrophoneOptions {
        id: microphoneOptionsItem
    }
    ListItemsSpeakerOptions {
        id: speakerOptionsItem

        show: false
    }
    ListDivider {
        visible: feed.height > 0
    }
    AudioInfoMessageFeed {
        id: feed
    }
    SpacingXSmall {}
}
